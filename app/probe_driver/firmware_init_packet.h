#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <zlib.h>

// The init packet of the probe's firmware packages: what the bootloader checks the image
// against before it starts it. Layout, integers little-endian:
//   0   "SVIP"            magic
//   4   1                 format version
//   5   n                 length of the revision text
//   6   revision          n ASCII bytes ("0056")
//   6+n image length      4 bytes
//   10+n image CRC-32     4 bytes (zlib's CRC-32 of the whole image)
//   14+n reserved         zero bytes up to the packet's length, ignored
// The update client sends the packet as it is; only the bootloader reads it.
namespace vx::probe {

struct FirmwareInitPacket {
  QString revision;
  std::uint32_t imageLength = 0;
  std::uint32_t imageCrc = 0;

  static constexpr char kMagic[] = "SVIP";
  static constexpr int kFormat = 1;

  // zlib's CRC-32 of `bytes`.
  static std::uint32_t crc32Of(const QByteArray& bytes, std::uint32_t running = 0) {
    return static_cast<std::uint32_t>(
        ::crc32(running, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uInt>(bytes.size())));
  }

  // The packet describing `image`.
  static FirmwareInitPacket describing(const QString& revision, const QByteArray& image) {
    return FirmwareInitPacket{revision, static_cast<std::uint32_t>(image.size()), crc32Of(image)};
  }

  // The packet's bytes, padded with zeros to `length` when that is longer than the fields.
  QByteArray encode(int length = 0) const {
    const QByteArray rev = revision.toLatin1();
    QByteArray out(kMagic, 4);
    out.append(char(kFormat));
    out.append(char(rev.size()));
    out.append(rev);
    appendLe(out, imageLength);
    appendLe(out, imageCrc);
    if (out.size() < length) out.append(QByteArray(length - out.size(), '\0'));
    return out;
  }

  // The fields of a packet; none when the bytes are not such a packet.
  static std::optional<FirmwareInitPacket> decode(const QByteArray& bytes) {
    if (bytes.size() < 6 || !bytes.startsWith(QByteArray(kMagic, 4)) || bytes[4] != char(kFormat)) return std::nullopt;
    const int n = static_cast<unsigned char>(bytes[5]);
    if (bytes.size() < 14 + n) return std::nullopt;
    return FirmwareInitPacket{QString::fromLatin1(bytes.mid(6, n)), readLe(bytes, 6 + n), readLe(bytes, 10 + n)};
  }

private:
  static void appendLe(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xFF));
  }
  static std::uint32_t readLe(const QByteArray& bytes, int at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
  }
};

}  // namespace vx::probe
