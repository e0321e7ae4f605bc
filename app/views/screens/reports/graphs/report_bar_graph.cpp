/*
 * Builds the node trees for an exam's bar graph card, for two visits one above the other, and for
 * a picture beside its description. A graph type selects the painter's type, the bar data and the
 * title, and these have to agree for the card to make sense. ReportBarGraph::build receives bar
 * data that is already chosen and puts its picture under a header; ReportComparisonGraph::build
 * calls it twice and passes its own capture keys. ReportDescribedGraph::build is independent of
 * both and accepts a finished picture.
 */
#include "views/screens/reports/graphs/report_bar_graph.h"

#include "utils/formatters/date_formatter.h"
#include <QPainter>

#include "views/screens/reports/export/pdf_export_override.h"
#include "print/pdf_page_break.h"
#include "print/pdf_svg_asset.h"
#include "views/screens/reports/components/report_blocks.h"
#include "views/screens/reports/report_strings.h"

namespace vx::views::reports {

using namespace vx::pdf;

// The returned text becomes part of the capture key in defaultKey and of enumText, so changing a
// spelling here changes those strings too.
QString memberName(ReportBarGraphType type) {
  switch (type) {
    case ReportBarGraphType::baseline: return QStringLiteral("baseline");
    case ReportBarGraphType::yinYang: return QStringLiteral("yinYang");
    case ReportBarGraphType::horaryBar: return QStringLiteral("horaryBar");
    case ReportBarGraphType::fiveElementsBar: return QStringLiteral("fiveElementsBar");
  }
  // Reached only for a value outside the four enumerators. The switch has no default case, so a
  // compiler can warn when an enumerator is added without a name.
  return {};
}

QString enumText(ReportBarGraphType type) { return QStringLiteral("ReportBarGraphType.") + memberName(type); }

// Two names differ between the enums: horaryBar maps to energyCycle and fiveElementsBar to
// byElement. Keep the pairs in step with barDataOf, or a painter would get the bars of another
// graph.
graph::GraphType graphTypeOf(ReportBarGraphType type) {
  switch (type) {
    case ReportBarGraphType::baseline: return graph::GraphType::baseline;
    case ReportBarGraphType::yinYang: return graph::GraphType::yinYang;
    case ReportBarGraphType::horaryBar: return graph::GraphType::energyCycle;
    case ReportBarGraphType::fiveElementsBar: return graph::GraphType::byElement;
  }
  return graph::GraphType::baseline;
}

// The result shares ownership with the builder, so it stays valid after the caller drops its own
// builder pointer. It is null when there is no builder or the builder has no data for this type.
std::shared_ptr<const GetBarData> barDataOf(const std::shared_ptr<const GraphDataBuilder>& builder,
                                            ReportBarGraphType type) {
  switch (type) {
    case ReportBarGraphType::baseline: return sharedBarData(builder, &GraphDataBuilder::baselineData);
    case ReportBarGraphType::yinYang: return sharedBarData(builder, &GraphDataBuilder::yinYangData);
    case ReportBarGraphType::horaryBar: return sharedBarData(builder, &GraphDataBuilder::energyCycleData);
    case ReportBarGraphType::fiveElementsBar: return sharedBarData(builder, &GraphDataBuilder::byElementData);
  }
  return nullptr;
}

// Only the baseline title reads the exam, because it names the display method; the other three are
// fixed.
QString ReportBarGraph::_title(ReportBarGraphType type, const Exam& exam) {
  switch (type) {
    case ReportBarGraphType::baseline: return QStringLiteral("Baseline ") + exam.displayMethod() + text::pointsSuffix;
    case ReportBarGraphType::yinYang: return QStringLiteral("Yin/Yang");
    case ReportBarGraphType::horaryBar: return QStringLiteral("Horary Bar");
    case ReportBarGraphType::fiveElementsBar: return QStringLiteral("5 Elements Bar");
  }
  return {};
}

// Without a creation time the result is empty, and build still adds the date line to the header
// with that empty text.
QString ReportBarGraph::dateLine(const Exam& exam) {
  if (!exam.createdAt) return {};
  DateFormatOptions options;
  options.includeTime = true;
  return DateFormatter::toHuman(*exam.createdAt, options);
}

// An exam without an id gives a key that ends in the dash, such as "report-bar-yinYang-". Two such
// exams on the same type would share that key, so callers that show several graphs can pass their
// own captureKey.
QString ReportBarGraph::defaultKey(ReportBarGraphType type, const Exam& exam) {
  return QStringLiteral("report-bar-") + memberName(type) + QLatin1Char('-') + exam.id.value_or(QString());
}

namespace {

// The swatch is a box with no child, so its size comes only from the fixed width and height.
NodePtr legendChip(const QString& label, QColor color) {
  BoxStyle swatch;
  swatch.width = 20;
  swatch.height = 12;
  swatch.fill = color;
  return row({{box(swatch, nullptr)}, {hgap(5)}, {reportLine(label, reportBold(8))}}, 0, MainAxis::start,
             CrossAxis::center);
}

// Two columns form a 2 x 2 grid: NORMAL above LOW on the left, SPLIT above HIGH on the right, with
// 5 between the rows and 15 between the columns.
NodePtr legend() {
  const auto left = column(
      {legendChip(QStringLiteral("NORMAL"), reportColor.normal), legendChip(QStringLiteral("LOW"), reportColor.low)},
      5);
  const auto right = column(
      {legendChip(QStringLiteral("SPLIT"), reportColor.split), legendChip(QStringLiteral("HIGH"), reportColor.high)},
      5);
  return row({{left}, {right}}, 15);
}

}  // namespace

// Null data is allowed: the card and header are still built, and the picture area stays white.
NodePtr ReportBarGraph::build(const Exam& exam, std::shared_ptr<const GetBarData> data, ReportBarGraphType type,
                              double measurementScale, const ReportPictures& pictures,
                              std::optional<QString> captureKey) {
  const auto titles =
      column({reportLine(_title(type, exam), reportBold(12)), reportLine(dateLine(exam), reportText(10))});
  const auto header = row({{titles}, {legend()}}, 0, MainAxis::spaceBetween, CrossAxis::start);
  // An unset screening mode counts as off. A given captureKey replaces the default one entirely.
  const auto graph = barGraphPicture(graphTypeOf(type), std::move(data), exam.screeningMode.value_or(false),
                                     measurementScale, pictures, captureKey.value_or(defaultKey(type, exam)));
  // Inside the card's 1 pt border and its 10 pt side padding.
  const double inner = height - 2;
  // The column gets a fixed height of 270 - 2 = 268 because the graph is its flexible child: the
  // picture reports an unbounded height, so it needs a bounded column that hands it what is left
  // after the 10 and 4 spacers and the header.
  return reportCard(
      std::make_shared<FlexColumnNode>(std::vector<FlexChild>{{spacer(10)}, {header}, {spacer(4)}, {graph, 1}}, inner),
      QMarginsF(10, 0, 10, 0), unbounded, height, reportColor.white);
}

// Both cards use the baseline type and the same measurement scale, so the bars of the two visits
// can be compared by eye.
NodePtr ReportComparisonGraph::build(const Exam& prior, std::shared_ptr<const GetBarData> priorData, const Exam& exam,
                                     std::shared_ptr<const GetBarData> data, double measurementScale,
                                     const ReportPictures& pictures) {
  const QString priorId = prior.id.value_or(QString());
  const QString examId = exam.id.value_or(QString());
  const auto label = [](const QString& s) {
    return std::make_shared<AlignNode>(Qt::AlignHCenter, reportLine(s, reportBold(12), aligned(Qt::AlignHCenter)));
  };
  // The arrow's key joins both ids, since it belongs to the pair of exams and not to either one.
  const auto arrow = std::make_shared<AlignNode>(
      Qt::AlignHCenter, std::make_shared<PdfExportOverride>(
                            QSizeF(28, 28),
                            [](QPainter& p, const QRectF& box) {
                              // A downward arrow: a shaft and a head, in the report's alert red.
                              p.save();
                              p.setRenderHint(QPainter::Antialiasing);
                              p.setPen(Qt::NoPen);
                              p.setBrush(reportColor.high);
                              // All offsets, the vertical ones included, are fractions of the
                              // width, which suits the square 28 x 28 box. The shaft runs from
                              // 2.24 to 16.24 and the head starts at 15.12, so they overlap by
                              // 1.12 and no gap shows between them.
                              const double w = box.width();
                              p.drawRect(QRectF(box.left() + w * 0.4, box.top() + w * 0.08, w * 0.2, w * 0.5));
                              const QPointF head[] = {{box.left() + w * 0.16, box.top() + w * 0.54},
                                                      {box.left() + w * 0.84, box.top() + w * 0.54},
                                                      {box.left() + w * 0.5, box.top() + w * 0.94}};
                              p.drawPolygon(head, 3);
                              p.restore();
                            },
                            QStringLiteral("report-compare-arrow-") + priorId + QLatin1Char('-') + examId));
  // The page break stands after the arrow and before the second label, so that label moves
  // together with its card. The 298 asked for covers the 270 card, the 3 spacer and 25 for the
  // label. The keys differ by "prev-", which keeps the two pictures apart even if both ids are
  // empty.
  return column({label(text::priorVisit), spacer(3),
                 ReportBarGraph::build(prior, std::move(priorData), ReportBarGraphType::baseline, measurementScale,
                                       pictures, QStringLiteral("report-bar-baseline-compare-prev-") + priorId),
                 spacer(5), arrow, spacer(5), pageBreak(labeledGraphHeight), label(text::thisVisit), spacer(3),
                 ReportBarGraph::build(exam, std::move(data), ReportBarGraphType::baseline, measurementScale, pictures,
                                       QStringLiteral("report-bar-baseline-compare-") + examId)},
                0, CrossAxis::stretch);
}

NodePtr ReportDescribedGraph::build(NodePtr graph, const QString& title, const QStringList& paragraphs,
                                    NodePtr extraColumn, const QString& icon) {
  const auto graphCard = reportCard(graph, QMarginsF(4, 4, 4, 4), 234, height, std::nullopt, true);
  std::vector<NodePtr> texts;
  texts.push_back(
      row({{circleIcon(icon, 30, print::PrintingSpace::iconCircle, reportColor.white, std::nullopt, reportColor.slate)},
           {hgap(10)},
           {reportLine(title, reportBold(11.5)), 1}},
          0, MainAxis::start, CrossAxis::center));
  texts.push_back(spacer(9));
  // The gap of 8 goes between paragraphs only, so one paragraph adds none and an empty list leaves
  // just the title row and its spacer.
  for (int i = 0; i < paragraphs.size(); ++i) {
    if (i > 0) texts.push_back(spacer(8));
    texts.push_back(reportLine(paragraphs[i], reportText(10)));
  }
  if (extraColumn) {
    texts.push_back(spacer(6));
    texts.push_back(extraColumn);
  }
  // The text is centred vertically in 216 - 2 - 10 = 204, the card height less its border and its
  // 5 padding above and below. Changing the padding means changing the 10 as well.
  const auto description = reportCard(
      std::make_shared<AlignNode>(Qt::AlignLeft | Qt::AlignVCenter, column(std::move(texts)), height - 2 - 10),
      QMarginsF(12, 5, 12, 5), 288, height);
  // The cards take 234 + 288 = 522 of the width, and spaceBetween puts whatever remains between
  // them.
  return row({{graphCard}, {description}}, 0, MainAxis::spaceBetween, CrossAxis::start);
}

}  // namespace vx::views::reports
