/*
 * Readies a connected probe for an exam from the tenant settings and the exam's current mode. The
 * free coroutine waits for the settings, sends the volume and the pressure window through the
 * probe's manager, then stamps the last use; the service class forwards to it, so code that knows
 * only the provider interface runs the same steps. An exam token taken before the first wait is
 * checked after the settings arrive and again after the commands, so a set-up whose token has died
 * ends early.
 */
#include "exam_flow/probe_set_up.h"

#include <cmath>
#include <exception>

#include "providers/database_preferences_provider.h"
#include "providers/new_exam_provider.h"
#include "providers/probes_list_provider.h"
#include "state/provider_error.h"
#include "utils/sqlite/logger.h"
#include "exam_flow/exam_preferences.h"
#include "exam_flow/exam_token.h"

namespace vx::exam {

int probeVolumeOf(const TenantPreferences& preferences) {
  constexpr int fallback = 5;
  const auto value = settingText(preferences, QStringLiteral("probe_volume"));
  if (!value) return fallback;
  bool ok = false;
  // The parse follows the C locale, so "7,9" fails and gives 5. "inf" does parse, which is why the
  // finite check comes before the conversion to int.
  const double volume = value->trimmed().toDouble(&ok);
  return ok && std::isfinite(volume) ? int(std::trunc(volume)) : fallback;
}

QCoro::Task<> configureConnectedProbeForExam(std::shared_ptr<probe::SorvaneT7Manager> manager,
                                             state::ProviderContainer& container, QString serialNumber,
                                             bool updateLastUsed) {
  const state::Ref alive = examToken(container);
  auto loading = container.future(providers::databasePreferencesProvider);
  const providers::DatabasePreferencesMap preferences = co_await std::move(loading);
  if (!alive.alive()) co_return;
  const auto mode = container.read(providers::newExamProvider)->currentMode;

  co_await manager->setVolume(probeVolumeOf(*preferences));
  const PressureWindow window = examPressureWindow(*preferences, mode);
  co_await manager->setMeasurementParameters(window.high, window.low);
  if (!alive.alive()) co_return;

  if (updateLastUsed && !serialNumber.isEmpty()) {
    // A stamp that did not reach the server must not keep the probe from measuring.
    QString failure;
    // The call and the wait are both inside the try: a throw from either becomes text, and the
    // probe, already set up by now, is still reported as configured.
    try {
      auto stamping = container.notifier(providers::probesListProvider).updateLastUsedAt(serialNumber);
      co_await std::move(stamping);
    } catch (...) {
      failure = state::errorText(std::current_exception());
    }
    if (!failure.isEmpty())
      Logger::error(QStringLiteral("configureConnectedProbeForExam: the last use of probe ") + serialNumber +
                    QStringLiteral(" was not stored: ") + failure);
  }
  Logger::info(QStringLiteral("configureConnectedProbeForExam: Probe ") + serialNumber +
               QStringLiteral(" configured for exam"));
}

QCoro::Task<> ExamProbeSetUpService::configureConnectedProbeForExam(std::shared_ptr<probe::SorvaneT7Manager> manager,
                                                                    state::ProviderContainer& container,
                                                                    QString serialNumber, bool updateLastUsed) {
  // The qualified name picks the free function; unqualified, the call would find this method and
  // recurse without end.
  auto setUp =
      exam::configureConnectedProbeForExam(std::move(manager), container, std::move(serialNumber), updateLastUsed);
  co_await std::move(setUp);
}

void ExamProbeSetUpService::clearConnectingToDeviceId(state::ProviderContainer& container) {
  container.notifier(providers::newExamProvider).setConnectingToDeviceId(std::nullopt);
}

}  // namespace vx::exam
