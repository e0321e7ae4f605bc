// The agreement's text builders: what each one shows, at which weight and with which spacing,
// and the bullet list whose texts wrap beside their bullets.

#include <QLayout>
#include <QVBoxLayout>

#include "support/screen_test.h"
#include "views/shell/dialogs/license_eula_text.h"

using namespace vx;
using namespace vx::views;

namespace {

class LicenseTextTest : public test::ScreenTest {};

// The one text of a single-text view.
EulaText* textOf(QWidget* view) {
  // The search goes through all descendants, so the text is found however deep it sits. A view
  // with no text or several gives nullptr, which fails the caller's assertion instead of letting
  // it check the wrong text.
  const auto texts = view->findChildren<EulaText*>();
  return texts.size() == 1 ? texts[0] : nullptr;
}

TEST_F(LicenseTextTest, EachBuilderShowsItsTextAtItsWeightAndSpacing) {
  struct Case {
    QWidget* view;
    QString kind, text;
    int weight;
    QMargins margins;  // around the text
    Qt::Alignment alignment;
  };
  // The margins read left, top, right, bottom: the subsection header's {8, 0, 0, 4} is an indent
  // of 8 with 4 below. The number and the title are joined by the builder, so 12 and "Fees" must
  // come out as "12. Fees".
  const Case cases[] = {
      {eulaMainTitle("VELTRIX CLINICAL SUITE"),
       eula_kind::mainTitle,
       "VELTRIX CLINICAL SUITE",
       700,
       {0, 0, 0, 2},
       Qt::AlignHCenter},
      {eulaMainTitle("Terms", Qt::AlignLeft), eula_kind::mainTitle, "Terms", 700, {0, 0, 0, 2}, Qt::AlignLeft},
      {eulaMeta("Last updated: 1 March 2025"),
       eula_kind::meta,
       "Last updated: 1 March 2025",
       600,
       {0, 0, 0, 6},
       Qt::AlignHCenter},
      {eulaIntroBlock("Read this first."),
       eula_kind::introBlock,
       "Read this first.",
       500,
       {0, 0, 0, 6},
       Qt::AlignLeading},
      {eulaSectionHeader(12, "Fees"), eula_kind::sectionHeader, "12. Fees", 700, {0, 4, 0, 6}, Qt::AlignLeading},
      {eulaSubsectionHeader("2.1", "Limited License"),
       eula_kind::subsectionHeader,
       "2.1 Limited License",
       600,
       {8, 0, 0, 4},
       Qt::AlignLeading},
      {eulaParagraph("Plain."), eula_kind::paragraph, "Plain.", 400, {0, 0, 0, 6}, Qt::AlignLeading},
      {eulaParagraph("Under a subsection.", 8),
       eula_kind::paragraph,
       "Under a subsection.",
       400,
       {8, 0, 0, 6},
       Qt::AlignLeading},
  };
  for (const Case& c : cases) {
    // The view has no parent, so it is owned here before the first assertion that can leave the
    // test.
    std::unique_ptr<QWidget> owner(c.view);
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(c.view->objectName(), c.kind);
    EulaText* text = textOf(c.view);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), c.text);
    EXPECT_EQ(text->font().weight(), QFont::Weight(c.weight));
    EXPECT_EQ(text->font().pixelSize(), 10) << "caption text";
    EXPECT_EQ(c.view->layout()->contentsMargins(), c.margins);
    // One shared flag is enough, since the text may carry a vertical alignment too.
    // Qt::AlignLeading has the same value as Qt::AlignLeft.
    EXPECT_TRUE(text->alignment() & c.alignment);
    EXPECT_EQ(text->textInteractionFlags(), Qt::NoTextInteraction) << "selectable only inside a selectable area";
  }
  std::unique_ptr<QWidget> spacer(eulaSpacer(14));
  EXPECT_EQ(spacer->objectName(), eula_kind::spacer);
  // Equal minimum and maximum heights keep a layout from stretching or squeezing the gap.
  EXPECT_EQ(spacer->minimumHeight(), 14);
  EXPECT_EQ(spacer->maximumHeight(), 14);
}

TEST_F(LicenseTextTest, BulletTextsWrapBesideTheirBullets) {
  QWidget page;
  auto* column = new QVBoxLayout(&page);
  column->setContentsMargins(0, 0, 0, 0);
  QWidget* list = eulaBulletList({"Short item.",
                                  "A much longer item that cannot fit on one line of a narrow page and "
                                  "therefore wraps onto the lines below its first one."});
  column->addWidget(list);
  column->addStretch();
  // Positions and heights exist only once the layout has run. At a width of 220, the row's indent
  // of 8 leaves at most 212 for the bullet and its text together.
  showAt(&page, QSize(220, 400));
  const auto rows = list->findChildren<QWidget*>("eula.bullet");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(list->layout()->contentsMargins().bottom(), 6);
  for (QWidget* row : rows) {
    EXPECT_EQ(row->layout()->contentsMargins(), QMargins(8, 0, 0, 3));
    const auto parts = row->findChildren<EulaText*>();
    ASSERT_EQ(parts.size(), 2);
    // The children come in the order they were added, so index 0 is the bullet and index 1 the
    // item's text.
    EXPECT_EQ(parts[0]->text(), QStringLiteral("\u2022 "));
    EXPECT_EQ(parts[0]->y(), parts[1]->y()) << "both at the top";
    EXPECT_GT(parts[1]->x(), parts[0]->x());
  }
  const auto longText = rows[1]->findChildren<EulaText*>()[1];
  // More than three line heights cannot come from an unwrapped text, whose label would be about
  // one line high.
  EXPECT_GT(longText->height(), 3 * longText->fontMetrics().height()) << "wraps in its own column";
  const auto shortText = rows[0]->findChildren<EulaText*>()[1];
  // A short and a long item must start at the same x, so the bullet column may not depend on the
  // item's length.
  EXPECT_EQ(shortText->x(), longText->x());
}

TEST_F(LicenseTextTest, ASelectableAreaLetsTheUserSelectEveryText) {
  QWidget area;
  auto* column = new QVBoxLayout(&area);
  column->addWidget(eulaParagraph("One."));
  column->addWidget(eulaBulletList({"Two.", "Three."}));
  makeEulaTextSelectable(&area);
  const auto texts = area.findChildren<EulaText*>();
  // The paragraph gives one text and each of the two items gives two, its bullet and its words: 1
  // + 2 * 2 = 5.
  ASSERT_EQ(texts.size(), 5);
  for (EulaText* text : texts) EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse);
}

}  // namespace
