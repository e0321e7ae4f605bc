/*
 * Lays out one page of fixed height: a title, an introduction, two cards side by side and a wide
 * card with the next steps. build measures the introduction, splits the height that is left
 * between the two card rows, and passes each card a fixed height that its flex column shares out
 * among its entries. The visit affects only the first focus entry, whose title and sentence come
 * from the orb data through focusFor; the other texts are the same for each report.
 */
#include "views/screens/reports/pages/report_insights.h"

#include <QPainter>

#include "views/screens/reports/export/pdf_export_override.h"
#include "views/screens/reports/components/report_blocks.h"
#include "views/screens/reports/components/report_page_chrome.h"
#include "views/screens/reports/graphs/report_orb_score.h"
#include "views/screens/reports/pages/report_summary.h"
#include "views/screens/reports/report_strings.h"

namespace vx::views::reports {

using namespace vx::pdf;

// A detail from the copy is worked into a sentence. Without one, more than three names give the
// text for several channels, and three or fewer, an empty list included, give the balanced text.
ReportInsights::Focus ReportInsights::focusFor(const std::vector<QString>& names) {
  const auto copy = OrbScoreReportCopy::clearestImbalances(names);
  if (copy.detail) {
    QString detail = *copy.detail;
    // The closing period would otherwise stand in the middle of the sentence once focusJoin is
    // added: "A and B." becomes "A and B" plus the join. One period at most is taken off.
    if (detail.endsWith(QLatin1Char('.'))) detail.chop(1);
    return {copy.headline, detail + text::focusJoin};
  }
  // Several channels tied: the headline names that, and the sentence says so too.
  if (names.size() > 3) return {copy.headline, text::severalFocus};
  return {copy.headline, text::balancedFocus};
}

ReportInsights::Focus ReportInsights::focusFor(const std::optional<GetOrbGraphData>& orb) {
  // Missing orb data or treatment is handled as an empty list of names. The vector type is spelled
  // out because a bare {} would fit both overloads.
  if (!orb || !orb->treatment) return focusFor(std::vector<QString>{});
  return focusFor(orb->treatment->equallyMostRedMeridians());
}

namespace {

struct NextStep {
  const char* number;
  const char* icon;
  bool accent;
  const char* title;
  const char* description;
};

// Both the row of numbers and the row of descriptions run through this array in order and give
// each step an equal share of the width, which is what puts a number above its own text. A new
// step appears in both rows, and narrows every column.
const NextStep steps[] = {
    {"1", "assets/svg/report_care_icon.svg", false, "TREATMENT TODAY",
     "Receive your personalized treatment based on your scan and clinical evaluation."},
    {"2", "assets/svg/report_search_icon.svg", true, "OBSERVE CHANGES",
     "Pay attention to how you feel over the next few days and weeks."},
    {"3", "assets/svg/report_clipboard_icon.svg", false, "FOLLOW RECOMMENDATIONS",
     "Follow your practitioner's recommendations for self-care, lifestyle and any home care."},
    {"4", "assets/svg/report_user_icon.svg", true, "RETURN FOR FOLLOW-UP",
     "We'll re-evaluate, track your progress, and adjust your plan as needed."},
};

// Each entry gets an equal share of the height left in practitionerCard, so adding one leaves less
// room for the others.
const char* uses[] = {"Identifying areas that may benefit from support",
                      "Prioritizing treatment strategies",
                      "Selecting appropriate techniques and modalities for your care",
                      "Tracking your progress over time",
                      "Showing you the cumulative progress of your care plan",
                      "Adjusting your care plan based on your body's response"};

NodePtr sectionDivider() { return padded(QMarginsF(5, 5, 5, 5), rule(0.5, reportColor.rule)); }

NodePtr cardHeader(const QString& icon, const QString& heading) {
  return row({{circleIcon(icon, 22, 30, reportColor.accentBlue)},
              {hgap(8)},
              {reportLine(heading, reportBold(10, reportColor.accentBlue)), 1}},
             0, MainAxis::start, CrossAxis::center);
}

// The sentence is the first parameter and the title the last, although the title is printed above
// the sentence.
NodePtr focusItem(const QString& sentence, QColor color, const QString& icon, const QString& title) {
  return row(
      {{circleIcon(icon, 30, 35, color)},
       {hgap(8)},
       {column({reportLine(title, reportBold(9)), spacer(2), reportLine(sentence, reportText(8, 400, {}, 1.2))}), 1}},
      0, MainAxis::start, CrossAxis::center);
}

// The inner column has no height of its own and takes the one flexed slot of the outer column. Its
// three entries carry equal weights, so they stay evenly spread whatever the card's height, while
// the header, lead-in and dividers keep their own size.
NodePtr focusAreasCard(const ReportInsights::Focus& focus, double height) {
  const auto items = std::make_shared<FlexColumnNode>(
      std::vector<FlexChild>{
          {std::make_shared<AlignNode>(Qt::AlignVCenter | Qt::AlignLeft,
                                       focusItem(focus.sentence, reportColor.high,
                                                 QStringLiteral("assets/svg/report_yin_yang_icon.svg"), focus.title)),
           1},
          {sectionDivider()},
          {std::make_shared<AlignNode>(
               Qt::AlignVCenter | Qt::AlignLeft,
               focusItem(text::overallBalanceText, reportColor.slate,
                         QStringLiteral("assets/svg/report_scales_icon.svg"), text::overallBalanceTitle)),
           1},
          {sectionDivider()},
          {std::make_shared<AlignNode>(
               Qt::AlignVCenter | Qt::AlignLeft,
               focusItem(text::regulationText, reportColor.accentBlue,
                         QStringLiteral("assets/svg/report_trend_icon.svg"), text::regulationTitle)),
           1}},
      unbounded);
  return reportCard(
      std::make_shared<FlexColumnNode>(
          std::vector<FlexChild>{{spacer(6)},
                                 {cardHeader(QStringLiteral("assets/svg/report_target_icon.svg"), text::focusHeading)},
                                 {spacer(6)},
                                 {reportLine(text::focusLeadIn, reportText(8.5, 400, {}, 1.25))},
                                 {sectionDivider()},
                                 {items, 1},
                                 {spacer(6)}},
          height - 2),
      QMarginsF(10, 0, 10, 0), std::nullopt, height);
}

NodePtr practitionerCard(double height) {
  std::vector<FlexChild> children{
      {spacer(6)},
      {cardHeader(QStringLiteral("assets/svg/report_practitioner_icon.svg"), text::practitionerHeading)},
      {spacer(6)},
      {reportLine(text::practitionerLeadIn, reportBold(9))},
      {spacer(6)}};
  // The bullet is a cell of its own, so a text that wraps goes on beside the bullet and not
  // beneath it.
  for (const char* use : uses)
    children.push_back(
        {std::make_shared<AlignNode>(Qt::AlignVCenter | Qt::AlignLeft,
                                     row({{reportLine(QStringLiteral("\u2022  "), reportText(9))},
                                          {reportLine(QString::fromUtf8(use), reportText(8.5, 400, {}, 1.25)), 1}})),
         1});
  children.push_back({spacer(6)});
  return reportCard(std::make_shared<FlexColumnNode>(std::move(children), height - 2), QMarginsF(10, 0, 10, 0),
                    std::nullopt, height);
}

// The content column is 2 lower than the card, as in the other cards, and a further 16 lower for
// the padding of 8 above and below: a card of 200 leaves 182. Changing that padding means changing
// the 16 as well.
NodePtr whatHappensNextCard(double height) {
  std::vector<RowChild> cells;
  for (const NextStep& step : steps) {
    const QColor color = step.accent ? reportColor.accentBlue : reportColor.slate;
    cells.push_back(
        {padded(QMarginsF(4, 0, 4, 0),
                column({std::make_shared<AlignNode>(Qt::AlignHCenter,
                                                    circleIcon(QString::fromUtf8(step.icon), 20, 35, color)),
                        spacer(4), reportLine(QString::fromUtf8(step.title), reportBold(8), aligned(Qt::AlignHCenter)),
                        spacer(2),
                        reportLine(QString::fromUtf8(step.description), reportText(7.5, 400, {}, 1.2),
                                   aligned(Qt::AlignHCenter))},
                       0, CrossAxis::stretch)),
         1});
  }
  // Cells are aligned at the top, so the icons stay on one line even when the descriptions wrap to
  // different heights.
  const auto stepsRow = row(std::move(cells), 0, MainAxis::start, CrossAxis::start);
  return reportCard(std::make_shared<FlexColumnNode>(
                        std::vector<FlexChild>{
                            {cardHeader(QStringLiteral("assets/svg/report_calendar_icon.svg"), text::nextStepsHeading)},
                            {spacer(4)},
                            {reportLine(text::nextStepsLeadIn, reportText(8.5, 400, {}, 1.25))},
                            {spacer(8)},
                            {ReportInsights::_timelineNumbers()},
                            {spacer(6)},
                            {stepsRow, 1}},
                        height - 2 - 16),
                    QMarginsF(10, 8, 10, 8), unbounded, height);
}

}  // namespace

// Stacks two layers of the same height, the dashed line and the numbered discs. The dashes come
// first in the list, and that order decides which layer covers the other.
NodePtr ReportInsights::_timelineNumbers() {
  // Being constexpr, it can be used in the size lambda below without a capture; an ordinary
  // variable would have to be captured.
  constexpr double height = 18;
  const auto dashes = std::make_shared<PdfExportOverride>(
      [](double width) { return QSizeF(width, height); },
      [](QPainter& p, const QRectF& box) {
        // Twenty equal segments inside 24 of inset at both ends, each with 1 of space at its
        // sides; the first, third, ... are drawn.
        const double inset = 24;
        // A box 448 wide gives (448 - 48) / 20 = 20 for a segment. The first dash then starts 25
        // from the left edge and is 18 long, and stepping by two draws ten dashes.
        const double segment = (box.width() - 2 * inset) / timelineSegments;
        p.save();
        for (int i = 0; i < timelineSegments; i += 2)
          p.fillRect(QRectF(box.left() + inset + i * segment + 1, box.center().y() - 0.5, segment - 2, 1),
                     reportColor.rule);
        p.restore();
      });
  // Each disc is centred in an equal column. Over a width of 448 the four columns are 112 wide and
  // the centres fall at 56, 168, 280 and 392.
  std::vector<RowChild> discs;
  for (const NextStep& step : steps)
    discs.push_back({std::make_shared<AlignNode>(Qt::AlignCenter,
                                                 numberDisc(QString::fromUtf8(step.number), 16, reportColor.navy,
                                                            reportBold(9, reportColor.white)),
                                                 height),
                     1});
  return std::make_shared<StackNode>(std::vector<NodePtr>{dashes, row(std::move(discs))}, Qt::AlignCenter);
}

NodePtr ReportInsights::build(const OfficeVisitItem& item, const ReportPageContext& context) {
  // Relies on the context's graphData being set and holding a builder for this item.
  const auto builder = context.graphData->of(item);
  const Focus focus = focusFor(builder->orbData);
  const auto title = ReportSectionTitle::build(text::insightsTitle, text::insightsSubtitle);
  const auto intro =
      row({{circleIcon(QStringLiteral("assets/svg/report_document_icon.svg"), 25, 35, reportColor.accentBlue)},
           {hgap(10)},
           {column({reportLine(text::introHeading, reportBold(11)), spacer(3),
                    reportLine(text::introText, reportText(9, 400, {}, 1.25))}),
            1}},
          0, MainAxis::start, CrossAxis::start);
  const double width = print::PrintingElementPageSpecs::standard().contentSize().width();
  // The introduction is laid out here at the page's content width with no height limit, to learn
  // its natural height before the cards are sized. The three nines are the spacers in the final
  // page, so a change to one of those has to be made here too.
  const double used = ReportSectionTitle::height + 9 + intro->layout(Room{width, unbounded}).height() + 9 + 9;
  // An introduction taller than the page body gives cards of height 0, not a negative one.
  const double remaining = std::max(0.0, reportPageBodyHeight - used);
  // The rows share the rest 5 to 4, so 540 gives 300 and 240. Multiplying first keeps the
  // arithmetic in doubles, as 5 / 9 on its own is an integer division that gives 0.
  const double cardsHeight = remaining * 5 / 9;
  const double nextHeight = remaining * 4 / 9;
  // Leaves out the gap of 8 between the cards: a width of 500 gives two cards of 246.
  const double half = (width - 8) / 2;
  const auto cards = row({{sized(half, cardsHeight, focusAreasCard(focus, cardsHeight))},
                          {hgap(8)},
                          {sized(half, cardsHeight, practitionerCard(cardsHeight))}});
  return fullPage({title, spacer(9), intro, spacer(9), cards, spacer(9), whatHappensNextCard(nextHeight)});
}

}  // namespace vx::views::reports
