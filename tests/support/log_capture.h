#pragma once

#include <QStringList>

namespace vx::test {

// Lines the logger prints, as "LEVEL: text" (the console output of every local entry), while it
// lives: warnings and errors, and with `everyLevel` also the info and debug lines, which the
// console leaves out otherwise.
class LogCapture {
public:
  explicit LogCapture(bool everyLevel = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  QStringList lines;
  int count(const QString& line) const { return int(lines.count(line)); }

private:
  bool everyLevel_;
};

}  // namespace vx::test
