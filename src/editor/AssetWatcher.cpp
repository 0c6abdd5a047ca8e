#include "editor/AssetWatcher.h"

#include <set>

namespace Vantri
{

AssetWatcher::Stamp AssetWatcher::StampOf(const std::string& path)
{
    std::error_code error;
    Stamp stamp;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status))
    {
        return stamp;
    }
    stamp.modified = std::filesystem::last_write_time(path, error);
    stamp.size = error ? 0 : std::filesystem::file_size(path, error);
    stamp.exists = !error;
    return stamp;
}

std::string AssetWatcher::Key(const std::string& path)
{
    return std::filesystem::path(path).lexically_normal().string();
}

bool AssetWatcher::Due(float seconds)
{
    sinceLastPoll += seconds > 0.0f ? seconds : 0.0f;
    if (sinceLastPoll < pollInterval)
    {
        return false;
    }
    sinceLastPoll = 0.0f;
    return true;
}

std::vector<std::string> AssetWatcher::Poll(const std::vector<std::string>& paths)
{
    std::vector<std::string> settled;
    std::set<std::string> listed;
    for (const std::string& path : paths)
    {
        const std::string key = Key(path);
        if (!listed.insert(key).second)
        {
            continue;
        }
        const Stamp now = StampOf(key);
        const auto found = files.find(key);
        if (found == files.end())
        {
            files[key].known = now;
            continue;
        }
        Entry& entry = found->second;
        if (now == entry.known)
        {
            entry.settling.reset(); // written and put back as it was: nothing to load
        }
        else if (entry.settling && *entry.settling == now)
        {
            entry.known = now;
            entry.settling.reset();
            if (now.exists)
            {
                settled.push_back(path);
            }
        }
        else
        {
            entry.settling = now; // still being written, or just written: wait one more poll
        }
    }
    for (auto it = files.begin(); it != files.end();)
    {
        it = listed.count(it->first) ? std::next(it) : files.erase(it);
    }
    return settled;
}

void AssetWatcher::Acknowledge(const std::string& path)
{
    const auto found = files.find(Key(path));
    if (found != files.end())
    {
        found->second.known = StampOf(found->first);
        found->second.settling.reset();
    }
}

void AssetWatcher::Restart()
{
    files.clear();
    sinceLastPoll = 0.0f;
}

} // namespace Vantri
