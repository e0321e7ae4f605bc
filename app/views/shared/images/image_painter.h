#pragma once

// Pictures from the application's assets as decoded images, decoded once per process, scaled
// copies, and the conversion of a tap on the pain-locator figure to stored coordinates.

#include <QFuture>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

namespace vx::views {

struct DownscaledAssetImage {
  QSize fullSize;  // the picture's own size
  QImage image;
};

// The first frame of the asset, decoded on a worker. The future fails for a missing or
// undecodable asset.
QFuture<QImage> getUiImage(const QString& assetPath);
// The cached getUiImage of the path; a failed load is forgotten so that the next call loads again.
QFuture<QImage> getCachedAssetImage(const QString& assetPath);
// The asset decoded at its own size divided by `divisor` (each side rounded toward zero), cached
// by path and divisor, a failure included.
QFuture<DownscaledAssetImage> getDownscaledAssetImage(const QString& assetPath, int divisor);
// A copy at a quarter of the width and height (rounded toward zero), through a PNG round trip.
QFuture<QImage> getImageForCurrentView(const QImage& image);
// The stored point of a tap at (x, y) on a picture shown `shownWidth` x `shownHeight` whose full
// picture is `fullWidth` x `fullHeight`: stored points live in a frame 2.5 times the full picture.
QPointF calculateCoordsForDatabase(double shownHeight, double shownWidth, double fullHeight, double fullWidth, double x,
                                   double y);

}  // namespace vx::views
