// Saving a level and loading the saved file must rebuild the same objects, for the shipped levels, for
// every object type at the file format's usual values, and for a level whose numbers are not finite.
#include "PlayerFixtures.h"

#include <cmath>
#include <filesystem>
#include <string>

#include <json/json.h>

#include "objects/GameStateManager.h"
#include "support/TempFolder.h"

namespace PlayerTests
{
namespace
{

namespace fs = std::filesystem;

// Every file these tests write or load goes into a temporary folder, so the shipped levels are
// only ever read.
class LevelRoundTrip : public World
{
protected:
    void SetUp() override
    {
        // The base step comes first: it enters the repository folder, on which the relative path
        // `Assets/GameStates` below depends, and registers the archetypes if there are none yet.
        World::SetUp();
        states.SetFolder(folder.path);
    }

    /// The state-file entries of every saved live object, in list order.
    static Json::Value Entries()
    {
        Json::Value entries(Json::arrayValue);
        for (const GameObject* object : GameObjectManager::Get()->Objects())
        {
            if (object && object->saved)
            {
                entries.append(GameStateManager::EntryFor(*object));
            }
        }
        return entries;
    }

    /// Saves the live world as `name`, loads that file back and expects the same entries.
    void ExpectTheSameAfterASave(const std::string& name)
    {
        // Taken before the save and the reload, because the reload replaces the objects it
        // describes.
        const Json::Value before = Entries();
        // A failed save ends only this helper; the test that called it runs on.
        ASSERT_TRUE(states.Save(name));
        testing::internal::CaptureStdout();
        // `Reset` takes no name, so this reads the new file only if `Save` has left `name` as the
        // current state.
        states.Reset();
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed, "") << "the saved file reads without complaint";
        EXPECT_EQ(Entries(), before) << TestSupport::ReadFile(states.PathOf(name));
    }

    TestSupport::TempFolder folder;
    Objects::GameStateManager states;
};

TEST_F(LevelRoundTrip, EveryShippedLevelSavesAndReloadsToTheSameObjects)
{
    int levels = 0;
    for (const auto& file : fs::directory_iterator("Assets/GameStates"))
    {
        const std::string name = file.path().stem().string();
        SCOPED_TRACE(name);
        // `states` looks in the temporary folder, so the level has to be copied there before it
        // can be loaded by its stem.
        fs::copy_file(file.path(), folder / (name + ".json"));
        states.ChangeState(name);
        // An empty world would equal its own reload and prove nothing.
        ASSERT_FALSE(GameObjectManager::Get()->Objects().empty());
        ExpectTheSameAfterASave("Saved" + name);
        ++levels;
    }
    // Keeps the test from passing on a folder that yields no levels.
    EXPECT_GE(levels, 2);
}

TEST_F(LevelRoundTrip, EveryTypeKeepsTheFilesUsualValuesEvenWhereItsOwnDefaultsDiffer)
{
    int changed = 0;
    for (const auto& [name, archetype] : ArchetypeRegistry::Get()->Archetypes())
    {
        GameObject* object = GameObjectManager::Get()->AddByName(name);
        ASSERT_NE(object, nullptr) << name;
        if (Transform* transform = GetTransform(object))
        {
            // Counts the types that can expose a value left out of the file. If a type starts at
            // width 20, is set to 1 and the save drops that 1 as usual, the reload gives 20 and
            // the entries differ.
            changed += transform->GetScale() != glm::vec3(1.0f);
            transform->Set(1.0f, 1.0f, 0.0f, 0.0f, 0.0f);
        }
        if (Collider* collider = GetCollider(object))
        {
            changed += collider->GetWidth() != 1.0f || collider->GetHeight() != 1.0f;
            collider->SetOffset(0.0f, 0.0f);
            collider->SetWidth(1.0f);
            collider->SetHeight(1.0f);
        }
    }
    ASSERT_GT(changed, 0) << "no type has defaults other than the usual values: nothing is tested";
    ExpectTheSameAfterASave("Usual");
}

TEST_F(LevelRoundTrip, ALevelWithNumbersThatAreNotFiniteLoadsItsDefaultsAndSavesBackTheSame)
{
    // 1e39 fits a double but not a float, which ends near 3.4e38, while 1e400 is too large for a
    // double as well. Both kinds of overflow are therefore covered.
    folder.Write("Huge.json", R"({"GameObjects": [
        {"name": "Platform", "scale": {"x": 2000, "y": 10}, "Collider": {"size": {"y": 1e39}}},
        {"name": "Fox", "position": {"x": -1e400, "y": 60}, "rotation": 1e39, "scale": {"y": -1e400}},
        {"name": "Box", "position": {"x": 40, "y": 1e39}, "variables": {"push": -1e400}}
    ]})");
    testing::internal::CaptureStdout();
    states.ChangeState("Huge");
    const std::string printed = testing::internal::GetCapturedStdout();
    for (const char* key :
         {"entry 0: \"Collider.size.y\"", "entry 1: \"position.x\"", "entry 1: \"rotation\"",
          "entry 1: \"scale.y\"", "entry 2: \"position.y\"", "entry 2: \"variables.push\""})
    {
        EXPECT_NE(printed.find(std::string("Huge.json\" ") + key + " is not a finite number; skipped\n"),
                  std::string::npos)
            << key << "\n"
            << printed;
    }
    ASSERT_EQ(GameObjectManager::Get()->Objects().size(), 3u);
    const Fox* fox = static_cast<const Fox*>(GameObjectManager::Get()->Objects()[1]);
    // Only the bad number is dropped: x falls back to 0 while the y of 60 from the same entry is
    // kept.
    EXPECT_EQ(GetTransform(fox)->GetPosition(), glm::vec3(0.0f, 60.0f, 1.0f));
    EXPECT_EQ(GetTransform(fox)->GetRotation(), 0.0f);
    EXPECT_TRUE(std::isfinite(GetTransform(fox)->GetScale().y));
    EXPECT_TRUE(std::isfinite(GetCollider(GameObjectManager::Get()->Objects()[0])->GetHeight()));
    ExpectTheSameAfterASave("HugeSaved");
}

} // namespace
} // namespace PlayerTests
