/*
 * Builds the two link dialogs, one asking for an address and one offering actions on an existing
 * link, and opens them over the window they belong to. Each dialog holds a callback that is
 * answered at most once: buttons, the Enter key and a click beside the dialog all end in its
 * `finish`, which empties the callback, closes the dialog and then passes on the answer. The
 * `openQuillDialog` overloads connect the outside click, so a dialog shown another way would lack
 * it.
 */
#include "views/shared/quill_editor/widgets/quill_link_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "utils/constants/colors.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/overlays/modal_host_of.h"
#include "views/shared/quill_editor/widgets/quill_strings.h"
#include "views/shared/quill_editor/widgets/quill_style.h"
#include "views/shared/quill_editor/widgets/quill_toolbar.h"
#include "views/shared/strings/kit_strings.h"
#include "views/shared/theme/theme.h"

namespace vx::views::quill {
namespace {

// The pixmap has twice the logical size and a device pixel ratio of 2, so the glyph is drawn in
// logical coordinates yet stays sharp on dense screens.
QIcon glyphIcon(QuillGlyph glyph) {
  QPixmap pixmap(QuillStyle::toolbarIconSize * 2, QuillStyle::toolbarIconSize * 2);
  pixmap.setDevicePixelRatio(2);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  paintQuillGlyph(p, glyph, QRectF(0, 0, QuillStyle::toolbarIconSize, QuillStyle::toolbarIconSize), primaryColor);
  return QIcon(pixmap);
}

QVBoxLayout* column(QWidget* card) {
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(theme::cardPadding, theme::cardPadding, theme::cardPadding, theme::cardPadding);
  layout->setSpacing(theme::space::m);
  return layout;
}

// Takes over the dialog: without a host it is deleted here, so after false the caller's pointer
// must not be used.
bool open(const QWidget* context, Card* dialog, std::function<void()> dismissed) {
  ModalHost* host = modalHostOf(context);
  if (!host) {
    delete dialog;
    return false;
  }
  // The host's signal names the widget that was dismissed, so others are filtered out. With
  // `dialog` as the context object, the connection ends when the dialog is destroyed, and the
  // captured pointer is not used after that.
  QObject::connect(host, &ModalHost::dismissedByBarrier, dialog, [dialog, dismissed](QWidget* closed) {
    if (closed == dialog) dismissed();
  });
  host->open(dialog);
  return true;
}

// Without a host the deletion is deferred, because the call may come from a click handler of one
// of the dialog's own buttons.
void closeDialog(QWidget* dialog) {
  if (ModalHost* host = modalHostOf(dialog)) host->close(dialog);
  else dialog->deleteLater();
}

}  // namespace

// Wraps the text with a layout and joins the lines with explicit breaks. With `maxLines` 2 and 50
// characters wrapping at 20, the first line gives characters 0 to 19 and a break; the second ends
// at 40, short of 50, so everything from 20 on is elided into one line. Empty text or a `maxLines`
// of 0 gives an empty string.
QString elideToLines(const QString& text, const QFont& font, int width, int maxLines) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  QString shown;
  for (int line = 0; line < maxLines; ++line) {
    QTextLine l = layout.createLine();
    if (!l.isValid()) break;
    l.setLineWidth(width);
    const QString part = text.mid(l.textStart(), l.textLength());
    const bool last = line == maxLines - 1;
    if (last && l.textStart() + l.textLength() < text.size()) {
      shown += QFontMetrics(font).elidedText(text.mid(l.textStart()), Qt::ElideRight, width);
    } else {
      shown += part;
      // A part that already ends in a line break gets no second one, which would show as a blank
      // line.
      if (!last && l.textStart() + l.textLength() < text.size() && !part.endsWith(u'\n')) shown += u'\n';
    }
  }
  layout.endLayout();
  return shown;
}

