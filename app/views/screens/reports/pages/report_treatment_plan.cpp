/*
 * Turns a saved treatment plan into a title and up to five cards: points, expanded care, homecare,
 * home points and notes. A card appears when the preset switches it on and the plan has something
 * for it; cards collects them in print order and build stacks them under the title. Each card
 * carries a keep height, the space its beginning asks for, which is worked out from the same texts
 * and gaps that are drawn. Changing a gap or style in a card therefore means changing its keep
 * calculation too.
 */
#include "views/screens/reports/pages/report_treatment_plan.h"

#include <QPainter>
#include <algorithm>

#include "core/graph/analysis_channel_states.h"
#include "utils/constants/unusual_treatment_point.h"
#include "utils/formatters/date_formatter.h"
#include "utils/formatters/string_formatter.h"
#include "views/screens/reports/export/pdf_capture_wrapper.h"
#include "views/screens/reports/export/pdf_export_override.h"
#include "print/pdf_svg_asset.h"
#include "views/screens/patient/graph/painting/point_image_painter.h"
#include "views/screens/reports/components/report_blocks.h"
#include "views/screens/reports/components/report_care_cards.h"
#include "views/screens/reports/components/report_page_chrome.h"
#include "views/screens/reports/report_strings.h"

namespace vx::views::reports {

using namespace vx::pdf;
using namespace vx::views::reports::care;

namespace {

// An unset switch compares unequal to true, so a section is printed only when the preset
// explicitly enables it.
bool exactlyOn(const std::optional<bool>& flag) { return flag == true; }

QString creationDate(const OfficeVisitItem& item) {
  DateFormatOptions options;
  options.format = DateFormatterType::completeWithoutDayname;
  return DateFormatter::toHuman(item.createdAt, options);
}

print::PrintTextStyle bold12() { return reportBold(12); }

// A centred text cell, padded 1 left and right and 3 above and below, line height 1.0 unless a
// style is given.
NodePtr bodyCell(const QString& content, std::optional<print::PrintTextStyle> style = std::nullopt) {
  print::PrintTextStyle s = style.value_or(_bodyStyle());
  // Only the default style is tightened here. A style passed in keeps its own line height, which
  // is why pointsDataRow sets 1.0 itself.
  if (!style) s.lineHeight = 1.0;
  return padded(QMarginsF(1, 3, 1, 3), pdf::text(content, s, aligned(Qt::AlignHCenter)));
}

NodePtr headerCell(const QString& content) {
  return padded(QMarginsF(0, 3, 0, 3), pdf::text(content, _labelStyle(), aligned(Qt::AlignHCenter)));
}

NodePtr checkCell(bool checked) {
  // An unchecked cell holds a spacer as high as the icon, so its height does not depend on the
  // tick.
  NodePtr inner =
      checked ? std::make_shared<AlignNode>(
                    Qt::AlignHCenter, svgAsset(QStringLiteral("assets/svg/check_circle.svg"), 12, 12, reportColor.navy))
              : spacer(12);
  return padded(QMarginsF(0, 3, 0, 3), inner);
}

// The table's five columns: 2.2, 1.2, 1.0, 0.9 and 0.9 of the width.
NodePtr tableRow(std::vector<NodePtr> cells, std::optional<QColor> fill) {
  // The header and data rows both use these shares, which keeps the columns aligned. They add up
  // to 62, so the name column gets 22/62, about 35 percent of the width. A row may have at most
  // five cells, since the cell index also picks the share.
  static const int shares[] = {22, 12, 10, 9, 9};
  std::vector<RowChild> children;
  for (std::size_t i = 0; i < cells.size(); ++i) children.push_back({cells[i], shares[i]});
  BoxStyle style;
  style.fill = fill;
  return box(style, row(std::move(children), 0, MainAxis::start, CrossAxis::center));
}

NodePtr pointsHeaderRow() {
  return column({tableRow({headerCell(text::columnName), headerCell(text::columnType), headerCell(text::columnSide),
                           headerCell(text::columnOffice), headerCell(text::columnHome)},
                          std::nullopt),
                 rule(0.5, reportColor.rule)},
                0, CrossAxis::stretch);
}

// The row is filled with the point's group colour and the name is drawn in the point's own colour.
// A point without a type is labelled with the body type. The last row gets no rule beneath it, as
// no further row has to be separated from it.
NodePtr pointsDataRow(const TreatmentPlanPoint& point, const ReportPreset& t, bool last) {
  print::PrintTextStyle nameStyle = _bodyStyle();
  nameStyle.weight = 600;
  nameStyle.lineHeight = 1.0;
  nameStyle.color = point.pointColor();
  const QString type = point.itemType ? StringFormatter::ucwords(*point.itemType) : text::bodyType;
  auto cells = tableRow(
      {bodyCell(point.itemDisplayName(), nameStyle), bodyCell(type), bodyCell(ReportTreatmentPlan::_sideLabel(point)),
       checkCell(point.treatedInOffice.value_or(false)), checkCell(point.treatAtHome.value_or(false))},
      point.groupColor(&t));
  if (last) return cells;
  QColor faint = reportColor.rule;
  faint.setAlphaF(0.5);
  return column({cells, rule(0.4, faint)}, 0, CrossAxis::stretch);
}

NodePtr greyBox(double width, double height) {
  BoxStyle style;
  style.width = width;
  style.height = height;
  style.fill = reportColor.badgeGrey;
  return box(style, nullptr);
}

// The reference picture of a point as its canvas draws it, at 175 x 175.
NodePtr pointPicture(const std::shared_ptr<const PointImageData>& data) {
  // The lambda holds its own shared pointer, so the picture data stays alive until the node is
  // painted, which may be after the building code has returned.
  return painted(QSizeF(homePointSide, homePointSide), [data](QPainter& p, const QRectF& rect) {
    p.save();
    // The clip is set while the painter still uses page coordinates. Set after the translation, it
    // would be offset by the box's position a second time.
    p.setClipRect(rect);
    p.translate(rect.topLeft());
    const auto& m = *data->transformationController;
    // Only scale and shift are taken from the viewer's matrix. With a scale of 2 and a shift of
    // -50, canvas x 100 lands at 2 * 100 - 50 = 150 from the box's left edge. The final true
    // combines this with the current transform; replacing it would lose the box's place on the
    // page.
    p.setTransform(QTransform(m.entry(0, 0), 0, 0, m.entry(1, 1), m.entry(0, 3), m.entry(1, 3)), true);
    const QImage* picture = data->image ? &*data->image : nullptr;
    const PointCoord* coord = data->pointCoord ? &*data->pointCoord : nullptr;
    PointImagePainter(picture, coord).paint(p, data->canvasSize);
    p.restore();
  });
}

}  // namespace

// This test and the four below pair a preset switch with a check that the plan has matching
// content. Both hasContent and cards rely on them, so a changed condition takes effect in both.
bool ReportTreatmentPlan::_showPoints(const ReportPreset& t, const TreatmentPlan& plan) {
  return exactlyOn(t.clinicTreatmentPoints) && !plan.sortedPoints().isEmpty();
}
bool ReportTreatmentPlan::_showExpandedCare(const ReportPreset& t, const TreatmentPlan& plan) {
  return exactlyOn(t.clinicExpandedCare) && plan.hasExpandedCare();
}
bool ReportTreatmentPlan::_showHomecare(const ReportPreset& t, const TreatmentPlan& plan) {
  return exactlyOn(t.homeHomecare) && plan.hasHomecare();
}
bool ReportTreatmentPlan::_showHomePoints(const ReportPreset& t, const TreatmentPlan& plan) {
  return exactlyOn(t.homeTreatmentPoints) && plan.hasHomeTreatmentPoints();
}
bool ReportTreatmentPlan::_showNotes(const ReportPreset& t, const TreatmentPlan& plan) {
  return exactlyOn(t.notes) && plan.hasNotes();
}

// True exactly when cards would return at least one card, because both go through the same five
// tests. A new kind of card has to be added in both places.
bool ReportTreatmentPlan::hasContent(const ReportPreset& t, const OfficeVisitItem& planItem) {
  const TreatmentPlan plan = TreatmentPlan::fromOfficeVisitItem(planItem);
  return _showPoints(t, plan) || _showExpandedCare(t, plan) || _showHomecare(t, plan) || _showHomePoints(t, plan) ||
         _showNotes(t, plan);
}

// A point that has no sides gets an empty label even if a side flag is set. For sided points, left
// alone gives "L", right alone gives "R", and unset flags count as false.
QString ReportTreatmentPlan::_sideLabel(const TreatmentPlanPoint& point) {
  if (!UnusualTreatmentPoint::isSided(point.itemName.value_or(QString()))) return {};
  const bool left = point.left.value_or(false), right = point.right.value_or(false);
  if (left && right) return text::bothSides;
  if (left) return QStringLiteral("L");
  if (right) return QStringLiteral("R");
  return {};
}

// Sorting brings equal categories next to each other, which lets recommendationHeader print a
// category once per run: B, A, B becomes A, B, B. Entries without a category compare as an empty
// string and come first. The plan's own list is left untouched, as a copy is sorted.
QList<TreatmentPlanRecommendation> ReportTreatmentPlan::_sortedRecommendations(const TreatmentPlan& plan) {
  QList<TreatmentPlanRecommendation> out = plan.recommendations.value_or(QList<TreatmentPlanRecommendation>());
  // Stable: entries of one category keep the plan's order on every build.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return a.category.value_or(QString()) < b.category.value_or(QString());
  });
  return out;
}

