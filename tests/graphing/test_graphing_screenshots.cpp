#include "graphing_fixture.h"
#include "providers/graphing_zoom_provider.h"
#include "providers/treatment_plan_points_provider.h"
#include "views/screens/patient/graph/graphing/graphing_bottom_bar.h"

namespace vx::test {
namespace {

// Each tab and mode at the three window sizes, zoomed and without an exam, written into the
// build's screens/graphing folder; every control named in each.
class GraphingScreenshots : public GraphingTest {
protected:
  void settleShown() {
    // A missing or hidden bar counts as ready, so a view without one does not wait for a row that
    // never comes.
    settleUntil([&] {
      auto* bar = screen->findChild<views::graphing::GraphingBottomBar*>();
      return !bar || !bar->isVisible() || bar->primaryRow();
    });
    harness.settleWorkers();
    settle();
  }
  void shoot(const QString& name) {
    settleShown();
    harness.expectEveryFocusableNamed(window.get());
    harness.screenshot(window.get(), QStringLiteral("graphing"), name);
  }
};

TEST_F(GraphingScreenshots, EveryTabAndModeAtEachWindowSize) {
  seedOlderExams();
  openScreen();
  struct Shot {
    const char* name;
    const char* tab;
    const char* mode;  // an entry under the tab, or none
  };
  const Shot shots[] = {
      {"baseline", "Baseline", nullptr},
      {"yin_yang", "YinYang", nullptr},
      {"horary_bar", "Horary", "Horary.Bar"},
      {"horary_round", "Horary", "Horary.Round"},
      {"five_round", "FiveElements", "FiveElements.Round"},
      {"five_bar", "FiveElements", "FiveElements.Bar"},
      {"ratios", "Ratios", nullptr},
      {"musculoskeletal", "Musculoskeletal", nullptr},
      {"orb_summary", "ORB", "ORB.Summary"},
      {"orb_simple", "ORB", "ORB.Simple"},
      {"orb_expert", "ORB", "ORB.Expert"},
      {"info", "Info", nullptr},
  };
  for (const QSize size : {QSize(1280, 720), QSize(1000, 720), QSize(1920, 1080)}) {
    harness.showAt(window.get(), size);
    for (const Shot& s : shots) {
      SCOPED_TRACE(s.name);
      click(find<QWidget>(screen, QString("graphTypeNavList.tab.") + s.tab));
      settle();
      // The tab is clicked and settled first, since its modes stand under it: five_bar clicks
      // FiveElements, then FiveElements.Bar.
      if (s.mode) click(find<QWidget>(screen, QString("graphTypeNavList.mode.") + s.mode));
      shoot(s.name);
    }
    // Back to one known graph, so that the zoomed picture does not depend on the last shot in the
    // table.
    click(find<QWidget>(screen, "graphTypeNavList.tab.Baseline"));
    click(find<QWidget>(screen, "graphingTools.zoom"));
    shoot("zoomed");
    click(find<QWidget>(screen, "graphing.zoomLayer"));
    settle();
  }
}

TEST_F(GraphingScreenshots, NoExam) {
  // Deleted before the screen opens, so its first load already finds the exam gone.
  standin->store().softDelete("api/v1", "exams", examId);
  openScreen("none");
  for (const QSize size : {QSize(1280, 720), QSize(1000, 720), QSize(1920, 1080)}) {
    harness.showAt(window.get(), size);
    shoot("no_exam");
  }
}

}  // namespace
}  // namespace vx::test
