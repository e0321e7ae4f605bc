#pragma once

// What the measurement section decides, without widgets: the settings of its two columns (source
// points and jing-well points) and the persistent probe connection, the values its controls show
// for a tenant setting map, and the writes a change makes. Every write waits for the service; its
// toast follows an accepted write only, and a setting the clinic lacks is neither written nor
// toasted. A refused write leaves the map as stored (the provider republishes it), so the
// rebuilt control shows the stored value again.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "providers/data/new_exam_provider_data.h"
#include "views/screens/preferences/preferences_section.h"

namespace vx::views::measurement {

enum class Column { source, jingWell };

// The setting of a column: `sourceKey` itself, or with "jing_well_" in place of "source_".
QString key(Column column, const QString& sourceKey);
// The exam mode whose probe a column's target pressure acts on.
providers::ExamMode modeOf(Column column);
// "Updated source points " / "Updated Jing-Well points " + `words` + " successfully.".
QString toast(Column column, const QString& words);
// "Source " / "Jing-Well " + `label`: the accessible name of a column's control.
QString controlName(Column column, const QString& label);

inline const QString orderKey = QStringLiteral("source_measurement_order");
inline const QString calculationsKey = QStringLiteral("source_measurement_calculations");
inline const QString normalRangeKey = QStringLiteral("source_measurement_calculations_normal_range");
inline const QString incrementKey = QStringLiteral("source_measurement_increment");
inline const QString timedKey = QStringLiteral("source_measurement_method_timed");
inline const QString timedSecondsKey = QStringLiteral("source_measurement_method_timed_seconds");
inline const QString retestKey = QStringLiteral("source_retest_splits");
inline const QString splitValueKey = QStringLiteral("source_measurement_calculations_split_value");
inline const QString targetPressureKey = QStringLiteral("source_measurement_target_pressure");
inline const QString persistentKey = QStringLiteral("persistent_probe_connection");

// A two-way switch row: the stored texts of its two sides; on exactly when the stored value is
// `onValue`.
struct SwitchSetting {
  QString sourceKey;
  QString offValue;
  QString onValue;
};
inline const SwitchSetting orderSwitch{orderKey, QStringLiteral("pairs"), QStringLiteral("anatomical")};
inline const SwitchSetting calculationsSwitch{calculationsKey, QStringLiteral("proportional"), QStringLiteral("fixed")};
bool switchOn(const DatabasePreferencesMap& preferences, Column column, const SwitchSetting& setting);

// The normal range and split value fields: editable only while the column's calculations are
// "fixed"; an empty text stores the fall-back ("15" and "25").
bool fieldsEditable(const DatabasePreferencesMap& preferences, Column column);
QString fieldFallback(const QString& sourceKey);

// Drop-down entries: value, then shown text.
using Entries = QList<std::pair<QString, QString>>;
const Entries& incrementEntries();
const Entries& measurementTimeEntries();
const Entries& retestEntries();
// "-1" (Off) while the column's timed setting is "false", else its stored seconds (none when
// missing).
std::optional<QString> shownMeasurementTime(const DatabasePreferencesMap& preferences, Column column);
// The stored value, "ask" when the record is missing.
QString shownRetest(const DatabasePreferencesMap& preferences, Column column);

// The target pressure slider: positions 0 to 3 for "off", "low", "mid", "high".
int pressurePosition(const std::optional<QString>& stored);
// 0 "off", 1 "low", 2 "mid", 3 "high"; no position or any other number "mid".
QString valueFromPressureSlider(std::optional<int> position);
// The label of a position text: "Low" for "1", "Med" for "2", "High" for "3", else "Off".
QString pressureLabel(const QString& positionText);

// The writes. `view` is the section (the toasts show over it while it lives).
QCoro::Task<bool> storeSwitch(ScreenContext context, QPointer<QWidget> view, Column column, SwitchSetting setting,
                              std::optional<bool> on, QString words);
// Stores a text field's text (the fall-back when empty).
QCoro::Task<bool> storeField(ScreenContext context, QPointer<QWidget> view, Column column, QString sourceKey,
                             QString text, QString words);
// A drop-down's choice, `fallback` when it reports none.
QCoro::Task<bool> storeChoice(ScreenContext context, QPointer<QWidget> view, Column column, QString sourceKey,
                              std::optional<QString> chosen, QString fallback, QString words);
// The timed flag ("false" for "-1", else "true"), then the seconds ("3" when none), then the toast.
QCoro::Task<bool> storeMeasurementTime(ScreenContext context, QPointer<QWidget> view, Column column,
                                       std::optional<QString> chosen);
// Nothing when the level is the stored one. Otherwise stores it and, when a probe is connected
// and the exam is in this column's mode, waits for the probe to take the level's pressure window.
QCoro::Task<bool> storeTargetPressure(ScreenContext context, QPointer<QWidget> view, Column column,
                                      std::optional<int> position);
// Stores the flag; switched off outside a new exam with a probe connected, the driver disconnects
// the probe and the connected-probe state is cleared.
QCoro::Task<bool> storePersistentConnection(ScreenContext context, QPointer<QWidget> view, bool on);

// Waits for a write and drops its answer (for spawn).
QCoro::Task<> finished(QCoro::Task<bool> write);

}  // namespace vx::views::measurement
