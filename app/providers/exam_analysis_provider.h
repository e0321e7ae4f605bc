#pragma once

#include <QString>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/graph/graph_data_builder.h"
#include "providers/current_patient_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/extensions/exam_pages.h"
#include "state/state.h"

namespace vx::providers {

// How a key names its exam: the object, or the stored version (id and update time).
enum class ExamIdentity { object, storedVersion };

// What an exam's analysis is built from, the key of its family member.
//   - the exam, as the object itself: an exam fetched again is analysed again; or, for the
//     screens that make their exam anew from a stored record each time (the history, the
//     reports, the trends), as the stored version, its id and update time: two copies of one
//     version share, a changed update time analyses again (an exam without an id, or with an
//     empty one, keeps the object itself);
//   - the patient by id: a changed copy of the open patient (a photo, an e-mail) is no reason to
//     analyse again; the screens fetch their exam again when the patient changes, which gives a
//     new key;
//   - the tenant preference map, as the object itself (a reload replaces it whole);
//   - this machine's EAM flag and the graphs wanted besides the analysis;
//   - the measurement scale as a screen read it, when that screen follows a change of the setting
//     made in place (the map stays the same object then); none for the others.
struct ExamAnalysisKey {
  ExamRecord exam;
  ExamIdentity identity = ExamIdentity::object;
  CurrentPatientRecord patient;
  DatabasePreferencesMap preferences;
  bool eam = false;
  GraphDataFlags flags{};
  std::optional<QString> scale{};

  bool operator==(const ExamAnalysisKey& other) const;
};
// The hash of a key, from the same parts its equality compares.
std::size_t examAnalysisKeyHash(const ExamAnalysisKey& key);

}  // namespace vx::providers

template <>
struct vx::state::KeyHash<vx::providers::ExamAnalysisKey> {
  std::size_t operator()(const vx::providers::ExamAnalysisKey& key) const {
    return vx::providers::examAnalysisKeyHash(key);
  }
};

namespace vx::providers {

using ExamAnalysisValue = std::shared_ptr<const GraphDataBuilder>;

// The analysis of one exam: built once per key and shared by every screen that watches the same
// key; the member is released with its last watcher. Every error of the analysis (no exam, no
// scale among the settings, ...) fails the build; a key without a map analyses with no settings.
class ExamAnalysis : public state::AsyncNotifier<ExamAnalysisValue> {
public:
  QCoro::Task<ExamAnalysisValue> build(state::Ref ref, ExamAnalysisKey key);
};

// examAnalysisProvider(key): the member of one exam and the inputs of its analysis.
inline const auto examAnalysisProvider =
    state::asyncFamily<ExamAnalysis, ExamAnalysisKey>("examAnalysisProvider", state::Lifetime::released);

}  // namespace vx::providers
