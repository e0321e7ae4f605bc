// The pain location tab and its painter over the cloud stand-in: the distance rule, the
// coordinate frame, the marks, comments that stay with their points, the old read-only format,
// and what a save sends.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLineEdit>
#include <QTest>

#include "providers/route_names.h"
#include "views/router/router_view.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/images/image_painter.h"
#include "views/shared/images/positioned_tap_detector.h"
#include "views/shared/markdown/markdown_view.h"
#include "views/screens/drawers/patient_location_points_painter.h"
#include "views/screens/drawers/todays_visit_popover.h"
#include "views/screens/drawers/todays_visit_popover_location.h"
#include "visit_fixture.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;

namespace {

// Both coordinates are optional because a stored point may lack one, and a call without a comment
// leaves it absent rather than empty.
PatientLocationIndicationPoint point(std::optional<double> x, std::optional<double> y,
                                     std::optional<QString> comment = std::nullopt) {
  PatientLocationIndicationPoint p;
  p.x = x;
  p.y = y;
  p.comment = std::move(comment);
  return p;
}

// The rule is strict: 79.9 units away is refused, exactly 80 is allowed, on either axis. The
// fourth case lies 40 off on both axes from a point read as (0, 3000), about 57 units away. Adding
// the two offsets would give 80 and let it through, so that case also rules out a plain sum.
TEST(LocationPoints, APointCloserThan80StoredUnitsIsRefused) {
  const QList<PatientLocationIndicationPoint> points{point(1000, 1000), point(std::nullopt, 3000)};
  const struct {
    QPointF at;
    bool refused;
  } cases[] = {{{1079.9, 1000}, true},
               {{1080, 1000}, false},
               {{1000, 920}, false},
               {{40, 3040}, true},  // a missing x counts as 0
               {{3000, 3000}, false}};
  for (const auto& c : cases)
    EXPECT_EQ(checkNewPointAlreadyExist(points, c.at), c.refused) << c.at.x() << "," << c.at.y();
}

// Converts in both directions with the same numbers. Shown 100 is 100 * 1000 / 250 = 400 full
// pixels, times 2.5 is 1000 stored, and shownPosition must bring 1000 back to 100. Both axes have
// the ratio 4 here, and a missing x is shown at the left edge.
TEST(LocationPoints, StoredPointsAre2Point5TimesTheFullDrawingsPixels) {
  // A full drawing 1000 wide shown 250 wide.
  const QPointF stored = calculateCoordsForDatabase(500, 250, 2000, 1000, 100, 50);
  EXPECT_EQ(stored, QPointF(1000, 500));
  EXPECT_EQ(shownPosition(point(1000, 500), QSizeF(1000, 2000), QSizeF(250, 500)), QPointF(100, 50));
  EXPECT_EQ(shownPosition(point(std::nullopt, 500), QSizeF(1000, 2000), QSizeF(250, 500)), QPointF(0, 50));
}

// Ten shown pixels' worth of checks rest on one factor: full to shown is 4 and stored to full is
// 2.5, so stored values divide by 10. Point i therefore sits at (25 * i, 25) on the shown drawing.
TEST(LocationPoints, OneDigitAndTwoDigitMarksDifferInSizeAndPlace) {
  QList<PatientLocationIndicationPoint> points;
  for (int i = 0; i < 10; ++i) points << point(250 * i, 250);
  // The image has the shown size, a quarter of the full size passed beside it, and the painter
  // takes its scale from the two.
  QImage shown(250, 500, QImage::Format_ARGB32);
  const auto marks = PatientLocationPointsPainter(shown, QSizeF(1000, 2000), points).marks();
  ASSERT_EQ(marks.size(), 10);
  // The radius depends on the width of the label in the painter's own font, so the expected values
  // are measured with that font instead of being written as fixed numbers.
  const QFontMetricsF metrics(PatientLocationPointsPainter::labelFont());
  const QPointF nine(2000 / 10.0, 25);
  EXPECT_EQ(marks[8].label, "9");
  EXPECT_EQ(marks[8].centre, nine);
  EXPECT_DOUBLE_EQ(marks[8].radius, metrics.horizontalAdvance("9") + 2);
  EXPECT_EQ(marks[8].labelTopLeft, nine - QPointF(3, 7));
  // From the tenth mark on, the disc's centre moves by (3, 2) while the label is still placed from
  // the unmoved point. Comparing the label with the moved centre would give the wrong offset.
  const QPointF ten(2250 / 10.0, 25);
  EXPECT_EQ(marks[9].label, "10");
  EXPECT_EQ(marks[9].centre, ten + QPointF(3, 2));
  EXPECT_DOUBLE_EQ(marks[9].radius, metrics.horizontalAdvance("10") / 1.5);
  EXPECT_EQ(marks[9].labelTopLeft, ten - QPointF(4, 6));
}

class VisitLocation : public VisitDrawerTest {
protected:
  // Hands back the drawer through the reference, since the save button is looked up from the
  // drawer and not from the tab. A failure is recorded here and gives null, so each caller must
  // assert the result before using it.
  TodaysVisitPopoverLocation* openTab(TodaysVisitPopover*& drawer, const QueryParameters& extra = {}) {
    QueryParameters query{{"tab", "LOCATION"}};
    query << extra;
    drawer = openVisit(query);
    auto* tab = drawer ? qobject_cast<TodaysVisitPopoverLocation*>(drawer->tabView()) : nullptr;
    EXPECT_TRUE(tab);
    if (!tab) return nullptr;
    harness.settleWorkers();
    // Taps need the drawing widget, and the conversion to stored units needs a shown size that is
    // not empty, so the tab is handed out only once both exist.
    EXPECT_TRUE(settleUntil([&] { return !tab->viewSize().isEmpty() && tab->drawing(); }));
    pump();
    return tab;
  }
  // A tap at `shown` on the drawing, through the tap detector.
  void tap(TodaysVisitPopoverLocation* tab, QPoint shown) { clickAt(tab->drawing(), shown); }
  // Looks the fields up afresh on each call. Pointers from before a deletion must not be reused,
  // as the deleted point's field may be gone.
  QList<AppTextField*> commentFields(QWidget* tab) { return tab->findChildren<AppTextField*>("visitLocation.comment"); }
  void typeComment(AppTextField* field, const QString& text) {
    // Focus set this way does not select the text, so the keys add to what is there instead of
    // replacing it; the later " edited" relies on this.
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), text);
    pump();
  }
  // Stores the marking first because each point carries its id. The points are copied in the loop
  // so that the link can be added without touching the caller's list.
  std::string putMarking(Json attributes, const std::vector<Json>& points) {
    attributes["patient_uuid"] = ada;
    const std::string id = standin->put("api/v1", "patient-location-indications", attributes);
    for (Json p : points) {
      p["patient_location_indication_uuid"] = id;
      standin->put("api/v1", "patient-location-points", p);
    }
    return id;
  }
};

