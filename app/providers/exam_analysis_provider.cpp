#include "providers/exam_analysis_provider.h"

namespace vx::providers {

namespace {

std::optional<QString> patientId(const CurrentPatientRecord& patient) { return patient ? patient->id : std::nullopt; }

// The graphs asked for as one number, a bit each.
int flagBits(const GraphDataFlags& f) {
  return int(f.includeBaseline) | int(f.includeByElement) << 1 | int(f.includeEnergyCycle) << 2 |
         int(f.includeHorary) << 3 | int(f.includeOrb) << 4 | int(f.includeYinYang) << 5;
}

}  // namespace

bool ExamAnalysisKey::operator==(const ExamAnalysisKey& other) const {
  return exam == other.exam && patientId(patient) == patientId(other.patient) && bool(patient) == bool(other.patient) &&
         preferences == other.preferences && eam == other.eam && flagBits(flags) == flagBits(other.flags) &&
         scale == other.scale;
}

std::size_t examAnalysisKeyHash(const ExamAnalysisKey& key) {
  return state::hashFields(key.exam, patientId(key.patient), key.preferences, key.eam, flagBits(key.flags), key.scale);
}

QCoro::Task<ExamAnalysisValue> ExamAnalysis::build(state::Ref, ExamAnalysisKey key) {
  // Without a map the analysis reads no setting (and fails on the missing scale).
  static const TenantPreferences none;
  const TenantPreferences& preferences = key.preferences ? *key.preferences : none;
  co_return std::make_shared<const GraphDataBuilder>(key.eam, key.exam, key.patient, preferences, key.flags);
}

}  // namespace vx::providers
