#pragma once

#include <QByteArray>
#include <QList>

#include "nrf_ble_dfu/zip/zip_entries.h"

namespace vx::dfu {

// Every entry of the zip archive `bytes`, through the reader library beside the application's
// (loaded on the first call). Throws DfuError when the reader cannot be loaded or the archive
// cannot be read.
QList<ZipEntry> readZipArchive(const QByteArray& bytes);

}  // namespace vx::dfu
