/*
 * Keeps the state behind the report template form: a sorted copy of the templates, a map from
 * drop-down entries to places in that copy, the selection, and the form's flags, cover and
 * snapshot. Two numberings run through it: an entry counts custom templates only, while a position
 * counts the whole sorted copy. initIndexMaps builds the copy and the map, after which a template
 * can be selected by id or by entry. fillForm then loads a preset and sets the baseline that
 * formChanged compares with, and previewTemplate turns the current flags back into a preset.
 */
#include "views/screens/preferences/report_template_section_controller.h"

#include <algorithm>

#include "views/screens/preferences/preferences_strings.h"

namespace vx::views::report_template {
namespace ps = preferences_strings;

const std::array<ContentFlag, flagCount>& contentFlags() {
  using P = ReportPreset;
  // Each row ties a form field to a member pointer, so fillForm and previewTemplate can loop over
  // the switches instead of naming them. A new switch needs a row here and a higher flagCount: a
  // surplus row does not compile, but a missing one leaves an empty row with a null member
  // pointer. The last row has no label because no group shows it.
  static const std::array<ContentFlag, flagCount> flags{{
      {ps::scanSummary, QStringLiteral("scan_summary"), &P::scanSummary},
      {ps::meridianBalanceSummary, QStringLiteral("meridian_balance_summary"), &P::meridianBalanceSummary},
      {ps::meridianFunctionInformation, QStringLiteral("graphs_information"), &P::graphsInformation},
      {ps::carePlanSummary, QStringLiteral("insights_page"), &P::insightsPage},
      {ps::baseline, QStringLiteral("graphs_baseline"), &P::graphsBaseline},
      {ps::yinYang, QStringLiteral("graphs_yin_yang"), &P::graphsYinYang},
      {ps::horaryBar, QStringLiteral("graphs_energy_cycle"), &P::graphsEnergyCycle},
      {ps::horaryRound, QStringLiteral("graphs_horary"), &P::graphsHorary},
      {ps::fiveElementsBar, QStringLiteral("graphs_by_element"), &P::graphsByElement},
      {ps::fiveElementsRound, QStringLiteral("graphs_five_elements"), &P::graphs5Elements},
      {ps::ratios, QStringLiteral("graphs_ratios"), &P::graphsRatios},
      {ps::orbSummary, QStringLiteral("graphs_orb"), &P::graphsOrb},
      {ps::orbSimple, QStringLiteral("graphs_orb_simple"), &P::graphsOrbSimple},
      {ps::orbExpert, QStringLiteral("graphs_orb_expert"), &P::graphsOrbExpert},
      {ps::musculoskeletal, QStringLiteral("graphs_musculoskeletal"), &P::graphsMusculoskeletal},
      {ps::acupuncturePoints, QStringLiteral("clinic_treatment_points"), &P::clinicTreatmentPoints},
      {ps::expandedCare, QStringLiteral("clinic_expanded_care"), &P::clinicExpandedCare},
      {ps::treatmentPoints, QStringLiteral("home_treatment_points"), &P::homeTreatmentPoints},
      {ps::homecare, QStringLiteral("home_homecare"), &P::homeHomecare},
      {ps::tcmPatterns, QStringLiteral("dietary_tcm_patterns"), &P::dietaryTcmPatterns},
      {ps::foodList, QStringLiteral("dietary_food_list"), &P::dietaryFoodList},
      {ps::notesLabel, QStringLiteral("notes"), &P::notes},
      {ps::attachmentsLabel, QStringLiteral("attachments"), &P::attachments},
      {ps::chiefComplaints, QStringLiteral("chief_complaints"), &P::chiefComplaints},
      {ps::photos, QStringLiteral("photos"), &P::photos},
      {ps::locations, QStringLiteral("location_indications"), &P::locationIndications},
      {QString(), graphChangesField, &P::graphsGraphChanges},
  }};
  return flags;
}

const QList<FlagGroup>& flagGroups() {
  // The field names must match those in contentFlags letter for letter, as they are the only link
  // between a checkbox and its switch. The groups name 26 of the 27 fields, leaving out
  // graphChangesField.
  static const QList<FlagGroup> groups{
      {ps::summaryAndEducation,
       {QStringLiteral("scan_summary"), QStringLiteral("meridian_balance_summary"),
        QStringLiteral("graphs_information"), QStringLiteral("insights_page")},
       {},
       {},
       {}},
      {ps::graphsHeading,
       {QStringLiteral("graphs_baseline"), QStringLiteral("graphs_yin_yang"), QStringLiteral("graphs_energy_cycle"),
        QStringLiteral("graphs_horary"), QStringLiteral("graphs_by_element"), QStringLiteral("graphs_five_elements")},
       {QStringLiteral("graphs_ratios"), QStringLiteral("graphs_orb"), QStringLiteral("graphs_orb_simple"),
        QStringLiteral("graphs_orb_expert"), QStringLiteral("graphs_musculoskeletal")},
       {},
       {}},
      {ps::treatmentsHeading,
       {QStringLiteral("clinic_treatment_points"), QStringLiteral("clinic_expanded_care")},
       {QStringLiteral("home_treatment_points"), QStringLiteral("home_homecare")},
       ps::inClinic,
       ps::atHome},
      {ps::dietaryHeading, {QStringLiteral("dietary_tcm_patterns"), QStringLiteral("dietary_food_list")}, {}, {}, {}},
      {ps::allNotesHeading,
       {QStringLiteral("notes"), QStringLiteral("attachments"), QStringLiteral("chief_complaints"),
        QStringLiteral("photos"), QStringLiteral("location_indications")},
       {},
       {},
       {}},
  };
  return groups;
}

// Reduces values of different types to one text, so a bool true equals the text "true", and an
// invalid value equals an empty text, both giving "null".
QString textForm(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return QStringLiteral("null");
  if (value.typeId() == QMetaType::Bool) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  const QString text = value.toString();
  return text.isEmpty() ? QStringLiteral("null") : text;
}

QString entryLabel(const ReportPreset& preset, int entry) {
  if (preset.name && !preset.name->isEmpty()) return *preset.name;
  return ps::templatePrefix + QString::number(entry + 1);
}

QString coverLabel(const Attachment& cover) {
  if (cover.description && !cover.description->isEmpty()) return *cover.description;
  if (cover.filename && !cover.filename->isEmpty()) return *cover.filename;
  return ps::coverPageHeading;
}

// Follows indexMap_, so the item at place n of the result is drop-down entry n.
QList<ReportPreset> ReportTemplateSectionController::customTemplates() const {
  QList<ReportPreset> out;
  for (int at : indexMap_) out << templates_[at];
  return out;
}

// The pointer leads into templates_, so use it before the next initIndexMaps or refresh and don't
// keep it.
const ReportPreset* ReportTemplateSectionController::currentTemplate() const {
  if (currentPosition_ < 0 || currentPosition_ >= templates_.size()) return nullptr;
  return &templates_[currentPosition_];
}

void ReportTemplateSectionController::initIndexMaps(const QList<ReportPreset>& list) {
  QList<ReportPreset> sorted = list;
  // The sort is stable, so templates whose names differ only in case keep the order they came in.
  std::stable_sort(sorted.begin(), sorted.end(), [](const ReportPreset& a, const ReportPreset& b) {
    return a.name.value_or(QString()).toLower() < b.name.value_or(QString()).toLower();
  });
  // Custom templates named "beta" and "" with a default "Alpha" sort to "", "Alpha", "beta",
  // giving the map 0, 2: entry 1 stands at position 2. The map is valid only for this order, so
  // both are replaced together.
  QList<int> map;
  for (int i = 0; i < sorted.size(); ++i)
    if (!sorted[i].isDefault.value_or(false)) map << i;
  templates_ = std::move(sorted);
  indexMap_ = std::move(map);
}

void ReportTemplateSectionController::refresh(const QList<ReportPreset>& list) {
  // Records are overwritten in place and never re-sorted, even after a rename, because indexMap_
  // and currentPosition_ hold places in this list. Templates absent from the incoming list keep
  // their old record, and new ones are not added.
  for (ReportPreset& shown : templates_) {
    // Two empty optionals compare equal, so without this check a template with no id would take
    // over the first incoming record that has none.
    if (!shown.id) continue;
    const auto it = std::find_if(list.begin(), list.end(), [&](const ReportPreset& p) { return p.id == shown.id; });
    if (it != list.end()) shown = *it;
  }
}

bool ReportTemplateSectionController::setCurrentIndexFromTemplateId(const std::optional<QString>& id) {
  // The result is false even though the position may have moved, since no entry was looked up.
  if (!id) {
    if (!indexMap_.isEmpty()) currentPosition_ = indexMap_.front();
    return false;
  }
  const auto it = std::find_if(templates_.begin(), templates_.end(), [&](const ReportPreset& p) { return p.id == id; });
  if (it == templates_.end()) return false;
  currentPosition_ = int(it - templates_.begin());
  // The position found above counts default templates too, so the entry has to be searched for
  // separately.
  for (int entry = 0; entry < indexMap_.size(); ++entry)
    if (templates_[indexMap_[entry]].id == id) {
      selectedEntry_ = entry;
      break;
    }
  return true;
}

bool ReportTemplateSectionController::changeTemplate(const std::optional<int>& entry) {
  // The range check must come before the lookup, as indexing a QList out of range is undefined.
  if (!entry || *entry < 0 || *entry >= indexMap_.size()) return false;
  currentPosition_ = indexMap_[*entry];
  selectedEntry_ = *entry;
  return currentTemplate() != nullptr;
}

ReportTemplateSectionController::DeleteStep ReportTemplateSectionController::deleteStep() const {
  if (customEmpty()) return DeleteStep::nothing;
  const ReportPreset* current = currentTemplate();
  return current && current->id ? DeleteStep::confirm : DeleteStep::warn;
}

QVariantMap ReportTemplateSectionController::fillForm(const ReportPreset& preset) {
  QVariantMap values;
  for (const ContentFlag& f : contentFlags()) {
    // A switch the preset leaves unset counts as off, so flags_ and the form get a definite bool
    // for each field.
    const bool on = (preset.*f.flag).value_or(false);
    flags_[f.field] = on;
    values.insert(f.field, on);
  }
  // A cover without an id is dropped here, which is what makes reading its id on the next line
  // valid.
  cover_ = preset.attachment && preset.attachment->id ? preset.attachment : std::nullopt;
  values.insert(coverField, cover_ ? QVariant(*cover_->id) : QVariant());
  // Later setFlag and setCover calls leave the snapshot alone, so it stays the baseline until the
  // next fillForm.
  snapshot_ = values;
  return values;
}

bool ReportTemplateSectionController::formChanged(const QVariantMap& formValues) const {
  // Only the fields passed in are compared. With notes stored as false, a form value of false or
  // "false" is no change, while true is; an empty cover text matches a stored null cover.
  for (auto it = formValues.cbegin(); it != formValues.cend(); ++it) {
    // fillForm puts neither field in the snapshot, so without this skip their mere presence would
    // count as a change.
    if (it.key() == templateField || it.key() == nameField) continue;
    const auto stored = snapshot_.constFind(it.key());
    if (stored == snapshot_.cend() || textForm(*stored) != textForm(it.value())) return true;
  }
  return false;
}

void ReportTemplateSectionController::setFlag(const QString& field, std::optional<bool> on) {
  flags_[field] = on.value_or(false);
}

ReportPreset ReportTemplateSectionController::previewTemplate() const {
  ReportPreset preview;
  // A field that was never set reads as false through flag, so the preview has no unset switch
  // among those listed.
  for (const ContentFlag& f : contentFlags()) preview.*f.flag = flag(f.field);
  return preview;
}

}  // namespace vx::views::report_template
