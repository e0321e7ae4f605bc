/*
 * Holds the exam screen's state as one shared const record and changes it only by publishing
 * modified copies through change. The coroutines that load an exam or an image wait first and
 * write only if the build they started under is still in use. Samples go into two bounded windows,
 * which lastLogicalValue reads together to find the reading just before the probe pressure
 * dropped. Field keys are both composed and taken apart here, so the two methods have to agree on
 * the layout.
 */
#include "providers/new_exam_provider.h"

#include <exception>
#include <utility>

#include "core/body_reference/sound_selector.h"
#include "core/graph/channels.h"
#include "providers/extensions/reference_image_source.h"
#include "utils/formatters/string_formatter.h"
#include "utils/sqlite/logger.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {
namespace {

// Shared by getInputfieldName, which adds it, and getMeridianNameFromInputFieldKey, which strips
// it, so both sides stay in step.
const QString screeningPrefix = QStringLiteral("screening_");

}  // namespace

// The one place where the focus node and form key are created; later copies of the record carry
// the same two objects on.
NewExamState NewExam::build(state::Ref) {
  auto data = std::make_shared<NewExamProviderData>();
  data->meridiansFocusNode = std::make_shared<MeasurementFocusNode>();
  data->formKey = std::make_shared<MeasurementFormKey>();
  return data;
}

// The published record is const and may be held by watchers, so the change is applied to a private
// copy that is published last. The callable runs before this returns, which is why callers can
// capture their parameters by reference. If it throws, setState is not reached and the old record
// stays.
template <class Change>
void NewExam::change(Change&& apply) {
  auto next = std::make_shared<NewExamProviderData>(state()->copy());
  apply(*next);
  setState(std::move(next));
}

void NewExam::selectMode(ExamMode mode) {
  change([&](NewExamProviderData& d) { d.currentMode = mode; });
}
void NewExam::setScreeningMode(bool on) {
  change([&](NewExamProviderData& d) { d.onScreeningMode = on; });
}
void NewExam::setBeginningExam(bool beginning) {
  change([&](NewExamProviderData& d) { d.beginningExam = beginning; });
}
void NewExam::setCurrentTextField(std::optional<QString> key) {
  change([&](NewExamProviderData& d) { d.currentTextfield = std::move(key); });
}
void NewExam::setIsLastField(bool last) {
  change([&](NewExamProviderData& d) { d.isLastField = last; });
}
void NewExam::setCurrentPointName(std::optional<QString> name) {
  change([&](NewExamProviderData& d) { d.currentPointName = std::move(name); });
}
void NewExam::setMeasurementStartTime(std::optional<Timestamp> time) {
  change([&](NewExamProviderData& d) { d.measurementStartTime = time; });
}
void NewExam::setMeridiansToRetest(QList<Meridian> meridians) {
  change([&](NewExamProviderData& d) { d.meridiansToRetest = std::move(meridians); });
}
void NewExam::setConnectingToDeviceId(std::optional<QString> remoteId) {
  change([&](NewExamProviderData& d) { d.connectingToDeviceId = std::move(remoteId); });
}
void NewExam::setPrevConnectedDeviceId(std::optional<QString> remoteId) {
  change([&](NewExamProviderData& d) { d.prevConnectedDeviceId = std::move(remoteId); });
}
void NewExam::setUpdatingProbeName(bool updating) {
  change([&](NewExamProviderData& d) { d.updatingProbeName = updating; });
}
void NewExam::setIsProbesListPopover(bool open) {
  change([&](NewExamProviderData& d) { d.isProbesListPopover = open; });
}
void NewExam::setIsClosingProbesListPopover(bool closing) {
  change([&](NewExamProviderData& d) { d.isClosingProbesListPopover = closing; });
}
void NewExam::setShowingDevicesPreferences(std::optional<bool> showing) {
  change([&](NewExamProviderData& d) { d.showingDevicesPreferences = showing; });
}
// Only raises the flag; within this class restartExam lowers it again.
void NewExam::setRetestingSplits() {
  change([](NewExamProviderData& d) { d.retestingSplits = true; });
}
void NewExam::clearMeasurementValues() {
  change([](NewExamProviderData& d) { d.measurementValues = QList<int>(); });
}
void NewExam::clearPressureValues() {
  change([](NewExamProviderData& d) { d.pressureValues = QList<int>(); });
}
void NewExam::resetMillisecondsElapsedOnMeasurement() {
  change([](NewExamProviderData& d) { d.millisecondsElapsedOnMeasurement = 0; });
}

