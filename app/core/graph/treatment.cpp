/*
 * Turns an exam's stored readings into classified channel records. populateSync copies the
 * readings, normalises them unless the exam is a screening one, and calls calcMean, whose stored
 * result the split range and normal offset are computed from; only then can classifyChannel judge
 * each channel. Overrides come last and may change the exam's own override records, which are then
 * handed to the saver. The remaining methods read the finished records, relying on their standing
 * in channel order.
 */
#include "core/graph/treatment.h"

#include <QtDebug>
#include <cmath>
#include <cstdlib>

#include "core/analysis_errors.h"
#include "core/graph/normelle.h"
#include "utils/round_half_away.h"
#include "utils/spawn.h"

namespace vx {
namespace {

// Being a function-local static, the saver exists from its first use, even during static
// initialisation. Callers get a reference to this one object, so a later install shows through
// references taken earlier.
ImbalanceOverrideSaver& installedSaver() {
  static ImbalanceOverrideSaver saver;
  return saver;
}

// Placeholder in an override's originalState or state, replaced by the channel's state when the
// exam is analysed.
const QString kTreaterUpdate = QStringLiteral("treater_update");

const Normelle& normelle() {
  static const Normelle instance;
  return instance;
}

// Starts the background save of a completed override; its outcome is not looked at here (an
// escaping error goes to the application's handler through spawn).
void startSave(const ImbalanceOverrideSaver& save, const std::shared_ptr<ExamImbalanceOverride>& record) {
  if (!save) {
    qWarning("Treatment: no imbalance override saver installed; completed override kept in memory only");
    return;
  }
  // Calling the saver can itself throw before there is a task to run. Catching that here keeps a
  // failed save from aborting the classification.
  try {
    spawn(save(record));
  } catch (...) {
    reportUncaught(std::current_exception());
  }
}

// The state an override word sets, or none for a word that is not a state.
const QString* stateForWord(const QString& lower) {
  if (lower == u"low") return &state::Low;
  if (lower == u"high") return &state::High;
  if (lower == u"split") return &state::Split;
  if (lower == u"normal") return &state::Normal;
  return nullptr;
}

QString readingText(const std::optional<int>& v) { return v ? QString::number(*v) : QStringLiteral("null"); }

}  // namespace

const ImbalanceOverrideSaver& installedImbalanceOverrideSaver() { return installedSaver(); }
void installImbalanceOverrideSaver(ImbalanceOverrideSaver saver) { installedSaver() = std::move(saver); }

std::shared_ptr<Treatment> Treatment::createFromExamSync(const QString& calcType, bool eamFlag,
                                                         std::shared_ptr<const Exam> exam, int normalRangeValue,
                                                         std::shared_ptr<const Patient> patient, int splitValue,
                                                         const QString& treatmentPhilosophy,
                                                         const ImbalanceOverrideSaver& saveOverride) {
  auto treatment = std::make_shared<Treatment>();
  // populateSync stores the exam but uses its patient argument only for the normalisation, so the
  // member has to be set here, before the pointer is moved away.
  treatment->patient = patient;
  treatment->exam = exam;
  treatment->populateSync(calcType, eamFlag, normalRangeValue, std::move(patient), splitValue, std::move(exam),
                          treatmentPhilosophy, saveOverride);
  return treatment;
}

void Treatment::populateSync(const QString& calcType, bool eamFlag, int normalRangeValue,
                             std::shared_ptr<const Patient> patientValue, int splitValue,
                             std::shared_ptr<const Exam> examValue, const QString& treatmentPhilosophy,
                             const ImbalanceOverrideSaver& saveOverride) {
  // Cleared first and set again only at the very end, so after an exception madeWith does not take
  // a half-filled analysis for a finished one.
  populatedWith.reset();
  meridians = MeridiansAndTreatments::newChannelRecords();
  exam = examValue;
  if (!exam) throw MissingValueError(QStringLiteral("No exam to analyse"));

  ReadingMap readings;
  for (int channel = 0; channel < kChannelCount; ++channel) {
    const std::optional<int>& left = (*exam).*Exam::leftReadings()[channel];
    const std::optional<int>& right = (*exam).*Exam::rightReadings()[channel];
    // One missing side is enough to stop the analysis. The message names the left reading when
    // both are missing.
    if (!left || !right)
      throw MissingValueError(QStringLiteral("Exam reading %1 is missing")
                                  .arg(ReadingMap::key(ReadingMap::indexOf(channel, left ? 1 : 0))));
    readings.at(channel, 0) = *left;
    readings.at(channel, 1) = *right;
  }

  if (!isScreening()) {
    if (!patientValue) throw MissingValueError(QStringLiteral("The exam's patient is needed to normalise it"));
    // Whole years, as the normalisation tables are made for.
    const double age = std::floor(patientValue->ageAtDate(examDateTime()));
    normelle().processExamValues(readings, age, patientValue->effectiveGender());
  }

  for (int channel = 0; channel < kChannelCount; ++channel) {
    meridians[channel]->left = readings.at(channel, 0);
    meridians[channel]->right = readings.at(channel, 1);
  }

  // This call must come after the readings are in the records and before the next two, which read
  // the stored mean rather than take it as an argument. With a calcType other than "fixed", mean
  // 60 gives a split range of 19 (19.42 cut) and a normal offset of 11 (11.30 cut).
  const int m = calcMean();
  const int splitRange = calcSplitRangeSync(calcType, splitValue);
  const int normalOffset = calcNormalOffsetSync(calcType, normalRangeValue);

  // Forcing needs both the philosophy setting and the flag; either one alone leaves the measured
  // states in place.
  const bool eam = treatmentPhilosophy == u"eam" && eamFlag;
  if (eam) eamMode = true;

  for (int channel = 0; channel < kChannelCount; ++channel)
    classifyChannel(channel, m, splitRange, normalOffset, exam->imbalanceOverrides, eam, saveOverride);
  populatedWith = AnalysisInputs{calcType, eamFlag, normalRangeValue, splitValue, treatmentPhilosophy};
}

int Treatment::calcMean() const {
  long long sum = 0;
  for (const auto& m : meridians) sum += static_cast<long long>(m->left) + m->right;
  // This first mean only decides which values to trim. With 23 readings of 60 and one of 180 it is
  // 65, so 180 is dropped and the result is 60.
  const double plain = static_cast<double>(sum) / (isScreening() ? 12.0 : 24.0);

  long long kept = 0;
  long long count = 0;
  for (const auto& m : meridians) {
    for (int v : {m->left, m->right}) {
      // A value exactly 50 away is left out too.
      if (std::abs(v - plain) < 50.0) {
        kept += v;
        ++count;
      }
    }
  }
  // Everything can be trimmed: twelve readings of 0 and twelve of 120 all lie 60 from their mean.
  // The rounded plain mean then stands in and avoids a division by zero. Otherwise the integer
  // division drops the fraction.
  mean = count > 0 ? static_cast<int>(kept / count) : static_cast<int>(roundHalfAwayFromZero(plain));
  return mean;
}

int Treatment::calcSplitRangeSync(const QString& calcType, int splitValue) const {
  if (calcType == u"fixed") return splitValue;
  const long long m = mean;
  const double value = -0.0003 * static_cast<double>(m * m) + 0.175 * static_cast<double>(m) + 10;
  return static_cast<int>(std::trunc(value));
}

int Treatment::calcNormalOffsetSync(const QString& calcType, int normalRangeValue) const {
  if (calcType == u"fixed") return normalRangeValue;
  const long long m = mean;
  // Outside 25 to 175 the offset is a constant instead of the curve below.
  if (m < 25) return 8;
  if (m > 175) return 20;
  const double value = -0.0003 * static_cast<double>(m * m) + 0.13 * static_cast<double>(m) + 4.5838;
  return static_cast<int>(std::trunc(value));
}

void Treatment::calcColor(int m, const QString& meridianName, int splitRange, int normalOffset,
                          const std::optional<QList<SharedRecord<ExamImbalanceOverride>>>& overrides, bool eam,
                          const ImbalanceOverrideSaver& saveOverride) {
  const int index = channelIndexOf(meridianName);
  // An unknown name, or a call before the records exist, changes nothing and raises no error.
  if (index < 0 || index >= static_cast<int>(meridians.size())) return;
  classifyChannel(index, m, splitRange, normalOffset, overrides, eam, saveOverride);
}

void Treatment::classifyChannel(int index, int m, int splitRange, int normalOffset,
                                const std::optional<QList<SharedRecord<ExamImbalanceOverride>>>& overrides, bool eam,
                                const ImbalanceOverrideSaver& saveOverride) {
  if (!meridians[index]) return;
  Meridian& channel = *meridians[index];
  const QString& meridianName = channelOrder[index];
  const int l = channel.left;
  const int r = channel.right;

  // The first matching test wins, so a wide side difference is "Split" however high or low the
  // channel is. Beyond 50 from the mean the left reading alone decides, even inside a wider fixed
  // normal range. Otherwise both sides must leave the band: with mean 60, offset 11 and split
  // range 19, readings 80 and 75 are "High", 75 and 65 "Normal", 50 and 70 "Split".
  if (std::abs(static_cast<long long>(r) - l) >= splitRange) channel.state = state::Split;
  else if (std::abs(static_cast<long long>(l) - m) > 50) channel.state = l > m ? state::High : state::Low;
  else if (l > m + normalOffset && r > m + normalOffset) channel.state = state::High;
  else if (l < m - normalOffset && r < m - normalOffset) channel.state = state::Low;
  else channel.state = state::Normal;

  // Kept before forcing and overrides touch the state, because imbalanceOverriden compares against
  // it.
  channel.measuredState = channel.state;
  if (eam) {
    channel.state = state::Normal;
    channel.eamForced = true;
  }

  if (!overrides) return;
  // Entries apply in list order, so of several for one channel the last with a usable state wins.
  for (const auto& entry : *overrides) {
    ExamImbalanceOverride& o = *entry;
    const bool forThisChannel = o.meridian == meridianName;
    // The placeholder takes the state as it stands now, which is "Normal" under EAM forcing. The
    // record is shared with the exam, so a later analysis of the same exam object finds it
    // completed and does not save it again. Both fields must be filled before startSave, since the
    // saver reads them as it starts.
    if (forThisChannel && o.originalState == kTreaterUpdate) {
      o.originalState = channel.state;
      if (o.state == kTreaterUpdate) o.state = channel.state;
      startSave(saveOverride, entry.ptr());
    }
    // EAM and measured analyses read separate fields, so an override made for one does not affect
    // the other.
    const std::optional<QString>& wanted = eam ? o.eamState : o.state;
    if (forThisChannel && wanted) {
      const QString lower = wanted->toLower();
      if (lower != channel.state.toLower()) {
        // A word that names no state leaves the channel as it is; case does not matter, so "LOW"
        // sets "Low".
        if (const QString* next = stateForWord(lower)) channel.state = *next;
      }
    }
  }
}

TimePoint Treatment::examDateTime() const {
  // The patient's age for the normalisation is taken at this time, so without a creation time it
  // is the age on the day of the analysis.
  if (exam && exam->createdAt) return exam->createdAt->toUtc();
  return clock().now();
}

QString Treatment::examType() const {
  // An exam without a method counts as "Source Points".
  const QString method = exam && exam->method ? *exam->method : QStringLiteral("Source Points");
  if (method == u"Source Points") return QStringLiteral("source");
  if (method == u"Jing-well Points") return QStringLiteral("jing_well");
  return method;
}

std::vector<std::shared_ptr<Meridian>> Treatment::getSplits() const {
  std::vector<std::shared_ptr<Meridian>> splits;
  const auto collect = [&](bool hand, bool leftSmaller) {
    for (std::size_t i = 0; i < meridians.size(); ++i) {
      const auto& m = meridians[i];
      if (isHandChannel(channelIndexOf(m->name)) != hand || m->state != state::Split) continue;
      // Equal sides fall in the second group. They can occur here because an override may set
      // "Split" whatever the readings are.
      if ((m->left < m->right) == leftSmaller) splits.push_back(m);
    }
  };
  collect(true, true);
  collect(true, false);
  collect(false, true);
  collect(false, false);
  return splits;
}

QString Treatment::toString() const {
  QString text = QStringLiteral("Exam: ") + (exam && exam->id ? *exam->id : QStringLiteral("null")) +
                 QLatin1Char('\n') + QStringLiteral("Exam data:\n");
  if (exam) {
    for (int channel = 0; channel < kChannelCount; ++channel) {
      // These are the readings as stored in the exam, with "null" for a missing one; the list
      // further down shows the values the analysis works with.
      text += channelOrder[channel] + QStringLiteral(": L:") + readingText((*exam).*Exam::leftReadings()[channel]) +
              QStringLiteral(" R:") + readingText((*exam).*Exam::rightReadings()[channel]) + QLatin1Char('\n');
    }
  }
  text += QStringLiteral("Meridians: \n\t");
  for (std::size_t i = 0; i < meridians.size(); ++i) {
    if (i > 0) text += QStringLiteral("\n\t");
    text += meridians[i]->name + QStringLiteral(": L:") + QString::number(meridians[i]->left) + QStringLiteral(" R:") +
            QString::number(meridians[i]->right);
  }
  return text;
}

std::shared_ptr<Meridian> Treatment::meridianNamed(QStringView name) const {
  const int index = channelIndexOf(name);
  // The name's position in the channel order doubles as the index into the records. The bounds
  // check also covers an analysis not yet populated, whose list is empty.
  if (index < 0 || index >= static_cast<int>(meridians.size())) return nullptr;
  return meridians[index];
}

}  // namespace vx
