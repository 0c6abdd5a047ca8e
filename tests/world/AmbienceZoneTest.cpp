// Ambience zones: the loop plays while the player stands inside one and stops when it leaves or the level
// closes; zones that share a track play it once.
#include "player/PlayerFixtures.h"

#include <cmath>
#include <optional>

#include "audio/AudioManager.h"
#include "world/AmbienceZone.h"

namespace PlayerTests
{
namespace
{

constexpr int birds = 0;
constexpr int waterfall = 10;

class AmbienceZones : public World
{
protected:
    void SetUp() override
    {
        World::SetUp();
        sound.emplace(); // after the set-up has moved to the game's folder, where the sounds are
        ASSERT_TRUE(sound->Listening());
        fox = SpawnFox(0.0f, 0.0f);
    }

    /// A zone of the given size and track centred at (x, y), owned by the world.
    AmbienceZone* Zone(float x, float y, float width, float height, int track)
    {
        auto* zone = static_cast<AmbienceZone*>(GameObjectManager::Get()->AddByName("AmbienceZone"));
        GetTransform(zone)->SetPosition(x, y);
        GetTransform(zone)->SetScale(width, height);
        zone->GetFloat("track") = static_cast<float>(track);
        return zone;
    }
    void MoveFoxTo(float x, float y) { GetTransform(fox)->SetPosition(x, y); }
    /// One update pass, then the frame's two audio updates, which start what it asked for.
    static void Step()
    {
        Frames(1);
        AudioManager::Update();
        AudioManager::Update();
    }

    std::optional<EffectLog> sound; // the dummy device, so tracks really start and stop
    Fox* fox = nullptr;
};

TEST_F(AmbienceZones, ATrackPlaysWhileThePlayerIsInsideAndStopsWhenItLeaves)
{
    Zone(0.0f, 0.0f, 100.0f, 50.0f, birds);
    Step();
    EXPECT_EQ(AmbienceZone::Holders(birds), 1);
    EXPECT_TRUE(AudioManager::IsAmbiencePlaying(birds));

    const struct
    {
        float x, y;
        bool inside;
    } walk[] = {{49.0f, 0.0f, true}, {51.0f, 0.0f, false}, {0.0f, -24.0f, true}, {0.0f, 26.0f, false}};
    for (const auto& step : walk)
    {
        MoveFoxTo(step.x, step.y);
        Step();
        EXPECT_EQ(AmbienceZone::Holders(birds), step.inside ? 1 : 0) << step.x << ", " << step.y;
        EXPECT_EQ(AudioManager::IsAmbiencePlaying(birds), step.inside) << step.x << ", " << step.y;
    }
}

TEST_F(AmbienceZones, OverlappingZonesOfOneTrackPlayItOnceUntilTheLastIsLeft)
{
    Zone(0.0f, 0.0f, 100.0f, 100.0f, waterfall);
    Zone(40.0f, 0.0f, 100.0f, 100.0f, waterfall);
    Zone(0.0f, 0.0f, 100.0f, 100.0f, birds);
    Step();
    EXPECT_EQ(AmbienceZone::Holders(waterfall), 2);
    EXPECT_EQ(AmbienceZone::Holders(birds), 1);

    MoveFoxTo(80.0f, 0.0f); // only in the second waterfall zone
    Step();
    EXPECT_EQ(AmbienceZone::Holders(waterfall), 1);
    EXPECT_TRUE(AudioManager::IsAmbiencePlaying(waterfall)) << "the other zone still holds it";
    EXPECT_FALSE(AudioManager::IsAmbiencePlaying(birds));

    MoveFoxTo(200.0f, 0.0f);
    Step();
    EXPECT_EQ(AmbienceZone::Holders(waterfall), 0);
    EXPECT_FALSE(AudioManager::IsAmbiencePlaying(waterfall));
}

TEST_F(AmbienceZones, ClosingTheLevelOrChangingTheTrackStopsWhatTheZoneHeld)
{
    AmbienceZone* zone = Zone(0.0f, 0.0f, 100.0f, 100.0f, birds);
    Step();
    zone->GetFloat("track") = static_cast<float>(waterfall); // a designer edits it in place
    Step();
    EXPECT_EQ(AmbienceZone::Holders(birds), 0);
    EXPECT_FALSE(AudioManager::IsAmbiencePlaying(birds));
    EXPECT_TRUE(AudioManager::IsAmbiencePlaying(waterfall));

    zone->GetFloat("track") = 99.0f; // no such track: nothing plays, nothing breaks
    Step();
    EXPECT_EQ(AmbienceZone::Holders(waterfall), 0);

    zone->GetFloat("track") = static_cast<float>(birds);
    Step();
    EXPECT_TRUE(AudioManager::IsAmbiencePlaying(birds));
    GameObjectManager::Get()->Clear(); // the level closes
    EXPECT_EQ(AmbienceZone::Holders(birds), 0);
    EXPECT_FALSE(AudioManager::IsAmbiencePlaying(birds));
}

} // namespace

TEST_F(AmbienceZones, ATrackThatNamesNoLoopPlaysNothingWhateverNumberItHolds)
{
    AmbienceZone* zone = Zone(0.0f, 0.0f, 100.0f, 100.0f, birds);
    for (const float track : {1e30f, -1e30f, -1.0f, 11.0f, 2.5f, NAN, 3e9f})
    {
        SCOPED_TRACE(track);
        zone->GetFloat("track") = track;
        Step();
        for (int loop = 0; loop < AudioManager::AmbienceCount; ++loop)
        {
            EXPECT_EQ(AmbienceZone::Holders(loop), 0) << loop;
        }
    }
    zone->GetFloat("track") = static_cast<float>(birds);
    Step();
    EXPECT_TRUE(AudioManager::IsAmbiencePlaying(birds));
}

} // namespace PlayerTests
