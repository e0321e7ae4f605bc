// The reports workspace against the cloud stand-in, on virtual time: the first selection, the
// screening template, the one-graph rule, the settled selection, the exports with their delivery
// records, the template editor's round trip and the template preview.

#ifndef QTEST_QPA_MOUSE_HANDLING
#define QTEST_QPA_MOUSE_HANDLING
#endif

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "core/tenant_preferences/nimbrel_tenant_preferences.h"
#include "pdf_tools.h"
#include "providers/current_patient_provider.h"
#include "providers/last_opened_report_template_provider.h"
#include "providers/route_names.h"
#include "report_fixture.h"
#include "report_preset_sections.h"
#include "standin_fixture.h"
#include "state/provider_container.h"
#include "support/log_capture.h"
#include "support/screen_harness.h"
#include "utils/app_preference.h"
#include "utils/spawn.h"
#include "utils/sqlite/database_settings.h"
#include "views/router/app_router.h"
#include "views/screens/reports/records_index_selector.h"
#include "views/screens/reports/report_actions_bar.h"
#include "views/screens/reports/report_preview_pane.h"
#include "views/screens/reports/report_selectable_row.h"
#include "views/screens/reports/report_template_preview.h"
#include "views/screens/reports/reports_workspace.h"
#include "views/router/kit_ports.h"
#include "views/shared/text/app_text.h"

using namespace std::chrono_literals;
using namespace vx;
using namespace vx::views::reports;

namespace {

const std::string v1 = "api/v1";

// Keeps the message texts in the order they were shown, tips apart from errors, so a test can also
// assert that nothing was said.
class RecordingToasts final : public providers::Toasts {
public:
  QStringList tips, errors;
  void showTips(const QString& message, int) override { tips << message; }
  void showError(const QString& message, int) override { errors << message; }
  void hideCurrent() override {}
};

// Requests are kept whole, including their onConfirm callback. No dialog appears, so a test
// answers an alert by calling that callback itself.
class RecordingAlerts final : public providers::Alerts {
public:
  std::vector<providers::AppAlertRequest> alerts;
  void showAppAlert(providers::AppAlertRequest alert) override { alerts.push_back(std::move(alert)); }
  void showWarningAlert(const QString&, const QString&) override {}
};

Json presetAttributes(const char* name, bool isDefault, std::initializer_list<const char*> on) {
  Json a = Json::object();
  // Each section key is first written as an explicit false, and only then are the wanted ones
  // switched on. The order matters, since the reverse would switch them off again.
  for (const char* key : test::kPresetSectionsFalseWhenMissing) a[key] = false;
  for (const char* key : test::kPresetSectionsRequired) a[key] = false;
  for (const char* key : on) a[key] = true;
  a["name"] = name;
  a["is_default"] = isDefault;
  return a;
}

class ReportsWorkspaceTest : public test::StandinTest {
protected:
  void SetUp() override {
    StandinTest::SetUp();
    // The present is set to 1 November 2025, after the patient's seeded records of 28 and 30
    // October. It is set before the harness takes over the clock.
    clock.setNow(Timestamp::parse(QStringLiteral("2025-11-01T12:00:00Z")).toUtc());
    harness.emplace(clock);
    // Makes the harness's settling wait for the fixture's own quiet condition as well, so one
    // settle call covers both.
    harness->awaitAlso([this] { awaitQuiet(); });
    setAssetBundleRoot(QStringLiteral(VX_DATA_DIR));
    standin->seedDemoClinic();
    standin->addTenant("demo-clinic", "tenant-token-1");
    // The clinic's settings as a first start leaves them.
    for (const auto& p : NimbrelTenantPreferences::builtIn())
      standin->put(v1, "preferences", Json{{"name", p.name.toStdString()}, {"value", p.defaultValue.toStdString()}});
    // This fills patientId, which the patient record below copies, so it has to run first.
    seedPatient();
    patientRecord = std::make_shared<Patient>();
    patientRecord->id = QString::fromStdString(patientId);
    patientRecord->firstName = QStringLiteral("Grace");
    patientRecord->lastName = QStringLiteral("Hopper");
    patientRecord->gender = QStringLiteral("F");
    patientRecord->dob = Timestamp::parse(QStringLiteral("1986-12-09T00:00:00Z"));
    // The patient has to be current before a workspace is built, because the workspace is given no
    // patient of its own.
    container.notifier(providers::currentPatientProvider).set(patientRecord);
    context =
        views::ScreenContext{.container = &container,
                             .router = &router,
                             .services = services.get(),
                             .clock = &clock,
                             .ui = {.navigator = kitPorts.ports().navigator, .toasts = &toasts, .alerts = &alerts}};
  }

