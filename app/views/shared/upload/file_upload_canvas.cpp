/*
 * Shows the controller's file as a framed drop area or a single row, and passes new files to the
 * owner. render() rebuilds the content from the controller when its changed signal arrives, so the
 * widgets hold no file state of their own. A click or key goes to activate(), which opens the
 * stored file or starts the picker. A drop goes to takeDroppedFiles(), which updates the
 * controller only after onFileUploaded returned true.
 */
#include "views/shared/upload/file_upload_canvas.h"

#include <QDragEnterEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "utils/spawn.h"
#include "views/shared/files/attachment_icon.h"
#include "views/shared/files/custom_file_picker.h"
#include "views/shared/strings/media_strings.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"
#include "views/shared/upload/canvas_glyphs.h"

namespace vx::views {
namespace {

// A fixed-size glyph view.
class GlyphView final : public QWidget {
public:
  GlyphView(CanvasGlyph glyph, int side, QColor color, QWidget* parent = nullptr)
      : QWidget(parent), glyph_(glyph), color_(color) {
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintCanvasGlyph(p, glyph_, QRectF(rect()), color_);
  }

private:
  CanvasGlyph glyph_;
  QColor color_;
};

}  // namespace

// Members are initialised in declaration order, so controller_ reads options_ after the argument
// was moved into it. options_ must stay declared ahead of controller_.
FileUploadCanvas::FileUploadCanvas(FileUploadCanvasOptions options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      controller_(new FileUploadController(options_.base64, options_.name, options_.extension, this)),
      opener_(new FileOpenController(this)),
      layout_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("fileUploadCanvas"));
  setAcceptDrops(true);
  setFocusPolicy(Qt::StrongFocus);
  connect(controller_, &FileUploadController::changed, this, &FileUploadCanvas::render);
  if (options_.type == UploadCanvasType::dragAndDrop) setFixedHeight(int(options_.height));
  render();
}

// options_ gets its copies first because the last call moves the values away. syncFromParent()
// takes name, extension, base64, a different order from this method's.
void FileUploadCanvas::setFile(OptText base64, OptText name, OptText extension) {
  options_.base64 = base64;
  options_.name = name;
  options_.extension = extension;
  controller_->syncFromParent(std::move(name), std::move(extension), std::move(base64));
}

void FileUploadCanvas::setHover(bool on) {
  if (hover_ == on) return;
  hover_ = on;
  update();
}

// The remove button is in no layout, so it is put at the right edge by hand, centred in height: 20
// high on a canvas of 30 gives y = 5. Both render() and resizeEvent() have to call this.
void FileUploadCanvas::placeRemoveButton() {
  if (remove_) remove_->move(width() - remove_->width(), (height() - remove_->height()) / 2);
}

void FileUploadCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeRemoveButton();
}

void FileUploadCanvas::render() {
  // deleteLater() lets the button finish handling its own click if that click leads back here
  // through the changed signal. remove_ is cleared at once, so placeRemoveButton() cannot touch
  // the old button.
  if (remove_) remove_->deleteLater();
  remove_ = nullptr;
  if (content_) content_->deleteLater();
  content_ = new QWidget(this);
  // Lets clicks on the icon and the texts reach the canvas's own mouseReleaseEvent().
  content_->setAttribute(Qt::WA_TransparentForMouseEvents);
  const bool hasFile = controller_->fileName().has_value();
  const bool singleLine = options_.type == UploadCanvasType::singleLine;
  const bool clickable = singleLine ? (hasFile ? options_.storedFileId.has_value() : !options_.readOnly) : changeable();
  setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (!singleLine) {
    auto* box = new QVBoxLayout(content_);
    box->setAlignment(Qt::AlignCenter);
    if (!hasFile) {
      box->addWidget(new GlyphView(CanvasGlyph::upload, 50, kFrameColor), 0, Qt::AlignHCenter);
      box->addSpacing(theme::space::xl);
      box->addWidget(
          AppText::h3(strings::dropFileHere,
                      {.fontWeight = 600, .textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}));
      setAccessibleName(strings::dropFileHere);
    } else {
      auto* row = new QHBoxLayout;
      row->setContentsMargins(theme::space::xl, 0, theme::space::xl, 0);
      const QString ext = controller_->fileExtension().value_or(QString());
      // A file without an extension gets the pdf icon.
      row->addWidget(new AttachmentIcon(ext.isEmpty() ? QStringLiteral("pdf") : ext, 100));
      row->addSpacing(theme::space::m);
      auto* column = new QVBoxLayout;
      column->setAlignment(Qt::AlignVCenter);
      column->addWidget(
          AppText::h3(*controller_->fileName(), {.overflow = TextOverflow::fade, .caseType = AppTextCaseType::none}));
      if (changeable()) {
        column->addSpacing(theme::space::s);
        column->addWidget(AppText::body(strings::clickToChangeFile));
      }
      row->addLayout(column, 1);
      box->addLayout(row);
      setAccessibleName(*controller_->fileName());
    }
  } else {
    auto* row = new QHBoxLayout(content_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new GlyphView(CanvasGlyph::paperClip, 20, kIconColor));
    if (!hasFile) {
      const QString text = options_.readOnly ? strings::noFileUploaded : strings::noFileUploadedClick;
      row->addWidget(AppText::body(text), 1);
      setAccessibleName(text);
    } else {
      row->addWidget(AppText::body(*controller_->fileName(), {.fontWeight = 500, .height = 1.1}), 1);
      setAccessibleName(*controller_->fileName());
      if (options_.onFileRemoved && changeable()) {
        auto* remove = new CanvasIconButton(CanvasGlyph::remove, 17, tr("Remove file"), this, kIconColor, false);
        remove->setObjectName(QStringLiteral("fileUploadCanvas.remove"));
        connect(remove, &QAbstractButton::clicked, this, [this] {
          // The values are read and handed over before clean() runs, so the owner gets the file as
          // it was. onFileRemoved takes name, extension, base64, while onFileUploaded takes base64
          // first; all are strings, so the compiler would not notice a mix-up.
          const QString name = controller_->fileName().value_or(QString());
          const QString ext = controller_->fileExtension().value_or(QString());
          const QString b64 = controller_->file64String().value_or(QString());
          options_.onFileRemoved(name, ext, b64);
          controller_->clean();
        });
        // The button takes clicks itself: it sits on the canvas, over the see-through row.
        row->addSpacing(remove->width());
        remove_ = remove;
        // Qt keeps a child added to an already visible parent hidden until show() is called.
        remove->show();
        placeRemoveButton();
      }
    }
  }
  layout_->addWidget(content_);
  update();
}

