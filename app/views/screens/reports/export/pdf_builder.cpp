/*
 * Turns the node tree of a report, comparison or reference into PDF bytes and delivers them as
 * base64 text, to a printer or to a file. An export prepares the document, flattens nested columns
 * into separate blocks, writes the pages, runs finishPdf with the same document info and hands the
 * result to _savePdf. The report adds a header, a border, an optional cover page and print
 * scaling, while the two A4 exports share exportA4. Delivery happens only if the view is still
 * mounted, and a cancelled one gives an empty result.
 */
#include "views/screens/reports/export/pdf_builder.h"

#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <exception>

#include "data_layer/downloads/file_downloads.h"
#include "platform/file_selection.h"
#include "platform/platform_services.h"
#include "platform/printing.h"
#include "providers/attachment_actions.h"
#include "providers/ui_ports.h"
#include "utils/constants/colors.h"
#include "utils/formatters/date_formatter.h"
#include "utils/formatters/string_formatter.h"
#include "views/screens/reports/export/pdf_export_override.h"
#include "print/pdf_fonts.h"
#include "print/pdf_images.h"
#include "print/pdf_page_break.h"
#include "print/print_text.h"
#include "utils/pdf_texts.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"
#include "views/shared/context/screen_context.h"
#include "views/shared/files/file_download.h"
#include "views/screens/reports/reports_header.h"

