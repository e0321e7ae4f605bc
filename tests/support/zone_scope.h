#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace vx::test {

// Sets the TZ environment variable for the lifetime of the object and puts the old value back.
class ZoneScope {
public:
  explicit ZoneScope(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
    qputenv("TZ", zone);
  }
  ~ZoneScope() { had_ ? qputenv("TZ", old_) : qunsetenv("TZ"); }
  ZoneScope(const ZoneScope&) = delete;
  ZoneScope& operator=(const ZoneScope&) = delete;

private:
  bool had_;
  QByteArray old_;
};

}  // namespace vx::test
