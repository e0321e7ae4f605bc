/*
 * Queues the connected probe's reading notifications, takes them in after a frame request, and
 * turns them into one accepted value per field. Each queued entry is either a contact, which feeds
 * the histories and the countdown, or a release, which ends the touch. An untimed point is
 * accepted on release and a timed one during contact, both through finishMeasurement. That
 * coroutine holds `finished_` true across its waits, which keeps further contacts out of the
 * histories until the next field is due. Clearing is put off through `resetPending_`, so the next
 * contact starts the histories afresh.
 */
#include "exam_flow/reading_capture.h"

#include <QPointer>
#include <algorithm>
#include <chrono>
#include <utility>

#include "providers/database_preferences_provider.h"
#include "providers/new_exam_provider.h"
#include "providers/sorvane_t7_manager_provider.h"
#include "utils/spawn.h"
#include "utils/timestamp.h"
#include "exam_flow/exam_preferences.h"
#include "exam_flow/exam_token.h"
#include "exam_flow/measurement_form_model.h"

namespace vx::exam {

using providers::newExamProvider;
using providers::NewExamProviderData;

namespace {

std::optional<TimePoint> startOf(const NewExamProviderData& state) {
  if (!state.measurementStartTime) return std::nullopt;
  return state.measurementStartTime->toUtc();
}

// Keeps fractions of a millisecond for the dial; callers that count whole seconds truncate the
// result themselves.
double elapsedMilliseconds(TimePoint from, TimePoint to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The key of the low side of a split: left when its left value is below its right value.
QString lowSideKey(const providers::NewExam& exam, const Meridian& split) {
  return exam.getInputfieldName(split.left < split.right, split.name);
}

}  // namespace

ReadingCapture::ReadingCapture(state::ProviderContainer& container, std::function<void()> save, QObject* parent)
    : QObject(parent), container_(container), save_(std::move(save)), frame_(this, [this] { takeQueued(); }) {
  // The callback is empty because only the subscription matters: it keeps the settings watched for
  // as long as the capture lives.
  keepPreferences_ = container_.listen(providers::databasePreferencesProvider, this, [] {});
  auto manager = container_.read(providers::sorvaneT7ManagerProvider);
  devices_ = manager->seededStream().listen(this, [this](const probe::DeviceMap& devices) { onDevices(devices); });
}

ReadingCapture::~ReadingCapture() {
  if (devices_) devices_->cancel();
  if (keepPreferences_) keepPreferences_->cancel();
}

void ReadingCapture::onDevices(const probe::DeviceMap& devices) {
  const auto id = container_.read(providers::sorvaneT7ManagerProvider)->connectedDeviceId();
  const probe::SorvaneT7DevicePtr device = id ? devices.value(*id) : nullptr;
  const std::optional<std::int64_t> stamp = device ? std::optional(device->lastReadingAt) : std::nullopt;
  // The map that was there when the capture came is where it starts from, not a reading.
  const bool first = !lastStamp_.has_value();
  // With stamps 1000 (first map), 1000, 1200, none, only 1200 and none are queued: the first is
  // the baseline and the second is a repeat.
  if (!first && *lastStamp_ == stamp) return;
  lastStamp_ = stamp;
  if (first) return;
  // The device object changes in place with the next reading: its values are taken now.
  queue_.append(Notification{device != nullptr, device ? device->resistance : 0, device ? device->pressure : 0});
  frame_.request();
}

void ReadingCapture::takeQueued() {
  while (!queue_.isEmpty()) take(queue_.takeFirst());
  emit changed();
}

void ReadingCapture::take(const Notification& n) {
  // Counted before contact() can clear or append, so both branches judge the history as it stood
  // before this notification.
  const int heldReadings = int(container_.read(newExamProvider)->measurementValues.size());
  if (n.present && n.resistance != 0) contact(n, heldReadings);
  else release(heldReadings);
}

void ReadingCapture::contact(const Notification& n, int heldReadings) {
  auto& exam = container_.notifier(newExamProvider);
  const auto loaded = loadedPreferences(container_);
  const TenantPreferences& preferences = *loaded;
  const auto mode = container_.read(newExamProvider)->currentMode;
  const PressureWindow window = examPressureWindow(preferences, mode);
  const int seconds = exam::timedSeconds(preferences, mode);
  const bool isTimed = seconds > 0;
  const TimePoint now = vx::clock().now();

  // Must come before the range check and the append below, or the old touch's values would be
  // mixed with the new one's.
  if (resetPending_) {
    exam.clearMeasurementValues();
    exam.clearPressureValues();
    resetPending_ = false;
  }
  if (!isTimed) {
    // Judged on the pressures before this one is added.
    if (previouslyInWindow_ && !goodSince_) goodSince_ = now;
    else if (goodSince_ && !exam.isInGoodPressureRange(window.low, window.high)) goodSince_.reset();
    previouslyInWindow_ = window.contains(n.pressure);
  } else {
    if (finished_) return;
    // The countdown as the dial showed it when this reading came, before the reading moves it.
    const double shownProgress = progressAt(now);
    if (!container_.read(newExamProvider)->measurementStartTime) exam.setMeasurementStartTime(Timestamp::utc(now));
    const TimePoint start = *startOf(*container_.read(newExamProvider));
    // Whole elapsed seconds are subtracted: of 5 seconds, 3.9 s elapsed leaves 2 and 4.0 s leaves
    // 1, which enters the last-second rules.
    const int remaining = seconds - int(elapsedMilliseconds(start, now) / 1000);
    if (remaining <= 1) {
      const TimePoint lastSecond = now - std::chrono::seconds(seconds - 1);
      // Back in the window, the start is set so that the last second runs again in full: with 5
      // seconds it becomes now minus 4 s. This reading cannot finish the point, as `shownProgress`
      // was still the held 80.
      if (window.contains(n.pressure)) {
        if (frozen_) {
          frozen_ = false;
          heldProgress_ = 0;
          exam.setMeasurementStartTime(Timestamp::utc(lastSecond));
        }
      } else if (!frozen_) {
        exam.setMeasurementStartTime(Timestamp::utc(lastSecond));
        frozen_ = true;
        heldProgress_ = double(seconds - 1) / seconds * 100;
      }
    }
    // A reading out of the window that ends the countdown has frozen it: it does not count.
    if (!frozen_ && shownProgress >= 100) spawn(finishMeasurement(true, n.resistance));
  }
  // finishMeasurement sets `finished_` before its first wait, so a reading that completes the
  // countdown is passed on as the result and not appended here.
  if (finished_) return;

  exam.appendMeasurementValue(n.resistance);
  exam.appendPressureValue(n.pressure);
  const auto state = container_.read(newExamProvider);
  MeasurementFormModel* form = attachedForm(*state);
  // The first reading after an empty history is stored but not written to the field; writing
  // starts once a reading was already held.
  if (form && heldReadings >= 1)
    if (const auto focused = form->focusedKey())
      form->setFieldValue(*focused, QString::number(shownReading(n.resistance, fullScale(preferences))));
}

void ReadingCapture::release(int heldReadings) {
  auto& exam = container_.notifier(newExamProvider);
  const auto mode = container_.read(newExamProvider)->currentMode;
  const bool isTimed = exam::timedSeconds(*loadedPreferences(container_), mode) > 0;
  heldProgress_ = 0;
  frozen_ = false;
  if (!isTimed) {
    // Both conditions are needed: 11 readings within 600 ms fail on time, and 2 s of steady
    // pressure with 10 readings fails on count.
    const bool heldLongEnough = goodSince_ && vx::clock().now() - *goodSince_ >= kUntimedHold;
    if (heldReadings >= kUntimedReadings && !finished_ && heldLongEnough) {
      finished_ = true;
      spawn(finishMeasurement(false, 0));
    } else {
      resetPending_ = true;
    }
    goodSince_.reset();
    return;
  }
  // A lift while the accepted point is being finished is expected; finishMeasurement then resets
  // the countdown itself.
  if (finished_) return;
  if (container_.read(newExamProvider)->measurementStartTime) {
    exam.resetMillisecondsElapsedOnMeasurement();
    exam.setMeasurementStartTime(std::nullopt);
  }
  resetPending_ = true;
}

// The capture may be destroyed during a wait, so the container, the save and the token are copied
// to locals first, and members are touched afterwards only through `self`.
QCoro::Task<> ReadingCapture::finishMeasurement(bool timed, int reading) {
  QPointer<ReadingCapture> self(this);
  state::ProviderContainer* container = &container_;
  const std::function<void()> save = save_;
  const state::Ref alive = examToken(*container);
  finished_ = true;
  const auto manager = container->read(providers::sorvaneT7ManagerProvider);
  // The value of the notification that finished the point, taken before anything waits: the probe
  // may be lifted, or the driver may zero it, before the stop of read mode has gone out.
  const int value = container->notifier(newExamProvider)
                        .getLastLogicalResistanceReading(reading, timed, fullScale(*loadedPreferences(*container)));

  co_await manager->stopReadMode();
  if (!alive.alive()) co_return;
  // The form is looked up anew after the wait, since another one may be attached by then.
  if (MeasurementFormModel* form = attachedForm(*container->read(newExamProvider)))
    if (const auto focused = form->focusedKey()) form->setFieldValue(*focused, QString::number(value));
  co_await manager->buhBeep(0);
  co_await vx::delay(kNextStepDelay);
  if (!alive.alive()) co_return;

  auto& exam = container->notifier(newExamProvider);
  if (!timed) {
    exam.clearMeasurementValues();
    exam.clearPressureValues();
  }
  // Only now are contacts accepted again, so readings during the chime and the delay cannot leak
  // into the next field.
  if (self) {
    self->resetPending_ = true;
    exam.resetMillisecondsElapsedOnMeasurement();
    exam.setMeasurementStartTime(std::nullopt);
    self->finished_ = false;
  }

  const auto state = container->read(newExamProvider);
  if (state->retestingSplits) {
    // The first split is dropped only if its low side is the field just measured; otherwise it is
    // still due and gets the focus. An empty list means the retest is complete, and the save runs
    // even if the capture has gone.
    QList<Meridian> rest = state->meridiansToRetest;
    if (!rest.isEmpty() && self && lowSideKey(exam, rest.first()) == state->currentTextfield)
      rest = exam.shiftMeridiansToRetest();
    if (rest.isEmpty()) {
      if (save) save();
    } else if (self) {
      if (MeasurementFormModel* form = attachedForm(*state)) form->focusField(lowSideKey(exam, rest.first()));
    }
    co_return;
  }
  // With a `currentExam` present, the last field does not save by itself but falls through to the
  // focus move.
  if (state->isLastField && !state->currentExam) {
    if (save) save();
    co_return;
  }
  if (self && state->meridiansFocusNode)
    if (providers::MeasurementFocusScope* scope = state->meridiansFocusNode->current()) scope->nextFocus();
}

double ReadingCapture::progressAt(TimePoint now) const {
  // While frozen, the stored start time keeps ageing, so the held value is returned instead of a
  // computed one. Otherwise 2.5 s of 5 gives 50.
  if (frozen_) return heldProgress_;
  const auto state = container_.read(newExamProvider);
  const auto start = startOf(*state);
  const int seconds = timedSeconds();
  if (!start || seconds <= 0) return 0;
  return std::min(100.0, elapsedMilliseconds(*start, now) / (seconds * 1000.0) * 100);
}

double ReadingCapture::progress() const { return progressAt(vx::clock().now()); }

int ReadingCapture::timedSeconds() const {
  return exam::timedSeconds(*loadedPreferences(container_), container_.read(newExamProvider)->currentMode);
}

bool ReadingCapture::timed() const { return timedSeconds() > 0; }

int ReadingCapture::remainingSeconds() const {
  const int seconds = timedSeconds();
  const auto start = startOf(*container_.read(newExamProvider));
  if (!start) return seconds;
  return seconds - int(elapsedMilliseconds(*start, vx::clock().now()) / 1000);
}

int ReadingCapture::displayValue() const {
  const auto manager = container_.read(providers::sorvaneT7ManagerProvider);
  const auto id = manager->connectedDeviceId();
  const probe::SorvaneT7DevicePtr device = id ? manager->devices().value(*id) : nullptr;
  // Without a connected probe no live reading is passed, and the exam state decides what to show.
  return container_.notifier(newExamProvider)
      .getLastLogicalResistanceReading(device ? std::optional(device->resistance) : std::nullopt, timed(),
                                       fullScale(*loadedPreferences(container_)));
}

// The slices add up to 100: a progress of 80 gives 20 green and 80 grey.
std::array<ReadingCapture::Slice, 2> ReadingCapture::graphData(double progress) {
  return {Slice{QColor(91, 140, 94), 100 - progress}, Slice{QColor(197, 205, 216), progress}};
}

}  // namespace vx::exam
