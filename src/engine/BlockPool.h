#pragma once
#include <cstddef>
#include <cstdint>

namespace Vantri
{

struct MemoryBlock;

/// Preallocated bookkeeping records for the arena's block list, so allocation never touches the heap.
/// The records live in one lazily committed reservation: untouched records cost no memory.
class BlockPool
{
public:
    static constexpr std::uint32_t count = 0x800000;
    /// Records available in all: the pool starts with one more than `count`.
    static constexpr std::size_t capacity = std::size_t(count) + 1;

    /// The process-wide pool, created on first use and never released.
    static BlockPool* Get();

    /// Reserves room for `records` records (tests and benchmarks make small or private pools).
    explicit BlockPool(std::size_t records = capacity);
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    /// Pops a record, or null when the pool is empty. The caller owns it until `Give`.
    MemoryBlock* Take();
    /// Returns a record to the pool.
    void Give(MemoryBlock* record);
    /// Records never handed out or given back; for tests.
    std::size_t Available() const { return freeCount + (total - untouched); }

private:
    MemoryBlock* records = nullptr;
    std::size_t total = 0;
    std::size_t untouched = 0; // records[untouched..total) were never handed out
    MemoryBlock* freeList = nullptr;
    std::size_t freeCount = 0;
};

} // namespace Vantri
