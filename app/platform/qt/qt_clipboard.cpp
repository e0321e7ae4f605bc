/*
 * Reads and writes the system clipboard through QGuiApplication, which must exist before any of
 * the methods is called. Nothing is cached, so every reader sees the content of the moment and
 * gives an empty string when the wanted format is absent. Pages copied as files rather than as
 * content have a reader of their own, which loads the file from disk.
 */
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include "platform/qt/qt_services.h"

namespace vx::platform::qt {
namespace {

class QtClipboard final : public Clipboard {
public:
  // A copied page larger than this is not read for pasting.
  static constexpr qint64 maxFileBytes = 16 << 20;
  QString text() const override { return QGuiApplication::clipboard()->text(); }
  QString html() const override {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasHtml() ? data->html() : QString();
  }
  QString markdown() const override {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(QStringLiteral("text/markdown"))
               ? QString::fromUtf8(data->data(QStringLiteral("text/markdown")))
               : QString();
  }
  QString copiedFileHtml() const override {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls()) {
      if (!url.isLocalFile()) continue;
      const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
      if (suffix != QLatin1String("html") && suffix != QLatin1String("htm")) continue;
      QFile file(url.toLocalFile());
      // The size is checked before anything is read. The first HTML file decides: when it is too
      // large (over 16 MiB) or cannot be opened, the result is empty and later files are not
      // tried.
      if (file.size() > maxFileBytes || !file.open(QIODevice::ReadOnly)) return {};
      return QString::fromUtf8(file.read(maxFileBytes));
    }
    return {};
  }
  void setText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
  void setHtml(const QString& html, const QString& plainText) override {
    // Both forms go into one object because each setMimeData call replaces the whole clipboard
    // content. The clipboard takes ownership, so the object is not deleted here.
    auto* data = new QMimeData;
    data->setHtml(html);
    data->setText(plainText);
    QGuiApplication::clipboard()->setMimeData(data);
  }
};

}  // namespace

std::unique_ptr<Clipboard> createClipboard() { return std::make_unique<QtClipboard>(); }

}  // namespace vx::platform::qt
