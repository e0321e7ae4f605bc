/*
 * Shows a downloaded cover page PDF in two steps. CoverPagePdfPreview settles its width, starts
 * the fetch coroutine when download headers are available, and later adds either a
 * CoverPageFilePreview or an error line to its layout. CoverPageFilePreview measures the file
 * through the platform's PDF service, takes on the resulting height and puts an expand button over
 * a still viewer; the button opens a larger viewer in a popup. The file travels as a path and is
 * read again for each use.
 */
#include "views/screens/reports/cover_page_pdf_preview.h"

#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <exception>

#include "platform/platform_services.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/files/file_download.h"
#include "views/shared/overlays/card.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace {

const QString kDialogTitle = QStringLiteral("Cover Page Preview");

// Null while no platform services are set, or when they offer no PDF viewing; _getPdfHeight tests
// for this before anything else uses the service.
platform::PdfViewing* pdfViewing() { return platform::services() ? platform::services()->pdfViewing() : nullptr; }

// A file that cannot be opened yields an empty array, which callers cannot tell from an empty
// file.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A dark slate square with rounded corners and a white open-in-full icon.
class ExpandButton final : public QAbstractButton {
public:
  explicit ExpandButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("coverPagePreview.expand"));
    setAccessibleName(QObject::tr("Open the cover page large"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(theme::sizes::coverPage::expandButtonSide, theme::sizes::coverPage::expandButtonSide);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(darkSlateColor);
    p.drawRoundedRect(QRectF(rect()), 10, 10);
    // Two corner arrows, 18 units square, centred.
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The arrows span a 12 by 12 square inset by 3 in the 18 unit icon. On a button 40 wide the
    // icon starts at 11 and the square at 14, ending at 26.
    const QRectF icon((width() - 18) / 2.0 + 3, (height() - 18) / 2.0 + 3, 12, 12);
    p.drawPolyline(QPolygonF({icon.topLeft() + QPointF(0, 4), icon.topLeft(), icon.topLeft() + QPointF(4, 0)}));
    p.drawPolyline(
        QPolygonF({icon.bottomRight() - QPointF(0, 4), icon.bottomRight(), icon.bottomRight() - QPointF(4, 0)}));
    p.drawLine(icon.topLeft(), icon.topLeft() + QPointF(4, 4));
    p.drawLine(icon.bottomRight(), icon.bottomRight() - QPointF(4, 4));
  }
};

}  // namespace

double pdfHeightAt(const QList<QSizeF>& pageSizes, double width) {
  double height = 0;
  // Two pages of 600 by 800 at width 300 give 400 + 400 + 4 = 804, a single one 404. A page
  // without a width is skipped to avoid dividing by zero, though it still counts for the gaps.
  for (const QSizeF& page : pageSizes)
    if (page.width() > 0) height += page.height() / page.width() * width;
  return height + (pageSizes.size() >= 2 ? 4.0 * (pageSizes.size() - 1) : 4.0);
}

std::optional<double> _getPdfHeight(const QString& path, double width) {
  platform::PdfViewing* pdf = pdfViewing();
  if (!pdf) return std::nullopt;
  const QList<QSizeF> pages = pdf->pageSizes(readAll(path));
  if (pages.isEmpty()) return std::nullopt;
  return pdfHeightAt(pages, width);
}

CoverPagePdfPreview::CoverPagePdfPreview(const QString& attachmentId, std::optional<double> width, QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("coverPagePreview"));
  layout_->setContentsMargins(0, 0, 0, 0);
  // Without a bounded width the preview is as wide as the screen less 20.
  const QScreen* screen = QGuiApplication::primaryScreen();
  // A screen 1920 wide gives 1900; without any screen the width is 600. This must be set before
  // the fetch starts, because showFile passes width_ on to the measuring.
  width_ = width ? *width : (screen ? screen->geometry().width() - 20 : 600);
  setFixedWidth(int(width_));
  // Nothing is fetched without a stored tenant slug and user token, or without a store to read.
  std::optional<data::HttpHeaders> headers;
  // Headers that are absent and a store that throws end the same way: headers stays empty and the
  // widget remains blank, with no error line.
  try {
    headers = data::storedFileDownloadHeaders();
  } catch (const std::exception&) {}
  if (headers) spawn(fetch(this, attachmentId, *headers));
}

