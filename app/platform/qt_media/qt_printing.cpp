/*
 * Prints a PDF held in memory by letting the user choose printer and pages in a dialog and then
 * drawing each chosen page as an image, with false returned for an unreadable or empty document or
 * a cancelled dialog.
 */
#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/qt_media/media_services.h"

namespace vx::platform::qt_media {
namespace {

class QtPrinting final : public Printing {
public:
  explicit QtPrinting(QWidget* window) : window_(window) {}
  bool printPdf(const QByteArray& pdf, const QString& jobName) override {
    // Declared before the document, which reads from it and so has to be destroyed first.
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0) return false;

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    printer.setFromTo(1, document.pageCount());
    QPrintDialog dialog(&printer, window_);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted) return false;

    // The dialog counts pages from 1 and the document from 0: pages 2 to 4 become 1 to 3. The
    // bounds are also held within the document.
    int first = 0, last = document.pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange) {
      first = std::max(0, printer.fromPage() - 1);
      last = std::min(last, printer.toPage() - 1);
    }
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    for (int page = first; page <= last; ++page) {
      const QRect target = painter.viewport();
      const QSizeF points = document.pagePointSize(page);
      // The largest size that fits with the proportions kept: 600x800 points in a 4800x6000
      // viewport becomes 4500x6000.
      QSize size = points.scaled(target.size(), Qt::KeepAspectRatio).toSize();
      const QImage image = document.render(page, size);
      painter.drawImage(QPoint(0, 0), image);
      if (page != last) printer.newPage();
    }
    return painter.end();
  }

private:
  QPointer<QWidget> window_;
};

}  // namespace

std::unique_ptr<Printing> createPrinting(QWidget* window) { return std::make_unique<QtPrinting>(window); }

}  // namespace vx::platform::qt_media