// Adds up what recommendationHeader draws for a card's first entry, starting from the heading
// height in start. With a start of 40, a category line of 15 and a title of 15, it gives 40 + 15 +
// 3 + 15 = 73, then 73 more with a description (1 for the gap, 72 for text) or 72 without one: 146
// or 145. The measured strings and the bold style must stay the same as the drawn ones.
double ReportTreatmentPlan::_recommendationKeepHeight(const TreatmentPlanRecommendation& entry, double start,
                                                      double width) {
  double height = start;
  const QString category = entry.category.value_or(QString());
  if (!category.isEmpty()) height += _measureHeight(text::categoryPrefix + category, bold12(), width) + 3;
  const QString title = entry.title.value_or(QString());
  if (!title.isEmpty()) height += _measureHeight(title, bold12(), width);
  height += _nonEmptyQuillBlocks(entry.description).isEmpty() ? 72 : 1 + 72;
  return std::max(72.0, height);
}

// Joins the parts into one line such as "Name (L) reason", which homePointsCard uses for
// measuring. Side and reason are added only when they have text; a reason of nothing but spaces is
// dropped.
QString ReportTreatmentPlan::_homePointLine(const TreatmentPlanPoint& point) {
  QString line = point.itemDisplayName();
  const QString side = _sideLabel(point);
  if (!side.isEmpty()) line += QStringLiteral(" (") + side + QStringLiteral(")");
  const QString reason = point.itemReason.value_or(QString()).trimmed();
  if (!reason.isEmpty()) line += QStringLiteral(" ") + reason;
  return line;
}

