// The kit's text: case rules, the style ladder, the text factories at the root view's text scale,
// line limits, and the highlighting of record-search terms.

#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "support/screen_test.h"
#include "views/shared/text/app_text.h"
#include "views/shared/text/app_text_style.h"
#include "views/shared/text/highlighted_text.h"
#include "views/shared/text/record_search_highlight.h"
#include "views/shared/theme/design_scale.h"
#include "views/shared/theme/scale_of.h"
#include "views/shared/theme/theme.h"

using namespace vx;
using namespace vx::views;

namespace {

// Checks the text kit from plain functions up to drawn pixels. The first tests call the casing
// function and the style factories directly; the later ones build text views and ask for their
// text, font, line count and spans, and some read pixels back from a capture. Search terms travel
// through the widget tree: a scope widget holds them, a view beneath reads them, and an event
// tells it of a change. This navy is the colour expected where a test gives none.
const QColor navy = QColor::fromRgba(0xFF0F2955);

// Title case also tidies the spacing: it trims the ends and turns a run of spaces into one, so "
// a  b " becomes "A B". The rule none hands the text back with its spaces untouched.
TEST(KitText, CaseRules) {
  struct Case {
    QString text;
    AppTextCaseType type;
    QString shown;
  };
  const Case cases[] = {
      {"patient RECORDS", AppTextCaseType::titleCase, "Patient Records"},
      {"PATIENT  records", AppTextCaseType::titleCase, "Patient Records"},
      {"  a  b ", AppTextCaseType::titleCase, "A B"},
      {"", AppTextCaseType::titleCase, ""},
      {"Cancel", AppTextCaseType::uppercase, "CANCEL"},
      {"MiXed Case", AppTextCaseType::lowercase, "mixed case"},
      {"  as   Written ", AppTextCaseType::none, "  as   Written "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AppText::_applyCaps(c.text, c.type), c.shown)
        << c.text.toStdString() << " " << toString(c.type).toStdString();
}

// The first ten rows take the defaults; the last four show that an argument replaces just the
// value it names. For example, h3 given a colour and a weight keeps its size of 14.
TEST(KitText, StyleLadderDefaultsAndParameters) {
  struct Case {
    const char* name;
    TextStyle style;
    double size;
    int weight;
    QColor color;
  };
  const QColor red = QColor::fromRgba(0xFFE24C43);
  const Case cases[] = {
      {"body", AppTextStyle::body(), 12, 400, navy},
      {"h1", AppTextStyle::h1(), 18, 500, navy},
      {"h2", AppTextStyle::h2(), 16, 500, navy},
      {"h3", AppTextStyle::h3(), 14, 400, navy},
      {"caption", AppTextStyle::caption(), 10, 400, navy},
      {"title", AppTextStyle::title(), 24, 600, navy},
      {"sectionTitle", AppTextStyle::sectionTitle(), 15, 500, navy},
      {"titleLegacy", AppTextStyle::titleLegacy(), 24, 600, navy},
      {"strong", AppTextStyle::strong(), 16, 700, navy},
      {"tableHeader", AppTextStyle::tableHeader(), 16, 400, navy},
      {"h3 given", AppTextStyle::h3({.color = red, .fontWeight = 600}), 14, 600, red},
      {"title weight", AppTextStyle::title({.fontWeight = 400}), 24, 400, navy},
      {"sectionTitle 24", AppTextStyle::sectionTitle({.fontSize = 24}), 24, 500, navy},
      {"titleLegacy 90/400", AppTextStyle::titleLegacy({.fontSize = 90, .fontWeight = 400, .height = 1.0}), 90, 400,
       navy},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.style.fontSize, c.size) << c.name;
    EXPECT_EQ(c.style.fontWeight, c.weight) << c.name;
    EXPECT_EQ(c.style.color, c.color) << c.name;
  }
  EXPECT_EQ(AppTextStyle::titleLegacy({.height = 1.0}).height, 1.0);
  EXPECT_FALSE(AppTextStyle::h2().height.has_value()) << "left out means unset";
  EXPECT_EQ(AppTextStyle::body({.decoration = TextDecoration::underline}).font().underline(), true);
}

// The expected size is 12 * width / 1024, held at 12 from a width of 1024 on: 800 gives 9.375 and
// 560 gives 6.5625, while 1280 still gives 12.
TEST(KitText, SmallShrinksWithTheWindowAndSetsOnlyTheSize) {
  struct Case {
    int width;
    double size;
  };
  for (const Case& c : {Case{800, 9.375}, Case{560, 6.5625}, Case{1024, 12}, Case{1280, 12}}) {
    const TextStyle small = AppTextStyle::small(DesignScale(QSize(c.width, 720)));
    EXPECT_DOUBLE_EQ(*small.fontSize, c.size) << c.width;
    // Compares the whole style with one that holds nothing but a size, so a weight or colour set
    // by small would make them unequal.
    EXPECT_EQ(small, TextStyle{.fontSize = c.size}) << "weight and colour inherited";
  }
  EXPECT_EQ(AppTextStyle::small(DesignScale(QSize(800, 600))).resolvedColor(), navy);
}

class KitTextView : public test::ScreenTest {};

// The heading factories h1, h2, h3 and title apply title case by default, body and caption leave
// the text as written, and a caseType argument overrides this. The accessible name must match the
// shown text, not the source text.
TEST_F(KitTextView, FactoriesCaseTheirTextAndKeepTheirStyle) {
  struct Case {
    const char* name;
    // The views are made without a parent, so the row owns its view. The rows spell the pointer
    // type out because its constructor from a raw pointer is explicit.
    std::unique_ptr<AppText> view;
    QString shown;
    double size;
    int weight;
  };
  Case cases[] = {
      {"h1", std::unique_ptr<AppText>(AppText::h1("patient RECORDS")), "Patient Records", 18, 500},
      {"h2", std::unique_ptr<AppText>(AppText::h2("patient RECORDS")), "Patient Records", 16, 500},
      {"h2 none", std::unique_ptr<AppText>(AppText::h2("patient RECORDS", {.caseType = AppTextCaseType::none})),
       "patient RECORDS", 16, 500},
      {"h3", std::unique_ptr<AppText>(AppText::h3("the NOTES")), "The Notes", 14, 400},
      {"body", std::unique_ptr<AppText>(AppText::body("patient RECORDS")), "patient RECORDS", 12, 400},
      {"caption", std::unique_ptr<AppText>(AppText::caption("patient RECORDS")), "patient RECORDS", 10, 400},
      {"title", std::unique_ptr<AppText>(AppText::title("veltrix SUITE")), "Veltrix Suite", 24, 600},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.view->text(), c.shown) << c.name;
    EXPECT_EQ(c.view->accessibleName(), c.shown) << c.name;
    EXPECT_EQ(c.view->style().fontSize, c.size) << c.name;
    EXPECT_EQ(c.view->style().fontWeight, c.weight) << c.name;
    EXPECT_EQ(c.view->style().resolvedColor(), navy) << c.name;
    EXPECT_EQ(c.view->drawnFont().pixelSize(), qRound(c.size)) << c.name << " at text scale 1";
  }
  std::unique_ptr<AppText> shown(AppText::h2("first"));
  shown->setText("second TEXT");
  EXPECT_EQ(shown->text(), "Second Text") << "a new text keeps the view's case rule";
  EXPECT_EQ(shown->sourceText(), "second TEXT");
}

