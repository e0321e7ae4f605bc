#pragma once

#include <QString>
#include <optional>

#include "data_layer/models/office_visit.h"
#include "data_layer/models/preference.h"
#include "data_layer/models/report_preset.h"
#include "print/print_node.h"

namespace vx::views::reports {

// The practitioner's standing notes about screenings (the tenant setting "screening_mode"),
// printed with a report whose exam was a screening.
struct ReportScreeningNotes {
  // The setting's text when the exam item's exam has "screening_mode" exactly true and the text
  // shows something; otherwise none.
  static std::optional<QString> screeningTextFor(const OfficeVisitItem& exam, const TenantPreferences& preferences);
  // The title, a 12 gap and one rich-text block per paragraph that shows something.
  static pdf::NodePtr build(const ReportPreset& t, const QString& screeningText);
};

}  // namespace vx::views::reports
