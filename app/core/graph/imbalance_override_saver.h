#pragma once

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "data_layer/models/exam_imbalance_override.h"

namespace vx {

// Saves an imbalance override that the analysis completed. The analysis starts it and does not
// wait for it; the saver must read the record's fields before its first suspension, so what is
// sent is the record as it was when the save started.
using ImbalanceOverrideSaver = std::function<QCoro::Task<>(std::shared_ptr<ExamImbalanceOverride>)>;

// The saver analyses use unless given one; the application installs the one that updates the
// record on the cloud service. Without one, completed overrides stay completed in memory only.
const ImbalanceOverrideSaver& installedImbalanceOverrideSaver();
void installImbalanceOverrideSaver(ImbalanceOverrideSaver saver);

}  // namespace vx
