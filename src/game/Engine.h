#pragma once

namespace Vantri
{

/// The game's driver: creating it starts every manager in a fixed order; destroying it tears them down.
class Engine
{
public:
    /// The engine, started up on the first call.
    static Engine* Get();
    /// Tears the engine down (the destructor's order) and frees it; `Get` would start a new one.
    static void Destroy();
    /// Tears the engine down as Destroy does, at the end of the process: the audio device, the window and
    /// its GL context are left for the process's exit to release (closing the device only waits for
    /// silence to drain; the context's teardown only frees what the exit frees anyway).
    static void DestroyAtExit();

    /// Runs one frame, its thirteen steps in order.
    void Update();

private:
    Engine() = default;
    ~Engine();
    void StartUp();

    bool processEnding = false;
};

} // namespace Vantri
