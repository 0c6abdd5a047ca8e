#include "objects/ComponentMap.h"

#include <algorithm>

namespace Vantri::Objects
{

namespace
{
// Most objects have three components and none has more than five; one block holds them all.
constexpr std::size_t usualCount = 4;

/// Where every object's block of entries comes from: blocks of one size side by side, rather than one
/// between each object's components, which a physics step at 50,000 bodies streams through every frame.
/// Never destroyed, so objects that outlive static destruction still give their blocks back safely.
std::pmr::memory_resource* EntryBlocks()
{
    static auto* const blocks = new std::pmr::synchronized_pool_resource();
    return blocks;
}

} // namespace

ComponentMap::ComponentMap() : entries(EntryBlocks()) {}

std::unique_ptr<Components::BaseComponent>& ComponentMap::operator[](std::uint16_t typeId)
{
    const auto found = FindEntry(typeId);
    if (found != entries.end())
    {
        return entries[static_cast<std::size_t>(found - entries.cbegin())].second;
    }
    if (entries.capacity() == 0)
    {
        entries.reserve(usualCount);
    }
    return entries.emplace(entries.begin(), typeId, nullptr)->second;
}

Components::BaseComponent* ComponentMap::Find(std::uint16_t typeId) const
{
    const auto found = FindEntry(typeId);
    return found == entries.end() ? nullptr : found->second.get();
}

ComponentMap::Entries::const_iterator ComponentMap::FindEntry(std::uint16_t typeId) const
{
    return std::find_if(entries.begin(), entries.end(),
                        [typeId](const Entry& entry) { return entry.first == typeId; });
}

} // namespace Vantri::Objects
