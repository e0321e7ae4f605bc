/*
 * Builds the records, patient, texts and templates that the report page tests feed in. graphItem
 * wraps exam attributes in a visit record; inputsOf gathers such records with the patient, default
 * preferences and channel texts; contextOf then carries those inputs on to a page context. textsOf
 * works from the other end, reading back the texts of a finished node tree.
 */
#include "report_fixture.h"

#include "../core/analysis_support.h"
#include "print/print_text.h"

namespace vx::test::reports {

namespace {

// The position here is the index into the left and right arrays of examAttributes, so reordering
// this list moves each reading to another channel.
const std::array<const char*, 12> channels = {"lu", "pc", "ht", "si", "te", "li", "sp", "lr", "ki", "bl", "gb", "st"};

}  // namespace

Json examAttributes(const std::array<int, 12>& left, const std::array<int, 12>& right, const QString& method,
                    bool screening) {
  Json exam = Json::object();
  exam["method"] = method.toStdString();
  // The side letter goes before the channel name: i = 2 writes "lht" from left[2] and "rht" from
  // right[2].
  for (int i = 0; i < 12; ++i) {
    exam[std::string("l") + channels[i]] = left[i];
    exam[std::string("r") + channels[i]] = right[i];
  }
  exam["screening_mode"] = screening;
  return exam;
}

// The widest left-right gaps are at ht (130 against 95) and ki (95 against 130); the other
// channels differ by 10 at most.
Json imbalancedExam() {
  return examAttributes({92, 110, 130, 75, 101, 98, 140, 60, 95, 100, 120, 85},
                        {88, 112, 95, 70, 104, 99, 150, 62, 130, 101, 118, 80});
}

Json earlierExam() {
  return examAttributes({100, 100, 120, 80, 100, 100, 130, 70, 100, 100, 110, 90},
                        {100, 100, 110, 80, 100, 100, 135, 70, 110, 100, 110, 90});
}

// A missing exam leaves its key out of the data instead of writing null. The previous exam is a
// nested record whose own data is the bare attributes, with an id derived from this one: "a" gives
// "a-previous". Its timestamps are fixed whatever `time` is, so pass a later time to keep the
// order true.
OfficeVisitItem graphItem(const QString& uuid, const QString& time, std::optional<Json> exam,
                          std::optional<Json> previous) {
  OfficeVisitItem out = item(uuid, time, "graph");
  if (exam) out.data["exam"] = *exam;
  if (previous) {
    Json p = Json::object();
    p["uuid"] = (uuid + "-previous").toStdString();
    p["created_at"] = "2025-09-01T15:00:00Z";
    p["updated_at"] = "2025-09-01T15:00:00Z";
    p["last_edited_by"] = nullptr;
    p["data"] = *previous;
    out.data["previous_exam"] = p;
  }
  return out;
}

OfficeVisitItem item(const QString& uuid, const QString& time, const QString& type) {
  OfficeVisitItem out;
  out.type = type;
  out.title = type;
  out.uuid = uuid;
  out.createdAt = Timestamp::parse(QString(time));
  out.updatedAt = out.createdAt;
  return out;
}

TenantPreferences tenantDefaults() { return defaults(); }

std::shared_ptr<const Patient> patient() {
  auto p = std::make_shared<Patient>();
  p->id = QStringLiteral("patient-1");
  p->firstName = QStringLiteral("Ada");
  p->lastName = QStringLiteral("Lovelace");
  p->gender = QStringLiteral("F");
  p->dob = Timestamp::parse(QStringLiteral("1985-12-10T00:00:00Z"));
  return p;
}

// Yields 12 x 3 = 36 entries, such as "LU" with "+". The abbreviation is upper case, while the
// uuid keeps the lower-case name, as in "lu+".
QList<reference::MeridianInformation> meridianTexts() {
  QList<reference::MeridianInformation> out;
  for (const char* name : channels) {
    for (const char* sign : {"+", "-", "X"}) {
      reference::MeridianInformation info;
      info.uuid = QString::fromLatin1(name) + QString::fromLatin1(sign);
      info.meridianAbbrev = QString::fromLatin1(name).toUpper();
      info.imbalanceSign = QString::fromLatin1(sign);
      info.text = QStringLiteral(R"([{"insert":"The %1 channel in this state.\nA second paragraph.\n"}])")
                      .arg(*info.meridianAbbrev);
      out.append(info);
    }
  }
  return out;
}

// Each switch is a pointer to a member of ReportPreset; those not listed keep their
// default-constructed value.
ReportPreset templateWith(const std::vector<std::optional<bool> ReportPreset::*>& switches) {
  ReportPreset t;
  for (auto s : switches) t.*s = true;
  return t;
}

ReportPreset everyExamSwitch() {
  using P = ReportPreset;
  return templateWith({&P::scanSummary, &P::meridianBalanceSummary, &P::insightsPage, &P::graphsBaseline,
                       &P::graphsYinYang, &P::graphsEnergyCycle, &P::graphsOrb, &P::graphsOrbSimple,
                       &P::graphsOrbExpert, &P::graphsHorary, &P::graphs5Elements, &P::graphsByElement,
                       &P::graphsRatios, &P::graphsInformation, &P::graphsGraphChanges, &P::graphsMusculoskeletal});
}

// Records are keyed by uuid, so two with the same uuid end up as one, the later.
views::reports::ReportCanvasInputs inputsOf(const ReportPreset& reportTemplate, std::vector<OfficeVisitItem> records) {
  views::reports::ReportCanvasInputs inputs;
  inputs.reportTemplate = reportTemplate;
  inputs.patient = patient();
  for (auto& r : records) inputs.selectedRecords[r.uuid] = r;
  inputs.preferences = tenantDefaults();
  inputs.meridianInformations = meridianTexts();
  return inputs;
}

// The selected records are not carried over; a test hands its records to the page itself.
views::reports::ReportPageContext contextOf(const views::reports::ReportCanvasInputs& inputs) {
  views::reports::ReportPageContext context;
  context.reportTemplate = inputs.reportTemplate;
  context.patient = inputs.patient;
  context.preferences = inputs.preferences;
  context.meridianInformations = inputs.meridianInformations;
  context.graphData = std::make_shared<views::reports::ReportGraphData>(false, inputs.patient, inputs.preferences);
  return context;
}

// Spans are joined per node, so a sentence split by styling comes back as one entry.
QStringList textsOf(const pdf::NodePtr& root) {
  QStringList out;
  pdf::visitTree(root, [&](const pdf::NodePtr& node) {
    if (const auto* t = dynamic_cast<const pdf::TextNode*>(node.get())) {
      QString whole;
      for (const auto& span : t->spans()) whole += span.text;
      out << whole;
    }
  });
  return out;
}

}  // namespace vx::test::reports