// The system's text scale is held between limits before it multiplies the size of 16. Limits of
// 0.8 and 1.2 fit the table: 0.5 gives 12.8, drawn as 13, and 1.5 gives 19.2, drawn as 19, where
// the raw scales would give 8 and 24. Between the limits, 1.1 gives 17.6, drawn as 18.
TEST_F(KitTextView, SizesFollowTheRootViewsClampedTextScale) {
  QWidget root;
  auto* column = new QVBoxLayout(&root);
  AppText* heading = AppText::h2("heading", {}, &root);
  column->addWidget(heading);
  showAt(&root, QSize(1000, 720));
  struct Case {
    double system;
    int pixels;
  };
  // The order matters to the height check: 16, 19, 13 and 18 differ from one row to the next, so
  // each rescale after the first must change the size hint. No events are processed in between, so
  // the heading has to be up to date as soon as the publish call returns.
  for (const Case& c : {Case{1.0, 16}, Case{1.5, 19}, Case{0.5, 13}, Case{1.1, 18}}) {
    const int before = heading->sizeHint().height();
    theme::publishDesignScale(&root, DesignScale(root.size(), c.system));
    EXPECT_EQ(heading->drawnFont().pixelSize(), c.pixels) << c.system;
    if (c.system != 1.0) {
      EXPECT_NE(heading->sizeHint().height(), before) << "its size follows at once";
    }
  }
  theme::publishDesignScale(&root, DesignScale(root.size(), 1.0));
}

