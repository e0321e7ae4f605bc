#pragma once

#include <QString>
#include <array>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/graph/analysis_settings.h"
#include "core/graph/channels.h"
#include "core/treatment_derivation/exam_history_query.h"
#include "core/treatment_derivation/treatment_point.h"
#include "data_layer/models/exam.h"
#include "data_layer/models/patient.h"
#include "data_layer/models/preference.h"

namespace vx {

class Treatment;

// One candidate of the sheng/ko/luo choice of step 10: the combined channel states it works on
// (a treated channel's text carries " - tx"), its rank among equal point counts and its points.
struct ExpertMeridianStatesAndTreatment {
  std::array<QString, kChannelCount> meridianStates;
  int priority = 0;
  TreatmentPointList treatmentPoints;
};

// The cascade behind the "expert" option. It reads the patient's earlier exams and runs, in
// order: step 10 (two same-day graphs, one of them jing-well, treated together), step 20 (a
// strong upper/lower imbalance), or else step 40 (enhanced points for imbalances that persist
// over the last exams) followed by step 50 (kidney return protocol and the basic or advanced
// protocol). The first of steps 10 and 20 that applies ends the cascade. Made for one request.
class ExpertTx {
public:
  // Combined state of a channel whose two graphs disagree ("High" in one, "Low" in the other).
  static inline const QString kJingWellPoint = QStringLiteral("jingWellPoint");
  static inline const QString kTreatedMark = QStringLiteral(" - tx");

  ExpertTx(std::shared_ptr<const Exam> exam, std::shared_ptr<const Patient> patient, TenantPreferences preferences,
           bool eamEnabled, std::shared_ptr<const ExamHistoryQuery> history);

  // The tenant settings the cascade reads (the calculation settings of both methods, the
  // treatment philosophy, the measurement scale and the treatment order), taken from `all`. The
  // cascade keeps its own copy while it waits for the history; these few are all it needs.
  static TenantPreferences settingsUsed(const TenantPreferences& all);

  // The result, in the order the steps add points.
  TreatmentPointList points;
  std::shared_ptr<const Exam> exam;
  // Every analysis the cascade makes uses this patient.
  std::shared_ptr<const Patient> patient;
  TenantPreferences preferences;
  bool eamEnabled = false;
  std::shared_ptr<const ExamHistoryQuery> history;
  // An analysis of `exam` that is exactly what the cascade would make of it (see
  // reusableAnalysis), read by the steps instead of a new one; none by default.
  std::shared_ptr<const Treatment> reusedAnalysis;

  // `analysis` itself when the cascade, run with these settings and EAM flag on the analysis's
  // exam and patient, would make an identical analysis and derivation of that exam: populated
  // with the same calculation settings, philosophy and EAM flag, derived once with the same
  // scale and treatment order, and owned by a shared pointer. Otherwise none.
  static std::shared_ptr<const Treatment> reusableAnalysis(const Treatment& analysis,
                                                           const TenantPreferences& preferences, bool eamEnabled);

  // Runs the earlier-exam query and the cascade; afterwards `points` holds the result. The
  // object must stay alive until it completes. An exam without a creation time has no earlier
  // exams: both queries are skipped.
  QCoro::Task<> populateList();

  // The analysis of one exam of the patient with the tenant's settings for its method; no
  // protocols derived.
  std::shared_ptr<Treatment> prepExpertTreatmentForExam(std::shared_ptr<const Exam> exam) const;

  bool expertTx10(const ExamPage& earlier);
  bool expertTx20();
  QCoro::Task<> expertTx40(ExamPage earlier);
  void expertTx50();

  // The sheng/ko/luo choice of step 10 over the combined states: the candidate with the fewest
  // points, the higher priority among equal counts.
  static ExpertMeridianStatesAndTreatment doShenKoLuoTonifySedate(const std::array<QString, kChannelCount>& states);

  // The point operations.
  void addLuoBodyPoint(int channel);
  void addBeltBlockBodyPoints();
  void addKidneyReturnProtocolPoints();
  void addEnhancedTonifyProtocol(int channel);
  void addEnhancedSedateProtocol(int channel);
  void addEnhancedSplitProtocol(int channel);
  static void addTonificationBodyPoint(ExpertMeridianStatesAndTreatment& candidate, int channel);
  static void addSedationBodyPoint(ExpertMeridianStatesAndTreatment& candidate, int channel);
  static void addJingWellBodyPoint(ExpertMeridianStatesAndTreatment& candidate, int channel);
  static void sheng(ExpertMeridianStatesAndTreatment& candidate);
  static void ko(ExpertMeridianStatesAndTreatment& candidate);
  static void luo(ExpertMeridianStatesAndTreatment& candidate);
  static void treatLowHighCombination(ExpertMeridianStatesAndTreatment& candidate, int low, int high,
                                      const QString& point);

  // The combined state of one channel from the states of two same-day graphs.
  static QString combinedState(const QString& a, const QString& b);

private:
  // The "patient_uuid" filter of the history queries.
  std::optional<QString> patientId() const;
  // The analysis of an exam, made once per run: every step that analyses the same exam, or an
  // equal copy of it sharing its override records, gets the same result, so the steps share it.
  std::shared_ptr<const Treatment> analysed(const std::shared_ptr<const Exam>& target);
  // The cascade's own analysis of an exam (never the reused one), made once per run.
  std::shared_ptr<Treatment> ownAnalysis(const std::shared_ptr<const Exam>& target);
  // What the cascade populates an analysis of an exam of `method` with: the method's calculation
  // settings, the EAM flag and the treatment philosophy ("traditional" when unset).
  static AnalysisInputs analysisInputs(const TenantPreferences& preferences, const QString& method, bool eamEnabled);
  // What the cascade derives its protocols with: the measurement scale (200 when unset;
  // NumberFormatError for a text that is no finite number) and the treatment order ("anatomical"
  // when unset).
  static DerivationSettings derivationSettings(const TenantPreferences& preferences);
  // Each exam is kept alive with its analysis, so a later lookup never meets a reused address.
  std::vector<std::pair<std::shared_ptr<const Exam>, std::shared_ptr<Treatment>>> analyses_;
  // The population settings, read from `preferences` on first use ("source" has its own
  // calculation settings, every other method reads the jing-well ones).
  mutable std::optional<AnalysisInputs> sourceInputs_;
  mutable std::optional<AnalysisInputs> otherInputs_;
};

// Sorts the cascade's points into a recommendation: "SP 21" and points of three or more channels
// are group points; the others take, by their priority, the primary or the secondary place of
// each of their channels (at most one of each per channel). Points are compared by identity.
TreatmentRecommendation distributeExpertPoints(const TreatmentPointList& points);

}  // namespace vx
