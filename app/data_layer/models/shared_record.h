#pragma once

#include <memory>
#include <utility>

#include "utils/json.h"

namespace vx {

// A nested record that several holders share: copying the holder copies the handle, so a change
// made through one copy (an imbalance override completed by the analysis, say) is seen through
// every copy. Equality compares the records' values, so holders keep value equality.
template <typename T>
class SharedRecord {
public:
  SharedRecord() : ptr_(std::make_shared<T>()) {}
  explicit SharedRecord(T value) : ptr_(std::make_shared<T>(std::move(value))) {}
  explicit SharedRecord(std::shared_ptr<T> ptr) : ptr_(std::move(ptr)) {}

  T& operator*() const { return *ptr_; }
  T* operator->() const { return ptr_.get(); }
  const std::shared_ptr<T>& ptr() const { return ptr_; }

  // JSON of the record itself, so lists of shared records read and write like lists of records.
  static SharedRecord fromJson(const Json& json) { return SharedRecord(T::fromJson(json)); }
  Json toJson() const { return ptr_->toJson(); }

  friend bool operator==(const SharedRecord& a, const SharedRecord& b) {
    if (a.ptr_ == b.ptr_) return true;
    if (!a.ptr_ || !b.ptr_) return false;
    return *a.ptr_ == *b.ptr_;
  }

private:
  std::shared_ptr<T> ptr_;
};

}  // namespace vx