TEST_F(KitTextView, LinesBreakAtNewlinesAndStopAtTheirLimit) {
  const QString words = QString("many words here ").repeated(20).trimmed();
  struct Case {
    const char* name;
    std::unique_ptr<AppText> view;
    // Zero stands for more than three lines, since the exact number of wrapped lines depends on
    // the font.
    int lines;
    bool truncated;
  };
  // An ellipsis without maxLines limits the text to one line. A limit alone does not count as
  // truncation: "short" fits its single line and reports false.
  Case cases[] = {
      {"newline", std::unique_ptr<AppText>(AppText::body("one\ntwo\nthree")), 3, false},
      {"wraps", std::unique_ptr<AppText>(AppText::body(words)), 0, false},
      {"two lines", std::unique_ptr<AppText>(AppText::body(words, {.maxLines = 2})), 2, true},
      {"ellipsis keeps one line", std::unique_ptr<AppText>(AppText::h3(words, {.overflow = TextOverflow::ellipsis})), 1,
       true},
      {"fits", std::unique_ptr<AppText>(AppText::body("short", {.maxLines = 1, .overflow = TextOverflow::fade})), 1,
       false},
  };
  for (const Case& c : cases) {
    const int lines = c.view->lineCountFor(200);
    if (c.lines == 0) {
      EXPECT_GT(lines, 3) << c.name;
    } else {
      EXPECT_EQ(lines, c.lines) << c.name;
    }
    EXPECT_EQ(c.view->isTruncatedAt(200), c.truncated) << c.name;
  }
  // The height factor multiplies the font size, not the font's natural line spacing: two lines *
  // 2.0 * 12 px = 48 px.
  std::unique_ptr<AppText> spaced(AppText::body("one\ntwo", {.height = 2.0}));
  EXPECT_EQ(spaced->heightForWidth(200), 2 * 2 * 12) << "line height 2 of a 12 px font";
}

// The darkest grey value in the rows [top, bottom) of `image`.
int darkest(const QImage& image, int top, int bottom) {
  int best = 255;
  for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
    for (int x = 0; x < image.width(); ++x) best = std::min(best, qGray(image.pixel(x, y)));
  return best;
}

TEST_F(KitTextView, EllipsisAndFadeDrawTheCutText) {
  QWidget window;
  theme::apply(&window);
  auto* column = new QVBoxLayout(&window);
  const QString words = "Acupuncture points of the lung channel and the large intestine channel";
  auto* ellipsis = AppText::body(words, {.maxLines = 1, .overflow = TextOverflow::ellipsis}, &window);
  auto* fade = AppText::body(words, {.maxLines = 2, .overflow = TextOverflow::fade}, &window);
  column->addWidget(ellipsis);
  column->addWidget(fade);
  column->addWidget(AppText::h3("underlined", {.decoration = TextDecoration::underline}, &window));
  column->addStretch();
  showAt(&window, QSize(220, 120));
  // The pixel checks below would prove nothing if these words fitted into two lines, because no
  // text would then be cut.
  ASSERT_TRUE(fade->isTruncatedAt(fade->width()));
  screenshot(&window, "kit", "text_overflow");

  QImage faded(fade->size(), QImage::Format_ARGB32);
  faded.fill(Qt::white);
  fade->render(&faded);
  const int line = fade->height() / 2;
  EXPECT_LT(darkest(faded, 0, line), 100) << "the first line in full ink";
  // Looks at the lower half of the last line, from three quarters of the height down; for a height
  // of 30 that is row 22 on. Its darkest pixel must be more than 60 grey levels lighter than that
  // of the first line.
  EXPECT_GT(darkest(faded, line + line / 2, fade->height()), darkest(faded, 0, line) + 60)
      << "the last line fades out downwards";
}

// A view that reads the terms on every build, as the highlighted texts and the rich-text
// renderer do, and counts its builds.
class TermsReader : public QWidget {
public:
  // Reads the terms once on creation, so the parent must already lie beneath the scope, and builds
  // stands at 1 before any change.
  explicit TermsReader(QWidget* parent) : QWidget(parent) { build(); }
  int builds = 0;
  QStringList terms;

protected:
  bool event(QEvent* e) override {
    if (e->type() == RecordSearchHighlight::termsChangedEvent()) build();
    return QWidget::event(e);
  }

private:
  void build() {
    ++builds;
    terms = RecordSearchHighlight::termsOf(this);
  }
};

