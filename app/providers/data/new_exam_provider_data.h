#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>

#include "core/body_reference/reference_image.h"
#include "core/graph/meridian.h"
#include "data_layer/models/exam.h"
#include "utils/timestamp.h"

namespace vx::probe {
class SorvaneT7Device;
}

namespace vx::providers {

// The point set being measured. Its text form ("ExamMode.source", ...) is part of every field key
// of the measurement form.
enum class ExamMode { source, jingWell, screening };

// "ExamMode." followed by the member name.
QString examModeText(ExamMode mode);
// The mode's word in reference-image names: "Source", "JingWell" or "Screening".
QString examModeImageWord(ExamMode mode);

// The measurement form of the exam screen, as the exam state reaches it: named fields in a fixed
// order. The screen's form implements it and attaches itself to the form key of the state.
class MeasurementForm {
public:
  virtual ~MeasurementForm() = default;
  // Every field back to its initial value.
  virtual void reset() = 0;
  // The field keys in measuring order.
  virtual QStringList fieldKeys() const = 0;
  virtual void focusField(const QString& key) = 0;
  virtual std::optional<QString> fieldValue(const QString& key) const = 0;
  virtual void setFieldValue(const QString& key, const std::optional<QString>& value) = 0;
  virtual bool validate() = 0;
};

// The focus group of the measurement fields; the screen's form implements it.
class MeasurementFocusScope {
public:
  virtual ~MeasurementFocusScope() = default;
  // Moves the focus to the next field of the group; false when there is none.
  virtual bool nextFocus() = 0;
};

// A handle made with the state and shared with the screen: the screen's object attaches itself
// while it exists, and the state's users reach it through current() (null while none is attached).
// Handles compare by identity: two builds of the state give two different handles.
template <class Interface>
class UiHandle {
public:
  UiHandle() = default;
  UiHandle(const UiHandle&) = delete;
  UiHandle& operator=(const UiHandle&) = delete;

  Interface* current() const { return current_; }
  void attach(Interface* object) { current_ = object; }
  // Only the attached object detaches itself.
  void detach(Interface* object) {
    if (current_ == object) current_ = nullptr;
  }

private:
  Interface* current_ = nullptr;
};

using MeasurementFocusNode = UiHandle<MeasurementFocusScope>;
using MeasurementFormKey = UiHandle<MeasurementForm>;

// Values entered per field key; a field may hold none.
using InputFieldValues = std::map<QString, std::optional<QString>>;

// The state of the exam (measurement) screen. Immutable once published: every change is a copy
// (copy()) with some fields replaced. Equality compares every field: the reference image, the
// loaded exam, the probe and the two UI handles by identity, the lists and the map by content.
struct NewExamProviderData {
  // The fixed values every record carries.
  static constexpr double fixedVolume = 50;

  ExamMode currentMode = ExamMode::source;
  // Screening point set in use: field keys then carry the prefix "screening_".
  bool onScreeningMode = false;
  // No point of this exam measured yet (selects the opening voice prompt).
  bool beginningExam = true;
  double probeVolume = fixedVolume;
  double voiceVolume = fixedVolume;
  std::shared_ptr<const probe::SorvaneT7Device> currentProbe;
  // The reference body image of the point being measured.
  std::shared_ptr<const ReferenceImage> referenceImage;
  bool onRightSide = false;
  // Recent readings of the point being measured, oldest first, at most NewExam::sampleWindow.
  QList<int> measurementValues;
  QList<int> pressureValues;
  int millisecondsElapsedOnMeasurement = 0;
  std::optional<Timestamp> measurementStartTime;
  std::shared_ptr<MeasurementFocusNode> meridiansFocusNode;
  std::shared_ptr<MeasurementFormKey> formKey;
  // Key of the field that has focus.
  std::optional<QString> currentTextfield;
  bool isLastField = false;
  // The saved exam loaded into the screen; none for a new exam.
  std::shared_ptr<const Exam> currentExam;
  // Split channels still to be measured again, in order.
  QList<Meridian> meridiansToRetest;
  bool retestingSplits = false;
  std::optional<QString> connectingToDeviceId;
  // None until a first value is stored (not an empty map).
  std::optional<InputFieldValues> inputFieldValues;
  bool isProbesListPopover = false;
  bool isClosingProbesListPopover = false;
  // None instead of false when the devices section closes while a previous probe is remembered.
  std::optional<bool> showingDevicesPreferences = false;
  std::optional<QString> prevConnectedDeviceId;
  bool updatingProbeName = false;
  // Channel and point number joined by one blank, such as "LU 9".
  std::optional<QString> currentPointName;

  bool operator==(const NewExamProviderData&) const = default;

  // The record to change: this one with the fixed fields at their fixed values (both volumes 50,
  // no probe, 0 milliseconds elapsed).
  NewExamProviderData copy() const;
};

// Combines every field in declaration order, so equal records hash equally.
std::size_t qHash(const NewExamProviderData& data, std::size_t seed = 0);

}  // namespace vx::providers
