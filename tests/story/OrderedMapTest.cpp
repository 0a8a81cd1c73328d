/*
 * Exercises OrderedMap with string keys at several sizes, covering insertion, lookup, overwriting,
 * clearing and copying. One test adds values through Insert, the other constructs them in place
 * through TryEmplace, and both read them back with Find.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "story/OrderedMap.h"

namespace {

using TemplateStory::OrderedMap;

// Small maps search in place and large ones through an index; both must behave alike.
TEST(OrderedMapTest, KeepsInsertionOrderAndFirstEntriesAtAnySize) {
    for (int count : {3, 16, 17, 200}) {
        OrderedMap<int> map;
        std::vector<std::string> keys;
        for (int i = count - 1; i >= 0; --i) {
            // Scrambles the keys so that insertion order differs from sorted order: for count 16
            // the first numbers are 9, 2 and 11. 7 shares no factor with any of the counts, so no
            // key repeats.
            std::string key = "key-" + std::to_string(i * 7 % count) + "-with-a-long-tail";
            if (map.Insert(key, i)) {
                keys.push_back(key);
            }
            EXPECT_FALSE(map.Insert(key, -1)) << key;
        }
        ASSERT_EQ(map.size(), keys.size());
        std::size_t position = 0;
        for (const auto& [key, value] : map) {
            EXPECT_EQ(key, keys[position++]);
            ASSERT_NE(map.Find(key), nullptr) << key;
            EXPECT_EQ(*map.Find(key), value);
        }
        EXPECT_EQ(map.Find("absent"), nullptr);
        // Set overwrites an existing key without moving it, and appends a key that is new.
        map.Set(keys.front(), 1000);
        map.Set("added", 1001);
        EXPECT_EQ(*map.Find(keys.front()), 1000);
        EXPECT_EQ(map.begin()->first, keys.front());
        EXPECT_EQ((map.end() - 1)->first, "added");

        // Taken before clear(), so the later lookup shows that the copy does not depend on the
        // original.
        OrderedMap<int> copy = map;
        map.clear();
        EXPECT_TRUE(map.empty());
        EXPECT_EQ(map.Find(keys.front()), nullptr);
        EXPECT_EQ(*copy.Find("added"), 1001);
        EXPECT_TRUE(map.Insert(keys.front(), 5));
    }
}

// An entry built in place is found like an inserted one; a repeated key builds nothing.
TEST(OrderedMapTest, TryEmplaceBuildsOnlyNewEntries) {
    for (int count : {3, 40}) {
        OrderedMap<std::vector<int>> map;
        for (int i = 0; i < count; ++i) {
            // The arguments after the key go to the vector's constructor: 2 elements of value i,
            // so i = 3 gives {3, 3}.
            std::vector<int>* made = map.TryEmplace("key-" + std::to_string(i), 2, i);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(*made, (std::vector<int>{i, i}));
            made->push_back(-1);  // filled where it lies
        }
        EXPECT_EQ(map.TryEmplace("key-0", 5, 5), nullptr);
        EXPECT_EQ(map.size(), static_cast<std::size_t>(count));
        // The -1 shows that the returned pointer led to the stored value and that the refused call
        // left it alone.
        EXPECT_EQ(*map.Find("key-0"), (std::vector<int>{0, 0, -1}));
        EXPECT_EQ(*map.Find("key-" + std::to_string(count - 1)),
                  (std::vector<int>{count - 1, count - 1, -1}));
    }
}

}  // namespace
