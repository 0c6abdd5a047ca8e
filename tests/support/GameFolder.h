#pragma once
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace TestSupport
{

/// A private folder to run the real game from: its shaders and every asset folder link to the repository's,
/// except "Assets/GameStates", which starts empty, so a run may write states without touching the
/// tracked ones.
class GameFolder : public TempFolder
{
public:
    GameFolder()
    {
        namespace fs = std::filesystem;
        const fs::path source = TINDRA_SOURCE_DIR;
        fs::create_directories(fs::path(path) / "Assets/GameStates");
        for (const char* entry : {"Models", "Meshes", "Audio", "Fonts", "Animations", "Transformations.json"})
        {
            if (fs::exists(source / "Assets" / entry))
            {
                fs::create_symlink(source / "Assets" / entry, fs::path(path) / "Assets" / entry);
            }
        }
        fs::create_symlink(source / "Shaders", fs::path(path) / "Shaders");
    }

    /// Copies every level file of the repository folder `folder` (relative to its root) into the states.
    void CopyStatesFrom(const std::string& folder) const
    {
        namespace fs = std::filesystem;
        for (const auto& level : fs::directory_iterator(fs::path(TINDRA_SOURCE_DIR) / folder))
        {
            fs::copy_file(level.path(), fs::path(path) / "Assets/GameStates" / level.path().filename());
        }
    }

    /// Where the state `name` is kept in this folder.
    std::string StatePath(const std::string& name) const
    {
        return *this / ("Assets/GameStates/" + name + ".json");
    }
};

} // namespace TestSupport
