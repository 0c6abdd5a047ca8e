// The editor's settings file ("editorsettings.json" in the data folder): read as the editor reads it when
// it starts.
#include "editor/Editor.h"
#include "support/ScratchData.h"

using namespace Vantri;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::ScratchData::Get().Write("editorsettings.json", data, size);
    Editor::Destroy();
    Editor::Get();
    Editor::Destroy();
    return 0;
}
