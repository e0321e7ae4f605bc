// The round graphs and pictures on screen: the body picture by effective gender with superseded
// loads dropped, the spine pictures by exam, part and overlay request, and screenshots of every
// round view at the graphing screen's size.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QBuffer>
#include <QPainter>
#include <QVBoxLayout>

#include "graph_view_fixture.h"
#include "utils/clock.h"
#include "views/screens/patient/graph/views/graph_colors_legend.h"
#include "views/screens/patient/graph/views/back_spinal_graph.h"
#include "views/screens/patient/graph/views/body_picture.h"
#include "views/screens/patient/graph/views/five_element_graph.h"
#include "views/screens/patient/graph/views/horary_graph.h"
#include "views/screens/patient/graph/views/orb_graph.h"
#include "views/screens/patient/graph/views/ratios_graph.h"

namespace vx::test {
namespace {

using graph::BackSpinalReportPart;
using graph::GraphSize;
using views::graphs::BackSpinalGraph;
using views::graphs::BodyPicture;
using namespace std::chrono_literals;

// Encodes a single-colour picture in memory, so that a test can recognise a loaded picture by its
// size or colour without a file on disk.
QByteArray png(QSize size, QColor color) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

class RoundGraphTest : public GraphViewTest {
protected:
  // The container's spine pictures are the ones of `spine`, which a test sets before a graph loads.
  std::vector<state::ProviderOverride> providerOverrides() override {
    // The override looks up the member at each call instead of copying it, so a test can swap the
    // loader between cases while the container stays the same.
    return {state::overrideWith(providers::spineLoaderProvider,
                                providers::SpineLoader([this](QMap<int, int> request) { return spine(request); }))};
  }
  // Gives the view the whole window and shows both. It returns the view so that creating and
  // placing fit in one expression.
  QWidget* place(QWidget* view) {
    view->setGeometry(window->rect());
    view->show();
    window->show();
    return view;
  }
  providers::SpineLoader spine;
};

// Asks for several genders in a row without waiting, so that loads overlap, and checks both the
// final picture and the ones applied on the way.
TEST_F(RoundGraphTest, TheBodyPictureFollowsTheLatestGenderAndDropsSupersededLoads) {
  struct Case {
    const char* name;
    std::vector<const char*> genders;  // asked for one after another, without waiting
    const char* shown;
  } cases[] = {
      {"F, M, F quickly", {"F", "M", "F"}, "F"},
      {"F then M", {"F", "M"}, "M"},
      {"anything but M is the female picture", {"X"}, "F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QObject owner;
    QStringList applied;
    BodyPicture* body = nullptr;
    // The callback reaches the picture through a pointer that is set once the constructor has
    // returned, so it relies on not being called during construction. Each call records the gender
    // shown at that moment.
    BodyPicture picture(&owner, [&] { applied << *body->imageGender(); });
    body = &picture;
    for (const char* g : c.genders) picture.request(QString::fromLatin1(g));
    // In the first case the picture may already say "F" while other loads are still running, so
    // reaching the expected gender is not enough to end the test; the workers are drained next.
    ASSERT_TRUE(spin([&] { return picture.imageGender() == QString::fromLatin1(c.shown); }, 5000));
    harness.settleWorkers();  // any late load would land now
    EXPECT_EQ(picture.imageGender(), QString::fromLatin1(c.shown));
    // Looks at the history as well as the end state: for F, M, F an M that appeared briefly and
    // was then replaced would still fail here.
    for (const QString& g : applied) EXPECT_EQ(g, QString::fromLatin1(c.shown)) << "a superseded load was applied";
    EXPECT_FALSE(picture.image().isNull());
  }
}

// Runs the full view through a loader that throws, one that returns no background and one that
// succeeds, then shows that the parts without a spine never call the loader.
TEST_F(RoundGraphTest, TheSpineShowsItsLoadFailuresAndTheColumnPartsLoadNothing) {
  seedPreferences();
  openExam();
  const auto d = analyse(false);
  struct Case {
    const char* name;
    std::function<QCoro::Task<SpineImageSet>(QMap<int, int>)> loader;
    const char* error;  // "" when none
  } cases[] = {
      {"failing loader",
       [](QMap<int, int>) -> QCoro::Task<SpineImageSet> {
         // The wait makes the loader suspend. A QCoro task starts running at once, so without it
         // the load could finish inside the view's constructor and the loading state checked below
         // would never be seen.
         co_await vx::delay(1ms);
         throw std::runtime_error("the image database is locked");
       },
       "the image database is locked"},
      {"no background",
       [](QMap<int, int>) -> QCoro::Task<SpineImageSet> {
         co_await vx::delay(1ms);
         // A default set has no background. The load itself succeeds, but the view has to report
         // it as an error with its own text.
         co_return SpineImageSet{};
       },
       "Spine images could not be loaded from Images_DB."},
      {"pictures",
       [](QMap<int, int> request) -> QCoro::Task<SpineImageSet> {
         co_await vx::delay(1ms);
         SpineImageSet set;
         set.background = png({60, 160}, Qt::white);
         set.width = 60;
         set.height = 160;
         // Answers each requested key with one overlay, so the number of overlays on screen can be
         // compared with the size of the request.
         for (auto it = request.cbegin(); it != request.cend(); ++it) set.overlays[it.key()] = png({60, 160}, Qt::red);
         co_return set;
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the view is created, because the constructor already starts the load.
    spine = c.loader;
    auto* view = new BackSpinalGraph(
        context(), {.exam = d->treatment->exam, .analysis = d->treatment, .part = BackSpinalReportPart::full},
        window.get());
    EXPECT_TRUE(view->loading());
    EXPECT_EQ(view->shown(), BackSpinalGraph::Shown::loading);
    ASSERT_TRUE(harness.settle([&] { return !view->loading(); }));
    // No error and an empty error text compare as equal here, which lets the successful case use
    // "" in the table.
    EXPECT_EQ(view->errorText().value_or(QString()), QString::fromLatin1(c.error));
    if (!*c.error) {
      // LU and HT are imbalanced: their vertebrae get overlays.
      EXPECT_FALSE(view->pictures().background.isNull());
      // The expected count is derived from the analysis by the same rows helper that knows the
      // request, so the test holds no fixed number of vertebrae.
      EXPECT_EQ(view->pictures().overlays.size(),
                std::size_t(graph::BackSpinalRows::of(*d->treatment).overlayRequest.size()));
    }
    delete view;
  }
  int calls = 0;
  // Counts on entry, before any wait, so a call would be noticed even if its result were never
  // used.
  spine = [&calls](QMap<int, int>) -> QCoro::Task<SpineImageSet> {
    ++calls;
    co_return SpineImageSet{};
  };
  for (const auto part : {BackSpinalReportPart::channels, BackSpinalReportPart::muscles}) {
    auto* view = new BackSpinalGraph(context(), {.exam = d->treatment->exam, .analysis = d->treatment, .part = part},
                                     window.get());
    // Checked without settling: these parts must have their content ready as soon as they are
    // constructed.
    EXPECT_FALSE(view->loading());
    EXPECT_EQ(view->shown(), BackSpinalGraph::Shown::content);
    delete view;
  }
  EXPECT_EQ(calls, 0);
}

// Lets two loads finish in the opposite order to their start. The view must keep the result of the
// newest request, not of the last one to answer.
TEST_F(RoundGraphTest, ALateSpineLoadOfAnEarlierExamIsDropped) {
  seedPreferences();
  openExam();
  const auto d = analyse(false);
  // The loads that answered (a coroutine lambda keeps no captures past its first wait).
  static int answered;
  // A static keeps its value between runs in one process, so a repeated test has to start again
  // from zero.
  answered = 0;
  spine = [](QMap<int, int> request) -> QCoro::Task<SpineImageSet> {
    // The first load (an empty request, the bare exam) answers after the second.
    const bool first = request.isEmpty();
    // The 290 ms between the two waits is what reverses the order: the first load starts earlier
    // but is still waiting when the second answers.
    co_await vx::delay(first ? 300ms : 10ms);
    SpineImageSet set;
    // The size marks which load a picture came from: 10 x 10 for the earlier exam, 60 x 160 for
    // the later one.
    set.background = png(first ? QSize(10, 10) : QSize(60, 160), Qt::white);
    // Counted just before the result is handed back, so a count of two does not yet mean that the
    // view has dealt with the second answer.
    ++answered;
    co_return set;
  };
  auto bare = std::make_shared<Exam>(*d->treatment->exam);
  bare->id = QStringLiteral("other-exam");
  // Builds a separate analysis for the copied exam. The one in d has to keep its imbalanced
  // channels, since a non-empty request is how the loader recognises the second load.
  const GraphDataBuilder normal(false, bare, d->treatment->patient, preferences());
  // An analysis whose channels are all Normal asks for no overlay.
  auto allNormal = std::const_pointer_cast<Treatment>(normal.treatment);
  for (auto& m : allNormal->meridians) m->state = QStringLiteral("Normal");
  auto* view = new BackSpinalGraph(context(), {.exam = bare, .analysis = allNormal}, window.get());
  // Replaces the exam while the first load is still waiting; nothing between the constructor and
  // this call lets events run.
  view->setFields({.exam = d->treatment->exam, .analysis = d->treatment});
  EXPECT_EQ(view->loadsStarted(), 2);
  // Ends with the newer load, after about 10 ms. The view must not count the older one as still
  // loading.
  ASSERT_TRUE(harness.settle([&] { return !view->loading(); }));
  EXPECT_EQ(answered, 1) << "the later load answers first";
  ASSERT_TRUE(harness.settle([&] { return answered == 2; })) << "the earlier exam's load answers too";
  // Gives the late result time to reach the view. Without this the size check could pass merely
  // because the result had not arrived yet.
  harness.settleWorkers();
  EXPECT_EQ(view->pictures().background.size(), QSize(60, 160)) << "the earlier exam's late result must not land";
}

// Renders each view alone in the window, saves a picture of it and checks its rough place and size
// instead of exact pixels.
TEST_F(RoundGraphTest, ScreenshotsOfTheRoundViewsOnTheGraphingScreen) {
  seedPreferences();
  openExam();
  const auto d = analyse(false);
  const auto orb = std::make_shared<GetOrbGraphData>(*d->orbData);
  spine = [](QMap<int, int> request) -> QCoro::Task<SpineImageSet> {
    SpineImageSet set;
    QImage spine(300, 800, QImage::Format_ARGB32);
    spine.fill(Qt::white);
    QPainter p(&spine);
    p.setBrush(QColor(0xee, 0xe6, 0xd6));
    // Draws 25 boxes 28 apart: the first starts at y = 55, the last at 55 + 24 * 28 = 727 and ends
    // at 749, inside the picture's height of 800.
    for (int v = 0; v < 25; ++v) p.drawRoundedRect(QRectF(55, 55 + v * 28.0, 40, 22), 6, 6);
    // Painting has to be finished before the image is encoded.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    spine.save(&buffer, "PNG");
    set.background = bytes;
    set.width = 300;
    set.height = 800;
    for (auto it = request.cbegin(); it != request.cend(); ++it) {
      QImage overlay(300, 800, QImage::Format_ARGB32);
      // A new QImage holds undefined pixels, and anything opaque outside the box would cover the
      // background.
      overlay.fill(Qt::transparent);
      QPainter o(&overlay);
      o.setBrush(QColor(0xd6, 0x27, 0x28, 200));
      // Uses the same formula as the background, so an overlay lies exactly on its box: key 3
      // gives y = 55 + 3 * 28 = 139 in both.
      o.drawRoundedRect(QRectF(55, 55 + it.key() * 28.0, 40, 22), 6, 6);
      o.end();
      QByteArray ob;
      QBuffer obuf(&ob);
      obuf.open(QIODevice::WriteOnly);
      overlay.save(&obuf, "PNG");
      set.overlays[it.key()] = ob;
    }
    co_return set;
  };
  const auto patient = d->treatment->patient;
  struct Shot {
    const char* name;
    const char* accessibleName;
    // Called inside the loop, so no two views exist together. The lambdas capture by reference and
    // depend on locals declared above the table.
    std::function<QWidget*()> make;
  } shots[] = {
      {"horary", "Horary graph",
       [&] {
         return new views::graphs::HoraryGraph(context(),
                                               {.exam = d->treatment->exam,
                                                .customGraphSize = GraphSize::responsiveOnGraphingScreen,
                                                .showLegend = true,
                                                .barData = std::make_shared<GetBarData>(*d->horaryData)},
                                               window.get());
       }},
      {"orb_expert", "O.R.B. graph",
       [&] {
         return new views::graphs::OrbGraph(context(),
                                            {.exam = d->treatment->exam,
                                             .showDetails = true,
                                             .orbData = orb,
                                             .patient = patient,
                                             .mode = graph::OrbGraphMode::expert},
                                            window.get());
       }},
      {"orb_summary", "O.R.B. graph",
       [&] {
         return new views::graphs::OrbGraph(
             context(),
             {.exam = d->treatment->exam, .showDetails = true, .orbData = orb, .mode = graph::OrbGraphMode::summary},
             window.get());
       }},
      {"five_elements", "Five Elements graph",
       [&] {
         return new views::graphs::FiveElementGraph(
             context(), {.barData = std::make_shared<GetBarData>(*d->byElementData)}, window.get());
       }},
      {"ratios", "Ratios graph",
       [&] {
         return new views::graphs::RatiosGraph(
             context(), {.patient = patient, .analysis = d->treatment, .fullSize = true}, window.get());
       }},
      {"musculoskeletal", "Musculoskeletal graph",
       [&] {
         return new views::graphs::BackSpinalGraph(context(), {.exam = d->treatment->exam, .analysis = d->treatment},
                                                   window.get());
       }},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    // The cast is unchecked, so a view added to the table has to derive from GraphViewBase.
    auto* view = static_cast<views::graphs::GraphViewBase*>(place(s.make()));
    ASSERT_TRUE(harness.settle([&] { return view->shown() == views::graphs::GraphViewBase::Shown::content; }));
    harness.settleWorkers();  // the pictures arrive from the worker
    const QImage shot = screenshot(QString::fromLatin1(s.name));
    // The graph is drawn across the box it was placed in (a round one across its short side), not
    // in a corner of it.
    const QRect box = rectIn(view, window.get());
    const QRect ink = inkBounds(shot, box);
    // The short side sets the scale. In a box of 800 x 600 the ink has to be more than 300 wide
    // and 300 high, and its centre at most 300 from the box's centre, horizontal and vertical
    // offsets added together.
    const int side = std::min(box.width(), box.height());
    EXPECT_GT(ink.width(), side / 2) << "drawn " << ink.width() << " of " << box.width();
    EXPECT_GT(ink.height(), side / 2) << "drawn " << ink.height() << " of " << box.height();
    EXPECT_LE((ink.center() - box.center()).manhattanLength(), side / 2) << "off the middle of its box";
    if (std::string_view(s.name) == "musculoskeletal") {
      EXPECT_GT(pixelsNear(shot, box, QColor(0xd6, 0x27, 0x28), 40), 100) << "the imbalanced vertebrae are red";
    }
    // Asks for the name the way assistive technology does, through the accessibility interface
    // instead of a widget property.
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(view);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->text(QAccessible::Name), s.accessibleName);
    // Clears the window, so the next screenshot shows only its own view.
    delete view;
  }
}

}  // namespace
}  // namespace vx::test
