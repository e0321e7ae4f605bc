// Every view rendered for a fixture exam and a screening exam at each size it takes, written to
// the build's screens/graph/ folder to be looked at.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "graph_view_catalogue.h"

using namespace vx::graph;
using namespace vx::test::graph_views;

namespace {

// The pixels that differ from the white the view was drawn on.
int drawnPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) count += line[x] != 0xFFFFFFFFu;
  }
  return count;
}

}  // namespace

TEST(GraphRenders, EveryViewForAFixtureAndAScreeningExamAtEachOfItsSizes) {
  loadGraphFonts();
  const QDir dir(QStringLiteral(VX_SCREENS_DIR "/graph"));
  ASSERT_TRUE(dir.mkpath(QStringLiteral(".")));
  const GraphExam exams[] = {fixtureExam(), screeningExam(), fixtureExam(100)};
  for (const GraphViewEntry& view : graphViews()) {
    for (const GraphExam& exam : exams) {
      for (GraphSize size : view.sizes) {
        for (const Render& render : rendersAt(size)) {
          const QSizeF box = view.boxSize(exam, render);
          QImage image(box.toSize(), QImage::Format_ARGB32_Premultiplied);
          image.fill(Qt::white);
          {
            QPainter painter(&image);
            view.paint(painter, QRectF(QPointF(0, 0), box), exam, render);
          }
          const QString name = view.name + QLatin1Char('_') + exam.name + QLatin1Char('_') + render.label;
          EXPECT_TRUE(image.save(dir.filePath(name + QStringLiteral(".png")))) << name.toStdString();
          // A view never draws an empty box.
          EXPECT_GT(drawnPixels(image), image.width() * image.height() / 50) << name.toStdString();
        }
      }
    }
  }
}
