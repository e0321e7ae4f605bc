#pragma once

// The reports workspace's rules without widgets: the order of the visit days, the fingerprint
// that says a visit day changed, what counts as a screening selection, the template chosen
// first, the cover pages offered, a template's description lines, and the preview's zoom steps
// and sheet size.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data_layer/models/attachment.h"
#include "data_layer/models/preference.h"
#include "data_layer/models/report_preset.h"
#include "views/screens/reports/records_index_rows.h"

namespace vx::views::reports {

enum class ReportExportAction { print, pdf, email };
// The member's name: "print", "pdf" or "email".
QString memberName(ReportExportAction action);
// "ReportExportAction." and the member's name.
QString toString(ReportExportAction action);

struct ReportsWorkspaceRules {
  // The text value of "reports_order"; "newest" when it is missing.
  static QString reportsOrder(const TenantPreferences& preferences);
  // Every order but "oldest" lists the newest day first.
  static bool newestFirst(const QString& order) { return order != u"oldest"; }

  // The visit days sorted on one key: the date when the day key parses as one, else the key's
  // text; dated days come before the others. Oldest first for "oldest", newest first otherwise.
  // Days of equal keys keep their order.
  static std::vector<VisitDay> _orderedVisits(const std::optional<std::vector<VisitDay>>& visitDays,
                                              const QString& order);
  // Per day "key:" and its items as uuid@update time in whole milliseconds, joined by ","; the
  // days joined by "|".
  static QString _recordsContentFingerprint(const std::vector<VisitDay>& visitDays);
  // A selected graph holds an exam measured in screening mode.
  static bool _isScreeningSelection(const RecordSelection& selection);
  // The template used last, else the default "Standard Report", else the first; none for none.
  static std::optional<ReportPreset> _initialPreset(const QList<ReportPreset>& templates);
  // The first default template named "Screening Report".
  static std::optional<ReportPreset> screeningTemplate(const QList<ReportPreset>& templates);

  // The attachment when it has an id other than "remove".
  static std::optional<Attachment> validCover(const std::optional<Attachment>& attachment);
  // Its description, else its file name, else "Cover Page".
  static QString coverLabel(const Attachment& attachment);

  // The graph records of the selection, in selection order.
  static QStringList examIds(const RecordSelection& selection);
  // The attachment records the template prints, by creation time, then uuid.
  static QStringList attachmentIds(const ReportPreset& reportTemplate, const RecordSelection& selection);

  // One line per section the template has ("- Baseline Graph\n"), after its cover page.
  static QString _getReportTemplateDescItems(const ReportPreset& reportTemplate);
  // The description, "It includes (if applicable):" and the description lines.
  static QString helpText(const ReportPreset& reportTemplate);
  // The built-in templates (default, not "Screening Report") and the clinic's own, each by name.
  static QList<ReportPreset> builtInTemplates(const QList<ReportPreset>& templates);
  static QList<ReportPreset> customTemplates(const QList<ReportPreset>& templates);
};

// The preview's zoom and the size of its sheet.
struct ReportZoom {
  static constexpr double levels[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0};
  static constexpr double sheetWidth = 612;
  static constexpr double padding = 10;

  // A stored zoom held to the levels' range.
  static double clamp(double zoom);
  // The largest level below, the smallest above; none at the end of the range.
  static std::optional<double> out(double zoom);
  static std::optional<double> in(double zoom);
  // round(zoom x 100) and "%".
  static QString percent(double zoom);

  // The shown sheet for a body `bodyWidth` wide: min(body - 20, 612) x zoom, and the scrolled
  // area's width (the sheet's or the body's less 20, whichever is larger).
  struct Layout {
    double sheet;
    double area;
  };
  static Layout layout(double bodyWidth, double zoom);
};

}  // namespace vx::views::reports
