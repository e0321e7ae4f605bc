/*
 * Passes a written PDF through a function found in a shared library and returns the result,
 * raising failures as PdfExportError. finishPdf checks the cover, gets the function from
 * finisher(), then fills one request from the pass. The loaded function is the only state shared
 * between calls.
 */
#include "print/pdf_post_pass.h"

#include <QDateTime>

#include "platform/library_loader.h"
#include "print/finish/pdf_finish.h"
#include "print/pdf_export_error.h"

namespace vx::pdf {
namespace {

struct Finisher {
  FinishPdfFunction finish = nullptr;
  QString failure;
};

const Finisher& finisher() {
  // The static is initialised once, even when first calls run concurrently. A load that reports a
  // failure is kept as well, so later calls give the same reason without trying again.
  static const Finisher loaded = [] {
    const platform::LoadedLibrary library =
        platform::loadLibrary(platform::libraryPath(QStringLiteral("libvx_pdf_finish.so")), {kFinishPdfSymbol});
    return Finisher{.finish = library.entry<FinishPdfFunction>(0), .failure = library.failure};
  }();
  return loaded;
}

}  // namespace

QString pdfDate(TimePoint time) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
  return QStringLiteral("D:") + QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(QStringLiteral("yyyyMMddHHmmss")) +
         QStringLiteral("Z");
}

QByteArray finishPdf(const QByteArray& written, const PdfPostPass& pass) {
  // The header may start anywhere in the first 1024 bytes, so a few bytes before it do no harm.
  if (pass.cover && !pass.cover->left(1024).contains("%PDF-"))
    throw PdfExportError(QStringLiteral("The cover page is not a PDF file"));
  const Finisher& f = finisher();
  if (!f.finish) throw PdfExportError(QStringLiteral("The PDF could not be finished: ") + f.failure);
  // The request points at the cover inside `pass` instead of copying it, so `pass` must outlive
  // the call to finish.
  PdfFinishRequest request{.title = pass.info.title,
                           .subject = pass.info.subject,
                           .author = pass.info.author,
                           .creator = pass.info.creator,
                           .keywords = pass.info.keywords,
                           .producer = pass.info.producer,
                           .creationDate = pdfDate(pass.info.creationDate),
                           .cover = pass.cover ? &*pass.cover : nullptr,
                           .mediaBox = pass.mediaBox,
                           .deflateLevel = pdfDeflateLevel};
  QByteArray out;
  QString error;
  if (!f.finish(written, request, out, error)) throw PdfExportError(error);
  return out;
}

}  // namespace vx::pdf
