#include "engine/BlockPool.h"

#include <new>
#include <sys/mman.h>

#include "engine/MemoryManager.h"

namespace Vantri
{

BlockPool* BlockPool::Get()
{
    static BlockPool* const pool = new BlockPool();
    return pool;
}

BlockPool::BlockPool(std::size_t records_)
{
    // An anonymous mapping is zero-filled and committed page by page as records are first touched,
    // so millions of records cost nothing until used.
    void* memory = mmap(nullptr, records_ * sizeof(MemoryBlock), PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory != MAP_FAILED)
    {
        records = static_cast<MemoryBlock*>(memory);
        total = records_;
    }
}

BlockPool::~BlockPool()
{
    if (records)
    {
        munmap(records, total * sizeof(MemoryBlock));
        records = nullptr;
    }
}

MemoryBlock* BlockPool::Take()
{
    if (freeList)
    {
        MemoryBlock* record = freeList;
        freeList = record->poolNext;
        --freeCount;
        return record;
    }
    if (untouched < total)
    {
        return &records[untouched++];
    }
    return nullptr;
}

void BlockPool::Give(MemoryBlock* record)
{
    if (!record)
    {
        return;
    }
    record->poolNext = freeList;
    freeList = record;
    ++freeCount;
}

} // namespace Vantri
