// The office-visit history of a long-standing patient: 240 days of six entries each (a graph, a
// treatment plan, two notes, a pain-location marking and a complaint snapshot) beside a patient of
// five such days. Timed on the wall clock, the two patients taking turns so that the machine's load
// falls on both alike:
// - from opening the screen to its first page painted: the request on loopback, the reply decoded,
//   the first days built and the screen painted. The stand-in answers each history from a copy
//   prepared beforehand, so its own work of gathering the records is left out of both sides;
// - a search typed into the long history (filter and rebuild after the debounce, then a paint),
//   the first after the patient opened (nothing cached) against the same search again;
// - a scroll step through the loaded days (the viewport moved and repainted), with its sticky day
//   bar.
// The fixture is the office-visit screen's test fixture (the stand-in, virtual time for the
// debounces, offscreen platform, the bundled fonts). Run by hand.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "wall_figures.h"
#include "data_layer/drivers/http_transport.h"
#include "office_visit_fixture.h"
#include "providers/current_patient_provider.h"
#include "views/shared/search/record_search.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;
using namespace vx::bench;

namespace {

constexpr int longDays = 240;
constexpr int shortDays = 5;
constexpr int openRounds = 15;
constexpr int searchRounds = 15;
constexpr int scrollSteps = 300;
constexpr int labelWidth = 52;  // the printed labels

class OfficeVisitBench : public OfficeVisitTest {
protected:
  // Six entries a day for `days` days before the fixed today, for `patient`.
  void fill(const std::string& patient, int days) {
    const Json owner{{"patient_uuid", patient}};
    for (int d = 0; d < days; ++d) {
      Json exam = owner;
      putExam(at(d, -1), d % 40, exam);
      Json plan = owner;
      plan["treatment_method"] = "needles";
      const std::string planId = putRecord("treatment-plans", plan, at(d, -2));
      for (const char* point : {"LU 9", "ST 36", "LI 4"})
        standin->put("api/v1", "treatment-plan-points",
                     Json{{"treatment_plan_uuid", planId},
                          {"item_name", point},
                          {"item_type", "body"},
                          {"treatment_modality", "tonify"},
                          {"item_reason", "Y/Y"},
                          {"left", true},
                          {"right", true}});
      Json note = owner;
      note["note_type"] = "patient";
      note["note_text"] =
          R"([{"insert":"Knee better after the session, back stiff on day )" + std::to_string(d) + R"(.\n"}])";
      putRecord("notes", note, at(d, -3));
      Json second = owner;
      second["note_type"] = "patient";
      second["note_text"] = R"([{"insert":"Needles retained twenty minutes, patient relaxed.\n"}])";
      putRecord("notes", second, at(d, -4));
      Json marking = owner;
      marking["description"] = nullptr;
      const std::string markingId = putRecord("patient-location-indications", marking, at(d, -5));
      for (int i = 0; i < 2; ++i)
        standin->put("api/v1", "patient-location-points",
                     Json{{"patient_location_indication_uuid", markingId},
                          {"x", 1200 + 300 * i},
                          {"y", 3900 - 600 * i},
                          {"comment", "Sharp on stairs"}});
      Json snapshot = owner;
      snapshot["chief_complaint_uuid"] = "complaint-" + patient;
      snapshot["title"] = "Knee pain";
      snapshot["text"] = R"([{"insert":"Since the fall in spring\n"}])";
      putRecord("patient-chief-complaint-snapshots", snapshot, at(d, -6));
    }
  }

  void makeCurrent(const std::string& id) {
    Patient patient = run(Patient().fetchById(QString::fromStdString(id)));
    container->notifier(providers::currentPatientProvider).set(std::make_shared<const Patient>(std::move(patient)));
    harness.processEvents();
  }

  // The history the stand-in gathers for `patient`, as sent, fetched with the headers the screen
  // sent for it.
  Json historyAsSent(const std::string& patient) {
    const auto asked = sent("GET", "/api/v1/patients/" + patient + "/vx-actions/office-visits");
    EXPECT_FALSE(asked.empty());
    const standin::CapturedRequest& request = asked.back();
    data::HttpHeaders headers;
    for (const auto& [name, value] : request.headers)
      if (name != "Host" && name != "Content-Length")
        headers.emplace_back(QString::fromStdString(name), QString::fromStdString(value));
    const QUrl url(QString::fromStdString(standin->baseUrl() + request.target));
    const auto reply = run(data::HttpTransport::send(QStringLiteral("GET"), url, std::nullopt, nullptr, headers,
                                                     std::chrono::seconds(30)));
    EXPECT_EQ(reply.statusCode, 200);
    return Json::parse(reply.body.toStdString());
  }

  // Opens the screen on `patient` and returns the wall time until its first page was painted.
  double openAndPaint(const std::string& patient) {
    makeCurrent(patient);
    const auto start = Wall::now();
    open();
    const auto painting = Wall::now();
    screen->repaint();
    const double ms = msSince(start);
    paints.push_back(msSince(painting));
    EXPECT_GT(shownDays(), 0);
    return ms;
  }

