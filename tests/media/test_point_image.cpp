// The point reference picture's model (which point it asks for, the zoom matrix, failures), taps
// with their position, and the product logo picture of the reports.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QtTest/QTest>

#include "support/run_task.h"
#include "support/screen_test.h"
#include "views/shared/images/point_image_data.h"
#include "views/shared/images/positioned_tap_detector.h"

namespace vx::test {
namespace {

using views::PointImageData;
using views::PointLookupRequest;
using views::PositionedTapDetector;
using views::TapPosition;
using namespace std::chrono_literals;

// The code before the space must match a known one exactly, including case: "LUX 1" and "lu 9" are
// not "LU". Everything else, even an empty name, falls to "EX". Only a bare "KI" or "PC" is
// special, and a number after it makes it an ordinary point.
TEST(PointImageData, MeridianNameAndSpecialPoints) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"LU 9", "LU", false}, {"GV 20", "GV", false},   {"KI", "KI", true},     {"PC", "PC", true},
      {"KI 1", "KI", false}, {"Yintang", "EX", false}, {"LUX 1", "EX", false}, {"lu 9", "EX", false},
      {"EX 1", "EX", false}, {"", "EX", false},
  };
  for (const auto& [point, meridian, special] : cases) {
    PointImageData d;
    d.currentPoint = point;
    EXPECT_EQ(d.meridianName(), meridian) << point;
    EXPECT_EQ(d.isSpecialPoint(), special) << point;
  }
}

QByteArray png(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The format is named because a buffer has no file name to take it from.
  image.save(&buffer, "PNG");
  return bytes;
}

// A chart 2048 wide and 1536 high, the point at (1000, 500), zoom 200.
PointCoord chartPlacement() {
  // The encoded picture is only 64 x 48 while the stated size is 2048 x 1536. The two differ on
  // purpose here: the matrix must follow the stated size, and the decoded image keeps its own.
  PointCoord c;
  c.center_x = 1000;
  c.center_y = 500;
  c.zoom_level = 200;
  c.image =
      ReferenceImage{.image = png(QSize(64, 48)), .name = "chart", .extension = "png", .width = 2048, .height = 1536};
  return c;
}

