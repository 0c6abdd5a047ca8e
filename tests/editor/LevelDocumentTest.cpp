#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

#include <json/json.h>

#include "EditorFixtures.h"
#include "editor/EditHistory.h"
#include "editor/EditorFiles.h"
#include "editor/EditorStatus.h"
#include "engine/EventManager.h"
#include "engine/JsonFile.h"
#include "objects/ArchetypeRegistry.h"
#include "objects/GameObjectManager.h"
#include "objects/GameStateManager.h"
#include "support/TempFolder.h"
#include "world/Win.h"

using namespace EditorTests;

namespace
{

// Written with values a save would spell differently, so a copy from the live object shows.
constexpr const char* lab = R"({"GameObjects": [
    {"name": "Crate", "position": {"x": 10, "y": 20}, "note": "kept as written"},
    {"name": "Win", "position": {"x": 300, "y": 40}},
    {"name": "Crate", "position": {"x": -50, "y": 0}}]})";

/// The level "Lab" (two crates and the goal) loaded in a private game folder.
class LevelDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.Write("Assets/GameStates/Lab.json", lab);
        ASSERT_EQ(chdir(folder.path.c_str()), 0);
        static const bool registered = []
        {
            ArchetypeRegistry* registry = ArchetypeRegistry::Get();
            if (!registry->Find("Crate"))
            {
                registry->Register(new Crate());
            }
            if (!registry->Find("Win"))
            {
                registry->Register(new Win());
            }
            return true;
        }();
        (void)registered;
        EditHistory::Get().Clear();
        GameStateManager::Destroy();
        GameStateManager::Get()->SetFolder("./Assets/GameStates/");
        ASSERT_TRUE(GameStateManager::Get()->ChangeState("Lab"));
        ASSERT_EQ(Objects().size(), 3u);
    }
    void TearDown() override
    {
        GameStateManager::Destroy();
        EventManager::Get().ClearQueue();
        EditHistory::Get().Clear();
        ASSERT_EQ(chdir(TINDRA_SOURCE_DIR), 0);
    }
    static const std::vector<GameObject*>& Objects() { return GameObjectManager::Get()->Objects(); }
    static Json::Value Saved() { return JsonFile("Assets/GameStates/Lab.json").root["GameObjects"]; }
    static Json::Value Authored()
    {
        Json::Value root;
        std::string errors;
        const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
        reader->parse(lab, lab + std::strlen(lab), &root, &errors);
        return root["GameObjects"];
    }
    /// Moves `object` as a drag in the editor does: one step to undo.
    static void Drag(GameObject& object, float x, float y)
    {
        EditHistory::Get().drag.Start(object, ObjectSnapshot::Position);
        GetTransform(&object)->SetPosition(x, y);
        EditHistory::Get().drag.Finish();
    }

    TestSupport::TempFolder folder;
    EditorStatus status;
};

TEST_F(LevelDocument, ASaveKeepsTheWinAndWhatTheGameMovedOrRemovedAsTheFileHadIt)
{
    GetTransform(Objects()[0])->SetPosition(99.0f, -300.0f); // a patrol, a fall: the running game's doing
    GetTransform(Objects()[1])->SetPosition(0.0f, 0.0f);
    GameObjectManager::Get()->Remove(Objects()[2]); // collected, beaten: gone from the world, not the level
    GameObjectManager::Get()->FlushDeletes();
    ASSERT_TRUE(EditorFiles::SaveState(status, ""));
    EXPECT_EQ(Saved(), Authored()) << JsonFile("Assets/GameStates/Lab.json").ToText();
}

TEST_F(LevelDocument, EditsSpawnsAndDeletesAreWrittenFromTheLiveObjects)
{
    Drag(*Objects()[2], 70.0f, 5.0f);
    GameObject* spawned = GameObjectManager::Get()->AddByName("Crate");
    ASSERT_NE(spawned, nullptr);
    GetTransform(spawned)->SetPosition(1.0f, 2.0f);
    EditHistory::Get().RecordSpawn(spawned);
    EditHistory::Get().RecordDelete(Objects()[0]);
    GameObjectManager::Get()->Remove(Objects()[0]);
    GameObjectManager::Get()->FlushDeletes();
    GetTransform(Objects()[0])->SetPosition(-8.0f, -8.0f); // the Win, moved by the game only
    ASSERT_TRUE(EditorFiles::SaveState(status, ""));

    const Json::Value saved = Saved();
    ASSERT_EQ(saved.size(), 3u) << "the deleted crate is left out";
    EXPECT_EQ(saved[0], Authored()[1]) << "untouched: as the file had it";
    EXPECT_EQ(saved[1]["position"]["x"].asFloat(), 70.0f) << "dragged: where the designer put it";
    EXPECT_EQ(saved[2]["position"]["x"].asFloat(), 1.0f) << "spawned: as it stands";

    // Saved, the file is the level: what the game does afterwards is again not the designer's.
    GetTransform(Objects()[1])->SetPosition(500.0f, 500.0f);
    ASSERT_TRUE(EditorFiles::SaveState(status, ""));
    EXPECT_EQ(Saved(), saved);

    // Undone, the delete brings the crate back where it stood, at its old place in the list.
    EditHistory::Get().Undo(); // the delete
    ASSERT_TRUE(EditorFiles::SaveState(status, ""));
    ASSERT_EQ(Saved().size(), 4u);
    EXPECT_EQ(Saved()[0]["position"]["x"].asFloat(), 10.0f);
    EXPECT_EQ(Saved()[1], Authored()[1]) << "the rest stays as the file had it";
}

} // namespace
