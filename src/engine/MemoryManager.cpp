#include "engine/MemoryManager.h"

#include <sys/mman.h>

#include "engine/BlockPool.h"

// GCC says AddressSanitizer is on with __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TINDRA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TINDRA_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(TINDRA_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace Vantri
{

namespace
{
void* Reserve(std::uint64_t bytes)
{
    // Anonymous, zero-filled and committed by the OS page by page as it is written.
    void* memory =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return memory == MAP_FAILED ? nullptr : memory;
}
} // namespace

MemoryManager* MemoryManager::Get()
{
    static MemoryManager* const manager = new MemoryManager(arenaSize, *BlockPool::Get());
    return manager;
}

MemoryManager::MemoryManager(std::uint64_t size_, BlockPool& pool_) : pool(pool_)
{
    Block* first = pool.Take();
    if (!first)
    {
        throw "'new' not working with type MemoryManager::Block";
    }
    *first = Block{};
    first->used = false;
    first->size = size_;
    void* arena = Reserve(size_);
    directory = static_cast<Block**>(Reserve((size_ / alignment + 1) * sizeof(Block*)));
    if (!arena || !directory)
    {
        if (arena)
        {
            munmap(arena, size_);
        }
        pool.Give(first);
        throw "Couldn't alloc 1<<30 bytes";
    }
    first->data = static_cast<std::byte*>(arena);
#if defined(TINDRA_ADDRESS_SANITIZER)
    // Objects in the arena hold heap memory (components, strings); the leak checker must see those
    // references, or everything a living object owns looks leaked.
    __lsan_register_root_region(arena, size_);
#endif
    head = first;
    size = size_;
    DirectoryEntry(first->data) = first;
    LinkFree(first);
}

MemoryManager::~MemoryManager()
{
    if (head)
    {
#if defined(TINDRA_ADDRESS_SANITIZER)
        __lsan_unregister_root_region(head->data, size);
#endif
        munmap(head->data, size);
    }
    if (directory)
    {
        munmap(directory, (size / alignment + 1) * sizeof(Block*));
        directory = nullptr;
    }
    while (head)
    {
        Block* next = head->next;
        pool.Give(head);
        head = next;
    }
}

MemoryManager::Block*& MemoryManager::DirectoryEntry(const std::byte* address)
{
    return directory[(address - head->data) / alignment];
}

MemoryManager::Block* MemoryManager::TakeRecord()
{
    Block* record = pool.Take();
    if (record)
    {
        *record = Block{};
    }
    return record;
}

void MemoryManager::ReleaseRecord(Block* block)
{
    DirectoryEntry(block->data) = nullptr;
    block->data = nullptr;
    pool.Give(block);
}

void MemoryManager::Poison(const std::byte* data, std::uint64_t bytes)
{
#if defined(TINDRA_ADDRESS_SANITIZER)
    // Freed objects stay readable to the process; the sanitizer must still see a read of a deleted object.
    ASAN_POISON_MEMORY_REGION(data, bytes);
#else
    (void)data;
    (void)bytes;
#endif
}

void MemoryManager::Unpoison(const std::byte* data, std::uint64_t bytes)
{
#if defined(TINDRA_ADDRESS_SANITIZER)
    ASAN_UNPOISON_MEMORY_REGION(data, bytes);
#else
    (void)data;
    (void)bytes;
#endif
}

void MemoryManager::LinkFree(Block* block)
{
    block->previousFree = nullptr;
    block->nextFree = freeHead;
    if (freeHead)
    {
        freeHead->previousFree = block;
    }
    freeHead = block;
}

void MemoryManager::UnlinkFree(Block* block)
{
    if (block->previousFree)
    {
        block->previousFree->nextFree = block->nextFree;
    }
    else
    {
        freeHead = block->nextFree;
    }
    if (block->nextFree)
    {
        block->nextFree->previousFree = block->previousFree;
    }
    block->nextFree = nullptr;
    block->previousFree = nullptr;
}

void* MemoryManager::Allocate(std::uint64_t requested)
{
    const std::uint64_t n = requested == 0 ? alignment : (requested + alignment - 1) / alignment * alignment;
    if (n < requested)
    {
        return nullptr; // the rounding overflowed: no block can be that large
    }

    // Best fit: the smallest free block that is large enough, the lowest address among equals (an exact
    // fit is simply the smallest possible).
    Block* chosen = nullptr;
    for (Block* block = freeHead; block; block = block->nextFree)
    {
        if (block->size < n)
        {
            continue;
        }
        if (!chosen || block->size < chosen->size ||
            (block->size == chosen->size && block->data < chosen->data))
        {
            chosen = block;
        }
    }
    if (!chosen)
    {
        return nullptr;
    }

    UnlinkFree(chosen);
    chosen->used = true;
    Unpoison(chosen->data, n);
    if (chosen->size == n)
    {
        return chosen->data;
    }
    Block* rest = TakeRecord();
    if (!rest)
    {
        Unpoison(chosen->data, chosen->size);
        return chosen->data; // no record for the remainder: hand out the whole block
    }
    rest->used = false;
    rest->size = chosen->size - n;
    rest->data = chosen->data + n;
    rest->next = chosen->next;
    rest->previous = chosen;
    if (rest->next)
    {
        rest->next->previous = rest;
    }
    chosen->next = rest;
    chosen->size = n;
    DirectoryEntry(rest->data) = rest;
    LinkFree(rest);
    return chosen->data;
}

void MemoryManager::Free(void* pointer)
{
    const auto* address = static_cast<const std::byte*>(pointer);
    if (!head || !address || address < head->data || address >= head->data + size ||
        (address - head->data) % alignment != 0)
    {
        return;
    }
    Block* block = DirectoryEntry(address);
    if (!block || block->data != address || !block->used)
    {
        return; // not the start of a used block
    }

    block->used = false;
    Poison(block->data, block->size);
    if (Block* next = block->next; next && !next->used)
    {
        UnlinkFree(next);
        block->size += next->size;
        block->next = next->next;
        if (block->next)
        {
            block->next->previous = block;
        }
        ReleaseRecord(next);
    }
    if (Block* previous = block->previous; previous && !previous->used)
    {
        previous->size += block->size;
        previous->next = block->next;
        if (previous->next)
        {
            previous->next->previous = previous;
        }
        ReleaseRecord(block);
        return; // the left neighbour is already in the free list
    }
    LinkFree(block);
}

std::size_t MemoryManager::FreeBlockCount() const
{
    std::size_t count = 0;
    for (const Block* block = freeHead; block; block = block->nextFree)
    {
        ++count;
    }
    return count;
}

} // namespace Vantri