QCoro::Task<> NewExam::setExam(QString examId) {
  const state::Ref r = ref();
  Exam client;
  auto fetch = client.fetchById(std::move(examId));
  Exam fetched = co_await std::move(fetch);
  // The provider may have been rebuilt during the fetch; without this test the old request would
  // write its exam into the new screen's state.
  if (!r.alive()) co_return;
  auto exam = std::make_shared<const Exam>(std::move(fetched));
  change([&](NewExamProviderData& d) {
    d.currentMode = exam->method == QStringLiteral("source") ? ExamMode::source : ExamMode::jingWell;
    d.onScreeningMode = exam->screeningMode.value_or(false);
    d.currentExam = exam;
  });
}

void NewExam::restartExam() {
  // Both a missing form key and a key with no form attached give null here. The form part is then
  // skipped, while the state below is still reset.
  if (MeasurementForm* form = state()->formKey ? state()->formKey->current() : nullptr) {
    form->reset();
    const QStringList keys = form->fieldKeys();
    if (!keys.isEmpty()) form->focusField(keys.first());
  }
  change([](NewExamProviderData& d) {
    d.beginningExam = true;
    d.retestingSplits = false;
    d.measurementValues = QList<int>();
  });
}

QCoro::Task<> NewExam::selectImage(QString channel, QString gender, QString skinTone, bool rightSide) {
  // Numbers the request before the wait. If request 4 is still loading when request 5 starts, the
  // counter is 5 by the time image 4 arrives, so image 4 is dropped even if it comes last.
  const int request = ++imageRequests_;
  const QString name = QStringLiteral("Measurement") +
                       (gender == QStringLiteral("M") ? QStringLiteral("Male") : QStringLiteral("Female")) +
                       examModeImageWord(state()->currentMode) + StringFormatter::ucfirst(skinTone) + QLatin1Char('-') +
                       channel;
  const state::Ref r = ref();
  auto load = r.read(referenceImageSourceProvider)->load(name);
  ReferenceImage image = co_await std::move(load);
  // Two separate cases: alive() catches a rebuilt or released provider, the number a later call
  // within the same build. alive() is tested first, so the member is read only while the build is
  // in use.
  if (!r.alive() || request != imageRequests_) co_return;
  auto shown = std::make_shared<const ReferenceImage>(std::move(image));
  change([&](NewExamProviderData& d) {
    d.referenceImage = shown;
    d.onRightSide = rightSide;
  });
}

QString NewExam::soundName(const QString& text, bool beginningExam) {
  const QStringList parts = text.split(QLatin1Char('|'));
  if (parts.size() < 3) return text;
  QString channel = parts[1];
  // The length test matters because strings compare character by character: "10" would also lie
  // between "1" and "6". So "L|HT|3" becomes "LH3", while "L|HT|9" stays "LHT9".
  if (channel == QStringLiteral("HT") && parts[2].size() == 1 && parts[2] >= QStringLiteral("1") &&
      parts[2] <= QStringLiteral("6"))
    channel = QStringLiteral("H");
  const QString point = channel + parts[2];
  // Compared after the renaming above, so "R|HT|1" matches as "H1" and gives
  // "BEGINNING_EXAM_L_H1"; the side letter in parts[0] is not used in this branch.
  if (beginningExam &&
      (point == QStringLiteral("H1") || point == QStringLiteral("LU11") || point == QStringLiteral("LU9")))
    return QStringLiteral("BEGINNING_EXAM_L_") + point;
  return parts[0] + point;
}

// The player is held as a raw pointer across the wait, so it has to outlive the playback. Both
// handlers only store their text, which lets one log call after them serve known and unknown
// exceptions alike.
QCoro::Task<> NewExam::selectSound(QString pointOrPrompt, platform::AudioPlayback* player, bool beginningExam) {
  const QString name = soundName(pointOrPrompt, beginningExam);
  QString failure;
  try {
    SoundSelector selector;
    auto play = selector.playSound(name, player);
    co_await std::move(play);
    co_return;
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  } catch (...) {
    failure = QStringLiteral("unknown error");
  }
  Logger::warn(QStringLiteral("selectSound failed for '") + name + QStringLiteral("': ") + failure,
               {.type = LogType::both, .stack = true});
}

