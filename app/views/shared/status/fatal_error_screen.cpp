/*
 * Builds the page once in its constructor from the route's data; afterwards only the error label's
 * font is adjusted. The event handler renews that font when the text scale or the parent changes.
 */
#include "views/shared/status/fatal_error_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "utils/constants/colors.h"
#include "views/shared/icons/kit_icon.h"
#include "views/shared/strings/kit_strings.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/scale_of.h"

namespace vx::views {

FatalErrorScreen::FatalErrorScreen(const QVariantMap& routeData, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fatalErrorScreen"));
  setAutoFillBackground(true);
  const QVariant error = routeData.value(QStringLiteral("error"));
  // Only a real string counts. A number such as 42 could be converted by toString, but is ignored
  // here, and the page then shows just the icon and title.
  if (error.typeId() == QMetaType::QString) error_ = error.toString();

  auto* column = new QVBoxLayout(this);
  column->setSpacing(0);
  // This stretch and the one at the end share the spare height, which keeps the content in the
  // vertical middle.
  column->addStretch();
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  row->addStretch();
  auto* icon = new KitIcon(KitGlyph::warningRounded, iconSize, warningAmberColor, this);
  icon->setObjectName(QStringLiteral("fatalErrorScreen.icon"));
  row->addWidget(icon, 0, Qt::AlignVCenter);
  row->addSpacing(gap);
  auto* title = AppText::h2(strings::fatalErrorTitle, {.caseType = AppTextCaseType::none}, this);
  title->setObjectName(QStringLiteral("fatalErrorScreen.title"));
  row->addWidget(title, 0, Qt::AlignVCenter);
  row->addStretch();
  column->addLayout(row);
  if (!error_.isEmpty()) {
    auto* contact = AppText::h3(strings::fatalErrorContact,
                                {.textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}, this);
    contact->setObjectName(QStringLiteral("fatalErrorScreen.contact"));
    column->addWidget(contact);
    column->addSpacing(gap);
    // A label rather than a text view: the text must be selectable so that it can be copied.
    errorLabel_ = new QLabel(error_, this);
    errorLabel_->setObjectName(QStringLiteral("fatalErrorScreen.error"));
    // Plain text keeps an error that contains something like "<b>" readable as written; QLabel
    // would otherwise detect and render it as rich text.
    errorLabel_->setTextFormat(Qt::PlainText);
    errorLabel_->setWordWrap(true);
    errorLabel_->setAlignment(Qt::AlignHCenter);
    errorLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    errorLabel_->setAccessibleName(error_);
    // The label's palette is copied, changed and set back, since palette() gives read-only access.
    QPalette palette = errorLabel_->palette();
    palette.setColor(QPalette::WindowText, AppTextStyle::h3().resolvedColor());
    errorLabel_->setPalette(palette);
    styleErrorLabel();
    column->addWidget(errorLabel_);
  }
  column->addStretch();
}

// The label exists only when there is an error text, so this must cope with null: event calls it
// either way.
void FatalErrorScreen::styleErrorLabel() {
  if (errorLabel_) errorLabel_->setFont(AppTextStyle::h3().font(theme::designScaleOf(this).textScale()));
}

bool FatalErrorScreen::event(QEvent* event) {
  // The scale is looked up from this widget, so a new parent can bring a different one. The event
  // still goes on to QWidget, which needs it for its own handling.
  if (event->type() == theme::textScaleChangeEvent() || event->type() == QEvent::ParentChange) styleErrorLabel();
  return QWidget::event(event);
}

}  // namespace vx::views