// `done` must not be empty, since `finish` takes an empty callback to mean already answered.
QuillLinkDialog::QuillLinkDialog(const QString& link, std::function<void(std::optional<QString>)> done, QWidget* parent)
    : Card(parent), done_(std::move(done)) {
  setObjectName(QStringLiteral("quillLinkDialog"));
  setFixedWidth(QuillStyle::linkDialogWidth);
  QVBoxLayout* layout = column(this);
  auto* title = new QLabel(strings::link, this);
  title->setObjectName(QStringLiteral("quillLinkDialog.title"));
  title->setFont(theme::font(theme::space::l, QFont::Medium));
  layout->addWidget(title);
  field_ = new QLineEdit(link, this);
  field_->setObjectName(QStringLiteral("quillLinkDialog.field"));
  field_->setAccessibleName(strings::linkAddress);
  field_->setPlaceholderText(strings::linkAddress);
  field_->setFont(theme::font(QuillStyle::textSize));
  layout->addWidget(field_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // `views::strings` is spelled out because plain `strings` means the editor's own texts here. The
  // `{}` is an absent answer, not an empty string.
  auto* cancel =
      new AppButton(ButtonType::text, {.text = views::strings::cancel, .onPressed = [this] { finish({}); }}, this);
  cancel->setObjectName(QStringLiteral("quillLinkDialog.cancel"));
  ok_ = new AppButton(ButtonType::primary,
                      {.text = views::strings::ok, .onPressed = [this] { finish(field_->text()); }}, this);
  ok_->setObjectName(QStringLiteral("quillLinkDialog.ok"));
  buttons->addWidget(cancel);
  buttons->addWidget(ok_);
  layout->addLayout(buttons);
  // Trimming serves only the blank check; the answer keeps its spaces, so " a " is returned as " a
  // ".
  auto refresh = [this] { ok_->setEnabled(!field_->text().trimmed().isEmpty()); };
  connect(field_, &QLineEdit::textChanged, this, refresh);
  // Enter doesn't go through the button, so it repeats the blank check.
  connect(field_, &QLineEdit::returnPressed, this, [this] {
    if (!field_->text().trimmed().isEmpty()) finish(field_->text());
  });
  // The initial text was set before the connection, so the button's first state needs this call.
  refresh();
}

// The callback is moved out and cleared before closing, so a second call, even one made during the
// close, returns at once. It runs last, from a local, and doesn't depend on the dialog still
// existing.
void QuillLinkDialog::finish(std::optional<QString> answer) {
  if (!done_) return;
  auto done = std::move(done_);
  done_ = nullptr;
  closeDialog(this);
  done(std::move(answer));
}

QuillLinkActionDialog::QuillLinkActionDialog(const QString& link, bool editable,
                                             std::function<void(std::optional<LinkMenuAction>)> done, QWidget* parent)
    : Card(parent), done_(std::move(done)) {
  setObjectName(QStringLiteral("quillLinkActions"));
  setFixedWidth(QuillStyle::linkDialogWidth);
  QVBoxLayout* layout = column(this);
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("quillLinkActions.title"));
  // A stored link is whatever was typed or pasted: shown as text, never read as markup.
  title_->setTextFormat(Qt::PlainText);
  title_->setFont(theme::font(theme::space::l, QFont::Medium));
  // The room between the card's paddings; the title's font must already be set, as the wrapping
  // measures with it.
  const int width = QuillStyle::linkDialogWidth - 2 * theme::cardPadding;
  title_->setText(elideToLines(link, title_->font(), width, QuillStyle::linkTitleLines));
  title_->setToolTip(QString());
  layout->addWidget(title_);
  auto entry = [&](QuillGlyph glyph, const QString& label, const char* name, LinkMenuAction action) {
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("quillLinkActions.") + QLatin1String(name));
    b->setText(label);
    b->setAccessibleName(label);
    b->setIcon(glyphIcon(glyph));
    b->setIconSize(QSize(QuillStyle::toolbarIconSize, QuillStyle::toolbarIconSize));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setFont(theme::font(QuillStyle::textSize - 2));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setCursor(Qt::PointingHandCursor);
    // Captures `action` by value, as the click comes long after `entry` and its parameters are
    // gone.
    connect(b, &QToolButton::clicked, this, [this, action] { finish(action); });
    layout->addWidget(b);
  };
  entry(QuillGlyph::globe, strings::open, "open", LinkMenuAction::launch);
  entry(QuillGlyph::copy, strings::copyLink, "copy", LinkMenuAction::copy);
  if (editable) entry(QuillGlyph::linkOff, strings::removeLink, "remove", LinkMenuAction::remove);
}

void QuillLinkActionDialog::finish(std::optional<LinkMenuAction> answer) {
  if (!done_) return;
  auto done = std::move(done_);
  done_ = nullptr;
  closeDialog(this);
  done(answer);
}

bool openQuillDialog(const QWidget* context, QuillLinkDialog* dialog) {
  // Focus is set only after success, because a failed open has already deleted the dialog.
  if (!open(context, dialog, [dialog] { dialog->finish({}); })) return false;
  dialog->field()->setFocus(Qt::OtherFocusReason);
  return true;
}

bool openQuillDialog(const QWidget* context, QuillLinkActionDialog* dialog) {
  return open(context, dialog, [dialog] { dialog->finish({}); });
}

}  // namespace vx::views::quill
