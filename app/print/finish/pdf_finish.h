#pragma once

// What the PDF finishing pass hands over. The pass lives in its own library,
// data/libvx_pdf_finish.so, loaded with the first finished document (print/pdf_post_pass.h),
// so qpdf and the libraries it brings are not loaded with the application.

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <optional>

namespace vx::pdf {

struct PdfFinishRequest {
  // The document information, the creation date in the PDF date form ("D:20251031143000Z").
  QString title;
  QString subject;
  QString author;
  QString creator;
  QString keywords;
  QString producer;
  QString creationDate;
  const QByteArray* cover = nullptr;  // a PDF whose pages go in front, in order; none without
  std::optional<QSizeF> mediaBox;  // points, for the pages of the written document (not the cover's)
  int deflateLevel = 3;  // the zlib level every stream is deflated at
};

// The pass's entry point: the finished document of `written` into `out`; false with the whole
// message in `error` when the cover or the document could not be read or written.
using FinishPdfFunction = bool (*)(const QByteArray& written, const PdfFinishRequest& request, QByteArray& out,
                                   QString& error);
inline constexpr const char* kFinishPdfSymbol = "vx_finish_pdf";

}  // namespace vx::pdf
