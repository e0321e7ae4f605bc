// The days and entries of the office-visit history: the title bar's thumbnail, the created and
// updated lines, the graph titles (also when the analysis fails), plain-text titles, removing
// each kind, today's plan after a removal, the taps of the photo kinds and the visit day they
// set, the location drawer's list, and the graph view by key.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "data_layer/models/report_preset.h"
#include "office_visit_fixture.h"
#include "providers/current_patient_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/todays_visit_date_provider.h"
#include "support/log_capture.h"
#include "support/uncaught_errors.h"
#include "views/screens/patient/graph/views/bar_graph.h"
#include "views/screens/patient/graph/views/horary_graph.h"
#include "views/screens/patient/graph/views/orb_graph.h"
#include "views/screens/patient/office_visit/graph_widget.h"
#include "views/screens/patient/office_visit/office_visit_drawers.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/capture_boundary/capture_boundary.h"
#include "views/shared/loading/server_error_message.h"
#include "utils/formatters/date_formatter.h"
#include "views/screens/drawers/todays_visit_popover_location.h"
#include "views/shared/text/app_text.h"
#include "views/shared/text/highlighted_text.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;

namespace {

class OfficeVisitEntriesTest : public OfficeVisitTest {
protected:
  // The history the stand-in answers: one day per (day, entries) pair, as given.
  void answer(Json days) {
    // The lambda holds its own copy of the days, so repeated requests get the same history. A
    // removal therefore does not make the entry disappear from a later answer, and the tests judge
    // removals by requests, toasts and errors instead.
    standin->setAction("patients", "office-visits", [days](const standin::CapturedRequest&, const std::string&) {
      return standin::RouteReply{200, days};
    });
  }
  static Json entry(const std::string& type, const std::string& uuid, Json data, const std::string& created,
                    std::optional<std::string> updated = std::nullopt) {
    // Without an explicit update time both stamps are equal, which is how the service describes an
    // entry nobody has edited. The screen shows no updated line for it.
    return Json{{"type", type},
                {"title", "Title of " + uuid},
                {"uuid", uuid},
                {"created_by", "Dana"},
                {"data", std::move(data)},
                {"created_at", created},
                {"updated_at", updated.value_or(created)}};
  }
  // Stores a real exam so that it has every attribute the analysis needs, then returns a copy to
  // embed in a graph entry. Only the copy loses patient_uuid; the exam in the store keeps it.
  Json examData() {
    const std::string id = putExam(at(1));
    Json attributes = standin->store().find("api/v1", "exams", id)->attributes;
    attributes.erase("patient_uuid");
    return attributes;
  }
  QWidget* entryView(const std::string& uuid) {
    return find(QStringLiteral("officeVisit.entry.") + QString::fromStdString(uuid));
  }
  QString line(const std::string& uuid, const char* name) {
    auto* view = entryView(uuid)->findChild<HighlightedText*>(name);
    return view ? view->text() : QStringLiteral("<none>");
  }
  // Removes the entry and waits until `done` holds.
  void removeAndConfirm(const std::string& uuid, const std::function<bool()>& done) {
    // The button only asks; the removal starts with the click on the alert's confirm button below.
    // Events are processed in between so that the alert is up before it is looked for.
    entryView(uuid)->findChild<QPushButton*>("officeVisit.entry.remove")->click();
    harness.processEvents();
    auto* alert = topAlert();
    // A fatal assertion leaves only this helper, not the test that called it, so the caller's own
    // checks still run after a missing alert.
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->confirmButton()->label()->sourceText(), "Yes, Delete it");
    alert->confirmButton()->click();
    EXPECT_TRUE(settleUntil(done));
  }
};

