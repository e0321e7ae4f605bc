#pragma once

#include <QList>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "state/provider_key.h"

namespace vx::providers {

// The hash of a list of records by their contents (each record's JSON form, in order), for the
// hash of a state record that compares such a list element by element.
template <class R>
std::size_t recordListHash(const QList<R>& list) {
  std::size_t seed = static_cast<std::size_t>(list.size());
  for (const R& r : list) seed = state::hashCombine(seed, std::hash<std::string>{}(r.toJson().dump()));
  return seed;
}
template <class R>
std::size_t recordListHash(const std::optional<QList<R>>& list) {
  return list ? state::hashCombine(1, recordListHash(*list)) : 0;
}

}  // namespace vx::providers