  void TearDown() override {
    // The window goes first, while the context it points into is still whole. Tests that close the
    // window themselves set the pointer to null, which makes this delete harmless.
    delete window;
    // Lets work left over from the closed window run out while the harness still exists. The
    // harness is then dropped before the base class tears down, because its wait callback calls
    // back into this fixture.
    harness->settle();
    setAssetBundleRoot(std::nullopt);
    harness.reset();
    StandinTest::TearDown();
  }

  std::string at(const std::string& type, Json attributes, const std::string& time) {
    // The attributes are taken by value, so adding the patient here leaves the caller's object
    // unchanged. That lets examA and examB share one exam.
    attributes["patient_uuid"] = patientId;
    const std::string id = standin->put(v1, type, std::move(attributes));
    // The creation time is set in a second step, after the record has its id. Tests depend on it,
    // as it decides a record's day and which graph is the newest.
    standin->store().setCreatedAt(v1, type, id, time);
    return id;
  }

  void seedPatient() {
    patientId = standin->put(
        v1, "patients", Json{{"first_name", "Grace"}, {"last_name", "Hopper"}, {"gender", "F"}, {"dob", "1986-12-09"}});
    const Json exam = test::reports::imbalancedExam();
    // Two exams with equal readings fall on the same day with a note between them, so only their
    // times decide which is newest. The screening exam sits alone on the 28th, which lets a date
    // query pick it out.
    examA = at("exams", exam, "2025-10-30T10:00:00.000000Z");
    examB = at("exams", exam, "2025-10-30T15:00:00.000000Z");
    note = at("notes", Json{{"note_type", "patient"}, {"note_text", R"([{"insert":"Slept better.\n"}])"}},
              "2025-10-30T12:00:00.000000Z");
    screening = at("exams", test::reports::examAttributes({}, {}, "source", true), "2025-10-28T09:00:00.000000Z");
    // Two presets are marked as default, one for ordinary graphs and one for screenings. "Visit
    // Notes Only" is not, so a test sees it selected only after asking for it.
    standard =
        standin->put(v1, "report-presets", presetAttributes("Standard Report", true, {"graphs_baseline", "notes"}));
    screeningPreset = standin->put(v1, "report-presets", presetAttributes("Screening Report", true, {"scan_summary"}));
    custom = standin->put(v1, "report-presets", presetAttributes("Visit Notes Only", false, {"notes"}));
  }

  // The workspace in a 1280 x 720 window, settled on its first selection and template.
  ReportsWorkspace* open(views::QueryParameters query = {}) {
    // The window owns the layout and the workspace, so deleting the window deletes both. The
    // fixture's workspace pointer dangles from then on until the next call here.
    window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    workspace = new ReportsWorkspace(
        context, [this] { ++closed; }, query, window);
    layout->addWidget(workspace);
    harness->showAt(window, QSize(1280, 720));
    // Ready means three things at once: a template is chosen, the selection has stopped settling
    // and a report has been built at least once. If that doesn't happen, the message prints each
    // of them along with any server error on show.
    EXPECT_TRUE(harness->settle([this] {
      return workspace->model().selectedTemplate() && !workspace->model().isSettling() && workspace->reportBuilds() > 0;
    })) << "template "
        << workspace->model().selectedTemplate().has_value() << " settling " << workspace->model().isSettling()
        << " builds " << workspace->reportBuilds() << " shows "
        << (workspace->findChild<views::AppText*>("serverErrorMessage.text")
                ? workspace->findChild<views::AppText*>("serverErrorMessage.text")->text().toStdString()
                : std::string());
    // The first selection's own settling.
    harness->advance(ReportsWorkspaceModel::settleDelay);
    // After the clock has moved past the settling delay, the work this set off is finished too.
    // Build counts taken by a test after this call are then a stable baseline.
    harness->settle();
    return workspace;
  }

