#pragma once
#include <cstddef>
#include <cstdint>

namespace Vantri
{

class BlockPool;

/// One stretch of the arena. While the record waits in the pool its first word links to the next free record.
struct MemoryBlock
{
    union
    {
        bool used;
        MemoryBlock* poolNext;
    };
    std::uint64_t size;
    std::byte* data;
    MemoryBlock* next;
    MemoryBlock* previous; // address order, so a freed block finds its left neighbour at once
    MemoryBlock* nextFree; // the free blocks alone, unordered, so best fit skips every used block
    MemoryBlock* previousFree;
};

/// Best-fit allocator over one arena, keeping an address-ordered list of blocks that covers it without gaps.
/// Two indexes keep it fast with thousands of live objects while choosing exactly the block the plain list
/// walk would: a list of the free blocks only, and a directory from each 16-byte slot of the arena to the
/// block starting there.
class MemoryManager
{
public:
    using Block = MemoryBlock;
    static constexpr std::uint64_t arenaSize = std::uint64_t(1) << 30;
    /// Requests are rounded up to this so every block starts aligned for any object.
    static constexpr std::uint64_t alignment = 16;

    /// The process-wide manager with its 1 GiB arena, created on first use and never released.
    static MemoryManager* Get();

    /// Reserves an arena of `size` bytes (committed lazily by the OS) whose records come from `pool`.
    /// Throws the string error "Couldn't alloc 1<<30 bytes" when the reservation fails.
    MemoryManager(std::uint64_t size, BlockPool& pool);
    /// Releases the arena and gives the records back; only private managers are ever destroyed.
    ~MemoryManager();
    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    /// Returns a block of at least `size` bytes inside the arena (16-byte aligned), or null.
    void* Allocate(std::uint64_t size);
    /// Gives back a block returned by `Allocate`; null, unknown and interior pointers are ignored.
    void Free(void* pointer);

    /// First block of the list, for tests and the editor's statistics.
    const Block* Head() const { return head; }
    std::uint64_t Size() const { return size; }

    /// Number of free blocks, for tests.
    std::size_t FreeBlockCount() const;

private:
    Block* TakeRecord();
    void ReleaseRecord(Block* block);
    void LinkFree(Block* block);
    /// Marks freed arena memory unreadable to AddressSanitizer (no effect in other builds).
    static void Poison(const std::byte* data, std::uint64_t bytes);
    /// Makes handed-out arena memory readable again.
    static void Unpoison(const std::byte* data, std::uint64_t bytes);
    void UnlinkFree(Block* block);
    Block*& DirectoryEntry(const std::byte* address);

    Block* head = nullptr;
    Block* freeHead = nullptr;
    Block** directory = nullptr; // one entry per 16-byte slot; pages are committed only where blocks start
    std::uint64_t size = 0;
    BlockPool& pool;
};

} // namespace Vantri
