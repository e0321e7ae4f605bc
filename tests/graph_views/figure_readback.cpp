/*
 * Prints an analysed exam's graphs into a PDF and checks the texts read back from it.
 * writeFigurePdf collects one paint function per page, and writePdf runs them in order with a
 * single painter. expectFiguresEqualAnalysis then finds each graph by its page index: 0 to 3 for
 * the bar graphs, 4 for the ring, 5 for the ratios. The two functions share that order only by
 * convention, so a page added or moved in one must be matched in the other.
 */
#include "figure_readback.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QWidget>
#include <cmath>

#include "core/graph/orb_slices.h"
#include "painting/graph/bar_graph_views.h"
#include "painting/graph/orb_circle_graph_painter.h"
#include "painting/graph/ratios_graph_painter.h"
#include "painting/graph/screen_scale.h"

namespace vx::test {

using graph::GraphSize;
using graph::GraphType;

QStringList words(const QString& text) { return text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts); }

bool writePdf(const QString& path, QSizeF pageSize,
              const std::vector<std::function<void(QPainter&, const QRectF&)>>& pages) {
  // QPdfWriter does not create directories, so without this a first run into a new output folder
  // could not open its file.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QPdfWriter writer(path);
  // At 72 dpi one painter unit is one point, so a widget's pixels and the rects given to the page
  // functions fit the page without scaling.
  writer.setResolution(72);
  // A page wider than high is a landscape page of the same size.
  const bool wide = pageSize.width() > pageSize.height();
  // The page size is given upright and the orientation turns it: 1240 x 620 becomes 620 x 1240 in
  // landscape, which is 1240 x 620 again. The empty margins put the painter's origin at the page's
  // corner.
  writer.setPageLayout(QPageLayout(QPageSize(wide ? pageSize.transposed() : pageSize, QPageSize::Point),
                                   wide ? QPageLayout::Landscape : QPageLayout::Portrait, {}));
  QPainter p;
  if (!p.begin(&writer)) return false;
  bool first = true;
  for (const auto& page : pages) {
    // The writer already stands on its first page. A new page before it would leave a blank one
    // and shift every index the checks use.
    if (!first) writer.newPage();
    first = false;
    page(p, QRectF(QPointF(0, 0), pageSize));
  }
  return p.end();
}

bool writeWidgetPdf(const QString& path, QWidget& widget) {
  // Rendering through the PDF painter keeps the widget's labels as text; a grabbed picture would
  // leave nothing to read back.
  return writePdf(path, QSizeF(widget.size()), {[&widget](QPainter& p, const QRectF&) { widget.render(&p); }});
}

bool writeFigurePdf(const QString& path, const GraphDataBuilder& d) {
  // The graphing screen's drawing area in a 1280 x 720 window.
  const QSizeF area(1240, 620);
  const auto screen = graph::ScreenScale::ofWindow({1280, 720});
  std::vector<std::function<void(QPainter&, const QRectF&)>> pages;
  const std::pair<GraphType, const std::optional<GetBarData>*> bars[] = {{GraphType::baseline, &d.baselineData},
                                                                         {GraphType::yinYang, &d.yinYangData},
                                                                         {GraphType::energyCycle, &d.energyCycleData},
                                                                         {GraphType::byElement, &d.byElementData}};
  for (const auto& [type, optional] : bars) {
    // A missing graph ends the function before writePdf is reached, so no file with fewer pages is
    // written.
    if (!*optional) return false;
    const auto data = std::make_shared<const GetBarData>(**optional);
    // The init-capture copies `type` because a structured binding cannot be captured portably by
    // name. The shared pointer keeps the bar data alive until the page is painted.
    pages.push_back([type = type, data, screen](QPainter& p, const QRectF& rect) {
      graph::BarGraphView::paint(type, p, rect,
                                 {.screening = false,
                                  .customGraphSize = GraphSize::responsiveOnGraphingScreen,
                                  .barData = std::make_shared<GetBarData>(*data),
                                  .measurementScale = data->scale,
                                  .screen = screen,
                                  .pictures = {},
                                  .print = {}});
    });
  }
  if (!d.orbData || !d.treatment) return false;
  // Capturing `d` by reference is enough here, as writePdf runs every page function before this
  // function returns.
  pages.push_back([&d](QPainter& p, const QRectF& rect) {
    graph::OrbCircleGraphPainter::paint(p, rect,
                                        {{buildOrbSliceData(*d.orbData), d.orbData->score, true, QImage()}, false});
  });
  pages.push_back([&d](QPainter& p, const QRectF& rect) {
    graph::RatiosGraphPainter::paint(p, rect, {graph::RatiosValues::of(*d.treatment), true, false, false, QImage()});
  });
  return writePdf(path, area, pages);
}

