#pragma once

// The graphing screen's fixture: the graph views' patient and exam (LU low, HT high) with two
// older exams a month apart, today's treatment plan resolvable, the UI ports of the kit over the
// fixture's window, and the screen in that window.

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "graph_view_fixture.h"
#include "views/screens/patient/graph/graphing/graphing_bottom_bar.h"
#include "views/screens/patient/graph/graphing/graphing_screen.h"
#include "views/router/kit_ports.h"

namespace vx::test {

class GraphingTest : public GraphViewTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Two more exams of the patient, older than the fixture's (oldest first in `olderIds`).
  void seedOlderExams();
  // Seeds the tenant settings, opens the patient on `examId` (the fixture's exam when empty, the
  // newest for "none") and shows the screen at
  // `size`, settled until its analysis stands (or its no-exam view shows).
  views::graphing::GraphingScreen* openScreen(const std::string& examId = {}, QSize size = {1280, 720});
  // Settles until `done` holds: the frames and timers due within a second on virtual time, the
  // stand-in's answers on wall time (at most 10 s at a stretch).
  bool settleUntil(const std::function<bool()>& done);
  views::ScreenContext screenContext();

  // The exam the screen has analysed (its id), or "".
  std::string analysedExamId() const;
  std::size_t requestsOf(const std::string& method, const std::string& path) const;
  template <class T = QWidget>
  T* find(QWidget* root, const QString& name, const std::source_location where = std::source_location::current()) {
    return harness.find<T>(root, name, where);
  }
  // The shown widget of that name below `root` (replaced ones may still stand hidden); fails the
  // test when there is none.
  template <class T = QWidget>
  T* shown(QWidget* root, const QString& name, const std::source_location where = std::source_location::current()) {
    for (T* widget : root->findChildren<T*>(name))
      if (widget->isVisible()) return widget;
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "no " << name.toStdString() << " shown";
    return nullptr;
  }
  platform::fakes::FakeWindowManager& windowManager() { return harness.windowManager(); }
  platform::fakes::FakeKeyValueStore& keyValueStore() { return harness.keyValueStore(); }
  // The suggested-points bar on screen (one being replaced may still stand hidden), or nullptr.
  views::graphing::GraphingBottomBar* shownBar() const;
  // Clicks a widget in its centre.
  void click(QWidget* widget);
  // Sends a drag over the graph area: a press, `updates` moves of `step` pixels, a release.
  void drag(double step, int updates);

  // The tenant settings openScreen seeds: the built-in ones with these values in their place.
  std::map<std::string, std::optional<std::string>> preferenceValues;
  std::unique_ptr<views::KitPorts> ports;
  QPointer<views::graphing::GraphingScreen> screen;
  std::vector<std::string> olderIds;
};

}  // namespace vx::test
