#include "providers/exam_analysis_provider.h"

namespace vx::providers {

namespace {

std::optional<QString> patientId(const CurrentPatientRecord& patient) { return patient ? patient->id : std::nullopt; }

// The graphs asked for as one number, a bit each.
int flagBits(const GraphDataFlags& f) {
  return int(f.includeBaseline) | int(f.includeByElement) << 1 | int(f.includeEnergyCycle) << 2 |
         int(f.includeHorary) << 3 | int(f.includeOrb) << 4 | int(f.includeYinYang) << 5;
}

// Whether the key names its exam by the stored version rather than by the object.
bool byVersion(const ExamAnalysisKey& key) {
  return key.identity == ExamIdentity::storedVersion && key.exam && key.exam->id && !key.exam->id->isEmpty();
}

bool sameExam(const ExamAnalysisKey& a, const ExamAnalysisKey& b) {
  if (a.identity != b.identity) return false;
  if (byVersion(a) != byVersion(b)) return false;
  if (!byVersion(a)) return a.exam == b.exam;
  return a.exam->id == b.exam->id && a.exam->updatedAt == b.exam->updatedAt;
}

}  // namespace

bool ExamAnalysisKey::operator==(const ExamAnalysisKey& other) const {
  return sameExam(*this, other) && patientId(patient) == patientId(other.patient) &&
         bool(patient) == bool(other.patient) && preferences == other.preferences && eam == other.eam &&
         flagBits(flags) == flagBits(other.flags) && scale == other.scale;
}

std::size_t examAnalysisKeyHash(const ExamAnalysisKey& key) {
  const std::size_t exam =
      byVersion(key)
          ? state::hashFields(*key.exam->id, key.exam->updatedAt ? key.exam->updatedAt->toString() : QString())
          : state::hashFields(key.exam);
  return state::hashFields(exam, int(key.identity), patientId(key.patient), key.preferences, key.eam,
                           flagBits(key.flags), key.scale);
}

QCoro::Task<ExamAnalysisValue> ExamAnalysis::build(state::Ref, ExamAnalysisKey key) {
  // Without a map the analysis reads no setting (and fails on the missing scale).
  static const TenantPreferences none;
  const TenantPreferences& preferences = key.preferences ? *key.preferences : none;
  co_return std::make_shared<const GraphDataBuilder>(key.eam, key.exam, key.patient, preferences, key.flags);
}

}  // namespace vx::providers
