/*
 * Names the services, characteristics and advertised name parts by which the driver recognises a
 * probe and its bootloader. The UUIDs are plain strings, so a new one must be written dashed and
 * in lower case to compare equal.
 */
#pragma once

#include <QString>

// The probe's GATT layout, in the 128-bit lower-case form the driver compares.
namespace vx::probe::gatt {

inline const QString probeService = QStringLiteral("e5f5f000-c0ec-46ba-bd1f-b4c9f0da4208");
inline const QString commandCharacteristic = QStringLiteral("e5f50001-c0ec-46ba-bd1f-b4c9f0da4208");
inline const QString readingCharacteristic = QStringLiteral("e5f50003-c0ec-46ba-bd1f-b4c9f0da4208");
inline const QString powerCharacteristic = QStringLiteral("e5f50004-c0ec-46ba-bd1f-b4c9f0da4208");
inline const QString calibrationCharacteristic = QStringLiteral("e5f50005-c0ec-46ba-bd1f-b4c9f0da4208");

// This UUID and the others ending in "-0000-1000-8000-00805f9b34fb" lie on the Bluetooth base, so
// BleUuidParser::shortForm cuts this one to "180a".
inline const QString deviceInformationService = QStringLiteral("0000180a-0000-1000-8000-00805f9b34fb");
inline const QString softwareRevision = QStringLiteral("00002a28-0000-1000-8000-00805f9b34fb");  // friendly name
inline const QString modelNumber = QStringLiteral("00002a24-0000-1000-8000-00805f9b34fb");
inline const QString hardwareRevision = QStringLiteral("00002a27-0000-1000-8000-00805f9b34fb");
inline const QString firmwareRevision = QStringLiteral("00002a26-0000-1000-8000-00805f9b34fb");
inline const QString serialNumber = QStringLiteral("00002a25-0000-1000-8000-00805f9b34fb");

inline const QString batteryService = QStringLiteral("0000180f-0000-1000-8000-00805f9b34fb");
inline const QString batteryLevel = QStringLiteral("00002a19-0000-1000-8000-00805f9b34fb");

inline const QString buttonlessDfuService = QStringLiteral("0000fe59-0000-1000-8000-00805f9b34fb");
// Not on the Bluetooth base although its service is, so shortForm returns it unchanged.
inline const QString buttonlessDfuCharacteristic = QStringLiteral("8ec90003-f315-4f60-9fb8-838830daea50");
// The bootloader's Secure DFU characteristics, in the same service.
inline const QString dfuControlPoint = QStringLiteral("8ec90001-f315-4f60-9fb8-838830daea50");
inline const QString dfuPacket = QStringLiteral("8ec90002-f315-4f60-9fb8-838830daea50");

inline const QString genericAccessService = QStringLiteral("00001800-0000-1000-8000-00805f9b34fb");
inline const QString genericAttributeService = QStringLiteral("00001801-0000-1000-8000-00805f9b34fb");

// Advertised name fragments.
inline const QString makerWord = QStringLiteral("Sorvane");
// Contains makerWord as well, so a test for makerWord alone also matches a probe in its
// bootloader; code that must tell the two apart has to test for this name.
inline const QString bootloaderName = QStringLiteral("Sorvane-DFU");

}  // namespace vx::probe::gatt
