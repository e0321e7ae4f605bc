#include "print/pdf_post_pass.h"

#include <QDateTime>
#include <QDir>
#include <QLibrary>

#include "platform/library_folder.h"
#include "print/finish/pdf_finish.h"
#include "print/pdf_export_error.h"

namespace vx::pdf {
namespace {

struct Finisher {
  FinishPdfFunction finish = nullptr;
  QString failure;
};

const Finisher& finisher() {
  static const Finisher loaded = [] {
    Finisher f;
    QLibrary library(QDir(platform::libraryFolder()).filePath(QStringLiteral("libvx_pdf_finish.so")));
    if (!library.load()) {
      f.failure = library.errorString();
      return f;
    }
    // Kept loaded for the rest of the run (a QLibrary going out of scope does not unload it).
    f.finish = reinterpret_cast<FinishPdfFunction>(library.resolve(kFinishPdfSymbol));
    if (!f.finish) f.failure = library.errorString();
    return f;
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
  if (pass.cover && !pass.cover->left(1024).contains("%PDF-"))
    throw PdfExportError(QStringLiteral("The cover page is not a PDF file"));
  const Finisher& f = finisher();
  if (!f.finish) throw PdfExportError(QStringLiteral("The PDF could not be finished: ") + f.failure);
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
