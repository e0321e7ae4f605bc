// The PDF element of a pain-location marking: the drawing once however many points, the numbers 1
// to 11 as text, and each circle where the on-screen painter puts it (one digit around the point,
// two digits shifted by 3 and 2).

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QRegularExpression>

#include "support/screen_harness.h"
#include "utils/pdf_export/print_node.h"
#include "utils/sqlite/database_settings.h"
#include "views/screens/patient/office_visit/office_visit_drawers.h"
#include "views/shared/right_side_drawers/patient_location_points_painter.h"

using namespace vx;
using namespace vx::views;

namespace {

const QString asset = QStringLiteral("assets/images/pain_locator_female.jpg");

QList<PatientLocationIndicationPoint> elevenPoints() {
  const double marks[11][2] = {{1250, 3900}, {1750, 3900}, {1500, 2300}, {1500, 2700}, {1100, 1500}, {1900, 1500},
                               {1500, 600},  {1300, 4500}, {1700, 4500}, {1000, 3000}, {2000, 3000}};
  QList<PatientLocationIndicationPoint> points;
  for (const auto& m : marks) {
    PatientLocationIndicationPoint p;
    p.x = m[0];
    p.y = m[1];
    points << p;
  }
  return points;
}

class LocationIndicationPdfTest : public ::testing::Test {
protected:
  void SetUp() override { setAssetBundleRoot(QStringLiteral(VX_DATA_DIR)); }
  void TearDown() override { setAssetBundleRoot(std::nullopt); }
  test::ScreenHarness harness;
};

TEST_F(LocationIndicationPdfTest, OneDrawingNumberedCirclesWhereTheScreenHasThem) {
  PdfImageCache cache;
  const pdf::NodePtr node = locationIndicationPdf(cache, asset, 12, elevenPoints());
  EXPECT_EQ(node->layout({.width = 200, .height = pdf::unbounded}), QSizeF(200, 166));
  ASSERT_EQ(cache.size(), 1u);
  const qint64 cached = cache.begin()->second.cacheKey();
  (void)locationIndicationPdf(cache, asset, 12, elevenPoints());
  EXPECT_EQ(cache.begin()->second.cacheKey(), cached) << "the second element takes the cached picture";

  const QString folder = QStringLiteral(VX_SCREENS_DIR) + QStringLiteral("/patients");
  QDir().mkpath(folder);
  const QString path = folder + QStringLiteral("/location_indication.pdf");
  {
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(200, 166), QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    node->paint(painter, QPointF(0, 0), {.print = true});
  }
  QPdfDocument document;
  ASSERT_EQ(document.load(path), QPdfDocument::Error::None);
  ASSERT_EQ(document.pageCount(), 1);
  const QStringList numbers =
      document.getAllText(0).text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  QStringList expected;
  for (int i = 1; i <= 11; ++i) expected << QString::number(i);
  EXPECT_EQ(numbers, expected);

  // The circles stand where the on-screen painter puts its marks on a drawing of this size.
  const QImage page = document.render(0, QSize(400, 332));
  const auto marks =
      PatientLocationPointsPainter(QImage(QSize(200, 166), QImage::Format_ARGB32), QSizeF(2400, 2000), elevenPoints())
          .marks();
  ASSERT_EQ(marks.size(), 11);
  for (int i : {0, 9}) {
    SCOPED_TRACE(i + 1);
    // A point inside the disc, off its white number: the edge of the disc towards its left.
    const QPointF inside = marks[i].centre + QPointF(-marks[i].radius * 0.8, 0);
    const QColor c = page.pixelColor((inside * 2).toPoint());
    EXPECT_GT(c.red(), 180);
    EXPECT_LT(c.green(), 110);
  }
  EXPECT_NE(marks[9].centre, QPointF(2000.0 * 200 / (2400 * 2.5), 3000.0 * 166 / (2000 * 2.5)))
      << "point 10 is shifted by (3, 2)";
}

}  // namespace
