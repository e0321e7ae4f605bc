#pragma once

// What the firmware packages' zip reader hands over. The reader lives in its own library,
// data/libvx_firmware_zip.so, loaded with the first package (nrf_ble_dfu/zip_reader.h), so the
// zip library is not loaded with the application.

#include <QByteArray>
#include <QList>
#include <QString>

namespace vx::dfu {

struct ZipEntry {
  QString name;  // the path inside the archive, as stored
  QByteArray data;
  bool directory = false;
  bool symbolicLink = false;
};

// The reader's entry point: every entry of the archive `bytes` into `entries`; false with the
// reason in `error` when the archive cannot be read.
using ReadZipFunction = bool (*)(const QByteArray& bytes, QList<ZipEntry>& entries, QString& error);
inline constexpr const char* kReadZipSymbol = "vx_read_zip";

}  // namespace vx::dfu
