// The rich copy: the CF_HTML document byte for byte, the clipboard transaction over the Windows
// calls (retries, every failing step, the plain-text fallback), and this build's stand-in of those
// calls publishing through the platform clipboard.

#include <gtest/gtest.h>

#include "platform/fakes/fake_platform_services.h"
#include "recording_clipboard_api.h"
#include "support/log_capture.h"
#include "rich_text/linux_clipboard_stand_in.h"
#include "rich_text/rich_clipboard.h"

namespace vx::test {
namespace {

namespace quill = views::quill;

// Everything between the header and the fragment, marker included. Its 380 bytes are part of the
// offsets expected below, so a change to this text moves them all.
const QByteArray officePrefix = QByteArrayLiteral(
    R"j(<html xmlns:o="urn:schemas-microsoft-com:office:office" xmlns:w="urn:schemas-microsoft-com:office:word" xmlns="http://www.w3.org/TR/REC-html40"><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"><style><!-- p.MsoNormal, li.MsoNormal, div.MsoNormal {font-family:'Inter',Arial,sans-serif;font-size:12pt;color:#000;} --></style></head><body><!--StartFragment-->)j");

// The header is 97 bytes, so the fragment starts at 97 + 380 = 477. For "a" it holds the 77-byte
// div, 1 byte of text and the 6-byte closing tag, ending at 561; the 32 bytes of closing markup
// bring the end to 593. "é" adds one byte and the emoji three, because offsets count UTF-8 bytes
// and not characters.
TEST(CfHtml, HeaderCountsUtf8BytesInEightDigits) {
  ASSERT_EQ(officePrefix.size(), 380);
  const QByteArray div =
      QByteArrayLiteral(R"j(<div style="font-family:'Inter',Arial,sans-serif;font-size:12pt;color:#000;">)j");
  struct Case {
    QString fragment;
    QByteArray header;
  } cases[] = {
      {QStringLiteral("a"),
       "Version:1.0\r\nStartHTML:00000097\r\nEndHTML:00000593\r\nStartFragment:00000477\r\nEndFragment:00000561\r\n"},
      {QStringLiteral("é"),
       "Version:1.0\r\nStartHTML:00000097\r\nEndHTML:00000594\r\nStartFragment:00000477\r\nEndFragment:00000562\r\n"},
      {QStringLiteral("😀"),
       "Version:1.0\r\nStartHTML:00000097\r\nEndHTML:00000596\r\nStartFragment:00000477\r\nEndFragment:00000564\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fragment.toStdString());
    const QByteArray document = quill::buildCfHtml(c.fragment);
    EXPECT_EQ(document, c.header + officePrefix + div + c.fragment.toUtf8() + "</div><!--EndFragment--></body></html>");
    // Cuts the document at the announced start, which shows that the offset points at the div
    // itself and not at the marker before it.
    EXPECT_EQ(document.mid(477, document.indexOf("<!--EndFragment-->") - 477), div + c.fragment.toUtf8() + "</div>");
  }
  // Past eight digits the numbers are written in full, and the longer header moves every offset.
  const QByteArray large = quill::buildCfHtml(QString(100'000'000, QLatin1Char('x')));
  // The offsets depend on the header's length, which depends on how many digits they have. Two
  // nine-digit numbers make it 99 bytes instead of 97, so the fragment starts at 479 and ends at
  // 479 + 77 + 100000000 + 6 = 100000562.
  EXPECT_TRUE(
      large.startsWith("Version:1.0\r\nStartHTML:00000099\r\nEndHTML:100000594\r\nStartFragment:00000479\r\n"
                       "EndFragment:100000562\r\n<html"));
  EXPECT_EQ(large.size(), 100000594);
  EXPECT_EQ(large.mid(479, 4), QByteArray("<div"));
}

// The order matters: the clipboard has to be open and emptied before data is set, and closed last.
// Text is stored as UTF-16 with a terminating zero, so one character takes (1 + 1) * 2 = 4 bytes,
// while the HTML block has exactly the document's size.
TEST(RichClipboardWrite, TextFirstThenTheHtmlDocument) {
  RecordingClipboardApi api;
  quill::copyRichTextToClipboard(api, QStringLiteral("<p>a</p>"), QStringLiteral("a"));
  const QByteArray document = quill::buildCfHtml(QStringLiteral("<p>a</p>"));
  EXPECT_EQ(api.calls, (QStringList{"OpenClipboard", "EmptyClipboard", "GlobalAlloc(2, 4)", "GlobalLock",
                                    "GlobalUnlock", "SetClipboardData(13)", "RegisterClipboardFormat(HTML Format)",
                                    QStringLiteral("GlobalAlloc(2, %1)").arg(document.size()), "GlobalLock",
                                    "GlobalUnlock", "SetClipboardData(49374)", "CloseClipboard"}));
  EXPECT_EQ(api.data.at(13), QByteArray("a\0\0\0", 4));
  // 0xC0DE is 49374, the format number in the recorded call above.
  EXPECT_EQ(api.data.at(0xC0DE), document);
  // A block that SetClipboardData accepted belongs to the system, so a successful copy frees
  // nothing.
  EXPECT_TRUE(api.freed.isEmpty());
}

// Two characters and the terminator take 6 bytes, and no HTML format is registered. With both
// parts empty the clipboard is not even opened, so what it held before stays there.
TEST(RichClipboardWrite, EmptyHtmlWritesTheTextOnlyAndNothingAtAllWritesNothing) {
  RecordingClipboardApi api;
  quill::copyRichTextToClipboard(api, QString(), QStringLiteral("ab"));
  EXPECT_EQ(api.calls, (QStringList{"OpenClipboard", "EmptyClipboard", "GlobalAlloc(2, 6)", "GlobalLock",
                                    "GlobalUnlock", "SetClipboardData(13)", "CloseClipboard"}));
  RecordingClipboardApi untouched;
  quill::copyRichTextToClipboard(untouched, QString(), QString());
  EXPECT_TRUE(untouched.calls.isEmpty());
}

TEST(RichClipboardWrite, AHeldClipboardFallsBackToPlainText) {
  RecordingClipboardApi api;
  // Zero makes all the attempts fail, unlike the numbers in the next test, which pick one
  // occurrence.
  api.failing[QStringLiteral("OpenClipboard")] = 0;
  platform::fakes::FakeClipboard clipboard;
  LogCapture log;
  quill::copyQuillDeltaSliceToClipboard(
      Json::parse(R"j([{"insert":"held","attributes":{"bold":true}},{"insert":"\n"}])j"), QStringLiteral("held\n"),
      {&api, &clipboard});
  EXPECT_EQ(api.count(QStringLiteral("OpenClipboard")), 8);
  // Eight attempts have seven pauses between them, at most 7 * 15 = 105 ms in all. There is no
  // pause after the last attempt, since nothing follows it but the failure.
  EXPECT_EQ(api.count(QStringLiteral("Sleep")), 7);
  EXPECT_EQ(api.calls.count(QStringLiteral("Sleep(15)")), 7);
  // The clipboard was never opened by this copy, so there is nothing for it to close.
  EXPECT_EQ(api.count(QStringLiteral("CloseClipboard")), 0);
  EXPECT_EQ(log.lines, QStringList{"WARN: Rich clipboard copy failed, falling back to plain text: ClipboardException: "
                                   "Failed to open clipboard (Code: COPY_RICH_ERROR)"});
  // The exception stops inside the copy function: the user still gets the text, through the
  // platform clipboard, but without formatting.
  EXPECT_EQ(clipboard.plain, QStringLiteral("held\n"));
  EXPECT_TRUE(clipboard.rich.isEmpty());
  // The copy is remembered all the same.
  EXPECT_EQ(quill::QuillInternalClipboard::plainText(), QStringLiteral("held\n"));
}

// Ownership decides what is freed. A block that could not be locked or set is still the copy's own
// and must be released. When the second allocation or the format registration fails, the first
// block has already gone to the clipboard and no other exists, so the list is empty.
TEST(RichClipboardWrite, AFailingStepClosesOnceAndFreesOnlyWhatIsStillItsOwn) {
  struct Case {
    const char* call;
    int occurrence;
    const char* message;
    QStringList freed;
  } cases[] = {
      {"EmptyClipboard", 1, "Failed to clear clipboard", {}},
      {"GlobalAlloc", 1, "Failed to allocate clipboard memory", {}},
      {"GlobalLock", 1, "Failed to lock clipboard memory", {"block1"}},
      {"SetClipboardData", 1, "Failed to set clipboard text", {"block1"}},
      {"RegisterClipboardFormat", 1, "Failed to register HTML Format", {}},
      {"GlobalAlloc", 2, "Failed to allocate clipboard memory", {}},
      {"GlobalLock", 2, "Failed to lock clipboard memory", {"block2"}},
      {"SetClipboardData", 2, "Failed to set clipboard HTML", {"block2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " #" + std::to_string(c.occurrence));
    RecordingClipboardApi api;
    api.failing[QString::fromLatin1(c.call)] = c.occurrence;
    try {
      quill::copyRichTextToClipboard(api, QStringLiteral("<p>x</p>"), QStringLiteral("x"));
      ADD_FAILURE() << "no exception";
    } catch (const quill::ClipboardException& error) {
      EXPECT_EQ(error.message, QString::fromLatin1(c.message));
      EXPECT_EQ(error.code, QStringLiteral("COPY_RICH_ERROR"));
      EXPECT_EQ(QString::fromUtf8(error.what()),
                QStringLiteral("ClipboardException: %1 (Code: COPY_RICH_ERROR)").arg(QString::fromLatin1(c.message)));
    }
    EXPECT_EQ(api.freed, c.freed);
    // Freeing a block after handing it over would leave the clipboard with a dead handle.
    for (const QString& block : api.freed) EXPECT_FALSE(api.handedOver.contains(block)) << block.toStdString();
    // An unclosed clipboard would stay blocked for other programs, so each failing step after a
    // successful open still has to end in one close.
    EXPECT_EQ(api.count(QStringLiteral("CloseClipboard")), 1);
    EXPECT_EQ(api.calls.back(), QStringLiteral("CloseClipboard"));
  }
}

TEST(LinuxClipboardStandIn, PublishesTheTextAndTheDocumentsOwnHtmlPart) {
  platform::fakes::FakeClipboard clipboard;
  quill::LinuxClipboardStandIn standIn(&clipboard);
  quill::copyRichTextToClipboard(standIn, QStringLiteral("<p>é</p>"), QStringLiteral("é"));
  const QByteArray document = quill::buildCfHtml(QStringLiteral("<p>é</p>"));
  EXPECT_EQ(clipboard.plain, QStringLiteral("é"));
  // Byte 97 is where the HTML begins, so the offset header is left out. The cut is made on bytes
  // before decoding, because the header's numbers are byte offsets.
  EXPECT_EQ(clipboard.rich, QString::fromUtf8(document.mid(97)));
  EXPECT_EQ(standIn.blocksHeld(), 0u);
  // Text alone replaces what was there.
  quill::copyRichTextToClipboard(standIn, QString(), QStringLiteral("plain"));
  EXPECT_EQ(clipboard.plain, QStringLiteral("plain"));
  EXPECT_TRUE(clipboard.rich.isEmpty());
}

TEST(LinuxClipboardStandIn, KeepsTheCallsContracts) {
  platform::fakes::FakeClipboard clipboard;
  quill::LinuxClipboardStandIn api(&clipboard);
  EXPECT_FALSE(api.emptyClipboard()) << "closed";
  EXPECT_FALSE(api.closeClipboard()) << "closed";
  quill::Win32ClipboardApi::Handle block = api.globalAlloc(quill::Win32ClipboardApi::gmemMoveable, 4);
  ASSERT_NE(block, nullptr);
  // The refused block remains the caller's, which is why the same handle can be set further down
  // once the clipboard is open.
  EXPECT_EQ(api.setClipboardData(13, block), nullptr) << "closed";
  ASSERT_TRUE(api.openClipboard(nullptr));
  EXPECT_FALSE(api.openClipboard(nullptr)) << "already open";
  EXPECT_EQ(api.registerClipboardFormat(u"HTML Format"), api.registerClipboardFormat(u"HTML Format"));
  EXPECT_EQ(api.registerClipboardFormat(u""), 0u);
  ASSERT_TRUE(api.emptyClipboard());
  ASSERT_NE(api.globalLock(block), nullptr);
  // Windows returns zero when the last lock is released, so false here is the normal outcome and
  // not an error.
  EXPECT_FALSE(api.globalUnlock(block));
  EXPECT_EQ(api.setClipboardData(13, block), block);
  // GlobalFree returns null on success and the handle itself on failure. The handed-over block
  // therefore comes back, while the spare one below gives null.
  EXPECT_EQ(api.globalFree(block), block) << "the clipboard's now";
  // The address of a local serves as a handle that was not allocated here. It has to be refused
  // without being read as a block.
  int unknown = 0;
  EXPECT_EQ(api.globalLock(&unknown), nullptr);
  EXPECT_EQ(api.globalFree(&unknown), &unknown);
  quill::Win32ClipboardApi::Handle spare = api.globalAlloc(quill::Win32ClipboardApi::gmemMoveable, 2);
  EXPECT_EQ(api.globalFree(spare), nullptr);
  EXPECT_TRUE(api.closeClipboard());
  EXPECT_EQ(api.blocksHeld(), 0u);
}

TEST(RichClipboardWrite, ACopyWithoutWindowsCallsGoesThroughTheStandIn) {
  platform::fakes::FakeClipboard clipboard;
  quill::copyQuillDeltaSliceToClipboard(Json::parse(R"j([{"insert":"w","attributes":{"bold":true}},{"insert":"\n"}])j"),
                                        QStringLiteral("w"), {nullptr, &clipboard});
  EXPECT_EQ(clipboard.plain, QStringLiteral("w"));
  EXPECT_TRUE(clipboard.rich.contains(
      QStringLiteral("<!--StartFragment--><div style=\"font-family:'Inter',Arial,"
                     "sans-serif;font-size:12pt;color:#000;\"><p><strong>w</strong></p></div>")));
}

// The remembered copy is reached through static calls and outlives a single test, so this one
// makes its own copy first. The empty slice then neither replaces it nor opens the clipboard,
// hence one OpenClipboard for two copies. The remembered text has its line endings normalized.
TEST(RichClipboardWrite, AnEmptySelectionLeavesTheRememberedCopy) {
  platform::fakes::FakeClipboard clipboard;
  RecordingClipboardApi api;
  quill::copyQuillDeltaSliceToClipboard(Json::parse(R"j([{"insert":"kept"}])j"), QStringLiteral("kept\r\n"),
                                        {&api, &clipboard});
  quill::copyQuillDeltaSliceToClipboard(Json::array(), QString(), {&api, &clipboard});
  EXPECT_EQ(quill::QuillInternalClipboard::plainText(), QStringLiteral("kept\n"));
  EXPECT_EQ(quill::QuillInternalClipboard::pasteDelta()->dump(), R"j([{"insert":"kept"}])j");
  EXPECT_EQ(api.count(QStringLiteral("OpenClipboard")), 1);
}

}  // namespace
}  // namespace vx::test
