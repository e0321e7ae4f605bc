/*
 * Decides whether the clinic's screening notes belong in a report and lays them out. The text from
 * screeningTextFor goes to build unchanged, still in its rich-text form.
 */
#include "views/screens/reports/pages/report_screening_notes.h"

#include "views/screens/reports/components/report_care_cards.h"
#include "views/screens/reports/components/report_page_chrome.h"
#include "views/screens/reports/report_strings.h"

namespace vx::views::reports {

using namespace vx::pdf;

std::optional<QString> ReportScreeningNotes::screeningTextFor(const OfficeVisitItem& exam,
                                                              const TenantPreferences& preferences) {
  const Json* data = json::member(exam.data, "exam");
  if (!data || !data->is_object()) return std::nullopt;
  const Json* screening = json::member(*data, "screening_mode");
  // The type is tested before the value is read, so the string "true" or the number 1 does not
  // count as a screening.
  if (!screening || !screening->is_boolean() || !screening->get<bool>()) return std::nullopt;
  const auto setting = settingText(preferences, QStringLiteral("screening_mode"));
  // The plain text is used just to find out whether anything would show. The setting itself is
  // returned, because build needs its formatting to split it into blocks.
  if (!setting || care::deltaPlainText(*setting).isEmpty()) return std::nullopt;
  return setting;
}

NodePtr ReportScreeningNotes::build(const ReportPreset&, const QString& screeningText) {
  std::vector<NodePtr> children{ReportSectionTitle::build(text::screeningTitle, text::screeningSubtitle), spacer(12)};
  for (auto& view : care::_quillBlockWidgets(care::_nonEmptyQuillBlocks(screeningText))) children.push_back(view);
  return column(std::move(children), 0, CrossAxis::stretch);
}

}  // namespace vx::views::reports