// Gives null when there is no exam, no graph data or the analysis throws. The recommendation cards
// accept null and are still printed, so a failed analysis does not stop the whole plan.
std::shared_ptr<const GraphDataBuilder> ReportTreatmentPlan::_tryAnalysis(const ReportPageContext& context,
                                                                          const std::optional<OfficeVisitItem>& exam) {
  if (!exam || !context.graphData) return nullptr;
  try {
    return context.graphData->of(*exam);
  } catch (...) {
    return nullptr;
  }
}

namespace {

using Card = ReportTreatmentPlan::Card;

Card pointsCard(const TreatmentPlan& plan, const ReportPreset& t) {
  const QString subtitle = text::totalPointsPrefix + QString::number(plan.pointsCount());
  const double heading = _iconHeadingHeight(text::pointsCardTitle, subtitle);
  std::vector<NodePtr> rows{pointsHeaderRow()};
  const auto points = plan.sortedPoints();
  for (int i = 0; i < points.size(); ++i) rows.push_back(pointsDataRow(points[i], t, i + 1 == points.size()));
  // The 5 is the gap drawn between the heading and the table below.
  const double keep = _cardChromeHeight + heading + 5 + 66;
  return {QStringLiteral("points"), keep,
          _keepTogether({_borderedCard({_iconHeadingRow(QStringLiteral("assets/svg/report_target_icon.svg"),
                                                        text::pointsCardTitle, subtitle),
                                        spacer(5), column(std::move(rows), 0, CrossAxis::stretch)})},
                        keep)};
}

// Returns the part of an entry that should stay with its start: category, title and the first
// description block. The category is skipped when it equals the previous entry's, which works
// because the entries arrive sorted. Only the first block is drawn here; recommendationsCard adds
// the others.
std::vector<NodePtr> recommendationHeader(const TreatmentPlanRecommendation& entry, const QString& previousCategory,
                                          const QStringList& blocks) {
  std::vector<NodePtr> out;
  const QString category = entry.category.value_or(QString());
  if (!category.isEmpty() && category != previousCategory) {
    out.push_back(pdf::text(text::categoryPrefix + category, bold12()));
    out.push_back(spacer(3));
  }
  const QString title = entry.title.value_or(QString());
  if (!title.isEmpty()) out.push_back(pdf::text(title, bold12()));
  if (!blocks.isEmpty()) {
    out.push_back(spacer(1));
    out.push_back(_quillBlockWidgets({blocks.front()}).front());
  }
  return out;
}

// Builds either the expanded care card or the homecare card, depending on office. An entry flagged
// for both places appears in both cards, and an unset flag counts as no.
Card recommendationsCard(const TreatmentPlan& plan, bool office,
                         const std::shared_ptr<const GraphDataBuilder>& builder) {
  QList<TreatmentPlanRecommendation> entries;
  for (const auto& r : ReportTreatmentPlan::_sortedRecommendations(plan))
    if ((office ? r.treatedInOffice : r.treatAtHome).value_or(false)) entries.append(r);
  const QString title = office ? text::expandedCareTitle : text::homecareTitle;
  const QString subtitle = office ? text::expandedCareSubtitle : text::homecareSubtitle;
  const double heading = _iconHeadingHeight(title, subtitle);
  std::optional<AnalysisChannelStates> states;
  if (builder) states = analysisChannelStates(*builder);
  std::vector<NodePtr> children;
  const auto headingRow = _iconHeadingRow(QStringLiteral("assets/svg/report_care_icon.svg"), title, subtitle);
  for (int i = 0; i < entries.size(); ++i) {
    const auto& entry = entries[i];
    if (i > 0) children.push_back(spacer(10));
    const QStringList blocks = _nonEmptyQuillBlocks(entry.description);
    std::vector<NodePtr> group;
    // The card's heading joins the first entry's group, so the heading and the start of that entry
    // form one node.
    if (i == 0) group = {headingRow, spacer(5)};
    // The first entry sees an empty previous category, so its own category is printed whenever it
    // has one. That is why the keep height counts it without comparing.
    const QString previous = i > 0 ? entries[i - 1].category.value_or(QString()) : QString();
    for (auto& view : recommendationHeader(entry, previous, blocks)) group.push_back(view);
    children.push_back(leftColumn(std::move(group)));
    // Starts at the second block because the first is already in the group above. For an empty or
    // one-block description the list is empty and nothing is added.
    const auto rest = _quillBlockWidgets(blocks.mid(1));
    children.insert(children.end(), rest.begin(), rest.end());
    children.push_back(spacer(3));
    // Without an analysis the reason text is asked for with a null pointer, so the line is still
    // printed.
    children.push_back(pdf::text(text::reasonPrefix + entry.reasonText(states ? &*states : nullptr), _bodyStyle()));
  }
  // If no entry carries the requested flag, the card consists of its heading alone, and the keep
  // height below uses 72 instead of measuring a first entry.
  if (entries.isEmpty()) children = {headingRow, spacer(5)};
  const double keep = _cardChromeHeight + (entries.isEmpty() ? 72
                                                             : ReportTreatmentPlan::_recommendationKeepHeight(
                                                                   entries.front(), heading + 5, _cardInnerWidth));
  return {office ? QStringLiteral("expandedCare") : QStringLiteral("homecare"), keep,
          _keepTogether({_borderedCard(std::move(children))}, keep)};
}

// Draws the bullet, name and optional side on one line, the reason indented by 10 beneath it, and
// then the reference picture.
NodePtr homePointBlock(const TreatmentPlanPoint& point, const ReportPageContext& context) {
  const QString side = ReportTreatmentPlan::_sideLabel(point);
  print::PrintTextStyle nameStyle = _emphasisStyle();
  nameStyle.color = point.pointColor();
  std::vector<PrintSpan> spans{{text::foodBullet, _bodyStyle(), {}}, {point.itemDisplayName(), nameStyle, {}}};
  if (!side.isEmpty()) spans.push_back({QStringLiteral(" (") + side + QStringLiteral(")"), _bodyStyle(), {}});
  std::vector<NodePtr> children{richText(std::move(spans), _bodyStyle())};
  const QString reason = point.itemReason.value_or(QString()).trimmed();
  if (!reason.isEmpty()) {
    children.push_back(spacer(print::PrintingSpace::xxs));
    children.push_back(padded(QMarginsF(10, 0, 0, 0), pdf::text(reason, _bodyStyle())));
  }
  children.push_back(spacer(3));
  const QString name = point.itemName.value_or(QString());
  // The key combines the name with whether this is a non-body point, so two points of the same
  // name can have different pictures. Whatever fills homePoints has to build its keys the same
  // way.
  const auto found = context.carePictures.homePoints.find(homePointKey(name, !point.isBodyPoint()));
  // A missing entry and an entry holding null are treated alike: a grey box of the picture's size
  // takes its place, so the block's height does not depend on the picture.
  if (found != context.carePictures.homePoints.end() && found->second)
    children.push_back(capture(QStringLiteral("report_home_point_image_") + name, pointPicture(found->second)));
  else children.push_back(greyBox(homePointSide, homePointSide));
  return column(std::move(children), 0, CrossAxis::stretch);
}

Card homePointsCard(const TreatmentPlan& plan, const ReportPageContext& context) {
  QList<TreatmentPlanPoint> points;
  for (const auto& p : plan.sortedPoints())
    if (p.treatAtHome.value_or(false)) points.append(p);
  const double heading = _iconHeadingHeight(text::homePointsTitle, text::homePointsSubtitle);
  std::vector<NodePtr> children{_iconHeadingRow(QStringLiteral("assets/svg/report_target_icon.svg"),
                                                text::homePointsTitle, text::homePointsSubtitle),
                                spacer(5)};
  for (int i = 0; i < points.size(); ++i) {
    if (i > 0) children.push_back(spacer(10));
    children.push_back(homePointBlock(points[i], context));
  }
  const double line = points.isEmpty() ? 0
                                       : _measureHeight(ReportTreatmentPlan::_homePointLine(points.front()),
                                                        _bodyStyle(), _cardInnerWidth);
  // Reserves room for the first point together with its whole picture. With a measured line of 14
  // and a picture side of 175, the part after the heading is 14 + 3 + 175 = 192.
  const double keep = _cardChromeHeight + heading + 5 + std::max(72.0, line + 3 + homePointSide);
  return {QStringLiteral("homePoints"), keep, _keepTogether({_borderedCard(std::move(children))}, keep)};
}

Card notesCard(const TreatmentPlan& plan) {
  // A plan without a note gives no blocks, and the card then holds just its heading.
  const QStringList blocks = _nonEmptyQuillBlocks(plan.note ? plan.note->noteText : std::nullopt);
  const double heading = _iconHeadingHeight(text::planNotesTitle, text::planNotesSubtitle);
  std::vector<NodePtr> group{_iconHeadingRow(QStringLiteral("assets/svg/report_document_icon.svg"),
                                             text::planNotesTitle, text::planNotesSubtitle),
                             spacer(5)};
  const auto rendered = _quillBlockWidgets(blocks);
  // The first block shares a node with the heading, while later blocks become separate children of
  // the card. The size test below keeps begin() + 1 within the list when there is no block.
  if (!rendered.empty()) group.push_back(rendered.front());
  std::vector<NodePtr> children{leftColumn(std::move(group))};
  if (rendered.size() > 1) children.insert(children.end(), rendered.begin() + 1, rendered.end());
  const double keep = _cardChromeHeight + heading + 5 + 72;
  return {QStringLiteral("notes"), keep, _keepTogether({_borderedCard(std::move(children))}, keep)};
}

}  // namespace