TEST_F(OfficeVisitEntriesTest, TheThumbnailIsTheDaysFirstGraphOnlyWhenItCarriesItsExam) {
  const Json exam = examData();
  // On the 28th the first graph is bare and the second carries its exam, which must not step in
  // for the first. On the 27th a note comes before the graph, so the rule looks at the first graph
  // of the day and not at its first entry.
  answer(Json{{"2026-12-28", Json::array({entry("graph", "g-bare", Json::object(), at(0, -1)),
                                          entry("graph", "g-full", Json{{"exam", exam}}, at(0, -2))})},
              {"2026-12-27", Json::array({entry("note", "n-1", Json{{"text", "x"}}, at(1)),
                                          entry("graph", "g-old", Json{{"exam", exam}}, at(1, -1))})}});
  open();
  ASSERT_EQ(shownDays(), 2);
  EXPECT_FALSE(screen->days()[0]->titleBar()->findChild<QWidget*>("officeVisit.thumbnail"));
  auto* thumb = screen->days()[1]->titleBar()->findChild<QWidget*>("officeVisit.thumbnail");
  ASSERT_TRUE(thumb);
  auto* baseline = thumb->findChild<graphs::BaselineGraph*>();
  ASSERT_TRUE(baseline);
  EXPECT_EQ(baseline->fields().customGraphSize, graph::GraphSize::thumbnail);
  EXPECT_FALSE(baseline->fields().showLegend);
  // The bare graph keeps the service's title; the full one names its method and score.
  EXPECT_EQ(line("g-bare", "officeVisit.entry.title"), "Title of g-bare");
  EXPECT_TRUE(line("g-full", "officeVisit.entry.title").startsWith("Graph: Source Points - O.R.B.: "));
  // "Unknown" is the score shown when the analysis fails, so this proves that a real score was
  // worked out.
  EXPECT_FALSE(line("g-full", "officeVisit.entry.title").endsWith("Unknown"));
  // Tapping the thumbnail opens the graphing workspace on that exam.
  screen->scrollArea()->ensureWidgetVisible(thumb);
  // The scroll must take effect before the click, which needs the thumbnail inside the visible
  // part of the page.
  harness.processEvents();
  QTest::mouseClick(thumb, Qt::LeftButton);
  EXPECT_EQ(currentRoute(), "graphing");
}

TEST_F(OfficeVisitEntriesTest, CreatedAndUpdatedLines) {
  // Three notes, each with one oddity: no author, a later edit by another person, and a title that
  // looks like markup. Only the second has an update time that differs from its creation time.
  Json anonymous = entry("note", "n-anon", Json{{"text", "a"}}, at(0));
  anonymous.erase("created_by");
  Json edited = entry("note", "n-edit", Json{{"text", "b"}}, at(0, -2), at(0, -1));
  edited["last_edited_by"] = "Sam";
  Json markup = entry("note", "n-markup", Json{{"text", "c"}}, at(0, -3));
  markup["title"] = "<b>Bold</b> &amp; title";
  answer(Json{{"2026-12-28", Json::array({anonymous, edited, markup})}});
  open();
  // Without an author the "by" part is dropped but the space after the time stays, hence the
  // trailing blank in the expected text.
  EXPECT_EQ(line("n-anon", "officeVisit.entry.created"), "Created: 2026-12-28 at 07:00:00 ");
  EXPECT_EQ(line("n-anon", "officeVisit.entry.updated"), "<none>");
  EXPECT_EQ(line("n-edit", "officeVisit.entry.created"), "Created: 2026-12-28 at 05:00:00 by Dana");
  // The name comes from last_edited_by; the creator, Dana, stays on the created line.
  EXPECT_EQ(line("n-edit", "officeVisit.entry.updated"), "Updated: 2026-12-28 at 06:00:00 by Sam");
  // The tags and the entity appear letter for letter, so a title is never interpreted as rich
  // text.
  EXPECT_EQ(line("n-markup", "officeVisit.entry.title"), "<b>Bold</b> &amp; title");
  harness.expectEveryFocusableNamed(screen);
}

TEST_F(OfficeVisitEntriesTest, AnExamThatCannotBeAnalysedKeepsThePageUp) {
  const Json exam = examData();
  // The analysis cannot do without the measurement scale, so its removal makes a complete exam
  // fail. This has to happen before open(), which loads the preferences and builds the entries.
  for (const auto& p : standin->store().all("api/v1", "preferences"))
    if (p.attributes["name"] == "measurement_scale") standin->store().softDelete("api/v1", "preferences", p.id);
  answer(Json{{"2026-12-28", Json::array({entry("graph", "g-1", Json{{"exam", exam}}, at(0))})}});
  // Capturing starts before the screen opens, because the failure is logged while the history is
  // first shown.
  LogCapture logs(true);
  open();
  ASSERT_EQ(shownDays(), 1);
  EXPECT_FALSE(screen->findChild<QWidget*>("officeVisit.thumbnail"));
  EXPECT_EQ(line("g-1", "officeVisit.entry.title"), "Graph: Source Points - O.R.B.: Unknown");
  EXPECT_TRUE(entryView("g-1")->findChild<ServerErrorMessage*>("officeVisit.graphError"));
  // A search rebuilds the days without analysing or logging again.
  search(QStringLiteral("title"));
  EXPECT_EQ(shownDays(), 1);
  // The count is taken after both the first build and the rebuild by the search. Two lines here
  // would mean that the failed result is not remembered and the analysis runs again with every
  // search.
  EXPECT_EQ(logs.lines.filter(QStringLiteral("could not be analysed")).size(), 1)
      << logs.lines.join('\n').toStdString();
}