TEST_F(VisitLocation, TheDrawingFollowsTheGender) {
  Patient patient;
  for (const auto& [gender, asset] : {std::pair<std::optional<QString>, const char*>{"M", "pain_locator_male.jpg"},
                                      {"F", "pain_locator_female.jpg"},
                                      {std::nullopt, "pain_locator_female.jpg"}}) {
    patient.gender = gender;
    EXPECT_TRUE(TodaysVisitPopoverLocation::assetFor(patient).endsWith(asset)) << asset;
  }
  TodaysVisitPopover* drawer = nullptr;
  TodaysVisitPopoverLocation* tab = openTab(drawer);
  ASSERT_TRUE(tab);
  // 2400 / 600 and 2000 / 500 are both 4, so in the tests that tap, one shown pixel is 4 * 2.5 =
  // 10 stored units.
  EXPECT_EQ(tab->fullSize(), QSize(2400, 2000));
  EXPECT_EQ(tab->viewSize(), QSize(600, 500));
}

TEST_F(VisitLocation, DeletingAPointKeepsEachCommentOnItsPointAndTheSaveSendsThemInOrder) {
  TodaysVisitPopover* drawer = nullptr;
  TodaysVisitPopoverLocation* tab = openTab(drawer);
  ASSERT_TRUE(tab);
  // These taps become x = 1000, 2000 and 3000, far outside each other's 80 units. The extra tap, 5
  // shown pixels from the last, is only 50 units away and adds nothing.
  for (QPoint at : {QPoint(100, 100), QPoint(200, 100), QPoint(300, 100)}) tap(tab, at);
  tap(tab, QPoint(305, 100));  // 12.5 stored units from point 3: ignored
  ASSERT_EQ(tab->points().size(), 3);
  EXPECT_EQ(tab->points()[0].x, 1000.0);  // 100 shown = 400 full pixels = 1000 stored
  const auto fields = commentFields(tab);
  ASSERT_EQ(fields.size(), 3);
  typeComment(fields[0], "first");
  typeComment(fields[1], "second");
  typeComment(fields[2], "third");
  // Removes the middle point, the case in which comments kept by position would slip: "second"
  // would then stand beside the point at x = 3000.
  QTest::mouseClick(tab->findChildren<QWidget*>("visitLocation.delete")[1], Qt::LeftButton);
  pump();
  const auto left = commentFields(tab);
  ASSERT_EQ(left.size(), 2);
  EXPECT_EQ(left[0]->text(), "first");
  EXPECT_EQ(left[1]->text(), "third");
  EXPECT_EQ(left[1]->name(), "point_2");
  typeComment(left[1], " edited");

  // Two quick presses: one marking created, its points replaced once.
  click(drawer, "visitLocation.save");
  // Pressed before the first save has been waited for, so the drawer has to ignore it while that
  // save is under way. The counts below would otherwise be 2.
  click(drawer, "visitLocation.save");
  // The drawer leaves the stack when the save is done, so only now are both requests sure to be in
  // the log.
  ASSERT_TRUE(settleUntil([&] { return !routed(routes::todaysVisit); }));
  const auto posts = sent("POST", "/api/v1/patient-location-indications");
  ASSERT_EQ(posts.size(), 1u);
  const auto syncs = sent("PATCH", "/api/v1/patient-location-indications/");
  ASSERT_EQ(syncs.size(), 1u);
  EXPECT_NE(syncs[0].path.find("/vx-actions/sync-points"), std::string::npos);
  const Json sentPoints = syncs[0].jsonBody()["data"]["attributes"]["location-points"];
  ASSERT_EQ(sentPoints.size(), 2u);
  EXPECT_EQ(sentPoints[0]["comment"], "first");
  EXPECT_EQ(sentPoints[0]["x"], 1000.0);
  EXPECT_EQ(sentPoints[1]["comment"], "third edited");
  // The position is checked together with the comment: 3000 beside "third edited" shows that the
  // pair stayed whole and that x = 2000 went with the deleted point.
  EXPECT_EQ(sentPoints[1]["x"], 3000.0);
  EXPECT_TRUE(toastTexts().contains("Updated patient location indication successfully."));
  EXPECT_EQ(currentRoute(), "office-visit");
  // The service keeps the marking's points as sent, in order.
  const std::string rest = syncs[0].path.substr(std::string("/api/v1/patient-location-indications/").size());
  // The id is the part of the path between the prefix and the next slash, which cuts off the
  // action's name.
  const std::string marking = rest.substr(0, rest.find('/'));
  QStringList stored;
  for (const auto& r : standin->store().all("api/v1", "patient-location-points"))
    if (!r.deletedAt && r.attributes.value("patient_location_indication_uuid", std::string()) == marking)
      stored << QString::fromStdString(r.attributes.value("comment", std::string()));
  EXPECT_EQ(stored, (QStringList{"first", "third edited"}));
}

