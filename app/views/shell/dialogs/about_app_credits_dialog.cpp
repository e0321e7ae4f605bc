#include "views/shell/dialogs/about_app_credits_dialog.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/platform_services.h"
#include "views/shell/services/framed_box.h"
#include "views/shell/services/services_theme.h"
#include "views/shell/dialogs/about_app_dialog.h"
#include "views/shell/dialogs/about_strings.h"
#include "views/shared/badges/logo.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace s = strings::about;

namespace {
constexpr int logoHeight = 56;

// A heading in semibold caption text, a line's gap below it, one caption line per name with that
// gap below each, and a dialog's gap below the section.
void addCreditsSection(QVBoxLayout* column, QWidget* parent, const QString& heading, const QStringList& names) {
  // The layout passed in has its spacing set to 0, so the gaps come from here. After the last name
  // its small gap and the section's gap add up.
  column->addWidget(AppText::caption(heading, {.fontWeight = 600}, parent));
  column->addSpacing(theme::space::xxs);
  for (const QString& name : names) {
    auto* line = AppText::caption(name, {}, parent);
    // Each name line has the same object name, so a lookup by it has to expect several results.
    line->setObjectName(QStringLiteral("credits.name"));
    column->addWidget(line);
    column->addSpacing(theme::space::xxs);
  }
  column->addSpacing(theme::space::m);
}

}  // namespace

AboutAppCreditsDialog::AboutAppCreditsDialog(ScreenContext context, QString version, QString buildNumber,
                                             QWidget* parent)
    : InfoCardDialog(context, dialogWidth, parent) {
  setObjectName(QStringLiteral("creditsDialog"));
  setAccessibleName(s::credits);
  // The local variable hides the method of the same name, so the call needs "this".
  QVBoxLayout* column = this->column();
  column->addWidget(new Logo(logoHeight, this), 0, Qt::AlignHCenter);
  column->addSpacing(theme::space::m);
  column->addWidget(AppText::body(s::slogan, {.textAlign = Qt::AlignHCenter}, this));
  column->addSpacing(theme::space::m);
  column->addWidget(AppText::caption(aboutVersionText(version, buildNumber), {.textAlign = Qt::AlignHCenter}, this));
  column->addSpacing(theme::space::s);

  auto* box = new FramedBox(this);
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(theme::space::m, theme::space::m, theme::space::m, theme::space::m);
  scroll_ = new QScrollArea(box);
  scroll_->setObjectName(QStringLiteral("creditsDialog.names"));
  scroll_->setAccessibleName(s::credits);
  scroll_->setFrameShape(QFrame::NoFrame);
  // Lets the content follow the viewport's width, which matters because the horizontal scroll bar
  // is off.
  scroll_->setWidgetResizable(true);
  scroll_->setFixedHeight(boxHeight);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Has no parent yet; setWidget() below takes ownership of it.
  auto* content = new QWidget;
  auto* names = new QVBoxLayout(content);
  names->setContentsMargins(0, 0, 0, 0);
  names->setSpacing(0);
  addCreditsSection(names, content, s::conceptAndDesign, s::placeholderNames(3));
  addCreditsSection(names, content, s::acupunctureConsulting, s::placeholderNames(12));
  addCreditsSection(names, content, s::softwareEngineering, s::placeholderNames(3));
  names->addWidget(AppText::caption(s::disclaimer, {.fontWeight = 600}, content));
  names->addSpacing(theme::space::xxs);
  names->addWidget(AppText::caption(s::disclaimerText, {}, content));
  // Takes up spare height, so that the lines stay together at the top if they are shorter than the
  // box.
  names->addStretch(1);
  scroll_->setWidget(content);
  // Has to come after setWidget(), which switches the content's background filling on. With the
  // viewport's filling off as well, the frame's own background shows through.
  content->setAutoFillBackground(false);
  scroll_->viewport()->setAutoFillBackground(false);
  boxLayout->addWidget(scroll_);
  column->addWidget(box);
  column->addSpacing(theme::space::m);
  column->addWidget(AppText::caption(s::creditsCopyrightFirst + QString::number(currentYear()),
                                     {.textAlign = Qt::AlignHCenter}, this));
  column->addWidget(AppText::caption(s::creditsCopyrightSecond, {.textAlign = Qt::AlignHCenter}, this));
  column->addSpacing(theme::space::m);
  // The button's callback holds this guarded pointer, so a call after the dialog is gone does
  // nothing.
  QPointer<AboutAppCreditsDialog> self(this);
  close_ = new AppButton(ButtonType::secondary,
                         {.text = s::close,
                          .onPressed =
                              [self] {
                                if (self) self->closeFromHost();
                              }},
                         this);
  close_->setObjectName(QStringLiteral("creditsDialog.close"));
  close_->setAccessibleName(s::close);
  column->addWidget(close_, 0, Qt::AlignHCenter);
}

QCoro::Task<> showAboutAppCreditsDialog(ScreenContext context, QPointer<QWidget> view) {
  const auto* services = platform::services();
  // Without platform services or package information the version and build number stay empty, and
  // the dialog still opens.
  const auto* package = services ? services->packageInfo() : nullptr;
  const QString version = package ? package->version() : QString();
  const QString build = package ? package->buildNumber() : QString();
  // Tested before the dialog is created, because it is created without a parent and would have no
  // owner if the coroutine ended in between.
  if (!view || !view->isVisible() || !context.dialogs) co_return;
  auto* dialog = new AboutAppCreditsDialog(context, version, build);
  auto opened = openInfoCardDialog(context, dialog, /*barrierDismissible=*/true);
  co_await opened;
}

}  // namespace vx::views
