/*
 * Gathers the spine background and the requested vertebra overlays into one set, reading through
 * ImageSelector and keeping the encoded bytes for later calls. Load failures are logged and turned
 * into absent pictures, so one missing overlay does not spoil the set.
 */
#include "core/body_reference/spine_image_loader.h"

#include "core/body_reference/image_selector.h"
#include "utils/sqlite/logger.h"

namespace vx {

// Index 7 at level 2 gives "Spine_07_02", and level 5 gives the suffix "03". Levels of 0 or below
// would map to "01", but getOverlay turns them away first.
QString SpineImageLoader::overlayName(int index, int level) {
  const char* degree = level <= 1 ? "01" : level == 2 ? "02" : "03";
  return QStringLiteral("Spine_%1_%2").arg(index, 2, 10, QLatin1Char('0')).arg(QLatin1String(degree));
}

QCoro::Task<SpineImageSet> SpineImageLoader::loadSet(QMap<int, int> levels) {
  SpineImageSet set;
  QCoro::Task<std::optional<QByteArray>> background = getBackground();
  set.background = co_await background;
  for (auto it = levels.cbegin(); it != levels.cend(); ++it) {
    QCoro::Task<std::optional<QByteArray>> overlay = getOverlay(it.key(), it.value());
    if (auto bytes = co_await overlay) set.overlays.insert(it.key(), std::move(*bytes));
  }
  // Read only after getBackground has run, since that call fills the sizes. They stay unset when
  // the background could not be loaded.
  set.width = backgroundWidth_;
  set.height = backgroundHeight_;
  co_return set;
}

QCoro::Task<std::optional<QByteArray>> SpineImageLoader::getBackground() {
  // The cached bytes are copied out: QCoro moves from a plain lvalue given to co_return, which
  // would leave the cache empty for every later graph.
  if (background_) co_return std::optional<QByteArray>(background_);
  if (backgroundTried_) co_return std::nullopt;
  // Set before the load so that a failed attempt is remembered too.
  backgroundTried_ = true;
  QCoro::Task<std::optional<_LoadedSpineImage>> load = _loadImage(backgroundName);
  if (auto loaded = co_await load) {
    background_ = std::move(loaded->bytes);
    backgroundWidth_ = loaded->width;
    backgroundHeight_ = loaded->height;
  }
  co_return std::optional<QByteArray>(background_);
}

QCoro::Task<std::optional<QByteArray>> SpineImageLoader::getOverlay(int index, int level) {
  if (index < 0 || index > 24 || level <= 0) co_return std::nullopt;
  const QString name = overlayName(index, level);
  if (auto cached = overlayCache_.constFind(name); cached != overlayCache_.cend()) co_return *cached;
  QCoro::Task<std::optional<_LoadedSpineImage>> load = _loadImage(name);
  auto loaded = co_await load;
  // A failure is not cached, so unlike the background an overlay is tried again on the next
  // request.
  if (!loaded || loaded->bytes.isEmpty()) co_return std::nullopt;
  // The cache takes its copy before the bytes are moved out to the caller.
  overlayCache_.insert(name, loaded->bytes);
  co_return std::move(loaded->bytes);
}

QCoro::Task<std::optional<_LoadedSpineImage>> SpineImageLoader::_loadImage(QString name) {
  try {
    const ImageSelector selector;
    QCoro::Task<ReferenceImage> read = selector.getReferenceImage(name);
    ReferenceImage picture = co_await read;
    co_return _LoadedSpineImage{picture.image.value_or(QByteArray()), picture.width.value_or(0),
                                picture.height.value_or(0)};
  } catch (const std::exception& e) {
    Logger::error(
        QStringLiteral("Failed to load spine image '") + name + QStringLiteral("': ") + QString::fromUtf8(e.what()),
        {.type = LogType::local});
  }
  co_return std::nullopt;
}

}  // namespace vx
