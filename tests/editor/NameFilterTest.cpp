#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFixtures.h"
#include "editor/NameFilter.h"
#include "editor/ObjectOutliner.h"

using namespace EditorTests;

namespace
{

TEST(NameFilter, MatchesTheTypedTextAnywhereInTheNameWhateverTheCase)
{
    const struct
    {
        const char* name;
        const char* query;
        bool matches;
    } cases[] = {
        {"Box", "", true},                  // nothing typed: every name
        {"Box", "   ", true},               // only blanks: as nothing
        {"Box", "box", true},               // case
        {"CameraBox", "BOX", true},         // at the end
        {"BunnyBreakable", "nnybr", true},  // in the middle, across the capital
        {"Box", " bo ", true},              // blanks around what is typed
        {"Box", "boxes", false},            // longer than the name
        {"Box", "b x", false},              // a blank inside counts
        {"Spider", "spdr", false},          // letters in order are not enough
        {"", "a", false},                   // an empty name matches only nothing typed
        {"", "", true},                     //
        {"Caf\xC3\xA9", "\xC3\xA9", true},  // bytes beyond ASCII match themselves
        {"Caf\xC3\xA9", "\xC3\x89", false}, // and are not folded
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(NameFilter::Matches(c.name, c.query), c.matches)
            << "\"" << c.name << "\" for \"" << c.query << "\"";
    }
}

TEST(NameFilter, MatchingKeepsTheOrderGiven)
{
    const std::vector<std::string> names = {"Box", "Boss", "CameraBox", "Checkbox", "Spider"};
    EXPECT_EQ(NameFilter::Matching(names, "bo"),
              (std::vector<std::string>{"Box", "Boss", "CameraBox", "Checkbox"}));
    EXPECT_EQ(NameFilter::Matching(names, "box"), (std::vector<std::string>{"Box", "CameraBox", "Checkbox"}));
    EXPECT_TRUE(NameFilter::Matching(names, "zebra").empty());
    EXPECT_EQ(NameFilter::Matching(names, ""), names);
}

TEST(ObjectOutliner, ListsThePlacesOfTheMatchingObjectsSkippingEmptySlots)
{
    Crate first;
    Crate second;
    second.name = "Spider";
    Crate third;
    third.name = "SpiderBear";
    // A deleted object leaves an empty slot in the world's list until it is flushed.
    const std::vector<GameObject*> objects = {&first, nullptr, &second, &third};
    EXPECT_EQ(ObjectOutliner::Matching(objects, "SPIDER"), (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(ObjectOutliner::Matching(objects, "bear"), (std::vector<std::size_t>{3}));
    EXPECT_EQ(ObjectOutliner::Matching(objects, ""), (std::vector<std::size_t>{0, 2, 3}));
    EXPECT_TRUE(ObjectOutliner::Matching(objects, "fox").empty());
    EXPECT_TRUE(ObjectOutliner::Matching({}, "").empty());
}

} // namespace