// The order of the tests is the print order. The exam is needed only for the reasons in the two
// recommendation cards, so the analysis is fetched when at least one of them is shown, and both
// use the same result.
std::vector<Card> ReportTreatmentPlan::cards(const OfficeVisitItem& planItem, const ReportPageContext& context,
                                             const std::optional<OfficeVisitItem>& exam) {
  const ReportPreset& t = context.reportTemplate;
  const TreatmentPlan plan = TreatmentPlan::fromOfficeVisitItem(planItem);
  std::vector<Card> out;
  if (_showPoints(t, plan)) out.push_back(pointsCard(plan, t));
  const bool expanded = _showExpandedCare(t, plan), homecare = _showHomecare(t, plan);
  if (expanded || homecare) {
    const auto builder = _tryAnalysis(context, exam);
    if (expanded) out.push_back(recommendationsCard(plan, true, builder));
    if (homecare) out.push_back(recommendationsCard(plan, false, builder));
  }
  if (_showHomePoints(t, plan)) out.push_back(homePointsCard(plan, context));
  if (_showNotes(t, plan)) out.push_back(notesCard(plan));
  return out;
}

NodePtr ReportTreatmentPlan::build(const OfficeVisitItem& planItem, const ReportPageContext& context,
                                   const std::optional<OfficeVisitItem>& exam) {
  const auto blocks = cards(planItem, context, exam);
  // Returning early keeps the title and date from being printed above nothing.
  if (blocks.empty()) return sized(0, 0);
  const TreatmentPlan plan = TreatmentPlan::fromOfficeVisitItem(planItem);
  std::vector<NodePtr> children{
      ReportSectionTitle::build(text::planTitle, text::planSubtitlePrefix + creationDate(planItem))};
  const QString method = plan.treatmentMethod.value_or(QString());
  if (!method.isEmpty()) {
    children.push_back(spacer(print::PrintingSpace::xs));
    children.push_back(pdf::text(text::modalityPrefix + StringFormatter::ucwords(method), _bodyStyle()));
  }
  children.push_back(spacer(cardGap));
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (i > 0) children.push_back(spacer(cardGap));
    // A card's views go straight into the page's column instead of being wrapped in another node,
    // so each stays a direct child of it. The gap is added between cards, not between the views of
    // one card.
    children.insert(children.end(), blocks[i].views.begin(), blocks[i].views.end());
  }
  return column(std::move(children), 0, CrossAxis::stretch);
}

}  // namespace vx::views::reports
