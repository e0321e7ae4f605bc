/*
 * Builds the recurring parts of a report page as print nodes: the header band, the footer, the
 * section title and the visit strip. The build functions keep no state and return a node tree for
 * the caller to lay out. The header wraps a ReportsHeader element in a PdfExportOverride and the
 * footer comes from PdfBuilder, so both use the same drawing code as the PDF export. The title and
 * the strip are boxes of fixed height in which an AlignNode places the content.
 */
#include "views/screens/reports/components/report_page_chrome.h"

#include <QImage>

#include "views/screens/reports/export/pdf_builder.h"
#include "views/screens/reports/export/pdf_export_override.h"
#include "print/pdf_images.h"
#include "utils/sqlite/database_settings.h"
#include "views/screens/reports/components/report_blocks.h"
#include "views/screens/reports/report_strings.h"
#include "views/screens/reports/reports_header.h"

namespace vx::views::reports {

using namespace vx::pdf;

NodePtr ReportPageHeader::build(const QString& businessName, const QString& address, const QString& phone,
                                const std::optional<QByteArray>& clinicLogoBytes) {
  std::optional<QImage> clinicLogo;
  // Bytes that do not decode count as no logo, so the header is built without one instead of
  // receiving a null image.
  if (clinicLogoBytes) {
    const QImage decoded = QImage::fromData(*clinicLogoBytes);
    if (!decoded.isNull()) clinicLogo = decoded;
  }
  const auto element =
      ReportsHeader::extendedPdfHeader(pdfImageFromUiImage(QImage(assetFilePath(PdfBuilder::productLogoAsset))),
                                       address, clinicLogo, businessName, phone);
  // The height is read once and answered for every width. The paint function holds its own copy of
  // the element, which therefore lives as long as the node.
  const double height = element.height();
  return std::make_shared<PdfExportOverride>([height](double width) { return QSizeF(width, height); },
                                             [element](QPainter& p, const QRectF& box) { element.paint(p, box); });
}

NodePtr ReportPageFooter::build() { return PdfBuilder::reportFooter(std::nullopt); }

NodePtr ReportSectionTitle::build(const QString& title, const QString& subtitle) {
  const auto content =
      column({reportLine(title, reportText(print::PrintingType::title, 400, reportColor.navy)),
              reportLine(subtitle, reportText(print::PrintingType::subtitle, 400, reportColor.accentBlue, 1.0)),
              spacer(5), rule(0.5, reportColor.navy), spacer(10)},
             0, CrossAxis::stretch);
  BoxStyle style;
  // Box and AlignNode get the same height, so lines that need less than 72 sit at the bottom and
  // the rule stays 10 above whatever follows.
  style.height = height;
  return box(style, std::make_shared<AlignNode>(Qt::AlignBottom | Qt::AlignLeft, content, height));
}

QString ReportVisitHeader::practitionerNameFor(const std::optional<PublicDirectoryEntry>& entry) {
  // A name of blanks only trims to an empty string and takes the same fallback as a missing entry
  // or a missing name.
  const QString name = entry && entry->registrationName ? entry->registrationName->trimmed() : QString();
  return name.isEmpty() ? text::yourPractitioner : name;
}

namespace {

NodePtr iconCircle(const QString& asset, QColor color) { return circleIcon(asset, 15, 25, color, color); }

NodePtr caption(const QString& s) { return reportLine(s, reportText(8, 400, reportColor.slate)); }

NodePtr wrappingValue(const QString& s) {
  return reportLine(s, reportText(10), TextOptions{.maxLines = 2, .ellipsis = true});
}

// A section: the icon circle, 10 of space and the texts, centred vertically.
RowChild section(const QString& asset, QColor color, std::vector<NodePtr> texts, bool shrinks) {
  // The flex of 1 is set at both levels: the outer one lets the section give way within the strip,
  // the inner one hands the limited width on to the texts, which can then wrap. With 0 both keep
  // their natural width.
  const auto node = row({{iconCircle(asset, color)}, {hgap(10)}, {column(std::move(texts)), shrinks ? 1 : 0}}, 0,
                        MainAxis::start, CrossAxis::center);
  return {node, shrinks ? 1 : 0};
}

// The line takes 52 + 10 + 10 = 72 in height, with 5 of space on either side.
RowChild divider() { return {padded(QMarginsF(5, 10, 5, 10), vrule(0.5, 52, reportColor.rule))}; }

}  // namespace

NodePtr ReportVisitHeader::build(const QString& patientName, const QString& dateLabel, const QString& dateText,
                                 const std::optional<QString>& timeText, const std::optional<QString>& scanType,
                                 const QString& practitionerName) {
  std::vector<RowChild> sections;
  sections.push_back(section(QStringLiteral("assets/svg/report_user_icon.svg"), reportColor.rule,
                             {caption(text::patientCaption), wrappingValue(patientName)}, true));
  sections.push_back(divider());
  std::vector<NodePtr> date{caption(dateLabel), reportLine(dateText, reportText(10))};
  if (timeText) date.push_back(reportLine(*timeText, reportText(9)));
  sections.push_back(
      section(QStringLiteral("assets/svg/report_calendar_icon.svg"), reportColor.accentBlue, std::move(date), false));
  if (scanType) {
    // The divider is added together with the optional section, so a visit without a scan type does
    // not get two dividers in a row.
    sections.push_back(divider());
    sections.push_back(section(QStringLiteral("assets/svg/report_scan_type_icon.svg"), reportColor.accentBlue,
                               {caption(text::scanTypeCaption), reportLine(*scanType, reportText(10))}, false));
  }
  sections.push_back(divider());
  sections.push_back(section(QStringLiteral("assets/svg/report_practitioner_icon.svg"), reportColor.slate,
                             {caption(text::practitionerCaption), wrappingValue(practitionerName)}, true));
  const double height = print::PrintingElements::header().logicalPixels().height();
  BoxStyle style;
  style.height = height;
  style.padding = QMarginsF(3, 0, 3, 0);
  // The visible border also matters to PdfBuilder::flattenColumns: a box that draws something is
  // not opened there, so the strip stays one block.
  style.borderColor = reportColor.rule;
  style.borderWidth = 0.5;
  style.radius = 10;
  // The content gets 1 less than the box, which is the 0.5 border at the top plus the one at the
  // bottom: 72 leaves 71.
  return box(style, std::make_shared<AlignNode>(Qt::AlignVCenter | Qt::AlignLeft,
                                                row(std::move(sections), 0, MainAxis::spaceEvenly, CrossAxis::center),
                                                height - 1));
}

}  // namespace vx::views::reports
