#pragma once

#include "support/env_scope.h"

namespace vx::test {

// Sets the TZ environment variable for the lifetime of the object and puts the old value back.
class ZoneScope : public EnvScope {
public:
  explicit ZoneScope(const char* zone) : EnvScope("TZ", QByteArray(zone)) {}
};

}  // namespace vx::test
