/*
 * Stateless decisions for the reports workspace: the order of visit days, the fingerprint that
 * reveals changed records, the choice of templates and covers, the ids an export carries, and the
 * zoom steps and sheet width of the preview. The model calls many of them from its effects and
 * compares the results with earlier ones, so equal input must give equal output. Built-in
 * templates are told apart by their default flag together with an exact name, which makes those
 * names part of the logic.
 */
#include "views/screens/reports/reports_workspace_rules.h"

#include <algorithm>
#include <cmath>

#include "utils/round_half_away.h"
#include "views/screens/reports/pages/report_all_notes.h"
#include "views/screens/reports/report_sections.h"

namespace vx::views::reports {

namespace {

// An unset switch counts as off.
bool on(const std::optional<bool>& flag) { return flag.value_or(false); }

// Dates are brought to UTC so that keys with different offsets compare as moments. A key that does
// not parse gives none and is sorted by its text instead.
std::optional<TimePoint> dateOf(const QString& key) {
  const auto parsed = Timestamp::tryParse(key.toStdString());
  if (!parsed) return std::nullopt;
  return parsed->toUtc();
}

QString nameOf(const ReportPreset& t) { return t.name.value_or(QString()); }

// The comparison is case-sensitive, so "Zen" comes before "acupuncture", and nameless templates
// come first. Equal names keep their order from the list.
QList<ReportPreset> sortedByName(QList<ReportPreset> list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const ReportPreset& a, const ReportPreset& b) { return nameOf(a) < nameOf(b); });
  return list;
}

}  // namespace

// These words go into the log and into the delivery record, so changing one changes what gets
// recorded.
QString memberName(ReportExportAction action) {
  switch (action) {
    case ReportExportAction::print: return QStringLiteral("print");
    case ReportExportAction::pdf: return QStringLiteral("pdf");
    case ReportExportAction::email: return QStringLiteral("email");
  }
  return {};
}

QString toString(ReportExportAction action) { return QStringLiteral("ReportExportAction.") + memberName(action); }

QString ReportsWorkspaceRules::reportsOrder(const TenantPreferences& preferences) {
  return settingText(preferences, QStringLiteral("reports_order")).value_or(QStringLiteral("newest"));
}

