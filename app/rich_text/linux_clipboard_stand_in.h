#pragma once

#include <QPointer>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rich_text/win32_clipboard_api.h"

namespace vx::platform {
class Clipboard;
}

namespace vx::views::quill {

// The Windows clipboard calls on this build: memory blocks, an open/closed clipboard and its
// formats behave as the calls promise (opening an open clipboard, writing a closed one, locking
// or freeing an unknown block, or freeing one the clipboard owns all fail). Closing publishes
// what was set through the platform clipboard: the CF_UNICODETEXT text as text/plain and, from
// the "HTML Format" document, the part its own StartHTML and EndHTML offsets name as text/html.
class LinuxClipboardStandIn final : public Win32ClipboardApi {
public:
  // `clipboard` null: the platform registry's.
  explicit LinuxClipboardStandIn(platform::Clipboard* clipboard = nullptr);
  ~LinuxClipboardStandIn() override;

  bool openClipboard(void* ownerWindow) override;
  bool emptyClipboard() override;
  unsigned registerClipboardFormat(const char16_t* name) override;
  Handle setClipboardData(unsigned format, Handle memory) override;
  bool closeClipboard() override;
  Handle globalAlloc(unsigned flags, std::size_t bytes) override;
  void* globalLock(Handle memory) override;
  bool globalUnlock(Handle memory) override;
  Handle globalFree(Handle memory) override;
  void sleep(unsigned milliseconds) override;

  // Blocks allocated and not yet freed nor handed to the clipboard.
  std::size_t blocksHeld() const;

private:
  struct Block {
    std::vector<char> bytes;
    int locks = 0;
    bool owned = false;  // by the clipboard
  };
  Block* find(Handle memory);
  void publish();

  QPointer<platform::Clipboard> clipboard_;
  bool open_ = false;
  bool emptied_ = false;
  std::map<Handle, std::unique_ptr<Block>> blocks_;
  std::map<unsigned, Handle> data_;
  std::map<std::u16string, unsigned> formats_;
};

}  // namespace vx::views::quill