  // Keeps the model's own order, so comparisons against this list also check the order of
  // selection.
  QStringList selected() const {
    QStringList out;
    for (const auto& i : workspace->model().selectedRecords().items()) out << i.uuid;
    return out;
  }
  // Needs a selected template, since the optional is read without a check. A template without a
  // name reads as empty text.
  QString templateName() const { return workspace->model().selectedTemplate()->name.value_or(QString()); }
  // A row can hold several records, so a match on any one of them finds it. The result refers into
  // the index's own rows and should be used at once, not kept across a rebuild.
  const RecordsIndexRow& rowOf(const std::string& uuid) {
    for (const auto& row : workspace->recordsIndex()->rows())
      for (const auto& i : row.items)
        if (i.uuid == QString::fromStdString(uuid)) return row;
    ADD_FAILURE() << "no row of " << uuid;
    return workspace->recordsIndex()->rows().front();
  }
  void settleSelection() {
    // The first wait ends as soon as the model stops settling, and the second completes the work
    // that follows from it, such as the report build.
    EXPECT_TRUE(harness->settle([this] { return !workspace->model().isSettling(); }));
    harness->settle();
  }
  std::vector<Json> deliveries() const {
    std::vector<Json> out;
    for (const auto& r : sent("POST", "/api/v1/exams/vx-actions/update-delivery-info"))
      out.push_back(r.jsonBody()["data"]["attributes"]);
    return out;
  }
  void clickAction(ReportExportAction action) {
    // Goes through the real button, so whether the button accepts the click is part of what is
    // tested.
    QTest::mouseClick(workspace->actions()->button(action), Qt::LeftButton);
  }

  // Optional because it can only be built once SetUp has set the clock, and because TearDown has
  // to end it before the base class.
  std::optional<test::ScreenHarness> harness;
  state::ProviderContainer container;
  views::AppRouter router;
  // The moves go to the router through the kit's navigator; toasts and alerts are recorded.
  views::KitPorts kitPorts{&router, nullptr, nullptr, {}};
  RecordingToasts toasts;
  RecordingAlerts alerts;
  views::ScreenContext context;
  std::shared_ptr<Patient> patientRecord;
  std::string patientId, examA, examB, note, screening, standard, screeningPreset, custom;
  // The fixture deletes window. The workspace below is its child and must not be deleted
  // separately.
  QWidget* window = nullptr;
  ReportsWorkspace* workspace = nullptr;
  int closed = 0;
};

platform::fakes::FakeFileSelection& files(platform::PlatformServices& s) {
  // The cast is unchecked and holds because the fixture's platform services are built from fakes.
  return static_cast<platform::fakes::FakeFileSelection&>(*s.fileSelection());
}

}  // namespace

TEST_F(ReportsWorkspaceTest, FirstSelectionFollowsTheRoute) {
  struct Case {
    views::QueryParameters query;
    QStringList selected;
  };
  // The query decides in turn: a named exam, else a named date, else the newest day. A date
  // without records gives an empty selection and does not fall back to the newest exam.
  const Case cases[] = {
      // Neither: the newest graph row of the most recent day.
      {{}, {QString::fromStdString(examB)}},
      {{{"selected-exam", QString::fromStdString(examA)}}, {QString::fromStdString(examA)}},
      {{{"selected-date", "2025-10-28"}}, {QString::fromStdString(screening)}},
      {{{"selected-date", "2025-10-01"}}, {}},
  };
  for (const auto& c : cases) {
    open(c.query);
    EXPECT_EQ(selected(), c.selected);
    // The next round overwrites the pointer, so the old window is deleted here. Setting it to null
    // keeps TearDown from deleting the last one twice.
    delete window;
    window = nullptr;
    harness->settle();
  }
}

TEST_F(ReportsWorkspaceTest, ScreeningGraphSwitchesTemplateAndBack) {
  open();
  EXPECT_EQ(templateName(), "Standard Report");
  harness->expectEveryFocusableNamed(window);
  // The workspace opens with examB selected, which is a graph already. Without emptying the
  // selection, choosing the screening would raise the one-graph alert instead of switching the
  // template.
  workspace->model().setSelection(RecordSelection());
  workspace->recordsIndex()->toggleRow(rowOf(screening));
  harness->settle();
  EXPECT_EQ(templateName(), "Screening Report");
  EXPECT_TRUE(harness->find(window, "reportElements.screeningWarning")->isVisible());
  harness->screenshot(window, "pdf_export", "reports_workspace_screening");
  // Toggling the same row again removes the screening, which leaves nothing selected and brings
  // the standard template back.
  workspace->recordsIndex()->toggleRow(rowOf(screening));
  harness->settle();
  EXPECT_EQ(templateName(), "Standard Report");
}

