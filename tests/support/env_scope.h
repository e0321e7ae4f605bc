#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace vx::test {

// Sets an environment variable (or, given nullopt, removes it) for the lifetime of the object and
// puts the old value back.
class EnvScope {
public:
  EnvScope(const char* name, std::optional<QByteArray> value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    value ? qputenv(name_, *value) : qunsetenv(name_);
  }
  ~EnvScope() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }
  EnvScope(const EnvScope&) = delete;
  EnvScope& operator=(const EnvScope&) = delete;

private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

}  // namespace vx::test
