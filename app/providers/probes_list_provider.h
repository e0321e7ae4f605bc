#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "data_layer/models/probe.h"
#include "state/state.h"

namespace vx::providers {

// The clinic's registered probes, most recently used first; each record held by identity.
using ProbeList = QList<std::shared_ptr<const Probe>>;

// The probes registered to the clinic (the first page of up to 1000, sorted "-last_used_at").
// Its operations save a changed copy of a listed record and put it into the list only once the
// server accepted it; a failed save reaches the caller and leaves the list as it was. While no
// list is held (still loading for the first time, or the load failed) they do nothing.
class ProbesList : public state::AsyncNotifier<ProbeList> {
public:
  QCoro::Task<ProbeList> build(state::Ref ref);

  // Stamps the last use (now, UTC) of the first listed probe with that serial number. The saved
  // record replaces the listed one without telling watchers: they see the new time at the next
  // rebuild. An unknown serial number sends nothing.
  QCoro::Task<> updateLastUsedAt(QString serialNumber);
  // Renames the first listed probe with the serial number of `probe` and publishes the list in its
  // order. When none is listed, `probe` itself is renamed, created when it has no id (else
  // updated) and published at the end of the list.
  QCoro::Task<> updateFriendlyName(Probe probe, QString name);
  // Sets the firmware version of the first listed probe with that record id and publishes the
  // list. An unknown id sends nothing.
  QCoro::Task<> updateFirmwareVersion(QString probeId, QString firmwareVersion);

protected:
  bool updateShouldNotify(const state::AsyncValue<ProbeList>& previous,
                          const state::AsyncValue<ProbeList>& next) const override;

private:
  // The held list, or nullptr while none is loaded or the load failed.
  const ProbeList* heldList() const;
  // The first held probe that matches, or nullptr (also while no list is held).
  std::shared_ptr<const Probe> firstListed(const std::function<bool(const Probe&)>& matches) const;
  // Puts `saved` in the place of `listed` (the same object, or the record of the same id) in the
  // list held now; with `silent` no watcher is told. Nothing when the list no longer holds it.
  void replaceListed(const std::shared_ptr<const Probe>& listed, Probe saved, bool silent);

  bool silent_ = false;
};

inline const auto probesListProvider =
    state::asyncProvider<ProbesList>("probesListProvider", state::Lifetime::released);

}  // namespace vx::providers
