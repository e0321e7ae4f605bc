#include <QBuffer>
#include <QPdfDocument>
#include <QPdfView>

#include "platform/qt_media/media_services.h"

namespace vx::platform::qt_media {
namespace {

class QtPdfViewing final : public PdfViewing {
public:
  bool show(const QByteArray& pdf, const QString& title) override {
    auto* view = new QPdfView;
    view->setAttribute(Qt::WA_DeleteOnClose);
    auto* buffer = new QBuffer(view);
    buffer->setData(pdf);
    buffer->open(QIODevice::ReadOnly);
    auto* document = new QPdfDocument(view);
    document->load(buffer);
    if (document->status() != QPdfDocument::Status::Ready) {
      delete view;
      return false;
    }
    view->setDocument(document);
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view->setWindowTitle(title);
    view->resize(900, 1000);
    view->show();
    return true;
  }
};

}  // namespace

std::unique_ptr<PdfViewing> createPdfViewing() { return std::make_unique<QtPdfViewing>(); }

}  // namespace vx::platform::qt_media
