// The engine's block pool: every block is its own, aligned, and a freed one is handed out again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"

namespace enginetest {
namespace {

TEST(BlockPoolTest, BlocksOfEverySizeAreApartAlignedAndReused) {
    engine::BlockPool pool;
    std::vector<std::pair<unsigned char*, std::size_t>> blocks;
    // More blocks of each size than a slab holds, and sizes past the largest class.
    for (std::size_t size = 1; size <= engine::BlockPool::kLargest + 100; size += 13) {
        for (int i = 0; i < 40; ++i) {
            auto* block = static_cast<unsigned char*>(pool.Allocate(size));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u) << size;
            std::memset(block, static_cast<int>(blocks.size() % 251), size);
            blocks.emplace_back(block, size);
        }
    }
    std::set<unsigned char*> small;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto [block, size] = blocks[i];
        for (std::size_t byte = 0; byte < size; ++byte) {
            ASSERT_EQ(block[byte], i % 251) << "block " << i << " of " << size << " bytes was overwritten";
        }
        if (size <= engine::BlockPool::kLargest) {
            small.insert(block);
        }
    }
    for (const auto& [block, size] : blocks) {
        pool.Free(block, size);
    }
    for (const auto& [block, size] : blocks) {
        if (size <= engine::BlockPool::kLargest) {
            EXPECT_TRUE(small.contains(static_cast<unsigned char*>(pool.Allocate(size)))) << size;
        }
    }
}

}  // namespace
}  // namespace enginetest
