#pragma once

#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "core/graph/channels.h"
#include "core/graph/imbalance_override_saver.h"
#include "core/graph/meridian.h"
#include "core/graph/treatment_protocol.h"
#include "data_layer/models/exam.h"
#include "data_layer/models/patient.h"
#include "utils/clock.h"

namespace vx {

// Result of comparing the upper (hand) and lower (foot) levels: an arrow pointing at the greater
// one ("⬆" upper, "⬇" lower, "" equal) and the difference in percent.
struct UpperLowerLevelData {
  QString arrow;
  double percent = 0;
  bool operator==(const UpperLowerLevelData&) const = default;
};

// A channel's slice on the O.R.B. chart: its slice average (200 balanced, down to 35) and its
// abbreviation.
struct OrbSliceRecord {
  int average = 200;
  QString name;
  bool operator==(const OrbSliceRecord&) const = default;
};

// The analysis of one exam: twelve classified channel records in channel order, the trimmed mean,
// the candidate treatment protocols and the EAM flag. Built once by createFromExamSync and read
// afterwards; the balance indices, the O.R.B. number and the slices are computed on each call.
// Not copyable: the protocol slots and the screens refer to its channel records by identity.
class Treatment {
public:
  Treatment() = default;
  Treatment(const Treatment&) = delete;
  Treatment& operator=(const Treatment&) = delete;

  // Trimmed mean of the readings; -1 until computed. Every reader that asks for the mean
  // recomputes and stores it again, always to the same value.
  mutable int mean = -1;
  std::vector<std::shared_ptr<Meridian>> meridians;
  TreatmentProtocol treatmentProtocol;
  bool basicEqualsAdvanced = false;
  bool eamMode = false;
  std::shared_ptr<const Exam> exam;
  std::shared_ptr<const Patient> patient;

  // --- Population and classification ---

  // A new analysis of `exam`: readings normalised by the patient's age and gender (unless the
  // exam is a screening exam), mean, split range and normal offset computed, every channel
  // classified, EAM forcing and the exam's imbalance overrides applied. Overrides still waiting
  // for their measured state are completed in memory and handed to `saveOverride`, which runs
  // in the background. Raises MissingValueError for an absent exam, reading or (non-screening)
  // patient, and the normalisation's errors.
  static std::shared_ptr<Treatment> createFromExamSync(
      const QString& calcType, bool eamFlag, std::shared_ptr<const Exam> exam, int normalRangeValue,
      std::shared_ptr<const Patient> patient, int splitValue, const QString& treatmentPhilosophy,
      const ImbalanceOverrideSaver& saveOverride = installedImbalanceOverrideSaver());

  void populateSync(const QString& calcType, bool eamFlag, int normalRangeValue,
                    std::shared_ptr<const Patient> patient, int splitValue,
                    std::shared_ptr<const Exam> exam, const QString& treatmentPhilosophy,
                    const ImbalanceOverrideSaver& saveOverride = installedImbalanceOverrideSaver());

  // The trimmed mean: values farther than 50 from the plain mean are left out (stored in `mean`).
  int calcMean() const;
  // The difference between a channel's sides at which it counts as split, for the stored mean.
  int calcSplitRangeSync(const QString& calcType, int splitValue) const;
  // The half-width of the normal band around the stored mean.
  int calcNormalOffsetSync(const QString& calcType, int normalRangeValue) const;
  // Classifies the named channel, then applies EAM forcing and the overrides to it.
  void calcColor(int mean, const QString& meridianName, int splitRange, int normalOffset,
                 const std::optional<QList<SharedRecord<ExamImbalanceOverride>>>& overrides,
                 bool eam, const ImbalanceOverrideSaver& saveOverride);

  // The exam's creation time; now (UTC) when there is none.
  TimePoint examDateTime() const;
  // The exam's method as the treatment tables name it: "source", "jing_well" or the method as is.
  QString examType() const;
  // The split channels: hand channels with left < right, hand channels with left >= right, then
  // the foot channels in the same two groups; channel order within a group.
  std::vector<std::shared_ptr<Meridian>> getSplits() const;
  // A multi-line text of the exam's stored readings and the analysis's readings, for logs.
  QString toString() const;

  // The channel record of an abbreviation, or null.
  std::shared_ptr<Meridian> meridianNamed(QStringView name) const;

  // --- Balance indices (computed from the channel readings on every call) ---

  // The divisor of the levels: 6 for a screening exam, 12 otherwise.
  int levelDivisor() const;
  double getLeftLevel() const;
  double getRightLevel() const;
  double getUpperLevel() const;
  double getLowerLevel() const;
  double getYinLevel() const;
  double getYangLevel() const;
  UpperLowerLevelData getUpperLowerLevel() const;
  // Each a one-entry map: the stronger side ("Upper"/"Lower"/"Balanced", "Left"/"Right"/
  // "Balanced", "Yin"/"Yang"/"") to the percentage by which the weaker side falls short.
  std::map<QString, double> getUpperLowerBalance() const;
  std::map<QString, double> getLeftRightBalance() const;
  std::map<QString, double> getYinYangLevel() const;
  int getEnergyLevel() const;
  int getEnergyStability() const;
  // Element averages by name ("Fire", "Earth", "Metal", "Water", "Wood", "Emperor Fire",
  // "Minister Fire", exact) or by id 0 to 6; 0 for anything else.
  int calcElementAverage(const QString& element) const;
  int calcElementAverageById(int id) const;

  // --- O.R.B. ---

  // 100 minus the seven deductions of the O.R.B. score; no bounds.
  int calcOrbNumber(int mean, int splitRange, int normalOffset) const;
  // The slices of the channels whose slice average is below 200, most imbalanced first.
  std::vector<OrbSliceRecord> _imbalancedOrbSlices() const;
  std::vector<QString> mostImbalancedMeridians() const;
  std::vector<QString> equallyMostRedMeridians() const;

  bool isScreening() const { return exam && exam->screeningMode.value_or(false); }
};

}  // namespace vx
