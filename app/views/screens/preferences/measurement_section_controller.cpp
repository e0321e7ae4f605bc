/*
 * Turns control changes of the measurement preferences into stored settings, and stored settings
 * back into what the controls show. Both columns share one set of source keys; the column picks
 * the real key just before a read or write. The show functions work on a settings map handed to
 * them and supply fall-backs for missing values. The store coroutines go through writeSetting, and
 * those with a second step go on only after the first write was accepted. Target pressure and
 * persistent connection also reach the connected probe, after their setting is stored.
 */
#include "views/screens/preferences/measurement_section_controller.h"

#include "providers/current_section_provider.h"
#include "providers/new_exam_provider.h"
#include "providers/sorvane_t7_manager_provider.h"
#include "providers/sorvane_t7_probe_connected_provider.h"
#include "utils/app_state_globals.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/toasts/toasts.h"

namespace vx::views::measurement {
namespace ps = preferences_strings;

namespace {

const QString sourcePrefix = QStringLiteral("source_");
const QString jingWellPrefix = QStringLiteral("jing_well_");
// The index in this list is the slider position, and both conversions below rely on it, so
// reordering the entries would change the meaning of the slider.
const QStringList pressureLevels{QStringLiteral("off"), QStringLiteral("low"), QStringLiteral("mid"),
                                 QStringLiteral("high")};

std::optional<QString> stored(const DatabasePreferencesMap& preferences, Column column, const QString& sourceKey) {
  return storedSetting(preferences, key(column, sourceKey));
}

// Returns a copy of the present settings, or an empty map while the provider has no value, so
// callers need no check for null.
DatabasePreferencesMap currentMap(state::ProviderContainer& container) {
  const auto map = container.read(providers::databasePreferencesProvider);
  const DatabasePreferencesMap* held = map.valueOrNull();
  return held ? *held : DatabasePreferencesMap{};
}

// The view may be destroyed while a write is awaited; the QPointer is then null and the toast is
// dropped, though the write stands.
void showToast(const QPointer<QWidget>& view, const QString& text) {
  if (view) showTips(view, text, QStringLiteral("success"), 5);
}

}  // namespace

QString key(Column column, const QString& sourceKey) {
  // A key without the "source_" prefix, such as persistentKey, is the same for both columns.
  // Otherwise "source_retest_splits" becomes "jing_well_retest_splits" for the jing-well column.
  if (column == Column::source || !sourceKey.startsWith(sourcePrefix)) return sourceKey;
  return jingWellPrefix + sourceKey.mid(sourcePrefix.size());
}

providers::ExamMode modeOf(Column column) {
  return column == Column::source ? providers::ExamMode::source : providers::ExamMode::jingWell;
}

QString toast(Column column, const QString& words) {
  return (column == Column::source ? ps::updatedSourcePoints : ps::updatedJingWellPoints) + words + ps::successfully;
}

QString controlName(Column column, const QString& label) {
  return (column == Column::source ? ps::sourceColumn : ps::jingWellColumn) + label;
}

bool switchOn(const DatabasePreferencesMap& preferences, Column column, const SwitchSetting& setting) {
  // A missing setting compares unequal to any text, so the switch then shows its off side.
  return stored(preferences, column, setting.sourceKey) == setting.onValue;
}

bool fieldsEditable(const DatabasePreferencesMap& preferences, Column column) {
  return switchOn(preferences, column, calculationsSwitch);
}

// Expects the source key, not the result of key(): a "jing_well_" key would not match
// normalRangeKey and would get "25".
QString fieldFallback(const QString& sourceKey) {
  return sourceKey == normalRangeKey ? QStringLiteral("15") : QStringLiteral("25");
}

const Entries& incrementEntries() {
  static const Entries entries = [] {
    Entries out;
    for (int i = 1; i <= 5; ++i) out.append({QString::number(i), QString::number(i)});
    return out;
  }();
  return entries;
}

const Entries& measurementTimeEntries() {
  static const Entries entries = [] {
    // "-1" stands for Off and has no counterpart among real seconds; 1 is apart from the loop
    // because its text is singular.
    Entries out{{QStringLiteral("-1"), ps::timeOff}, {QStringLiteral("1"), ps::oneSecond}};
    for (int i = 2; i <= 9; ++i) out.append({QString::number(i), ps::seconds.arg(i)});
    return out;
  }();
  return entries;
}

const Entries& retestEntries() {
  static const Entries entries{
      {QStringLiteral("never"), ps::never}, {QStringLiteral("ask"), ps::ask}, {QStringLiteral("always"), ps::always}};
  return entries;
}

std::optional<QString> shownMeasurementTime(const DatabasePreferencesMap& preferences, Column column) {
  // The flag is tested first, so Off wins over whatever seconds are stored. With the flag "true"
  // or missing and seconds "4", the result is "4".
  if (stored(preferences, column, timedKey) == QStringLiteral("false")) return QStringLiteral("-1");
  return stored(preferences, column, timedSecondsKey);
}

QString shownRetest(const DatabasePreferencesMap& preferences, Column column) {
  return stored(preferences, column, retestKey).value_or(QStringLiteral("ask"));
}

// A missing or unknown level gives 2, the position of "mid", in step with the fall-back of
// valueFromPressureSlider. For example "high" gives 3. The parameter hides the helper function of
// the same name.
int pressurePosition(const std::optional<QString>& stored) {
  const qsizetype at = stored ? pressureLevels.indexOf(*stored) : -1;
  return at < 0 ? 2 : int(at);
}

QString valueFromPressureSlider(std::optional<int> position) {
  // The range check must come before the list access; position 4, for instance, yields "mid"
  // instead of reading past the end.
  if (!position || *position < 0 || *position >= pressureLevels.size()) return QStringLiteral("mid");
  return pressureLevels[*position];
}

QString pressureLabel(const QString& positionText) {
  if (positionText == QStringLiteral("1")) return ps::pressureLow;
  if (positionText == QStringLiteral("2")) return ps::pressureMed;
  if (positionText == QStringLiteral("3")) return ps::pressureHigh;
  return ps::pressureOff;
}

// The parameters are taken by value because the coroutine outlives the call that started it. A
// switch that reports no state is stored as off.
QCoro::Task<bool> storeSwitch(ScreenContext context, QPointer<QWidget> view, Column column, SwitchSetting setting,
                              std::optional<bool> on, QString words) {
  auto writing = writeSetting(context, view, key(column, setting.sourceKey),
                              on.value_or(false) ? setting.onValue : setting.offValue, toast(column, words));
  co_return co_await writing;
}

QCoro::Task<bool> storeField(ScreenContext context, QPointer<QWidget> view, Column column, QString sourceKey,
                             QString text, QString words) {
  // The fall-back is looked up with the plain source key, before key() maps it to the column.
  // Clearing the jing-well normal range therefore stores "15".
  const QString value = text.isEmpty() ? fieldFallback(sourceKey) : text;
  auto writing = writeSetting(context, view, key(column, sourceKey), value, toast(column, words));
  co_return co_await writing;
}

QCoro::Task<bool> storeChoice(ScreenContext context, QPointer<QWidget> view, Column column, QString sourceKey,
                              std::optional<QString> chosen, QString fallback, QString words) {
  auto writing = writeSetting(context, view, key(column, sourceKey), chosen.value_or(fallback), toast(column, words));
  co_return co_await writing;
}

// Makes two writes in order, and a refused flag ends it before the seconds are touched. Choosing
// "4" stores "true" and then "4"; choosing "-1" stores "false" and then "-1".
QCoro::Task<bool> storeMeasurementTime(ScreenContext context, QPointer<QWidget> view, Column column,
                                       std::optional<QString> chosen) {
  const QString seconds = chosen.value_or(QStringLiteral("3"));
  // No toast text is passed here, so that the pair of writes announces itself once, with the
  // second.
  auto timed =
      writeSetting(context, view, key(column, timedKey),
                   seconds == QStringLiteral("-1") ? QStringLiteral("false") : QStringLiteral("true"), std::nullopt);
  if (!co_await timed) co_return false;
  auto counted =
      writeSetting(context, view, key(column, timedSecondsKey), seconds, toast(column, ps::measurementTimeWords));
  co_return co_await counted;
}

QCoro::Task<bool> storeTargetPressure(ScreenContext context, QPointer<QWidget> view, Column column,
                                      std::optional<int> position) {
  state::ProviderContainer& container = *context.container;
  const QString level = valueFromPressureSlider(position);
  const QString setting = key(column, targetPressureKey);
  // Putting the slider back on the stored level ends here, without a write, a toast or a command
  // to the probe.
  if (storedSetting(currentMap(container), setting) == level) co_return false;
  auto writing = writeSetting(context, view, setting, level, std::nullopt);
  if (!co_await writing) co_return false;

  // Read after the awaited write, so that the device and the exam mode are those of this moment,
  // not of when the slider moved.
  const probe::SorvaneT7DevicePtr device = container.read(providers::sorvaneT7ProbeConnectedProvider);
  const providers::ExamMode mode = container.read(providers::newExamProvider)->currentMode;
  // The probe follows the column of the current exam mode only; a change in the other column is
  // just stored.
  if (device && device->connected() && mode == modeOf(column)) {
    const QMap<QString, int> window = getPressureValuesFromLevel(level);
    const std::shared_ptr<probe::SorvaneT7Manager> manager = container.read(providers::sorvaneT7ManagerProvider);
    // The driver logs a failed write itself.
    auto sending =
        manager->setMeasurementParameters(window.value(QStringLiteral("high")), window.value(QStringLiteral("low")));
    co_await sending;
  }
  // Shown by this function rather than by writeSetting, so that it appears after the probe has
  // been dealt with.
  showToast(view, toast(column, ps::targetPressureWords));
  co_return true;
}

QCoro::Task<bool> storePersistentConnection(ScreenContext context, QPointer<QWidget> view, bool on) {
  state::ProviderContainer& container = *context.container;
  // The device is taken before the write, but whether it is still connected is asked only after
  // it.
  const probe::SorvaneT7DevicePtr device = container.read(providers::sorvaneT7ProbeConnectedProvider);
  auto writing =
      writeSetting(context, view, persistentKey, on ? QStringLiteral("true") : QStringLiteral("false"), std::nullopt);
  if (!co_await writing) co_return false;

  // During a new exam the link is kept even when the setting is switched off, so a measurement in
  // progress does not lose its probe.
  const bool takingExam = container.read(providers::currentSectionProvider) == ps::newExamArea;
  if (!on && !takingExam && device && device->connected()) {
    const std::shared_ptr<probe::SorvaneT7Manager> manager = container.read(providers::sorvaneT7ManagerProvider);
    // Through the driver, so that its device map and signal polling follow the link.
    if (manager->connectedDeviceId()) {
      auto disconnecting = manager->disconnectDevice();
      co_await disconnecting;
    } else {
      // The manager reports no connected device here, so the link is ended at the central with the
      // device's own id.
      auto disconnecting = manager->central().disconnect(device->deviceId());
      co_await disconnecting;
    }
    // Runs after either way of disconnecting, so that readers of this provider stop seeing the old
    // device.
    auto clearing = container.notifier(providers::sorvaneT7ProbeConnectedProvider).set(nullptr);
    co_await clearing;
  }
  showToast(view, ps::updatedPersistent);
  co_return true;
}

// Takes the task by value, which keeps it alive in this coroutine's frame until it is done.
QCoro::Task<> finished(QCoro::Task<bool> write) { co_await write; }

}  // namespace vx::views::measurement
