/*
 * Holds the report templates and carries the editor's changes to the service, then mirrors them in
 * the loaded list. An operation needs a loaded list before it sends anything; those that name a
 * template by id look it up, work on a copy and publish once the request has succeeded. The list
 * is read afresh after the wait, since it may have changed meanwhile, and nothing is published
 * when the provider has been released. Form saving goes through sectionFields, which ties form
 * names to record members, and fieldValue, which decides whether a field counts as filled.
 */
#include "providers/report_templates_provider.h"

#include <array>
#include <utility>

#include "providers/extensions/record_saving.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

namespace {

// The section fields of the editor's form in the order they are read, with the attribute each
// sets; only the five-elements graph has a form name of its own.
const std::array<std::pair<const char*, std::optional<bool> ReportPreset::*>, 27> sectionFields{{
    {"scan_summary", &ReportPreset::scanSummary},
    {"meridian_balance_summary", &ReportPreset::meridianBalanceSummary},
    {"insights_page", &ReportPreset::insightsPage},
    {"graphs_baseline", &ReportPreset::graphsBaseline},
    {"graphs_yin_yang", &ReportPreset::graphsYinYang},
    {"graphs_energy_cycle", &ReportPreset::graphsEnergyCycle},
    {"graphs_orb", &ReportPreset::graphsOrb},
    {"graphs_orb_simple", &ReportPreset::graphsOrbSimple},
    {"graphs_orb_expert", &ReportPreset::graphsOrbExpert},
    {"graphs_horary", &ReportPreset::graphsHorary},
    {"graphs_five_elements", &ReportPreset::graphs5Elements},
    {"graphs_by_element", &ReportPreset::graphsByElement},
    {"graphs_ratios", &ReportPreset::graphsRatios},
    {"graphs_information", &ReportPreset::graphsInformation},
    {"graphs_graph_changes", &ReportPreset::graphsGraphChanges},
    {"graphs_musculoskeletal", &ReportPreset::graphsMusculoskeletal},
    {"clinic_treatment_points", &ReportPreset::clinicTreatmentPoints},
    {"clinic_expanded_care", &ReportPreset::clinicExpandedCare},
    {"home_treatment_points", &ReportPreset::homeTreatmentPoints},
    {"home_homecare", &ReportPreset::homeHomecare},
    {"dietary_tcm_patterns", &ReportPreset::dietaryTcmPatterns},
    {"dietary_food_list", &ReportPreset::dietaryFoodList},
    {"notes", &ReportPreset::notes},
    {"attachments", &ReportPreset::attachments},
    {"chief_complaints", &ReportPreset::chiefComplaints},
    {"photos", &ReportPreset::photos},
    {"location_indications", &ReportPreset::locationIndications},
}};

// The field's value, or none when the form lacks it or it is null or an empty text.
std::optional<QVariant> fieldValue(const ReportTemplateForm& form, const char* name) {
  const auto it = form.constFind(QString::fromLatin1(name));
  if (it == form.constEnd() || !it->isValid() || it->isNull()) return std::nullopt;
  // Only texts are tested for emptiness; a false or a zero is a value and is returned.
  if (it->typeId() == QMetaType::QString && it->toString().isEmpty()) return std::nullopt;
  return *it;
}

// Gives the position of the first entry with that id, or -1, which callers must test before
// indexing.
qsizetype indexOf(const QList<ReportPreset>& list, const QString& id) {
  for (qsizetype i = 0; i < list.size(); ++i)
    if (list[i].id == id) return i;
  return -1;
}

// The loaded list with `preset` at the place of the entry with its id (appended when that entry
// is gone).
QList<ReportPreset> withReplaced(QList<ReportPreset> list, const ReportPreset& preset) {
  // A preset without an id can match nothing and goes to the end.
  const qsizetype at = preset.id ? indexOf(list, *preset.id) : -1;
  if (at < 0) list.append(preset);
  else list[at] = preset;
  return list;
}

}  // namespace

