/*
 * Loads the clinic's probes and saves changes to single records, keeping the held list in step.
 * Each update finds a listed record, copies it, changes the copy, awaits the request and then
 * looks the list up again, because the state may have been replaced during the wait. The records
 * are shared and const, so a change swaps the pointer and whoever holds the old record keeps it
 * unaltered. A request that throws leaves the coroutine before the publishing step, so the list
 * stays as it was.
 */
#include "providers/probes_list_provider.h"

#include <utility>

#include "utils/timestamp.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<ProbeList> ProbesList::build(state::Ref) {
  auto request = Probe().fetchMany();
  data::SearchResult<Probe> page = co_await std::move(request);
  ProbeList probes;
  probes.reserve(page.resources.size());
  for (Probe& probe : page.resources) probes.push_back(std::make_shared<const Probe>(std::move(probe)));
  co_return probes;
}

// The pointer reaches into the state, so it must not be kept across a wait or a setData.
const ProbeList* ProbesList::heldList() const {
  const auto& current = state();
  return current.hasError() ? nullptr : current.valueOrNull();
}

std::shared_ptr<const Probe> ProbesList::firstListed(const std::function<bool(const Probe&)>& matches) const {
  if (const ProbeList* held = heldList())
    for (const auto& probe : *held)
      if (matches(*probe)) return probe;
  return nullptr;
}

bool ProbesList::updateShouldNotify(const state::AsyncValue<ProbeList>& previous,
                                    const state::AsyncValue<ProbeList>& next) const {
  return !silent_ && AsyncNotifier::updateShouldNotify(previous, next);
}

void ProbesList::replaceListed(const std::shared_ptr<const Probe>& listed, Probe saved, bool silent) {
  const ProbeList* held = heldList();
  if (!held) return;
  ProbeList probes = *held;
  for (auto& probe : probes) {
    // The id covers a list that was reloaded during the save and holds new objects. The check for
    // a present id keeps two records without one from matching, since two empty optionals compare
    // equal.
    if (probe != listed && !(listed->id && probe->id == listed->id)) continue;
    probe = std::make_shared<const Probe>(std::move(saved));
    silent_ = silent;
    setData(std::move(probes));
    // Only the setData above may be muted; left on, the flag would also hide later changes.
    silent_ = false;
    return;
  }
}

QCoro::Task<> ProbesList::updateLastUsedAt(QString serialNumber) {
  const std::shared_ptr<const Probe> listed =
      firstListed([&](const Probe& probe) { return probe.serialNumber == serialNumber; });
  if (!listed) co_return;

  Probe stamped = *listed;
  stamped.lastUsedAt = Timestamp::nowUtc();
  // Taken before the wait, because the notifier may be gone when the save returns.
  const state::Ref r = ref();
  auto save = stamped.update();
  co_await std::move(save);
  if (!r.alive()) co_return;
  replaceListed(listed, std::move(stamped), true);
}

QCoro::Task<> ProbesList::updateFriendlyName(Probe probe, QString name) {
  if (!heldList()) co_return;
  const std::shared_ptr<const Probe> listed =
      firstListed([&](const Probe& p) { return p.serialNumber == probe.serialNumber; });
  const state::Ref r = ref();

  if (!listed) {
    probe.friendlyName = std::move(name);
    const bool isNew = !probe.id;
    auto save = isNew ? probe.create() : probe.update();
    co_await std::move(save);
    if (!r.alive()) co_return;
    const ProbeList* now = heldList();
    if (!now) co_return;
    ProbeList probes = *now;
    probes.push_back(std::make_shared<const Probe>(std::move(probe)));
    setData(std::move(probes));
    co_return;
  }

  Probe renamed = *listed;
  renamed.friendlyName = std::move(name);
  auto save = renamed.update();
  co_await std::move(save);
  if (!r.alive()) co_return;
  replaceListed(listed, std::move(renamed), false);
}

QCoro::Task<> ProbesList::updateFirmwareVersion(QString probeId, QString firmwareVersion) {
  const std::shared_ptr<const Probe> listed = firstListed([&](const Probe& probe) { return probe.id == probeId; });
  if (!listed) co_return;

  Probe updated = *listed;
  updated.firmwareVersion = std::move(firmwareVersion);
  const state::Ref r = ref();
  auto save = updated.update();
  co_await std::move(save);
  if (!r.alive()) co_return;
  replaceListed(listed, std::move(updated), false);
}

}  // namespace vx::providers
