/*
 * Builds the alert card and works out its size within its parent. The constructor stacks the
 * title, a scroll area with icon and message, and the button row. Each button's action is wrapped
 * by thenClose, which runs the caller's callback and then asks the modal host to close the card.
 * sizeHint adds up the same parts and gaps by hand, so a change to the column's layout has to be
 * made there too.
 */
#include "views/shared/alerts/app_alert_dialog.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "views/shared/icons/kit_icon.h"
#include "views/shared/markdown/markdown_view.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"

namespace vx::views {
namespace {

// The card's padding, the space under the title and above the buttons, and how far it keeps
// from the window's edges.
constexpr int padding = 24;
constexpr int titleGap = 16;
constexpr int actionsGap = 24;
constexpr int insetX = 40;
constexpr int insetY = 24;

}  // namespace

AppAlertDialog::AppAlertDialog(const QString& title, const QString& message, AppAlertOptions options, QWidget* parent)
    : Card(parent, Look{.radius = cornerRadius, .edgeToEdge = true}), maxWidth_(options.maxWidth) {
  setObjectName(QStringLiteral("appAlert"));
  setAttribute(Qt::WA_NoSystemBackground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(padding, padding, padding, padding);
  column->setSpacing(0);

  if (!title.isEmpty()) {
    title_ = AppText::h2(title, {.caseType = options.caseType}, this);
    title_->setObjectName(QStringLiteral("appAlert.title"));
    column->addWidget(title_);
    column->addSpacing(titleGap);
  }
  setAccessibleName(title_ ? title_->text() : QString());

  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("appAlert.body"));
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->setSpacing(0);
  // The layout belongs to body, so adding the icon to it makes body its parent, whether the caller
  // gave it or it is the default sign.
  icon_ = options.icon ? options.icon : new KitIcon(KitGlyph::warningRounded, warningIconSize, warningColor);
  icon_->setObjectName(QStringLiteral("appAlert.icon"));
  bodyColumn->addWidget(icon_, 0, Qt::AlignHCenter);
  bodyColumn->addSpacing(iconGap);
  message_ = new MarkdownView(message, body, messageScale, options.textAlign);
  message_->setObjectName(QStringLiteral("appAlert.message"));
  bodyColumn->addWidget(message_);
  setAccessibleDescription(message_->plainText());

  content_ = new QScrollArea(this);
  content_->setObjectName(QStringLiteral("appAlert.content"));
  content_->setFrameShape(QFrame::NoFrame);
  content_->setWidgetResizable(true);
  content_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll area takes ownership of body, which was made without a parent.
  content_->setWidget(body);
  // The only stretch in the column: when the card's height is capped, the message scrolls while
  // title and buttons stay in view.
  column->addWidget(content_, 1);
  column->addSpacing(actionsGap);

  row_ = new QWidget(this);
  auto* buttons = new QHBoxLayout(row_);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(0);
  cancel_ =
      new AppButton(options.cancelButtonType,
                    {.text = options.cancelButtonText, .onPressed = thenClose(std::move(options.onCancel))}, row_);
  cancel_->setObjectName(QStringLiteral("appAlert.cancel"));
  QList<AppButton*>& order = order_;
  order << cancel_;
  if (options.confirmButtonText) {
    confirm_ =
        new AppButton(options.confirmButtonType,
                      {.text = *options.confirmButtonText, .onPressed = thenClose(std::move(options.onConfirm))}, row_);
    confirm_->setObjectName(QStringLiteral("appAlert.confirm"));
    order << confirm_;
  }
  // Reversed before the layout and the tab order are set, so both follow the same list.
  if (options.inverseButtonOrder) std::reverse(order.begin(), order.end());
  buttons->addStretch();
  for (qsizetype i = 0; i < order.size(); ++i) {
    if (i > 0) buttons->addSpacing(buttonGap);
    buttons->addWidget(order[i]);
  }
  buttons->addStretch();
  // Keyboard focus goes from button to button in the order they are shown.
  if (order.size() == 2) setTabOrder(order[0], order[1]);
  column->addWidget(row_);
}

// Wraps a button's callback so that the alert closes after it returns. An empty callback just
// closes. The card must be a direct child of the ModalHost, otherwise the cast gives null and
// nothing closes.
std::function<void()> AppAlertDialog::thenClose(std::function<void()> callback) {
  return [self = QPointer<AppAlertDialog>(this), callback = std::move(callback)] {
    // A throwing callback leaves before the alert closes.
    if (callback) callback();
    // The callback may already have deleted the alert, which leaves self null.
    if (!self) return;
    if (auto* host = qobject_cast<ModalHost*>(self->parentWidget())) host->close(self);
  };
}

// With maxWidth 400 the card asks for 448, the text plus 24 on each side. In a host 400 wide it is
// cut to 400 - 80 = 320, which leaves 272 for the text, and the heights are measured at that
// width. The height is capped too, at the host's height less 48.
QSize AppAlertDialog::sizeHint() const {
  const QWidget* host = parentWidget();
  int width = int(std::ceil(maxWidth_)) + 2 * padding;
  if (host) width = std::min(width, host->width() - 2 * insetX);
  const int inner = std::max(1, width - 2 * padding);
  int height = 2 * padding + actionsGap + row_->sizeHint().height();
  if (title_) height += title_->heightForWidth(inner) + titleGap;
  height += icon_->sizeHint().height() + iconGap + message_->heightForWidth(inner);
  if (host) height = std::min(height, host->height() - 2 * insetY);
  return QSize(width, height);
}

// Sets no lower bound of its own, so the card can be made smaller than its contents ask for.
QSize AppAlertDialog::minimumSizeHint() const { return QSize(0, 0); }

}  // namespace vx::views
