#pragma once

// Shrinks a photo the user imports before it is uploaded: a picture larger than 2000 pixels on a
// side becomes a JPEG (quality 85) whose longer side is 2000 pixels, unless that would not make
// the file smaller. The work runs on a worker thread; it never fails (errors are logged and the
// original is kept).

#include <QByteArray>
#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

namespace vx::views {

struct OptimizedImage {
  QByteArray bytes;
  std::optional<QString> name;
  std::optional<QString> extension;
  bool operator==(const OptimizedImage&) const = default;
};

class ImageImportOptimizer {
public:
  static constexpr int kMaxSide = 2000;
  static constexpr int kJpegQuality = 85;

  static QCoro::Task<OptimizedImage> optimize(QByteArray content, std::optional<QString> name,
                                              std::optional<QString> extension, bool scaleDown);
  static bool isHeif(const QByteArray& bytes);
  // The JPEG of a picture with a side above 2000 pixels, upright, on white, longer side 2000; none
  // for GIF, unknown formats, unreadable headers, small pictures and decoding failures.
  static std::optional<QByteArray> _downscaleToJpeg(const QByteArray& bytes);
  static std::optional<QString> _withJpgExtension(const std::optional<QString>& name);
};

}  // namespace vx::views
