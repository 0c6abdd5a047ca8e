#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/FrameRateController.h"

using namespace Vantri;

namespace
{

TEST(FrameRateControllerTest, MeasuresFramesAndReadsZeroWhilePaused)
{
    FrameRateController frc;
    EXPECT_EQ(frc.frameCount, 0);
    EXPECT_EQ(frc.startTime, frc.lastFrameTime);
    frc.EndFrame();
    frc.EndFrame();
    EXPECT_EQ(frc.frameCount, 2);
    EXPECT_GE(frc.dt, 0.0f);
    EXPECT_EQ(frc.currentTime, frc.lastFrameTime);

    frc.SetFixedDt(0.25f);
    frc.EndFrame();
    EXPECT_EQ(frc.GetDt(), 0.25f);
    frc.paused = true;
    EXPECT_EQ(frc.GetDt(), 0.0f);
    EXPECT_EQ(frc.dt, 0.25f);
    frc.paused = false;
    EXPECT_EQ(frc.GetDt(), 0.25f);
}

TEST(FrameRateControllerTest, TimeStampsAreNanosecondsAndMonotonic)
{
    const std::int64_t a = FrameRateController::Now();
    const std::int64_t b = FrameRateController::Now();
    EXPECT_GE(b, a);
    EXPECT_GT(a, 0);

    // A sleep of known length: a stamp in another unit (micro- or picoseconds, a thousand times off) falls
    // far outside the margins, which leave a slow or busy machine twenty seconds of slack.
    const auto sleep = std::chrono::milliseconds(100);
    const std::int64_t before = FrameRateController::Now();
    std::this_thread::sleep_for(sleep);
    const std::int64_t slept = FrameRateController::Now() - before;
    EXPECT_GE(slept, std::chrono::nanoseconds(sleep).count() * 9 / 10) << "a sleep is never shorter";
    EXPECT_LT(slept, std::chrono::nanoseconds(std::chrono::seconds(20)).count());
}

TEST(FrameRateControllerTest, LimiterAdaptsItsTargetByOneStepPerFrame)
{
    FrameRateController frc;
    frc.limiterOn = true;
    const float step = 1.0f / 600000.0f;

    // Fixed short frames: the limiter lengthens its wait.
    frc.targetFrameTime = 0.0f; // do not actually wait in the test
    frc.SetFixedDt(0.001f);
    for (int i = 0; i < 10; ++i)
    {
        frc.EndFrame();
    }
    EXPECT_NEAR(frc.targetFrameTime, 10 * step, 1e-9f);

    // Fixed long frames: it shortens the wait, without a lower bound.
    frc.SetFixedDt(0.5f);
    for (int i = 0; i < 30; ++i)
    {
        frc.EndFrame();
    }
    EXPECT_NEAR(frc.targetFrameTime, -20 * step, 1e-9f);
    EXPECT_EQ(frc.frameCount, 40);
}

TEST(FrameRateControllerTest, LimiterWaitsForTheTargetFrameTime)
{
    FrameRateController frc;
    frc.limiterOn = true;
    frc.targetFrameTime = 0.005f;
    frc.EndFrame();
    EXPECT_GE(frc.MeasuredFrameTime(), 0.005f);
}

} // namespace
