#pragma once

namespace vx::data {

// Complete only in a file that includes data_layer/cloud/cloud_access.h (see there).
struct CloudAccess;

// The first statement of every cloud operation: fails to build where the door is not included.
template <class Access>
constexpr void requireCloudAccess() {
  static_assert(sizeof(Access) > 0,
                "a record's cloud operation is called where data_layer/cloud/cloud_access.h "
                "is not included: a view asks a provider action instead");
}

}  // namespace vx::data
