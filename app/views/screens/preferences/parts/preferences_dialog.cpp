/*
 * Lays out the frame shared by the preference dialogs: a title with a close button, then a content
 * column, then a button row. Subclasses fill the last two through content() and buttons(). Showing
 * and closing go through the ModalHost found from a widget, so a dialog has no window handling of
 * its own.
 */
#include "views/screens/preferences/parts/preferences_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "utils/constants/colors.h"
#include "views/screens/preferences/parts/preference_icon_button.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/overlays/modal_host_of.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views {

PreferencesDialog::PreferencesDialog(const QString& objectName, const QString& title, bool titleAsWritten, int width,
                                     QWidget* parent)
    : Card(parent, Look{.radius = 20}) {
  setObjectName(objectName);
  setFixedWidth(width);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(theme::space::xxl, theme::sizes::preferences::dialogTopMargin, theme::space::xxl,
                             theme::space::xl);
  column->setSpacing(theme::space::ml);
  auto* head = new QHBoxLayout;
  // Title case would change the spelling of a user name, so titles that contain one can ask to be
  // left as written.
  title_ = AppText::h3(title, {.caseType = titleAsWritten ? AppTextCaseType::none : AppTextCaseType::titleCase}, this);
  title_->setObjectName(objectName + QStringLiteral(".title"));
  // The stretch gives the title all spare width and keeps the close button at the right edge.
  head->addWidget(title_, 1);
  auto* close = new PreferenceIconButton(PreferenceGlyph::close, 20, iconGreyColor, preferences_strings::close, this);
  close->setObjectName(objectName + QStringLiteral(".close"));
  connect(close, &QAbstractButton::clicked, this, [this] { dismiss(); });
  head->addWidget(close, 0, Qt::AlignTop);
  column->addLayout(head);
  content_ = new QVBoxLayout;
  content_->setSpacing(theme::space::m);
  column->addLayout(content_);
  buttons_ = new QHBoxLayout;
  buttons_->setSpacing(theme::space::ml);
  column->addLayout(buttons_);
}

// Takes over the dialog in both cases: without a host it is deleted at once, so the caller must
// not count on the pointer afterwards.
void PreferencesDialog::open(const QWidget* context, PreferencesDialog* dialog, bool barrierDismissible) {
  ModalHost* host = modalHostOf(context);
  if (!host) {
    delete dialog;
    return;
  }
  host->open(dialog, ModalOptions{.barrierDismissible = barrierDismissible});
}

void PreferencesDialog::close() {
  // Does nothing when no host is found for the dialog.
  if (ModalHost* host = modalHostOf(this)) host->close(this);
}

}  // namespace vx::views
