#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

namespace vx {

// The pictures of the back spinal graph: the spine and one overlay per vertebra shown.
struct SpineImageSet {
  std::optional<QByteArray> background;
  QMap<int, QByteArray> overlays;  // vertebra index to its overlay; only vertebrae that have one
  std::optional<double> width;  // of the background
  std::optional<double> height;

  bool operator==(const SpineImageSet&) const = default;
};

// One picture read from the reference image database.
struct _LoadedSpineImage {
  QByteArray bytes;
  double width = 0;
  double height = 0;
};

// Supplies the spine pictures from the reference image database, each read and decoded once per
// loader: overlays are cached by name once read, and the background is tried only once (a
// missing background stays missing, with a single log line). The application's loader is the
// one of spineLoaderProvider.
class SpineImageLoader {
public:
  static inline const QString backgroundName = QStringLiteral("Spine_bg");

  // The background and the overlays of the vertebrae of `levels` (vertebra index to level).
  QCoro::Task<SpineImageSet> loadSet(QMap<int, int> levels);
  QCoro::Task<std::optional<QByteArray>> getBackground();
  // None for an index outside 0..24 or a level of 0 or below.
  QCoro::Task<std::optional<QByteArray>> getOverlay(int index, int level);
  // "Spine_<index, two digits>_<01, 02 or 03 for levels up to 1, 2, above 2>".
  static QString overlayName(int index, int level);

private:
  QCoro::Task<std::optional<_LoadedSpineImage>> _loadImage(QString name);

  QMap<QString, QByteArray> overlayCache_;
  std::optional<QByteArray> background_;
  std::optional<double> backgroundWidth_;
  std::optional<double> backgroundHeight_;
  bool backgroundTried_ = false;
};

}  // namespace vx
