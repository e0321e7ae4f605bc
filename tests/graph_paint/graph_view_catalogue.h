#pragma once

// The graph views as the renders, the PDF test and the benchmark paint them: each view by name,
// the sizes it takes, the size reports print it at, and how it is painted for an analysed exam.
// A new view is one more entry in graphViews().

#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/graph/graph_data_builder.h"
#include "painting/graph/bar_graph_views.h"
#include "painting/graph/horary_graph.h"
#include "painting/graph/screen_scale.h"

namespace vx::test::graph_views {

// One exam analysed the way the graphing screen does it, with the bar data of every graph type.
struct GraphExam {
  QString name;
  std::shared_ptr<const Exam> exam;
  std::shared_ptr<const Patient> patient;
  std::shared_ptr<const GraphDataBuilder> data;
  std::shared_ptr<const GetBarData> baseline, yinYang, energyCycle, horary, byElement;
  double measurementScale = 200;
};

// A measured exam of a 35-year-old woman with highs, lows and splits.
GraphExam fixtureExam(double measurementScale = 200);
// A brief screening exam: only the six hand channels measured.
GraphExam screeningExam(double measurementScale = 200);

// The bundled Inter faces, added once.
void loadGraphFonts();

// The project's pictures, decoded once from the build's data/assets.
struct Pictures {
  graph::BarGraphPictures bars;
  graph::HoraryPictures horary;
};
const Pictures& pictures();

// Where a view is drawn: its size, the screen, the area it may take and whether it is printed.
struct Render {
  graph::GraphSize size = graph::GraphSize::medium;
  graph::ScreenScale screen;
  QSizeF area;  // the space the view's parent gives it
  bool print = false;
  QString label;  // for file names: the size, and the window on the graphing screen
};
// The renders a view is looked at in for a size: the graphing screen in a 1280 x 720 and a
// 1920 x 1080 window, the other sizes once, in the area their callers give.
std::vector<Render> rendersAt(graph::GraphSize size);
// The render of a view on a printed page of that width (points).
Render printRender(graph::GraphSize size, double pageWidth);

struct GraphViewEntry {
  QString name;
  std::vector<graph::GraphSize> sizes;
  std::optional<graph::GraphSize> printSize;  // none: not on the reports
  // The box the view takes in the render's area.
  std::function<QSizeF(const GraphExam&, const Render&)> boxSize;
  std::function<void(QPainter&, const QRectF&, const GraphExam&, const Render&)> paint;
  // What the printed view of an exam must give a PDF reader: the texts it extracts, and the
  // pictures, the only images the view embeds.
  std::function<QStringList(const GraphExam&)> printedTexts;
  std::function<std::vector<QImage>()> printedPictures;
};
const std::vector<GraphViewEntry>& graphViews();

// Paints every printed view of the exams on A4 pages at 72 dpi (margins 30, 30, 30, 20), as many
// to a page as fit; returns the PDF.
QByteArray printViews(const std::vector<const GraphExam*>& exams);

}  // namespace vx::test::graph_views