namespace vx::pdf {
namespace {

const QString kAuthor = QStringLiteral("Veltrix CS");
const QString kCreator = QStringLiteral("Veltrix Clinical Suite");
constexpr double kContentPadding = 18;  // left and right of every report block
constexpr double kBorderWidth = 0.25;

print::PrintTextStyle footerText(double size, QColor color, bool italic = false) {
  print::PrintTextStyle style;
  style.size = size;
  style.color = color;
  if (italic) style.fontStyle = print::PrintFontStyle::italic;
  return style;
}

// A box that only pads its child.
bool isPadding(const BoxStyle& style) {
  return !style.padding.isNull() && !style.width && !style.height && !style.fill && !style.borderColor &&
         style.borderWidth == 0 && style.radius == 0 && !style.clip;
}

// Any other box that draws nothing itself (its size, clip or corners only place the child):
// opening it loses no drawing.
bool isContainer(const BoxStyle& style) {
  return !isPadding(style) && !style.fill && (!style.borderColor || style.borderWidth == 0);
}

// A null node gives null here and in columnOf, because dynamic_cast passes null through.
// wrappedColumn relies on that when a box has no child.
const BoxNode* boxOf(const NodePtr& node) { return dynamic_cast<const BoxNode*>(node.get()); }
const ColumnNode* columnOf(const NodePtr& node) { return dynamic_cast<const ColumnNode*>(node.get()); }
NodePtr onlyChild(const BoxNode& box) {
  const std::vector<NodePtr> children = box.children();
  return children.empty() ? nullptr : children.front();
}

// The column a container (or a container's padding) wraps, when it wraps one.
const ColumnNode* wrappedColumn(const NodePtr& element) {
  const BoxNode* container = boxOf(element);
  if (!container || !isContainer(container->style())) return nullptr;
  const NodePtr child = onlyChild(*container);
  if (const ColumnNode* direct = columnOf(child)) return direct;
  const BoxNode* padding = boxOf(child);
  if (!padding || !isPadding(padding->style())) return nullptr;
  return columnOf(onlyChild(*padding));
}

// The services of the context win over the global ones. The result can still be null, which
// _savePdf checks.
platform::PlatformServices* servicesOf(const PdfViewContext& context) {
  return context.services ? context.services : platform::services();
}

// The mounted test comes first because a save or print dialog may have outlasted the view.
void showTip(const PdfViewContext& context, const QString& text) {
  if (context.mounted() && context.toasts) context.toasts->showTips(text);
}

QImage productLogo() {
  const QImage logo(assetFilePath(PdfBuilder::productLogoAsset));
  if (logo.isNull()) Logger::error(QStringLiteral("Product logo for PDF not found: ") + PdfBuilder::productLogoAsset);
  return pdfImageFromUiImage(logo);
}

NodePtr headerNode(views::PdfHeaderElement element) {
  // Has to be read before the element is moved into the paint function below.
  const double height = element.height();
  return std::make_shared<PdfExportOverride>(
      [height](double width) { return QSizeF(width, height); },
      [element = std::move(element)](QPainter& painter, const QRectF& box) { element.paint(painter, box); });
}

// Lays the document's pages out and writes them; a failure aborts with its text logged.
QByteArray writePages(PreparedPdfDocument& prepared, MultiPageSection section, PdfContent& content) {
  try {
    prepared.document.addMultiPage(std::move(section));
    return prepared.document.save(content.run ? &content.run->captures() : nullptr);
  } catch (const std::exception& e) {
    const QString text = QString::fromUtf8(e.what());
    Logger::error(text);
    throw PdfExportError(text);
  }
}

// Serves both A4 exports. The title doubles as the document's subject and the suggested file name,
// and there is no cover page, header or print scaling. The parameters are values, so the coroutine
// owns all it works on.
QCoro::Task<PdfDeliveryResult> exportA4(PdfViewContext context, PdfContent content, QString title, QString kind,
                                        bool printPdf, bool retrieveBase64) {
  PreparedPdfDocument prepared = PdfBuilder::_preparePdfDocument(title, title);
  MultiPageSection section;
  section.format = PdfBuilder::a4Page();
  // The blocks get no side padding here, unlike those of the report; the page margins of 30 are
  // their only inset.
  section.blocks = PdfBuilder::flattenColumns({content.root});
  section.footer = [](int page, int count) {
    TextOptions centred;
    centred.alignment = Qt::AlignHCenter;
    return text(QStringLiteral("Page %1 of %2").arg(page).arg(count), {}, centred);
  };
  const QByteArray written = writePages(prepared, std::move(section), content);
  const QByteArray bytes =
      finishPdf(written, {prepared.info, std::nullopt, QSizeF(PdfBuilder::a4Width, PdfBuilder::a4Height)});
  // Checked as late as possible, just before a dialog could open: if the view has gone by now, the
  // finished bytes are dropped and the result is empty.
  if (!context.mounted()) co_return PdfDeliveryResult{};
  co_return PdfBuilder::_savePdf(context, title, bytes, printPdf, retrieveBase64, kind);
}

}  // namespace

PdfViewContext PdfViewContext::of(const QObject* view, const views::ScreenContext& screen) {
  return PdfViewContext{view, screen.ui.toasts, screen.services};
}

// The margins are left, top, right and bottom. Report blocks are padded by a further 18 on each
// side, so they begin 36 from the page edge.
providers::ExportPageFormat PdfBuilder::reportPage() {
  return {QPageSize(QPageSize::Letter), QMarginsF(18, 36, 18, 18)};
}

providers::ExportPageFormat PdfBuilder::a4Page() { return {QPageSize(QPageSize::A4), QMarginsF(30, 30, 30, 20)}; }

QString PdfBuilder::reportTitle(const QString& patientDisplayName) {
  return QStringLiteral("Veltrix Report for ") + patientDisplayName + QStringLiteral(" ") +
         DateHelper::toHuman(Timestamp::nowUtc());
}

// Replaces path separators, other reserved characters and control characters one for one, so 'A/B:
// 10' becomes 'A_B_ 10.pdf'.
QString PdfBuilder::suggestedFileName(const QString& title) {
  static const QString unsafe = QStringLiteral("/\\:*?\"<>|");
  QString name = title;
  for (QChar& c : name)
    if (unsafe.contains(c) || c.category() == QChar::Other_Control) c = QLatin1Char('_');
  return name + QStringLiteral(".pdf");
}

// Only the title and the creator go into the document at this point. The full info, including the
// time taken here, is returned beside it because the exports pass it to finishPdf once the pages
// are written.
PreparedPdfDocument PdfBuilder::_preparePdfDocument(const QString& title, const QString& subject) {
  // The theme's four faces; text without a family of its own is set in them.
  for (const auto& [weight, italic] : {std::pair{400, false}, {700, false}, {400, true}, {700, true}})
    _interFont(weight, italic);
  PdfDocumentInfo info{title,
                       subject,
                       kAuthor,
                       kCreator,
                       config::pdfKeywords(),
                       kAuthor + QStringLiteral(" (") + config::pdfLibraryReference() + QStringLiteral(")"),
                       clock().now()};
  return PreparedPdfDocument{info, PdfDocument(PdfDocument::Info{title, kCreator})};
}

// Finds a page break wrapped in any depth of padding and container boxes and returns the break
// itself, without the boxes. It does not look into columns; flattenColumns opens those and then
// asks again for each child. Null means there is no break to hoist.
NodePtr PdfBuilder::_hoistedNewPage(const NodePtr& element) {
  if (dynamic_cast<const PdfPageBreak*>(element.get())) return element;
  if (const BoxNode* box = boxOf(element); box && (isPadding(box->style()) || isContainer(box->style())))
    if (const NodePtr child = onlyChild(*box)) return _hoistedNewPage(child);
  return nullptr;
}

// Opens nested columns so that their children become blocks of their own, which the page layout
// can separate. A column with gap 8 holding A and B becomes A, a gap block of 8, B; if B is a
// column too, its children take its place. Anything that is neither a break nor an openable column
// stays one block, and null elements are dropped.
std::vector<NodePtr> PdfBuilder::flattenColumns(const std::vector<NodePtr>& content) {
  std::vector<NodePtr> out;
  for (const NodePtr& element : content) {
    if (!element) continue;
    // Tested before the columns, since a break has to be a block of its own and not sit inside a
    // box.
    if (NodePtr pageBreak = _hoistedNewPage(element)) {
      out.push_back(std::move(pageBreak));
      continue;
    }
    const ColumnNode* opened = columnOf(element);
    // The sizes and padding of the boxes around an opened column are not carried over to the
    // blocks.
    if (!opened) opened = wrappedColumn(element);
    if (!opened) {
      out.push_back(element);
      continue;
    }
    bool first = true;
    for (const NodePtr& child : opened->children()) {
      if (!first && opened->gap() > 0) out.push_back(blockGap(opened->gap()));
      first = false;
      for (NodePtr& block : flattenColumns({child})) out.push_back(std::move(block));
    }
  }
  return out;
}

std::vector<NodePtr> PdfBuilder::_multiPageChildren(const std::vector<NodePtr>& blocks, const QMarginsF& padding) {
  return multiPageChildren(blocks, padding);
}

// Shrinks the page evenly so that a strip stays free at the bottom. Nothing moves down, and dx
// shares the width gained between both sides. With a strip of a tenth of the height, s is 0.9 and
// a page 612 wide gets dx = 612 * 0.1 / 2 = 30.6.
QTransform PdfBuilder::_printScale(QSizeF page) {
  const double s = (page.height() - printBottomStrip) / page.height();
  const double dx = page.width() * (1 - s) / 2;
  // The translation is set before the scale, so dx is in page units and is not itself scaled.
  QTransform transform;
  transform.translate(dx, 0);
  transform.scale(s, s);
  return transform;
}

NodePtr PdfBuilder::reportFooter(std::optional<std::pair<int, int>> page) {
  const double gap = 10;
  std::vector<RowChild> left{
      {text(QStringLiteral("Veltrix Clinical Suite"), footerText(10, primaryColor))},
      {text(QStringLiteral("|"), footerText(10, slateColor))},
      {text(config::reportTagline(), footerText(10, slateColor, true), TextOptions{.maxLines = 1, .ellipsis = true}),
       1}};
  // The left part and the tagline in it are flexible: a narrow footer shortens the tagline with an
  // ellipsis while the page number keeps its width.
  std::vector<RowChild> line{{row(std::move(left), gap, MainAxis::start, CrossAxis::center), 1}};
  if (page)
    line.push_back(
        {text(QStringLiteral("Page %1 of %2").arg(page->first).arg(page->second), footerText(11, primaryColor))});
  const NodePtr content = column(
      {rule(0.5, outlineGreyColor), spacer(gap), row(std::move(line), gap, MainAxis::spaceBetween, CrossAxis::center)},
      0, CrossAxis::stretch);
  BoxStyle style;
  style.height = print::PrintingElements::footer().logicalPixels().height();
  style.padding = QMarginsF(kContentPadding, 0, kContentPadding, 10.8);
  // The content is aligned in what the bottom padding leaves: a footer 36 high gives 36 - 10.8 =
  // 25.2.
  return box(style, std::make_shared<AlignNode>(Qt::AlignBottom | Qt::AlignLeft, content,
                                                style.height.value() - style.padding.bottom()));
}

// Tries the shared file cache first and downloads the content through the provider when there are
// no headers, the download fails or the cached file cannot be opened. An exception from that
// second way is not caught here and reaches whoever awaits the task.
QCoro::Task<QByteArray> PdfBuilder::loadCoverPageBytes(Attachment attachment) {
  const QString id = attachment.id.value_or(QString());
  std::optional<data::HttpHeaders> headers;
  try {
    headers = data::storedFileDownloadHeaders();
  } catch (const std::exception&) {}
  if (headers) {
    // The failure is kept as text because co_await is not allowed inside a catch handler; the
    // fallback has to run after it.
    std::optional<QString> failure;
    QString path;
    try {
      auto downloading = data::downloadFile(views::storedFileUrl(id, false), *headers);
      path = co_await downloading;
    } catch (const std::exception& e) {
      failure = QString::fromUtf8(e.what());
    }
    if (!failure) {
      QFile file(path);
      if (file.open(QIODevice::ReadOnly)) co_return file.readAll();
      failure = file.errorString();
    }
    Logger::warn(QStringLiteral("Cover page not available from the file cache, downloading it: ") + *failure);
  }
  auto fetching = providers::fetchAttachmentContent(id);
  co_return co_await std::move(fetching);
}

// Base64 takes precedence over printing, and printing over saving. An empty result means the user
// or the printer service did not go through with it; a missing service or a failed write throws
// instead.
PdfDeliveryResult PdfBuilder::_savePdf(const PdfViewContext& context, const QString& title, const QByteArray& bytes,
                                       bool print, bool base64, const QString& kind) {
  if (base64) return {PdfDelivery::base64, QString::fromLatin1(bytes.toBase64())};
  platform::PlatformServices* services = servicesOf(context);
  if (print) {
    platform::Printing* printing = services ? services->printing() : nullptr;
    if (!printing) throw PdfExportError(QStringLiteral("No printing is available"));
    if (!printing->printPdf(bytes, title)) return {};
    showTip(context, QStringLiteral("PDF '") + title + QStringLiteral("' printed successfully."));
    return {PdfDelivery::printer, std::nullopt};
  }
  platform::FileSelection* files = services ? services->fileSelection() : nullptr;
  if (!files) throw PdfExportError(QStringLiteral("No save dialog is available"));
  QString path = files->saveFile(title, suggestedFileName(title), {{QStringLiteral("PDF"), {QStringLiteral("pdf")}}});
  if (path.isEmpty()) return {};
  // A name typed without the suffix gets it, while 'scan.PDF' is left alone because the test
  // ignores case.
  if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
  // short write leaves an existing file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    const QString text = QStringLiteral("Could not save '") + path + QStringLiteral("': ") + file.errorString();
    Logger::error(text);
    throw PdfExportError(text);
  }
  showTip(context,
          StringFormatter::ucwords(kind) + QStringLiteral(" saved to '") + path + QStringLiteral("' successfully."));
  return {PdfDelivery::file, std::nullopt};
}

