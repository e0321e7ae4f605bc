/*
 * Starts this test binary again as a child process and, on the child's side, finds the registered
 * entry point by the name in the first argument and runs it with the remaining ones.
 */
#include "support/child_process.h"

#include <QCoreApplication>
#include <QMap>
#include <cstring>

namespace vx::test {
namespace {

const char kFlag[] = "--vx-child=";

// Entries register themselves during static initialization, possibly before this file's own
// globals are ready, so the map is created on first use.
QMap<QString, ChildMain>& entries() {
  static QMap<QString, ChildMain> all;
  return all;
}

}  // namespace

ChildEntry::ChildEntry(const char* name, ChildMain main) { entries().insert(QString::fromLatin1(name), main); }

std::unique_ptr<QProcess> startChild(const QString& name, const QStringList& args) {
  auto child = std::make_unique<QProcess>();
  child->setProcessChannelMode(QProcess::MergedChannels);
  child->start(QCoreApplication::applicationFilePath(), QStringList{QLatin1String(kFlag) + name} + args);
  return child;
}

int waitForChild(QProcess& child, int timeoutMs) {
  // waitForFinished answers false for a child that has already ended.
  if (child.state() != QProcess::NotRunning && !child.waitForFinished(timeoutMs)) {
    child.kill();
    child.waitForFinished(5000);
    return -1;
  }
  return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

std::optional<int> runChildEntry(int argc, char** argv) {
  // sizeof counts the closing null, hence the minus one: 11 characters are compared, and the name
  // starts right after them.
  if (argc < 2 || std::strncmp(argv[1], kFlag, sizeof kFlag - 1) != 0) return std::nullopt;
  const QString name = QString::fromLocal8Bit(argv[1] + sizeof kFlag - 1);
  const auto it = entries().constFind(name);
  // An unknown name ends the child with 127 instead of running the tests in it.
  if (it == entries().cend()) return 127;
  QStringList args;
  for (int i = 2; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  return (*it)(args);
}

}  // namespace vx::test
