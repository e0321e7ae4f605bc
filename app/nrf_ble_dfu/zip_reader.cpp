#include "nrf_ble_dfu/zip_reader.h"

#include <QDir>
#include <QLibrary>

#include "nrf_ble_dfu/nrf_ble_dfu.h"
#include "platform/library_folder.h"

namespace vx::dfu {
namespace {

struct Reader {
  ReadZipFunction read = nullptr;
  QString failure;
};

const Reader& reader() {
  static const Reader loaded = [] {
    Reader r;
    QLibrary library(QDir(platform::libraryFolder()).filePath(QStringLiteral("libvx_firmware_zip.so")));
    if (!library.load()) {
      r.failure = library.errorString();
      return r;
    }
    // Kept loaded for the rest of the run (a QLibrary going out of scope does not unload it).
    r.read = reinterpret_cast<ReadZipFunction>(library.resolve(kReadZipSymbol));
    if (!r.read) r.failure = library.errorString();
    return r;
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