// Static and given a QPointer because the widget may be destroyed while the download runs. The
// other arguments are taken by value, so the coroutine owns them across the suspension.
QCoro::Task<> CoverPagePdfPreview::fetch(QPointer<CoverPagePdfPreview> self, QString attachmentId,
                                         data::HttpHeaders headers) {
  try {
    auto fetching =
        data::downloadFile(storedFileUrl(attachmentId, false), headers, [](const data::DownloadProgress&) {});
    const QString path = co_await fetching;
    // The pointer is tested after the await, as it turns null once the widget is gone. An
    // exception thrown while showing the file also ends in the error line.
    if (self) self->showFile(path);
  } catch (const std::exception& e) {
    if (self) self->showError(QString::fromUtf8(e.what()));
  }
}

void CoverPagePdfPreview::showFile(const QString& path) {
  layout_->addWidget(new CoverPageFilePreview(path, width_, this));
}

void CoverPagePdfPreview::showError(const QString& text) {
  layout_->addWidget(AppText::body(QStringLiteral("Error: ") + text, {.color = errorRedColor}));
}

CoverPageFilePreview::CoverPageFilePreview(const QString& path, double width, QWidget* parent)
    : QWidget(parent), path_(path) {
  setObjectName(QStringLiteral("coverPageFilePreview"));
  setFixedSize(int(width), theme::sizes::coverPage::previewHeight);
  const std::optional<double> height = _getPdfHeight(path, width);
  // Returning here also leaves out the expand button, and it guards the pdfViewing() call below: a
  // height exists only if the service does.
  if (!height) return;  // no PDF: the empty box stays
  setFixedHeight(int(*height + 0.5));
  // The white, thinly framed box holding the still viewer.
  auto* frame = new Card(this, Card::Look{.outline = outlineGreyColor, .radius = 1});
  // The frame is in no layout, so it has to be placed after the final height is set; rect() would
  // otherwise still have the placeholder height.
  frame->setGeometry(rect());
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(theme::hairline, theme::hairline, theme::hairline, theme::hairline);
  if (QWidget* viewer = pdfViewing()->createViewer(readAll(path), false, frame)) {
    // The picture takes no mouse input of its own.
    viewer->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(viewer);
  }
  // Created after the frame, so it is stacked above it and receives the clicks in the top right
  // corner.
  auto* expand = new ExpandButton(this);
  expand->move(width - 5 - expand->width(), 5);
  connect(expand, &QAbstractButton::clicked, this, &CoverPageFilePreview::openDialog);
}

// Needs the PDF service to be present. The expand button, which exists only after a successful
// measurement, is what leads here. Each call makes a new dialog that deletes itself on closing,
// and show() returns without waiting for it.
void CoverPageFilePreview::openDialog() {
  auto* dialog = new QDialog(window(), Qt::Popup);  // a tap outside closes it
  dialog->setObjectName(QStringLiteral("coverPagePreview.dialog"));
  dialog->setAccessibleName(kDialogTitle);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setStyleSheet(QStringLiteral("QDialog { background: white; border-radius: 25px; }"));
  auto* layout = new QVBoxLayout(dialog);
  layout->setContentsMargins(theme::space::xxlPlus, theme::space::xxlPlus, theme::space::xxlPlus,
                             theme::space::xxlPlus);
  layout->addWidget(AppText::h2(kDialogTitle, {.caseType = AppTextCaseType::none}));
  const QScreen* screen = dialog->screen();
  // A screen 1000 high gives 900, from which the inset is taken below; the viewer never gets less
  // than its minimum height.
  const int height = screen ? int(screen->geometry().height() * 0.9) : 700;
  if (QWidget* viewer = pdfViewing()->createViewer(readAll(path_), true, dialog)) {
    viewer->setFixedSize(theme::sizes::coverPage::largeViewerWidth,
                         std::max(theme::sizes::coverPage::largeViewerMinHeight,
                                  height - theme::sizes::coverPage::largeViewerHeightInset));
    layout->addWidget(viewer);
  }
  // The button is a child of the dialog, so the captured pointer is valid whenever it can be
  // pressed.
  auto* close = new AppButton(ButtonType::primary,
                              {.text = QStringLiteral("Close"), .onPressed = [dialog] { dialog->close(); }}, dialog);
  close->setObjectName(QStringLiteral("coverPagePreview.close"));
  layout->addWidget(close, 0, Qt::AlignHCenter);
  dialog->show();
}

}  // namespace vx::views
