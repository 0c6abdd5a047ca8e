#include <gtest/gtest.h>

#include <filesystem>

#include "engine/JsonFile.h"
#include "support/RunProgram.h"
#include "support/TempFolder.h"

using namespace TestSupport;

namespace
{

// F11 must switch the window the first time it is pressed, whichever mode the game started in.
TEST(WindowModeKey, TheFirstF11SwitchesFromTheModeTheGameStartedIn)
{
    const struct
    {
        const char* settings; ///< the stored settings, or null for a first start (full screen)
        bool afterF11;
    } cases[] = {
        {nullptr, false},
        {R"({"fullscreen": true})", false},
        {R"({"fullscreen": false})", true},
    };
    for (const auto& c : cases)
    {
        TempFolder home;
        if (c.settings)
        {
            home.Write("Halcyra/Tindra/VideoSettings.json", c.settings);
        }
        const std::string script = home.Write("f11.txt", "2 key down F11\n3 key up F11\n");
        const std::string dump = home / "dump.json";
        const ProgramResult run =
            RunIn(TINDRA_SOURCE_DIR, WindowedTindra(home.path) +
                                         "--state Playground --frames 6 --fixed-dt 0.016 --input '" + script +
                                         "' --dump-world '" + dump + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        const Vantri::JsonFile world(dump);
        ASSERT_TRUE(world.root["Fullscreen"].isBool()) << run.output;
        EXPECT_EQ(world.root["Fullscreen"].asBool(), c.afterF11) << (c.settings ? c.settings : "first start");
    }
}

} // namespace
