#pragma once
// A map that enumerates in insertion order: the stage and the avatar editor walk the catalogues
// in the order of their files, which a sorted or hashed map would lose.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace TemplateStory {

template <typename Value>
class OrderedMap {
public:
    using Entry = std::pair<std::string, Value>;

    // False, and nothing changes, when the key is already there.
    bool Insert(std::string key, Value value) {
        std::size_t slot = 0;
        if (!FreeSlot(key, slot)) {
            return false;
        }
        entries_.emplace_back(std::move(key), std::move(value));
        Indexed(slot);
        return true;
    }

    // Builds the value from `args` in place under `key`; null, and nothing built, when the key is
    // already there. Readers use it to fill an entry where it lies instead of moving one in.
    template <typename... Args>
    Value* TryEmplace(std::string_view key, Args&&... args) {
        std::size_t slot = 0;
        if (!FreeSlot(key, slot)) {
            return nullptr;
        }
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        Indexed(slot);
        return &entries_.back().second;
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
        std::uint32_t position = index_[SlotOf(key)];
        return position == kEmpty ? nullptr : &entries_[position].second;
    }
    const Value* Find(std::string_view key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // Room for `count` entries, so that reading a file of known size moves no entry.
    void reserve(std::size_t count) { entries_.reserve(count); }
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
    // Most maps (titles, names, emotions) hold a handful of entries: those are searched in place.
    // A larger one gets an index of entry positions, open addressed and at most half full: one
    // allocation, no copies of the keys, and nothing to rebuild when the entries move.
    static constexpr std::size_t kLinearLimit = 16;
    static constexpr std::uint32_t kEmpty = UINT32_MAX;

    static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

    // False when `key` is there; otherwise true, with the index slot it would take in `slot`.
    bool FreeSlot(std::string_view key, std::size_t& slot) const {
        if (index_.empty()) {
            return !Contains(key);
        }
        slot = SlotOf(key);
        return index_[slot] == kEmpty;
    }

    // Files the entry just appended under `slot`, growing the index when it is half full.
    void Indexed(std::size_t slot) {
        if (!index_.empty()) {
            index_[slot] = static_cast<std::uint32_t>(entries_.size() - 1);
            if (entries_.size() * 2 > index_.size()) {
                Rebuild(index_.size() * 2);
            }
        } else if (entries_.size() > kLinearLimit) {
            Rebuild(kLinearLimit * 4);
        }
    }

    // The slot holding `key`, or the empty slot where it would go.
    std::size_t SlotOf(std::string_view key) const {
        std::size_t mask = index_.size() - 1;
        for (std::size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
            std::uint32_t position = index_[slot];
            if (position == kEmpty || entries_[position].first == key) {
                return slot;
            }
        }
    }

    // `slots` is a power of two.
    void Rebuild(std::size_t slots) {
        index_.assign(slots, kEmpty);
        std::size_t mask = slots - 1;
        for (std::size_t position = 0; position < entries_.size(); ++position) {
            std::size_t slot = Hash(entries_[position].first) & mask;
            while (index_[slot] != kEmpty) {
                slot = (slot + 1) & mask;
            }
            index_[slot] = static_cast<std::uint32_t>(position);
        }
    }

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> index_;  // empty while small
};

}  // namespace TemplateStory
