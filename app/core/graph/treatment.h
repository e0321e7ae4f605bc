#pragma once

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/graph/analysis_settings.h"
#include "core/graph/channels.h"
#include "core/graph/imbalance_override_saver.h"
#include "core/graph/meridian.h"
#include "core/graph/treatment_protocol.h"
#include "core/treatment_derivation/exam_history_query.h"
#include "core/treatment_derivation/treatment_point.h"
#include "data_layer/models/preference.h"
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
class Treatment : public std::enable_shared_from_this<Treatment> {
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

  // The settings a population ran with; set once it has succeeded.
  std::optional<AnalysisInputs> populatedWith;
  // The settings of the protocol derivation, and how many derivations ran (a repeated derivation
  // keeps the earlier one's basic-equals-advanced mark).
  std::optional<DerivationSettings> derivedWith;
  int derivations = 0;
  // Whether this analysis is exactly what a new population with `inputs` and one derivation with
  // `derivation` would give: populated and derived once with those settings.
  bool madeWith(const AnalysisInputs& inputs, const DerivationSettings& derivation) const {
    return populatedWith == inputs && derivations == 1 && derivedWith == derivation;
  }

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

  void populateSync(const QString& calcType, bool eamFlag, int normalRangeValue, std::shared_ptr<const Patient> patient,
                    int splitValue, std::shared_ptr<const Exam> exam, const QString& treatmentPhilosophy,
                    const ImbalanceOverrideSaver& saveOverride = installedImbalanceOverrideSaver());

  // The trimmed mean: values farther than 50 from the plain mean are left out (stored in `mean`).
  int calcMean() const;
  // The difference between a channel's sides at which it counts as split, for the stored mean.
  int calcSplitRangeSync(const QString& calcType, int splitValue) const;
  // The half-width of the normal band around the stored mean.
  int calcNormalOffsetSync(const QString& calcType, int normalRangeValue) const;
  // Classifies the named channel, then applies EAM forcing and the overrides to it.
  void calcColor(int mean, const QString& meridianName, int splitRange, int normalOffset,
                 const std::optional<QList<SharedRecord<ExamImbalanceOverride>>>& overrides, bool eam,
                 const ImbalanceOverrideSaver& saveOverride);

  // calcColor for the channel at `index` of the channel order.
  void classifyChannel(int index, int mean, int splitRange, int normalOffset,
                       const std::optional<QList<SharedRecord<ExamImbalanceOverride>>>& overrides, bool eam,
                       const ImbalanceOverrideSaver& saveOverride);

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

  // --- Treatment protocols (run once, right after population) ---

  // Derives the basic protocol (slot 0) and the advanced candidates (slot 1 the advanced
  // protocol), orders both by priority when `treatmentOrder` is exactly "priority", and sets
  // basicEqualsAdvanced when the two agree. Raises DerivationError when the analysis has no
  // channel records.
  void deriveTreatmentSync(double measurementScale, const QString& treatmentOrder);
  // The basic and advanced protocols as recommendations, read at the moment of the call.
  TreatmentRecommendation getBasicTreatmentPoints() const;
  TreatmentRecommendation getAdvancedTreatmentPoints() const;

  // --- Priority ordering of the protocols ---

  // Rearranges the points of slots 0 and 1 so that the points of the channels farthest from the
  // mean come first (elements ranked by imbalance, the worse channel of each before the better).
  void reorderTreatmentForPriority();
  // The better / worse channel of an element ("Emperor Fire", "Minister Fire", "Wood", "Water",
  // "Earth", "Metal"); empty for any other name.
  QString getBestMeridian(const QString& element) const;
  QString getWorstMeridian(const QString& element) const;
  // Inserts `element` in front of the first element of `list` whose imbalance is strictly smaller,
  // else at the end. Every name must be in `imbalances`.
  static void _insertElementByImbalance(const QString& element, const std::map<QString, int>& imbalances,
                                        std::vector<QString>& list);
  // The channel order the priority ordering uses.
  std::vector<QString> priorityChannelOrder() const;
  MeridiansAndTreatments& reorderMandT(MeridiansAndTreatments& candidate, const std::vector<QString>& order);

  // --- Auricular points ---

  std::vector<TreatmentPointPtr> deriveAuriculotherapy() const;
  TreatmentRecommendation getAuriculoTreatmentPoints() const;

  // --- Back shu points ---

  std::vector<TreatmentPointPtr> deriveAssociatedTXPoints() const;
  TreatmentRecommendation getAssociatedBackShuTreatmentPoints() const;

  // --- Divergent channels ---

  std::vector<TreatmentPointPtr> deriveChannelDivergences() const;
  TreatmentRecommendation getDivergentChannelTreatmentPoints() const;
  // The channel record of an abbreviation; DerivationError for another text.
  const Meridian& getMeridian(const QString& abbreviation) const;
  // The channel record at an index of the channel order; DerivationError when there is none.
  const Meridian& channelRecord(int index) const;
  // |total(a) - total(b)|, totals being left + right.
  static int calcDifference(const Meridian& a, const Meridian& b);
  // The four readings' sum divided by 2.
  static double calcAvg(const Meridian& a, const Meridian& b);
  // The back-shu point of a channel on one side ("L" or "R"), the higher side sedated.
  TreatmentPointPtr getLeftRightDivergencesTxPointForMeridian(const QString& abbreviation, const QString& side) const;
  // The side ("L" or "R") on which the excessive (mode "excessive") or the deficient channel
  // (mode "deficient") of a pair is treated.
  static QString getEvTxSideForMeridian(const Meridian& excessive, const Meridian& deficient, const QString& mode);
  std::vector<TreatmentPointPtr> getYyHeSeaTXPoint(const QString& abbreviation) const;
  std::vector<TreatmentPointPtr> getYYMasterTxPoint(const QString& abbreviation) const;

  // --- Expert option ---

  // Runs the expert cascade for this analysis's exam and patient (earlier exams come from
  // `history`) and sorts its points into primary, secondary and group points. The analysis is
  // read only before the first wait, so the caller need not keep it alive. Fails with
  // DerivationError "Exam not set on expert treatment derivation" without an exam, and with the
  // cascade's errors.
  QCoro::Task<TreatmentRecommendation> getExpertTreatmentPoints(
      bool eamEnabled, const TenantPreferences& preferences,
      std::shared_ptr<const ExamHistoryQuery> history = installedExamHistoryQuery()) const;
};

}  // namespace vx
