// The demo clinic's report data read back through the application's records and report pages:
// its templates, cover page and logo; Ada's day of two scans and a note, today's visit with every
// kind of record and a plan filling every care card, her screening day, and the clinic's texts
// for the channels her follow-up scan finds imbalanced.

#include <gtest/gtest.h>

#include <QImage>
#include <QPdfDocument>
#include <QTemporaryDir>

#include "data_layer/models/attachment.h"
#include "data_layer/models/meridian_information.h"
#include "data_layer/models/office_visit.h"
#include "data_layer/models/patient.h"
#include "data_layer/models/report_preset.h"
#include "data_layer/models/treatment_plan.h"
#include "pdf_tools.h"
#include "report_fixture.h"
#include "standin_fixture.h"
#include "views/screens/reports/pages/report_all_notes.h"
#include "views/screens/reports/report_canvas.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::test {
namespace {

using views::reports::ReportAllNotes;
using views::reports::ReportCanvas;
using views::reports::ReportGraphData;

class DemoReportDataTest : public StandinTest {
protected:
  void SetUp() override {
    // The base set-up comes first because the next lines already use `standin` and the store.
    StandinTest::SetUp();
    standin->seedDemoClinic();
    // The demo tenant and user tokens are stored before the first fetch below.
    store().values.insert(QStringLiteral("preference_tenant_token_key"),
                          QString::fromLatin1(standin::kDemoTenantToken));
    store().values.insert(QStringLiteral("preference_user_bearer_token_key"),
                          QString::fromLatin1(standin::kDemoUserToken));
    // The seeded store is used just to find the id; the patient itself is read through the
    // application's own fetch. If several patients had this first name, the last would be kept.
    for (const auto& p : standin->store().all("api/v1", "patients"))
      if (p.attributes.value("first_name", std::string()) == "Ada")
        ada = std::make_shared<const Patient>(run(Patient().fetchById(QString::fromStdString(p.id))));
    // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
    // `ada` without checking it.
    ASSERT_TRUE(ada);
  }

  // The file of a clinic attachment of this flag, which must be the only one.
  QByteArray clinicFile(const char* flag) {
    // The count is an EXPECT because ASSERT macros need a function returning void; the empty case
    // is therefore handled by hand and gives empty bytes.
    const auto found = run(Attachment().fetchMany(Json{{"flag", flag}}));
    EXPECT_EQ(found.resources.size(), 1) << flag;
    if (found.resources.isEmpty()) return {};
    // The content arrives as base64 text and is decoded here to the raw file bytes.
    return QByteArray::fromBase64(run(Attachment().retrieveFileContent(*found.resources.front().id)).toLatin1());
  }
  // An unknown name records a test failure and returns a default template, so the caller carries
  // on instead of crashing.
  ReportPreset preset(const QString& name) const {
    for (const ReportPreset& p : presets)
      if (p.name == name) return p;
    ADD_FAILURE() << "no template " << name.toStdString();
    return {};
  }
  // The report's pages of these records, by key, with the clinic's channel texts.
  std::vector<ReportCanvas::Page> pages(const ReportPreset& t, const QList<OfficeVisitItem>& records) {
    // inputsOf fills in the fixture's patient and made-up texts; the next two lines replace them
    // with the clinic's. The graph data gets the same patient and preferences as the inputs.
    views::reports::ReportCanvasInputs inputs = reports::inputsOf(t, {records.begin(), records.end()});
    inputs.patient = ada;
    inputs.meridianInformations = texts;
    return ReportCanvas::pages(inputs, std::make_shared<ReportGraphData>(false, ada, inputs.preferences), {});
  }
  static QStringList kinds(const QList<OfficeVisitItem>& items) {
    QStringList out;
    for (const auto& item : items) out << item.type;
    return out;
  }
  // The pointer leads into the given list, so it holds only while that list lives unchanged; null
  // means no such record.
  static const OfficeVisitItem* firstOf(const QList<OfficeVisitItem>& items, const QString& type) {
    for (const auto& item : items)
      if (item.type == type) return &item;
    return nullptr;
  }

