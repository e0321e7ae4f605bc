/*
 * Steps a whole exam on virtual time. openExam builds the flow on the container and ui of the base
 * fixture, runUntil advances the clock until a condition holds, and measureUntil uses it to wait
 * for read mode and a focused field before touching. Preferences, patient and probe are set up
 * first.
 */
#include "flow_fixture.h"

#include "probe_driver/probe_gatt.h"
#include "exam_flow/exam_navigation.h"
#include "exam_flow/measurement_bar_controller.h"
#include "exam_flow/measurement_form_model.h"

namespace vx::test {

using namespace std::chrono_literals;

void FlowTest::TearDown() {
  // The flow works on the container and ui it was given, so it goes before the base fixture takes
  // them down.
  flow.reset();
  ExamTest::TearDown();
}

void FlowTest::openExam(std::optional<QString> examId) {
  // Tests open exams in a loop; dropping the old flow first keeps two of them from working on one
  // container.
  flow.reset();
  QObject caller;
  ASSERT_TRUE(exam::openNewExam(&caller, ui(), *container, examId));
  navigator.query.clear();
  if (examId) navigator.query.append({QStringLiteral("examId"), *examId});
  flow = std::make_unique<exam::NewExamFlow>(*container, ui(), examId);
}

bool FlowTest::runUntil(const std::function<bool()>& done, milliseconds limit) {
  return advanceUntil(
      [&] {
        if (firmwareHost.openCount() > 0) firmwareHost.press(QStringLiteral("Update Probe Later"));
        return done();
      },
      limit);
}

exam::MeasurementFormModel* FlowTest::form() const { return flow && flow->bar() ? &flow->bar()->form() : nullptr; }

probe::SimulatedProbe* FlowTest::handProbe(const QString& id, const QString& serial) {
  clinicProbe(serial, QStringLiteral("Hand probe"));
  probe::SimulatedProbe* p = addProbe(id, serial);
  p->setValue(probe::gatt::firmwareRevision, QByteArrayLiteral("0056"));
  // Silenced so that it is not connected instead of the hand probe.
  automaticProbe().setAdvertising(false);
  return p;
}

bool FlowTest::measureUntil(probe::SimulatedProbe& probe, const std::function<int(const QString&)>& value,
                            const std::function<bool()>& done, milliseconds limit) {
  const milliseconds start = clock.elapsed();
  while (clock.elapsed() - start < limit) {
    if (!runUntil([&] { return done() || (probe.readModeOn() && form() && form()->focusedKey()); }, limit))
      return false;
    if (done()) return true;
    touch(probe, value(*form()->focusedKey()), 120, 3200ms);
  }
  return done();
}

int FlowTest::chimes(probe::SimulatedProbe& probe, int number) const {
  return int(probe.tonesPlayed().count(QByteArray(1, char(number))));
}

}  // namespace vx::test