QCoro::Task<QList<ReportPreset>> ReportTemplates::build(state::Ref) {
  ReportPreset blank;
  auto request = blank.fetchMany({QStringLiteral("attachment")});
  const data::SearchResult<ReportPreset> page = co_await std::move(request);
  co_return page.resources;
}

QCoro::Task<> ReportTemplates::destroy(QString templateId) {
  if (!state().isData()) co_return;
  const qsizetype at = indexOf(state().value(), templateId);
  if (at < 0) co_return;
  // A copy, because the state and its list may be replaced while the request runs.
  ReportPreset record = state().value()[at];
  const state::Ref r = ref();
  auto request = record.destroy();
  co_await std::move(request);
  if (!r.alive() || !state().hasValue()) co_return;
  QList<ReportPreset> list = state().value();
  // Searched again, since the position found before the wait may have shifted: with templates A,
  // B, C, removing C starts at 2, but if A went meanwhile C is at 1.
  if (const qsizetype now = indexOf(list, templateId); now >= 0) list.removeAt(now);
  setData(std::move(list));
}

QCoro::Task<std::optional<QString>> ReportTemplates::saveName(QString name, std::optional<QString> templateId) {
  if (!state().isData()) co_return std::nullopt;
  const state::Ref r = ref();
  if (!templateId) {
    ReportPreset record;
    record.name = std::move(name);
    record.isDefault = false;
    auto request = record.create();
    co_await std::move(request);
    if (r.alive() && state().hasValue()) {
      QList<ReportPreset> list = state().value();
      list.prepend(record);
      setData(std::move(list));
    }
    // Returned even when the provider was released during the request, as the template has been
    // created by then.
    co_return record.id;
  }
  const qsizetype at = indexOf(state().value(), *templateId);
  if (at < 0) co_return std::nullopt;
  ReportPreset record = state().value()[at];
  record.name = std::move(name);
  record.isDefault = false;
  auto request = record.update();
  co_await std::move(request);
  if (r.alive() && state().hasValue()) setData(withReplaced(state().value(), record));
  co_return std::nullopt;
}

QCoro::Task<> ReportTemplates::saveContent(ReportTemplateForm form, std::optional<QString> templateId) {
  if (!state().isData()) co_return;
  ReportPreset record;
  if (templateId) {
    const qsizetype at = indexOf(state().value(), *templateId);
    if (at < 0) co_return;
    // Starting from the listed record keeps the attributes that the form does not set.
    record = state().value()[at];
  } else {
    const auto name = fieldValue(form, "name");
    record.name = name ? name->toString() : QStringLiteral("New Template");
  }
  // Every section is written, so one missing from the form is switched off even if the listed
  // record had it on.
  for (const auto& [field, attribute] : sectionFields) {
    const auto value = fieldValue(form, field);
    // The texts "false" and "0" convert to false as well, by QVariant's rule, though they count as
    // filled.
    record.*attribute = value ? value->toBool() : false;
  }
  record.isDefault = false;
  // The relation and the id beside it always name the same cover page: "remove" sends an empty
  // relation, and the stale id goes with it.
  vx::Attachment cover;
  if (const auto chosen = fieldValue(form, "cover_page")) {
    cover.id = chosen->toString();
    record.attachmentUuid = cover.id;
  } else {
    cover.id = QStringLiteral("remove");
    record.attachmentUuid.reset();
  }
  record.attachment = cover;

  const state::Ref r = ref();
  auto save = createOrUpdate(record);
  co_await std::move(save);
  // A created template's id is not in the list yet, so withReplaced appends it; an edited one
  // keeps its place.
  if (r.alive() && state().hasValue()) setData(withReplaced(state().value(), record));
}

QCoro::Task<> ReportTemplates::updateLastUsedAt(ReportPreset preset) {
  // Only the loaded state is tested; the preset itself need not be listed.
  if (!state().isData()) co_return;
  ReportPreset stamped = preset.copyWith(Timestamp::nowUtc());
  auto request = stamped.update();
  co_await std::move(request);
}

}  // namespace vx::providers