void NewExam::setInputFieldValue(QString key, std::optional<QString> value) {
  // Starts from an empty map when no field has been set yet. An empty value is stored under its
  // key rather than removing the entry.
  InputFieldValues values = state()->inputFieldValues.value_or(InputFieldValues());
  values[std::move(key)] = std::move(value);
  change([&](NewExamProviderData& d) { d.inputFieldValues = std::move(values); });
}

namespace {

QList<int> appended(QList<int> samples, int sample) {
  // Makes room before appending: with 33 samples it removes 33 - 33 + 1 = 1 from the front,
  // leaving 32, and the append brings the window back to 33.
  if (samples.size() >= NewExam::sampleWindow) samples.remove(0, samples.size() - NewExam::sampleWindow + 1);
  samples.append(sample);
  return samples;
}

}  // namespace

void NewExam::appendMeasurementValue(int sample) {
  QList<int> samples = appended(state()->measurementValues, sample);
  change([&](NewExamProviderData& d) { d.measurementValues = std::move(samples); });
}

void NewExam::appendPressureValue(int sample) {
  QList<int> samples = appended(state()->pressureValues, sample);
  change([&](NewExamProviderData& d) { d.pressureValues = std::move(samples); });
}

QList<Meridian> NewExam::shiftMeridiansToRetest() {
  QList<Meridian> rest = state()->meridiansToRetest;
  // An empty list stays empty, since removeFirst requires an element; the state is published even
  // then.
  if (!rest.isEmpty()) rest.removeFirst();
  change([&](NewExamProviderData& d) { d.meridiansToRetest = rest; });
  return rest;
}

QString NewExam::getInputfieldName(bool left, const QString& channel) const {
  const bool hand = isHandChannel(channelIndexOf(channel));
  const QString key = examModeText(state()->currentMode) + QLatin1Char('_') + channel + QLatin1Char('_') +
                      (hand ? QStringLiteral("hand") : QStringLiteral("foot")) + QLatin1Char('_') +
                      (left ? QStringLiteral("left") : QStringLiteral("right"));
  return state()->onScreeningMode ? screeningPrefix + key : key;
}

QString NewExam::getMeridianNameFromInputFieldKey(const QString& key) {
  // The prefix contains the separator itself. Left in place,
  // "screening_ExamMode.source_LU_hand_left" would give "ExamMode.source" as its second part;
  // without it, the second part is "LU".
  const QString unprefixed = key.startsWith(screeningPrefix) ? key.mid(screeningPrefix.size()) : key;
  const QStringList parts = unprefixed.split(QLatin1Char('_'));
  return parts.size() >= 2 ? parts[1] : QString();
}

int NewExam::lastLogicalValue(Kind kind) const {
  const QList<int>& pressures = state()->pressureValues;
  const QList<int>& values = kind == Kind::resistance ? state()->measurementValues : pressures;
  // Pressures 60, 62, 40 fall by 22 after 62, so the sample at the index of 62 is returned, from
  // either window. A slow fall such as 60, 50, 40 does not count, because each step is only 10.
  // The two windows are filled by separate calls and can differ in length, hence the index test.
  // With no pressures the signed bound is -1 and the loop is skipped.
  if (values.size() > 10)
    for (qsizetype i = 0; i < pressures.size() - 1; ++i)
      if (pressures[i] - pressures[i + 1] >= 15 && i < values.size()) return values[i];
  return values.isEmpty() ? 0 : values.last();
}

int NewExam::getLastLogicalResistanceReading(std::optional<int> deviceReading, bool useDeviceReading,
                                             bool fullScale) const {
  const int reading = useDeviceReading ? deviceReading.value_or(0) : lastLogicalValue(Kind::resistance);
  // Integer division: a reading of 85 gives 85 at full scale and 42 otherwise.
  return fullScale ? reading : reading / 2;
}

int NewExam::getLastLogicalPressureReading() const { return lastLogicalValue(Kind::pressure); }

bool NewExam::isInGoodPressureRange(int lower, int upper) const {
  // With no pressure samples this is 0, so the answer then depends on whether 0 lies within the
  // bounds.
  const int pressure = getLastLogicalPressureReading();
  return lower <= pressure && pressure <= upper;
}

}  // namespace vx::providers
