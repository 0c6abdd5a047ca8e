#include "interface/WidgetClicks.h"

#include "editor/Editor.h"

namespace Vantri
{

bool WidgetsTakeClicks()
{
    const Editor* editor = Editor::Find();
    if (!editor)
    {
        return true;
    }
    return !editor->IsOpen() && !editor->exitRequested && !editor->pauseMenuOpen && !editor->cheatsOpen;
}

} // namespace Vantri
