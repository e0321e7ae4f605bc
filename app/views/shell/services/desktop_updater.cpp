#include "views/shell/services/desktop_updater.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "data_layer/downloads/release_installer.h"
#include "data_layer/exceptions/network_exception.h"
#include "platform/platform_services.h"
#include "providers/new_update_notified_provider.h"
#include "providers/update_reminder_snooze_provider.h"
#include "state/state.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/router/navigator_key.h"
#include "views/shell/services/service_icon.h"
#include "views/shell/services/services_theme.h"
#include "views/shell/services/updater_strings.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/markdown/markdown_view.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/overlays/modal_host_of.h"
#include "views/shared/text/app_text.h"
#include "views/shared/toasts/toasts.h"

namespace vx::views {
namespace s = strings::updater;
namespace t = services_theme;
using providers::DesktopUpdateDownloadPhase;

namespace {

bool mounted(const QWidget* view) { return view && view->isVisible(); }

LoadingOverlay* loadingOverlayOf(const QWidget* context) {
  if (!context) return nullptr;
  QWidget* window = context->window();
  if (auto* self = qobject_cast<LoadingOverlay*>(window)) return self;
  return window->findChild<LoadingOverlay*>();
}

// The box around the release notes: a thin rounded border.
class NotesBox : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(t::notesBorder, t::notesBorderWidth));
    painter.setBrush(Qt::NoBrush);
    const double half = t::notesBorderWidth / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), t::notesRadius, t::notesRadius);
  }
};

}  // namespace

DesktopUpdateDialog::DesktopUpdateDialog(const AppRelease& release, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("updatePrompt"));
  setAccessibleName(s::promptTitle);
  const bool critical = release.critical.value_or(false);
  const QString notes = release.releaseNotes.value_or(QString()).trimmed();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(t::dialogPadding, t::dialogPadding, t::dialogPadding, t::dialogPadding);
  column->setSpacing(t::gap);
  column->addWidget(AppText::h1(s::promptTitle, {.caseType = AppTextCaseType::none}, this));
  versionLine_ = AppText::body(s::versionLinePrefix + release.version.value_or(QString()) + QLatin1Char('.') +
                                   (release.build ? QString::number(*release.build) : QString()) +
                                   s::versionLineMiddle + release.currentVersion.value_or(QString()) + QLatin1Char('.'),
                               {}, this);
  versionLine_->setObjectName(QStringLiteral("updatePrompt.version"));
  column->addWidget(versionLine_);
  message_ = AppText::body(critical ? s::criticalMessage : s::normalMessage,
                           {.fontWeight = critical ? std::optional<int>(700) : std::nullopt}, this);
  message_->setObjectName(QStringLiteral("updatePrompt.message"));
  column->addWidget(message_);
  column->addWidget(AppText::body(s::releaseNotes, {.fontWeight = 600}, this));

  auto* box = new NotesBox(this);
  box->setMinimumHeight(t::notesMinHeight);
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(t::gap, t::gap / 2, t::gap / 2, t::gap / 2);
  auto* scroll = new QScrollArea(box);
  scroll->setObjectName(QStringLiteral("updatePrompt.notes"));
  scroll->setAccessibleName(s::releaseNotes);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  notes_ = new MarkdownView(notes);
  scroll->setWidget(notes_);
  scroll->viewport()->setAutoFillBackground(false);
  notes_->setAutoFillBackground(false);
  boxLayout->addWidget(scroll);
  column->addWidget(box, 1);

  auto* row = new QHBoxLayout;
  row->addStretch(1);
  remind_ = new AppButton(ButtonType::text,
                          {.text = s::remindMeLater, .onPressed = [this] { emit remindLaterChosen(); }}, this);
  remind_->setObjectName(QStringLiteral("updatePrompt.remindLater"));
  remind_->setAccessibleName(s::remindMeLater);
  download_ = new AppButton(ButtonType::primary,
                            {.text = s::downloadNow, .onPressed = [this] { emit downloadChosen(); }}, this);
  download_->setObjectName(QStringLiteral("updatePrompt.download"));
  download_->setAccessibleName(s::downloadNow);
  row->addWidget(remind_);
  row->addSpacing(t::gap);
  row->addWidget(download_);
  column->addLayout(row);
  setMaximumSize(t::promptMaxWidth + 2 * t::dialogPadding, t::promptMaxHeight + 2 * t::dialogPadding);
}

QSize DesktopUpdateDialog::sizeHint() const { return maximumSize(); }

void DesktopUpdateDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(t::white);
  painter.drawRoundedRect(rect(), t::dialogRadius, t::dialogRadius);
}

