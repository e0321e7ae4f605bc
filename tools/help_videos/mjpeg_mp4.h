#pragma once

// A small writer of MP4 files holding one Motion-JPEG video track (each frame a JPEG picture,
// every frame a key frame) and no sound: the placeholder help videos are made with it, without
// any outside encoder.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>

namespace vx::tools {

struct MjpegMovie {
  QSize size;
  int framesPerSecond = 5;
  QList<QByteArray> jpegFrames;  // in order, each the bytes of one JPEG picture
};

// The frame as a JPEG picture of `quality` (0 to 100).
QByteArray encodeJpeg(const QImage& frame, int quality);
// The whole MP4 file: "ftyp", the frames in "mdat", then "moov" describing them.
QByteArray writeMp4(const MjpegMovie& movie);

}  // namespace vx::tools
