// The cheats window's teleports on the real main level: each lands the fox on solid ground at its checkpoint.
#include <filesystem>
#include <map>
#include <string>

#include "MenuFixtures.h"
#include "objects/Physics.h"

namespace EditorTests
{
namespace
{

/// The running game on the shipped "MainLevel" instead of the small stand-in.
class MainLevelCheats : public RunningGame
{
protected:
    void SetUp() override
    {
        RunningGame::SetUp();
        namespace fs = std::filesystem;
        fs::copy_file(fs::path(TINDRA_SOURCE_DIR) / "Assets/GameStates/MainLevel.json",
                      fs::path(states.path) / "MainLevel.json", fs::copy_options::overwrite_existing);
        Objects::GameStateManager::Get()->Reset();
        Frames(2);
    }

    /// Where the UI button `label` of `window` is, found once and remembered: the windows open in the same
    /// place each time, and each search runs a frame of the whole level for every pointer position.
    ImVec2 Remembered(const char* window, const std::string& label)
    {
        const std::string key = std::string(window) + "/" + label;
        const auto known = places.find(key);
        if (known != places.end())
        {
            Frames(3); // let the window settle where it was found before
            return known->second;
        }
        const ImVec2 at = Find(window, label.c_str());
        if (at.x >= 0.0f)
        {
            places[key] = at;
        }
        return at;
    }
    /// Clicks the remembered button `label` of `window`; false when it is not shown.
    bool ClickRemembered(const char* window, const std::string& label)
    {
        const ImVec2 at = Remembered(window, label);
        if (at.x < 0.0f)
        {
            return false;
        }
        Play({"mouse move " + Point(at.x, at.y)});
        if (GImGui->HoveredId != ImGui::FindWindowByName(window)->GetID(label.c_str()))
        {
            return Click(window, label.c_str()); // moved after all: search again
        }
        Play({"mouse down left " + Point(at.x, at.y), "mouse up left " + Point(at.x, at.y)});
        Frames(1);
        return true;
    }

    std::map<std::string, ImVec2> places;
};

TEST_F(MainLevelCheats, EachCheckpointTeleportLandsTheFoxOnGroundThere)
{
    const struct
    {
        int number;
        float x, y;
    } checkpoints[] = {{1, -315, -40},  {2, 1300, -195}, {3, 2070, 335},   {4, 3090, -300},
                       {5, 4990, -525}, {6, 6530, -800}, {7, 5050, -1270}, {8, 6380, -1300}};
    // The level stands each checkpoint 11 above its ground, so a 20-unit fox rests 1 below it.
    const float restBelow = 1.0f;
    for (const auto& checkpoint : checkpoints)
    {
        const std::string label = "Checkpoint " + std::to_string(checkpoint.number);
        Press("\\");
        Frames(1);
        if (checkpoint.number == 1) // the list stays open once opened
        {
            ASSERT_TRUE(Click("Cheats", "Checkpoints"));
        }
        ASSERT_TRUE(ClickRemembered("Cheats", label)) << label;
        ASSERT_TRUE(ClickRemembered("Cheat Confirmation", "Yes")) << label;

        Frames(120); // two seconds at the fixed step
        const glm::vec3 settled = PlayerPosition();
        EXPECT_NEAR(settled.x, checkpoint.x, 1.0f) << label;
        EXPECT_NEAR(settled.y, checkpoint.y - restBelow, 0.5f) << label << ": not on the ground";
        Frames(10);
        EXPECT_EQ(PlayerPosition(), settled) << label << ": still falling or sliding";
        EXPECT_EQ(Objects::GetPhysics(editor->player)->GetVelocity().y, 0.0f) << label;
        EXPECT_EQ(State(), "MainLevel") << label;
    }
}

} // namespace
} // namespace EditorTests
