#include <gtest/gtest.h>

#include "support/RunProgram.h"
#include "support/TempFolder.h"

using namespace TestSupport;

namespace
{

TEST(InputScriptProgramTest, ABadScriptStopsTheGameBeforeTheFirstFrame)
{
    TempFolder folder;
    const std::string game = HeadlessTindra(folder.path);
    const std::string bad = folder.Write("bad.txt", "0 key down d\n1 key hold d\n");
    const ProgramResult refused = RunIn(TINDRA_SOURCE_DIR, game + "--frames 5 --stats --input " + bad);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.output.find("bad.txt: line 2:"), std::string::npos) << refused.output;
    EXPECT_EQ(refused.output.find("stats:"), std::string::npos) << "no frame may run";

    const ProgramResult missing =
        RunIn(TINDRA_SOURCE_DIR, game + "--frames 5 --input " + folder / "absent.txt");
    EXPECT_EQ(missing.status, 2);

    const std::string good = folder.Write("good.txt", "# walk\n0 key down d\n3 key up d\n");
    const ProgramResult ran = RunIn(TINDRA_SOURCE_DIR, game + "--frames 5 --stats --input " + good);
    EXPECT_EQ(ran.status, 0) << ran.output;
    EXPECT_NE(ran.output.find("stats: frames=5"), std::string::npos) << ran.output;
}

TEST(InputScriptProgramTest, ClosingTheWindowAsksInsteadOfQuitting)
{
    TempFolder folder;
    const std::string game = HeadlessTindra(folder.path);
    const std::string script = folder.Write("close.txt", "1 quit\n");
    const ProgramResult run = RunIn(TINDRA_SOURCE_DIR, game + "--frames 20 --stats --input " + script);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("stats: frames=20"), std::string::npos)
        << "the game kept running: " << run.output;
}

} // namespace
