#pragma once

// The one road by which an imbalance override reaches the cloud service: the practitioner's
// choice of a channel's state (the graph's long press in EAM mode, the channel information
// popover), and the overrides the analysis completes (installed as the analysis' saver). Nothing
// here knows a widget.

#include <QString>
#include <exception>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/graph/imbalance_override_saver.h"
#include "data_layer/models/exam_imbalance_override.h"
#include "state/provider_container.h"

namespace vx::providers {

// The state a practitioner chose for one channel of one exam.
struct ImbalanceOverrideChoice {
  QString examId{};
  QString channel{};  // "LU" ... "ST"
  // The measured state it replaces ("normal" is sent when none is given).
  std::optional<QString> originalState{};
  // The wanted state, sent when given.
  std::optional<QString> state{};
  // The wanted state while EAM mode is on, sent when given.
  std::optional<QString> eamState{};
};

// When the exam shown reloads with the override.
enum class OverrideRefresh {
  // Once the override is written (the graph's long press).
  now,
  // When the caller asks for it with refreshOverriddenExam (the channel popover, on its close).
  later,
};

// What a write of an override came to.
struct ImbalanceOverrideOutcome {
  // The write's error; null when the override was written.
  std::exception_ptr failure;
};

// Writes the override (PATCH exams/<id>/vx-actions/override-imbalance), then with
// OverrideRefresh::now loads the exam shown again. A failed write is answered (not thrown) and
// refreshes nothing; an error of the refresh is passed on.
QCoro::Task<ImbalanceOverrideOutcome> writeImbalanceOverride(state::ProviderContainer* container,
                                                             ImbalanceOverrideChoice choice, OverrideRefresh refresh);

// The exam shown again, with the overrides written since it was loaded.
QCoro::Task<> refreshOverriddenExam(state::ProviderContainer& container);

// The saver of the overrides the analysis completes: the record as it was when the save started
// is updated on the service (see ImbalanceOverrideSaver). Nothing reloads: the analysis that
// completed it shows it already.
QCoro::Task<> saveCompletedImbalanceOverride(std::shared_ptr<ExamImbalanceOverride> record);

}  // namespace vx::providers
