// From the stored exam to the printed figures: the exam fetched back from the stand-in with its
// patient and overrides, analysed with every graph, painted at the graphing screen's size by the
// views' painters onto PDF pages, and the figures read back from the PDF compared with the
// analysis.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QPdfWriter>
#include <cmath>

#include "core/graph/orb_slices.h"
#include "graph_view_fixture.h"
#include "views/screens/patient/graph/painting/bar_graph_views.h"
#include "views/screens/patient/graph/painting/orb_circle_graph_painter.h"
#include "views/screens/patient/graph/painting/ratios_graph_painter.h"

namespace vx::test {
namespace {

using graph::GraphSize;
using graph::GraphType;

class EndToEndFigures : public GraphViewTest {};

// The whitespace-separated words of a text.
QStringList words(const QString& text) { return text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts); }

TEST_F(EndToEndFigures, TheFiguresReadBackFromThePdfEqualTheAnalysis) {
  seedPreferences();
  seedOverride("LU", "normal", std::nullopt, "Low");
  // The exam as the exam screen saves it: its O.R.B. score and mean from the analysis at saving.
  openExam();
  const auto atSave = analyse(false);
  {
    auto stored = standin->store().find("api/v1", "exams", examId);
    ASSERT_TRUE(stored);
    stored->attributes["orb_score"] = atSave->orbData->score;
    stored->attributes["mean"] = atSave->treatment->mean;
    standin->store().update(*stored);
  }
  auto exam = std::make_shared<const Exam>(run(Exam().fetchById(
      QString::fromStdString(examId), {QStringLiteral("patient"), QStringLiteral("imbalance-overrides")})));
  ASSERT_TRUE(exam->patient);
  ASSERT_TRUE(exam->imbalanceOverrides && exam->imbalanceOverrides->size() == 1);
  const GraphDataBuilder d(false, exam, std::make_shared<const Patient>(*exam->patient), preferences(),
                           {.includeBaseline = true,
                            .includeByElement = true,
                            .includeEnergyCycle = true,
                            .includeHorary = true,
                            .includeOrb = true,
                            .includeYinYang = true});
  ASSERT_EQ(d.treatment->meridianNamed(u"LU")->state, "Normal") << "the override applies";

  // The graphing screen's drawing area in a 1280 x 720 window.
  const QRectF area(0, 0, 1240, 620);
  const auto screen = graph::ScreenScale::ofWindow({1280, 720});
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(area.size(), QPageSize::Point), QPageLayout::Landscape, {}));
    QPainter p(&writer);
    const std::pair<GraphType, const GetBarData*> bars[] = {{GraphType::baseline, &*d.baselineData},
                                                            {GraphType::yinYang, &*d.yinYangData},
                                                            {GraphType::energyCycle, &*d.energyCycleData},
                                                            {GraphType::byElement, &*d.byElementData}};
    for (const auto& [type, data] : bars) {
      graph::BarGraphView::paint(type, p, area,
                                 {.screening = false,
                                  .customGraphSize = GraphSize::responsiveOnGraphingScreen,
                                  .barData = std::make_shared<GetBarData>(*data),
                                  .measurementScale = data->scale,
                                  .screen = screen,
                                  .pictures = {},
                                  .print = {}});
      writer.newPage();
    }
    graph::OrbCircleGraphPainter::paint(p, area,
                                        {{buildOrbSliceData(*d.orbData), d.orbData->score, true, QImage()}, false});
    writer.newPage();
    graph::RatiosGraphPainter::paint(p, area, {graph::RatiosValues::of(*d.treatment), true, false, false, QImage()});
    p.end();
  }
  const QString path = QStringLiteral(VX_SCREENS_DIR "/graph_views/figures.pdf");
  QDir().mkpath(QStringLiteral(VX_SCREENS_DIR "/graph_views"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
  }
  QPdfDocument document;
  ASSERT_EQ(document.load(path), QPdfDocument::Error::None);
  ASSERT_EQ(document.pageCount(), 6);
  const auto page = [&](int i) { return document.getAllText(i).text(); };
  const auto expectWords = [&](int i, const QStringList& expected, const char* what) {
    QStringList found = words(page(i));
    for (const QString& w : expected) {
      const auto at = found.indexOf(w);
      EXPECT_GE(at, 0) << what << ": " << w.toStdString() << " not on page " << i << ": " << page(i).toStdString();
      if (at >= 0) found.removeAt(at);  // each figure once
    }
  };
  // Bar values and the three level labels of every bar graph.
  const GetBarData* barData[] = {&*d.baselineData, &*d.yinYangData, &*d.energyCycleData, &*d.byElementData};
  for (int i = 0; i < 4; ++i) {
    QStringList figures;
    for (const auto* list :
         {&barData[i]->firstLeft, &barData[i]->firstRight, &barData[i]->secondLeft, &barData[i]->secondRight})
      for (const BarData& b : *list) figures << QString::number(b.value);
    figures << QString::number(barData[i]->normalLow) << QString::number(barData[i]->mean)
            << QString::number(barData[i]->normalHigh);
    expectWords(i, figures, "bars and levels");
  }
  // The yin and yang levels, the element averages over the energy cycle and by-element charts.
  expectWords(
      1,
      {QString::number(std::trunc(*d.yinYangData->yinLevel)), QString::number(std::trunc(*d.yinYangData->yangLevel))},
      "yin/yang levels");
  QStringList averages;
  for (const char* e : {"Metal", "Earth", "Emperor Fire", "Water", "Minister Fire", "Wood"})
    averages << QString::number(d.energyCycleData->elementAverage(QString::fromLatin1(e)));
  expectWords(2, averages, "element averages");
  // The hub's score is the stored one.
  ASSERT_TRUE(exam->orbScore);
  expectWords(4, {QString::number(*exam->orbScore)}, "hub score");
  EXPECT_EQ(d.orbData->score, *exam->orbScore);
  // The ratio texts.
  const auto values = graph::RatiosValues::of(*d.treatment);
  const QString ratios = page(5).simplified();
  for (const QString& text :
       {QStringLiteral("QI LEVEL: %1%").arg(values.qiLevel), QStringLiteral("STABILITY: %1/100").arg(values.stability),
        QStringLiteral("UPPER/LOWER BALANCE: %1% %2").arg(values.upperLowerText, values.upperLowerWord),
        QStringLiteral("LEFT/RIGHT BALANCE: %1% %2").arg(values.leftRightText, values.leftRightWord)})
    EXPECT_TRUE(ratios.contains(text)) << text.toStdString() << " not in " << ratios.toStdString();
}

}  // namespace
}  // namespace vx::test
