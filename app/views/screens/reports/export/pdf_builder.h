#pragma once

// The finished PDF files of the application and their delivery. A visit report goes on US Letter
// pages with the clinic's header band, a footer counting the report pages, a thin border and,
// for a printer, every page shrunk to leave 52 pt free at the bottom; the chosen cover pages are
// copied in front. Comparisons and reference charts go on plain A4 pages with a centred page
// count. Every document carries the same information entries (title, subject, author "Veltrix
// CS", creator "Veltrix Clinical Suite", the configured keywords and producer, the creation time
// in UTC) and is deflated at zlib level 3.
//
// Delivery: base64 text (for the e-mail drawer; no dialog), the system print dialog with the
// title as job name, or the save dialog. A failure of the document, the cover or the written
// file is thrown as PdfExportError and nothing is delivered. Results that touch the screen
// (toasts, base64 text) are dropped once the calling view is gone.

#include <QByteArray>
#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_layer/models/attachment.h"
#include "data_layer/models/public_directory.h"
#include "print/pdf_document.h"
#include "print/pdf_post_pass.h"
#include "views/screens/reports/export/veltrix_pdf_export.h"

namespace vx::providers {
class Toasts;
}
namespace vx::platform {
class PlatformServices;
}
namespace vx::views {
struct ScreenContext;
}

namespace vx::pdf {

// The view an export runs for: while it lives, the export shows its toasts and hands back text.
struct PdfViewContext {
  QPointer<const QObject> view;
  providers::Toasts* toasts = nullptr;
  platform::PlatformServices* services = nullptr;  // none: the process's platform services

  static PdfViewContext of(const QObject* view, const views::ScreenContext& screen);
  bool mounted() const { return !view.isNull(); }
};

// Where a document went.
enum class PdfDelivery { none, printer, file, base64 };

struct PdfDeliveryResult {
  PdfDelivery delivery = PdfDelivery::none;
  std::optional<QString> base64;  // with PdfDelivery::base64
};

// What a visit report is made of.
struct ReportPdfRequest {
  std::optional<QByteArray> clinicLogo;  // encoded picture
  std::optional<QCoro::Task<QByteArray>> coverPage;  // the pending cover PDF, awaited for the merge
  QString patientDisplayName;
  PdfContent content;
  bool print = false;
  std::optional<PublicDirectoryEntry> directoryEntry;
  bool email = false;
};

// A document ready for its pages: the information it is finished with and the pages' writer.
struct PreparedPdfDocument {
  PdfDocumentInfo info;
  PdfDocument document;
};

class PdfBuilder {
public:
  static inline const QString reportSubject = QStringLiteral("Veltrix Report");
  static inline const QString compareTitle = QStringLiteral("Veltrix Compare");
  static inline const QString referenceTitle = QStringLiteral("Veltrix Reference");
  static inline const QString productLogoAsset = QStringLiteral("assets/images/logo_pdf.png");

  // The page of a visit report (Letter, margins 18, 36, 18, 18) and of the A4 documents (595.28 x
  // 841.89 pt, margins 30, 30, 30, 20).
  static providers::ExportPageFormat reportPage();
  static providers::ExportPageFormat a4Page();
  // The A4 sheet in exact points (the writer's page is in whole points).
  static constexpr double a4Width = 595.28, a4Height = 841.89;
  // Room a printer leaves unprinted at the bottom of a page.
  static constexpr double printBottomStrip = 52;

  // The visit report, delivered: base64 with `email`, the print dialog with `print`, else the save
  // dialog. Throws PdfExportError (the document, the cover or the file failed) and what the cover
  // download threw; nothing is delivered then.
  static QCoro::Task<PdfDeliveryResult> exportPdfReport(PdfViewContext context, ReportPdfRequest request);
  static QCoro::Task<PdfDeliveryResult> exportPdfCompare(PdfViewContext context, PdfContent content,
                                                         bool printPdf = false, bool retrieveBase64 = false);
  static QCoro::Task<PdfDeliveryResult> exportPdfReference(PdfViewContext context, PdfContent content,
                                                           bool printPdf = false, bool retrieveBase64 = false);

  // The cover's bytes: through the file cache with the download headers when the tenant slug and
  // the user token are stored, else (or when the cache fails, with a warning) as base64 through
  // the attachment service.
  static QCoro::Task<QByteArray> loadCoverPageBytes(Attachment attachment);

  // "Veltrix Report for " + the name + " " + today's date in the complete human form.
  static QString reportTitle(const QString& patientDisplayName);
  // The name the save dialog suggests: the title with / \ : * ? " < > | and control characters
  // as "_", then ".pdf".
  static QString suggestedFileName(const QString& title);

  static PreparedPdfDocument _preparePdfDocument(const QString& title, const QString& subject);
  // Delivers written bytes (see above); `kind` names the document in the save toast.
  static PdfDeliveryResult _savePdf(const PdfViewContext& context, const QString& title, const QByteArray& bytes,
                                    bool print, bool base64, const QString& kind);

  // The top-level blocks of `content`: page breaks nested in paddings and containers lifted out,
  // columns (also inside a container, or a container's padding) opened, their gaps kept.
  static std::vector<NodePtr> flattenColumns(const std::vector<NodePtr>& content);
  // The page break `element` is or wraps through paddings and containers; none otherwise.
  static NodePtr _hoistedNewPage(const NodePtr& element);
  static std::vector<NodePtr> _multiPageChildren(const std::vector<NodePtr>& blocks, const QMarginsF& padding);
  // The transform of a printed page w x h: translate(w (1 - s) / 2, 0) · scale(s), s = (h - 52) / h.
  static QTransform _printScale(QSizeF page);

  // The footer of a report page, 36 pt high; with a page, "Page " + n + " of " + count on the right.
  static NodePtr reportFooter(std::optional<std::pair<int, int>> page);
};

}  // namespace vx::pdf