TEST_F(ReportsWorkspaceTest, SecondGraphAsksToOpenCompare) {
  open();
  // examB is selected from the start, so examA would be the second graph. The request ends in an
  // alert and the selection stays as it was.
  workspace->recordsIndex()->toggleRow(rowOf(examA));
  ASSERT_EQ(alerts.alerts.size(), 1u);
  EXPECT_EQ(alerts.alerts[0].title, "One Graph Only");
  EXPECT_EQ(alerts.alerts[0].confirmButtonText, "Open Compare");
  EXPECT_EQ(selected(), QStringList{QString::fromStdString(examB)});
  // The route changes a moment after the confirmation, so virtual time has to move before the
  // router is read.
  alerts.alerts[0].onConfirm();
  harness->advance(20ms);
  EXPECT_EQ(router.current().route->name, routes::compare);
  // The exam already selected comes first and the refused one second, joined by a comma.
  EXPECT_EQ(router.queryParameter("exams"), QString::fromStdString(examB + "," + examA));
}

TEST_F(ReportsWorkspaceTest, QuickClicksRebuildTheReportOnce) {
  open();
  const int builds = workspace->reportBuilds();
  const auto clickRow = [&](const std::string& uuid) {
    // The button is looked up again for each click, because the index may have built new rows
    // since the last one.
    auto* row = harness->find<QAbstractButton>(window, "recordsIndex.row." + recordsIndexRowKey(rowOf(uuid)));
    QTest::mouseClick(row, Qt::LeftButton);
    harness->advance(100ms);
  };
  // Starting from examB, the clicks give examB and note, then note alone, then note and examB.
  // This is why the final order has the note first. The clicks are 100 ms apart, within the
  // settling time.
  clickRow(note);
  clickRow(examB);
  clickRow(examB);
  EXPECT_TRUE(workspace->model().isSettling());
  // A click while the change settles does nothing: the button is dimmed.
  clickAction(ReportExportAction::pdf);
  // An export that had started would end in a tip of some kind, so an empty list shows the click
  // was ignored.
  EXPECT_TRUE(toasts.tips.isEmpty());
  settleSelection();
  // Three changes of selection lead to one build, because only the settled state is built.
  EXPECT_EQ(workspace->reportBuilds(), builds + 1);
  EXPECT_EQ(selected(), (QStringList{QString::fromStdString(note), QString::fromStdString(examB)}));
}

TEST_F(ReportsWorkspaceTest, PdfSavedAndDeliveryRecorded) {
  open();
  QTemporaryDir dir;
  const QString path = dir.filePath("report.pdf");
  // This is the path the fake save dialog will answer with.
  files(*services).nextSave = path;
  clickAction(ReportExportAction::pdf);
  // The delivery record is a separate request, so the wait covers both the end of the action and
  // the arrival of that request.
  ASSERT_TRUE(harness->settle([&] { return !workspace->model().busyAction() && deliveries().size() == 1; }));
  ASSERT_TRUE(QFile::exists(path));
  // 612 x 792 points is US Letter, 8.5 by 11 inches at 72 points to the inch.
  EXPECT_TRUE(test::runPdfTool("pdfinfo", {path}).contains(QRegularExpression("Page size:\\s+612 x 792 pts")));
  EXPECT_EQ(toasts.tips, QStringList{"Report saved to '" + path + "' successfully."});
  EXPECT_EQ(deliveries()[0], (Json{{"exam_ids", Json::array({examB})}, {"delivered_via", "pdf"}}));

  // A cancelled save dialog records nothing.
  files(*services).nextSave.clear();
  // The emptied path makes the fake dialog answer as if cancelled. The count below stays at 1, the
  // delivery from the first save.
  clickAction(ReportExportAction::pdf);
  ASSERT_TRUE(harness->settle([&] { return !workspace->model().busyAction(); }));
  EXPECT_EQ(deliveries().size(), 1u);
}