// For the channel point, zoom 200 is a scale of 2. The point lies at 1000 * 0.29296875 * 2 =
// 585.9375 across, and 400 - 585.9375 = -185.9375 brings it to the middle of the canvas. Down, it
// is 300 - 292.96875 = 7.03125.
TEST(PointImageData, TheMatrixCentresThePointOrNot) {
  struct Case {
    const char* what;
    const char* point;
    std::optional<bool> auricular;
    bool anatomy;
    bool withPicture;
    double scale, tx, ty;
  };
  // On an 800 x 600 canvas the fit is min(800 / 1536, 600 / 2048) = 0.29296875; without a picture 0.45.
  const Case cases[] = {
      {"a channel point", "LU 9", std::nullopt, false, true, 2, -185.9375, 7.03125},
      {"an extra point", "Yintang", std::nullopt, false, true, 1, 0, 0},
      {"a jing-well picture, centred across", "KI", std::nullopt, false, true, 1, 100, 0},
      {"an ear point", "LU 9", true, false, true, 2, 0, 0},
      {"the anatomy", "LU 9", false, true, true, 1, 0, 0},
      {"no picture, no zoom", "LU 9", std::nullopt, false, false, 1, -50, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PointImageData d;
    d.currentPoint = c.point;
    d.isAuricular = c.auricular;
    d.showingAnatomy = c.anatomy;
    d.canvasSize = QSizeF(800, 600);
    PointCoord answer = chartPlacement();
    if (!c.withPicture) {
      answer.image.reset();
      answer.zoom_level.reset();
    }
    // The captures of a coroutine lambda live in the lambda and not in the coroutine's frame, so
    // the lambda must last until the task has ended. Here it is kept in d, which outlives runTask.
    d.lookup = [answer](PointLookupRequest) -> QCoro::Task<PointCoord> { co_return PointCoord(answer); };
    runTask(d.retrievePoint());
    const auto& m = *d.transformationController;
    // The third axis is scaled like the other two, so the whole diagonal is compared.
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(m.entry(i, i), c.scale);
    EXPECT_DOUBLE_EQ(m.entry(0, 3), c.tx);
    EXPECT_DOUBLE_EQ(m.entry(1, 3), c.ty);
    EXPECT_EQ(d.pointCoord, answer);
    EXPECT_EQ(d.image.has_value(), c.withPicture);
    if (d.image) {
      EXPECT_EQ(d.image->size(), QSize(64, 48));
    }
  }
}

// A missing gender is asked for as "M" and a missing skin tone as "Light". The skin tone is read
// regardless of case, but a jing-well picture is asked for as "Light" even for dark skin. Both the
// extra point and the jing-well picture set withEmptyPoint, while only the first is marked as
// extra.
TEST(PointImageData, WhatItAsksTheImageSelector) {
  struct Case {
    const char* what;
    const char* point;
    std::optional<QString> gender, skin;
    std::optional<bool> auricular;
    QString wantGender, wantTheme;
    bool wantExtra, wantSkip, wantAuricular;
  };
  const Case cases[] = {
      {"no gender, no skin tone", "LU 9", std::nullopt, std::nullopt, std::nullopt, "M", "Light", false, false, false},
      {"a woman with dark skin", "LU 9", "F", "dark", std::nullopt, "F", "Dark", false, false, false},
      {"an extra point", "Yintang", "M", "light", std::nullopt, "M", "Light", true, true, false},
      {"a jing-well picture", "PC", "M", "Dark", std::nullopt, "M", "Light", false, true, false},
      {"an ear point", "LU 9", "M", std::nullopt, true, "M", "Light", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PointImageData d;
    d.currentPoint = c.point;
    d.patient.gender = c.gender;
    d.patient.skinTone = c.skin;
    d.isAuricular = c.auricular;
    // The side and the anatomy flag are the same in each case and must reach the request
    // unchanged.
    d.leftRightSelector = "Right";
    d.showingAnatomy = true;
    // Stays empty unless the lookup is called, and the ASSERT below stops the test before an empty
    // request is read.
    std::optional<PointLookupRequest> asked;
    d.lookup = [&asked](PointLookupRequest r) -> QCoro::Task<PointCoord> {
      asked = r;
      co_return PointCoord{};
    };
    runTask(d.retrievePoint());
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->gender, c.wantGender);
    EXPECT_EQ(asked->theme, c.wantTheme);
    EXPECT_EQ(asked->isExtra, c.wantExtra);
    EXPECT_EQ(asked->withEmptyPoint, c.wantSkip);
    EXPECT_EQ(asked->options.isAuricular, c.wantAuricular);
    EXPECT_EQ(asked->side, "Right");
    EXPECT_EQ(asked->pointName, c.point);
    EXPECT_TRUE(asked->showAnatomy);
  }
}

TEST(PointImageData, AFailedLookupSetsNothing) {
  PointImageData d;
  d.currentPoint = "LU 9";
  d.canvasSize = QSizeF(800, 600);
  d.lookup = [](PointLookupRequest) -> QCoro::Task<PointCoord> {
    throw std::runtime_error("No image 'ChartM' found.");
    // Never reached, but the co_return makes the lambda a coroutine. Without it the exception
    // would be thrown by the call itself and not carried by the task.
    co_return PointCoord{};
  };
  const auto state = settleTask(d.retrievePoint());
  // A task that ended with an error also counts as done, so both are checked: it finished, and the
  // error was passed on to the caller.
  ASSERT_TRUE(state.done);
  EXPECT_TRUE(state.error);
  EXPECT_FALSE(d.pointCoord);
  EXPECT_FALSE(d.image);
  // The matrix must still be the identity, so a failed lookup leaves neither a zoom nor a shift
  // behind.
  EXPECT_TRUE(d.transformationController->value().isIdentity());
}

class TapDetectorTest : public ScreenTest {};

TEST_F(TapDetectorTest, TapsReportWhereTheyLanded) {
  QWidget window;
  std::vector<TapPosition> taps;
  auto* child = new QWidget;
  auto* detector = new PositionedTapDetector(
      child, [&](const TapPosition& t) { taps.push_back(t); }, &window);
  // The offset makes the two reported positions differ: a click at (30, 40) in the child is (100 +
  // 30, 50 + 40) = (130, 90) in the window.
  detector->setGeometry(100, 50, 300, 200);
  showAt(&window, QSize(600, 400));

  QTest::mouseClick(child, Qt::LeftButton, {}, QPoint(30, 40));
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0], (TapPosition{QPointF(130, 90), QPointF(30, 40)}));

  // A long press and a drag report nothing.
  QTest::mousePress(child, Qt::LeftButton, {}, QPoint(10, 10));
  // The test clock is advanced, so nothing really waits. Exactly longPressMs is already too long
  // for a tap, and one millisecond less, further down, still is one.
  clock.advance(std::chrono::milliseconds(PositionedTapDetector::longPressMs));
  QTest::mouseRelease(child, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mousePress(child, Qt::LeftButton, {}, QPoint(10, 10));
  // The pointer moves 110 pixels but stays inside the detector, which is 300 wide. So it is the
  // distance that ends the tap, not leaving the widget.
  QTest::mouseMove(child, QPoint(120, 10));
  QTest::mouseRelease(child, Qt::LeftButton, {}, QPoint(120, 10));
  // Only the left button taps, so the count below is still 1.
  QTest::mouseClick(child, Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(taps.size(), 1u);

  // A short press is a tap again.
  QTest::mousePress(child, Qt::LeftButton, {}, QPoint(5, 6));
  clock.advance(std::chrono::milliseconds(PositionedTapDetector::longPressMs - 1));
  QTest::mouseRelease(child, Qt::LeftButton, {}, QPoint(5, 6));
  ASSERT_EQ(taps.size(), 2u);
  EXPECT_EQ(taps[1], (TapPosition{QPointF(105, 56), QPointF(5, 6)}));
  // A missing second position is not equal to one that is present, even when the first positions
  // agree.
  EXPECT_FALSE((TapPosition{QPointF(1, 1), QPointF(1, 1)} == TapPosition{QPointF(1, 1), std::nullopt}));
}

TEST(ReportAssets, TheProductLogoIsAPicture) {
  const QImage logo(QStringLiteral(VX_DATA_DIR "/assets/images/logo_pdf.png"));
  ASSERT_FALSE(logo.isNull());
  EXPECT_GT(logo.width(), logo.height());  // a wide logo, fitted into 180 of width on the reports
}

}  // namespace
}  // namespace vx::test
