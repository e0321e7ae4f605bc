#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include "state/state.h"
#include "utils/clock.h"
#include "utils/subscription.h"
#include "utils/after_frame.h"
#include "exam_flow/exam_ui.h"

namespace vx::exam {

// One of the exam screen's two loudness settings: the probe's own tones ("probe_volume", 0 to 10)
// or the spoken prompts ("voice_volume", 0 to 100). It takes its first value from the tenant
// setting, tries every change out at once (a test tone on the connected probe, the prompt
// "VOLUME_TEST" from the speakers) and stores the value 3 s after the last change when it differs
// from the stored one. Later changes of the setting do not move it.
class ExamVolumeControl : public QObject {
  Q_OBJECT
public:
  enum class Kind { probe, voice };
  enum class Load { loading, error, missing, ready };
  enum class Icon { off, down, up };

  static constexpr milliseconds kStoreDelay{3000};
  static constexpr milliseconds kReadModeDelay{500};

  ExamVolumeControl(state::ProviderContainer& container, ExamUi ui, Kind kind, QObject* parent = nullptr);
  ~ExamVolumeControl() override;

  Kind kind() const { return kind_; }
  // "probe_volume" or "voice_volume".
  QString settingName() const;
  // 10 or 100.
  int top() const;
  // What a missing or unreadable stored value counts as, and what unmuting restores: 5 or 50.
  double fallback() const;

  Load load() const;
  bool loaded() const { return loaded_; }
  double value() const { return value_; }
  // Off below 0.1, down below the middle (5 or 50), up otherwise.
  Icon icon() const;

  // Applies and tries out a value (the slider let go).
  void changeVolume(double value);
  // Mutes (to 0), or restores the middle value when muted.
  void clickIcon();

signals:
  void changed();

private:
  void takeStored();
  std::optional<double> storedNumber() const;
  void restartStore();
  void store();
  QCoro::Task<> tryOnProbe(int volume);
  QCoro::Task<> tryOnSpeakers(double volume);

  state::ProviderContainer& container_;
  ExamUi ui_;
  Kind kind_;
  double value_ = 5;
  bool loaded_ = false;
  Clock::TimerId storeTimer_ = 0;
  SubscriptionPtr preferences_;
  FrameRequest frame_;
};

}  // namespace vx::exam