TEST_F(ReportsWorkspaceTest, PrintAndEmail) {
  open();
  auto& printing = static_cast<platform::fakes::FakePrinting&>(*services->printing());
  clickAction(ReportExportAction::print);
  ASSERT_TRUE(harness->settle([&] { return !workspace->model().busyAction() && deliveries().size() == 1; }));
  EXPECT_EQ(printing.printed.size(), 1);
  EXPECT_EQ(deliveries()[0]["delivered_via"], "print");

  std::optional<ReportEmailRequest> mailed;
  // Replaces the step that would open the e-mail drawer, so the request can be examined without
  // any drawer.
  workspace->model().openEmail = [&](ReportEmailRequest request) { mailed = std::move(request); };
  clickAction(ReportExportAction::email);
  ASSERT_TRUE(harness->settle([&] { return mailed.has_value(); }));
  // The attachment travels as base64. Decoded, it must begin with the signature that starts a PDF
  // file.
  EXPECT_TRUE(QByteArray::fromBase64(mailed->base64.toLatin1()).startsWith("%PDF"));
  EXPECT_EQ(mailed->examIds, QStringList{QString::fromStdString(examB)});
  EXPECT_TRUE(mailed->attachmentIds.isEmpty());
  // The e-mail drawer records its own delivery.
  EXPECT_EQ(deliveries().size(), 1u);
}

TEST_F(ReportsWorkspaceTest, FailedExportIsToldAndLogged) {
  open();
  // Capturing has to begin before the export, or its log line would be missed.
  test::LogCapture log;
  Attachment missing;
  missing.id = QStringLiteral("no-such-cover");
  workspace->model().setCoverPage(missing);
  files(*services).nextSave = QDir::temp().filePath("never.pdf");
  harness->settle();
  clickAction(ReportExportAction::pdf);
  ASSERT_TRUE(harness->settle([&] { return !workspace->model().busyAction() && !toasts.errors.isEmpty(); }));
  EXPECT_EQ(toasts.errors, QStringList{"Error generating the report. Please try again."});
  // Exactly one line may match. The name in brackets tells which of the export actions failed.
  EXPECT_TRUE(log.lines.filter("Error exporting report (pdf): ").size() == 1) << log.lines.join("\n").toStdString();
  EXPECT_TRUE(deliveries().empty());
}

TEST_F(ReportsWorkspaceTest, NothingToExportIsTold) {
  // No record exists on this date, so the workspace opens with an empty selection.
  open({{"selected-date", "2025-10-01"}});
  EXPECT_EQ(harness->find<views::AppText>(window, "reportPreview.message")->text(),
            "Select one or more visits from the Records Index to preview the report.");
  // The action is run on the model directly, past its button, to show that the model itself also
  // refuses an empty report.
  spawn(ReportsWorkspaceModel::runAction(&workspace->model(), ReportExportAction::pdf));
  harness->settle();
  EXPECT_EQ(toasts.tips, QStringList{"Nothing in the selected records is included in this report template."});
  // The refusal comes before any attachment is requested.
  EXPECT_TRUE(sent("GET", "/uploads").empty());
  harness->screenshot(window, "pdf_export", "reports_workspace_no_selection");
}

