#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <utility>

namespace vx {

// A memo table that keeps at most `maximumSize` entries and forgets the oldest stored first
// (first in, first out: reading an entry does not make it younger).
template <class Key, class Value>
class BoundedCache {
public:
  explicit BoundedCache(std::size_t maximumSize) : maximumSize_(maximumSize) {}

  // The cached value for `key`, computed by `compute()` and stored first when absent. When
  // `compute` throws, nothing is stored.
  template <class Compute>
  Value putIfAbsent(const Key& key, Compute&& compute) {
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    Value value = std::forward<Compute>(compute)();
    entries_.emplace(key, value);
    order_.push_back(key);
    if (entries_.size() > maximumSize_) {
      entries_.erase(order_.front());
      order_.pop_front();
    }
    return value;
  }

  std::size_t size() const { return entries_.size(); }
  bool contains(const Key& key) const { return entries_.count(key) != 0; }

private:
  std::size_t maximumSize_;
  std::map<Key, Value> entries_;
  std::deque<Key> order_;  // oldest first
};

}  // namespace vx