// Each key is parsed once before sorting, not in every comparison. The sort moves pointers into
// visitDays, and the days are copied only at the end. Without data the result is empty.
std::vector<VisitDay> ReportsWorkspaceRules::_orderedVisits(const std::optional<std::vector<VisitDay>>& visitDays,
                                                            const QString& order) {
  if (!visitDays) return {};
  struct Keyed {
    std::optional<TimePoint> date;
    const VisitDay* day;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(visitDays->size());
  for (const auto& day : *visitDays) keyed.push_back({dateOf(day.first), &day});
  const bool descending = newestFirst(order);
  std::stable_sort(keyed.begin(), keyed.end(), [descending](const Keyed& a, const Keyed& b) {
    // Dated days come before undated ones in both directions; only the order within each group
    // turns. Newest first, the keys 2024-01-02, misc and 2024-03-01 become 2024-03-01, 2024-01-02,
    // misc.
    if (a.date.has_value() != b.date.has_value()) return a.date.has_value();
    if (a.date) return descending ? *b.date < *a.date : *a.date < *b.date;
    return descending ? b.day->first < a.day->first : a.day->first < b.day->first;
  });
  std::vector<VisitDay> out;
  out.reserve(keyed.size());
  for (const auto& k : keyed) out.push_back(*k.day);
  return out;
}

// Only uuids and update times count, so an edit that leaves updatedAt alone goes unnoticed. Order
// counts as well, so callers need to pass the days in a fixed order.
QString ReportsWorkspaceRules::_recordsContentFingerprint(const std::vector<VisitDay>& visitDays) {
  QStringList days;
  days.reserve(qsizetype(visitDays.size()));
  for (const auto& [key, items] : visitDays) {
    QStringList parts;
    parts.reserve(items.size());
    for (const auto& item : items) {
      // Times are cut to whole milliseconds: record u1 updated 1500.9 ms after the epoch gives
      // "u1@1500".
      const auto ms = std::chrono::floor<std::chrono::milliseconds>(item.updatedAt.toUtc().time_since_epoch());
      parts << item.uuid + QLatin1Char('@') + QString::number(ms.count());
    }
    days << key + QLatin1Char(':') + parts.join(QLatin1Char(','));
  }
  return days.join(QLatin1Char('|'));
}

// One graph exam with the flag set is enough, whatever else is selected. Each JSON level is
// checked for its type first, because get<bool>() throws on a value that is not a boolean.
bool ReportsWorkspaceRules::_isScreeningSelection(const RecordSelection& selection) {
  for (const auto& item : selection.items()) {
    if (!_isGraph(item) || !item.data.is_object()) continue;
    const auto exam = item.data.find("exam");
    if (exam == item.data.end() || !exam->is_object()) continue;
    const auto flag = exam->find("screening_mode");
    if (flag != exam->end() && flag->is_boolean() && flag->get<bool>()) return true;
  }
  return false;
}

// The most recently used template wins, then the built-in "Standard Report", then the first in the
// list; an empty list gives none. The strict comparison keeps the earlier entry when two times are
// equal.
std::optional<ReportPreset> ReportsWorkspaceRules::_initialPreset(const QList<ReportPreset>& templates) {
  const ReportPreset* latest = nullptr;
  for (const auto& t : templates)
    if (t.lastUsedAt && (!latest || latest->lastUsedAt->toUtc() < t.lastUsedAt->toUtc())) latest = &t;
  if (latest) return *latest;
  for (const auto& t : templates)
    if (on(t.isDefault) && t.name == u"Standard Report") return t;
  if (!templates.isEmpty()) return templates.front();
  return std::nullopt;
}

// A custom template of the same name does not count, since the default flag is required too.
std::optional<ReportPreset> ReportsWorkspaceRules::screeningTemplate(const QList<ReportPreset>& templates) {
  for (const auto& t : templates)
    if (on(t.isDefault) && t.name == u"Screening Report") return t;
  return std::nullopt;
}

// The id "remove" is a marker and not a real cover, so it is treated like a missing or empty id.
std::optional<Attachment> ReportsWorkspaceRules::validCover(const std::optional<Attachment>& attachment) {
  if (!attachment || !attachment->id || attachment->id->isEmpty() || *attachment->id == u"remove") return std::nullopt;
  return attachment;
}

QString ReportsWorkspaceRules::coverLabel(const Attachment& attachment) {
  if (attachment.description && !attachment.description->isEmpty()) return *attachment.description;
  if (attachment.filename && !attachment.filename->isEmpty()) return *attachment.filename;
  return QStringLiteral("Cover Page");
}

// The ids keep the selection's order, and the list is empty when no graph is selected.
QStringList ReportsWorkspaceRules::examIds(const RecordSelection& selection) {
  QStringList ids;
  for (const auto& item : selection.items())
    if (_isGraph(item)) ids << item.uuid;
  return ids;
}

QStringList ReportsWorkspaceRules::attachmentIds(const ReportPreset& reportTemplate, const RecordSelection& selection) {
  QStringList ids;
  const std::vector<OfficeVisitItem> items(selection.items().begin(), selection.items().end());
  for (const auto& item : ReportAllNotes::itemsFor(reportTemplate, items, {QStringLiteral("attachment")}))
    ids << item.uuid;
  return ids;
}

QString ReportsWorkspaceRules::_getReportTemplateDescItems(const ReportPreset& t) {
  struct Line {
    const char* text;
    std::optional<bool> ReportPreset::*flag;
  };
  // The table's order is the order of the help text. A new switch in ReportPreset shows up there
  // only once it has a row here.
  static const Line lines[] = {
      {"- Scan Summary", &ReportPreset::scanSummary},
      {"- Meridian Balance Summary", &ReportPreset::meridianBalanceSummary},
      {"- Meridian Function Information", &ReportPreset::graphsInformation},
      {"- Care Plan Summary", &ReportPreset::insightsPage},
      {"- Baseline Graph", &ReportPreset::graphsBaseline},
      {"- Yin Yang Graph", &ReportPreset::graphsYinYang},
      {"- Energy Cycle Graph", &ReportPreset::graphsEnergyCycle},
      {"- O.R.B. Graphs", &ReportPreset::graphsOrb},
      {"- Horary Graph", &ReportPreset::graphsHorary},
      {"- Five Elements Graph", &ReportPreset::graphs5Elements},
      {"- Ratios Graph", &ReportPreset::graphsRatios},
      {"- Graph Changes Graph", &ReportPreset::graphsGraphChanges},
      {"- Musculoskeletal Graph", &ReportPreset::graphsMusculoskeletal},
      {"- Clinic Treatment Points", &ReportPreset::clinicTreatmentPoints},
      {"- Clinic Expanded Care", &ReportPreset::clinicExpandedCare},
      {"- Home Treatment Points", &ReportPreset::homeTreatmentPoints},
      {"- Homecare", &ReportPreset::homeHomecare},
      {"- Dietary Food List", &ReportPreset::dietaryFoodList},
      {"- Dietary TCM Patterns", &ReportPreset::dietaryTcmPatterns},
      {"- Notes", &ReportPreset::notes},
      {"- Attachments", &ReportPreset::attachments},
      {"- Chief Complaints", &ReportPreset::chiefComplaints},
      {"- Photos", &ReportPreset::photos},
      {"- Location Indications", &ReportPreset::locationIndications},
  };
  QString out;
  // With a cover labelled Front and only notes switched on, the text is "- Cover Page: Front" and
  // "- Notes", each ending in a newline.
  if (const auto cover = validCover(t.attachment))
    out += QStringLiteral("- Cover Page: ") + coverLabel(*cover) + QLatin1Char('\n');
  for (const auto& line : lines)
    if (on(t.*line.flag)) out += QLatin1String(line.text) + QLatin1Char('\n');
  return out;
}

QString ReportsWorkspaceRules::helpText(const ReportPreset& t) {
  QString out;
  if (t.description && !t.description->isEmpty()) out += *t.description + QStringLiteral("\n\n");
  return out + QStringLiteral("It includes (if applicable):\n\n") + _getReportTemplateDescItems(t);
}

// The built-in screening template is left out here and is not custom either, so it appears in
// neither list; the screening rule selects it.
QList<ReportPreset> ReportsWorkspaceRules::builtInTemplates(const QList<ReportPreset>& templates) {
  QList<ReportPreset> out;
  for (const auto& t : templates)
    if (on(t.isDefault) && t.name != u"Screening Report") out << t;
  return sortedByName(out);
}

// A template whose default flag is unset counts as custom.
QList<ReportPreset> ReportsWorkspaceRules::customTemplates(const QList<ReportPreset>& templates) {
  QList<ReportPreset> out;
  for (const auto& t : templates)
    if (!on(t.isDefault)) out << t;
  return sortedByName(out);
}

// Relies on levels being in ascending order, with the limits at its two ends.
double ReportZoom::clamp(double zoom) { return std::clamp(zoom, levels[0], std::end(levels)[-1]); }

// Walks up the ascending levels and keeps the last one below the zoom; none means there is no
// smaller step. The 0.001 margin skips a level that differs only by rounding: at zoom 1.0, a level
// of 0.9995 would not count as a step.
std::optional<double> ReportZoom::out(double zoom) {
  std::optional<double> found;
  for (const double level : levels)
    if (level < zoom - 0.001) found = level;
  return found;
}

// The mirror of out(): the first level clearly above the zoom, or none at the top.
std::optional<double> ReportZoom::in(double zoom) {
  for (const double level : levels)
    if (level > zoom + 0.001) return level;
  return std::nullopt;
}

// Halves round away from zero, so 1.125 shows as 113%.
QString ReportZoom::percent(double zoom) {
  return QString::number(roundHalfAwayFromZero(zoom * 100)) + QLatin1Char('%');
}

// At zoom 1 the sheet fills the free width but does not exceed sheetWidth. With 400 free and a
// wider sheetWidth, zoom 1.5 gives 600 and 600, while zoom 0.5 gives a sheet of 200 within 400. A
// body narrower than its padding counts as zero width.
ReportZoom::Layout ReportZoom::layout(double bodyWidth, double zoom) {
  const double w = std::max(0.0, bodyWidth - 2 * padding);
  const double sheet = std::min(w, sheetWidth) * zoom;
  return {sheet, std::max(sheet, w)};
}

}  // namespace vx::views::reports