// A single row that has a file never starts the picker: it opens the file when there is a
// storedFileId and otherwise does nothing. In the other cases a changeable canvas starts the
// picker and returns without waiting for the choice.
void FileUploadCanvas::activate() {
  const bool hasFile = controller_->fileName().has_value();
  if (options_.type == UploadCanvasType::singleLine && hasFile) {
    if (options_.storedFileId) opener_->openFile(this, *options_.storedFileId);
    return;
  }
  if (!changeable()) return;
  spawn(controller_->uploadFile(PickFileType::any, std::nullopt, options_.onFileUploaded));
}

void FileUploadCanvas::mouseReleaseEvent(QMouseEvent* event) {
  // Moving off the canvas before letting go cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) activate();
}

void FileUploadCanvas::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    activate();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FileUploadCanvas::dragEnterEvent(QDragEnterEvent* event) {
  // Leaving the event unaccepted makes Qt refuse the drop.
  if (!changeable() || !event->mimeData()->hasUrls()) return;
  setHover(true);
  event->acceptProposedAction();
}

void FileUploadCanvas::dragLeaveEvent(QDragLeaveEvent*) { setHover(false); }

void FileUploadCanvas::dropEvent(QDropEvent* event) {
  // Qt sends no leave event after a drop, so the tint is cleared here, ahead of the early return.
  setHover(false);
  if (!changeable()) return;
  takeDroppedFiles(event->mimeData()->urls());
  event->acceptProposedAction();
}

// Takes one file at most: for a web link, a.txt and b.txt it is a.txt. If that one cannot be
// opened, the rest are not tried. changeable() is checked here too because the method is public
// and can be called without a drop.
void FileUploadCanvas::takeDroppedFiles(const QList<QUrl>& urls) {
  if (!changeable()) return;
  QString path;
  for (const QUrl& url : urls)
    if (url.isLocalFile()) {
      path = url.toLocalFile();
      break;
    }
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QString base64 = QString::fromLatin1(file.readAll().toBase64());
  const QString name = lastPathComponent(path);
  const QString extension = extensionOf(name);
  // A missing callback counts as a refusal, and the file shown before stays.
  if (options_.onFileUploaded && options_.onFileUploaded(base64, name, extension))
    controller_->updateFile(name, extension, base64);
}

void FileUploadCanvas::paintEvent(QPaintEvent*) {
  if (options_.type != UploadCanvasType::dragAndDrop) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor tint = kFrameColor;
  tint.setAlphaF(0.5);
  p.setBrush(hover_ ? QBrush(tint) : QBrush(Qt::NoBrush));
  p.setPen(QPen(kFrameColor, 1));
  // The half-pixel inset centres the 1-pixel pen on whole pixels, which keeps the straight edges
  // sharp.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}

}  // namespace vx::views
