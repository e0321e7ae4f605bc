#pragma once

// The last pass over a written PDF, through qpdf in its own library (print/finish/),
// loaded with the first finished document: the document information, cover pages copied in front
// unchanged (each at its own size), an exact media box for every page the writer made, and every
// stream deflated again at zlib level 3.

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <optional>

#include "utils/clock.h"

namespace vx::pdf {

struct PdfDocumentInfo {
  QString title;
  QString subject;
  QString author;
  QString creator;
  QString keywords;
  QString producer;
  TimePoint creationDate;
};

struct PdfPostPass {
  PdfDocumentInfo info;
  std::optional<QByteArray> cover;  // a PDF whose pages go in front, in order
  std::optional<QSizeF> mediaBox;  // points, for the pages of `written` (not the cover's)
};

// The zlib level every stream of a finished document is deflated at.
inline constexpr int pdfDeflateLevel = 3;

// The PDF date form of a UTC time: "D:20251031143000Z".
QString pdfDate(TimePoint time);

// The finished file. Throws PdfExportError when the cover is no PDF ("The cover page is not a PDF
// file" when it has no "%PDF-" header, "The cover page could not be read as a PDF: " + qpdf's
// reason when qpdf refuses it), when qpdf fails on the written document, or when the finishing
// library cannot be loaded ("The PDF could not be finished: " + the reason).
QByteArray finishPdf(const QByteArray& written, const PdfPostPass& pass);

}  // namespace vx::pdf
