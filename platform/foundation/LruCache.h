#pragma once
// A thread-safe cache of at most `capacity` values by key; the value used least recently goes
// first when a new one needs room.
#include <cstddef>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

namespace ns {

template <class Key, class Value>
class LruCache {
public:
    explicit LruCache(std::size_t capacity) : capacity_(capacity) {}

    /// The value under `key`, now the most recently used; nothing when it is not cached.
    std::optional<Value> get(const Key& key)
    {
        std::lock_guard lock(mutex_);
        const auto found = index_.find(key);
        if (found == index_.end())
            return std::nullopt;
        order_.splice(order_.begin(), order_, found->second);
        return found->second->second;
    }

    void put(const Key& key, Value value)
    {
        std::lock_guard lock(mutex_);
        if (const auto found = index_.find(key); found != index_.end()) {
            found->second->second = std::move(value);
            order_.splice(order_.begin(), order_, found->second);
            return;
        }
        if (capacity_ == 0)
            return;
        if (index_.size() == capacity_) {
            index_.erase(order_.back().first);
            order_.pop_back();
        }
        order_.emplace_front(key, std::move(value));
        index_.emplace(key, order_.begin());
    }

    std::size_t size() const
    {
        std::lock_guard lock(mutex_);
        return index_.size();
    }

private:
    using Entries = std::list<std::pair<Key, Value>>;
    std::size_t capacity_;
    mutable std::mutex mutex_;
    Entries order_; ///< most recently used first
    std::unordered_map<Key, typename Entries::iterator> index_;
};

} // namespace ns