  pdf_tools::AssetRoot assets;
  std::shared_ptr<const Patient> ada;
  QList<ReportPreset> presets;
  QList<reference::MeridianInformation> texts;
};

TEST_F(DemoReportDataTest, TheTemplatesCoverPageAndLogoAreTheOnesTheReportsRead) {
  // The attachment relation is named in the fetch because the cover page checks below read it from
  // the templates.
  presets = run(ReportPreset().fetchMany({QStringLiteral("attachment")})).resources;
  ASSERT_EQ(presets.size(), 3);
  const ReportPreset standard = preset(QStringLiteral("Standard Report"));
  const ReportPreset screening = preset(QStringLiteral("Screening Report"));
  EXPECT_EQ(standard.isDefault, true);
  EXPECT_EQ(screening.isDefault, true);
  std::optional<ReportPreset> custom;
  for (const ReportPreset& p : presets) {
    EXPECT_FALSE(p.lastUsedAt.has_value()) << "the first choice falls to the standard report";
    EXPECT_TRUE(p.description && !p.description->isEmpty());
    // An unset isDefault also differs from true, so it counts as custom. With three templates and
    // two defaults, one is left.
    if (p.isDefault != true) custom = p;
  }
  ASSERT_TRUE(custom);
  ASSERT_TRUE(custom->attachment && custom->attachment->id);
  const auto covers = run(Attachment().fetchMany(Json{{"flag", "report cover page"}})).resources;
  ASSERT_EQ(covers.size(), 1);
  EXPECT_EQ(custom->attachment->id, covers.front().id) << "the clinic's own template has the cover page";
  // An attachment without an id counts as no cover page.
  EXPECT_FALSE(standard.attachment && standard.attachment->id);

  QTemporaryDir folder;
  const QString coverPath = folder.filePath(QStringLiteral("cover.pdf"));
  QFile file(coverPath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(clinicFile("report cover page"));
  // Closing flushes the bytes to disk before the PDF reader opens the same path.
  file.close();
  QPdfDocument cover;
  cover.load(coverPath);
  ASSERT_EQ(cover.pageCount(), 1);
  // US Letter in points: 8.5 x 72 = 612 by 11 x 72 = 792.
  EXPECT_EQ(cover.pagePointSize(0), QSizeF(612, 792));
  const QImage logo = QImage::fromData(clinicFile("clinic_logo"));
  EXPECT_FALSE(logo.isNull());
}

TEST_F(DemoReportDataTest, AdasVisitsMakeThePagesTheirTemplatesAskFor) {
  presets = run(ReportPreset().fetchMany({QStringLiteral("attachment")})).resources;
  texts = run(reference::MeridianInformation().fetchMany());
  const OfficeVisit visit = run(OfficeVisit().retrieve(ada->id.value_or(QString())));
  ASSERT_TRUE(visit.records);
  const auto& days = *visit.records;
  ASSERT_FALSE(days.empty());

  // Today: a scan after an earlier one, the plan and one record of every other kind.
  const QList<OfficeVisitItem>& today = days.front().second;
  QStringList todayKinds = kinds(today);
  // Sorted so that the check covers which kinds are there, not the order of the records.
  todayKinds.sort();
  EXPECT_EQ(todayKinds, QStringList({"attachment", "complaint snapshot", "graph", "location indication", "note",
                                     "patient image", "treatment plan"}));
  const OfficeVisitItem* plan = firstOf(today, QStringLiteral("treatment plan"));
  const OfficeVisitItem* scan = firstOf(today, QStringLiteral("graph"));
  ASSERT_TRUE(plan && scan);
  ASSERT_TRUE(scan->data.contains("previous_exam"));

  // The plan fills every care card: a pair of one divergence, the master oscillation point, points
  // at home, custom treatments of two categories in the clinic and at home, a note, patterns and a
  // highlighted food.
  const TreatmentPlan read = TreatmentPlan::fromOfficeVisitItem(*plan);
  const QList<TreatmentPlanPoint> points = read.sortedPoints();
  bool paired = false, oscillation = false;
  for (qsizetype i = 0; i < points.size(); ++i) {
    // A pair means two neighbours in sorted order that are both in group 2: groups 1, 2, 2 make it
    // true at i = 2, while 2, 1, 2 never do.
    paired = paired || (i > 0 && points[i].group() == 2 && points[i - 1].group() == 2);
    oscillation = oscillation || points[i].itemDisplayName() == "Master Osc. Point";
  }
  EXPECT_TRUE(paired);
  EXPECT_TRUE(oscillation);
  EXPECT_TRUE(read.hasHomeTreatmentPoints() && read.hasExpandedCare() && read.hasHomecare() && read.hasNotes());
  QSet<QString> categories;
  // The set folds repeated categories together. A recommendation without a category would add the
  // empty string as a category of its own.
  for (const auto& r : read.recommendations.value_or(QList<TreatmentPlanRecommendation>()))
    categories << r.category.value_or(QString());
  EXPECT_EQ(categories.size(), 2);

  const ReportPreset standard = preset(QStringLiteral("Standard Report"));
  QStringList keys;
  QStringList planTexts, dietTexts, notesTexts;
  // Each text list is overwritten by a later page of the same kind; the key list checked below
  // allows one page of each.
  for (const auto& page : pages(standard, today)) {
    keys << page.key;
    if (page.key.startsWith("treatment-plan-")) planTexts = reports::textsOf(page.node);
    if (page.key.startsWith("dietary-")) dietTexts = reports::textsOf(page.node);
    if (page.key == "all-notes") notesTexts = reports::textsOf(page.node);
  }
  // The order matters here: it is the order of the pages in the report. The plan and dietary pages
  // carry the plan's uuid in their keys.
  EXPECT_EQ(keys, QStringList({"scan-summary", "understanding-your-balance", "meridian-balance-graph",
                               "additional-graphs", "meridian-function", "treatment-plan-" + plan->uuid,
                               "dietary-" + plan->uuid, "all-notes", "insights"}));
  // QStringList::contains compares whole entries, so each title must be the full text of one node.
  for (const char* card : {"Acupuncture Points", "Expanded Care", "Homecare", "Treatment Points at Home",
                           "Treatment Plan Notes", "Master Osc. Point"})
    EXPECT_TRUE(planTexts.contains(card)) << card << " in " << planTexts.join('|').toStdString();
  for (const char* card : {"TCM Patterns", "Qi Deficiency", "Oats"})
    EXPECT_TRUE(dietTexts.contains(card)) << card << " in " << dietTexts.join('|').toStdString();
  // These may be part of a longer text, so the entries are joined and searched as one string.
  for (const char* text : {"home-exercises.pdf", "Lower back stiffness"})
    EXPECT_TRUE(notesTexts.join('\n').contains(text)) << text << " in " << notesTexts.join('|').toStdString();
  QStringList printed;
  // Of today's seven kinds, the graph and the treatment plan are not among the printed notes,
  // which leaves five.
  for (const auto& item :
       ReportAllNotes::itemsFor(standard, {today.begin(), today.end()}, ReportAllNotes::printedTypes()))
    printed << item.type;
  printed.sort();
  EXPECT_EQ(printed, QStringList({"attachment", "complaint snapshot", "location indication", "note", "patient image"}));

  // The clinic has its text for every channel the follow-up scan finds imbalanced.
  ReportGraphData analyses(false, ada, reports::tenantDefaults());
  const auto analysis = analyses.of(*scan);
  ASSERT_TRUE(analysis && analysis->treatment);
  int imbalanced = 0;
  for (const auto& m : analysis->treatment->meridians) {
    // Maps the analysed state to the sign the texts are filed under, "High" to "+" for example; a
    // channel in any other state needs no text and is skipped.
    const QString sign = m->state == "High" ? "+" : m->state == "Low" ? "-" : m->state == "Split" ? "X" : "";
    if (sign.isEmpty()) continue;
    ++imbalanced;
    bool found = false;
    for (const auto& t : texts)
      found = found || (t.meridianAbbrev == m->name && t.imbalanceSign == sign && t.text && !t.text->isEmpty());
    EXPECT_TRUE(found) << m->name.toStdString() << " " << sign.toStdString();
  }
  // Without this, a scan with no imbalance would pass the loop having checked nothing.
  EXPECT_GT(imbalanced, 0);

  // A day of a scan, a follow-up scan of it and a note; a day of a screening scan.
  int twoScanDays = 0, screeningDays = 0;
  for (const auto& [day, items] : days) {
    QStringList dayKinds = kinds(items);
    // Unsorted on purpose: the note comes first, then the follow-up at index 1 and the scan it
    // follows at index 2, which the next check relies on.
    if (dayKinds == QStringList({"note", "graph", "graph"})) {
      ++twoScanDays;
      // A missing previous exam falls back to an empty uuid, which fails the comparison instead of
      // throwing.
      EXPECT_EQ(items[1].data.value("previous_exam", Json::object()).value("uuid", std::string()),
                items[2].uuid.toStdString())
          << day.toStdString();
    }
    // The kinds are compared first, so items[0] is read only when the day holds exactly one
    // record.
    if (dayKinds == QStringList({"graph"}) && items[0].data["exam"].value("screening_mode", false)) {
      ++screeningDays;
      QStringList screeningKeys;
      for (const auto& page : pages(preset(QStringLiteral("Screening Report")), items)) screeningKeys << page.key;
      // Three pages, against the nine that the standard report makes of today's visit.
      EXPECT_EQ(screeningKeys, QStringList({"scan-summary", "meridian-balance-graph", "meridian-function"}));
    }
  }
  // The checks inside the loop run only on matching days, so these counts prove that each kind of
  // day was met once.
  EXPECT_EQ(twoScanDays, 1);
  EXPECT_EQ(screeningDays, 1);
}

}  // namespace
}  // namespace vx::test