TEST_F(OfficeVisitEntriesTest, EachKindIsRemovedThroughItsResource) {
  // The kind shown to the user and the resource deleted differ: a graph is removed as its exam,
  // and three kinds share the attachments resource.
  const struct {
    const char* type;
    const char* resource;
  } kinds[] = {{"note", "notes"},
               {"treatment plan", "treatment-plans"},
               {"graph", "exams"},
               {"patient image", "patient-attachments"},
               {"mugshot", "patient-attachments"},
               {"attachment", "patient-attachments"},
               {"complaint snapshot", "patient-chief-complaint-snapshots"},
               {"location indication", "patient-location-indications"}};
  Json day = Json::array();
  int n = 0;
  for (const auto& k : kinds) {
    // The entries lie one hour apart, from 07:00 for id-0 back to 00:00 for id-7, so all eight
    // still belong to the 28th.
    day.push_back(entry(k.type, "id-" + std::to_string(n), Json::object(), at(0, -n)));
    ++n;
  }
  answer(Json{{"2026-12-28", day}});
  open();
  n = 0;
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.type);
    // Counts in the same order as the loop that built the day, so the id always belongs to the
    // kind being removed.
    const std::string id = "id-" + std::to_string(n++);
    // These ids exist only in the canned history and not in the store, so the successful reply has
    // to be scripted for each one.
    standin->scriptFaults("DELETE", "/api/v1/" + std::string(k.resource) + "/" + id,
                          {standin::FaultStep::reply(204, "")});
    // Toasts of earlier rounds may still be up, so the wait is for one more than before rather
    // than for the first. The local name hides the fixture's toast layer inside this loop.
    const qsizetype toasts = toastTexts().size();
    removeAndConfirm(id, [&] { return toastTexts().size() > toasts; });
    // The path includes the id, so the three kinds that share a resource are not counted together.
    ASSERT_EQ(sent("DELETE", "/api/v1/" + std::string(k.resource) + "/" + id).size(), 1u);
    EXPECT_TRUE(toastTexts().contains(QString::fromLatin1(k.type) + " has been removed successfully."));
    EXPECT_EQ(currentRoute(), "office-visit");
  }
}

TEST_F(OfficeVisitEntriesTest, AnUnknownKindShowsItsTextAndItsRemovalFails) {
  answer(Json{{"2026-12-28", Json::array({entry("sketch", "s-1", Json::object(), at(0))})}});
  open();
  EXPECT_EQ(entryView("s-1")->findChild<AppText*>("officeVisit.unknownKind")->text(), "Unknown item type 'sketch'");
  // Must be in place before the removal, as the error itself is the sign that it has finished; the
  // wait below ends when it arrives.
  CapturedErrors errors;
  removeAndConfirm("s-1", [&] { return !errors.errors.empty(); });
  ASSERT_EQ(errors.errors.size(), 1u);
  EXPECT_EQ(describe(errors.errors[0]), "Unknown item type 'sketch'");
  EXPECT_TRUE(sent("DELETE").empty());
}

TEST_F(OfficeVisitEntriesTest, RemovingAPlanOfTheLocalTodayReloadsTodaysPlan) {
  // 07:00 in New York: a plan made at 06:00 is today's; one made at 22:00 yesterday (03:00 UTC
  // today) is not, though its UTC date is today's.
  const struct {
    // The creation stamp and whether removing that plan must reload today's plan.
    const char* created;
    bool reloads;
  } cases[] = {{"2026-12-28T11:00:00.000000Z", true}, {"2026-12-28T03:00:00.000000Z", false}};
  Json day = Json::array();
  for (int i = 0; i < 2; ++i)
    day.push_back(entry("treatment plan", "tp-" + std::to_string(i), Json::object(), cases[i].created));
  answer(Json{{"2026-12-28", day}});
  open();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].created);
    int changes = 0;
    const auto plan = providers::currentTreatmentPlanProvider(QString::fromStdString(patientId));
    // The counter is attached before the first load settles, and the baseline is taken afterwards,
    // so only changes caused by the removal count.
    auto kept = count(plan, changes);
    settleUntil([&] { return !container->read(plan).isLoading(); });
    const int before = changes;
    standin->scriptFaults("DELETE", "/api/v1/treatment-plans/tp-" + std::to_string(i),
                          {standin::FaultStep::reply(204, "")});
    // Toasts add up over the rounds: the first removal waits for more than 0, the second for more
    // than 1.
    removeAndConfirm("tp-" + std::to_string(i), [&] { return toastTexts().size() > qsizetype(i); });
    settleUntil([&] { return !container->read(plan).isLoading(); });
    EXPECT_EQ(changes > before, cases[i].reloads);
  }
}