TEST_F(ReportsWorkspaceTest, APatientWithoutVisitsIsToldSo) {
  auto other = std::make_shared<Patient>();
  other->id = QString::fromStdString(standin->put(
      v1, "patients", Json{{"first_name", "Alan"}, {"last_name", "Turing"}, {"gender", "M"}, {"dob", "1962-06-23"}}));
  other->firstName = QStringLiteral("Alan");
  other->lastName = QStringLiteral("Turing");
  other->gender = QStringLiteral("M");
  other->dob = Timestamp::parse(QStringLiteral("1962-06-23T00:00:00Z"));
  // Replaces the patient set in SetUp, and does so before the workspace is built.
  container.notifier(providers::currentPatientProvider).set(other);
  window = new QWidget;
  auto* layout = new QVBoxLayout(window);
  workspace = new ReportsWorkspace(
      context, [this] { ++closed; }, {}, window);
  layout->addWidget(workspace);
  harness->showAt(window, QSize(1280, 720));
  // The label may not exist while the index is loading, so it is looked up again at each use and
  // the wait below checks it for null.
  auto status = [this] { return window->findChild<views::AppText*>("recordsIndex.status"); };
  // Differs from the wait in open() by also requiring the status line to be visible, since for
  // this patient that line is the result to be checked.
  ASSERT_TRUE(harness->settle([&] {
    return workspace->model().selectedTemplate() && status() && status()->isVisible() && workspace->reportBuilds() > 0;
  }));
  harness->advance(ReportsWorkspaceModel::settleDelay);
  harness->settle();
  EXPECT_EQ(status()->text(), "No office visits found.");
  EXPECT_TRUE(workspace->recordsIndex()->rows().empty());
  EXPECT_TRUE(workspace->model().selectedRecords().items().empty());
  EXPECT_EQ(harness->find<views::AppText>(window, "reportPreview.message")->text(),
            "Select one or more visits from the Records Index to preview the report.");
  for (const auto action : {ReportExportAction::print, ReportExportAction::pdf, ReportExportAction::email})
    EXPECT_FALSE(workspace->actions()->button(action)->available()) << memberName(action).toStdString();
  EXPECT_FALSE(window->findChild<QWidget*>("reportPreview.updating")->isVisible());
  harness->screenshot(window, "pdf_export", "reports_workspace_no_visits");
  window->resize(1920, 1080);
  harness->settle();
  harness->screenshot(window, "pdf_export", "reports_workspace_no_visits_1920");
}

// Ada Lovelace's days hold long lists of record types and graphs: in the column the application's
// window leaves, the thumbnails narrow to fit and every row is tall enough for its wrapped types.
TEST_F(ReportsWorkspaceTest, NarrowIndexRowsShowTheirWholeText) {
  // Ada comes from the demo clinic seeded in SetUp. The existing record takes over her id and
  // name, and a patient without a first name reads as empty text and is passed over.
  for (const auto& p : standin->store().all(v1, "patients"))
    if (p.attributes.value("first_name", std::string()) == "Ada") {
      patientRecord->id = QString::fromStdString(p.id);
      patientRecord->firstName = QStringLiteral("Ada");
      patientRecord->lastName = QStringLiteral("Lovelace");
    }
  // If no Ada was found, the record is still Grace's and the layout checks below would run on the
  // wrong data.
  ASSERT_EQ(patientRecord->firstName, "Ada");
  // The provider already holds patientRecord, so it is given a separate copy with the new values.
  container.notifier(providers::currentPatientProvider).set(std::make_shared<Patient>(*patientRecord));
  open();
  // The size changes after the rows have been built, so this also covers rows that have to lay
  // themselves out again.
  window->resize(940, 560);
  harness->settle();
  auto* index = workspace->recordsIndex();
  ASSERT_GE(index->builtRows(), 4);
  int wrapped = 0, thumbnails = 0;
  for (auto* row : index->findChildren<ReportSelectableRow*>()) {
    // Hidden rows are skipped, as their geometry need not be up to date.
    if (!row->isVisible()) continue;
    SCOPED_TRACE(row->accessibleName().toStdString());
    auto* types = row->findChild<views::AppText*>("recordsIndex.rowTypes");
    auto* date = row->findChild<views::AppText*>("recordsIndex.rowDate");
    ASSERT_TRUE(types && date);
    // The label must be at least as tall as its text needs at its present width, and must end
    // inside the row. Together these two checks rule out text that is cut off.
    EXPECT_GE(types->height(), types->heightForWidth(types->width()));
    EXPECT_LE(types->geometry().bottom(), row->height());
    EXPECT_LE(date->geometry().bottom(), types->geometry().top());
    // Taller than two lines of the label's font counts as wrapped.
    if (types->heightForWidth(types->width()) > 2 * QFontMetrics(types->font()).height()) ++wrapped;
    for (auto* thumbnail : row->findChildren<_CachedBaselineThumbnail*>()) {
      ++thumbnails;
      EXPECT_LE(thumbnail->geometry().right(), row->width());
      EXPECT_LE(thumbnail->geometry().bottom(), types->geometry().top());
    }
  }
  // Both counters guard against an empty pass: with no wrapped row or no thumbnail, the checks in
  // the loop would have proved nothing.
  EXPECT_GT(wrapped, 0) << "no row's types wrap here";
  EXPECT_GT(thumbnails, 0);
  harness->screenshot(window, "pdf_export", "reports_workspace_narrow_index");
}

