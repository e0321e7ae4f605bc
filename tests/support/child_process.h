#pragma once

// Tests that need a second process run part of themselves in a child: the test binary started
// again with "--vx-child=<name>" and arguments runs the entry point registered under that name
// instead of its tests, and its exit code is the entry point's result.
//
//   VX_CHILD_ENTRY(logOnce) { ...; return 0; }   // arguments: the QStringList `args`
//   auto child = startChild("logOnce", {folder});

#include <QProcess>
#include <QStringList>
#include <memory>
#include <optional>

namespace vx::test {

using ChildMain = int (*)(const QStringList& args);

struct ChildEntry {
  ChildEntry(const char* name, ChildMain main);
};

#define VX_CHILD_ENTRY(name)                                                       \
  static int vxChild_##name(const QStringList& args);                              \
  static const ::vx::test::ChildEntry vxChildEntry_##name{#name, &vxChild_##name}; \
  static int vxChild_##name([[maybe_unused]] const QStringList& args)

// Starts this test binary as the child `name` with `args`; its output is kept for the caller.
std::unique_ptr<QProcess> startChild(const QString& name, const QStringList& args);

// Waits for `child` to end (at most `timeoutMs`, then kills it); its exit code, or -1 when it
// crashed or had to be killed.
int waitForChild(QProcess& child, int timeoutMs = 30000);

// The exit code of the child entry named on the command line; nullopt when none is named.
std::optional<int> runChildEntry(int argc, char** argv);

}  // namespace vx::test