// Covers two forms of a missing comment: the text "null" and a real JSON null. Both must read as
// empty, while "Sharp" passes through unchanged.
TEST_F(VisitLocation, AStoredMarkingShowsItsPointsAndANullCommentAsEmpty) {
  const std::string id =
      putMarking(Json{{"description", nullptr}}, {Json{{"x", 1000}, {"y", 1000}, {"comment", "null"}},
                                                  Json{{"x", 2000}, {"y", 1000}, {"comment", "Sharp"}},
                                                  Json{{"x", 3000}, {"y", 1000}, {"comment", nullptr}}});
  TodaysVisitPopover* drawer = nullptr;
  TodaysVisitPopoverLocation* tab = openTab(drawer, {{"location-indication", QString::fromStdString(id)}});
  ASSERT_TRUE(tab);
  const auto fields = commentFields(tab);
  ASSERT_EQ(fields.size(), 3);
  EXPECT_EQ(fields[0]->text(), "");
  EXPECT_EQ(fields[1]->text(), "Sharp");
  EXPECT_EQ(fields[2]->text(), "");
  EXPECT_TRUE(find<QWidget>(tab, "visitLocation.heading")->isVisible());
  // With no change the drawer closes at once, without a wait and without a request. Turning "null"
  // into an empty field must therefore not count as an edit.
  click(drawer, "visitLocation.save");  // nothing changed
  EXPECT_FALSE(routed(routes::todaysVisit));
  EXPECT_EQ(writes(), 0u);
}

