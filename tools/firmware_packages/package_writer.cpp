/*
 * Builds a firmware package wholly in memory. An image is generated from its revision, an init
 * packet is computed from that same image, and both go into one zip archive returned as bytes.
 * Archive failures are thrown as runtime errors, so a returned package is never a partial one.
 */
#include "package_writer.h"

#include <QBuffer>
#include <stdexcept>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include "probe_driver/firmware_init_packet.h"

namespace vx::firmware_packages {

QByteArray makeImage(const QString& revision, int size) {
  QByteArray image = (QStringLiteral("SORVANE T7 FIRMWARE ") + revision).toLatin1();
  image.append('\0');
  // Seeding from the revision's CRC gives repeatable bytes that differ between revisions with
  // different CRCs.
  std::uint32_t state = probe::FirmwareInitPacket::crc32Of(revision.toLatin1());
  while (image.size() < size) {
    // The unsigned arithmetic wraps modulo 2^32 by design. The top byte is taken because the low
    // bits of such a generator repeat after short periods.
    state = state * 1664525u + 1013904223u;
    image.append(char(state >> 24));
  }
  // Matters only when `size` is below the header length: "0056" makes a 25-byte header, so a size
  // of 10 keeps its first 10 bytes.
  image.truncate(size);
  return image;
}

QByteArray makeInitPacket(const QString& revision, const QByteArray& image, int length) {
  return probe::FirmwareInitPacket::describing(revision, image).encode(length);
}

QByteArray zipOf(const QList<Entry>& entries) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QuaZip zip(&buffer);
  if (!zip.open(QuaZip::mdCreate)) throw std::runtime_error("cannot create a zip archive");
  for (const Entry& e : entries) {
    QuaZipNewInfo info(e.name);
    // Unix permissions in the upper half of the external attributes: a regular file or a link.
    info.externalAttr = (e.symbolicLink ? 0120777u : 0100644u) << 16;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, info) || file.write(e.bytes) != e.bytes.size())
      throw std::runtime_error(("cannot add " + e.name + " to a zip archive").toStdString());
    // An archive takes one entry at a time, so this one is closed before the next is opened.
    file.close();
  }
  // Closing writes the central directory; `bytes` is a complete archive only after it, and the
  // error check must follow it.
  zip.close();
  if (zip.getZipError() != 0) throw std::runtime_error("cannot finish a zip archive");
  return bytes;
}

QByteArray packageFor(const QString& revision, const QByteArray& image) {
  const QString base = QStringLiteral("sorvane_t7_") + revision;
  return zipOf(
      {{base + QStringLiteral(".dat"), makeInitPacket(revision, image)}, {base + QStringLiteral(".bin"), image}});
}

}  // namespace vx::firmware_packages
