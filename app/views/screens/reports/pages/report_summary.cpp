/*
 * Builds the report's front page and holds small helpers for the visit time, the patient's name
 * and the fixed-height page block that other pages use too. The build method reads the exam's
 * analysis from the shared graphData and stacks the visit header, the score and the explanatory
 * box in that order.
 */
#include "views/screens/reports/pages/report_summary.h"

#include "utils/formatters/date_formatter.h"
#include "print/pdf_svg_asset.h"
#include "views/screens/patient/office_visit/office_visit_exam_utils.h"
#include "views/screens/reports/components/report_blocks.h"
#include "views/screens/reports/components/report_page_chrome.h"
#include "views/screens/reports/graphs/report_orb_score.h"
#include "views/screens/reports/report_strings.h"

namespace vx::views::reports {

using namespace vx::pdf;

// Children are stretched to the block's width. The height is set here and not derived from them,
// so a shorter list leaves blank space at the bottom.
NodePtr fullPage(std::vector<NodePtr> children) {
  BoxStyle style;
  style.height = reportPageBodyHeight;
  return box(style, column(std::move(children), 0, CrossAxis::stretch));
}

QString ReportSummary::visitTime(const Timestamp& time) {
  const auto local = time.toLocal();
  const auto day = date::floor<date::days>(local);
  // Subtracting the start of the local day leaves the time since midnight, and flooring to minutes
  // drops the seconds: 17:08:59 becomes 17:08.
  const date::hh_mm_ss clock(date::floor<std::chrono::minutes>(local - day));
  const int hours = int(clock.hours().count());
  // Hours 0 and 12 both print as 12. So 0:05 gives "12:05 AM", 12:00 gives "12:00 PM" and 13:08
  // gives "1:08 PM".
  const int twelve = hours % 12 == 0 ? 12 : hours % 12;
  return QStringLiteral("%1:%2 %3")
      .arg(twelve)
      .arg(int(clock.minutes().count()), 2, 10, QLatin1Char('0'))
      .arg(hours < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString ReportSummary::patientName(const Patient& patient) {
  // An empty nickname counts as not set, so the header does not end up with a blank name.
  if (patient.anonymousNickname && !patient.anonymousNickname->isEmpty()) return *patient.anonymousNickname;
  return patient.fullRealName();
}

NodePtr ReportSummary::build(const OfficeVisitItem& item, const ReportPageContext& context) {
  const Exam exam = OfficeVisitExamUtils::examFromGraphItem(item);
  DateFormatOptions dateOptions;
  dateOptions.format = DateFormatterType::completeWithoutDayname;
  const auto builder = context.graphData->of(item);
  std::vector<NodePtr> children;
  children.push_back(ReportSectionTitle::build(text::summaryTitle, text::summarySubtitle));
  children.push_back(ReportVisitHeader::build(patientName(*context.patient), text::officeVisitDate,
                                              DateFormatter::toHuman(item.createdAt, dateOptions),
                                              visitTime(item.createdAt), exam.displayMethod() + text::pointsSuffix,
                                              ReportVisitHeader::practitionerNameFor(context.directoryEntry)));
  children.push_back(spacer(36));
  // Without O.R.B. data the score is omitted while the two gaps of 36 remain, which puts 72
  // between the header and the box.
  if (builder->orbData)
    children.push_back(ReportOrbScore::build(*context.patient, graph::OrbGraphMode::bell, exam, *builder->orbData, true,
                                             std::nullopt, context.pictures));
  children.push_back(spacer(36));
  // An exam whose screening flag is unset gets the full-exam text.
  const QString about = exam.screeningMode.value_or(false) ? text::aboutScreening : text::aboutFullExam;
  const auto picture =
      circleIcon(QStringLiteral("assets/svg/yin_yang.svg"), 50, 50 + 6 + 1, std::nullopt, reportColor.black);
  const auto texts =
      column({reportLine(text::aboutHeading, reportBold(14)), spacer(3), reportLine(about, reportText(10))});
  const double height = print::PrintingElements::aboutBox().logicalPixels().height();
  children.push_back(iconBesideCard(picture, 20, texts, 5, height));
  return fullPage(std::move(children));
}

}  // namespace vx::views::reports
