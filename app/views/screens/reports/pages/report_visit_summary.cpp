/*
 * Composes the opening page from a section's records: overviewLines turns them into counted
 * phrases, dateRangeText turns the first and last day into one label, and build stacks both with
 * the header in a column as high as the page. The two framed cards come from summaryCard, so they
 * share one look. No state is kept between calls.
 */
#include "views/screens/reports/pages/report_visit_summary.h"

#include <QDate>
#include <QLocale>

#include "painting/print_specs/reports_printing_specs.h"
#include "utils/formatters/date_formatter.h"
#include "views/screens/reports/components/report_blocks.h"
#include "views/screens/reports/components/report_care_cards.h"
#include "views/screens/reports/components/report_page_chrome.h"
#include "views/screens/reports/pages/report_all_notes.h"
#include "views/screens/reports/pages/report_dietary_recommendations.h"
#include "views/screens/reports/pages/report_summary.h"
#include "views/screens/reports/pages/report_treatment_plan.h"
#include "views/screens/reports/report_strings.h"

namespace vx::views::reports {

using namespace vx::pdf;

namespace {

// The singular is used for exactly 1, so 0 would read "0 notes"; overviewLines drops zero counts
// before they get here.
QString counted(qsizetype n, const QString& singular, const QString& plural) {
  return QString::number(n) + QStringLiteral(" ") + (n == 1 ? singular : plural);
}

// Counts the items whose type equals one of the given names exactly, case included. A name listed
// twice would count its items twice, so the names in a call must differ.
qsizetype countOf(const ReportSection& section, std::initializer_list<const char*> types) {
  qsizetype n = 0;
  for (const auto& item : section.items)
    for (const char* type : types)
      if (item.type == QLatin1String(type)) ++n;
  return n;
}

// The locale is fixed to US English, so month names don't change with the system language. The
// date is built from calendar fields alone, so no time zone can move it.
QString shortDate(date::local_days day, bool withYear) {
  const date::year_month_day ymd(day);
  const QDate d(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(d, withYear ? "MMM d, yyyy" : "MMM d");
}

// The lines go in below the title and its 3-high gap; with no lines the card still shows its title
// beside the icon.
NodePtr summaryCard(const QString& icon, const QString& title, std::vector<NodePtr> lines) {
  std::vector<NodePtr> texts{pdf::text(title, reportText(14, 700, reportColor.accentBlue)), spacer(3)};
  texts.insert(texts.end(), lines.begin(), lines.end());
  const auto content =
      row({{care::_circleIcon(icon)}, {hgap(10)}, {column(std::move(texts), 0, CrossAxis::stretch), 1}}, 0,
          MainAxis::start, CrossAxis::start);
  // Border colour, width and radius come from the shared printing style, and only the padding is
  // set here.
  const auto card = print::PrintingElements::cardStyle();
  BoxStyle style;
  style.padding = QMarginsF(10, 5, 10, 5);
  style.borderColor = card.borderColor;
  style.borderWidth = card.borderWidth;
  style.radius = card.radius;
  return box(style, content);
}

}  // namespace

QStringList ReportVisitSummary::overviewLines(const ReportSection& section, const ReportPreset& t) {
  QStringList out;
  // The exam is a single optional value, so this line can only ever read "1 meridian scan".
  if (section.exam) out << counted(1, QStringLiteral("meridian scan"), QStringLiteral("meridian scans"));
  // A plan counts once if it has treatment content, dietary content or both. Of three plans, one
  // with both, one with dietary content only and one with neither, the line says "2 treatment
  // plans".
  qsizetype plans = 0;
  for (const auto& plan : section.treatmentPlans())
    if (ReportTreatmentPlan::hasContent(t, plan) || ReportDietaryRecommendations::hasContent(t, plan)) ++plans;
  // Notes are counted through the template's own filter, whereas the countOf entries below look at
  // the section's items alone and ignore the template.
  const qsizetype notes = qsizetype(ReportAllNotes::itemsFor(t, section.items, {QStringLiteral("note")}).size());
  // The order of this table is the order of the lines on the page. Photos add up two record types
  // under one word.
  const std::vector<std::pair<qsizetype, std::pair<const char*, const char*>>> lines = {
      {plans, {"treatment plan", "treatment plans"}},
      {notes, {"note", "notes"}},
      {countOf(section, {"attachment"}), {"attachment", "attachments"}},
      {countOf(section, {"complaint snapshot"}), {"chief complaint", "chief complaints"}},
      {countOf(section, {"patient image", "mugshot"}), {"photo", "photos"}},
      {countOf(section, {"location indication"}), {"location indication", "location indications"}},
  };
  for (const auto& [n, words] : lines)
    if (n > 0) out << counted(n, QString::fromLatin1(words.first), QString::fromLatin1(words.second));
  return out;
}

QString ReportVisitSummary::dateRangeText(date::local_days first, date::local_days last) {
  // The day is already a local calendar day, so toLocal is off; a second conversion could move it
  // to a neighbouring date.
  if (first == last) {
    DateFormatOptions options;
    options.format = DateFormatterType::completeWithoutDayname;
    options.toLocal = false;
    return DateFormatter::toHuman(Timestamp::local(LocalTimePoint(first)), options);
  }
  // The first date carries its year only when the years differ: Dec 30, 2024 to Jan 2, 2025 shows
  // both years, while two days within 2025 show the year once, at the end.
  const bool sameYear = date::year_month_day(first).year() == date::year_month_day(last).year();
  return shortDate(first, !sameYear) + QStringLiteral(" \u2013 ") + shortDate(last, true);
}

NodePtr ReportVisitSummary::build(const ReportSection& section, const Patient& patient, const ReportPreset& t,
                                  const std::optional<PublicDirectoryEntry>& directoryEntry) {
  // Chooses between the one-day and several-day wording of the subtitle, the date label and the
  // closing text. dateRangeText makes the same comparison of first and last day, so label and date
  // agree.
  const bool severalDays = section.firstDay() != section.lastDay();
  std::vector<NodePtr> lines;
  // Each line brings its own 2-high gap before it, so the first one sits 5 below the card title.
  for (const QString& line : overviewLines(section, t)) {
    lines.push_back(spacer(2));
    lines.push_back(pdf::text(text::overviewBullet + line, reportText(10)));
  }
  const QString dates = severalDays ? text::theseDates : text::thisDate;
  const QString about = section.exam
                            ? text::aboutWithExamLead + dates + text::aboutWithExamTail + text::aboutClosing
                            : text::aboutWithoutExamLead + dates + text::aboutWithoutExamTail + text::aboutClosing;
  const auto content = column(
      {ReportSectionTitle::build(text::visitSummaryTitle,
                                 severalDays ? text::visitSummaryDays : text::visitSummaryOneDay),
       ReportVisitHeader::build(ReportSummary::patientName(patient),
                                severalDays ? text::officeVisitDates : text::officeVisitDate,
                                dateRangeText(section.firstDay(), section.lastDay()), std::nullopt, std::nullopt,
                                ReportVisitHeader::practitionerNameFor(directoryEntry)),
       spacer(36),
       summaryCard(QStringLiteral("assets/svg/report_clipboard_icon.svg"), text::inThisSection, std::move(lines)),
       spacer(36),
       summaryCard(QStringLiteral("assets/svg/report_care_icon.svg"), text::aboutThisSection,
                   {pdf::text(about, reportText(10, 400, std::nullopt, 1.25))})},
      0, CrossAxis::stretch);
  // Only the height is fixed, to that of the full print page; the width is left open.
  return sized(unbounded, print::PrintingElements::full().logicalPixels().height(), content);
}

}  // namespace vx::views::reports
