#pragma once
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <utility>
#include <vector>

#include "objects/BaseComponent.h"

namespace Vantri::Objects
{

/// An object's components keyed by type id, at most one per id, owned here.
///
/// A handful of entries live in one small block: a node-based hash map spent about 200 bytes per object
/// on buckets and nodes, and large levels are stepped through those objects every frame. Iteration runs
/// newest first, the order the node map gave for the few ids a game has, so component updates run in the
/// order they always have.
class ComponentMap
{
public:
    using Entry = std::pair<std::uint16_t, std::unique_ptr<Components::BaseComponent>>;
    using Entries = std::pmr::vector<Entry>;

    /// Empty; its entries will come from a pool shared by every object's map.
    ComponentMap();

    /// The slot for `typeId`; a new, empty slot becomes the first in iteration order. The reference lives
    /// until the next new slot or `clear`.
    std::unique_ptr<Components::BaseComponent>& operator[](std::uint16_t typeId);
    /// The component under `typeId`, or null; owned here.
    Components::BaseComponent* Find(std::uint16_t typeId) const;

    /// Destroys every component, newest first.
    void clear() { entries.clear(); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    Entries::iterator begin() { return entries.begin(); }
    Entries::iterator end() { return entries.end(); }
    Entries::const_iterator begin() const { return entries.begin(); }
    Entries::const_iterator end() const { return entries.end(); }

private:
    /// The entry under `typeId`, or the end.
    Entries::const_iterator FindEntry(std::uint16_t typeId) const;

    Entries entries;
};

} // namespace Vantri::Objects
