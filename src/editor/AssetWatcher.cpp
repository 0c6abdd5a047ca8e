/*
 * Polls listed files and compares each one's stamp with the stamp last accepted for it. Due meters
 * frame time and Poll does the comparing, so a caller asks the first before running the second.
 * Both Poll and Acknowledge look files up by normalised path in one shared map, which Poll also
 * prunes to the paths it was given.
 */
#include "editor/AssetWatcher.h"

#include <filesystem>
#include <set>

#include <sys/stat.h>

namespace Vantri
{

AssetWatcher::Stamp AssetWatcher::StampOf(const std::string& path)
{
    // One system call a file: a poll looks at every file the level uses.
    struct stat status = {};
    Stamp stamp;
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    {
        return stamp;
    }
    stamp.exists = true;
    stamp.modifiedNs = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    stamp.size = static_cast<std::uintmax_t>(status.st_size);
    return stamp;
}

std::string AssetWatcher::Key(const std::string& path)
{
    return std::filesystem::path(path).lexically_normal().string();
}

bool AssetWatcher::Due(float seconds)
{
    // A negative or NaN time counts as zero, so the counter never runs backwards.
    sinceLastPoll += seconds > 0.0f ? seconds : 0.0f;
    if (sinceLastPoll < pollInterval)
    {
        return false;
    }
    // The excess is dropped, not carried over: a one-second frame makes one poll due, not three.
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
        // Two spellings of one file share a key. Handling it twice in one poll would make a fresh
        // change look settled at once.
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
            // With size 10 known, a poll seeing 20 stores it as settling, and a second poll seeing
            // 20 arrives here. Had it seen 30, the wait would restart. A deletion is also accepted
            // here, so the file's return later counts as a change.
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
