#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The probe's firmware packages as the build makes them: a zip archive with one init packet
// (".dat") and one image (".bin") at its top level. The real images are not shipped; the image is
// generated (a header naming the revision, then bytes of a fixed pseudo-random sequence) and the
// init packet describes it (revision, length, CRC-32).
namespace vx::firmware_packages {

struct Entry {
  QString name;
  QByteArray bytes;
  bool symbolicLink = false;  // written as a link whose target is `bytes`
};

// The length the build gives its init packets.
inline constexpr int kInitPacketLength = 141;

// A generated image of `size` bytes for `revision`; the same arguments give the same bytes.
QByteArray makeImage(const QString& revision, int size);
// The init packet describing `image`, padded to `length` bytes.
QByteArray makeInitPacket(const QString& revision, const QByteArray& image, int length = kInitPacketLength);
// A zip archive holding the entries in order.
QByteArray zipOf(const QList<Entry>& entries);
// The package of one revision: "sorvane_t7_<revision>.dat" and "sorvane_t7_<revision>.bin".
QByteArray packageFor(const QString& revision, const QByteArray& image);

}  // namespace vx::firmware_packages
