#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <tuple>

#include <qcoro/qcorotask.h>

#include "providers/data/new_exam_provider_data.h"
#include "state/state.h"
#include "utils/subscription.h"
#include "utils/after_frame.h"
#include "exam_flow/effect.h"
#include "exam_flow/exam_ui.h"
#include "exam_flow/measurement_form_model.h"

namespace vx::exam {

// The logic of the exam's bottom bar: it owns the exam form while the bar is shown (attached to the
// exam state's form key and focus node), lays it out for the mode, prepares each point whose field
// gains focus (reference image, voice prompt, point name, read mode), keeps the texts of fields that
// lose focus in the exam state and puts them back 500 ms after the bar came, decides where the focus
// goes next (the measuring order, the splits being retested, the save after the last field), and
// gives the focus back to the field being measured whenever the mode, the screening flag, the
// devices settings or the connected probe change.
class MeasurementBarController : public QObject {
  Q_OBJECT
public:
  static constexpr milliseconds kRestoreDelay{500};

  // `save` is the exam screen's save.
  MeasurementBarController(state::ProviderContainer& container, ExamUi ui, std::function<QCoro::Task<>()> save,
                           QObject* parent = nullptr);
  ~MeasurementBarController() override;

  MeasurementFormModel& form() { return form_; }

  // Prepares the point of a field that gained focus: its reference image (awaited), then its voice
  // prompt, the point name and read mode of the connected probe.
  QCoro::Task<> changeMeridian(bool left, int column, QString pointText);
  // Prepares the focused field's point again (read mode included), for a field asked to take the
  // focus it already has.
  void prepareFocusedPoint();
  // Puts the value the exam state keeps for the field of a short key back into that field when
  // the field exists and is empty.
  void setFieldValue(const QString& shortKey);
  // Where the focus goes from the focused field (keyboard, or the reading capture's next step).
  QCoro::Task<> traverse();

private:
  void onStateChanged();
  void frame();
  void attach(const providers::NewExamProviderData& state);
  void detach();
  void onFocusGained(const QString& key);
  void onFocusLost(const QString& key);

  state::ProviderContainer& container_;
  ExamUi ui_;
  std::function<QCoro::Task<>()> save_;
  MeasurementFormModel form_;
  std::shared_ptr<providers::MeasurementFormKey> formKey_;
  std::shared_ptr<providers::MeasurementFocusNode> focusNode_;
  SubscriptionPtr state_;
  SubscriptionPtr preferences_;
  SubscriptionPtr devices_;
  FrameRequest frame_;
  Effect<std::tuple<providers::ExamMode, bool, QString>> layout_;
  Effect<std::tuple<providers::ExamMode, bool, std::optional<bool>, std::optional<QString>>> refocus_;
};

}  // namespace vx::exam
