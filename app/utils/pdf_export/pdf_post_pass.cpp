/*
 * Reworks a written PDF in memory with qpdf and returns the new bytes. finishPdf opens the cover
 * first, then the report, sets the report's page boxes, puts the cover in front, fills in the
 * document information and writes everything out again. The boxes are set before the cover goes
 * in, so cover pages keep their own size.
 */
#include "utils/pdf_export/pdf_post_pass.h"

#include <QDateTime>
#include <exception>
#include <memory>
#include <vector>

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "utils/pdf_export/veltrix_pdf_export.h"

namespace vx::pdf {
namespace {

QPDFObjectHandle unicode(const QString& text) { return QPDFObjectHandle::newUnicodeString(text.toStdString()); }

// qpdf reads from the caller's buffer without copying it, so bytes must outlive pdf.
void open(QPDF& pdf, const char* name, const QByteArray& bytes) {
  pdf.setSuppressWarnings(true);
  pdf.processMemoryFile(name, bytes.constData(), size_t(bytes.size()));
}

void writeInfo(QPDF& pdf, const PdfDocumentInfo& info) {
  QPDFObjectHandle trailer = pdf.getTrailer();
  QPDFObjectHandle dictionary = trailer.getKey("/Info");
  // A missing entry comes back as a null object. The new dictionary is made indirect because the
  // trailer has to refer to /Info by reference; an existing one is edited in place and keeps its
  // other keys.
  if (!dictionary.isDictionary()) {
    dictionary = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    trailer.replaceKey("/Info", dictionary);
  }
  dictionary.replaceKey("/Title", unicode(info.title));
  dictionary.replaceKey("/Subject", unicode(info.subject));
  dictionary.replaceKey("/Author", unicode(info.author));
  dictionary.replaceKey("/Creator", unicode(info.creator));
  dictionary.replaceKey("/Keywords", unicode(info.keywords));
  dictionary.replaceKey("/Producer", unicode(info.producer));
  dictionary.replaceKey("/CreationDate", QPDFObjectHandle::newString(pdfDate(info.creationDate).toStdString()));
}

// Copies every page of `cover` in front of the first page of `report`, in order and unchanged.
void putCoverInFront(QPDF& report, QPDF& cover) {
  // Must be set before pages are copied: stream data is then copied at once instead of being
  // fetched from the cover when the report is written.
  cover.setImmediateCopyFrom(true);
  QPDFPageDocumentHelper reportPages(report);
  // Listed before anything is inserted, so the anchor stays the report's own first page: A, then
  // B, each put before R1, gives A, B, R1.
  const std::vector<QPDFPageObjectHelper> before = reportPages.getAllPages();
  for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(cover).getAllPages()) {
    if (before.empty()) reportPages.addPage(page, false);
    else reportPages.addPageAt(page, true, before.front());
  }
}

}  // namespace

// Written in UTC with fractions of a second dropped: 1767225600 s after the epoch gives
// "D:20260101000000Z".
QString pdfDate(TimePoint time) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
  return QStringLiteral("D:") + QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(QStringLiteral("yyyyMMddHHmmss")) +
         QStringLiteral("Z");
}

QByteArray finishPdf(const QByteArray& written, const PdfPostPass& pass) {
  QPDF cover;
  if (pass.cover) {
    // The marker may stand anywhere in the first 1024 bytes, so a few bytes ahead of it are
    // accepted.
    if (!pass.cover->left(1024).contains("%PDF-"))
      throw PdfExportError(QStringLiteral("The cover page is not a PDF file"));
    try {
      open(cover, "cover page", *pass.cover);
      // A file qpdf takes apart only on demand fails here, while the report is still whole.
      (void)QPDFPageDocumentHelper(cover).getAllPages();
    } catch (const std::exception& e) {
      throw PdfExportError(QStringLiteral("The cover page could not be read as a PDF: ") + QString::fromUtf8(e.what()));
    }
  }
  try {
    QPDF report;
    open(report, "report", written);
    if (pass.mediaBox) {
      QPDFObjectHandle box = QPDFObjectHandle::newArray(
          QPDFObjectHandle::Rectangle(0, 0, pass.mediaBox->width(), pass.mediaBox->height()));
      // Each page gets its own copy of the array, so changing one page's box later leaves the
      // others alone.
      for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(report).getAllPages())
        page.getObjectHandle().replaceKey("/MediaBox", box.shallowCopy());
    }
    if (pass.cover) putCoverInFront(report, cover);
    writeInfo(report, pass.info);
    // This is a process-wide setting of qpdf and has to be made before the writer compresses
    // anything.
    Pl_Flate::setCompressionLevel(pdfDeflateLevel);
    QPDFWriter writer(report);
    writer.setOutputMemory();
    writer.setCompressStreams(true);
    writer.setDecodeLevel(qpdf_dl_generalized);
    // Without this, streams that are already deflated would be kept as they are and the level
    // above would not reach them.
    writer.setRecompressFlate(true);
    writer.write();
    const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(out->getBuffer()), qsizetype(out->getSize()));
  } catch (const PdfExportError&) {
    throw;
  } catch (const std::exception& e) {
    throw PdfExportError(QStringLiteral("The PDF could not be finished: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace vx::pdf