TEST_F(ReportsWorkspaceTest, ClosingMidExportDoesNothingMore) {
  open();
  files(*services).nextSave = QDir::temp().filePath("closed.pdf");
  Attachment cover;
  cover.id = QStringLiteral("no-such-cover");
  workspace->model().setCoverPage(cover);
  harness->settle();
  // The drawer closes while the export waits for its cover page.
  clickAction(ReportExportAction::pdf);
  // The action has to be in progress before the window goes, otherwise the test would not be
  // closing in the middle of an export.
  ASSERT_TRUE(workspace->model().busyAction().has_value());
  delete window;
  window = nullptr;
  // Workers finish first, then the event loop handles what they delivered. Only after both could a
  // late result reach the deleted workspace.
  harness->settleWorkers();
  harness->settle();
  // The fake notes each name suggested to the save dialog, so an empty list means the export never
  // came as far as asking for a path.
  EXPECT_TRUE(files(*services).suggestedNames.isEmpty()) << "no document is assembled";
  EXPECT_TRUE(deliveries().empty());
  EXPECT_TRUE(toasts.tips.isEmpty());
  EXPECT_TRUE(toasts.errors.isEmpty());
}

TEST_F(ReportsWorkspaceTest, TemplateEditorRoundTrip) {
  open();
  // A guarded pointer, which turns null if the model is deleted while the editor is open. The
  // spawned task is suspended over that whole time.
  QPointer<ReportsWorkspaceModel> model(&workspace->model());
  // No template is given, so the route carries "create" in place of an id.
  spawn(ReportsWorkspaceModel::openTemplateEditor(model, std::nullopt));
  harness->settle();
  ASSERT_EQ(router.current().route->name, routes::preferences);
  EXPECT_EQ(router.queryParameter("section"), "report template");
  EXPECT_EQ(router.queryParameter("templateId"), "create");
  // Plays the part of the editor, which leaves the template it had open in this provider. It must
  // be set before the pop, because returning is what makes the workspace read it.
  container.notifier(providers::lastOpenedReportTemplateProvider).set(QString::fromStdString(custom));
  router.pop();
  harness->settle();
  EXPECT_EQ(templateName(), "Visit Notes Only");
}

TEST_F(ReportsWorkspaceTest, TemplatePreviewFollowsEditsOnce) {
  ReportPreset edited;
  edited.name = QStringLiteral("Draft");
  edited.graphsBaseline = true;
  auto* preview = new ReportTemplatePreview(context, edited, std::nullopt, false, {});
  // The preview is a window of its own here, and storing it lets TearDown delete it.
  window = preview;
  harness->showAt(preview, QSize(700, 720));
  // Loaded once every watched value has come (a value that comes later builds the pages again).
  ASSERT_TRUE(harness->settle([&] {
    // Background work is drained at each check, so that its results can arrive while the wait goes
    // on.
    harness->settleWorkers();
    return preview->pane() && !preview->isSettling();
  }));
  // A further quiet stretch lets late values cause their rebuilds now, before the baseline count
  // is taken.
  harness->advance(600ms);
  harness->settleWorkers();
  harness->settle();
  const int builds = preview->pageBuilds();
  // The flags add up in one template, so the third edit carries all three. The preview is still
  // settling 100 ms after each edit, and the single extra build shows that the edits were taken
  // together.
  for (auto flag : {&ReportPreset::notes, &ReportPreset::photos, &ReportPreset::graphsYinYang}) {
    edited.*flag = true;
    preview->setTemplate(edited);
    harness->advance(100ms);
    EXPECT_TRUE(preview->isSettling());
  }
  ASSERT_TRUE(harness->settle([&] { return !preview->isSettling() && preview->pageBuilds() > builds; }));
  harness->settle();
  EXPECT_EQ(preview->pageBuilds(), builds + 1);
  // Photos came with the second edit, so finding it on shows that the applied template kept the
  // earlier edits too.
  EXPECT_TRUE(preview->appliedTemplate().photos.value_or(false));
  harness->screenshot(preview, "pdf_export", "report_template_preview");
}

