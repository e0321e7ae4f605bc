/*
 * Imitates the Windows clipboard calls in memory and passes the result to the platform clipboard.
 * A caller allocates a block, fills it under a lock, and hands it over with setClipboardData
 * between opening and closing; from then on the clipboard owns it. Closing publishes the stored
 * formats, provided the clipboard was emptied in that session.
 */
#include "rich_text/linux_clipboard_stand_in.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include "platform/clipboard.h"
#include "platform/platform_services.h"

namespace vx::views::quill {
namespace {

// The number after "<key>:" in the document's header, or -1.
qsizetype headerOffset(const QByteArray& document, const char* key) {
  // Only the first 256 bytes are searched, so the same word further down in the content is not
  // taken for a header key.
  const QByteArray header = document.left(256);
  const qsizetype at = header.indexOf(QByteArray(key) + ':');
  if (at < 0) return -1;
  const qsizetype start = at + qsizetype(qstrlen(key)) + 1;
  qsizetype end = start;
  while (end < header.size() && header[end] >= '0' && header[end] <= '9') ++end;
  // Stays false when no digit follows the colon, which gives -1; "EndHTML:0000000105" gives 105.
  bool ok = false;
  const qsizetype value = header.mid(start, end - start).toLongLong(&ok);
  return ok ? value : -1;
}

}  // namespace

LinuxClipboardStandIn::LinuxClipboardStandIn(platform::Clipboard* clipboard) : clipboard_(clipboard) {
  if (!clipboard_) {
    const platform::PlatformServices* registry = platform::services();
    clipboard_ = registry ? registry->clipboard() : nullptr;
  }
}

LinuxClipboardStandIn::~LinuxClipboardStandIn() = default;

LinuxClipboardStandIn::Block* LinuxClipboardStandIn::find(Handle memory) {
  const auto it = blocks_.find(memory);
  return it == blocks_.end() ? nullptr : it->second.get();
}

bool LinuxClipboardStandIn::openClipboard(void*) {
  if (open_) return false;
  open_ = true;
  // Reset for each session, so opening and closing without emptying leaves the platform clipboard
  // as it was.
  emptied_ = false;
  return true;
}

bool LinuxClipboardStandIn::emptyClipboard() {
  if (!open_) return false;
  // Handles in data_ are blocks the clipboard owns, so they are freed here and callers must not
  // use them again.
  for (const auto& [format, handle] : data_) blocks_.erase(handle);
  data_.clear();
  emptied_ = true;
  return true;
}

unsigned LinuxClipboardStandIn::registerClipboardFormat(const char16_t* name) {
  if (!name || !*name) return 0;
  // The first name gets 0xC000, the next 0xC001; a name registered before keeps its number.
  const auto [it, added] = formats_.try_emplace(std::u16string(name), unsigned(0xC000 + formats_.size()));
  return it->second;
}

Win32ClipboardApi::Handle LinuxClipboardStandIn::setClipboardData(unsigned format, Handle memory) {
  Block* block = find(memory);
  // On a null result ownership has not moved, and the caller must still free the block.
  if (!open_ || !block || block->owned || format == 0) return nullptr;
  // Frees the block this format held before. It cannot be the new one, since an owned block was
  // refused above.
  if (const auto it = data_.find(format); it != data_.end()) blocks_.erase(it->second);
  block->owned = true;
  data_[format] = memory;
  return memory;
}

bool LinuxClipboardStandIn::closeClipboard() {
  if (!open_) return false;
  open_ = false;
  if (emptied_) publish();
  return true;
}

Win32ClipboardApi::Handle LinuxClipboardStandIn::globalAlloc(unsigned, std::size_t bytes) {
  auto block = std::make_unique<Block>();
  block->bytes.resize(bytes);
  // The block's address serves as its handle and must be read before the pointer is moved into the
  // map.
  Handle handle = block.get();
  blocks_.emplace(handle, std::move(block));
  return handle;
}

void* LinuxClipboardStandIn::globalLock(Handle memory) {
  Block* block = find(memory);
  // A block of zero bytes has a valid handle but cannot be locked.
  if (!block || block->bytes.empty()) return nullptr;
  ++block->locks;
  return block->bytes.data();
}

bool LinuxClipboardStandIn::globalUnlock(Handle memory) {
  Block* block = find(memory);
  if (!block || block->locks == 0) return false;
  // True means that locks remain, so the last unlock returns false, just as a failed call does.
  return --block->locks > 0;
}

// Null means success; on failure the handle comes back.
Win32ClipboardApi::Handle LinuxClipboardStandIn::globalFree(Handle memory) {
  Block* block = find(memory);
  if (!block || block->owned) return memory;
  blocks_.erase(memory);
  return nullptr;
}

void LinuxClipboardStandIn::sleep(unsigned milliseconds) { QThread::msleep(milliseconds); }

std::size_t LinuxClipboardStandIn::blocksHeld() const {
  std::size_t held = 0;
  for (const auto& [handle, block] : blocks_) held += block->owned ? 0 : 1;
  return held;
}

void LinuxClipboardStandIn::publish() {
  if (!clipboard_) return;
  QString text;
  if (const auto it = data_.find(cfUnicodeText); it != data_.end()) {
    const std::vector<char>& bytes = blocks_.at(it->second)->bytes;
    const auto* units = reinterpret_cast<const char16_t*>(bytes.data());
    // Stops at the first zero unit or at the end of the block, so text without a terminator is not
    // read past its end.
    qsizetype length = 0;
    while (length < qsizetype(bytes.size() / 2) && units[length] != 0) ++length;
    text = QString::fromUtf16(units, length);
  }
  QString html;
  const auto name = formats_.find(u"HTML Format");
  if (name != formats_.end())
    if (const auto it = data_.find(name->second); it != data_.end()) {
      const std::vector<char>& bytes = blocks_.at(it->second)->bytes;
      const QByteArray document(bytes.data(), qsizetype(bytes.size()));
      const qsizetype start = headerOffset(document, "StartHTML");
      const qsizetype end = headerOffset(document, "EndHTML");
      // The offsets count bytes, so the cut is made before decoding. Offsets that are missing,
      // reversed or past the end leave html empty, and just the text is published.
      if (start >= 0 && end >= start && end <= document.size())
        html = QString::fromUtf8(document.mid(start, end - start));
    }
  if (!html.isEmpty()) clipboard_->setHtml(html, text);
  else clipboard_->setText(text);
}

}  // namespace vx::views::quill
