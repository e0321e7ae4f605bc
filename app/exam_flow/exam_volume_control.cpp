/*
 * Takes a loudness value from the tenant settings once, then lets the user's changes lead.
 * changeVolume is the centre: it starts a try-out on the probe or the speakers, keeps the new
 * value and restarts the store timer, whose end calls store. The try-outs are coroutines that run
 * on their own, so they hold an exam token and check it after waiting.
 */
#include "exam_flow/exam_volume_control.h"

#include <cmath>

#include "providers/audio_player_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/sorvane_t7_manager_provider.h"
#include "utils/spawn.h"
#include "exam_flow/exam_preferences.h"
#include "exam_flow/exam_token.h"

namespace vx::exam {

namespace {

const QString volumeTestPrompt = QStringLiteral("VOLUME_TEST");

// A stored volume: decimal text with a fraction ("7.0").
QString volumeText(double value) {
  if (value == std::floor(value)) return QString::number(value, 'f', 1);
  return QString::number(value);
}

}  // namespace

ExamVolumeControl::ExamVolumeControl(state::ProviderContainer& container, ExamUi ui, Kind kind, QObject* parent)
    : QObject(parent), container_(container), ui_(ui), kind_(kind), frame_(this, [this] {
        // Announced even when no value was taken, because load() may have moved to error or
        // missing.
        takeStored();
        emit changed();
      }) {
  // The settings are read after the frame, never while they are being built.
  preferences_ = container_.listen(providers::databasePreferencesProvider, this, [this] { frame_.request(); });
  // A setting that is already loaded counts from the start, without waiting for a frame.
  takeStored();
}

ExamVolumeControl::~ExamVolumeControl() {
  // A change not stored yet is dropped with the screen.
  if (storeTimer_) vx::clock().cancel(storeTimer_);
  if (preferences_) preferences_->cancel();
  frame_.cancel();
}

QString ExamVolumeControl::settingName() const {
  return kind_ == Kind::probe ? QStringLiteral("probe_volume") : QStringLiteral("voice_volume");
}

int ExamVolumeControl::top() const { return kind_ == Kind::probe ? 10 : 100; }

double ExamVolumeControl::fallback() const { return kind_ == Kind::probe ? 5 : 50; }

ExamVolumeControl::Load ExamVolumeControl::load() const {
  const auto loaded = container_.read(providers::databasePreferencesProvider);
  if (loaded.hasError()) return Load::error;
  // Two layers can be empty here: the provider's value, and the preferences that value holds.
  if (!loaded.hasValue() || !*loaded.valueOrNull()) return Load::loading;
  const TenantPreferences& preferences = **loaded.valueOrNull();
  const auto found = preferences.find(settingName());
  return found == preferences.end() || !found->second ? Load::missing : Load::ready;
}

std::optional<double> ExamVolumeControl::storedNumber() const {
  const std::optional<QString> text = settingText(*loadedPreferences(container_), settingName());
  if (!text) return std::nullopt;
  bool ok = false;
  // Text that is no finite number, such as "abc" or "inf", gives nullopt, and the callers then use
  // fallback().
  const double number = text->trimmed().toDouble(&ok);
  return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

void ExamVolumeControl::takeStored() {
  // loaded_ closes this for good after the first value, so the control's own store cannot move the
  // slider either.
  if (loaded_ || load() != Load::ready) return;
  value_ = storedNumber().value_or(fallback());
  loaded_ = true;
}

ExamVolumeControl::Icon ExamVolumeControl::icon() const {
  if (value_ < 0.1) return Icon::off;
  return value_ < fallback() ? Icon::down : Icon::up;
}

void ExamVolumeControl::clickIcon() { changeVolume(value_ != 0 ? 0 : fallback()); }

void ExamVolumeControl::changeVolume(double value) {
  if (kind_ == Kind::probe) {
    const auto manager = container_.read(providers::sorvaneT7ManagerProvider);
    const auto connected = manager->connectedDeviceId();
    // The probe takes whole steps: 7.6 is tried as 7, while value_ keeps 7.6.
    if (connected && manager->devices().contains(*connected)) spawn(tryOnProbe(int(value)));
  } else {
    spawn(tryOnSpeakers(value));
  }
  // Compared before value_ is overwritten. Letting go at the same value repeats the try-out but
  // leaves a running store timer alone.
  const bool differs = value != value_;
  value_ = value;
  if (differs) restartStore();
  emit changed();
}

QCoro::Task<> ExamVolumeControl::tryOnProbe(int volume) {
  const auto manager = container_.read(providers::sorvaneT7ManagerProvider);
  const state::Ref alive = examToken(container_);
  // Read mode is off while the volume is set and the tone plays, and comes back 500 ms later. From
  // here on only locals are used, since the control may be gone after a wait.
  co_await manager->stopReadMode();
  (void)co_await manager->setVolume(volume);
  (void)co_await manager->playTestTone();
  co_await vx::delay(kReadModeDelay);
  // Another exam screen has taken the probe over meanwhile.
  if (!alive.alive()) co_return;
  co_await manager->startReadMode();
}

QCoro::Task<> ExamVolumeControl::tryOnSpeakers(double volume) {
  // Copied to locals before the first wait, so that nothing later reaches through this.
  state::ProviderContainer* container = &container_;
  const ExamUi ui = ui_;
  const state::Ref alive = examToken(*container);
  auto setting = container->notifier(providers::audioPlayerProvider).setVolume(volume);
  co_await std::move(setting);
  if (!alive.alive() || !ui.prompts) co_return;
  auto playing = ui.prompts->play(volumeTestPrompt);
  co_await std::move(playing);
}

void ExamVolumeControl::restartStore() {
  // Changes at 0 s and 2 s lead to one store, at 5 s.
  if (storeTimer_) vx::clock().cancel(storeTimer_);
  storeTimer_ = vx::clock().schedule(kStoreDelay, this, [this] {
    // Zero means no timer is pending, so a later change does not cancel one that has already run.
    storeTimer_ = 0;
    store();
  });
}

void ExamVolumeControl::store() {
  if (!loaded_) return;
  // Changed back to what is stored: nothing to write.
  if (storedNumber().value_or(fallback()) == value_) return;
  spawn(container_.notifier(providers::databasePreferencesProvider).updateValue(settingName(), volumeText(value_)));
}

}  // namespace vx::exam
