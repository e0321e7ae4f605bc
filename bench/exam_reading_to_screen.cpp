// A probe reading on its way to the exam screen: from the simulated probe's notification to the
// driver's device map, and on to the focused field's new text and the repainted digits of the
// info bar (and whether the focused field's text changed), each of 1,000 readings timed on its own (median and 99th
// percentile). The screen runs as in its tests: the stand-in as the clinic's service, the driver on the simulated
// central and the screen's frames on virtual time, so the figures are the work done, not the frame the capture waits
// for by design (one 16 ms frame between a notification and its use).

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "probe_driver/probe_gatt.h"
#include "providers/new_exam_provider.h"
#include "providers/sorvane_t7_manager_provider.h"
#include "screen_fixture.h"
#include "utils/after_frame.h"
#include "exam_flow/measurement_form_model.h"
#include "views/screens/patient/exam/new_eam_info_container.h"
#include "views/screens/patient/exam/new_exam_measurement_timer.h"

using namespace vx;
using namespace vx::test;
using namespace std::chrono_literals;
using Wall = std::chrono::steady_clock;

namespace {

class PaintCounter : public QObject {
public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

struct Figures {
  double median = 0;
  double p99 = 0;
};

Figures figuresOf(std::vector<double> micros) {
  std::sort(micros.begin(), micros.end());
  return {micros[micros.size() / 2], micros[std::min(micros.size() - 1, micros.size() * 99 / 100)]};
}

class ExamReadingBench : public ExamScreenTest {};

}  // namespace

TEST_F(ExamReadingBench, ReadingToScreen) {
  seedPreferences({{"source_retest_splits", "never"},
                   {"measurement_scale", "200"},
                   {"source_measurement_method_timed_seconds", "600"}});
  probe::SimulatedProbe* probe = handProbe();
  openPatient();
  loadLists();
  openScreen();
  ASSERT_TRUE(untilMeasuring());
  ASSERT_TRUE(runUntil([&] { return probe->readModeOn(); }, 5s));
  auto* info = window->findChild<views::NewEamInfoContainer*>(QStringLiteral("newExam.infoBar"));
  ASSERT_TRUE(info && info->timer());
  // Read mode's notifications are on once its subscription is through.
  advance(1s);
  PaintCounter counter;
  info->timer()->installEventFilter(&counter);
  QLineEdit* field = editor(*screenForm()->focusedKey());
  ASSERT_NE(field, nullptr);

  bool mapChanged = false;
  QObject listener;
  ASSERT_TRUE(probe->readModeOn());
  auto devices =
      manager()->seededStream().listenToChanges(&listener, [&](const probe::DeviceMap&) { mapChanged = true; });

  std::vector<double> toMap, toScreen;
  int fieldChanges = 0;
  constexpr int kReadings = 1000;
  for (int i = 0; i < kReadings + 20; ++i) {
    const int value = i % 2 ? 40 : 160;
    const QString before = info->timer()->digits();
    const int paintsBefore = counter.paints;
    const QString fieldBefore = field->text();
    mapChanged = false;
    const auto start = Wall::now();
    probe->sendReading(value, 120);
    // The driver may publish its map after a moment of (virtual) time.
    for (int step = 0; !mapChanged && step < 200; ++step) {
      QApplication::processEvents();
      if (!mapChanged) clock.advance(1ms);
    }
    ASSERT_TRUE(mapChanged) << "reading " << i << " read mode " << probe->readModeOn() << " notifying "
                            << probe->isNotifying(probe::gatt::readingCharacteristic) << " connected "
                            << probe->isConnected() << " id "
                            << manager()->connectedDeviceId().value_or("-").toStdString();
    const auto mapped = Wall::now();
    // The capture takes the notification after its frame.
    clock.advance(vx::kFrame);
    int spins = 0;
    const auto waiting = [&] { return info->timer()->digits() == before || counter.paints == paintsBefore; };
    while (waiting() && spins < 200) {
      QApplication::processEvents();
      if (waiting()) clock.advance(1ms);
      ++spins;
    }
    const auto shown = Wall::now();
    ASSERT_NE(info->timer()->digits(), before) << "reading " << i;
    if (field->text() != fieldBefore) ++fieldChanges;
    if (i < 20) continue;  // warm-up
    toMap.push_back(std::chrono::duration<double, std::micro>(mapped - start).count());
    toScreen.push_back(std::chrono::duration<double, std::micro>(shown - start).count());
  }
  devices->cancel();
  const Figures map = figuresOf(toMap);
  const Figures screenFigures = figuresOf(toScreen);
  std::printf("reading -> device map:           median %8.1f us   p99 %8.1f us\n", map.median, map.p99);
  std::printf(
      "reading -> repainted digits:     median %8.1f us   p99 %8.1f us   (%d readings; one 60 Hz frame: "
      "16667 us)\n",
      screenFigures.median, screenFigures.p99, kReadings);
  std::printf("readings that changed the focused field's text: %d\n", fieldChanges);
}
