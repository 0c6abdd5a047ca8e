/*
 * Checks how a run's figures become text: seconds as a clock reading, and the score, the level's
 * totals, the bests and the assist settings as summary lines.
 */
#include <gtest/gtest.h>

#include "interface/RunSummary.h"
#include "objects/Progress.h"
#include "objects/Records.h"

namespace
{

using Vantri::NewBests;
using Vantri::Progress;
using Vantri::RunScore;
using Vantri::Objects::RunSummary;

TEST(RunSummary, TheClockReadsInMinutesAndSecondsAndHoursPastAnHour)
{
    // Fractions are cut, not rounded, so 59.99 gives 59S. The last row reads as 277777 * 3600 + 46
    // * 60 + 40 = 1,000,000,000 seconds, so huge times are capped before they are split.
    const struct
    {
        double seconds;
        const char* text;
    } cases[] = {{0.0, "0M 00S"},     {59.99, "0M 59S"},         {61.5, "1M 01S"},
                 {3599.0, "59M 59S"}, {3600.0, "1H 00M 00S"},    {7384.2, "2H 03M 04S"},
                 {-5.0, "0M 00S"},    {1e300, "277777H 46M 40S"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(RunSummary::Clock(c.seconds), c.text) << c.seconds;
    }
}

TEST(RunSummary, TheLinesGiveTheFiguresOfTheLevelsTotalsTheBestsBesideThemAndTheAssistUsed)
{
    Progress& game = Progress::Current();
    game.cranesTotal = 31;
    game.starsTotal = 6;
    game.falls = 3;
    const RunScore run{185.0, 20, 4};
    const RunScore before{170.0, 25, 4};

    // At speed 100 with damage on, no assist line is added.
    const auto first =
        RunSummary::Lines(game, run, RunScore(), false, NewBests{true, true, true}, 100, false);
    EXPECT_EQ(first, (std::vector<std::string>{"TIME 3M 05S   NEW BEST", "CRANES 20 OF 31   NEW BEST",
                                               "STARS 4 OF 6   NEW BEST", "FALLS 3"}));

    // An earlier best shows even where this run is level with it or behind it: 170 seconds reads
    // as 2M 50S.
    const auto later = RunSummary::Lines(game, run, before, true, NewBests{}, 80, true);
    EXPECT_EQ(later, (std::vector<std::string>{"TIME 3M 05S   BEST 2M 50S", "CRANES 20 OF 31   BEST 25",
                                               "STARS 4 OF 6   BEST 4", "FALLS 3",
                                               "ASSIST SPEED 80 PERCENT NO DAMAGE"}));
    // The totals live in the shared Progress object, so they go back to 0 for later tests.
    game.cranesTotal = 0;
    game.starsTotal = 0;
}

} // namespace