QCoro::Task<PdfDeliveryResult> PdfBuilder::exportPdfReport(PdfViewContext context, ReportPdfRequest request) {
  // Built once, as it contains the current time: the document info, the dialog and the message all
  // have to show the same title.
  const QString title = reportTitle(request.patientDisplayName);
  PreparedPdfDocument prepared = _preparePdfDocument(title, reportSubject);

  std::optional<QImage> clinicLogo;
  if (request.clinicLogo) {
    // A logo that cannot be decoded is logged and left out; it does not stop the export.
    try {
      clinicLogo = pdfImageFromEncoded(*request.clinicLogo);
    } catch (const std::exception& e) {
      Logger::error(QStringLiteral("Failed to decode clinic logo for PDF: ") + QString::fromUtf8(e.what()));
    }
  }
  const std::optional<PublicDirectoryEntry>& entry = request.directoryEntry;
  MultiPageSection section;
  section.format = reportPage();
  section.blocks =
      _multiPageChildren(flattenColumns({request.content.root}), QMarginsF(kContentPadding, 0, kContentPadding, 0));
  // Without a directory entry the header texts are empty strings, and the header is still drawn.
  section.header = headerNode(
      views::ReportsHeader::extendedPdfHeader(productLogo(), entry ? entry->formattedAddress() : QString(), clinicLogo,
                                              entry ? entry->businessName.value_or(QString()) : QString(),
                                              entry ? entry->phone.value_or(QString()) : QString()));
  section.footer = [](int page, int count) { return reportFooter(std::pair{page, count}); };
  section.background = [](QPainter& painter, const QRectF& inside) {
    painter.setPen(QPen(reportPageBorderColor, kBorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(inside);
  };
  // Applied for printing only, so saved files keep the pages at full size.
  if (request.print) section.pageTransform = _printScale(section.format.pageSize.size(QPageSize::Point));
  const QByteArray written = writePages(prepared, std::move(section), request.content);

  std::optional<QByteArray> cover;
  // The cover is awaited only after the report pages are written. The task is moved out of the
  // request into a local that lives in the coroutine while it waits, and an exception from it ends
  // the export.
  if (request.coverPage) {
    QCoro::Task<QByteArray> pending = std::move(*request.coverPage);
    cover = co_await pending;
  }
  const QByteArray bytes = finishPdf(written, {prepared.info, cover, std::nullopt});
  if (!context.mounted()) co_return PdfDeliveryResult{};
  co_return _savePdf(context, title, bytes, request.print, request.email, QStringLiteral("report"));
}

QCoro::Task<PdfDeliveryResult> PdfBuilder::exportPdfCompare(PdfViewContext context, PdfContent content, bool printPdf,
                                                            bool retrieveBase64) {
  // Not a coroutine itself: it moves its arguments into exportA4 and returns that task, so nothing
  // refers back to this call once it has returned.
  return exportA4(std::move(context), std::move(content), compareTitle, QStringLiteral("compare"), printPdf,
                  retrieveBase64);
}

QCoro::Task<PdfDeliveryResult> PdfBuilder::exportPdfReference(PdfViewContext context, PdfContent content, bool printPdf,
                                                              bool retrieveBase64) {
  return exportA4(std::move(context), std::move(content), referenceTitle, QStringLiteral("reference"), printPdf,
                  retrieveBase64);
}

}  // namespace vx::pdf
