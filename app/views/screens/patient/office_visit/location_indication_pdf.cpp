/*
 * Builds the printed form of a location marking in two independent parts: the drawing with its
 * points, and the text lines below it. The drawing is wrapped in an export node that paints it on
 * demand, while the lines come from the entry's stored data, where a description takes precedence
 * over the points.
 */
#include "views/screens/patient/office_visit/location_indication_pdf.h"

#include <QPainter>

#include "painting/print_specs/pdf_styles.h"
#include "views/screens/reports/export/pdf_export_override.h"
#include "print/print_text.h"
#include "views/screens/reports/export/report_rich_text.h"
#include "rich_text/delta_helpers.h"
#include "views/screens/drawers/patient_location_points_painter.h"

namespace vx::views {

using namespace vx::pdf;

namespace {

const QString commentsLine = QStringLiteral("Comments:");
const QString pointsPrefix = QStringLiteral("Location Indication Points: ");

print::PrintTextStyle plainBlack() {
  print::PrintTextStyle style;
  style.family = QStringLiteral("Inter");
  style.size = 10;
  style.weight = 400;
  style.color = QColor(Qt::black);
  return style;
}

}  // namespace

QList<PatientLocationIndicationPoint> locationIndicationPoints(const OfficeVisitItem& entry) {
  QList<PatientLocationIndicationPoint> out;
  const Json* points = json::member(entry.data, "points");
  if (!points || !points->is_array()) return out;
  for (const Json& point : *points) {
    if (!point.is_object()) continue;
    // One unreadable record is dropped without losing the others. Count and numbering follow what
    // was read: three stored points with one broken print as 2.
    try {
      out.append(PatientLocationIndicationPoint::fromJson(point));
    } catch (...) {}
  }
  return out;
}

NodePtr locationIndicationPdf(const DownscaledAssetImage& body, const QList<PatientLocationIndicationPoint>& points,
                              const QString& key) {
  const QSizeF size = body.image.size();
  // The painter is captured by value below, since the drawing function outlives this call. It
  // paints from the origin, hence the shift to the top left of the box.
  const PatientLocationPointsPainter painter(body.image, body.fullSize, points);
  auto picture = std::make_shared<PdfExportOverride>(
      size,
      [painter](QPainter& p, const QRectF& rect) {
        p.save();
        p.translate(rect.topLeft());
        painter.paint(p);
        p.restore();
      },
      key);
  return std::make_shared<AlignNode>(Qt::AlignHCenter, picture);
}

std::vector<NodePtr> locationIndicationPointsListPdf(const OfficeVisitItem& entry) {
  std::vector<NodePtr> out;
  // A JSON null counts as no description, but an empty string counts as one and suppresses the
  // points list.
  if (const Json* description = json::member(entry.data, "description"); description && !description->is_null()) {
    out.push_back(text(commentsLine, print::PdfStyles::paragraph()));
    // A value that is not a string is turned into text first, so both forms go through the same
    // parser.
    const auto stored = description->is_string()
                            ? std::optional<QString>(json::toQString(description->get<std::string>()))
                            : std::optional<QString>(json::displayText(*description));
    out.push_back(reportRichText(quill::parseDeltaOrPlain(stored), print::PdfStyles::paragraph()));
    return out;
  }
  // The member's presence is enough: an empty list still prints a count of 0 and the gap.
  if (json::member(entry.data, "points")) {
    const auto points = locationIndicationPoints(entry);
    out.push_back(text(pointsPrefix + QString::number(points.size()), print::PdfStyles::paragraph()));
    out.push_back(spacer(5));
    // Numbers start at 1, and a point without a comment keeps its line, as in "2. ", so the
    // numbering has no holes.
    for (int i = 0; i < points.size(); ++i)
      out.push_back(
          text(QString::number(i + 1) + QStringLiteral(". ") + points[i].comment.value_or(QString()), plainBlack()));
  }
  return out;
}

}  // namespace vx::views
