#pragma once

// The exam screen's logic driven whole: a flow opened as the shell opens the exam screen, the
// probe measured by hand or by the application's automatic probe, on virtual time.

#include <QString>
#include <map>
#include <memory>
#include <optional>

#include "exam_fixture.h"
#include "exam_flow/measurement_form_model.h"
#include "exam_flow/new_exam_flow.h"

namespace vx::test {

class FlowTest : public ExamTest {
protected:
  void TearDown() override;

  // Opens the exam screen (for a saved exam with `examId`) as the shell does.
  void openExam(std::optional<QString> examId = std::nullopt);
  // Lets the exam run until `done`, pressing "Update Probe Later" on a firmware offer.
  bool runUntil(const std::function<bool()>& done, milliseconds limit);
  bool navigated(const QString& move) const { return navigator.moves.contains(move); }
  exam::MeasurementFormModel* form() const;
  bool measuring() const { return flow && flow->body() == exam::NewExamFlow::Body::measuring; }
  // A probe without automatic readings, known to the clinic, on the current firmware.
  probe::SimulatedProbe* handProbe(const QString& id = QStringLiteral("AA:00:00:00:00:09"),
                                   const QString& serial = QStringLiteral("T7000999"));
  // Measures points by hand until `done`: each time a field is being measured, one touch of 3.2 s
  // with the reading `value` gives for the field's key.
  bool measureUntil(probe::SimulatedProbe& probe, const std::function<int(const QString&)>& value,
                    const std::function<bool()>& done, milliseconds limit);
  int chimes(probe::SimulatedProbe& probe, int number) const;

  std::unique_ptr<exam::NewExamFlow> flow;
};

}  // namespace vx::test
