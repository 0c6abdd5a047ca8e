#include "engine/AssetRoot.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Vantri
{

namespace fs = std::filesystem;

namespace
{

bool HasAssets(const fs::path& folder)
{
    std::error_code error;
    return fs::is_directory(folder / "Assets", error);
}

/// `path` made absolute against `base` and without "." or ".." parts or a trailing separator, for messages.
fs::path Tidy(const fs::path& path, const fs::path& base)
{
    fs::path tidy = (path.is_absolute() ? path : base / path).lexically_normal();
    if (tidy.filename().empty() && tidy.has_relative_path())
    {
        tidy = tidy.parent_path();
    }
    return tidy;
}

/// The folder picked, checked: a folder that lacks part of the data is reported rather than skipped, so
/// the player hears about a damaged install instead of the game quietly running from some other copy.
DataFolder Checked(const fs::path& folder, const std::string& howFound)
{
    DataFolder result;
    const std::string missing = MissingData(folder.string());
    std::error_code error;
    if (missing.empty())
    {
        result.root = folder.string();
    }
    else
    {
        result.error =
            "the game's data folder " + folder.string() + " (" + howFound + ") " +
            (fs::is_directory(folder, error) ? "is incomplete: it has " + missing : "does not exist") +
            ". Reinstall the game, or set TINDRA_DATA_DIR to the folder that holds its Assets/ and "
            "Shaders/.";
    }
    return result;
}

} // namespace

std::string MissingData(const std::string& folder)
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
    {
        return "no such folder";
    }
    std::string missing;
    if (!fs::is_directory(fs::path(folder) / "Assets/GameStates", error))
    {
        missing = "no Assets/GameStates folder";
    }
    if (!fs::is_regular_file(fs::path(folder) / "Shaders/basic.vs", error))
    {
        missing += (missing.empty() ? "" : " and ") + std::string("no Shaders/basic.vs");
    }
    return missing;
}

DataFolder LocateDataFolder(const DataSearch& search)
{
    const fs::path working = Tidy(search.workingFolder, "/");
    if (!search.fromEnvironment.empty())
    {
        return Checked(Tidy(search.fromEnvironment, working), "from TINDRA_DATA_DIR");
    }
    // Run from a source tree or a test's game folder, the data is in the working folder. Both folders are
    // asked for, so that another project's Assets folder where the player happens to be is passed over.
    std::error_code error;
    if (HasAssets(working) && fs::is_directory(working / "Shaders", error))
    {
        return Checked(working, "the working folder");
    }
    std::string looked = "  " + working.string() + " (the working folder)\n";
    if (!search.programFolder.empty())
    {
        const fs::path program = Tidy(search.programFolder, working);
        // Installed, the program is PREFIX/bin/tindra and its data PREFIX/share/tindra.
        const fs::path installed = Tidy(program / "../share/tindra", working);
        if (fs::exists(installed, error))
        {
            return Checked(installed, "beside the program");
        }
        // Built in a source tree, the program sits in a build folder below the data.
        const std::string above = FindAssetRoot(program.string());
        if (!above.empty())
        {
            return Checked(above, "above the program");
        }
        looked += "  " + installed.string() + " (beside the program)\n";
        looked += "  " + program.string() + " and every folder above it\n";
    }
    DataFolder result;
    result.error = "the game's data (Assets/ and Shaders/) was not found. Looked in:\n" + looked +
                   "Reinstall the game, or set TINDRA_DATA_DIR to the folder that holds its data.";
    return result;
}

DataFolder ChangeToDataFolder()
{
    DataSearch search;
    if (const char* fromEnvironment = std::getenv("TINDRA_DATA_DIR"))
    {
        search.fromEnvironment = fromEnvironment;
    }
    std::error_code error;
    search.workingFolder = fs::current_path(error).string();
    if (char* base = SDL_GetBasePath())
    {
        search.programFolder = base;
        SDL_free(base);
    }
    DataFolder found = LocateDataFolder(search);
    if (found.error.empty())
    {
        fs::current_path(found.root, error);
        if (error)
        {
            found.error = "cannot enter the game's data folder " + found.root + ": " + error.message();
            found.root.clear();
        }
    }
    return found;
}

std::string ChangeToAssetRoot()
{
    return ChangeToDataFolder().root;
}

std::string FindAssetRoot(const std::string& start)
{
    std::error_code error;
    fs::path folder = fs::weakly_canonical(fs::path(start), error);
    if (error)
    {
        return "";
    }
    while (true)
    {
        if (HasAssets(folder))
        {
            return folder.string();
        }
        if (folder == folder.parent_path() || folder.empty())
        {
            return "";
        }
        folder = folder.parent_path();
    }
}

} // namespace Vantri
