/*
 * Connects the exam form to the exam state and to the probe. State changes attach the form at
 * once, while layout and focus follow in frame(), which also runs for changed settings and
 * devices. A field gaining focus becomes the state's current field and starts changeMeridian,
 * which shows the picture, speaks the point and turns read mode on. When the form is asked for the
 * next field, it calls back into traverse(), which picks a split to retest, the save or the next
 * field in order. Coroutines here can outlast the controller, so they check before touching it
 * after a wait.
 */
#include "exam_flow/measurement_bar_controller.h"

#include <QPointer>
#include <exception>
#include <utility>

#include "providers/current_patient_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/new_exam_provider.h"
#include "providers/sorvane_t7_manager_provider.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "exam_flow/exam_preferences.h"
#include "exam_flow/exam_token.h"
#include "exam_flow/new_exam_points_order.h"

namespace vx::exam {

using providers::newExamProvider;

MeasurementBarController::MeasurementBarController(state::ProviderContainer& container, ExamUi ui,
                                                   std::function<QCoro::Task<>()> save, QObject* parent)
    : QObject(parent), container_(container), ui_(ui), save_(std::move(save)), frame_(this, [this] { frame(); }) {
  connect(&form_, &MeasurementFormModel::focusGained, this, &MeasurementBarController::onFocusGained);
  connect(&form_, &MeasurementFormModel::focusLost, this, &MeasurementBarController::onFocusLost);
  // traverse() is started, not awaited, so the form's nextFocus returns before a save is done.
  form_.setTraversal([this] { spawn(traverse()); });

  state_ = container_.listen(newExamProvider, this, [this] { onStateChanged(); });
  preferences_ = container_.listen(providers::databasePreferencesProvider, this, [this] { frame_.request(); });
  auto manager = container_.read(providers::sorvaneT7ManagerProvider);
  devices_ = manager->seededStream().listenToChanges(this, [this](const probe::DeviceMap&) { frame_.request(); });

  const auto state = container_.read(newExamProvider);
  attach(*state);
  const auto preferences = loadedPreferences(container_);
  const auto layout =
      std::make_tuple(state->currentMode, state->onScreeningMode, measurementOrder(*preferences, state->currentMode));
  // Recorded here so that the first frame() does not lay out the same form again.
  layout_.changed(layout);
  form_.setLayout(std::get<0>(layout), std::get<1>(layout), std::get<2>(layout));
  frame_.request();
  // setFieldValue skips fields that hold text, so a reading entered during the delay is kept.
  vx::clock().schedule(kFrame + kRestoreDelay, this, [this] {
    for (const QString& shortKey : restoreOrderShortKeys()) setFieldValue(shortKey);
  });
}

MeasurementBarController::~MeasurementBarController() {
  if (state_) state_->cancel();
  if (preferences_) preferences_->cancel();
  if (devices_) devices_->cancel();
  // form_ is a member, so the form key and focus node must let go of it before it is destroyed.
  detach();
}

void MeasurementBarController::attach(const providers::NewExamProviderData& state) {
  // Most state changes keep both objects; only a new form key or focus node needs the form moved
  // over.
  if (state.formKey == formKey_ && state.meridiansFocusNode == focusNode_) return;
  detach();
  formKey_ = state.formKey;
  focusNode_ = state.meridiansFocusNode;
  if (formKey_) formKey_->attach(&form_);
  if (focusNode_) focusNode_->attach(&form_);
}

void MeasurementBarController::detach() {
  if (formKey_) formKey_->detach(&form_);
  if (focusNode_) focusNode_->detach(&form_);
  formKey_.reset();
  focusNode_.reset();
}

void MeasurementBarController::onStateChanged() {
  // Done at once, not in the frame, so that whoever uses the new form key already reaches this
  // form.
  attach(*container_.read(newExamProvider));
  frame_.request();
}

void MeasurementBarController::frame() {
  const auto state = container_.read(newExamProvider);
  const auto preferences = loadedPreferences(container_);
  const auto layout =
      std::make_tuple(state->currentMode, state->onScreeningMode, measurementOrder(*preferences, state->currentMode));
  // The layout comes before the focus: focusField ignores a key the form lacks, and a new mode's
  // keys exist only after setLayout.
  if (layout_.changed(layout)) form_.setLayout(std::get<0>(layout), std::get<1>(layout), std::get<2>(layout));

  const auto connected = container_.read(providers::sorvaneT7ManagerProvider)->connectedDeviceId();
  if (refocus_.changed(
          std::make_tuple(state->currentMode, state->onScreeningMode, state->showingDevicesPreferences, connected))) {
    // The current field may belong to the former layout; the left row's first field then takes
    // over.
    const QString key = state->currentTextfield && form_.hasField(*state->currentTextfield) ? *state->currentTextfield
                                                                                            : form_.firstField();
    form_.focusField(key);
  }
}

void MeasurementBarController::onFocusLost(const QString& key) {
  const auto value = form_.fieldValue(key);
  // An emptied field is not reported, so the state keeps the last text it was given for that key.
  if (value && !value->isEmpty()) container_.notifier(newExamProvider).setInputFieldValue(key, value);
}

void MeasurementBarController::onFocusGained(const QString& key) {
  auto& exam = container_.notifier(newExamProvider);
  // A field that is already current is not prepared again. traverse() relies on this when it
  // retests splits, and prepareFocusedPoint() is the way around it.
  if (container_.read(newExamProvider)->currentTextfield == key) return;
  const MeasurementFormModel::Field* field = form_.field(key);
  if (!field) return;
  exam.setCurrentTextField(key);
  // traverse() reads this flag later to choose between saving and moving on.
  exam.setIsLastField(form_.isLastField(key));
  const QString pointText = NewExamPointsOrder::point(form_.mode(), form_.order(), field->left, field->channel);
  spawn(changeMeridian(field->left, field->column, pointText));
}

void MeasurementBarController::prepareFocusedPoint() {
  const auto focused = form_.focusedKey();
  const MeasurementFormModel::Field* field = focused ? form_.field(*focused) : nullptr;
  if (!field) return;
  spawn(changeMeridian(field->left, field->column,
                       NewExamPointsOrder::point(form_.mode(), form_.order(), field->left, field->channel)));
}

QCoro::Task<> MeasurementBarController::changeMeridian(bool left, int column, QString pointText) {
  // The controller may be destroyed during the waits, so whatever is needed afterwards is copied
  // to locals and self tells whether it still exists.
  QPointer<MeasurementBarController> self(this);
  state::ProviderContainer* container = &container_;
  const ExamUi ui = ui_;
  const state::Ref alive = examToken(*container);
  auto& exam = container->notifier(newExamProvider);
  const QString channel = NewExamPointsOrder::channelsList(container->read(newExamProvider)->currentMode).value(column);
  const auto patient = container->read(providers::currentPatientProvider);
  // Without a patient, or with the detail unset, the picture for "M" and "light" is chosen.
  const QString gender = patient && patient->gender ? *patient->gender : QStringLiteral("M");
  const QString skinTone = patient && patient->skinTone ? *patient->skinTone : QStringLiteral("light");
  QString failure;
  try {
    co_await exam.selectImage(channel, gender, skinTone, !left);
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  // The picture only guides the practitioner: a point without one is measured all the same.
  if (!failure.isEmpty())
    Logger::warn(QStringLiteral("The reference image of ") + pointText + QStringLiteral(" could not be shown: ") +
                 failure);
  // A picture that arrives after the screen was left or replaced must not start a prompt or read
  // mode for the old point.
  if (!self || !alive.alive()) co_return;

  // beginningExam is read for the prompt before the next line clears it, so only the first point
  // gets true. The prompt is not awaited, and read mode need not wait for the speech to end.
  if (ui.prompts) spawn(ui.prompts->play(pointText, container->read(newExamProvider)->beginningExam));
  exam.setBeginningExam(false);
  exam.setCurrentPointName(pointDisplayName(pointText));
  const auto manager = container->read(providers::sorvaneT7ManagerProvider);
  const auto connected = manager->connectedDeviceId();
  if (connected && manager->devices().contains(*connected)) co_await manager->startReadMode();
}

void MeasurementBarController::setFieldValue(const QString& shortKey) {
  const auto& exam = container_.notifier(newExamProvider);
  const QString key = exam.getInputfieldName(shortKeyIsLeft(shortKey), shortKeyChannel(shortKey));
  if (!form_.hasField(key)) return;
  const auto current = form_.fieldValue(key);
  // Text already in the field wins over the stored value.
  if (current && !current->isEmpty()) return;
  const auto& stored = container_.read(newExamProvider)->inputFieldValues;
  if (!stored) return;
  const auto found = stored->find(key);
  if (found == stored->end() || !found->second) return;
  form_.setFieldValue(key, found->second);
}

QCoro::Task<> MeasurementBarController::traverse() {
  auto& exam = container_.notifier(newExamProvider);
  const auto state = container_.read(newExamProvider);
  const auto focused = form_.focusedKey();
  // Checked before the last-field case, so a retest that passes through the last field goes on to
  // the next split and does not save.
  if (focused && state->retestingSplits && !state->meridiansToRetest.isEmpty()) {
    const QList<Meridian>& splits = state->meridiansToRetest;
    const QString channel = providers::NewExam::getMeridianNameFromInputFieldKey(*focused);
    qsizetype at = -1;
    for (qsizetype i = 0; i < splits.size(); ++i)
      if (splits[i].name == channel) {
        at = i;
        break;
      }
    // Goes round in a circle: with three splits, index 0 leads to 1 and index 2 back to 0. A
    // focused channel that is not among the splits starts at the first.
    const Meridian& target = at < 0 || at == splits.size() - 1 ? splits.first() : splits[at + 1];
    // The side with the lower reading is measured again: 40 left and 60 right picks the left
    // field, while equal readings pick the right one.
    const QString key = exam.getInputfieldName(target.left < target.right, target.name);
    // Already the current field when it gains focus: its point stays prepared as it is.
    exam.setCurrentTextField(key);
    form_.focusField(key);
    co_return;
  }
  if (focused && state->isLastField) {
    // validate() marks the empty fields as it checks, so a refused save shows what is lacking and
    // the focus returns to the start.
    if (form_.validate()) {
      auto saving = save_();
      co_await std::move(saving);
    } else {
      form_.focusField(form_.firstField());
    }
    co_return;
  }
  // Not nextFocus(): that would call the installed traversal, which is this method, again.
  form_.focusNextInOrder();
}

}  // namespace vx::exam
