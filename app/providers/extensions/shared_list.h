#pragma once

#include <QList>
#include <memory>
#include <utility>

namespace vx::providers {

// A list of records held by identity: readers that keep one of them (the body reference keeps
// the selected point's texts) hold the very object of the list, not a copy.
template <class T>
using SharedList = QList<std::shared_ptr<const T>>;

// The records of a page, each moved into its own shared, immutable object, in page order.
template <class T>
SharedList<T> sharedRecords(QList<T> records) {
  SharedList<T> out;
  out.reserve(records.size());
  for (T& record : records) out.push_back(std::make_shared<const T>(std::move(record)));
  return out;
}

}  // namespace vx::providers
