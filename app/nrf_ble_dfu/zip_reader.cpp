/*
 * Loads the reader library on first use and passes each archive to its entry point, turning a
 * false result into a DfuError with the reader's reason.
 */
#include "nrf_ble_dfu/zip_reader.h"

#include "nrf_ble_dfu/nrf_ble_dfu.h"
#include "platform/library_loader.h"

namespace vx::dfu {
namespace {

struct Reader {
  ReadZipFunction read = nullptr;
  QString failure;
};

const Reader& reader() {
  // Initialised once, even when threads race here; a load that yields no entry point is kept too,
  // and not tried again.
  static const Reader loaded = [] {
    const platform::LoadedLibrary library =
        platform::loadLibrary(platform::libraryPath(QStringLiteral("libvx_firmware_zip.so")), {kReadZipSymbol});
    return Reader{.read = library.entry<ReadZipFunction>(0), .failure = library.failure};
  }();
  return loaded;
}

}  // namespace

QList<ZipEntry> readZipArchive(const QByteArray& bytes) {
  const Reader& r = reader();
  if (!r.read) throw DfuError(QStringLiteral("The firmware package reader is not available: ") + r.failure);
  QList<ZipEntry> entries;
  QString error;
  if (!r.read(bytes, entries, error)) throw DfuError(error);
  return entries;
}

}  // namespace vx::dfu
