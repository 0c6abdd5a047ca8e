/*
 * Exercises the arena allocator and the pool of block records it draws on, first with small
 * hand-worked cases and then with a long pseudo-random run. The fixture cases allocate and free in
 * a private arena, then compare the arena's block list, in order, with an expected list of used
 * flags and sizes. The random run sends the same requests to a deliberately simple model and
 * requires the same offset at each step and the same list at the end. The object allocation case
 * uses the process-wide arena instead, so it searches the list rather than expecting an exact
 * layout.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Allocator.h"
#include "engine/BlockPool.h"
#include "engine/MemoryManager.h"

// Either compiler's way of saying AddressSanitizer is on (GCC's macro, clang's feature test).
#if defined(__SANITIZE_ADDRESS__)
#define ARENA_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARENA_TEST_ASAN 1
#endif
#endif
#if defined(ARENA_TEST_ASAN)
#include <sanitizer/asan_interface.h>
#endif

using namespace Vantri;

namespace
{

/// A private 1 MiB arena so each test starts from one free block.
class ArenaTest : public ::testing::Test
{
protected:
    // Must stay declared before the arena: members are built in declaration order and destroyed in
    // reverse, and the arena is constructed with this pool.
    BlockPool pool{1024};
    MemoryManager arena{1 << 20, pool};

    // Flattens the block list from the head into (used, size) pairs, so one comparison checks
    // order, sizes and state, and a missed split or merge shows up as an extra or absent entry.
    std::vector<std::pair<bool, std::uint64_t>> Layout() const
    {
        std::vector<std::pair<bool, std::uint64_t>> blocks;
        for (const MemoryBlock* b = arena.Head(); b; b = b->next)
        {
            blocks.emplace_back(b->used, b->size);
        }
        return blocks;
    }
    using Layout_t = std::vector<std::pair<bool, std::uint64_t>>;
};

TEST_F(ArenaTest, SplitsTheFreeBlockAndKeepsTheListCoveringTheArena)
{
    void* a = arena.Allocate(64);
    void* b = arena.Allocate(32);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(static_cast<std::byte*>(b) - static_cast<std::byte*>(a), 64);
    // The two requests take 64 + 32 = 96 bytes and the free tail holds the rest, so the sizes
    // still add up to the full 1 MiB.
    EXPECT_EQ(Layout(), (Layout_t{{true, 64}, {true, 32}, {false, (1 << 20) - 96}}));
}

TEST_F(ArenaTest, AFreedBlockIsUnreadableToTheAddressSanitizerWhateverTheCompiler)
{
#if defined(ARENA_TEST_ASAN)
    void* block = arena.Allocate(64);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(__asan_address_is_poisoned(block));
    arena.Free(block);
    // Without this a read of a deleted object goes unseen: the arena's memory is never freed to the system.
    EXPECT_TRUE(__asan_address_is_poisoned(block));
    // Offset 63 is the last byte of the 64-byte block, so the poisoning has to cover its whole
    // length and not just the start.
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(block) + 63));
#else
    GTEST_SKIP() << "only an AddressSanitizer build poisons freed arena memory";
#endif
}

TEST_F(ArenaTest, RoundsOddSizesUpSoEveryBlockIsAligned)
{
    // Sizes on both sides of the 16-byte step: 1, 7, 13 and 16 take 16 bytes, 17 takes 32 and 33
    // takes 48. Zero still yields a real block.
    const std::uint64_t sizes[] = {1, 7, 13, 16, 17, 33, 0};
    for (std::uint64_t size : sizes)
    {
        void* p = arena.Allocate(size);
        ASSERT_NE(p, nullptr) << size;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % MemoryManager::alignment, 0u) << size;
    }
    // Nothing is freed in the loop, so list positions match the array: entry 1 is the request for
    // 7 and entry 4 the request for 17.
    EXPECT_EQ(Layout()[1], (std::pair<bool, std::uint64_t>{true, 16}));
    EXPECT_EQ(Layout()[4], (std::pair<bool, std::uint64_t>{true, 32}));
}

TEST_F(ArenaTest, ExactSizeReuseTakesNoPoolRecord)
{
    void* a = arena.Allocate(64);
    arena.Allocate(32); // keeps `a`'s hole from merging with the tail
    arena.Free(a);
    // Read after the free, so that only the next allocation can change it. An exact fit leaves no
    // remainder and therefore needs no new record.
    const std::size_t before = pool.Available();
    EXPECT_EQ(arena.Allocate(64), a);
    EXPECT_EQ(pool.Available(), before);
}

TEST_F(ArenaTest, BestFitPrefersTheSmallestThenTheLowestAddress)
{
    void* big = arena.Allocate(256);
    arena.Allocate(16);
    void* firstSmall = arena.Allocate(96);
    arena.Allocate(16);
    void* secondSmall = arena.Allocate(96);
    arena.Allocate(16);
    arena.Free(big);
    // Freed in the opposite order to their addresses, so choosing the hole that was freed earliest
    // would give a different answer from choosing the lowest address.
    arena.Free(secondSmall);
    arena.Free(firstSmall);
    // 256, 96, 96 and the tail are free: a 48-byte request takes the first 96-byte hole.
    EXPECT_EQ(arena.Allocate(48), firstSmall);
    // The first small hole now has only 96 - 48 = 48 bytes left, so the second is an exact fit.
    // The request for 200 then rounds up to 208, which the 256-byte hole holds more tightly than
    // the tail.
    EXPECT_EQ(arena.Allocate(96), secondSmall);
    EXPECT_EQ(arena.Allocate(200), big);
}

TEST_F(ArenaTest, FreeingCoalescesWithBothNeighbours)
{
    void* a = arena.Allocate(32);
    void* b = arena.Allocate(32);
    void* c = arena.Allocate(32);
    // Keeps `c` apart from the free tail, which is why five entries remain after the first two
    // frees: free, used, free, used, tail.
    arena.Allocate(32);
    arena.Free(a);
    arena.Free(c);
    EXPECT_EQ(Layout().size(), 5u);
    // Freeing the middle block joins it to both neighbours: 32 + 32 + 32 = 96.
    arena.Free(b);
    EXPECT_EQ(Layout(), (Layout_t{{false, 96}, {true, 32}, {false, (1 << 20) - 128}}));
}

TEST_F(ArenaTest, IgnoresDoubleInteriorNullAndForeignFrees)
{
    void* a = arena.Allocate(64);
    arena.Allocate(64);
    arena.Free(a);
    const auto afterFirst = Layout();
    int foreign = 0;
    arena.Free(a);
    // The inner allocation takes back the hole left by `a`, so the first block is used again in
    // the final layout. The pointer 8 bytes into it matches no block start, and the block must
    // stay used.
    arena.Free(static_cast<std::byte*>(arena.Allocate(64)) + 8);
    arena.Free(nullptr);
    arena.Free(&foreign);
    EXPECT_EQ(Layout(), (Layout_t{{true, 64}, {true, 64}, {false, (1 << 20) - 128}}));
    EXPECT_EQ(afterFirst.front(), (std::pair<bool, std::uint64_t>{false, 64}));
}

TEST_F(ArenaTest, ExhaustionYieldsNullAndFreeingRestoresOneBlock)
{
    void* all = arena.Allocate(1 << 20);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(arena.Allocate(16), nullptr);
    arena.Free(all);
    EXPECT_EQ(arena.Allocate((1 << 20) + 1), nullptr);
    EXPECT_EQ(Layout(), (Layout_t{{false, 1 << 20}}));
}

TEST(BlockPoolTest, HandsOutEveryRecordOnceThenRunsDry)
{
    BlockPool pool(3);
    MemoryBlock* a = pool.Take();
    MemoryBlock* b = pool.Take();
    MemoryBlock* c = pool.Take();
    EXPECT_EQ(pool.Take(), nullptr);
    EXPECT_TRUE(a != b && b != c && a != c);
    pool.Give(b);
    EXPECT_EQ(pool.Available(), 1u);
    EXPECT_EQ(pool.Take(), b);
}

TEST(BlockPoolTest, ArenaWithoutARecordForTheRestHandsOutTheWholeBlock)
{
    // The arena's first block takes the only record, so a split has none for the remainder and the
    // 16-byte request receives all 4096 bytes.
    BlockPool pool(1);
    MemoryManager arena(4096, pool);
    void* p = arena.Allocate(16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(arena.Head()->size, 4096u);
    EXPECT_EQ(arena.Allocate(16), nullptr);
    arena.Free(p);
    EXPECT_FALSE(arena.Head()->used);
}

struct Pooled : Pallo::Allocator<Pooled>
{
    explicit Pooled(int v) : constructed(v) {}
    virtual ~Pooled() = default;
    int constructed;
    int untouched; // left alone by the constructor: must read zero
};

TEST(AllocatorTest, ObjectsComeFromTheArenaZeroFilled)
{
    auto* first = new Pooled(7);
    const MemoryBlock* block = MemoryManager::Get()->Head();
    bool inArena = false;
    for (; block; block = block->next)
    {
        // An object counts as coming from the arena only if a used block starts exactly at its
        // address.
        inArena |= block->used && block->data == reinterpret_cast<std::byte*>(first);
    }
    EXPECT_TRUE(inArena);
    EXPECT_EQ(first->constructed, 7);
    // Dirties the memory before it is released, so the zero read from the second object can only
    // come from clearing on reuse.
    first->untouched = 99;
    delete first;
    auto* second = new Pooled(8);
    EXPECT_EQ(second, first);        // the freed block is reused...
    EXPECT_EQ(second->untouched, 0); // ...and cleared again
    delete second;
}

} // namespace

namespace
{

/// The plain address-ordered walk the arena must agree with: best fit, exact fit first, lowest address
/// among equals, split on the right, coalesce on both sides.
class ReferenceArena
{
public:
    explicit ReferenceArena(std::uint64_t size) { blocks.push_back({false, size, 0}); }

    // Returns the offset of the chosen block, or -1 when nothing fits. Sizes round up to a
    // multiple of 16, so 17 becomes (17 + 15) / 16 * 16 = 32, and zero counts as 16.
    std::int64_t Allocate(std::uint64_t requested)
    {
        const std::uint64_t n = requested == 0 ? 16 : (requested + 15) / 16 * 16;
        int chosen = -1;
        for (int i = 0; i < int(blocks.size()); ++i)
        {
            if (blocks[i].used || blocks[i].size < n)
            {
                continue;
            }
            if (blocks[i].size == n)
            {
                chosen = i;
                break;
            }
            // The strict comparison keeps the earlier block when sizes are equal, which gives the
            // lowest address among equals.
            if (chosen < 0 || blocks[i].size < blocks[chosen].size)
            {
                chosen = i;
            }
        }
        if (chosen < 0)
        {
            return -1;
        }
        blocks[chosen].used = true;
        if (blocks[chosen].size > n)
        {
            // The remainder is worked out from the old size, so it must be inserted before the
            // chosen entry shrinks. Taking 48 from a 96-byte block at offset 0 leaves 48 bytes at
            // offset 48.
            blocks.insert(blocks.begin() + chosen + 1,
                          {false, blocks[chosen].size - n, blocks[chosen].offset + std::int64_t(n)});
            blocks[chosen].size = n;
        }
        return blocks[chosen].offset;
    }

    // Acts only on a used block that starts at this offset; any other offset changes nothing.
    void Free(std::int64_t offset)
    {
        for (std::size_t i = 0; i < blocks.size(); ++i)
        {
            if (blocks[i].offset != offset || !blocks[i].used)
            {
                continue;
            }
            blocks[i].used = false;
            // The right neighbour is merged first because erasing it leaves index `i` valid. The
            // left merge erases entry `i` itself, so it has to come last.
            if (i + 1 < blocks.size() && !blocks[i + 1].used)
            {
                blocks[i].size += blocks[i + 1].size;
                blocks.erase(blocks.begin() + i + 1);
            }
            if (i > 0 && !blocks[i - 1].used)
            {
                blocks[i - 1].size += blocks[i].size;
                blocks.erase(blocks.begin() + i);
            }
            return;
        }
    }

    struct Entry
    {
        bool used;
        std::uint64_t size;
        std::int64_t offset;
    };
    // Kept in address order with no gaps, so list neighbours are also neighbours in memory and the
    // sizes add up to the arena size.
    std::vector<Entry> blocks;
};

TEST(ArenaIndexTest, ChoosesExactlyWhatThePlainListWalkChooses)
{
    BlockPool pool(1 << 16); // enough records that every split gets one, as in the game
    MemoryManager arena(1 << 20, pool);
    ReferenceArena reference(1 << 20);
    std::vector<void*> live;
    // A fixed seed makes the sequence repeatable, so the step number in a failure message can be
    // reached again. The unsigned arithmetic wraps by definition.
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    const auto* base = static_cast<const std::byte*>(arena.Head()->data);
    for (int step = 0; step < 20000; ++step)
    {
        if (live.empty() || next() % 3 != 0)
        {
            // About one request in seven may be as large as 19999 bytes and the others stay below
            // 300, which leaves holes of widely mixed sizes.
            const std::uint64_t size = next() % 7 == 0 ? next() % 20000 : next() % 300;
            void* p = arena.Allocate(size);
            const std::int64_t expected = reference.Allocate(size);
            // A null pointer is mapped to -1, so both sides must also run out of room on the same
            // step.
            ASSERT_EQ(p ? static_cast<const std::byte*>(p) - base : -1, expected) << "step " << step;
            if (p)
            {
                live.push_back(p);
            }
        }
        else
        {
            const std::size_t index = next() % live.size();
            reference.Free(static_cast<const std::byte*>(live[index]) - base);
            arena.Free(live[index]);
            // The last pointer fills the gap before the vector shrinks, so removal needs no
            // shifting; the order of live pointers does not matter.
            live[index] = live.back();
            live.pop_back();
        }
    }
    std::size_t i = 0;
    std::size_t freeBlocks = 0;
    for (const MemoryBlock* b = arena.Head(); b; b = b->next, ++i)
    {
        // Stops before indexing past the model if the arena has more blocks. The count check after
        // the loop catches the opposite case.
        ASSERT_LT(i, reference.blocks.size());
        EXPECT_EQ(b->used, reference.blocks[i].used);
        EXPECT_EQ(b->size, reference.blocks[i].size);
        freeBlocks += b->used ? 0 : 1;
    }
    EXPECT_EQ(i, reference.blocks.size());
    EXPECT_EQ(arena.FreeBlockCount(), freeBlocks);
}

} // namespace
