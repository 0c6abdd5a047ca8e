#include "engine/MemoryManager.h"

#include <sys/mman.h>

#include "engine/BlockPool.h"

namespace Vantri
{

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
    first->used = false;
    first->size = size_;
    first->data = nullptr;
    first->next = nullptr;
    // One reservation; the OS commits pages only when they are written.
    void* arena =
        mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (arena == MAP_FAILED)
    {
        pool.Give(first);
        throw "Couldn't alloc 1<<30 bytes";
    }
    first->data = static_cast<std::byte*>(arena);
    head = first;
    size = size_;
}

MemoryManager::~MemoryManager()
{
    if (head)
    {
        munmap(head->data, size);
    }
    while (head)
    {
        Block* next = head->next;
        pool.Give(head);
        head = next;
    }
}

void* MemoryManager::Allocate(std::uint64_t requested)
{
    const std::uint64_t n = requested == 0 ? alignment : (requested + alignment - 1) / alignment * alignment;
    if (n < requested)
    {
        return nullptr; // the rounding overflowed: no block can be that large
    }

    Block* chosen = nullptr;
    for (Block* block = head; block; block = block->next)
    {
        if (block->used || block->size < n)
        {
            continue;
        }
        if (block->size == n)
        {
            chosen = block;
            break;
        }
        if (!chosen || block->size < chosen->size)
        {
            chosen = block;
        }
    }
    if (!chosen)
    {
        return nullptr;
    }

    chosen->used = true;
    if (chosen->size == n)
    {
        return chosen->data;
    }
    Block* rest = pool.Take();
    if (!rest)
    {
        return chosen->data; // no record for the remainder: hand out the whole block
    }
    rest->used = false;
    rest->size = chosen->size - n;
    rest->data = chosen->data + n;
    rest->next = chosen->next;
    chosen->next = rest;
    chosen->size = n;
    return chosen->data;
}

void MemoryManager::Free(void* pointer)
{
    if (!head || !pointer)
    {
        return;
    }
    Block* previous = nullptr;
    Block* block = head;
    while (block && block->data != pointer)
    {
        previous = block;
        block = block->next;
    }
    if (!block || !block->used)
    {
        return;
    }

    block->used = false;
    if (Block* next = block->next; next && !next->used)
    {
        block->size += next->size;
        block->next = next->next;
        pool.Give(next);
    }
    if (previous && !previous->used)
    {
        previous->size += block->size;
        previous->next = block->next;
        pool.Give(block);
    }
}

} // namespace Vantri
