#pragma once

#include <qcoro/qcorotask.h>

namespace vx::providers {

// Creates a record that has no id yet, else updates it. The record must outlive the call (the
// create gives it its id).
template <class R>
QCoro::Task<> createOrUpdate(R& record) {
  if (record.id) {
    auto request = record.update();
    co_await std::move(request);
  } else {
    auto request = record.create();
    co_await std::move(request);
  }
}

}  // namespace vx::providers
