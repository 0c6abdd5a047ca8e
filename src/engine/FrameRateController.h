#pragma once
#include <cstdint>

namespace Vantri
{

/// Measures each frame in nanoseconds, publishes dt, optionally paces frames, and holds the pause switch.
class FrameRateController
{
public:
    /// The process-wide controller, created on first use (during start-up).
    static FrameRateController* Get();
    /// Destroys the process-wide controller (teardown); the next `Get` makes a new one.
    static void Destroy();

    FrameRateController();
    ~FrameRateController();

    /// Ends a frame: waits if the limiter is on, measures dt, adapts the limiter, counts the frame.
    void EndFrame();
    /// Seconds of the last frame, or 0 while paused.
    float GetDt() const { return paused ? 0.0f : dt; }
    /// Nanoseconds from SDL's performance counter, split so the product cannot overflow.
    static std::int64_t Now();

    /// Makes every frame report exactly `seconds` as dt (deterministic runs); 0 measures again.
    void SetFixedDt(float seconds) { fixedDt = seconds; }
    /// The fixed step in seconds, or 0 when frames are measured.
    float FixedDt() const { return fixedDt; }
    /// Runs the game at `scale` times its speed (the assist option's 0.8 or 0.6): every later dt is scaled.
    void SetTimeScale(float scale) { timeScale = scale; }
    float TimeScale() const { return timeScale; }
    /// Wall-clock length of the last frame in seconds, even when dt is fixed.
    float MeasuredFrameTime() const { return measured; }

    std::int32_t fps = 60;
    float targetFrameTime = 1.0f / 60.0f;
    std::int64_t lastFrameTime = 0;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::int64_t currentTime = 0;
    std::int64_t frameCount = 0;
    float adjustStep = 1.0f / (60 * 10000.0f);
    float dt = 0.0f;
    bool limiterOn = false;
    bool paused = false;

private:
    float fixedDt = 0.0f;
    float measured = 0.0f;
    float timeScale = 1.0f;
};

} // namespace Vantri
