/*
 * Keeps the wording of the probe and battery messages in one place, as inline constants shared by
 * the sources that include it, plus one function that builds a text from a number.
 */
#pragma once

#include <QString>

// The texts of the exam screen's info bar and probe picker as the practitioner reads them.
namespace vx::views::exam_info {

inline const QString batteryPrefix = QStringLiteral("Battery: ");
// Joins prefix, number and sign, so 85 gives "Battery: 85%". The number is inserted as passed,
// without clamping. It reads batteryPrefix when called, so it belongs in code that runs after the
// globals are initialised.
inline QString battery(int percent) { return batteryPrefix + QString::number(percent) + QStringLiteral("%"); }
inline const QString weakSignal = QStringLiteral("Weak Bluetooth signal. Move closer to the screen.");
inline const QString weakSignalHint = QStringLiteral("Signal usually improves within a few seconds when closer.");

inline const QString myDevices = QStringLiteral("My devices");
inline const QString otherDevices = QStringLiteral("Other devices");
inline const QString manageProbes = QStringLiteral("Manage Probes");
inline const QString turnOnProbe = QStringLiteral("Make sure to turn on your probe...");
inline const QString back = QStringLiteral("Back");
inline const QString probeDisconnected = QStringLiteral("Probe Disconnected?");
inline const QString cannotFindProbe = QStringLiteral(
    "Veltrix cannot find your probe. Please turn on your probe, bluetooth on your device and try again.");
inline const QString cancel = QStringLiteral("Cancel");
inline const QString probeNotFoundTitle = QStringLiteral("Probe not found!");
inline const QString probeNotFoundText = QStringLiteral("Make sure to turn on your probe and try again.");

}  // namespace vx::views::exam_info
