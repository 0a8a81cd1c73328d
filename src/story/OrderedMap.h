#pragma once
// A map that enumerates in insertion order: the stage and the avatar editor walk the catalogues
// in the order of their files, which a sorted or hashed map would lose.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace TemplateStory {

template <typename Value>
class OrderedMap {
public:
    using Entry = std::pair<std::string, Value>;

    // False, and nothing changes, when the key is already there.
    bool Insert(std::string key, Value value) {
        if (Contains(key)) {
            return false;
        }
        if (!index_.empty()) {
            index_.emplace(key, entries_.size());
        }
        entries_.emplace_back(std::move(key), std::move(value));
        if (index_.empty() && entries_.size() > kLinearLimit) {
            for (std::size_t i = 0; i < entries_.size(); ++i) {
                index_.emplace(entries_[i].first, i);
            }
        }
        return true;
    }

    // Inserts or replaces, keeping the first insertion's position.
    void Set(std::string key, Value value) {
        if (Value* existing = Find(key)) {
            *existing = std::move(value);
        } else {
            Insert(std::move(key), std::move(value));
        }
    }

    Value* Find(std::string_view key) {
        if (index_.empty()) {
            for (Entry& entry : entries_) {
                if (entry.first == key) {
                    return &entry.second;
                }
            }
            return nullptr;
        }
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const Value* Find(std::string_view key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }

private:
    // Most maps (titles, names, emotions) hold a handful of entries: those are searched in place,
    // and only a larger map gets a hash index, so a loaded book costs few allocations.
    static constexpr std::size_t kLinearLimit = 16;

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;  // empty while small
};

}  // namespace TemplateStory
