#pragma once

// A create whose answer was lost on the way (UnconfirmedSaveException) may have been stored.
// Before the same record is sent again, the records that could be it are looked at: one that
// holds every value the create sent is the stored record, and nothing is created a second time.

#include <QList>
#include <optional>

#include "utils/json.h"

namespace vx::providers {

// Whether `stored` holds every plain value of `sent` (texts, numbers, flags) other than the
// service's own fields (id, times, editor); relations and absent values are not compared.
bool holdsSentValues(const Json& sent, const Json& stored);

// The first of `candidates` with an id that holds the values of `sent`.
template <class R>
std::optional<R> findSentRecord(const R& sent, const QList<R>& candidates) {
  const Json values = sent.toJson();
  for (const R& candidate : candidates)
    if (candidate.id && holdsSentValues(values, candidate.toJson())) return candidate;
  return std::nullopt;
}

}  // namespace vx::providers
