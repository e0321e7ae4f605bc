// Frames made of widgets: drawn with real text, marked children as rasters, split between the
// items of their layout.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "pdf_tools.h"
#include "support/screen_harness.h"
#include "print/pdf_document.h"
#include "views/screens/reports/export/pdf_widget_block.h"

using namespace vx::pdf;
namespace tools = vx::test::pdf_tools;

namespace {

// A column of `labels` numbered labels and, after the first, a 50 x 25 picture marked as a capture.
std::shared_ptr<QWidget> frame(int labels) {
  auto widget = std::make_shared<QWidget>();
  auto* layout = new QVBoxLayout(widget.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  for (int i = 1; i <= labels; ++i) {
    auto* label = new QLabel(QStringLiteral("Row %1 of the compared exams").arg(i, 2, 10, QLatin1Char('0')));
    label->setFixedHeight(24);
    layout->addWidget(label);
    if (i == 1) {
      auto* picture = new QWidget;
      picture->setFixedSize(50, 25);
      picture->setAutoFillBackground(true);
      QPalette palette = picture->palette();
      palette.setColor(QPalette::Window, QColor(0x45, 0x6E, 0xB5));
      picture->setPalette(palette);
      PdfWidgetBlock::markCapture(picture, QStringLiteral("compare-picture"));
      layout->addWidget(picture, 0, Qt::AlignLeft);
    }
  }
  return widget;
}

}  // namespace

TEST(PdfWidgetBlock, WidgetsPrintAsTextWithMarkedChildrenAsRastersAndSplitBetweenItems) {
  vx::test::ScreenHarness harness;
  tools::AssetRoot assets;
  const NodePtr block = std::make_shared<PdfWidgetBlock>(frame(30));
  PdfDocument document;
  // A body of 300 pt: the 30 rows (30 pt each) and the picture need several pages.
  document.addMultiPage(
      {.format = {QPageSize(QPageSize::Letter), QMarginsF(36, 36, 36, 792 - 36 - 300)}, .blocks = {block}});
  const QString path = tools::keep(document.save(), QStringLiteral("widget_block"));
  EXPECT_GE(document.pageCount(), 3);
  EXPECT_TRUE(document.warnings().isEmpty());

  // Every row once, in order: no row is cut at a page edge or drawn on two pages.
  QStringList rows;
  const QRegularExpression row(QStringLiteral("Row (\\d\\d) of the compared exams"));
  for (auto it = row.globalMatch(tools::text(path)); it.hasNext();) rows << it.next().captured(1);
  QStringList expected;
  for (int i = 1; i <= 30; ++i) expected << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
  EXPECT_EQ(rows, expected);

  // The marked child is the only image: 50 x 25 at ratio 4, opaque.
  const auto images = vx::test::pdfImageList(path);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].type, QStringLiteral("image"));
  EXPECT_EQ(images[0].width, 200);
  EXPECT_EQ(images[0].height, 100);
  EXPECT_EQ(images[0].page, 1);
}
