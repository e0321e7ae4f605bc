#pragma once

#include <QList>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "state/provider_key.h"

namespace vx::providers {

// A list of shared, immutable records that compares element by element by the records' own
// equality (two distinct but equal records are equal), for the list fields of state records.
// Otherwise it is the list itself: readers keep the very record objects of the reference lists.
template <class T>
class DeepList : public QList<std::shared_ptr<const T>> {
public:
  using Base = QList<std::shared_ptr<const T>>;
  DeepList() = default;
  DeepList(Base list) : Base(std::move(list)) {}  // NOLINT: a plain list converts
  DeepList(std::initializer_list<std::shared_ptr<const T>> items) : Base(items) {}

  bool operator==(const DeepList& other) const {
    if (this->size() != other.size()) return false;
    for (qsizetype i = 0; i < this->size(); ++i) {
      const auto& a = this->at(i);
      const auto& b = other.at(i);
      if (a != b && (!a || !b || !(*a == *b))) return false;
    }
    return true;
  }

  // Equal lists hash equally: each record by its JSON form, in order.
  std::size_t contentHash() const {
    std::size_t seed = static_cast<std::size_t>(this->size());
    for (const auto& r : *this) seed = state::hashCombine(seed, r ? std::hash<std::string>{}(r->toJson().dump()) : 0);
    return seed;
  }
};

}  // namespace vx::providers
