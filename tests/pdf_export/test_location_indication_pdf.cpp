// The pain-location marking as printed: the drawing once, at its downscaled size and centred, with
// each point's red circle and its number written as text, where the screen's painter puts them.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>

#include "pdf_tools.h"
#include "print/pdf_document.h"
#include "views/screens/patient/office_visit/location_indication_pdf.h"
#include "views/screens/drawers/patient_location_points_painter.h"

using namespace vx;
using namespace vx::pdf;
namespace tools = vx::test::pdf_tools;

namespace {

TEST(LocationIndicationPdf, TheDrawingOnceWithElevenNumberedCirclesWhereTheScreenPutsThem) {
  tools::AssetRoot assets;
  // A plain drawing at a quarter of its full 2400 x 2000, as the report loads it.
  QImage drawing(600, 500, QImage::Format_RGB32);
  drawing.fill(QColor(0xF3, 0xE4, 0xD7));
  const views::DownscaledAssetImage body{QSize(2400, 2000), drawing};
  QList<PatientLocationIndicationPoint> points;
  for (int i = 0; i < 11; ++i) {
    PatientLocationIndicationPoint point;
    point.x = 600.0 + 450.0 * (i % 6);
    point.y = 1200.0 + 1800.0 * (i / 6);
    point.comment = QStringLiteral("spot %1").arg(i + 1);
    points << point;
  }
  const QList<views::PatientLocationPointsPainter::Mark> marks =
      views::PatientLocationPointsPainter(drawing, body.fullSize, points).marks();
  ASSERT_EQ(marks.size(), 11);

  const print::PageFormat page{QPageSize(QSizeF(700, 600), QPageSize::Point), QMarginsF()};
  PdfDocument document;
  document.addMultiPage({.format = page, .blocks = {views::locationIndicationPdf(body, points, "location_test")}});
  const QString path = tools::keep(document.save(), QStringLiteral("location_indication"));

  const QString text = tools::text(path);
  for (int n = 1; n <= 11; ++n)
    EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(n)).match(text).hasMatch()) << n;
  const auto images = test::pdfImageList(path);
  ASSERT_EQ(images.size(), 1u) << "the drawing once";
  EXPECT_EQ(QSize(images[0].width, images[0].height), drawing.size());

  // Centred in the 700-point width: the drawing starts 50 in; each circle is red at its mark.
  const QImage shown = tools::render(path, 1);
  EXPECT_EQ(shown.pixelColor(20, 250), QColor(Qt::white)) << "left of the drawing";
  EXPECT_NE(shown.pixelColor(60, 250), QColor(Qt::white)) << "the drawing";
  for (const auto& mark : marks) {
    // Just inside the circle's edge, clear of its number.
    const QPoint at = (mark.centre + QPointF(50 + mark.radius * 0.8, 0)).toPoint();
    const QColor c = shown.pixelColor(at);
    EXPECT_GT(c.red(), 200) << mark.label.toStdString();
    EXPECT_LT(c.green(), 110) << mark.label.toStdString();
  }
}

}  // namespace
