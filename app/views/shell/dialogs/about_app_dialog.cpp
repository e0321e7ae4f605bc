/*
 * Builds the About card and opens it, changing the window's size around it while nobody is logged
 * in. showAboutAppDialog() takes the About size before it creates the dialog, and the handler of
 * "Close" queues the return to the login size, so the two belong together. "Credits" opens its
 * dialog with this one as the view and leaves this one open. aboutVersionText() and currentYear()
 * also serve the Credits dialog.
 */
#include "views/shell/dialogs/about_app_dialog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "platform/platform_services.h"
#include "utils/app_state_globals.h"
#include "utils/clock.h"
#include "utils/spawn.h"
#include "utils/sqlite/database_settings.h"
#include "views/shell/dialogs/about_app_credits_dialog.h"
#include "views/shell/dialogs/about_strings.h"
#include "views/shared/badges/logo.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"
#include "views/shell/window/window_shapes.h"

namespace vx::views {
namespace s = strings::about;

namespace {
constexpr int logoHeight = 56;
constexpr int makerLogoWidth = 100;
constexpr int bottomGap = 60;
}  // namespace

QString aboutVersionText(const QString& version, const QString& buildNumber) {
  // Version "2.4" and build "31" give "Version 2.4 (31)"; with both empty the brackets remain,
  // with nothing between them.
  return s::versionPrefix + version + QStringLiteral(" (") + buildNumber + QLatin1Char(')');
}

int currentYear() {
  using namespace std::chrono;
  // The application clock has to count from the start of 1970 in UTC, as fromMSecsSinceEpoch()
  // does. The date is then local: 23:30 UTC on 31 December 2024 gives 2025 in a zone one hour
  // ahead.
  const qint64 ms = duration_cast<milliseconds>(clock().now().time_since_epoch()).count();
  return QDateTime::fromMSecsSinceEpoch(ms).date().year();
}

AboutAppDialog::AboutAppDialog(ScreenContext context, QString version, QString buildNumber, QWidget* parent)
    : InfoCardDialog(context, dialogWidth, parent) {
  setObjectName(QStringLiteral("aboutDialog"));
  setAccessibleName(QStringLiteral("About Veltrix Clinical Suite"));
  QVBoxLayout* column = this->column();
  // The bottom gap reaches the card's lower edge.
  column->setContentsMargins(theme::cardPadding, theme::cardPadding, theme::cardPadding, 0);
  column->addWidget(new Logo(logoHeight, this), 0, Qt::AlignHCenter);
  column->addSpacing(theme::space::m);
  column->addWidget(AppText::body(s::developerLine, {.textAlign = Qt::AlignHCenter}, this));
  copyright_ = AppText::caption(s::copyrightPrefix + QString::number(currentYear()) + s::copyrightSuffix,
                                {.textAlign = Qt::AlignHCenter}, this);
  copyright_->setObjectName(QStringLiteral("aboutDialog.copyright"));
  column->addWidget(copyright_);
  column->addWidget(AppText::caption(s::patentNotice, {.textAlign = Qt::AlignHCenter}, this));
  column->addSpacing(theme::space::s);
  column->addWidget(AppText::caption(s::webAddress, {.textAlign = Qt::AlignHCenter}, this));
  column->addSpacing(theme::space::s);
  auto* row = new QHBoxLayout;
  // This stretch and the one after the buttons share the spare width, which centres the pair.
  row->addStretch(1);
  QPointer<AboutAppDialog> self(this);
  credits_ = new AppButton(ButtonType::primary,
                           {.text = s::credits,
                            .onPressed =
                                [self] {
                                  // Spawned, because a click handler cannot wait for the dialog to
                                  // close. Credits tests the view it gets, so it opens only while
                                  // this dialog is visible.
                                  if (self)
                                    spawn(showAboutAppCreditsDialog(self->context(), QPointer<QWidget>(self.data())));
                                }},
                           this);
  credits_->setObjectName(QStringLiteral("aboutDialog.credits"));
  credits_->setAccessibleName(s::credits);
  close_ = new AppButton(ButtonType::secondary,
                         {.text = s::close,
                          .onPressed =
                              [self] {
                                if (!self) return;
                                // The resize below is queued on the application object and
                                // captures nothing, so it still runs if the dialog has been
                                // deleted by then.
                                self->closeFromHost();
                                // After the next frame, the login size again.
                                QMetaObject::invokeMethod(
                                    QCoreApplication::instance(),
                                    [] {
                                      // The login state is read when the queued call runs, not at
                                      // the click. With a user logged in the window keeps its
                                      // size.
                                      if (!loggedIn()) configureSmallWindow();
                                    },
                                    Qt::QueuedConnection);
                              }},
                         this);
  close_->setObjectName(QStringLiteral("aboutDialog.close"));
  close_->setAccessibleName(s::close);
  row->addWidget(credits_);
  row->addSpacing(theme::space::m);
  row->addWidget(close_);
  row->addStretch(1);
  column->addLayout(row);

  // The bottom gap: the maker's picture on the left, the version on the right.
  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(0, 0, 0, theme::space::ml);
  auto* maker = new QLabel(this);
  maker->setObjectName(QStringLiteral("aboutDialog.makerLogo"));
  const QPixmap picture(assetFilePath(s::makerLogoAsset));
  // Keeps the proportions: a picture of 400 x 120 becomes 100 x 30. If it cannot be loaded, the
  // label stays empty but still takes its 100 of width.
  if (!picture.isNull()) maker->setPixmap(picture.scaledToWidth(makerLogoWidth, Qt::SmoothTransformation));
  maker->setFixedWidth(makerLogoWidth);
  bottom->addWidget(maker, 0, Qt::AlignBottom | Qt::AlignLeft);
  bottom->addStretch(1);
  version_ = AppText::caption(aboutVersionText(version, buildNumber), {}, this);
  version_->setObjectName(QStringLiteral("aboutDialog.version"));
  bottom->addWidget(version_, 0, Qt::AlignBottom | Qt::AlignRight);
  auto* gap = new QWidget(this);
  // The 60 include the layout's bottom margin, so the picture and the version have 60 less that
  // margin to stand in.
  gap->setFixedHeight(bottomGap);
  // Setting the layout also makes the gap widget the parent of the picture and version labels,
  // which were created as children of the dialog.
  gap->setLayout(bottom);
  column->addWidget(gap);
}

QCoro::Task<> showAboutAppDialog(ScreenContext context, QPointer<QWidget> view) {
  const auto* services = platform::services();
  // Either pointer may be null; the version and build number are then empty strings.
  const auto* package = services ? services->packageInfo() : nullptr;
  const QString version = package ? package->version() : QString();
  const QString build = package ? package->buildNumber() : QString();
  // Tested before the resize, so that a view that is gone or hidden does not change the window.
  if (!view || !view->isVisible()) co_return;
  if (!loggedIn()) configureAboutAppSizeWindow();
  // Tested again, because the window may just have been changed, and before the dialog is created,
  // as it has no parent to delete it.
  if (!view || !view->isVisible() || !context.dialogs) co_return;
  auto* dialog = new AboutAppDialog(context, version, build);
  // A click outside would close the dialog without the handler of "Close", and the window would
  // keep the About size.
  auto opened = openInfoCardDialog(context, dialog, /*barrierDismissible=*/false);
  co_await opened;
}

}  // namespace vx::views
