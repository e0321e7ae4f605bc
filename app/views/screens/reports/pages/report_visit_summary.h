#pragma once

#include <QString>
#include <QStringList>
#include <date/date.h>

#include "data_layer/models/patient.h"
#include "data_layer/models/public_directory.h"
#include "data_layer/models/report_preset.h"
#include "print/print_node.h"
#include "views/screens/reports/report_sections.h"

namespace vx::views::reports {

// The opening page of a report without a scan summary: the patient, the visit dates and the
// practitioner, what the following pages hold in counted lines, and what the section is.
struct ReportVisitSummary {
  // "1 meridian scan", "2 treatment plans", "3 notes", ... in page order, only counts above 0.
  static QStringList overviewLines(const ReportSection& section, const ReportPreset& t);
  // One day as "October 30, 2025"; two as "Oct 30 – Oct 31, 2025" ("MMM d, y" for both when the
  // years differ).
  static QString dateRangeText(date::local_days first, date::local_days last);
  static pdf::NodePtr build(const ReportSection& section, const Patient& patient, const ReportPreset& t,
                            const std::optional<PublicDirectoryEntry>& directoryEntry);
};

}  // namespace vx::views::reports
