// The last pass over a written PDF, through qpdf: the document information, cover pages copied in
// front unchanged (each at its own size), an exact media box for every page the writer made, and
// every stream deflated again.

#include "print/finish/pdf_finish.h"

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

namespace {

using vx::pdf::PdfFinishRequest;

QPDFObjectHandle unicode(const QString& text) { return QPDFObjectHandle::newUnicodeString(text.toStdString()); }

void open(QPDF& pdf, const char* name, const QByteArray& bytes) {
  pdf.setSuppressWarnings(true);
  pdf.processMemoryFile(name, bytes.constData(), size_t(bytes.size()));
}

void writeInfo(QPDF& pdf, const PdfFinishRequest& info) {
  QPDFObjectHandle trailer = pdf.getTrailer();
  QPDFObjectHandle dictionary = trailer.getKey("/Info");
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
  dictionary.replaceKey("/CreationDate", QPDFObjectHandle::newString(info.creationDate.toStdString()));
}

// Copies every page of `cover` in front of the first page of `report`, in order and unchanged.
void putCoverInFront(QPDF& report, QPDF& cover) {
  cover.setImmediateCopyFrom(true);
  QPDFPageDocumentHelper reportPages(report);
  const std::vector<QPDFPageObjectHelper> before = reportPages.getAllPages();
  for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(cover).getAllPages()) {
    if (before.empty()) reportPages.addPage(page, false);
    else reportPages.addPageAt(page, true, before.front());
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool vx_finish_pdf(const QByteArray& written,
                                                                     const PdfFinishRequest& request, QByteArray& out,
                                                                     QString& error) {
  QPDF cover;
  if (request.cover) {
    try {
      open(cover, "cover page", *request.cover);
      // A file qpdf takes apart only on demand fails here, while the report is still whole.
      (void)QPDFPageDocumentHelper(cover).getAllPages();
    } catch (const std::exception& e) {
      error = QStringLiteral("The cover page could not be read as a PDF: ") + QString::fromUtf8(e.what());
      return false;
    }
  }
  try {
    QPDF report;
    open(report, "report", written);
    if (request.mediaBox) {
      QPDFObjectHandle box = QPDFObjectHandle::newArray(
          QPDFObjectHandle::Rectangle(0, 0, request.mediaBox->width(), request.mediaBox->height()));
      for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(report).getAllPages())
        page.getObjectHandle().replaceKey("/MediaBox", box.shallowCopy());
    }
    if (request.cover) putCoverInFront(report, cover);
    writeInfo(report, request);
    Pl_Flate::setCompressionLevel(request.deflateLevel);
    QPDFWriter writer(report);
    writer.setOutputMemory();
    writer.setCompressStreams(true);
    writer.setDecodeLevel(qpdf_dl_generalized);
    writer.setRecompressFlate(true);
    writer.write();
    const std::shared_ptr<Buffer> bytes = writer.getBufferSharedPointer();
    out = QByteArray(reinterpret_cast<const char*>(bytes->getBuffer()), qsizetype(bytes->getSize()));
    return true;
  } catch (const std::exception& e) {
    error = QStringLiteral("The PDF could not be finished: ") + QString::fromUtf8(e.what());
    return false;
  }
}