// The rows run in sequence on one scope, each measured against the terms the row before left
// behind. That is why none rebuilds the first time and not the second.
TEST_F(KitTextView, DependantsRebuildOnlyWhenTheTermsDiffer) {
  const QStringList first{"ab", "bc"};
  auto* content = new QWidget;
  RecordSearchHighlight scope(first, content);
  auto* reader = new TermsReader(content);
  EXPECT_EQ(reader->terms, first);
  struct Case {
    const char* name;
    std::optional<QStringList> next;
    bool rebuilds;
  };
  const Case cases[] = {
      {"the very same list", first, false},
      {"an equal list", QStringList{QString("a") + "b", "bc"}, false},
      {"another length", QStringList{"ab"}, true},
      {"same length, one text differs", QStringList{"ab", "cd"}, true},
      {"none", std::nullopt, true},
      {"none again", std::nullopt, false},
      {"back to the first", first, true},
  };
  for (const Case& c : cases) {
    // Counting from here isolates one call of setTerms. No events are processed before the count
    // is read, so the scope has to notify its readers before it returns.
    const int before = reader->builds;
    scope.setTerms(c.next);
    EXPECT_EQ(reader->builds - before, c.rebuilds ? 1 : 0) << c.name;
    EXPECT_EQ(reader->terms, c.next.value_or(QStringList())) << c.name;
  }
  QWidget outside;
  EXPECT_TRUE(RecordSearchHighlight::termsOf(&outside).isEmpty());
}

// Terms match without regard to case or accents, and the result keeps the spelling of the text.
// Overlapping matches merge: ab covers 0 to 2 and bc 1 to 3, giving 0 to 3. Touching ones merge
// too: 0 to 2 and 2 to 4 give 0 to 4.
TEST_F(KitTextView, MatchesOfTheTermsAreHighlightedInOneMergedStretch) {
  struct Case {
    const char* name;
    QStringList terms;
    QString text;
    QStringList highlighted;
  };
  const Case cases[] = {
      {"overlapping terms merge", {"ab", "bc"}, "abcd", {"abc"}},
      {"touching terms merge", {"ab", "cd"}, "abcdx", {"abcd"}},
      {"two places", {"lu"}, "LU 9 and lu 7", {"LU", "lu"}},
      {"accents in the text", {"cafe"}, "Café au lait", {"Café"}},
      {"after an astral character", {"ab"}, QString::fromUtf8("\xF0\x9F\x98\x80 x ab"), {"ab"}},
      {"no match", {"zz"}, "abcd", {}},
      {"no terms", {}, "abcd", {}},
      {"empty text", {"ab"}, "", {}},
  };
  for (const Case& c : cases) {
    auto* holder = new QWidget;
    RecordSearchHighlight scope(c.terms, holder);
    HighlightedText text(c.text, AppTextStyle::body(), holder);
    QStringList got;
    // Span positions count UTF-16 units, as QString does, and end is exclusive. The emoji takes
    // two units, so the ab after it starts at 5; counting characters would give 4 and cut out a
    // space and the a.
    for (const TextView::Span& span : text.spans()) {
      got << c.text.mid(span.start, span.end - span.start);
      EXPECT_EQ(span.style.backgroundColor, QColor::fromRgba(0xFFFFF59D)) << c.name;
      EXPECT_FALSE(span.style.fontSize.has_value()) << "the base style otherwise";
    }
    EXPECT_EQ(got, c.highlighted) << c.name;
    EXPECT_EQ(text.text(), c.text) << c.name;
    // Detaches the view, which lives on the stack, because a Qt parent deletes the children it
    // still has.
    text.setParent(nullptr);
  }
  HighlightedText plain("abcd");
  EXPECT_TRUE(plain.spans().isEmpty()) << "outside any highlight scope";
}

TEST_F(KitTextView, HighlightsFollowNewTermsAndDraw) {
  QWidget window;
  theme::apply(&window);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  // Created without a parent and before the scope exists, so its spans have to be worked out once
  // it stands beneath the scope, not just in the constructor.
  auto* text = new HighlightedText("Lung channel: cough, asthma", AppTextStyle::h2());
  column->addWidget(text);
  column->addStretch();
  auto* scope = new RecordSearchHighlight(QStringList{"cough"}, content, &window);
  (new QVBoxLayout(&window))->addWidget(scope);
  showAt(&window, QSize(300, 60));
  ASSERT_EQ(text->spans().size(), 1);
  const QImage image = screenshot(&window, "kit", "highlighted_text");
  const QFontMetrics metrics(text->drawnFont());
  const int x = text->mapTo(&window, QPoint(metrics.horizontalAdvance("Lung channel: c"), 0)).x();
  const int y = text->mapTo(&window, QPoint(0, 2)).y();
  EXPECT_EQ(image.pixelColor(x, y), QColor::fromRgba(0xFFFFF59D)) << "yellow behind the match";
  EXPECT_EQ(image.pixelColor(text->mapTo(&window, QPoint(2, 2))), Qt::white) << "nothing behind the rest";

  // Both terms match, lung finding Lung at position 0. The old span for cough must be gone, or
  // there would be three.
  scope->setTerms(QStringList{"lung", "asthma"});
  ASSERT_EQ(text->spans().size(), 2);
  EXPECT_EQ(text->spans()[0].start, 0);
}

}  // namespace
