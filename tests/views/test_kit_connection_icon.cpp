// The connection picture of the offline screen: its pixels at the moments of the loop that
// matter, the restore animation with its late badge, and the still pictures with reduced motion.

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "support/screen_test.h"
#include "utils/constants/colors.h"
#include "views/shared/animation/reduced_motion.h"
#include "views/shared/status/connection_check_icon.h"
#include "views/shared/theme/theme.h"

using namespace vx;
using namespace vx::views;
using namespace std::chrono_literals;

namespace {

// All positions below are shares of this side, as in the drawing itself. At 96 the centre point is
// (48, 76.8).
constexpr double iconSide = 96;
// The picture's centre point C: the middle of the square, 0.3 s lower.
const QPointF centre(iconSide / 2, iconSide / 2 + 0.3 * iconSide);
// The badge centre and its full radius.
const QPointF badge(centre.x() + 0.3 * iconSide, centre.y() - 0.04 * iconSide);
constexpr double badgeRadius = 0.15 * iconSide;

// Draws one exact moment with no widget and no clock. The widget tests also use picture(0, 1) as
// the reference for a fully restored icon.
QImage picture(double loop, double restore) {
  QImage image(static_cast<int>(iconSide), static_cast<int>(iconSide), QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  paintConnectionCheck(p, QSizeF(iconSide, iconSide), loop, restore, Qt::white);
  return image;
}

// Cuts the fractions off, which gives the pixel that contains the point.
QColor at(const QImage& image, QPointF point) { return image.pixelColor(int(point.x()), int(point.y())); }

// A point on the arc of radius `share` x s at `degrees` clockwise from the rightward horizontal.
QPointF onArc(double share, double degrees) {
  // The y axis points down, so positive angles turn clockwise and -90 is straight up. onArc(0.22,
  // -90) lies 21.12 px above the centre, at about (48, 55.7).
  const double a = degrees * M_PI / 180;
  return centre + QPointF(std::cos(a), std::sin(a)) * share * iconSide;
}

// `over` blended over white at `opacity`.
QColor overWhite(const QColor& over, double opacity) {
  // A channel of 0 at opacity 0.14 gives 255 x 0.86 = 219.3, rounded to 219.
  auto mix = [&](int c) { return int(std::lround(255 * (1 - opacity) + c * opacity)); };
  return QColor(mix(over.red()), mix(over.green()), mix(over.blue()));
}

// The tolerance of 12 per channel leaves room for smoothed edges and for opacities rounded to two
// places in the tables.
bool near(const QColor& a, const QColor& b, int tolerance = 12) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Green pixels of the badge: within its full radius and right of its centre, where no arc and no
// dot ever reach.
int badgePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = int(badge.x()); x < image.width(); ++x) {
      // Measures from the middle of the pixel, hence the 0.5; the same half pixel is added to the
      // radius so that the smoothed rim counts too.
      const QPointF d = QPointF(x + 0.5, y + 0.5) - badge;
      if (std::hypot(d.x(), d.y()) > badgeRadius + 0.5) continue;
      // Green has to lead red by more than 30 and blue by more than 10. White, and so the tick,
      // fails this and is not counted.
      const QColor c = image.pixelColor(x, y);
      if (c.green() > c.red() + 30 && c.green() > c.blue() + 10) ++count;
    }
  return count;
}

struct Probe {
  const char* what;
  QPointF point;
  QColor expected;
};

void expectProbes(const QImage& image, const std::vector<Probe>& probes) {
  // Goes on after a miss, so one run reports every probe that is off, with the colour seen and the
  // colour expected.
  for (const Probe& probe : probes) {
    const QColor seen = at(image, probe.point);
    EXPECT_TRUE(near(seen, probe.expected))
        << probe.what << ": " << seen.name().toStdString() << " instead of " << probe.expected.name().toStdString();
  }
}

TEST(ConnectionCheckPicture, PixelsAtTheMomentsOfTheLoop) {
  const QColor navy = primaryColor;
  struct Moment {
    const char* name;
    double loop, restore;
    std::vector<Probe> probes;
  };
  // The radii 0.22, 0.40 and 0.58 are the inner, middle and outer arc. Probes on blank spots
  // matter as much as those on the lines: they show that the sweep ends where it should and that
  // the red arcs leave a gap for the mark.
  const std::vector<Moment> moments = {
      {"scanning at 0.3: inner arcs lit, the outer one still faint",
       0.3,
       0,
       {{"inner arc", onArc(0.22, -90), navy},
        {"middle arc", onArc(0.40, -90), overWhite(navy, 0.96)},
        {"outer arc, unlit", onArc(0.58, -90), overWhite(navy, 0.14)},
        {"dot", centre, navy},
        {"outside the arcs' sweep", onArc(0.40, -20), Qt::white}}},
      {"no connection at 0.76: red arcs broken around the vertical, the exclamation mark in the gap",
       0.76,
       0,
       {{"middle arc, left part", onArc(0.40, -120), errorRedColor},
        {"outer arc, right part", onArc(0.58, -60), errorRedColor},
        {"gap beside the mark", centre + QPointF(0.07 * iconSide, -0.40 * iconSide), Qt::white},
        {"the mark's bar", centre + QPointF(0, -0.40 * iconSide), errorRedColor},
        {"the mark's dot", centre, errorRedColor}}},
      {"restored: green arcs and dot, the badge with its white tick",
       0,
       1,
       {{"middle arc", onArc(0.40, -90), restoredGreenColor},
        {"outer arc", onArc(0.58, -130), restoredGreenColor},
        {"dot", centre, restoredGreenColor},
        {"badge disc", badge + QPointF(-0.5, -0.5) * badgeRadius, restoredGreenColor},
        {"tick", badge + QPointF(-0.1, 0.36) * badgeRadius, Qt::white}}},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    expectProbes(picture(m.loop, m.restore), m.probes);
  }
  // Without a restore no green may appear in the badge's area. This also confirms that the arcs
  // and the dot do not disturb the count used by the widget tests.
  EXPECT_EQ(badgePixels(picture(0.3, 0)), 0);
  EXPECT_EQ(badgePixels(picture(0.76, 0)), 0);
}

