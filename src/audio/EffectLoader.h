#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Vantri::AudioManager
{

/// A sound effect decoded to the mixer's format by the loader thread; empty samples mean it failed.
struct DecodedEffect
{
    int index = -1;
    std::vector<std::uint8_t> samples;
};

/// Decodes effect files on its own thread, in the order they are asked for, so that neither start-up nor
/// a frame waits for a decoder. Requests and results are passed under one lock; the decoding runs
/// outside it.
class EffectLoader
{
public:
    /// Starts the thread; effects are decoded to `rate` Hz, `channels` channels, signed 16-bit.
    EffectLoader(int rate, int channels);
    /// Drops what is still queued, lets the effect being decoded finish, and joins the thread.
    ~EffectLoader();
    EffectLoader(const EffectLoader&) = delete;
    EffectLoader& operator=(const EffectLoader&) = delete;

    /// Queues effect `index` read from `path`; a request already queued or being decoded is not repeated.
    void Request(int index, const std::string& path);
    /// Hands over every effect decoded since the last call (without waiting).
    std::vector<DecodedEffect> TakeFinished();
    /// Waits until effect `index` is decoded and hands it over with everything else finished; returns
    /// immediately with what is finished when `index` was never requested or was already handed over.
    std::vector<DecodedEffect> WaitFor(int index);

private:
    struct Job
    {
        int index;
        std::string path;
    };

    void Run();
    bool Pending(int index) const; // with the lock held

    const int rate;
    const int channels;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Job> queue;
    int working = -1; // index being decoded, -1 when idle
    std::vector<DecodedEffect> finished;
    bool stopping = false;
    std::thread worker;
};

} // namespace Vantri::AudioManager
