#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/ComponentMap.h"

using Vantri::Objects::ComponentMap;
using Vantri::Objects::Components::BaseComponent;

namespace
{

/// Writes its label to a log when destroyed, so the tests see which component went and when.
class Logged : public BaseComponent
{
public:
    Logged(std::string label_, std::vector<std::string>* log_)
        : BaseComponent(nullptr, "Logged"), label(std::move(label_)), log(log_)
    {
    }
    ~Logged() override { log->push_back(label); }
    void Update() override {}
    std::string label;
    std::vector<std::string>* log;
};

std::vector<std::uint16_t> IdsInOrder(const ComponentMap& map)
{
    std::vector<std::uint16_t> ids;
    for (const auto& [typeId, component] : map)
    {
        ids.push_back(typeId);
    }
    return ids;
}

std::string LabelOf(const ComponentMap& map, std::uint16_t typeId)
{
    const auto* component = dynamic_cast<const Logged*>(map.Find(typeId));
    return component ? component->label : "";
}

TEST(ComponentMap, IteratesNewestFirstAndAReplacementKeepsItsPlace)
{
    // Ids in no order, more of them than one block holds at first, one of them past the small ids.
    const std::vector<std::uint16_t> added = {3, 0, 7, 1, 12, 5};
    std::vector<std::string> log;
    ComponentMap map;
    for (const std::uint16_t id : added)
    {
        map[id] = std::make_unique<Logged>("first " + std::to_string(id), &log);
    }
    EXPECT_EQ(IdsInOrder(map), (std::vector<std::uint16_t>{5, 12, 1, 7, 0, 3}));
    EXPECT_EQ(map.size(), added.size());
    for (const std::uint16_t id : added)
    {
        EXPECT_EQ(LabelOf(map, id), "first " + std::to_string(id));
    }
    EXPECT_EQ(map.Find(2), nullptr);

    // Replacing destroys the old component at once and changes nothing of the order.
    map[7] = std::make_unique<Logged>("second 7", &log);
    EXPECT_EQ(log, (std::vector<std::string>{"first 7"}));
    EXPECT_EQ(LabelOf(map, 7), "second 7");
    EXPECT_EQ(IdsInOrder(map), (std::vector<std::uint16_t>{5, 12, 1, 7, 0, 3}));
    EXPECT_EQ(map.size(), added.size());
}

TEST(ComponentMap, ClearDestroysNewestFirstAndLeavesItEmptyForReuse)
{
    std::vector<std::string> log;
    ComponentMap map;
    EXPECT_TRUE(map.empty());
    for (const std::uint16_t id : {2, 0, 1})
    {
        map[id] = std::make_unique<Logged>(std::to_string(id), &log);
    }
    map.clear();
    EXPECT_EQ(log, (std::vector<std::string>{"1", "0", "2"}));
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.Find(0), nullptr);

    map[4] = std::make_unique<Logged>("4", &log);
    EXPECT_EQ(IdsInOrder(map), (std::vector<std::uint16_t>{4}));
}

} // namespace
