#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/graph/meridian.h"
#include "platform/audio_playback.h"
#include "providers/data/new_exam_provider_data.h"
#include "state/state.h"
#include "utils/timestamp.h"

namespace vx::providers {

using NewExamState = std::shared_ptr<const NewExamProviderData>;

// The exam screen's state for the whole run. Every operation publishes a changed copy of the
// record (so every call tells the watchers, even when nothing differs); the focus scope and the
// form key stay those of the build until the provider is invalidated (opening an exam screen).
class NewExam : public state::Notifier<NewExamState> {
public:
  // The reading windows hold at most this many samples.
  static constexpr int sampleWindow = 33;

  // The initial record: a new focus scope and form key, empty lists, no field values.
  NewExamState build(state::Ref);
  // Alive while this build of the exam state is the one in use: until the next exam screen's
  // fresh state (or the container's end). Work that waits checks it before it writes state.
  state::Ref aliveToken() const { return ref(); }

  void selectMode(ExamMode mode);
  void setScreeningMode(bool on);
  void setBeginningExam(bool beginning);
  void setCurrentTextField(std::optional<QString> key);
  void setIsLastField(bool last);
  void setCurrentPointName(std::optional<QString> name);
  void setMeasurementStartTime(std::optional<Timestamp> time);
  void setMeridiansToRetest(QList<Meridian> meridians);
  void setConnectingToDeviceId(std::optional<QString> remoteId);
  void setPrevConnectedDeviceId(std::optional<QString> remoteId);
  void setUpdatingProbeName(bool updating);
  void setIsProbesListPopover(bool open);
  void setIsClosingProbesListPopover(bool closing);
  void setShowingDevicesPreferences(std::optional<bool> showing);
  void setRetestingSplits();
  void clearMeasurementValues();
  void clearPressureValues();
  void resetMillisecondsElapsedOnMeasurement();

  // Loads the saved exam (no relations) into the screen: its method "source" gives the source
  // mode and any other (none too) Jing-Well; its screening flag (false when it has none). A failed
  // fetch reaches the caller and changes nothing; a result after the provider was rebuilt or
  // released is dropped.
  QCoro::Task<> setExam(QString examId);
  // Resets the attached form and focuses its first field; then a new beginning: no resistance
  // samples, not retesting splits. Pressures, field values, the retest list and the exam stay.
  void restartExam();
  // Loads the reference image of the point, "Measurement" + "Male" ("M") or "Female" + the mode's
  // image word + the skin tone with a capital first letter + "-" + the channel, and stores it with
  // the side, unless a later selectImage began meanwhile or the provider was rebuilt. A missing
  // image reaches the caller (ReferenceDataError) and changes nothing.
  QCoro::Task<> selectImage(QString channel, QString gender, QString skinTone, bool rightSide);
  // Plays the voice prompt of a point text ("L|LU|9") or a prompt name ("EXAM_COMPLETE") on
  // `player`. Never fails: a failure is logged as a warning, locally and remotely, with the stack.
  QCoro::Task<> selectSound(QString pointOrPrompt, platform::AudioPlayback* player, bool beginningExam = false);
  // The value under the key in a new map (none stays a value).
  void setInputFieldValue(QString key, std::optional<QString> value);
  // Appends a sample; a full window leaves out its oldest.
  void appendMeasurementValue(int sample);
  void appendPressureValue(int sample);
  // Removes the first channel to retest and returns the rest (callers call it on a non-empty list).
  QList<Meridian> shiftMeridiansToRetest();

  // The field key of a channel side in the current mode: "ExamMode.source_LU_hand_left", with
  // "screening_" before it in screening mode; "hand" for LU, PC, HT, SI, TE and LI, else "foot".
  QString getInputfieldName(bool left, const QString& channel) const;
  // The channel of a field key: its second "_"-separated part once a "screening_" prefix is
  // taken off; empty for a key without one.
  static QString getMeridianNameFromInputFieldKey(const QString& key);
  // The reading: the device's (0 without one) when `useDeviceReading`, else the last logical
  // resistance; at full scale as it is, otherwise halved with the remainder dropped.
  int getLastLogicalResistanceReading(std::optional<int> deviceReading, bool useDeviceReading, bool fullScale) const;
  int getLastLogicalPressureReading() const;
  // lower <= last logical pressure <= upper.
  bool isInGoodPressureRange(int lower, int upper) const;

  // The prompt name of a point text: side letter + channel + point ("HT1" to "HT6" as "H1" to
  // "H6"); with `beginningExam`, "H1", "LU11" and "LU9" give "BEGINNING_EXAM_L_" + the point on
  // either side. A text of fewer than three parts is the prompt name itself.
  static QString soundName(const QString& pointOrPrompt, bool beginningExam);

private:
  enum class Kind { resistance, pressure };
  // The sample taken just before the first fall of 15 or more between two successive pressures
  // (looked for only with more than 10 samples), else the last sample, else 0.
  int lastLogicalValue(Kind kind) const;
  template <class Change>
  void change(Change&& apply);

  // Orders the results of selectImage: only the newest request's image is stored.
  int imageRequests_ = 0;
};

inline const auto newExamProvider = state::valueProvider<NewExam>("newExamProvider", state::Lifetime::kept);

}  // namespace vx::providers
