#pragma once

#include <cstddef>

namespace vx::views::quill {

// The ten Windows calls the rich copy makes (user32: OpenClipboard, EmptyClipboard,
// RegisterClipboardFormat, SetClipboardData, CloseClipboard; kernel32: GlobalAlloc, GlobalLock,
// GlobalUnlock, GlobalFree, Sleep), with their contracts: a zero or null result is a failure;
// after a successful SetClipboardData the memory block belongs to the clipboard, before it the
// caller frees it.
class Win32ClipboardApi {
public:
  using Handle = void*;
  static constexpr unsigned cfUnicodeText = 13;
  static constexpr unsigned gmemMoveable = 0x0002;

  virtual ~Win32ClipboardApi() = default;

  virtual bool openClipboard(void* ownerWindow) = 0;
  virtual bool emptyClipboard() = 0;
  // `name` is NUL-terminated UTF-16; the same name always gives the same number.
  virtual unsigned registerClipboardFormat(const char16_t* name) = 0;
  // The handle on success, null on failure.
  virtual Handle setClipboardData(unsigned format, Handle memory) = 0;
  virtual bool closeClipboard() = 0;

  virtual Handle globalAlloc(unsigned flags, std::size_t bytes) = 0;
  virtual void* globalLock(Handle memory) = 0;
  // Whether the block is still locked afterwards.
  virtual bool globalUnlock(Handle memory) = 0;
  // Null on success, the handle on failure.
  virtual Handle globalFree(Handle memory) = 0;
  virtual void sleep(unsigned milliseconds) = 0;
};

}  // namespace vx::views::quill
