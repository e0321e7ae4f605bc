// What a screen reader finds of the graph views: each view named in the window's accessibility
// tree, and the bar groups of an interactive bar graph named by channel, side values and state,
// following new values.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QGridLayout>

#include <qcoro/qcorotimer.h>

#include "graph_view_fixture.h"
#include "support/zone_scope.h"
#include "views/screens/patient/graph/views/bar_graph.h"
#include "views/screens/patient/graph/views/info_graph.h"
#include "views/screens/patient/graph/views/meridian_patterns_barchart_view.h"
#include "views/screens/patient/graph/views/back_spinal_graph.h"
#include "views/screens/patient/graph/views/five_element_graph.h"
#include "views/screens/patient/graph/views/horary_graph.h"
#include "views/screens/patient/graph/views/orb_graph.h"
#include "views/screens/patient/graph/views/ratios_graph.h"

namespace vx::test {
namespace {

using graph::GraphSize;
using graph::GraphType;
using namespace views::graphs;

// Every node under `node` in the accessibility tree, depth first.
void walk(QAccessibleInterface* node, const std::function<void(QAccessibleInterface*)>& visit) {
  for (int i = 0; i < node->childCount(); ++i) {
    // Qt may give no interface for an index, and such a slot is skipped, so neither the visitor
    // nor the recursion meets a null. The starting node itself is not visited, only what lies
    // below it, and a parent comes before its children.
    QAccessibleInterface* child = node->child(i);
    if (!child) continue;
    visit(child);
    walk(child, visit);
  }
}

// The node named `name` under `root`; nullptr when none is.
QAccessibleInterface* named(QAccessibleInterface* root, const QString& name) {
  QAccessibleInterface* found = nullptr;
  walk(root, [&](QAccessibleInterface* n) {
    // The walk has no early exit, so the check on `found` keeps the first match in depth-first
    // order; without it a later node of the same name would replace it.
    if (!found && n->text(QAccessible::Name) == name) found = n;
  });
  return found;
}

// The names of the buttons under `node`.
QStringList buttonNames(QAccessibleInterface* node) {
  QStringList names;
  walk(node, [&](QAccessibleInterface* n) {
    if (n->role() == QAccessible::Button) names << n->text(QAccessible::Name);
  });
  // Sorted here and in expectedGroupNames, so comparing the two lists ignores the order of the
  // tree but still notices a missing or doubled name.
  names.sort();
  return names;
}

// What a bar group should be called: the channel, its left and right values, its state.
QStringList expectedGroupNames(const GetBarData& data, GraphType type) {
  QStringList names;
  const auto add = [&](const std::vector<BarData>& left, const std::vector<BarData>& right) {
    // Left and right are paired by index, so `right` must be at least as long as `left`. The
    // channel is taken from the left entry.
    for (std::size_t i = 0; i < left.size(); ++i) {
      // A channel without a record gets an empty state, so its expected name ends in a comma and a
      // blank.
      const auto record = data.treatment->meridianNamed(left[i].channel);
      names << QStringLiteral("%1, left %2, right %3, %4")
                   .arg(left[i].channel)
                   .arg(left[i].value)
                   .arg(right[i].value)
                   .arg(record ? record->state : QString());
    }
  };
  add(data.firstLeft, data.firstRight);
  // The By Element graph is expected to show the first pair of lists only; the other types add the
  // second pair to reach their groups.
  if (type != GraphType::byElement) add(data.secondLeft, data.secondRight);
  names.sort();
  return names;
}

// Gives each test one opened exam and its analysis, from which the tests build their views and the
// names they expect.
class AccessibleNamesTest : public GraphViewTest {
protected:
  void SetUp() override {
    GraphViewTest::SetUp();
    // Set before the exam is opened, so the route already answers when a view asks for it: a
    // successful reply holding an empty object.
    standin->setPlainRoute("GET", "meridian-information", [](const standin::CapturedRequest&, const std::string&) {
      return standin::RouteReply{200, Json::object()};
    });
    seedPreferences();
    exam = openExam();
    d = analyse(false);
  }
  // Spines without pictures.
  std::vector<state::ProviderOverride> providerOverrides() override {
    // The loader ignores its argument and finishes at once with an empty set. The lambda captures
    // nothing, so the coroutine depends on no closure that could be gone when it runs.
    return {state::overrideWith(
        providers::spineLoaderProvider,
        providers::SpineLoader([](QMap<int, int>) -> QCoro::Task<SpineImageSet> { co_return SpineImageSet{}; }))};
  }
  QAccessibleInterface* root() {
    window->show();
    // Several rounds, because handling one event can post others. The interface returned below
    // belongs to Qt, so callers must not delete it.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return QAccessible::queryAccessibleInterface(window.get());
  }
  std::shared_ptr<const Exam> exam;
  std::shared_ptr<const GraphDataBuilder> d;
  // A member is built before SetUp runs, so the zone is already in place when the exam is opened
  // and analysed.
  ZoneScope utc{"UTC"};
};

TEST_F(AccessibleNamesTest, TheBarGroupsOfEachInteractiveBarGraphAreNamedByChannelValuesAndState) {
  // The pointers lead into `d`, which the fixture holds for the whole test, so the data is copied
  // only where a view needs its own.
  const std::pair<GraphType, const std::optional<GetBarData>*> types[] = {{GraphType::baseline, &d->baselineData},
                                                                          {GraphType::yinYang, &d->yinYangData},
                                                                          {GraphType::energyCycle, &d->energyCycleData},
                                                                          {GraphType::byElement, &d->byElementData}};
  const std::map<GraphType, QString> viewNames{{GraphType::baseline, QStringLiteral("Baseline graph")},
                                               {GraphType::yinYang, QStringLiteral("Yin/Yang graph")},
                                               {GraphType::energyCycle, QStringLiteral("Energy Cycle graph")},
                                               {GraphType::byElement, QStringLiteral("By Element graph")}};
  for (const auto& [type, data] : types) {
    SCOPED_TRACE(viewNames.at(type).toStdString());
    ASSERT_TRUE(*data);
    // The window is the parent: that puts the view in the window's tree, and frees it if an
    // assertion leaves the test before the delete below.
    auto* view = new BarGraph(type, context(),
                              {.exam = exam,
                               .customGraphSize = GraphSize::responsiveOnGraphingScreen,
                               .interactive = true,
                               .barData = std::make_shared<GetBarData>(**data)},
                              window.get());
    view->setGeometry(window->rect());
    view->show();
    ASSERT_TRUE(spin([&] { return view->shown() == GraphViewBase::Shown::content; }));
    QAccessibleInterface* node = named(root(), viewNames.at(type));
    ASSERT_TRUE(node) << "the view is in the window's tree";
    const QStringList names = buttonNames(node);
    // The fixed count matters because the next check alone would pass if both lists were empty.
    EXPECT_EQ(names.size(), 12);
    EXPECT_EQ(names, expectedGroupNames(**data, type));
    // New values (a reloaded exam): the names follow them.
    auto moved = std::make_shared<GetBarData>(**data);
    // The sides move by different amounts, so swapped sides show up as well as stale values: 40
    // and 42 must become left 47, right 45. `moved` is a copy, so the data in `d` keeps its
    // values.
    moved->firstLeft[0].value += 7;
    moved->firstRight[0].value += 3;
    view->setBarData(moved);
    settle();
    // The tree is queried again rather than reusing `node`, so nothing depends on an interface
    // obtained before the update.
    EXPECT_EQ(buttonNames(named(root(), viewNames.at(type))), expectedGroupNames(*moved, type));
    delete view;
  }
}

TEST_F(AccessibleNamesTest, EveryGraphViewIsNamedAndOnlyInteractiveChartsHaveBarGroups) {
  const auto patient = d->treatment->patient;
  const auto orb = std::make_shared<GetOrbGraphData>(*d->orbData);
  auto* page = new QWidget(window.get());
  auto* grid = new QGridLayout(page);
  struct Entry {
    QWidget* view;
    const char* name;
  };
  // The views are made without a parent; adding them to the grid below hands them to `page`, which
  // the window owns.
  const Entry entries[] = {
      {new BarGraph(GraphType::baseline, context(),
                    {.exam = exam, .barData = std::make_shared<GetBarData>(*d->baselineData)}),
       "Baseline graph"},
      {new BarGraph(GraphType::yinYang, context(),
                    {.exam = exam, .barData = std::make_shared<GetBarData>(*d->yinYangData)}),
       "Yin/Yang graph"},
      {new BarGraph(GraphType::energyCycle, context(),
                    {.exam = exam, .barData = std::make_shared<GetBarData>(*d->energyCycleData)}),
       "Energy Cycle graph"},
      {new BarGraph(GraphType::byElement, context(),
                    {.exam = exam, .barData = std::make_shared<GetBarData>(*d->byElementData)}),
       "By Element graph"},
      {new HoraryGraph(context(), {.exam = exam, .barData = std::make_shared<GetBarData>(*d->horaryData)}),
       "Horary graph"},
      {new FiveElementGraph(context(), {.barData = std::make_shared<GetBarData>(*d->byElementData)}),
       "Five Elements graph"},
      {new OrbGraph(context(), {.exam = exam, .orbData = orb, .patient = patient, .mode = graph::OrbGraphMode::simple}),
       "O.R.B. graph"},
      {new RatiosGraph(context(), {.patient = patient, .analysis = d->treatment, .scrollable = true}), "Ratios graph"},
      {new BackSpinalGraph(context(), {.exam = exam, .analysis = d->treatment}), "Musculoskeletal graph"},
      {new InfoGraph(context(), exam), "Info graph"},
      {new MeridianPatternsBarchart(context(), {.barData = std::make_shared<GetBarData>(*d->baselineData)}),
       "Channel picker chart"},
  };
  int i = 0;
  // Four views to a row: the sixth, with i = 5, goes to row 1, column 1. The counter moves on
  // after the view is placed.
  for (const Entry& e : entries) grid->addWidget(e.view, i / 4, i % 4), ++i;
  page->setGeometry(window->rect());
  page->show();
  // Views that are not a GraphViewBase have no such state to wait for and are passed over. One
  // that never reaches its content fails the test here.
  ASSERT_TRUE(harness.settle([&] {
    for (const Entry& e : entries)
      if (auto* g = qobject_cast<GraphViewBase*>(e.view); g && g->shown() != GraphViewBase::Shown::content)
        return false;
    return true;
  }));
  harness.settleWorkers();
  QAccessibleInterface* tree = root();
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    QAccessibleInterface* node = named(tree, QString::fromLatin1(e.name));
    ASSERT_TRUE(node) << "not in the window's tree";
    // Matching the object proves that the name sits on the view itself and not on a child or
    // another widget with the same text.
    EXPECT_EQ(node->object(), e.view);
    // Bar graphs outside the graphing screen are not interactive: nothing to press.
    if (qobject_cast<BarGraph*>(e.view)) {
      EXPECT_TRUE(buttonNames(node).isEmpty());
    }
  }
}

}  // namespace
}  // namespace vx::test
