// Screenshots of the visit drawer's tabs (empty and filled), the archive, the "File too large"
// dialog, eleven points and an old marking, and the patient information drawer with its
// information shown and hidden and its warnings, at 1000 x 720 and 1280 x 1000 (where the file
// area is 300 high); each shot checks that every focusable widget has a name.

#include <gtest/gtest.h>

#include <QBuffer>

#include "providers/current_patient_provider.h"
#include "providers/route_names.h"
#include "providers/todays_visit_date_provider.h"
#include "views/router/router_view.h"
#include "views/shared/overlays/modal_host.h"
#include "views/screens/drawers/patient_info_popover.h"
#include "views/screens/drawers/todays_visit_popover.h"
#include "views/screens/drawers/todays_visit_popover_location.h"
#include "views/screens/drawers/visit_file_tab.h"
#include "views/shared/upload/file_upload_canvas.h"
#include "visit_fixture.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;
using namespace std::chrono_literals;

namespace {

// The records are stored once per test and only their ids are kept, so the same ones can be opened
// again at each window size.
class VisitScreens : public VisitDrawerTest {
protected:
  void SetUp() override {
    // Must come first: it opens Ada and sets the id that the records below are stored under.
    VisitDrawerTest::SetUp();
    knee = putComplaint("Right knee pain", Json{{"rating", 6}, {"onset", "Three weeks ago"}});
    putComplaint("Lower back stiffness", Json{{"rating", 3}});
    // The extra attribute replaces the helper's default of false, so the list also holds a
    // resolved complaint.
    putComplaint("Tension headaches", Json{{"is_resolved", true}});
    // Ada was opened before her complaints existed, so the open patient has to be fetched again to
    // carry them.
    reloadAda();
    attachment = standin->put("api/v1", "patient-attachments",
                              Json{{"patient_uuid", ada},
                                   {"flag", "attachment"},
                                   {"filename", "intake-form.pdf"},
                                   {"extension", "pdf"},
                                   {"description", R"([{"insert":"Signed intake form\n"}])"},
                                   {"base64", "JVBERi0xLjQK"}});
    photo = standin->put("api/v1", "patient-attachments",
                         Json{{"patient_uuid", ada},
                              {"flag", "patient image"},
                              {"filename", "knee.png"},
                              {"extension", "png"},
                              {"description", R"([{"insert":"Swelling, right knee\n"}])"},
                              {"base64", samplePng()}});
    marking = standin->put("api/v1", "patient-location-indications", Json{{"patient_uuid", ada}});
    // Fills rows of five: points 0 to 4 at y = 1200, 5 to 9 at 1800, and point 10 alone at x =
    // 1100, y = 2400. Neighbours are 180 units apart, and the last two get labels of two digits.
    // Only the first has a comment.
    for (int i = 0; i < 11; ++i)
      standin->put("api/v1", "patient-location-points",
                   Json{{"patient_location_indication_uuid", marking},
                        {"x", 1100 + 180 * (i % 5)},
                        {"y", 1200 + 600 * (i / 5)},
                        {"comment", i == 0 ? Json("Sharp when climbing stairs") : Json(nullptr)}});
    // A description without points makes this the old read-only kind, which raises an alert when
    // opened.
    oldMarking =
        standin->put("api/v1", "patient-location-indications",
                     Json{{"patient_uuid", ada}, {"description", R"([{"insert":"Pain behind the left shoulder\n"}])"}});
  }
  // Draws the picture in memory, so the test needs no image file. The buffer writes into `bytes`,
  // which is why the text is made only after the save.
  static std::string samplePng() {
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(QColor(0xC5CDD8));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    return bytes.toBase64().toStdString();
  }
  // Takes one picture from opening to closing, leaving no drawer or alert behind for the next. A
  // failed assertion here ends only this call, and the test goes on with its next picture.
  void visit(const QString& name, const QueryParameters& query) {
    TodaysVisitPopover* drawer = openVisit(query);
    ASSERT_TRUE(drawer);
    harness.settleWorkers();
    // Tabs other than the location tab pass at once; that one must first have a shown size, or its
    // drawing would be absent from the picture. A timeout is not reported here.
    settleUntil([&] {
      auto* location = qobject_cast<TodaysVisitPopoverLocation*>(drawer->tabView());
      return !location || !location->viewSize().isEmpty();
    });
    harness.advance(300ms);
    shot(name);
    // Answered after the picture, so that the old marking's alert is part of it, and before the
    // drawer beneath is closed.
    if (topAlert()) answer("Ok");
    drawer->closePopover();
    pump();
    harness.advance(300ms);
    pump();
  }
  std::string knee, attachment, photo, marking, oldMarking;
};

TEST_F(VisitScreens, TheVisitAndInformationDrawers) {
  // Both sizes run in one test, so every step in the loop must put back what it changes. The trace
  // adds the width to a failure's message.
  for (QSize size : {QSize(1000, 720), QSize(1280, 1000)}) {
    SCOPED_TRACE(size.width());
    resizeWindow(size);
    visit("visit_attachments_new", {});
    visit("visit_attachments_stored", {{"patient-attachment", QString::fromStdString(attachment)}});
    visit("visit_complaint_new", {{"tab", "CHIEF COMPLAINT"}});
    visit("visit_complaint_chosen", {{"tab", "CHIEF COMPLAINT"}, {"chief-complaint", QString::fromStdString(knee)}});
    visit("visit_photos_new", {{"tab", "PHOTOS"}});
    visit("visit_photos_stored", {{"tab", "PHOTOS"}, {"patient-photo", QString::fromStdString(photo)}});
    visit("visit_location_new", {{"tab", "LOCATION"}});
    visit("visit_location_points", {{"tab", "LOCATION"}, {"location-indication", QString::fromStdString(marking)}});
    visit("visit_location_old", {{"tab", "LOCATION"}, {"location-indication", QString::fromStdString(oldMarking)}});

    // The archive with a complaint chosen and a file too large.
    container->notifier(providers::todaysVisitDateProvider)
        .set(Timestamp::parse(QStringLiteral("2025-12-30T18:00:00Z")));
    // Opened only after the visit date has been moved, and without a query, which must give a
    // VisitFileTab for the cast below.
    TodaysVisitPopover* drawer = openVisit();
    ASSERT_TRUE(drawer);
    // Hands the contents straight to the tab, so neither a file dialog nor a large file on disk is
    // needed to raise the message.
    qobject_cast<VisitFileTab*>(drawer->tabView())->takeFile(QString(9'333'334, QLatin1Char('A')), "scan.pdf", "pdf");
    pump();
    shot("visit_archive_file_too_large");
    answer("Ok");
    drawer->closePopover();
    pump();
    // The date lives in the container and outlasts the drawer; left as it was, the second size
    // would take its ordinary pictures in the archive.
    container->notifier(providers::todaysVisitDateProvider).set(providers::startOfToday());

    PatientInfoPopover* info = openInfo();
    ASSERT_TRUE(info);
    shot("patient_info_shown");
    click(info, "patientInfo.flag");
    shot("patient_info_warnings");
    // The warnings are a dialog above the drawer, so the button is looked up from the topmost
    // dialog instead of from `info`.
    click(dialogs->top(), "patientWarnings.cancel");
    click(info, "patientInfo.phi");
    // The switch takes effect some time after the click, so the picture waits for the drawer's own
    // state.
    ASSERT_TRUE(settleUntil([&] { return info->phiHidden(); }));
    harness.settle();
    shot("patient_info_hidden");
    // Switched back so that the next size again starts with the information shown.
    click(info, "patientInfo.phi");
    ASSERT_TRUE(settleUntil([&] { return !info->phiHidden(); }));
    info->closePopover();
    pump();
    harness.advance(300ms);
  }
}

}  // namespace