  void closeScreen() {
    settleScreen();
    delete screen;
    screen = nullptr;
    harness.processEvents();
  }

  // Types `text` into the search field, runs the debounce out and paints the result.
  double timedSearch(const QString& text) {
    const auto start = Wall::now();
    search(text);
    screen->repaint();
    return msSince(start);
  }

  std::vector<double> paints;  // the first paint of each opening
};

}  // namespace

TEST_F(OfficeVisitBench, FirstPageSearchAndScroll) {
  const std::string shortId = putPatient("Ben", "Franklin");
  fill(patientId, longDays);
  fill(shortId, shortDays);

  // A first opening of each, with the stand-in gathering the records, gives the replies as sent;
  // from then on the stand-in answers those copies.
  openAndPaint(patientId);
  closeScreen();
  openAndPaint(shortId);
  closeScreen();
  const std::map<std::string, Json> replies{{patientId, historyAsSent(patientId)}, {shortId, historyAsSent(shortId)}};
  ASSERT_EQ(replies.at(patientId).size(), std::size_t(longDays)) << "a day for each day of records";
  ASSERT_EQ(replies.at(shortId).size(), std::size_t(shortDays));
  for (const auto& [day, entries] : replies.at(patientId).items())
    ASSERT_EQ(entries.size(), 6u) << "six entries on " << day;
  standin->setAction("patients", "office-visits", [replies](const standin::CapturedRequest&, const std::string& id) {
    const auto it = replies.find(id);
    return it == replies.end() ? standin::RouteReply{404, Json{{"message", "Not Found"}}}
                               : standin::RouteReply{200, it->second};
  });

  paints.clear();
  std::vector<double> longOpens, shortOpens;
  for (int r = 0; r < openRounds; ++r) {
    for (auto [patient, times] : {std::pair{patientId, &longOpens}, std::pair{shortId, &shortOpens}}) {
      times->push_back(openAndPaint(patient));
      closeScreen();
    }
  }

  std::vector<double> longPaints, shortPaints;
  for (std::size_t i = 0; i < paints.size(); ++i) (i % 2 ? shortPaints : longPaints).push_back(paints[i]);

  // Searches on the long history: each round a fresh cache, then the same search again.
  makeCurrent(patientId);
  open();
  const int firstPageDays = shownDays();
  std::vector<double> cold, warm;
  for (int r = 0; r < searchRounds; ++r) {
    search(QString());
    RecordSearch::clearCache();
    cold.push_back(timedSearch(QStringLiteral("knee")));
    EXPECT_GT(shownDays(), 0) << "the search finds the notes";
    if (r == 0) std::printf("days shown by the search: %d\n", shownDays());
    search(QString());
    warm.push_back(timedSearch(QStringLiteral("knee")));
  }
  search(QString());

  // Scroll steps through the loaded days: a few more pages first, then 40 px steps down and up.
  for (int i = 0; i < 3; ++i) scrollToEnd();
  settleScreen();
  harness.processEvents();
  QScrollBar* bar = screen->scrollArea()->verticalScrollBar();
  QWidget* viewport = screen->scrollArea()->viewport();
  std::vector<double> steps;
  int direction = 40;
  bar->setValue(0);
  harness.processEvents();
  for (int i = 0; i < scrollSteps; ++i) {
    if (bar->value() + direction > bar->maximum() || bar->value() + direction < 0) direction = -direction;
    const auto start = Wall::now();
    bar->setValue(bar->value() + direction);
    viewport->repaint();
    steps.push_back(msSince(start));
  }
  const int loadedDays = shownDays();

  std::printf("\nOffice-visit history, window %dx%d, first page %d days, %d days loaded when scrolling\n",
              window.width(), window.height(), firstPageDays, loadedDays);
  const Figures l = figuresOf(longOpens), s = figuresOf(shortOpens);
  print("open to first page painted, 240 days x 6 entries", l, longOpens.size(), labelWidth);
  print("open to first page painted, 5 days x 6 entries", s, shortOpens.size(), labelWidth);
  std::printf("ratio of the medians %.2f (target <= 1.5)\n", l.median / s.median);
  print("  of which: the first paint, 240 days", figuresOf(longPaints), longPaints.size(), labelWidth);
  print("  of which: the first paint, 5 days", figuresOf(shortPaints), shortPaints.size(), labelWidth);
  const Figures c = figuresOf(cold), w = figuresOf(warm);
  print("search \"knee\", nothing cached", c, cold.size(), labelWidth);
  print("search \"knee\" again, cached", w, warm.size(), labelWidth);
  std::printf("ratio of the medians, cold to warm %.2f\n", c.median / w.median);
  const Figures st = figuresOf(steps);
  print("scroll step of 40 px and repaint", st, steps.size(), labelWidth);
  std::printf("target: a scroll repaint under 8 ms: %s (p99 %.3f ms)\n\n", st.p99 < 8.0 ? "met" : "NOT met", st.p99);
  EXPECT_GT(loadedDays, firstPageDays) << "scrolling to the end loaded more days";
}
