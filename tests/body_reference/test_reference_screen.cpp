// The reference screen: its layout and content rule, the image canvas over the shared pan and
// zoom, the POINTS menu with its plan controls, and the export form of the canvas.

#include <gtest/gtest.h>

#include <QLayout>
#include <QTest>
#include <QWheelEvent>

#include "providers/body_reference_provider.h"
#include "reference_screen_fixture.h"
#include "views/screens/body_reference/body_reference_image_canvas.h"
#include "views/screens/body_reference/body_reference_screen.h"
#include "views/screens/body_reference/body_reference_image_painter.h"
#include "views/screens/body_reference/body_reference_points_menu.h"
#include "views/screens/body_reference/body_reference_widgets.h"

using namespace vx::test;
using vx::views::body_reference::BodyReferenceImageCanvas;
using vx::views::body_reference::BodyReferencePointsMenu;
using vx::views::body_reference::MenuRow;
using vx::views::body_reference::PlanControl;

namespace {

// Adds steps for choosing a meridian and a point by their rows. A meridian has to be chosen first,
// since the point rows belong to the chosen one.
class ReferenceScreen : public ReferenceScreenTest {
protected:
  // The canvas is looked up on each call, so the tests need not keep a pointer to a widget that a
  // new selection may replace.
  BodyReferenceImageCanvas* canvas() { return shown<BodyReferenceImageCanvas>(QStringLiteral("bodyReference.canvas")); }
  QStringList pointRows() {
    QStringList labels;
    auto* list = shown(QStringLiteral("bodyReference.points"));
    // Only direct children count, so rows nested deeper do not mix in. isHidden() looks at the
    // row's own flag, so a row scrolled out of sight is still listed.
    for (auto* row : list->findChildren<MenuRow*>(Qt::FindDirectChildrenOnly))
      if (!row->isHidden()) labels << row->label();
    return labels;
  }
  // Waits for the provider's state and not for the picture. Tests that need the picture go on to
  // settle on a point.
  void chooseMeridian(const QString& name) {
    clickAndSettle(QStringLiteral("bodyReference.meridian.") + name,
                   [&] { return state()->currentMeridian && state()->currentMeridian->name == name; });
  }
  // The row goes by its short label and the selection by its full name, as in "9" and "LU 9".
  void choosePoint(const QString& row, const QString& point) {
    click(shown(QStringLiteral("bodyReference.point.") + row));
    ASSERT_TRUE(settleOnPoint(point));
  }
  QImage grabbed(QWidget* widget) {
    // Outstanding layout and paint events are handled first, so the image shows the widget's
    // present state.
    harness.processEvents();
    return widget->grab().toImage();
  }
};

TEST_F(ReferenceScreen, OpensOnPointsWithThePromptAndTodaysPlan) {
  openScreen({1280, 720});
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.prompt")));
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.tab.POINTS")));
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.right")));
  // A plan without points offers no treatment to begin.
  EXPECT_FALSE(isShown(QStringLiteral("bodyReference.beginTreatment")));
  // CHARTS always shows its content; back in POINTS the prompt returns.
  clickAndSettle(QStringLiteral("bodyReference.tab.CHARTS"),
                 [&] { return isShown(QStringLiteral("bodyReference.chartsContent")); });
  clickAndSettle(QStringLiteral("bodyReference.tab.POINTS"),
                 [&] { return isShown(QStringLiteral("bodyReference.prompt")); });
  screenshot(QStringLiteral("reference_points_empty"));
}

// The point is placed for the picture as the window lays it out, whatever the screen's size (a
// window smaller than the screen once had its point placed off the picture).
class ReferenceScreenSizes : public ReferenceScreen, public ::testing::WithParamInterface<QSize> {};

TEST_P(ReferenceScreenSizes, APointIsCentredAndMarkedOnThePictureAsLaidOut) {
  const QSize window = GetParam();
  openScreen(window);
  chooseMeridian(QStringLiteral("LU"));
  choosePoint(QStringLiteral("9"), QStringLiteral("LU 9"));
  const double w = canvas()->width(), h = canvas()->height();
  // The canvas gets what the window leaves after 610 pixels: 1310 of 1920, or 670 of 1280. The
  // expected offsets below are worked out from this width, so the test stops here if it is wrong.
  ASSERT_EQ(w, window.width() - 610);
  // The smaller ratio fits the whole square picture into the canvas. The stored zoom is a
  // percentage and applies on top of that fit.
  const double s = std::min(w / chartSide, h / chartSide), zoom = lu9Zoom / 100;
  const double x = chartSide - lu9X;  // the left side's picture is mirrored
  const QTransform t = canvas()->viewTransform();
  // The transform's scale holds the zoom alone. The fit to the canvas is not part of it and shows
  // up only in the offsets.
  EXPECT_DOUBLE_EQ(t.m11(), zoom);
  EXPECT_DOUBLE_EQ(t.m22(), zoom);
  // The point lies at x * s on the fitted picture and at x * s * zoom once enlarged. Taking that
  // from half the width puts it in the middle. The formula has no margin for the direction the
  // square picture does not fill, so the picture starts at the canvas's top left corner.
  EXPECT_NEAR(t.dx(), w / 2 - x * s * zoom, 1e-3);
  EXPECT_NEAR(t.dy(), h / 2 - lu9Y * s * zoom, 1e-3);
  const QImage image = grabbed(canvas());
  // The marker is drawn in pure green at the centre, so this pixel checks both the placing of the
  // point and the drawing of the marker.
  EXPECT_EQ(image.pixelColor(int(w / 2), int(h / 2)), QColor(0, 255, 0));
  // Far from the marker the picture itself shows.
  EXPECT_EQ(image.pixelColor(int(w / 2) + 100, int(h / 2)), QColor(Qt::darkCyan));
  // Only one of the two sizes takes the picture, because both runs would use the same name.
  if (window.width() == 1920) screenshot(QStringLiteral("reference_points_chosen"));
}

INSTANTIATE_TEST_SUITE_P(Windows, ReferenceScreenSizes, ::testing::Values(QSize(1920, 1080), QSize(1280, 720)),
                         [](const auto& info) {
                           // Names of parameterised tests may hold only letters, digits and
                           // underscores, hence "1920x1080" with a plain x.
                           return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

TEST_F(ReferenceScreen, NoMarkerOnTheWholeMeridianOrWithTheAnatomy) {
  openScreen({1280, 720});
  chooseMeridian(QStringLiteral("LU"));
  ASSERT_TRUE(settleOnPoint(QStringLiteral("LU 1")));
  // Choosing the meridian shows its whole view: the "ALL" row.
  EXPECT_EQ(state()->pointNumber, 0);
  // With the whole meridian chosen the answer depends on the section: the reference screen hides
  // the marker, and the patient records still show it for the same state.
  EXPECT_FALSE(vx::views::body_reference::BodyReferenceImagePainter::showsMarker(*state(), "Reference"));
  EXPECT_TRUE(vx::views::body_reference::BodyReferenceImagePainter::showsMarker(*state(), "Patient Records"));
  choosePoint(QStringLiteral("9"), QStringLiteral("LU 9"));
  EXPECT_TRUE(vx::views::body_reference::BodyReferenceImagePainter::showsMarker(*state(), "Reference"));
  clickAndSettle(QStringLiteral("bodyReference.actions.anatomy"), [&] { return state()->showingAnatomy; });
  // LU 9 stays chosen when the anatomy is turned on, so the marker is hidden by the anatomy and
  // not by a lost selection.
  ASSERT_TRUE(settleOnPoint(QStringLiteral("LU 9")));
  for (const char* section : {"Reference", "Patient Records"})
    EXPECT_FALSE(vx::views::body_reference::BodyReferenceImagePainter::showsMarker(*state(), section)) << section;
  // The anatomy view hides the flip icon.
  EXPECT_FALSE(isShown(QStringLiteral("bodyReference.actions.flip")));
}

TEST_F(ReferenceScreen, TheLeftMeasuringPointPictureIsMirroredAndFixed) {
  openScreen({1280, 720});
  chooseMeridian(QStringLiteral("KI"));
  // KI has a row of its own between "ALL" and the numbered points, so the rows from there on sit
  // one place lower than their numbers.
  EXPECT_EQ(pointRows(), (QStringList{"ALL", "KI", "1", "2", "3"}));
  // The meridian's own row carries no plan control.
  EXPECT_TRUE(shown(QStringLiteral("bodyReference.point.KI"))->findChildren<PlanControl*>().isEmpty());
  EXPECT_EQ(shown(QStringLiteral("bodyReference.point.1"))->findChildren<PlanControl*>().size(), 1);
  choosePoint(QStringLiteral("KI"), QStringLiteral("KI"));
  // -1 stands here for the meridian's own row. The same number is also found when nothing is
  // chosen, as with an unknown route meridian, so the number alone does not tell the two apart.
  EXPECT_EQ(state()->pointNumber, -1);
  EXPECT_TRUE(canvas()->mirrored());
  // A live pan would shift the transform by 100 and 50 pixels; an unchanged one shows that
  // dragging has no effect on this picture.
  const QTransform before = canvas()->viewTransform();
  QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(canvas(), QPoint(200, 150));
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, QPoint(200, 150));
  EXPECT_EQ(canvas()->viewTransform(), before);
  // Only the info and flip icons for the meridian alone.
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.actions.info")));
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.actions.flip")));
  EXPECT_FALSE(isShown(QStringLiteral("bodyReference.actions.allPoints")));
  clickAndSettle(QStringLiteral("bodyReference.actions.flip"), [&] { return state()->leftRightSelector == "Right"; });
  // The flip keeps KI chosen and changes only the side, and the right side's picture is drawn
  // unmirrored.
  ASSERT_TRUE(settleOnPoint(QStringLiteral("KI")));
  EXPECT_FALSE(canvas()->mirrored());
}

TEST_F(ReferenceScreen, WheelZoomStaysBetweenOneAndFiveAndDragPans) {
  openScreen({1280, 720});
  chooseMeridian(QStringLiteral("LU"));
  choosePoint(QStringLiteral("9"), QStringLiteral("LU 9"));
  // Sends one event for each notch, 120 being Qt's usual angle for one. A positive count zooms in
  // and a negative one zooms out. The events are delivered directly, so the zoom is applied step
  // by step.
  const auto wheel = [&](int steps) {
    for (int i = 0; i < std::abs(steps); ++i) {
      QWheelEvent event(QPointF(50, 50), canvas()->mapToGlobal(QPointF(50, 50)), QPoint(),
                        QPoint(0, steps > 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(canvas(), &event);
    }
    harness.processEvents();
  };
  // Twenty notches run into the upper limit. The forty back then have to stop at 1, where the
  // fitted picture has its plain size.
  wheel(20);
  EXPECT_DOUBLE_EQ(canvas()->viewTransform().m11(), 5.0);
  wheel(-40);
  EXPECT_DOUBLE_EQ(canvas()->viewTransform().m11(), 1.0);
  const QTransform before = canvas()->viewTransform();
  QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(canvas(), QPoint(130, 90));
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, QPoint(130, 90));
  // The picture follows the mouse pixel for pixel, by +30 and -10, and can be moved even at a zoom
  // of 1.
  EXPECT_DOUBLE_EQ(canvas()->viewTransform().dx(), before.dx() + 30);
  EXPECT_DOUBLE_EQ(canvas()->viewTransform().dy(), before.dy() - 10);
}

TEST_F(ReferenceScreen, TheRoutesMeridianOpensOnceAndOnlyWhenItExists) {
  openScreen({1280, 720}, QStringLiteral("LR"));
  ASSERT_TRUE(settleOnPoint(QStringLiteral("LR 1")));
  EXPECT_EQ(state()->currentMeridian->name, "LR");
  EXPECT_EQ(state()->meridianNumber, 2);
  // The selection outlives the screen; another screen opened on it after a choice ignores the
  // parameter.
  auto keep = container->listen(vx::providers::bodyReferenceProvider, nullptr, [] {});
  // The listener above must be in place before this. It keeps the provider in use while no screen
  // is there, so the selection is still present for the next one.
  delete screen.data();
  // This is the choice that makes the next screen ignore its "KI" parameter.
  container->notifier(vx::providers::bodyReferenceProvider).updatePointNumber(3);
  screen = new vx::views::body_reference::BodyReferenceScreen(screenContext(), QStringLiteral("KI"));
  page->layout()->addWidget(screen);
  // Gives the new screen time to act on its parameter; without the wait, the check for an
  // unchanged meridian could pass before anything had happened.
  settleOnFrames([] { return false; });
  EXPECT_EQ(state()->currentMeridian->name, "LR");
}

TEST_F(ReferenceScreen, AnUnknownRouteMeridianChoosesNothing) {
  openScreen({1280, 720}, QStringLiteral("ZZ"));
  // No change is expected that could be waited for, so the screen simply gets time to settle.
  settleOnFrames([] { return false; });
  EXPECT_EQ(state()->pointNumber, -1);
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.prompt")));
}

TEST_F(ReferenceScreen, ARowsControlAddsThePointOnceWhilePending) {
  openScreen({1280, 720});
  chooseMeridian(QStringLiteral("LU"));
  // Requests are counted from here, so any sent earlier do not disturb the check for exactly one
  // more.
  const std::size_t before = sent("POST", "/api/v1/treatment-plan-points").size();
  // The stand-in holds the first request back, so the second click comes while it is pending.
  standin->scriptFaults("POST", "/api/v1/treatment-plan-points", {vx::standin::FaultStep::stallBeforeHeaders()});
  click(shown<PlanControl>(QStringLiteral("bodyReference.planControl.LU 9")));
  // Waits for the request to arrive and not for its reply, which is still held back.
  ASSERT_TRUE(spin([&] { return sent("POST", "/api/v1/treatment-plan-points").size() == before + 1; }));
  EXPECT_TRUE(shown<PlanControl>(QStringLiteral("bodyReference.planControl.LU 9"))->pending());
  // This click has to come before the stall is released. Otherwise the control would no longer be
  // pending, and the click would test something else.
  click(shown<PlanControl>(QStringLiteral("bodyReference.planControl.LU 9")));
  standin->releaseStalls();
  ASSERT_TRUE(settleUntil([&] {
    // The control is looked up again on each pass and may be null for a moment while the list
    // changes.
    auto* now = shown<PlanControl>(QStringLiteral("bodyReference.planControl.LU 9"));
    return now && !now->pending() && now->inPlan();
  }));
  const auto posts = attributesSent("POST", "/api/v1/treatment-plan-points");
  ASSERT_EQ(posts.size(), before + 1);
  EXPECT_EQ(posts.back().value("item_name", ""), "LU 9");
  EXPECT_EQ(posts.back().value("item_type", ""), "body");
  EXPECT_EQ(posts.back().value("treatment_modality", ""), "treat");
  EXPECT_EQ(posts.back().value("left", false), true);
  EXPECT_EQ(posts.back().value("right", false), true);
  // A right click on the row takes it out again.
  click(shown(QStringLiteral("bodyReference.point.9")), Qt::RightButton);
  ASSERT_TRUE(settleUntil([&] { return plannedPoints().empty(); }));
}

TEST_F(ReferenceScreen, TheExtraMeridianSelectsItsFirstExtraPoint) {
  openScreen({1280, 720});
  chooseMeridian(QStringLiteral("EX"));
  // No row is clicked here: choosing the meridian is enough to select the point.
  ASSERT_TRUE(settleOnPoint(QStringLiteral("Yintang")));
  // For an extra point this field holds the point's own name.
  EXPECT_EQ(state()->pointFunction, "Yintang");
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.extraPoint.Yintang")));
  // An extra point: info, plan control and printer; no anatomy, no flip.
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.actions.info")));
  EXPECT_FALSE(isShown(QStringLiteral("bodyReference.actions.anatomy")));
  EXPECT_FALSE(isShown(QStringLiteral("bodyReference.actions.flip")));
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.actions.add")));
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.actions.printer")));
}

TEST_F(ReferenceScreen, ArrowKeysMoveThroughThePointsAndStopAtTheEnds) {
  openScreen({1280, 720});
  chooseMeridian(QStringLiteral("LR"));
  choosePoint(QStringLiteral("3"), QStringLiteral("LR 3"));
  auto* list = shown(QStringLiteral("bodyReference.points"));
  // Clicking a row has to give the list the focus, since that is where arrow keys are sent.
  ASSERT_TRUE(list->hasFocus());
  QTest::keyClick(list, Qt::Key_Down);
  settleOnFrames([] { return false; });
  // LR 3 is the last row, so Down neither leaves it nor wraps round to the top.
  EXPECT_EQ(state()->pointNumber, 3);
  QTest::keyClick(list, Qt::Key_Up);
  ASSERT_TRUE(settleOnPoint(QStringLiteral("LR 2")));
  EXPECT_EQ(state()->pointNumber, 2);
}

// The export form: the point centred unless that would move the picture right or down.
TEST(ReferenceExportCanvas, TheTranslationIsClampedAtThePicturesEdges) {
  vx::providers::BodyReferenceProviderData data;
  data.pointNumber = 9;
  data.currentPoint = QStringLiteral("LU 9");
  auto coord = std::make_shared<vx::PointCoord>();
  coord->image =
      vx::ReferenceImage{.image = std::nullopt, .name = "c", .extension = "png", .width = 2048.0, .height = 2048.0};
  coord->zoom_level = 200;
  const QSizeF size(350, 350);
  const double s = 350.0 / 2048;
  // Each case gives the point, the zoom and the expected offsets, with s = 350 / 2048. The centre
  // point lies at 175 and at 350 when doubled, so the offset is 175 - 350 = -175. The point at 100
  // lies at about 34, which would give +141 and is held at 0. The point at 2048 lies at 1750 when
  // enlarged 5 times, which would give -1575 and is held at -700, twice the canvas.
  struct Case {
    double x, y, zoom, dx, dy;
  } cases[] = {
      {1024, 1024, 200, -(1024 * s * 2 - 175), -(1024 * s * 2 - 175)},  // centred
      {100, 100, 200, 0, 0},  // near the top-left: not moved right or down
      {2048, 2048, 500, -700, -700},  // far right and low at 5 times: at most twice the canvas
  };
  for (const Case& c : cases) {
    coord->center_x = c.x;
    coord->center_y = c.y;
    coord->zoom_level = c.zoom;
    // The same object is changed in place for each case, and the last case stays in the data for
    // the checks after the loop.
    data.pointCoord = coord;
    const QTransform t = BodyReferenceImageCanvas::exportTransform(data, size);
    EXPECT_DOUBLE_EQ(t.m11(), c.zoom / 100) << c.x;
    EXPECT_NEAR(t.dx(), c.dx, 1e-9) << c.x;
    EXPECT_NEAR(t.dy(), c.dy, 1e-9) << c.y;
  }
  // Without a chosen point, with the anatomy, or for a meridian's measuring point: no zoom.
  data.showingAnatomy = true;
  // The data still carries the last case's zoom of 500, so the identity comes from the anatomy
  // flag and not from missing coordinates.
  EXPECT_TRUE(BodyReferenceImageCanvas::exportTransform(data, size).isIdentity());
  data.showingAnatomy = false;
  // The point number is still 9, so the measuring point is recognised by its name, which has no
  // number in it.
  data.currentPoint = QStringLiteral("KI");
  EXPECT_TRUE(BodyReferenceImageCanvas::exportTransform(data, size).isIdentity());
}

TEST(ReferencePointsMenu, PointNumbersAndRowsOfTheSpecialMeridians) {
  // In a special meridian, row 1 is the meridian itself, stored as -1, and later rows hold the
  // number one below their index: row 5 is point 4. In a plain one the index and the number agree.
  const struct { int index, special, plain; } rows[] = {{0, 0, 0}, {1, -1, 1}, {2, 1, 2}, {5, 4, 5}};
  for (const auto& row : rows) {
    EXPECT_EQ(BodyReferencePointsMenu::storedPointNumberFromListIndex(row.index, true), row.special);
    EXPECT_EQ(BodyReferencePointsMenu::storedPointNumberFromListIndex(row.index, false), row.plain);
    EXPECT_EQ(BodyReferencePointsMenu::listIndexFromStoredPointNumber(row.special, true), row.index);
  }
  // The prefix keeps body and ear points apart, so points of the same name in both would have
  // different keys.
  EXPECT_EQ(BodyReferencePointsMenu::_togglingTxPointKey("LU 9", true), "body:LU 9");
  EXPECT_EQ(BodyReferencePointsMenu::_togglingTxPointKey("Shen Men", false), "ear:Shen Men");
}

}  // namespace
