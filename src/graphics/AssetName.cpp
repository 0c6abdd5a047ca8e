/*
 * Judges an asset name by its text alone, without looking at the disk: first the opening
 * character, then every character, then each part between slashes.
 */
#include "graphics/AssetName.h"

namespace Vantri
{

bool IsSafeAssetName(const std::string& name)
{
    if (name.empty() || name.front() == '/')
    {
        return false;
    }
    for (const char c : name)
    {
        // Backslashes and colons would be separators or drive letters on other systems.
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == ':')
        {
            return false;
        }
    }
    std::string::size_type start = 0;
    // A start equal to the size is still valid: "a/" ends with one empty part, which passes.
    while (start <= name.size())
    {
        const std::string::size_type end = name.find('/', start);
        const std::string part =
            name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
        if (part == "..")
        {
            return false;
        }
        if (end == std::string::npos)
        {
            break;
        }
        start = end + 1;
    }
    return true;
}

} // namespace Vantri
