#pragma once
// An engine's memory for its objects, components and their lists: blocks of a few sizes, handed
// out from free lists and bigger slabs. A scene build makes hundreds of small pieces and a scene
// switch frees them all; the general allocator spends more on that than the build itself. Blocks go
// back to their list when freed and the slabs to the system with the engine; a size's slabs grow
// from a few blocks, so a size used little costs little. Not thread-safe, like the engine that owns
// it.
#include <cstddef>
#include <vector>

namespace engine {

class BlockPool {
public:
    BlockPool() = default;
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // 16-byte aligned; sizes above kLargest come from the general allocator.
    void* Allocate(std::size_t size);
    // `size` as given to Allocate.
    void Free(void* block, std::size_t size);

    static constexpr std::size_t kLargest = 512;

private:
    static constexpr std::size_t kStep = 16;
    static constexpr std::size_t kClasses = kLargest / kStep;
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Class {
        FreeBlock* free = nullptr;
        std::byte* next = nullptr;  // the unused rest of the last slab
        std::byte* end = nullptr;
        std::size_t slabBlocks = 0;  // of the last slab
    };
    struct Slab {
        void* memory;
        std::size_t bytes;
    };

    void* Refill(Class& sizeClass, std::size_t blockSize);

    Class classes_[kClasses];
    std::vector<Slab> slabs_;
};

// For std containers whose storage comes from an engine's pool.
template <typename T>
class BlockAllocator {
public:
    using value_type = T;

    explicit BlockAllocator(BlockPool& pool) : pool_(&pool) {}
    template <typename U>
    BlockAllocator(const BlockAllocator<U>& other) : pool_(other.Pool()) {}

    T* allocate(std::size_t count) { return static_cast<T*>(pool_->Allocate(count * sizeof(T))); }
    void deallocate(T* items, std::size_t count) { pool_->Free(items, count * sizeof(T)); }
    BlockPool* Pool() const { return pool_; }
    template <typename U>
    bool operator==(const BlockAllocator<U>& other) const {
        return pool_ == other.Pool();
    }

private:
    BlockPool* pool_;
};

}  // namespace engine
