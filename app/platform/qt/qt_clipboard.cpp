#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/qt/qt_services.h"

namespace vx::platform::qt {
namespace {

class QtClipboard final : public Clipboard {
public:
  QString text() const override { return QGuiApplication::clipboard()->text(); }
  QString html() const override {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasHtml() ? data->html() : QString();
  }
  void setText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
  void setHtml(const QString& html, const QString& plainText) override {
    auto* data = new QMimeData;
    data->setHtml(html);
    data->setText(plainText);
    QGuiApplication::clipboard()->setMimeData(data);
  }
};

}  // namespace

std::unique_ptr<Clipboard> createClipboard() { return std::make_unique<QtClipboard>(); }

}  // namespace vx::platform::qt