QCoro::Task<> checkForUpdates(state::ProviderContainer* container, QWidget* context, bool mayPrompt, bool manual) {
  QPointer<QWidget> view(context);
  // A release found once in this run is not looked for again until "Remind Me Later", a download
  // reset or the release of the flag's provider.
  if (container->read(providers::newUpdateNotifiedProvider)) co_return;
  if (container->read(providers::desktopUpdateDownloadProvider).phase != DesktopUpdateDownloadPhase::idle) co_return;
  if (!manual && providers::isUpdateReminderSnoozed(container->read(providers::updateReminderSnoozeProvider)))
    co_return;
  QPointer<LoadingOverlay> loading = manual ? loadingOverlayOf(context) : nullptr;
  if (loading) loading->show(s::lookingForUpdates);

  providers::PendingRelease release;
  bool unreachable = false;
  std::exception_ptr failure;
  // The pending release's holder stays while it is asked, so that what it finds is kept and
  // announced even when no view watches it.
  auto keep = container->listen(providers::pendingDesktopReleaseProvider, nullptr, [] {});
  try {
    auto asking = container->notifier(providers::pendingDesktopReleaseProvider).getReleases();
    release = co_await std::move(asking);
  } catch (const data::ConnectionFailedException&) {
    unreachable = true;
  } catch (...) {
    failure = std::current_exception();
  }
  keep->cancel();
  if (manual && loading) loading->hide();
  if (unreachable) {
    if (manual && mounted(view))
      showError(view, s::checkFailedPrefix + data::ConnectionFailedException::defaultMessage());
    co_return;
  }
  if (failure) std::rethrow_exception(failure);
  if (mayPrompt && mounted(view)) showDesktopUpdateDialog(view, container, release, manual);
}

void showDesktopUpdateDialog(QWidget* context, state::ProviderContainer* container, providers::PendingRelease release,
                             bool manual) {
  if (!release) {
    if (manual)
      showWarningAlert(context, s::upToDateMessage, s::upToDateTitle,
                       {.icon = new ServiceIcon(ServiceGlyph::checkCircle, t::alertIconSize, t::upToDateGreen)});
    return;
  }
  ModalHost* host = modalHostOf(context);
  if (!host) return;
  auto* dialog = new DesktopUpdateDialog(*release);
  QPointer<QWidget> view(context);
  QPointer<ModalHost> hostGuard(host);
  QObject::connect(dialog, &DesktopUpdateDialog::remindLaterChosen, dialog, [container, dialog, hostGuard] {
    container->notifier(providers::newUpdateNotifiedProvider).set(false);
    container->notifier(providers::updateReminderSnoozeProvider).snooze();
    if (hostGuard) hostGuard->close(dialog);
  });
  QObject::connect(dialog, &DesktopUpdateDialog::downloadChosen, dialog, [container, dialog, hostGuard, view, release] {
    if (hostGuard) hostGuard->close(dialog);
    const QWidget* where = mounted(view) ? view.data() : navigatorKey().currentContext();
    showWarningAlert(where, s::downloadingMessage, s::downloadingTitle,
                     {.icon = new ServiceIcon(ServiceGlyph::cloudDownload, t::alertIconSize, t::downloadBlue)});
    spawn(runDesktopUpdateDownload(container, *release));
  });
  host->open(dialog, ModalOptions{.barrierDismissible = false});
}

QCoro::Task<> runDesktopUpdateDownload(state::ProviderContainer* container, AppRelease release,
                                       data::InstallerDownloader* downloader) {
  container->notifier(providers::desktopUpdateDownloadProvider).start();
  QString failure;
  try {
    data::InstallerDownloadProgress progress;
    progress.onHeaders = [container](int status, std::optional<qint64> length) {
      if (status == 200 && (!length || *length == 0))
        container->notifier(providers::desktopUpdateDownloadProvider).setIndeterminate();
    };
    progress.onChunk = [container](qint64 received, std::optional<qint64> length) {
      if (length && *length > 0)
        container->notifier(providers::desktopUpdateDownloadProvider).setProgress(double(received) / double(*length));
    };
    auto downloading = data::downloadReleaseInstaller(release, std::move(progress), downloader);
    const QString path = co_await std::move(downloading);
    container->notifier(providers::desktopUpdateDownloadProvider).markReady(path);
    if (navigatorKey().mounted())
      showTips(navigatorKey().currentContext(), s::downloadComplete, QStringLiteral("success"), 7);
    co_return;
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  if (navigatorKey().mounted()) showError(navigatorKey().currentContext(), s::downloadFailedPrefix + failure, 10);
  Logger::error(QStringLiteral("Desktop update download failed: ") + failure);
  container->notifier(providers::desktopUpdateDownloadProvider).reset();
}

void openDesktopUpdateInstaller(QWidget* context, const providers::DesktopUpdateDownloadData& data) {
  const QString path = data.installerPath.value_or(QString());
  showAppAlert(context, s::installMessage, s::installTitle,
               {.cancelButtonText = s::cancel,
                .cancelButtonType = ButtonType::text,
                .confirmButtonText = s::installConfirm,
                .confirmButtonType = ButtonType::primary,
                .icon = new ServiceIcon(ServiceGlyph::cloudDone, t::alertIconSize, t::downloadBlue),
                .onConfirm = [path] {
                  auto* services = platform::services();
                  auto* launcher = services ? services->urlLauncher() : nullptr;
                  auto* window = services ? services->windowManager() : nullptr;
                  const bool opened = launcher && !path.isEmpty() && launcher->launch(QUrl::fromLocalFile(path));
                  if (opened) {
                    // The installer replaces the application: end it, whatever holds the window.
                    if (window) {
                      window->setPreventClose(false);
                      window->destroy();
                    }
                    return;
                  }
                  showError(navigatorKey().currentContext(), s::couldNotOpenInstaller + s::installerDidNotOpen);
                }});
}

}  // namespace vx::views
