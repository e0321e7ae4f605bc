#pragma once

// The recurring frame of the report: the page header and footer of the on-screen sheet (the PDF
// draws its own on every page), the title block of every page and the visit strip under the
// title of a visit's first page.

#include <QByteArray>
#include <QString>
#include <optional>

#include "data_layer/models/public_directory.h"
#include "print/print_node.h"

namespace vx::views::reports {

// The header band, 72 high: the product logo, a rule, the clinic logo and its texts.
struct ReportPageHeader {
  static pdf::NodePtr build(const QString& businessName, const QString& address, const QString& phone,
                            const std::optional<QByteArray>& clinicLogoBytes);
};

// The document footer, 36 high, without a page number.
struct ReportPageFooter {
  static pdf::NodePtr build();
};

// A title (24, navy) over a subtitle (18, blue) and a navy rule, in a box 72 high aligned to its
// bottom.
struct ReportSectionTitle {
  static constexpr double height = 72;
  static pdf::NodePtr build(const QString& title, const QString& subtitle);
};

// The patient, the visit date, the scan type (when given) and the practitioner in a 72-high strip.
struct ReportVisitHeader {
  // The entry's trimmed registration name, or "Your Practitioner" when there is none.
  static QString practitionerNameFor(const std::optional<PublicDirectoryEntry>& entry);
  static pdf::NodePtr build(const QString& patientName, const QString& dateLabel, const QString& dateText,
                            const std::optional<QString>& timeText, const std::optional<QString>& scanType,
                            const QString& practitionerName);
};

}  // namespace vx::views::reports