// Words are compared whole, so "95" is not found inside "195", and an expected entry containing a
// blank can never match. Duplicates count: {"100", "100"} against a page with a single "100"
// passes the first and fails the second.
void expectWords(const QPdfDocument& document, int page, const QStringList& expected, const char* what) {
  const QString text = const_cast<QPdfDocument&>(document).getAllText(page).text();
  QStringList found = words(text);
  for (const QString& w : expected) {
    const auto at = found.indexOf(w);
    EXPECT_GE(at, 0) << what << ": " << w.toStdString() << " not on page " << page << ": " << text.toStdString();
    if (at >= 0) found.removeAt(at);  // each figure once
  }
}

// Call this only after writeFigurePdf returned true for the same `d`: the optionals are
// dereferenced here without a check.
void expectFiguresEqualAnalysis(const QPdfDocument& document, const GraphDataBuilder& d, int storedScore) {
  ASSERT_EQ(document.pageCount(), 6);
  // Bar values and the three level labels of every bar graph.
  const GetBarData* barData[] = {&*d.baselineData, &*d.yinYangData, &*d.energyCycleData, &*d.byElementData};
  for (int i = 0; i < 4; ++i) {
    QStringList figures;
    for (const auto* list :
         {&barData[i]->firstLeft, &barData[i]->firstRight, &barData[i]->secondLeft, &barData[i]->secondRight})
      for (const BarData& b : *list) figures << QString::number(b.value);
    figures << QString::number(barData[i]->normalLow) << QString::number(barData[i]->mean)
            << QString::number(barData[i]->normalHigh);
    expectWords(document, i, figures, "bars and levels");
  }
  // The yin and yang levels, the element averages over the energy cycle and by-element charts.
  ASSERT_TRUE(d.yinYangData->yinLevel && d.yinYangData->yangLevel);
  // Levels are printed without decimals, so 104.7 is looked for as "104". Each expectWords call
  // reads the page afresh, so words used up by the bar check are available again.
  expectWords(
      document, 1,
      {QString::number(std::trunc(*d.yinYangData->yinLevel)), QString::number(std::trunc(*d.yinYangData->yangLevel))},
      "yin/yang levels");
  QStringList averages;
  for (const char* e : {"Metal", "Earth", "Emperor Fire", "Water", "Minister Fire", "Wood"})
    averages << QString::number(d.energyCycleData->elementAverage(QString::fromLatin1(e)));
  expectWords(document, 2, averages, "element averages");
  // The hub's score is the stored one.
  EXPECT_EQ(d.orbData->score, storedScore);
  expectWords(document, 4, {QString::number(storedScore)}, "hub score");
  // The ratio texts.
  const auto values = graph::RatiosValues::of(*d.treatment);
  // These texts are phrases, so they are searched in the whole page text; simplified() turns line
  // breaks into single blanks first.
  const QString ratios = const_cast<QPdfDocument&>(document).getAllText(5).text().simplified();
  for (const QString& text :
       {QStringLiteral("QI LEVEL: %1%").arg(values.qiLevel), QStringLiteral("STABILITY: %1/100").arg(values.stability),
        QStringLiteral("UPPER/LOWER BALANCE: %1% %2").arg(values.upperLowerText, values.upperLowerWord),
        QStringLiteral("LEFT/RIGHT BALANCE: %1% %2").arg(values.leftRightText, values.leftRightWord)})
    EXPECT_TRUE(ratios.contains(text)) << text.toStdString() << " not in " << ratios.toStdString();
}

}  // namespace vx::test