TEST_F(OfficeVisitEntriesTest, PhotoTapsAndTheVisitDayTheySet) {
  // 03:00 UTC on the 28th is the evening of the 27th in New York.
  answer(Json{{"2026-12-27", Json::array({entry("patient image", "p-1", Json::object(), "2026-12-28T03:00:00.000000Z"),
                                          entry("mugshot", "m-1", Json::object(), "2026-12-28T02:00:00.000000Z")})}});
  open();
  const QString before = currentRoute();
  // The portrait is tapped first, while the route is still the history; after the photo has opened
  // its popover, an unchanged route would prove nothing.
  find<OfficeVisitItemDrawer>(QStringLiteral("officeVisit.drawer.m-1"))->tap();
  harness.processEvents();
  EXPECT_EQ(currentRoute(), before) << "a portrait opens nothing";
  find<OfficeVisitItemDrawer>(QStringLiteral("officeVisit.drawer.p-1"))->tap();
  harness.processEvents();
  EXPECT_EQ(currentRoute(), "popover/todays-visit");
  EXPECT_EQ(queryValue(router.query(), QStringLiteral("patient-photo")), "p-1");
  EXPECT_EQ(queryValue(router.query(), QStringLiteral("tab")), "PHOTOS");
  // The visit day follows the photo's creation time on the clinic's clock: 03:00 UTC on the 28th
  // is 22:00 on the 27th.
  const Timestamp day = container->read(providers::todaysVisitDateProvider);
  EXPECT_EQ(
      DateFormatter::toHuman(day, {.format = DateFormatterType::standard, .standardPreferredFormat = "YYYY-MM-DD"}),
      "2026-12-27");
}

TEST_F(OfficeVisitEntriesTest, ALocationWithCommentsListsThemAndStillDrawsThePoints) {
  const Json points =
      Json::array({Json{{"x", 1000}, {"y", 2000}, {"comment", "Sharp"}}, Json{{"x", 1500}, {"y", 2500}}});
  // li-1 has a description and li-2 has none, with the same points in both. The description takes
  // the place of the point list, while the drawing is still made.
  answer(
      Json{{"2026-12-28",
            Json::array({entry("location indication", "li-1",
                               Json{{"description", R"([{"insert":"Behind the knee\n"}])"}, {"points", points}}, at(0)),
                         entry("location indication", "li-2", Json{{"points", points}}, at(0, -1))})}});
  open();
  auto* both = entryView("li-1");
  EXPECT_TRUE(both->findChild<QWidget*>("officeVisit.location.comments"));
  EXPECT_FALSE(both->findChild<QWidget*>("officeVisit.location.count"));
  auto* drawer = both->findChild<OfficeVisitDrawerLocationIndication*>();
  // The drawing arrives after the entry is shown, so it is awaited, and the assertion guards the
  // pointer used next.
  ASSERT_TRUE(settleUntil([&] { return drawer->drawing() != nullptr; }));
  EXPECT_EQ(drawer->drawing()->size(), QSize(300, 250)) << "the 2400 x 2000 drawing divided by 8";
  auto* list = entryView("li-2");
  EXPECT_EQ(list->findChild<AppText*>("officeVisit.location.count")->text(), "Location Indication Points: 2");
  EXPECT_EQ(list->findChild<HighlightedText*>("officeVisit.location.point.1")->text(), "1. Sharp");
  // A point without a comment keeps its row and its number, so the list stays in step with the
  // numbered circles on the drawing.
  EXPECT_EQ(list->findChild<HighlightedText*>("officeVisit.location.point.2")->text(), "2. ");
}

