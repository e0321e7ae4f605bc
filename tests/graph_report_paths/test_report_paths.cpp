// The graph views on their report and print paths, and the ratios graph scrolling: the O.R.B.
// summary and the musculoskeletal pieces laid out in a report's column and rendered into a PDF
// whose texts are read back whole; the ratios graph laid out for the box it scrolls in.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "figure_readback.h"
#include "graph_view_fixture.h"
#include "painting/graph/back_spinal_painter.h"
#include "painting/graph/ratios_graph_painter.h"
#include "utils/clock.h"
#include "views/screens/patient/graph/views/back_spinal_graph.h"
#include "views/screens/patient/graph/views/orb_graph.h"
#include "views/screens/patient/graph/views/painted_graph.h"
#include "views/screens/patient/graph/views/ratios_graph.h"

namespace vx::test {
namespace {

using graph::BackSpinalReportPart;
using views::graphs::BackSpinalGraph;
using views::graphs::GraphViewBase;
using views::graphs::OrbGraph;
using views::graphs::RatiosGraph;

QByteArray pngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A picture of the spine's 25 vertebrae (in the left half), the asked ones filled red when
// `highlight` holds them, the others drawn only for the background.
QImage vertebrae(const std::optional<int>& only) {
  QImage image(300, 800, QImage::Format_ARGB32);
  image.fill(only ? Qt::transparent : Qt::white);
  QPainter p(&image);
  p.setPen(Qt::NoPen);
  for (int v = 0; v < 25; ++v) {
    if (only && *only != v) continue;
    p.setBrush(only ? QColor(0xd6, 0x27, 0x28, 200) : QColor(0xee, 0xe6, 0xd6));
    p.drawRoundedRect(QRectF(55, 55 + v * 28.0, 40, 22), 6, 6);
  }
  return image;
}

// A spine picture set, answered a moment later on the application's clock.
QCoro::Task<SpineImageSet> plainSpine(QMap<int, int> request) {
  co_await vx::delay(std::chrono::milliseconds(1));
  SpineImageSet set;
  set.background = pngOf(vertebrae(std::nullopt));
  set.width = 300;
  set.height = 800;
  for (auto it = request.cbegin(); it != request.cend(); ++it) set.overlays[it.key()] = pngOf(vertebrae(it.key()));
  co_return set;
}

class ReportPathTest : public GraphViewTest {
protected:
  void SetUp() override {
    GraphViewTest::SetUp();
    seedPreferences();
    openExam();
    d = analyse(false);
  }
  std::vector<state::ProviderOverride> providerOverrides() override {
    return {state::overrideWith(providers::spineLoaderProvider, providers::SpineLoader(plainSpine))};
  }
  // A report page's column `width` x `height` holding `views` from the top (and the rest of the
  // height empty when `packed`).
  QWidget* column(int width, int height, const std::vector<QWidget*>& views, bool packed = true) {
    auto* page = new QWidget(window.get());
    page->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* v : views) layout->addWidget(v);
    if (packed) layout->addStretch(1);
    page->setGeometry(0, 0, width, height);
    page->show();
    window->show();
    settleViews(views);
    return page;
  }
  // Waits until each of `views` shows its content and their pictures have arrived from the
  // workers; virtual time moves for the spine pictures.
  void settleViews(const std::vector<QWidget*>& views) {
    EXPECT_TRUE(harness.settle([&] {
      for (QWidget* v : views)
        if (auto* g = qobject_cast<GraphViewBase*>(v); g && g->shown() != GraphViewBase::Shown::content) return false;
      return true;
    }));
    harness.settleWorkers();
  }
  // The page rendered into a one-page PDF, as the report export prints its widgets.
  QString pdfText(QWidget& page, const QString& name) {
    const QString path = QStringLiteral(VX_SCREENS_DIR "/graph_views/") + name + QStringLiteral(".pdf");
    EXPECT_TRUE(writeWidgetPdf(path, page));
    QPdfDocument document;
    EXPECT_EQ(document.load(path), QPdfDocument::Error::None);
    return document.getAllText(0).text().simplified();
  }
  std::shared_ptr<const GraphDataBuilder> d;
};

TEST_F(ReportPathTest, TheOrbSummaryPrintsItsReportTextsWholeInANarrowColumn) {
  const auto orb = std::make_shared<GetOrbGraphData>(*d->orbData);
  const QString score = QString::number(orb->score);
  const QString rating = orb->rating;
  struct Case {
    const char* name;
    bool forPrint, reportTemplate, screening;
    QStringList shown, absent;
  } cases[] = {
      {"print block",
       true,
       false,
       false,
       {score, rating, QStringLiteral("0 25 50 75 100")},
       {QStringLiteral("YOUR O.R.B. SCORE"), QStringLiteral("Overall Balance Score")}},
      {"report",
       false,
       true,
       false,
       {QStringLiteral("YOUR O.R.B. SCORE: ") + score, QLatin1Char('(') + rating + QLatin1Char(')'),
        QStringLiteral("Overall Balance Score"), QStringLiteral("to compare your results from treatment to treatment."),
        QStringLiteral("Your O.R.B. Score is %1, placing you in the \"%2\" score range.").arg(score, rating)},
       {QStringLiteral("Talk to your practitioner")}},
      {"report of a screening exam",
       false,
       true,
       true,
       {QStringLiteral("Overall Balance Score"), QStringLiteral("A higher score is better."),
        QStringLiteral(
            "eliminating the sources of imbalance may improve your symptoms and overall energetic function."),
        QStringLiteral("Talk to your practitioner about appropriate steps for your care.")},
       {QStringLiteral("Your O.R.B. Score is"), QStringLiteral("to compare your results")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto exam = std::make_shared<Exam>(*d->treatment->exam);
    exam->screeningMode = c.screening;
    auto* view = new OrbGraph(context(), {.exam = exam,
                                          .orbData = orb,
                                          .reportTemplate = c.reportTemplate,
                                          .patient = d->treatment->patient,
                                          .mode = graph::OrbGraphMode::summary,
                                          .forPrint = c.forPrint});
    // The narrow column makes the report texts wrap to many lines.
    std::unique_ptr<QWidget> page(column(260, 700, {view}, false));
    // In print and on report pages the summary takes all the height its column gives it.
    EXPECT_EQ(view->height(), 700);
    const QString text =
        pdfText(*page, QStringLiteral("orb_summary_") + QString::fromLatin1(c.name).replace(u' ', u'_'));
    for (const QString& s : c.shown)
      EXPECT_TRUE(text.contains(s)) << s.toStdString() << " not in: " << text.toStdString();
    for (const QString& s : c.absent) EXPECT_FALSE(text.contains(s)) << s.toStdString();
    // The picture block alone, as the PDF export captures it under its key: the bell with the
    // ruler (print) or the score lines (report), without the texts around it.
    QWidget* block = view->pictureBlock();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->objectName(), QStringLiteral("orb_graph_") + *exam->id);
    const QString captured =
        pdfText(*block, QStringLiteral("orb_block_") + QString::fromLatin1(c.name).replace(u' ', u'_'));
    if (c.forPrint) {
      EXPECT_EQ(captured, QStringLiteral("0 25 50 75 100"));
    } else {
      EXPECT_EQ(captured, QStringLiteral("YOUR O.R.B. SCORE: %1 (%2)").arg(score, rating));
    }
  }
}

TEST_F(ReportPathTest, OnScreenTheSummaryTakesTheHeightItsWrappedColumnNeeds) {
  // Without a template or the print flag the column takes only its own height at the width it
  // is given (the explanatory texts wrap to it); its first and last lines are inside the view.
  const auto orb = std::make_shared<GetOrbGraphData>(*d->orbData);
  for (const int width : {1240, 700, 420}) {
    SCOPED_TRACE(width);
    auto* view = new OrbGraph(context(), {.exam = d->treatment->exam,
                                          .showDetails = true,
                                          .orbData = orb,
                                          .patient = d->treatment->patient,
                                          .mode = graph::OrbGraphMode::summary});
    std::unique_ptr<QWidget> page(column(width, 2000, {view}));
    EXPECT_LT(view->height(), 2000);
    const QString text = pdfText(*page, QStringLiteral("orb_summary_screen_%1").arg(width));
    EXPECT_TRUE(text.contains(QStringLiteral("YOUR O.R.B. SCORE: %1").arg(orb->score))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ada's O.R.B. Score:")));
    EXPECT_TRUE(text.contains(QStringLiteral("your O.R.B. score will increase to reflect the changes taking place.")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("(%1)").arg(orb->rating))) << text.toStdString();
  }
}

TEST_F(ReportPathTest, TheMusculoskeletalReportPiecesPrintEveryRowAndMuscle) {
  const auto rows = graph::BackSpinalRows::of(*d->treatment);
  ASSERT_FALSE(rows.rows.empty());
  ASSERT_EQ(rows.muscles.size(), 2u);  // LU low, HT high
  struct Case {
    const char* name;
    std::optional<double> spineHeight;
    int expectedSpine;
  } cases[] = {{"the report's spine height", 378, 378}, {"no height given", std::nullopt, 420}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto piece = [&](BackSpinalReportPart part) {
      return new BackSpinalGraph(context(), {.exam = d->treatment->exam,
                                             .analysis = d->treatment,
                                             .reportTemplate = true,
                                             .part = part,
                                             .reportSpineHeight = c.spineHeight});
    };
    auto* spine = piece(BackSpinalReportPart::spine);
    auto* channels = piece(BackSpinalReportPart::channels);
    auto* muscles = piece(BackSpinalReportPart::muscles);
    // A narrow report column: the rows and the muscle texts wrap.
    std::unique_ptr<QWidget> page(column(240, 2400, {spine, channels, muscles}));
    EXPECT_EQ(spine->height(), c.expectedSpine);
    EXPECT_EQ(spine->loadsStarted(), 1);
    EXPECT_EQ(channels->loadsStarted() + muscles->loadsStarted(), 0);
    const QString text = pdfText(*page, QStringLiteral("musculoskeletal_report_%1").arg(c.expectedSpine));
    // The spine's labels, then every row and muscle entry in full: a piece sized for another
    // width would cut its last lines off.
    for (const char* label : {"C1", "T12", "Sacrum", "Coccyx"})
      EXPECT_TRUE(text.contains(QLatin1String(label))) << label;
    EXPECT_TRUE(text.contains(QStringLiteral("Associated Channels")));
    for (const auto& row : rows.rows) {
      QString line = row.label() + QStringLiteral(":");
      for (const auto& entry : row.channels) line += QLatin1Char(' ') + entry.first;
      EXPECT_TRUE(text.contains(line)) << line.toStdString() << " not in: " << text.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Associated Muscles")));
    for (const auto& m : rows.muscles) {
      const QString entry = m.channel + QStringLiteral(": ") + m.muscles;
      EXPECT_TRUE(text.contains(entry)) << entry.toStdString() << " not in: " << text.toStdString();
    }
    // The pieces follow each other without overlapping.
    EXPECT_EQ(channels->y(), spine->y() + spine->height());
    EXPECT_EQ(muscles->y(), channels->y() + channels->height());
    // A spine piece turned into the muscles piece drops the spine's height for the muscles'.
    spine->setFields({.exam = d->treatment->exam,
                      .analysis = d->treatment,
                      .reportTemplate = true,
                      .part = BackSpinalReportPart::muscles});
    settleViews({spine});
    EXPECT_EQ(spine->height(), muscles->height());
  }
}

TEST_F(ReportPathTest, TheScreenColumnsBesideTheSpineScrollWithTheirAlwaysShownBar) {
  auto* view = new BackSpinalGraph(context(), {.exam = d->treatment->exam, .analysis = d->treatment});
  std::unique_ptr<QWidget> page(column(1240, 260, {view}, false));
  QScrollBar* bar = view->columnsScrollBar();
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->isVisible());
  const auto layout = graph::BackSpinalGraphPainter::fullLayout(QRectF(0, 0, view->width(), 260));
  const double content = graph::BackSpinalGraphPainter::columnsContentHeight(graph::BackSpinalRows::of(*d->treatment),
                                                                             false, layout.columns.width());
  ASSERT_GT(content, layout.columns.height()) << "the fixture's columns are higher than the short box";
  EXPECT_EQ(bar->maximum(), int(std::ceil(content)) - int(layout.columns.height()));
  // The wheel over the columns scrolls them; over the spine it does not.
  const QImage before = view->grab().toImage();
  const auto wheel = [&](QPointF at) {
    QWidget* target = view->findChild<views::graphs::PaintedGraph*>();
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
  };
  wheel(layout.spine.center());
  EXPECT_EQ(bar->value(), 0);
  wheel(layout.columns.center());
  EXPECT_GT(bar->value(), 0);
  settle();
  EXPECT_NE(view->grab().toImage(), before) << "the columns moved";
  // A box high enough for both columns needs no scrolling.
  page->resize(1240, 1400);
  settle();
  EXPECT_EQ(bar->maximum(), 0);
}

TEST_F(ReportPathTest, TheScrollableRatiosGraphIsLaidOutForItsBoxAndScrollsTheRest) {
  struct Case {
    const char* name;
    QSize box;
    bool scrolls;
    double gaugeSize;  // of the layout chosen for the box
  } cases[] = {
      // 500 < 500 + 2.4 x 14 + 10: the gauges stack and the graph is higher than the box.
      {"the graphing screen's short box", {1240, 500}, true, 200},
      {"a box twice the design size", {1600, 1300}, false, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* view = new RatiosGraph(
        context(), {.patient = d->treatment->patient, .analysis = d->treatment, .fullSize = true, .scrollable = true});
    auto* page = new QWidget(window.get());
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    page->setGeometry(QRect(QPoint(0, 0), c.box));
    page->show();
    window->show();
    ASSERT_TRUE(harness.settle([&] { return view->body().imageGender().has_value(); }));
    settleViews({view});
    QScrollArea* scroll = view->scrollArea();
    ASSERT_TRUE(scroll);
    const QSize viewport = scroll->viewport()->size();
    const graph::RatiosGraphPainter::Inputs in{graph::RatiosValues::of(*d->treatment), true, false, false, {}};
    const auto geometry = graph::RatiosGraphPainter::geometry(in, viewport.width(), viewport.height());
    EXPECT_DOUBLE_EQ(geometry.placement.layout.gaugeSize, c.gaugeSize);
    EXPECT_EQ(scroll->widget()->height(), int(std::ceil(geometry.size.height())));
    EXPECT_EQ(scroll->widget()->width(), viewport.width());
    EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, c.scrolls);
    if (c.scrolls) {
      EXPECT_EQ(scroll->verticalScrollBar()->maximum(), scroll->widget()->height() - viewport.height());
      scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
      if (c.box == QSize(1240, 500)) {
        // Scrolled to its end in the graphing screen's area of the window.
        page->setGeometry(20, 60, 1240, 500);
        settle();
        const QImage shot = screenshot(QStringLiteral("ratios_scrolled"));
        const QRect shown = rectIn(scroll->viewport(), window.get());
        EXPECT_FALSE(inkBounds(shot, shown).isEmpty()) << "the graph's end is in view";
        const QImage top = scroll->widget()->grab(QRect(QPoint(), shown.size())).toImage();
        EXPECT_NE(shot.copy(shown).convertToFormat(top.format()), top) << "the view shows its end, not its top";
      }
    }
    delete page;
  }
}

TEST_F(ReportPathTest, ScreenshotsOfTheReportPaths) {
  const auto orb = std::make_shared<GetOrbGraphData>(*d->orbData);
  const auto patient = d->treatment->patient;
  // A report page's two columns: the printed score block and the report summary at the left, the
  // three musculoskeletal pieces at the right.
  auto* page = new QWidget(window.get());
  page->setAutoFillBackground(true);
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(20, 10, 20, 10);
  auto* left = new QVBoxLayout;
  std::vector<QWidget*> views;
  const auto add = [&views](QWidget* view) {
    views.push_back(view);
    return view;
  };
  left->addWidget(add(new OrbGraph(context(), {.exam = d->treatment->exam,
                                               .orbData = orb,
                                               .patient = patient,
                                               .mode = graph::OrbGraphMode::bell,
                                               .forPrint = true})),
                  2);
  left->addWidget(add(new OrbGraph(context(), {.exam = d->treatment->exam,
                                               .orbData = orb,
                                               .reportTemplate = true,
                                               .patient = patient,
                                               .mode = graph::OrbGraphMode::summary})),
                  3);
  auto* right = new QHBoxLayout;
  QWidget* spine = add(new BackSpinalGraph(context(), {.exam = d->treatment->exam,
                                                       .analysis = d->treatment,
                                                       .reportTemplate = true,
                                                       .part = BackSpinalReportPart::spine,
                                                       .reportSpineHeight = 378}));
  right->addWidget(spine, 0, Qt::AlignTop);
  auto* columns = new QVBoxLayout;
  for (const auto part : {BackSpinalReportPart::channels, BackSpinalReportPart::muscles})
    columns->addWidget(add(new BackSpinalGraph(
        context(), {.exam = d->treatment->exam, .analysis = d->treatment, .reportTemplate = true, .part = part})));
  columns->addStretch(1);
  right->addLayout(columns);
  row->addLayout(left, 1);
  row->addLayout(right, 2);
  page->setGeometry(window->rect());
  page->show();
  window->show();
  settleViews(views);
  const QImage shot = screenshot(QStringLiteral("report_paths"));
  // Each piece is drawn in its place, and the spine shows the imbalanced vertebrae in red.
  for (QWidget* view : views) {
    const QRect box = rectIn(view, window.get());
    ASSERT_FALSE(box.isEmpty()) << view->metaObject()->className();
    EXPECT_FALSE(inkBounds(shot, box).isEmpty())
        << view->metaObject()->className() << " at " << box.x() << "," << box.y();
  }
  EXPECT_GT(pixelsNear(shot, rectIn(spine, window.get()), QColor(222, 86, 87), 30), 100);
}

}  // namespace
}  // namespace vx::test
