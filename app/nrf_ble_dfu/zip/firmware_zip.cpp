// The zip reader of firmware packages, built as its own library so that the zip library loads
// with the first package rather than with the application.

#include <QBuffer>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include "nrf_ble_dfu/zip/zip_entries.h"

using vx::dfu::ZipEntry;

// Walks the archive held in memory from its first entry to its last and appends one record per
// entry, with the data of plain files decompressed. A failure returns false at once with the
// reason in `error`; entries appended before it stay in the list, so the list counts only after
// true. The loader finds this function by the unmangled name in kReadZipSymbol and calls it as
// ReadZipFunction, so name and signature must change together with those.
extern "C" __attribute__((visibility("default"))) bool vx_read_zip(const QByteArray& bytes, QList<ZipEntry>& entries,
                                                                   QString& error) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  QuaZip zip(&buffer);
  if (!zip.open(QuaZip::mdUnzip)) {
    error = QStringLiteral("The firmware package is not a zip archive (error ") + QString::number(zip.getZipError()) +
            QLatin1Char(')');
    return false;
  }
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info)) {
      error = QStringLiteral("Cannot read the firmware package (error ") + QString::number(zip.getZipError()) +
              QLatin1Char(')');
      return false;
    }
    ZipEntry entry{info.name, {}, info.name.endsWith(QLatin1Char('/')), info.isSymbolicLink()};
    if (!entry.directory && !entry.symbolicLink) {
      QuaZipFile file(&zip);
      if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot read ") + info.name + QStringLiteral(" of the firmware package");
        return false;
      }
      entry.data = file.readAll();
      file.close();
      // readAll() has no error result, so a damaged entry shows only in the error code left after
      // close(), which checks the CRC.
      if (file.getZipError() != UNZ_OK) {
        error = QStringLiteral("Cannot read ") + info.name + QStringLiteral(" of the firmware package (error ") +
                QString::number(file.getZipError()) + QLatin1Char(')');
        return false;
      }
    }
    entries.append(std::move(entry));
  }
  // goToNextFile() returns false at the end of the archive and on an error alike; the code tells
  // them apart.
  if (zip.getZipError() != UNZ_OK) {
    error = QStringLiteral("Cannot read the firmware package (error ") + QString::number(zip.getZipError()) +
            QLatin1Char(')');
    return false;
  }
  zip.close();
  return true;
}
