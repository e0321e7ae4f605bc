// Screenshots of the office-visit history at 1000 x 720 and 1280 x 720: a day's title bar pinned
// mid-scroll, a search with its matches marked, no match, the empty history, the failed load with
// Retry, and the removal alert.

#include <gtest/gtest.h>

#include <QPushButton>

#include "office_visit_fixture.h"
#include "views/router/router_view.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/toasts/toast_layer.h"
#include "providers/current_patient_provider.h"
#include "support/uncaught_errors.h"
#include "views/shared/text/highlighted_text.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;

namespace {

class OfficeVisitScreensTest : public OfficeVisitTest, public ::testing::WithParamInterface<int> {
protected:
  void SetUp() override {
    OfficeVisitTest::SetUp();
    window.resize(GetParam(), 720);
    // The resize concerns the window alone, so its five layers get the new rectangle by hand. The
    // casts give the braced list a single element type, without which the loop could not deduce
    // one.
    for (QWidget* layer : {base, static_cast<QWidget*>(routerView), static_cast<QWidget*>(dialogs),
                           static_cast<QWidget*>(toasts), static_cast<QWidget*>(loading)})
      layer->setGeometry(window.rect());
    harness.processEvents();
  }
  // Spreads the records over four values of at(): 0, 6, 9 and 30. The word knee stands in two
  // notes, those of 0 and 6, which is why that search leaves two days.
  void putHistory() {
    putExam(at(0, -2));
    // In the raw literal \n stays a backslash and an n, so the note's text is itself valid JSON
    // with an escaped newline.
    putRecord("notes",
              Json{{"note_type", "patient"}, {"note_text", R"([{"insert":"Right knee pain after running.\n"}])"}},
              at(0, -1));
    putExam(at(6), 15, Json{{"screening_mode", true}});
    putRecord("notes", Json{{"note_type", "patient"}, {"note_text", R"([{"insert":"Knee better, back stiff.\n"}])"}},
              at(6, 1));
    const std::string marking = putRecord("patient-location-indications", Json{{"description", nullptr}}, at(9));
    // The points run from (1200, 3900) over (1500, 3300) to (1800, 2700). Only the first has a
    // comment, so points with and without one are both drawn.
    for (int i = 0; i < 3; ++i)
      standin->put("api/v1", "patient-location-points",
                   Json{{"patient_location_indication_uuid", marking},
                        {"x", 1200 + 300 * i},
                        {"y", 3900 - 600 * i},
                        {"comment", i == 0 ? Json("Sharp on stairs") : Json(nullptr)}});
    putExam(at(30), -20);
  }
  QString shot(const char* name) { return QString::fromLatin1(name); }
};

TEST_P(OfficeVisitScreensTest, TheHistoryInItsStates) {
  putHistory();
  open();
  ASSERT_GE(shownDays(), 3);
  // Mid-scroll: the first day's bar stays on top while its entries pass under it.
  ASSERT_TRUE(settleUntil([&] { return screen->scrollArea()->verticalScrollBar()->maximum() > 120; }));
  // A scroll bar clamps values beyond its maximum, so the wait above for more than 120 makes sure
  // that this position is really reached.
  screen->scrollArea()->verticalScrollBar()->setValue(120);
  harness.processEvents();
  ASSERT_TRUE(screen->pinnedDay().has_value());
  EXPECT_EQ(*screen->pinnedDay(), "2026-12-28");
  screenshot(&window, shot("office_visit_pinned"));

  search(QStringLiteral("knee"));
  ASSERT_EQ(shownDays(), 2);
  const QImage marked = screenshot(&window, shot("office_visit_search"));
  // Counts the pixels within 8 of the highlight colour. More than 50 are wanted, so a few stray
  // pixels do not pass for marked matches.
  EXPECT_GT(pixelsNear(marked, marked.rect(), HighlightedText::highlightColor, 8), 50) << "the matches are marked";

  search(QStringLiteral("elbow"));
  screenshot(&window, shot("office_visit_no_match"));
  // Empties the search again, as the removal below needs a day with an entry, and elbow matches
  // none.
  search(QString());
  harness.processEvents();

  // The removal alert over the page.
  screen->days().front()->findChild<QPushButton*>("officeVisit.entry.remove")->click();
  harness.processEvents();
  ASSERT_TRUE(topAlert());
  screenshot(&window, shot("office_visit_remove_alert"));
  harness.expectEveryFocusableNamed(screen);
}

TEST_P(OfficeVisitScreensTest, EmptyAndFailed) {
  open();
  screenshot(&window, shot("office_visit_empty"));
  // The first screen goes before open() builds another one, and the null keeps the fixture from
  // holding a dangling pointer in between.
  delete screen;
  screen = nullptr;
  // Ten dropped connections leave enough for the load and its retries, so no later attempt turns
  // the failure into a success.
  standin->scriptFaults("GET", "/api/v1/patients/" + patientId + "/vx-actions/office-visits",
                        std::vector<standin::FaultStep>(10, standin::FaultStep::drop()));
  // Stands before the second open() so that it is in place while the load fails.
  CapturedErrors errors;
  open();
  ASSERT_TRUE(screen->data().loadError());
  screenshot(&window, shot("office_visit_error"));
}

// Two tests at two widths make four runs, which gtest numbers /0 for 1000 and /1 for 1280.
INSTANTIATE_TEST_SUITE_P(Sizes, OfficeVisitScreensTest, ::testing::Values(1000, 1280));

}  // namespace
