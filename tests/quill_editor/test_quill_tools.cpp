// The small helpers over stored deltas: the preview line, the reload rule, lengths in editor
// positions, clipboard line endings, links and opening them.

#include <gtest/gtest.h>

#include "platform/fakes/fake_platform_services.h"
#include "support/log_capture.h"
#include "rich_text/delta_helpers.h"
#include "rich_text/quill_tools.h"

namespace vx::test {
namespace {

namespace quill = views::quill;

// The result is the first operation's insert uncut, so it can hold several lines. A bare object is
// read like a list of one, while an object without an insert, a string or a number gives an empty
// text.
TEST(QuillTools, FirstLineIsTheWholeTextOfTheFirstInsert) {
  struct Case {
    const char* json;
    const char* line;
  } cases[] = {
      {R"([{"insert":"one\ntwo\n"},{"insert":"three"}])", "one\ntwo\n"},
      {R"([{"insert":"Part of a line","attributes":{"bold":true}},{"insert":" rest\n"}])", "Part of a line"},
      {R"({"insert":"alone"})", "alone"},
      {R"({})", ""},
      {R"("text")", ""},
      {R"(12)", ""},
      // Read as it stands: the doubled escape is not repaired here.
      {R"([{"insert":"a\\nb"}])", "a\\nb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(quill::QuillTools::getFirstLine(QString::fromUtf8(c.json)), QString::fromUtf8(c.line));
  }
}

// A list is held to more than a bare object: {} gives an empty text above, but an empty list or a
// first operation without a text insert throws. A caller that shows previews has to catch.
TEST(QuillTools, FirstLineFailsToTheCaller) {
  for (const char* json : {"[]", "not json", R"([{"insert":{"image":"x.png"}}])", R"([{"attributes":{}}])"}) {
    SCOPED_TRACE(json);
    EXPECT_ANY_THROW(quill::QuillTools::getFirstLine(QString::fromUtf8(json)));
  }
}

// Both conditions must hold: the key differs from the loaded one and nothing is unsaved. An empty
// loaded key means no record yet, so it differs from "note-1" and loads.
TEST(QuillTools, ReloadOnlyForAnotherRecordWithoutUnsavedEdits) {
  struct Case {
    const char* key;
    bool unsaved;
    const char* loaded;
    bool reload;
  } cases[] = {
      {"note-2", false, "note-1", true},
      {"note-1", false, "note-1", false},
      {"note-2", true, "note-1", false},
      {"note-1", false, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(quill::shouldReloadQuillDocument(c.key, c.unsaved, c.loaded), c.reload);
  }
}

// An embed takes one position whatever its JSON holds, so "a", an image and "b\n" give 1 + 1 + 2 =
// 4. The emoji is a surrogate pair and counts 2, which keeps lengths in step with QString indexes.
TEST(QuillTools, LengthCountsUtf16UnitsAndOneForEachEmbed) {
  struct Case {
    const char* delta;
    int length;
  } cases[] = {
      {"[]", 0},
      {R"([{"insert":"Hello"},{"insert":"\n"}])", 6},
      {R"([{"insert":"😀"}])", 2},
      {R"([{"insert":"é"}])", 1},
      {R"([{"insert":"a"},{"insert":{"image":"x.png"}},{"insert":"b\n"}])", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    EXPECT_EQ(quill::deltaCharLength(Json::parse(c.delta)), c.length);
  }
}

TEST(QuillTools, ClipboardLineEndingsBecomeNewlines) {
  EXPECT_EQ(quill::normalizeClipboardPlainText(QStringLiteral("a\r\nb\rc\n")), QStringLiteral("a\nb\nc\n"));
  // A lone \r followed by \r\n is two line ends. Replacing each \r by itself, before the pairs,
  // would give three.
  EXPECT_EQ(quill::normalizeClipboardPlainText(QStringLiteral("\r\r\n")), QStringLiteral("\n\n"));
}

TEST(QuillTools, LinksWithoutAKnownSchemeBecomeWebAddresses) {
  struct Case {
    const char* link;
    const char* normalized;
  } cases[] = {
      {"  example.com ", "https://example.com"},
      {"HTTP://x", "https://HTTP://x"},
      {"   ", ""},
      {"", ""},
      {" mailto:a@example.com ", "mailto:a@example.com"},
      {"tel:+15551234", "tel:+15551234"},
      {"http://plain.example", "http://plain.example"},
      {"https://secure.example/a?b=c", "https://secure.example/a?b=c"},
      {"whatsapp:123", "whatsapp:123"},
      {"ftp://files.example", "https://ftp://files.example"},
      {"javascript:alert(1)", "https://javascript:alert(1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(quill::normalizeQuillLink(QString::fromUtf8(c.link)), QString::fromUtf8(c.normalized));
  }
}

// Normalizing and launching accept different schemes: "tel:" passes the first unchanged but is not
// handed to the launcher. A refusal by the system ends in the same warning and no exception.
TEST(QuillTools, OpeningALinkLaunchesWebAndMailAndOnlyWarnsOtherwise) {
  struct Case {
    const char* link;
    bool systemAnswer;
    const char* launched;  // empty: nothing reached the launcher
    const char* warning;  // empty: nothing logged
  } cases[] = {
      {" example.com", true, "https://example.com", ""},
      {"mailto:a@example.com", true, "mailto:a@example.com", ""},
      {"tel:+15551234", true, "", "WARN: Could not launch tel:+15551234"},
      {"example.com", false, "https://example.com", "WARN: Could not launch https://example.com"},
      {"   ", true, "", "WARN: Could not launch "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    platform::fakes::FakeUrlLauncher launcher;
    launcher.answer = c.systemAnswer;
    LogCapture log;
    EXPECT_NO_THROW(quill::launchQuillLink(QString::fromUtf8(c.link), &launcher));
    // An empty expected string starts with its terminator, so the first character tells whether a
    // launch is expected.
    if (*c.launched) {
      ASSERT_EQ(launcher.launched.size(), 1);
      EXPECT_EQ(launcher.launched.front().toString(), QString::fromUtf8(c.launched));
    } else {
      EXPECT_TRUE(launcher.launched.isEmpty());
    }
    EXPECT_EQ(log.lines, *c.warning ? QStringList{QString::fromUtf8(c.warning)} : QStringList{});
  }
}

TEST(QuillTools, ColourValuesReadAsShown) {
  // QRgb is laid out as 0xAARRGGBB, the same order as the eight-digit text. Three digits are
  // doubled one by one: #F80 becomes FF8800 with alpha FF.
  const std::pair<const char*, std::optional<QRgb>> cases[] = {
      {"#FF0F2955", 0xFF0F2955},  // the toolbar's, alpha first
      {"#80FF0000", 0x80FF0000}, {"#0F2955", 0xFF0F2955},  // six digits: opaque
      {"#F80", 0xFFFF8800},  // three digits: their six-digit form, opaque
      {"#abc", 0xFFAABBCC},      {"#GGG", std::nullopt},  {"red", std::nullopt},
  };
  for (const auto& [value, expected] : cases) {
    const std::optional<QColor> color = quill::deltaColor(Json(value));
    // The assertion leaves the test on a mismatch, so the dereference below cannot meet an empty
    // optional.
    ASSERT_EQ(color.has_value(), expected.has_value()) << value;
    if (expected) {
      EXPECT_EQ(color->rgba(), *expected) << value;
    }
  }
  EXPECT_EQ(quill::deltaBackground(Json("#FF0"))->rgba(), 0xFFFFFF00u);
}

}  // namespace
}  // namespace vx::test
