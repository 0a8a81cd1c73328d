/*
 * Serves each request from one of several size classes, rounding the size up to a multiple of
 * kStep. Allocate tries the class's free list first, then the unused rest of its last slab, and
 * only then calls Refill for a new slab. Free finds the class from the size again, so a wrong size
 * would put the block on another class's list.
 */
#include "engine/core/BlockPool.h"

#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TEMPLATESTORY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TEMPLATESTORY_ASAN 1
#endif
#ifdef TEMPLATESTORY_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

// A freed block stays unreadable under the address sanitizer, as freed memory would.
void Poison(void* block, std::size_t size) {
#ifdef TEMPLATESTORY_ASAN
    ASAN_POISON_MEMORY_REGION(block, size);
#else
    (void)block;
    (void)size;
#endif
}

void Unpoison(void* block, std::size_t size) {
#ifdef TEMPLATESTORY_ASAN
    ASAN_UNPOISON_MEMORY_REGION(block, size);
#else
    (void)block;
    (void)size;
#endif
}

constexpr std::size_t kFirstSlabBlocks = 16;
constexpr std::size_t kSlabBytes = 16 * 1024;  // where the slabs of a size stop growing

}  // namespace

BlockPool::~BlockPool() {
    for (const Slab& slab : slabs_) {
        // The poison marks must go before the memory does, or its next user would trip over them.
        Unpoison(slab.memory, slab.bytes);
        ::operator delete(slab.memory);
    }
}

void* BlockPool::Allocate(std::size_t size) {
    if (size > kLargest) {
        return ::operator new(size);
    }
    // Sizes 17 to 32 give index 1 and 32-byte blocks; size 0 shares the smallest class.
    const std::size_t index = size == 0 ? 0 : (size - 1) / kStep;
    const std::size_t blockSize = (index + 1) * kStep;
    Class& sizeClass = classes_[index];
    if (FreeBlock* block = sizeClass.free) {
        // The link to the next free block lies inside the poisoned block, so this must precede the
        // read.
        Unpoison(block, blockSize);
        sizeClass.free = block->next;
        return block;
    }
    if (sizeClass.next == sizeClass.end) {
        return Refill(sizeClass, blockSize);
    }
    void* block = sizeClass.next;
    sizeClass.next += blockSize;
    Unpoison(block, blockSize);
    return block;
}

void BlockPool::Free(void* block, std::size_t size) {
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    const std::size_t index = size == 0 ? 0 : (size - 1) / kStep;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = classes_[index].free;
    classes_[index].free = freed;
    // Poisoned last, since the link has just been written into the block.
    Poison(block, (index + 1) * kStep);
}

void* BlockPool::Refill(Class& sizeClass, std::size_t blockSize) {
    std::size_t blocks = sizeClass.slabBlocks == 0 ? kFirstSlabBlocks : sizeClass.slabBlocks;
    // Doubles until the last slab reached kSlabBytes, so a slab can overshoot: 48-byte blocks go
    // from 12288 to 24576 bytes and stay there.
    if (sizeClass.slabBlocks != 0 && blocks * blockSize < kSlabBytes) {
        blocks *= 2;
    }
    sizeClass.slabBlocks = blocks;
    // Reserving first means push_back cannot throw and leak the new slab.
    slabs_.reserve(slabs_.size() + 1);
    auto* slab = static_cast<std::byte*>(::operator new(blocks* blockSize));
    slabs_.push_back({slab, blocks * blockSize});
    Poison(slab + blockSize, (blocks - 1) * blockSize);
    sizeClass.next = slab + blockSize;
    sizeClass.end = slab + blocks * blockSize;
    return slab;
}

}  // namespace engine