TEST_F(ReportsWorkspaceTest, PreviewZoomsAndScrollsWithoutPaintingPages) {
  // A stored zoom outside the levels is held to them.
  ASSERT_TRUE(AppPreference::set(prefs::reportPreviewZoom, 5.0));
  // The stored value is read when the workspace opens, so it had to be set beforehand. The 5.0 is
  // held to the top level, 3.0, where zooming in is disabled.
  open();
  auto* pane = workspace->preview();
  EXPECT_EQ(pane->zoom(), 3.0);
  EXPECT_EQ(harness->find<QAbstractButton>(window, "reportPreview.zoom")->text(), "300%");
  EXPECT_FALSE(harness->find(window, "reportPreview.zoomIn")->isEnabled());
  // A click on the percentage goes back to 100% and stores that value as well.
  QTest::mouseClick(harness->find<QAbstractButton>(window, "reportPreview.zoom"), Qt::LeftButton);
  EXPECT_EQ(pane->zoom(), 1.0);
  EXPECT_EQ(AppPreference::get(prefs::reportPreviewZoom), 1.0);
  harness->settle();
  harness->screenshot(window, "pdf_export", "reports_workspace_100");
  ReportSheetView* sheet = pane->sheet();
  // Taken after settling, as the baseline for the claim that scrolling and zooming lay out nothing
  // again.
  const int recordings = sheet->recordings();
  auto* bar = harness->find<QScrollArea>(window, "reportPreview.scroll")->verticalScrollBar();
  // The column is narrower than a sheet here: the sheet fills it, less the padding.
  const int fitted = sheet->width();
  EXPECT_LE(fitted, 612);
  // The maximum viewport size is what Qt gives with no scroll bars shown, so the vertical bar's
  // width is taken off to get the room the sheet really has.
  EXPECT_EQ(fitted, qRound(ReportZoom::layout(
                               pane->findChild<QScrollArea*>("reportPreview.scroll")->maximumViewportSize().width() -
                                   bar->sizeHint().width(),
                               1.0)
                               .sheet));
  for (int step = 0; step < 5; ++step) {
    bar->setValue(bar->value() + 300);
    harness->processEvents();
    // Repaints at once, so each scroll position is drawn and not merged with the next one.
    sheet->repaint();
  }
  QTest::mouseClick(harness->find<QAbstractButton>(window, "reportPreview.zoomIn"), Qt::LeftButton);
  EXPECT_EQ(pane->zoom(), 1.25);
  QTest::mouseClick(harness->find<QAbstractButton>(window, "reportPreview.zoomIn"), Qt::LeftButton);
  QTest::mouseClick(harness->find<QAbstractButton>(window, "reportPreview.zoomIn"), Qt::LeftButton);
  // The level is 1.25 after one click and 2.0 after three, so the steps follow fixed levels.
  EXPECT_EQ(pane->zoom(), 2.0);
  harness->settle();
  harness->screenshot(window, "pdf_export", "reports_workspace_200");
  // Twice the fitted width, with one pixel allowed for rounding.
  EXPECT_NEAR(sheet->width(), 2 * fitted, 1);
  EXPECT_GT(harness->find<QScrollArea>(window, "reportPreview.scroll")->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(sheet->recordings(), recordings) << "scrolling and zooming lay out no page";
  // Shows that the sheet was in fact painted. Without it, the unchanged recording count could also
  // come from a sheet that drew nothing.
  EXPECT_GT(sheet->tilesDrawn(), 0);
  QTest::mouseClick(harness->find<QAbstractButton>(window, "reportPreview.expand"), Qt::LeftButton);
  harness->settle();
  EXPECT_FALSE(workspace->recordsIndex()->isVisible());
  harness->screenshot(window, "pdf_export", "reports_workspace_expanded");
  window->resize(1920, 1080);
  // The same button puts the index back, here after the window has grown. Names are then checked
  // again in this wider layout.
  QTest::mouseClick(harness->find<QAbstractButton>(window, "reportPreview.expand"), Qt::LeftButton);
  harness->settle();
  harness->expectEveryFocusableNamed(window);
  harness->screenshot(window, "pdf_export", "reports_workspace_200");
}
