#pragma once

// Moving the exam shown on the graphing screen to another patient of the clinic (route
// "move-graph-patient"): the patient list without the current patient, a question before the
// move, and the graphing screen on the moved exam of its new patient afterwards.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "data_layer/models/exam.h"
#include "data_layer/models/patient.h"
#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {
class AppForm;
class StateSlot;
}  // namespace vx::views

namespace vx::views::graphing {

class MoveGraphPatientScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int searchWidth = 350;

  explicit MoveGraphPatientScreen(ScreenContext context, QWidget* parent = nullptr);
  ~MoveGraphPatientScreen() override;

  // The question before moving `exam` from `source` to `target`; `dateText` describes the exam.
  static QString question(const Exam& exam, const QString& dateText, const Patient& source, const Patient& target);
  // The exam's creation time in the clinic's date order with the time of day; "the current
  // graph" without a creation time.
  static QString examDateText(const Exam& exam, const QString& preferredFormat);

  bool moving() const { return moving_; }
  // A patient picked in the table: the question, unless the exam or the patient rules it out.
  void pick(const Patient& target);
  // The question's "Move Graph".
  void moveExamTo(const Patient& target);

private:
  void rebuild();
  QWidget* buildPage();
  void leave();

  static QCoro::Task<> runPick(QPointer<MoveGraphPatientScreen> self, Patient target);
  static QCoro::Task<> runMove(QPointer<MoveGraphPatientScreen> self, Patient target);

  ScreenContext context_;
  bool moving_ = false;
  AppForm* form_;
  StateSlot* slot_;
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views::graphing
