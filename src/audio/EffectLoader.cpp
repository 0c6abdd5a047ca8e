/*
 * Runs one worker thread that decodes queued effect files in order and keeps the results until a
 * caller takes them. Request adds a job, Run moves it from queue through working to finished, and
 * TakeFinished or WaitFor empties finished. One condition variable signals both new jobs and
 * completed ones.
 */
#include "audio/EffectLoader.h"

#include "audio/OggStream.h"

#include <algorithm>
#include <utility>

namespace Vantri::AudioManager
{

EffectLoader::EffectLoader(int rate_, int channels_) : rate(rate_), channels(channels_)
{
    // Started last, once every member it reads exists.
    worker = std::thread([this] { Run(); });
}

EffectLoader::~EffectLoader()
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        stopping = true;
        queue.clear();
    }
    changed.notify_all();
    // Joined with the lock released, since the worker needs it to store its result and see
    // stopping.
    worker.join();
}

bool EffectLoader::Pending(int index) const
{
    return working == index ||
           std::any_of(queue.begin(), queue.end(), [index](const Job& job) { return job.index == index; });
}

void EffectLoader::Request(int index, const std::string& path)
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (stopping || Pending(index))
        {
            return;
        }
        queue.push_back({index, path});
    }
    changed.notify_all();
}

std::vector<DecodedEffect> EffectLoader::TakeFinished()
{
    const std::lock_guard<std::mutex> guard(lock);
    return std::exchange(finished, {});
}

std::vector<DecodedEffect> EffectLoader::WaitFor(int index)
{
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [this, index] { return !Pending(index); });
    return std::exchange(finished, {});
}

void EffectLoader::Run()
{
    std::unique_lock<std::mutex> guard(lock);
    for (;;)
    {
        changed.wait(guard, [this] { return stopping || !queue.empty(); });
        if (stopping)
        {
            return;
        }
        Job job = std::move(queue.front());
        queue.pop_front();
        working = job.index;
        // Request and TakeFinished can take the lock during a long decode; working keeps the job
        // pending meanwhile.
        guard.unlock();
        DecodedEffect effect{job.index, OggStream::DecodeFile(job.path, rate, channels)};
        guard.lock();
        finished.push_back(std::move(effect));
        // Cleared under the same lock as the push, so WaitFor can't see the job done before its
        // result is stored.
        working = -1;
        changed.notify_all();
    }
}

} // namespace Vantri::AudioManager