TEST(ConnectionCheckPicture, RedAmountRisesHoldsAndFalls) {
  // A `red` of -1 marks a row where only "strictly between 0 and 1" is checked, because the value
  // is on its way up (0.71) or down (0.95).
  const struct { double v, red; } table[] = {{0, 0}, {0.65, 0}, {0.71, -1}, {0.76, 1}, {0.85, 1}, {0.95, -1}, {1, 0}};
  for (const auto& row : table) {
    const double red = connectionCheckRedAmount(row.v);
    if (row.red < 0) {
      EXPECT_TRUE(red > 0 && red < 1) << row.v;  // on its way
    } else {
      EXPECT_DOUBLE_EQ(red, row.red) << row.v;
    }
  }
}

class ConnectionCheckIconTest : public test::ScreenTest {
protected:
  // The setting is shared beyond this object. Resetting it in the destructor covers a test that
  // stopped at a failed assertion as well.
  ~ConnectionCheckIconTest() override { reducedMotion().set(false); }
  // Handles pending events first so the grab shows the current state, and converts to the format
  // picture() uses.
  QImage grab(QWidget& w) {
    processEvents();
    return w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  }
};

TEST_F(ConnectionCheckIconTest, TheBadgeStartsGrowingAfterTheFirstQuarterOfTheRestore) {
  ConnectionCheckIcon icon(iconSide, false);
  theme::apply(&icon);
  icon.show();
  processEvents();
  EXPECT_EQ(icon.accessibleName(), "Checking the connection");
  icon.setRestored(true);
  EXPECT_EQ(icon.accessibleName(), "Connection restored");
  // A quarter of 450 ms is 112.5 ms, so the badge is still due to be absent here. The next step
  // reaches 150 ms, a third of the way, and the last one 450 ms, the end.
  advance(112ms);  // just under a quarter of 450 ms
  EXPECT_EQ(badgePixels(grab(icon)), 0);
  advance(38ms);
  const int growing = badgePixels(grab(icon));
  EXPECT_GT(growing, 0);
  advance(300ms);
  const int full = badgePixels(grab(icon));
  EXPECT_GT(full, growing);
  EXPECT_DOUBLE_EQ(icon.restoreValue(), 1);
  // Allows two pixels of difference between the widget's grab and the direct drawing.
  EXPECT_NEAR(full, badgePixels(picture(0, 1)), 2);
  // Lost again: the restore runs back and the loop scans again.
  icon.setRestored(false);
  // The way back is given the same 450 ms as the way there.
  advance(450ms);
  EXPECT_EQ(badgePixels(grab(icon)), 0);
  EXPECT_DOUBLE_EQ(icon.restoreValue(), 0);
}

TEST_F(ConnectionCheckIconTest, WithReducedMotionThePicturesStandStill) {
  // Set before the icon is built, so it stands still from its first picture.
  reducedMotion().set(true);
  ConnectionCheckIcon icon(iconSide, false);
  theme::apply(&icon);
  icon.show();
  const QImage first = grab(icon);
  // The still picture is the one without a connection, with the red mark and the gap beside it,
  // and not an arbitrary moment of the scan.
  expectProbes(first, {{"the mark's bar", centre + QPointF(0, -0.40 * iconSide), errorRedColor},
                       {"gap", centre + QPointF(0.07 * iconSide, -0.40 * iconSide), Qt::white}});
  advance(2000ms);
  EXPECT_EQ(grab(icon), first) << "nothing moves";
  icon.setRestored(true);
  // Grabbed without advancing the clock: the restored state has to be complete at once.
  const QImage restored = grab(icon);
  EXPECT_NEAR(badgePixels(restored), badgePixels(picture(0, 1)), 2) << "the badge at once";
  advance(1000ms);
  EXPECT_EQ(grab(icon), restored);
}

TEST_F(ConnectionCheckIconTest, TheLoopMovesWhileShownAndRestsWhileHidden) {
  ConnectionCheckIcon icon(iconSide, false);
  icon.show();
  processEvents();
  advance(1080ms);  // 0.3 of the loop
  // 1080 ms for 0.3 means that a full loop takes 3600 ms.
  EXPECT_NEAR(icon.loopValue(), 0.3, 0.01);
  icon.hide();
  advance(1000ms);
  EXPECT_NEAR(icon.loopValue(), 0.3, 0.01);
  icon.show();
  advance(1000ms);
  // Another 1000 ms adds about 0.28, which makes 0.58 if the loop goes on from where it rested. A
  // loop that began again at 0 would stand at 0.28 and fail.
  EXPECT_GT(icon.loopValue(), 0.5);
}

}  // namespace