TEST_F(OfficeVisitEntriesTest, GraphWidgetSizesLegendsBackgroundsAndCaptureKeys) {
  putExam(at(0));
  openPatient();
  int prefChanges = 0;
  // Held for the whole test so that the preferences stay listened to while their future is
  // awaited.
  auto keepPrefs = count(providers::databasePreferencesProvider, prefChanges);
  const TenantPreferences prefs = *run(container->future(providers::databasePreferencesProvider));
  const std::string id = standin->store().all("api/v1", "exams").back().id;
  auto stored = std::make_shared<const Exam>(run(Exam().fetchById(QString::fromStdString(id))));
  auto patient = container->read(providers::currentPatientProvider);
  GraphDataFlags all{.includeBaseline = true,
                     .includeByElement = true,
                     .includeEnergyCycle = true,
                     .includeHorary = true,
                     .includeOrb = true,
                     .includeYinYang = true};
  auto analysis = std::make_shared<const GraphDataBuilder>(false, stored, patient, prefs, all);
  // An empty preset is enough: what the cases vary is whether a report template is present, not
  // what it holds.
  auto report = std::make_shared<const ReportPreset>();
  const QString examKey = QString::fromStdString(id);

  struct Case {
    const char* key;
    GraphWidgetOptions options;
    const char* boundary;  // the capture key, empty: the view comes bare
    const char* background;
  };
  // The background depends on the view and the template: baseline has "none" on its own and
  // "white" in a report, whereas horary in a report is "transparent". The last two rows lack a
  // patient or name an unknown key, and still come inside a capture boundary.
  const Case cases[] = {
      {"baseline", {.justBaseline = true}, "graph-baseline-", "none"},
      {"baseline", {.reportTemplate = report}, "graph-baseline-", "white"},
      {"horary",
       {.customGraphSize = graph::GraphSize::compare, .reportTemplate = report},
       "graph-horary-",
       "transparent"},
      {"orb", {.patient = patient, .reportTemplate = report}, "", ""},
      {"orb simple", {.patient = patient, .reportTemplate = report}, "graph-orb simple-", "white"},
      {"ratios", {}, "graph-ratios-", "none"},
      {"spiral", {}, "graph-spiral-", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.background);
    QWidget* view = graphWidget(context, stored, analysis, QString::fromLatin1(c.key), c.options);
    // Each view is created without a parent here, so the owner deletes it at the end of the round,
    // also when an assertion leaves early.
    std::unique_ptr<QWidget> owner(view);
    auto* boundary = qobject_cast<CaptureBoundary*>(view);
    // Only the full orb view comes without a boundary, so it is checked by its class and skips the
    // key and background checks.
    if (!*c.boundary) {
      EXPECT_FALSE(boundary);
      EXPECT_TRUE(qobject_cast<graphs::OrbGraph*>(view));
      continue;
    }
    ASSERT_TRUE(boundary);
    // The key joins the view's name, with its space in "orb simple", and the exam's id, so
    // captures of different exams stay apart.
    EXPECT_EQ(boundary->key(), QString::fromLatin1(c.boundary) + examKey);
    EXPECT_EQ(boundary->child()->property("graphBackground").toString(), c.background);
  }
  // Sizes and legends of the bar views.
  const auto baselineOf = [&](GraphWidgetOptions options) {
    return graphWidget(context, stored, analysis, QStringLiteral("baseline"), options);
  };
  // The same view in three settings: a lone baseline is a thumbnail, one in a report is mini, and
  // one with no options is medium. Only the last shows its legend.
  std::unique_ptr<QWidget> thumb(baselineOf({.justBaseline = true}));
  auto* small = thumb->findChild<graphs::BaselineGraph*>();
  EXPECT_EQ(small->fields().customGraphSize, graph::GraphSize::thumbnail);
  EXPECT_FALSE(small->fields().showLegend);
  std::unique_ptr<QWidget> printed(baselineOf({.reportTemplate = report}));
  EXPECT_EQ(printed->findChild<graphs::BaselineGraph*>()->fields().customGraphSize, graph::GraphSize::mini);
  EXPECT_FALSE(printed->findChild<graphs::BaselineGraph*>()->fields().showLegend);
  std::unique_ptr<QWidget> entryGraph(baselineOf({}));
  EXPECT_EQ(entryGraph->findChild<graphs::BaselineGraph*>()->fields().customGraphSize, graph::GraphSize::medium);
  EXPECT_TRUE(entryGraph->findChild<graphs::BaselineGraph*>()->fields().showLegend);
  // A size given explicitly is used as it is.
  EXPECT_EQ(chosenGraphSize({.customGraphSize = graph::GraphSize::compare}), graph::GraphSize::compare);
  std::unique_ptr<QWidget> ratios(graphWidget(context, stored, analysis, QStringLiteral("ratios"), {}));
  // The patient has to come in the options; the one already given to the analysis is not used in
  // its place.
  EXPECT_EQ(ratios->findChild<AppText*>("graphWidget.text")->text(), "Patient is required to display Ratios graph");
  std::unique_ptr<QWidget> unknown(graphWidget(context, stored, analysis, QStringLiteral("spiral"), {}));
  EXPECT_EQ(unknown->findChild<AppText*>("graphWidget.text")->text(), "Unknown graph type spiral");
}

}  // namespace
