/*
 * Plays the Win32 clipboard in memory, so a test can make chosen calls fail and then check the
 * order of calls and what became of each memory block. Except for sleep, which is just logged,
 * each call goes through one private step that logs it, counts it by name and decides whether it
 * fails. Blocks stay owned by the recorder until it is destroyed, even once freed or handed over,
 * so no handle or block name is used twice.
 */
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "rich_text/win32_clipboard_api.h"

namespace vx::test {

// The Windows clipboard calls, recorded ("OpenClipboard", "Sleep(15)", "GlobalAlloc(2, 4)", ...);
// a call named in `failing` fails: at every call for 0, else only at that occurrence.
class RecordingClipboardApi final : public views::quill::Win32ClipboardApi {
public:
  QStringList calls;
  QMap<QString, int> failing;
  std::map<unsigned, QByteArray> data;  // what SetClipboardData received, by format
  QStringList freed, handedOver;  // block names ("block1", ...)

  // Matches the bare name or the name before its arguments: "Sleep" counts "Sleep(15)".
  int count(const QString& call) const {
    int n = 0;
    for (const QString& c : calls) n += c == call || c.startsWith(call + QLatin1Char('(')) ? 1 : 0;
    return n;
  }

  bool openClipboard(void*) override { return !fails(QStringLiteral("OpenClipboard")); }
  bool emptyClipboard() override { return !fails(QStringLiteral("EmptyClipboard")); }
  unsigned registerClipboardFormat(const char16_t* name) override {
    const QString text = QString::fromUtf16(name);
    return fails(QStringLiteral("RegisterClipboardFormat"), text) ? 0 : 0xC0DE;
  }
  Handle setClipboardData(unsigned format, Handle memory) override {
    if (fails(QStringLiteral("SetClipboardData"), QString::number(format))) return nullptr;
    // Copies the bytes at the moment of handing over; at() throws for a handle that globalAlloc
    // did not give out.
    data[format] = *blocks_.at(memory);
    handedOver << name(memory);
    return memory;
  }
  bool closeClipboard() override { return !fails(QStringLiteral("CloseClipboard")); }
  Handle globalAlloc(unsigned flags, std::size_t bytes) override {
    if (fails(QStringLiteral("GlobalAlloc"), QStringLiteral("%1, %2").arg(flags).arg(bytes))) return nullptr;
    auto block = std::make_unique<QByteArray>(qsizetype(bytes), '\0');
    Handle handle = block.get();
    names_[handle] = QStringLiteral("block%1").arg(names_.size() + 1);
    blocks_.emplace(handle, std::move(block));
    return handle;
  }
  void* globalLock(Handle memory) override {
    if (fails(QStringLiteral("GlobalLock"))) return nullptr;
    return blocks_.at(memory)->data();
  }
  bool globalUnlock(Handle) override {
    // The result is ignored, so an entry in failing changes nothing here. Win32 also returns zero
    // when the last lock is released.
    fails(QStringLiteral("GlobalUnlock"));
    return false;
  }
  Handle globalFree(Handle memory) override {
    fails(QStringLiteral("GlobalFree"));
    freed << name(memory);
    return nullptr;
  }
  void sleep(unsigned milliseconds) override { calls << QStringLiteral("Sleep(%1)").arg(milliseconds); }

private:
  bool fails(const QString& call, const QString& arguments = {}) {
    calls << (arguments.isEmpty() ? call : call + QLatin1Char('(') + arguments + QLatin1Char(')'));
    // Counted even when no failure is planned, so with 2 in failing the first call succeeds, the
    // second fails and the third succeeds.
    const int occurrence = ++seen_[call];
    const auto it = failing.find(call);
    return it != failing.end() && (*it == 0 || *it == occurrence);
  }
  QString name(Handle memory) const { return names_.value(memory); }

  QMap<QString, int> seen_;
  QMap<Handle, QString> names_;
  std::map<Handle, std::unique_ptr<QByteArray>> blocks_;
};

}  // namespace vx::test
