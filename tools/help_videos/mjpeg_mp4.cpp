#include "mjpeg_mp4.h"

#include <QBuffer>
#include <QtEndian>

namespace vx::tools {
namespace {

void u8(QByteArray& b, quint8 v) { b.append(char(v)); }
void u16(QByteArray& b, quint16 v) {
  u8(b, quint8(v >> 8));
  u8(b, quint8(v));
}
void u32(QByteArray& b, quint32 v) {
  u16(b, quint16(v >> 16));
  u16(b, quint16(v));
}
void zeros(QByteArray& b, int n) { b.append(n, '\0'); }

// A box: its size, its four-letter type, its content.
QByteArray box(const char* type, const QByteArray& content) {
  QByteArray b;
  u32(b, quint32(8 + content.size()));
  b.append(type, 4);
  b.append(content);
  return b;
}
// A full box: version 0 and the flags before the content.
QByteArray fullBox(const char* type, quint32 flags, const QByteArray& content) {
  QByteArray b;
  u32(b, flags & 0xFFFFFF);
  b.append(content);
  return box(type, b);
}

// The identity transformation of the movie and track headers.
void matrix(QByteArray& b) {
  for (quint32 v : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u}) u32(b, v);
}

}  // namespace

QByteArray encodeJpeg(const QImage& frame, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  frame.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", quality);
  return bytes;
}

QByteArray writeMp4(const MjpegMovie& movie) {
  const quint32 timescale = 1000;
  const quint32 delta = timescale / quint32(movie.framesPerSecond);
  const quint32 count = quint32(movie.jpegFrames.size());
  const quint32 duration = delta * count;

  QByteArray brands;
  brands.append("isom", 4);
  u32(brands, 0x200);
  brands.append("isomiso2mp41", 12);
  const QByteArray ftyp = box("ftyp", brands);

  QByteArray frames;
  for (const QByteArray& f : movie.jpegFrames) frames.append(f);
  const QByteArray mdat = box("mdat", frames);
  const quint32 firstFrame = quint32(ftyp.size() + 8);

  QByteArray mvhd;
  u32(mvhd, 0);  // created
  u32(mvhd, 0);  // modified
  u32(mvhd, timescale);
  u32(mvhd, duration);
  u32(mvhd, 0x00010000);  // rate 1.0
  u16(mvhd, 0x0100);  // volume 1.0
  zeros(mvhd, 10);
  matrix(mvhd);
  zeros(mvhd, 24);
  u32(mvhd, 2);  // next track id

  QByteArray tkhd;
  u32(tkhd, 0);
  u32(tkhd, 0);
  u32(tkhd, 1);  // track id
  u32(tkhd, 0);
  u32(tkhd, duration);
  zeros(tkhd, 8);
  u16(tkhd, 0);  // layer
  u16(tkhd, 0);  // alternate group
  u16(tkhd, 0);  // volume: a video track has none
  u16(tkhd, 0);
  matrix(tkhd);
  u32(tkhd, quint32(movie.size.width()) << 16);
  u32(tkhd, quint32(movie.size.height()) << 16);

  QByteArray mdhd;
  u32(mdhd, 0);
  u32(mdhd, 0);
  u32(mdhd, timescale);
  u32(mdhd, duration);
  u16(mdhd, 0x55C4);  // language "und"
  u16(mdhd, 0);

  QByteArray hdlr;
  u32(hdlr, 0);
  hdlr.append("vide", 4);
  zeros(hdlr, 12);
  hdlr.append("VideoHandler", 12);
  u8(hdlr, 0);

  QByteArray vmhd;
  zeros(vmhd, 8);  // graphics mode and colour

  QByteArray dref;
  u32(dref, 1);
  dref.append(fullBox("url ", 1, {}));  // the frames are in this file

  // The sample entry of Motion-JPEG frames ("jpeg").
  QByteArray entry;
  zeros(entry, 6);
  u16(entry, 1);  // data reference index
  zeros(entry, 16);
  u16(entry, quint16(movie.size.width()));
  u16(entry, quint16(movie.size.height()));
  u32(entry, 0x00480000);  // 72 dpi
  u32(entry, 0x00480000);
  u32(entry, 0);
  u16(entry, 1);  // one frame per sample
  QByteArray name(32, '\0');
  const QByteArray text("Photo - JPEG");
  name[0] = char(text.size());
  name.replace(1, text.size(), text);
  entry.append(name);
  u16(entry, 0x0018);  // colour depth
  u16(entry, 0xFFFF);
  QByteArray stsd;
  u32(stsd, 1);
  stsd.append(box("jpeg", entry));

  QByteArray stts;
  u32(stts, 1);
  u32(stts, count);
  u32(stts, delta);

  QByteArray stsc;
  u32(stsc, 1);
  u32(stsc, 1);  // first chunk
  u32(stsc, count);  // every frame in the one chunk
  u32(stsc, 1);

  QByteArray stsz;
  u32(stsz, 0);
  u32(stsz, count);
  for (const QByteArray& f : movie.jpegFrames) u32(stsz, quint32(f.size()));

  QByteArray stco;
  u32(stco, 1);
  u32(stco, firstFrame);

  const QByteArray stbl = box("stbl", fullBox("stsd", 0, stsd) + fullBox("stts", 0, stts) + fullBox("stsc", 0, stsc) +
                                          fullBox("stsz", 0, stsz) + fullBox("stco", 0, stco));
  const QByteArray minf = box("minf", fullBox("vmhd", 1, vmhd) + box("dinf", fullBox("dref", 0, dref)) + stbl);
  const QByteArray mdia = box("mdia", fullBox("mdhd", 0, mdhd) + fullBox("hdlr", 0, hdlr) + minf);
  const QByteArray trak = box("trak", fullBox("tkhd", 3, tkhd) + mdia);
  const QByteArray moov = box("moov", fullBox("mvhd", 0, mvhd) + trak);
  return ftyp + mdat + moov;
}

}  // namespace vx::tools
