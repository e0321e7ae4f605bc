#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace vx::test {

// Runs Debian's sqlcipher command-line tool on `file` with `script` on its standard input and
// returns what it printed (standard output and errors together).
inline QString runSqlcipherTool(const QString& file, const QByteArray& script) {
  QProcess tool;
  tool.setProcessChannelMode(QProcess::MergedChannels);
  tool.start(QStringLiteral("/usr/bin/sqlcipher"), {file});
  EXPECT_TRUE(tool.waitForStarted());
  tool.write(script);
  tool.closeWriteChannel();
  EXPECT_TRUE(tool.waitForFinished(30000));
  return QString::fromUtf8(tool.readAll());
}

}  // namespace vx::test
