#include "graphics/EditorLink.h"

#include "graphics/GraphicsManager.h"
#include "graphics/Window.h"

namespace Vantri
{

namespace
{

EditorLink*& Current()
{
    static EditorLink* link = nullptr;
    return link;
}

} // namespace

void EditorLink::Install(EditorLink* link)
{
    Current() = link;
    // An editor made after the window still gets its UI on it.
    if (link)
    {
        if (const GraphicsManager* graphics = GraphicsManager::Find(); graphics && graphics->GetWindow())
        {
            link->AttachWindow(graphics->GetWindow()->GetSdlWindow(), graphics->GetWindow()->GetGlContext());
        }
    }
}

EditorLink* EditorLink::Installed()
{
    return Current();
}

bool EditorLink::EditorOpen()
{
    return Current() && Current()->IsOpen();
}

} // namespace Vantri
