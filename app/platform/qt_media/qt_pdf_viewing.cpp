#include <QBuffer>
#include <QPdfDocument>
#include <QMouseEvent>
#include <QPdfView>
#include <QWheelEvent>

#include "platform/qt_media/media_services.h"

namespace vx::platform::qt_media {
namespace {

// Loads the bytes into a document owned by `owner`; nullptr when they are no readable PDF.
QPdfDocument* loadDocument(const QByteArray& pdf, QObject* owner) {
  auto* buffer = new QBuffer(owner);
  buffer->setData(pdf);
  buffer->open(QIODevice::ReadOnly);
  auto* document = new QPdfDocument(owner);
  document->load(buffer);
  if (document->status() != QPdfDocument::Status::Ready) {
    delete document;
    delete buffer;
    return nullptr;
  }
  return document;
}

// A viewer owning its document. The document goes first: closing it tells the viewer, which by
// the time its children are deleted has already taken down the members that would hear it.
class OwningPdfView : public QPdfView {
public:
  using QPdfView::QPdfView;
  ~OwningPdfView() override {
    QPdfDocument* owned = document();
    setDocument(nullptr);
    delete owned;
  }
};

// A viewer that takes no pointer or wheel input: a still picture of the pages.
class StillPdfView final : public OwningPdfView {
public:
  using OwningPdfView::OwningPdfView;

protected:
  void wheelEvent(QWheelEvent* e) override { e->ignore(); }
  void mousePressEvent(QMouseEvent* e) override { e->ignore(); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { e->ignore(); }
};

class QtPdfViewing final : public PdfViewing {
public:
  QList<QSizeF> pageSizes(const QByteArray& pdf) override {
    QObject owner;
    QList<QSizeF> sizes;
    if (QPdfDocument* document = loadDocument(pdf, &owner))
      for (int i = 0; i < document->pageCount(); ++i) sizes << document->pagePointSize(i);
    return sizes;
  }
  QWidget* createViewer(const QByteArray& pdf, bool interactive, QWidget* parent) override {
    QPdfView* view = interactive ? new OwningPdfView(parent) : new StillPdfView(parent);
    QPdfDocument* document = loadDocument(pdf, view);
    if (!document) {
      delete view;
      return nullptr;
    }
    view->setDocument(document);
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view->setPageSpacing(4);
    view->setDocumentMargins(QMargins());
    if (!interactive) {
      view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      view->setFocusPolicy(Qt::NoFocus);
    }
    return view;
  }
  bool show(const QByteArray& pdf, const QString& title) override {
    auto* view = new OwningPdfView;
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