// This marking has a description and no points, unlike the others here, whose description is null.
// The alert has to be answered before the tab's state is checked.
TEST_F(VisitLocation, AnOldMarkingIsReadOnlyWithItsDescription) {
  const std::string id = putMarking(Json{{"description", R"([{"insert":"Left shoulder\n"}])"}}, {});
  TodaysVisitPopover* drawer = nullptr;
  TodaysVisitPopoverLocation* tab = openTab(drawer, {{"location-indication", QString::fromStdString(id)}});
  ASSERT_TRUE(tab);
  ASSERT_TRUE(settleUntil([&] { return topAlert() != nullptr; }));
  EXPECT_TRUE(topAlert()->messageView()->markdown().startsWith("This is a very old record"));
  answer("Ok");
  EXPECT_TRUE(tab->readOnly());
  EXPECT_FALSE(find<QWidget>(tab, "visitLocation.heading")->isVisible());
  EXPECT_FALSE(find<QWidget>(tab, "visitLocation.save")->isVisible());
  EXPECT_TRUE(find<QWidget>(tab, "visitLocation.description")->isVisible());
  // A read-only tab ignores the tap, so there is neither a new point nor a change to save.
  tap(tab, QPoint(100, 100));
  EXPECT_TRUE(tab->points().isEmpty());
  EXPECT_FALSE(tab->hasChanges());
}

TEST_F(VisitLocation, EachPointsDiscIsRedInTheGrab) {
  std::vector<Json> points;
  // Eleven points cover labels of one and two digits. Their x runs from 600 to 5100 and y from
  // 1500 to 2000, inside the 6000 x 5000 stored units of the drawing.
  for (int i = 0; i < 11; ++i) points.push_back(Json{{"x", 600 + 450 * i}, {"y", 1500 + 250 * (i % 3)}});
  const std::string id = putMarking(Json{{"description", nullptr}}, points);
  TodaysVisitPopover* drawer = nullptr;
  TodaysVisitPopoverLocation* tab = openTab(drawer, {{"location-indication", QString::fromStdString(id)}});
  ASSERT_TRUE(tab);
  const QImage picture = tab->drawing()->grab().toImage();
  // A second painter with the tab's own sizes and points works out where each disc should be, so
  // the grabbed picture is compared with the same placement rule.
  const auto marks = PatientLocationPointsPainter(QImage(tab->viewSize(), QImage::Format_ARGB32),
                                                  QSizeF(tab->fullSize()), tab->points())
                         .marks();
  ASSERT_EQ(marks.size(), 11);
  for (const auto& m : marks) {
    // The centre itself may lie under the white number: the disc just below the digits.
    const QPoint at = (m.centre + QPointF(0, m.radius * 0.8)).toPoint();
    EXPECT_EQ(picture.pixel(at), 0xFFF44336) << m.label.toStdString();
  }
}

}  // namespace
