#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "utils/replaying_value.h"

namespace vx {

// Why the application counts as offline: the operating system reports no usable network, a
// network is there but the cloud service does not answer, or the service answers but not with a
// healthy ping.
enum class OfflineReason { noNetwork, serverUnreachable, serverError };
// "OfflineReason." and the member name.
QString toString(OfflineReason reason);
// The member name alone ("serverUnreachable").
QString memberName(OfflineReason reason);

// What the offline screen reads of the connectivity watch and asks of it: the reason and the
// restored flag as replaying streams, and a recovery check. The connectivity watch installs
// itself here (and uninstalls itself, nullptr, before it goes); while none is installed the
// offline screen shows no network and checks nothing.
class OfflineStatus {
public:
  virtual ~OfflineStatus() = default;
  virtual ReplayingValue<OfflineReason>& offlineReasonChange() = 0;
  virtual ReplayingValue<bool>& restoredChange() = 0;
  // One check whether the service answers again; completes when the check has ended.
  virtual QCoro::Task<> checkRecovery() = 0;
};

void setOfflineStatus(OfflineStatus* status);
OfflineStatus* offlineStatus();

}  // namespace vx
