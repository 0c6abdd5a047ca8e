#include "engine/AssetRoot.h"

#include <SDL.h>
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
} // namespace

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

std::string ChangeToAssetRoot()
{
    std::error_code error;
    if (HasAssets(fs::current_path(error)))
    {
        return fs::current_path(error).string();
    }
    char* base = SDL_GetBasePath();
    if (!base)
    {
        return "";
    }
    const std::string root = FindAssetRoot(base);
    SDL_free(base);
    if (!root.empty())
    {
        fs::current_path(root, error);
        if (error)
        {
            return "";
        }
    }
    return root;
}

} // namespace Vantri
