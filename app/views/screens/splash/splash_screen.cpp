/*
 * Shows the start page and passes the connectivity watch and the user's retry on to the
 * controller. Once the first frame is on screen, follow subscribes to the watch, and the values it
 * delivers set the controller working. Each changed signal leads to render, which reads the
 * controller's state afresh instead of tracking what changed. The failure and offline parts are
 * made on first need, so their pointers stay null until then. The two finished signals lead to the
 * next route through the navigator.
 */
#include "views/screens/splash/splash_screen.h"

#include <QPainter>
#include <QVBoxLayout>

#include "utils/after_frame.h"
#include "utils/bundled_fonts.h"
#include "utils/connectivity/no_internet_controller.h"
#include "utils/connectivity/offline_status.h"
#include "utils/constants/colors.h"
#include "views/router/app_router.h"
#include "views/router/route_table.h"
#include "views/screens/splash/splash_controller.h"
#include "views/screens/splash/splash_strings.h"
#include "views/shared/badges/logo.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/status/no_internet_view.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views {

SplashProgressBar::SplashProgressBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("splash.progress"));
  setFixedHeight(barHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SplashProgressBar::setProgress(double progress) {
  // The page passes the progress on at each render, so an equal value is dropped to spare a
  // repaint.
  if (progress == progress_) return;
  progress_ = progress;
  update();
}

void SplashProgressBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRectF track = QRectF(rect()).adjusted(sideMargin, 0, -sideMargin, 0);
  if (track.width() <= 0) return;
  p.fillRect(track, secondaryColor);
  QRectF bar = track;
  // The target can add up to more than 1: with a clinic the steps of one run give 1.05. At a width
  // of 560 the track is 440, and a progress of 0.5 fills 220 of it.
  bar.setWidth(track.width() * std::clamp(progress_, 0.0, 1.0));
  p.fillRect(bar, progressBarColor);
}

SplashScreen::SplashScreen(const ScreenContext& context, std::unique_ptr<SplashWork> work, QWidget* parent)
    : QWidget(parent), context_(context), controller_(new SplashController(std::move(work), this)) {
  setObjectName(QStringLiteral("splashScreen"));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  // Must come before the first render, which uses loading_ and bar_ without a null check.
  buildUi();
  connect(controller_, &SplashController::changed, this, &SplashScreen::render);
  connect(controller_, &SplashController::finished, this, [this] {
    // With no navigator the page stays where it is.
    if (context_.ui.navigator) context_.ui.navigator->goNamed(routes::userLogin);
  });
  connect(controller_, &SplashController::finishedWithoutClinic, this, [this] {
    // This machine has no clinic yet: the clinic sign-in stores one, then opens the user login.
    if (context_.ui.navigator) context_.ui.navigator->goNamed(routes::accountLogin);
  });
  render();
  // The work starts once the page is on screen, so the first frame does not wait for it; a frame
  // drawn off screen before the window shows does not count.
  afterFirstPaint(
      this, [this] { follow(); }, [this] { return window()->isVisible(); });
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::buildUi() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  loading_ = new QWidget(this);
  auto* stack = new QVBoxLayout(loading_);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  stack->addSpacing(theme::sizes::splash::logoSpace);
  logo_ = new Logo(120, loading_);
  logo_->setObjectName(QStringLiteral("splash.logo"));
  stack->addWidget(logo_, 0, Qt::AlignHCenter);
  stack->addSpacing(theme::space::xl);
  bar_ = new SplashProgressBar(loading_);
  stack->addWidget(bar_);

  // Kept for buildFailure, which inserts its block at count() - 1. Five items are in by then, so
  // index 4 falls between the bar and the stretch, which has to stay last.
  stack_ = stack;
  stack->addStretch(1);
  column->addWidget(loading_);
  column_ = column;
}

void SplashScreen::buildFailure() {
  // Made the first time the loading fails: the first frame draws no text, so it does not wait
  // for the font database.
  waitForBundledFonts();
  failure_ = new QWidget(loading_);
  auto* failure = new QVBoxLayout(failure_);
  failure->setContentsMargins(0, theme::space::ml, 0, 0);
  failure->setSpacing(theme::space::sPlus);
  failureTitle_ = AppText::h2(strings::splashLoadFailed,
                              {.textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}, failure_);
  failureTitle_->setObjectName(QStringLiteral("splash.failure"));
  failure->addWidget(failureTitle_);
  retryLine_ = AppText::body(strings::splashRetrying, {.textAlign = Qt::AlignHCenter}, failure_);
  retryLine_->setObjectName(QStringLiteral("splash.countdown"));
  failure->addWidget(retryLine_);
  retryButton_ =
      new AppButton(ButtonType::primary,
                    {.text = strings::splashRetryNow, .onPressed = [this] { controller_->retryNow(); }}, failure_);
  retryButton_->setObjectName(QStringLiteral("splash.retryNow"));
  failure->addWidget(retryButton_, 0, Qt::AlignHCenter);
  // Under the progress bar, above the stretch.
  stack_->insertWidget(stack_->count() - 1, failure_);
}

void SplashScreen::showOffline(bool shown) {
  // Hiding a message that was never made must not build it.
  if (!shown && !offline_) return;
  // Made the first time the page is offline: most starts never are.
  if (!offline_) {
    waitForBundledFonts();
    offline_ = noInternetWidget(offlineReason_, false, this);
    offline_->setObjectName(QStringLiteral("splash.offline"));
    column_->addWidget(offline_);
  }
  offline_->setVisible(shown);
}

void SplashScreen::render() {
  const auto online = controller_->online();
  // Until the watch has reported, online is empty, and both the loading part and the offline
  // message stay hidden.
  loading_->setVisible(online.value_or(false));
  showOffline(online.has_value() && !*online);
  bar_->setProgress(controller_->progressShown());
  if (!controller_->loadFailed()) {
    if (failure_) failure_->setVisible(false);
    // The countdown line and the button are left as they are, since the failure block is hidden or
    // was never made.
    return;
  }
  if (!failure_) buildFailure();
  failure_->setVisible(true);
  const auto countdown = controller_->countdown();
  // A countdown of 5 gives "Retrying in 5s…"; 0 or an empty one, as after a press on the button,
  // gives "Retrying…".
  retryLine_->setText(countdown && *countdown >= 1
                          ? strings::splashRetryingIn + QString::number(*countdown) + strings::splashSecondsSuffix
                          : strings::splashRetrying);
  retryButton_->setDimmed(controller_->retryDimmed());
}

void SplashScreen::follow() {
  onlineSubscription_ = noInternetController().internetStateChange().listen(
      this, [this](const bool& online) { controller_->setOnline(online); });
  // Without a status object the page keeps its initial reason, noNetwork.
  if (OfflineStatus* status = offlineStatus())
    reasonSubscription_ = status->offlineReasonChange().listen(this, [this](const OfflineReason& reason) {
      offlineReason_ = reason;
      // The view may not be made yet; showOffline then builds it from the stored reason.
      if (offline_) offline_->setState(reason, false);
    });
}

}  // namespace vx::views
