#include "views/shared/files/attachment_icon.h"

#include <QHash>
#include <QPainter>

#include "utils/round_half_away.h"
#include "utils/sqlite/database_settings.h"

namespace vx::views {

QString AttachmentIcon::assetFor(const QString& extensionOrName) {
  static const QHash<QString, QString> pictures = [] {
    QHash<QString, QString> map;
    const auto add = [&map](const char* picture, std::initializer_list<const char*> extensions) {
      for (const char* e : extensions) map.insert(QString::fromLatin1(e), QString::fromLatin1(picture));
    };
    add("file_picture", {"jpg", "jpeg", "gif", "webp", "png", "avif", "raw"});
    add("file_document", {"xls", "xlsx", "doc", "docx", "ppt", "pptx", "txt", "rtf", "md", "numbers", "key", "pages"});
    add("file_pdf", {"pdf"});
    add("file_archive", {"zip", "rar", "7zip"});
    add("file_audio", {"mp3", "wav", "flac", "ogg"});
    add("file_movie", {"mp4", "avi", "mkv", "mov"});
    return map;
  }();
  const QString last = extensionOrName.section(QLatin1Char('.'), -1);
  return QStringLiteral("assets/images/file_types/") + pictures.value(last, QStringLiteral("file_generic")) +
         QStringLiteral(".png");
}

AttachmentIcon::AttachmentIcon(const QString& extensionOrName, double size, QWidget* parent)
    : QWidget(parent), asset_(assetFor(extensionOrName)), size_(size), picture_(assetFilePath(asset_)) {
  setFixedSize(sizeHint());
  setAccessibleName(tr("File type %1").arg(asset_.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0)));
}

QSize AttachmentIcon::sizeHint() const {
  return QSize(int(roundHalfAwayFromZero(size_)), int(roundHalfAwayFromZero(size_)));
}

void AttachmentIcon::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
  p.drawPixmap(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), picture_);
}

}  // namespace vx::views
