/*
 * Shows the licence agreement in a modal card, either to read or to accept, and offers a page that
 * runs it as a route. In must-accept mode, scrolling sets reachedEnd_, the checkbox sets agreed_
 * and a running request sets submitting_; render() derives the state of both controls from these
 * flags, so each change to one is followed by a render(). _acceptEula() records the acceptance and
 * then closes through _closeDialog(), which the Close button of read mode uses directly. The
 * coroutines hold the dialog or page by QPointer, since either can be destroyed during a wait.
 */
#include "views/shell/dialogs/license_app_dialog.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QScrollBar>
#include <QVBoxLayout>

#include "providers/external_validation.h"
#include "providers/tenant_info_provider.h"
#include "utils/after_frame.h"
#include "utils/app_state_globals.h"
#include "utils/clock.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/router/app_router.h"
#include "views/router/route_table.h"
#include "views/shared/badges/logo.h"
#include "views/shared/buttons/app_button.h"
#include "views/shell/dialogs/license_eula_content.h"
#include "views/shell/dialogs/license_eula_text.h"
#include "views/shared/text/app_text.h"
#include "views/shared/text/app_text_style.h"
#include "views/shared/theme/theme.h"
#include "views/shared/theme/scale_of.h"
#include "views/shell/window/window_shapes.h"

namespace vx::views {

namespace {
// Home and End move a scroll area to its ends.
class ScrollEndKeys : public QObject {
public:
  ScrollEndKeys(QScrollBar* bar, QObject* parent) : QObject(parent), bar_(bar) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_End || key == Qt::Key_Home) {
        bar_->setValue(key == Qt::Key_End ? bar_->maximum() : bar_->minimum());
        // Reporting the key as handled keeps the scroll area from acting on it as well.
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  QScrollBar* bar_;
};
}  // namespace
namespace {

constexpr int logoHeight = 48;
constexpr double boxRadius = 10;
constexpr int boxMarginX = 12;
constexpr int boxMarginY = 10;

// An exception_ptr cannot be inspected directly, so the error is thrown again to sort it by type.
// Anything not derived from std::exception has no text to read and gets the fixed one.
QString errorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

// The agreement's frame: a thin light grey border at half opacity with round corners.
class AgreementFrame : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor border = lightGreyColor;
    border.setAlphaF(0.5);
    p.setPen(QPen(border, 1));
    p.setBrush(Qt::NoBrush);
    // A pen 1 wide is centred on its path, so the half-pixel inset keeps the whole line inside the
    // widget: at a width of 100 the path runs from 0.5 to 99.5 and the line covers 0 to 100.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), boxRadius, boxRadius);
  }
};

}  // namespace

EulaAgreementCheckbox::EulaAgreementCheckbox(bool checked, bool enabled, std::function<void(bool)> onChanged,
                                             QWidget* parent)
    : QAbstractButton(parent), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("eula.agree"));
  setText(strings::eulaIAgree);
  setAccessibleName(strings::eulaIAgree);
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // nextCheckState() is overridden to do nothing, so a click leaves the state alone and
  // isChecked() is still the old value here. An unchecked box therefore asks for true.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onChanged_) onChanged_(!isChecked());
  });
  // A screen reader's toggle changes the state without a click: it asks the owner the same way.
  connect(this, &QAbstractButton::toggled, this, [this](bool on) {
    if (showing_) return;
    // The owner decides; its answer comes back through show(). A locked box stays as it was.
    showing_ = true;
    // Puts the former state back. This emits toggled again, and showing_ makes that nested call
    // return at once instead of asking the owner a second time.
    setChecked(!on);
    showing_ = false;
    if (isEnabled() && onChanged_) onChanged_(on);
  });
  show(checked, enabled);
}

// Takes over the owner's values. showing_ marks the change as the owner's own, so that the toggled
// handler neither reverts it nor reports it back.
void EulaAgreementCheckbox::show(bool checked, bool enabled) {
  showing_ = true;
  setChecked(checked);
  showing_ = false;
  setEnabled(enabled);
  update();
}

QSize EulaAgreementCheckbox::sizeHint() const {
  const QFontMetrics metrics(AppTextStyle::body().font(theme::designScaleOf(this).textScale()));
  // The label starts at boxSize + labelGap, as in paintEvent(), so the two must change together. A
  // label 40 wide gives 14 + 6 + 40 + 2 = 62.
  return QSize(boxSize + labelGap + metrics.horizontalAdvance(text()) + 2, std::max(boxSize, metrics.height()) + 4);
}

void EulaAgreementCheckbox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(1, (height() - boxSize) / 2.0, boxSize - 2, boxSize - 2);
  p.setPen(QPen(slateColor, 1.5));
  p.setBrush(isChecked() ? QBrush(slateColor) : QBrush(Qt::NoBrush));
  p.drawRoundedRect(box, 1, 1);
  if (isChecked()) {
    QPainterPath tick;
    // The points are fractions of the box, so the tick scales with boxSize. In the 12 wide box it
    // starts 2.64 from the left, turns at 5.04 and ends at 9.36.
    tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
    tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
    tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
  }
  // Set only after the box and tick are drawn, so a disabled checkbox dims its label alone.
  p.setOpacity(isEnabled() ? 1.0 : disabledLabelOpacity);
  p.setPen(slateColor);
  p.setFont(AppTextStyle::body({.color = slateColor}).font(theme::designScaleOf(this).textScale()));
  p.drawText(QRectF(boxSize + labelGap, 0, width() - boxSize - labelGap, height()), Qt::AlignVCenter | Qt::AlignLeft,
             text());
}

LicenseAppDialog::LicenseAppDialog(ScreenContext context, bool mustAcceptEulaToContinue, AcceptEula acceptEula,
                                   Content content, QWidget* parent)
    : InfoCardDialog(context, dialogWidth, parent),
      mustAccept_(mustAcceptEulaToContinue),
      acceptEula_(std::move(acceptEula)) {
  // With neither a function nor a container, acceptEula_ stays empty; _acceptEula() then reports
  // that as a failed acceptance. The container is held as a plain pointer and has to outlive the
  // dialog's use of it.
  if (!acceptEula_ && context.container) {
    state::ProviderContainer* container = context.container;
    acceptEula_ = [container] { return container->notifier(providers::tenantInfoProvider).acceptEula(); };
  }
  setObjectName(QStringLiteral("eula"));
  setAttribute(Qt::WA_NoSystemBackground);
  // The end is checked once after the first frame: an agreement that fits unlocks the box at once.
  afterFirstPaint(this, [this] { _updateScrollEndState(); });
  setAccessibleName(strings::eulaLicenseAgreement);
  QVBoxLayout* column = this->column();

  auto* logo = new Logo(logoHeight, this);
  logo->setObjectName(QStringLiteral("eula.logo"));
  column->addWidget(logo, 0, Qt::AlignHCenter);
  column->addSpacing(theme::space::s);
  for (const auto& [name, text] : {std::pair{"eula.tagline", strings::eulaTagline},
                                   std::pair{"eula.licenseAgreement", strings::eulaLicenseAgreement}}) {
    auto* line = AppText::body(text, {.textAlign = Qt::AlignHCenter}, this);
    line->setObjectName(QString::fromLatin1(name));
    column->addWidget(line);
  }
  column->addSpacing(theme::space::m);
  auto* careful = AppText::body(strings::eulaReadCarefully, {.textAlign = Qt::AlignHCenter}, this);
  careful->setObjectName(QStringLiteral("eula.readCarefully"));
  column->addWidget(careful);
  column->addSpacing(theme::space::s);

  auto* frame = new AgreementFrame(this);
  frame->setObjectName(QStringLiteral("eula.frame"));
  frame->setFixedHeight(boxHeight);
  auto* frameColumn = new QVBoxLayout(frame);
  frameColumn->setContentsMargins(boxMarginX, boxMarginY, boxMarginX, boxMarginY);
  scroll_ = new QScrollArea(frame);
  scroll_->setObjectName(QStringLiteral("eula.scroll"));
  scroll_->setAccessibleName(strings::eulaLicenseAgreement);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* text = new QWidget;
  text->setObjectName(QStringLiteral("eula.content"));
  text->setAutoFillBackground(true);
  QPalette white = text->palette();
  white.setColor(QPalette::Window, Qt::white);
  text->setPalette(white);
  auto* textColumn = new QVBoxLayout(text);
  textColumn->setContentsMargins(0, 0, 0, 0);
  textColumn->setSpacing(0);
  for (QWidget* view : content ? content() : buildVeltrixClinicalSuiteEulaContent()) textColumn->addWidget(view);
  textColumn->addStretch();
  makeEulaTextSelectable(text);
  scroll_->setWidget(text);
  frameColumn->addWidget(scroll_);
  column->addWidget(frame);
  // valueChanged comes only when the position moves. Text that fits never moves, which is why the
  // check after the first frame is needed too.
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &LicenseAppDialog::_onScroll);
  // The agreement reads with the keyboard too: it takes the focus first, the arrows and pages
  // scroll it (the scroll area's own keys), Home and End go to its ends.
  scroll_->setFocusPolicy(Qt::StrongFocus);
  // The scroll area owns the filter, so the filter and the bar it points to go with it.
  scroll_->installEventFilter(new ScrollEndKeys(scroll_->verticalScrollBar(), scroll_));
  setFocusProxy(scroll_);

  column->addSpacing(theme::space::ml);
  // Just one of the two sets of controls is created. The pointers of the other stay null, and
  // render() tests for that.
  if (mustAccept_) {
    checkbox_ = new EulaAgreementCheckbox(
        false, false, [this](bool value) { setAgreed(value); }, this);
    column->addWidget(checkbox_, 0, Qt::AlignHCenter);
    column->addSpacing(theme::space::s);
    accept_ = new AppButton(ButtonType::primary,
                            {.text = strings::eulaAccept,
                             .onPressed =
                                 [this] {
                                   // A dimmed "Accept" does nothing.
                                   if (mustAccept_ && agreed_ && !submitting_)
                                     spawn(_acceptEula(QPointer<LicenseAppDialog>(this)));
                                 }},
                            this);
    accept_->setObjectName(QStringLiteral("eula.accept"));
    column->addWidget(accept_, 0, Qt::AlignHCenter);
  } else {
    close_ = new AppButton(
        ButtonType::secondary,
        {.text = strings::eulaClose, .onPressed = [this] { spawn(_closeDialog(QPointer<LicenseAppDialog>(this))); }},
        this);
    close_->setObjectName(QStringLiteral("eula.close"));
    column->addWidget(close_, 0, Qt::AlignHCenter);
  }
  render();
}

void LicenseAppDialog::render() {
  // The box is locked during a request as well, so the agreement cannot be withdrawn while its
  // acceptance is being recorded.
  if (checkbox_) checkbox_->show(agreed_, reachedEnd_ && !submitting_);
  if (accept_) accept_->setDimmed(!(mustAccept_ && agreed_ && !submitting_));
}

void LicenseAppDialog::setAgreed(bool agreed) {
  agreed_ = agreed;
  render();
}

void LicenseAppDialog::_onScroll() { _updateScrollEndState(); }

void LicenseAppDialog::_updateScrollEndState() {
  const QScrollBar* bar = scroll_->verticalScrollBar();
  const int maximum = bar->maximum();
  // With a maximum of 1000 the end begins at 976, while 975 is still short of it. A maximum of 0
  // means there is nothing to scroll.
  const bool atEnd = maximum <= 0 || bar->value() >= maximum - endTolerance;
  // reachedEnd_ is never set back, so scrolling up again does not lock the box.
  if (!atEnd || reachedEnd_) return;
  reachedEnd_ = true;
  render();
}

QCoro::Task<> LicenseAppDialog::_acceptEula(QPointer<LicenseAppDialog> self) {
  if (!self) co_return;
  // Set before the first wait, so a second press of "Accept" during the request starts nothing.
  self->submitting_ = true;
  self->render();
  // Collects every way to fail in one place: no function set, a function that throws at the call,
  // and a task that ends with an error.
  std::exception_ptr failure;
  try {
    if (!self->acceptEula_) throw std::logic_error("The agreement dialog has no way to record the acceptance.");
    auto accepting = self->acceptEula_();
    co_await accepting;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // Kept here: the handler of uncaught errors would take a logged-out user to the fatal-error
    // screen in place of this dialog, which must stay for another try.
    const QString text = errorText(failure);
    Logger::error(strings::eulaAcceptFailedLog + text, {.type = LogType::local});
    // Tested after logging, so the failure is on record even when the dialog is already gone.
    if (!self) co_return;
    // agreed_ is left as it was, so the box stays checked and "Accept" can be pressed again
    // straight away.
    self->submitting_ = false;
    self->render();
    providers::showErrorSnackBar(self->context().ui.toasts, text, /*persistDialogError=*/false);
    co_return;
  }
  // A dialog that was closed or hidden meanwhile is not closed again, and the window keeps its
  // shape.
  if (!self || !self->isVisible()) co_return;
  auto closing = _closeDialog(self);
  co_await closing;
  // submitting_ stays set through the closing pause, which keeps "Accept" inert until then.
  // Usually the dialog is destroyed by now; the flag matters only if it still exists.
  if (self) {
    self->submitting_ = false;
    self->render();
  }
}

QCoro::Task<> LicenseAppDialog::_closeDialog(QPointer<LicenseAppDialog> self) {
  // The card goes first and the window changes its shape after the pause. Whether someone is
  // logged in is asked only then, and that part runs even if the dialog no longer exists.
  if (self) self->closeFromHost();
  auto pause = delay(closePause);
  co_await pause;
  if (!loggedIn()) configureSmallWindow();
}

LicenseAppPage::LicenseAppPage(const ScreenContext& context, bool mustAcceptEulaToContinue, QWidget* parent)
    : QWidget(parent), context_(context), mustAccept_(mustAcceptEulaToContinue) {
  setObjectName(QStringLiteral("licensePage"));
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TranslucentBackground);
}

void LicenseAppPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget gets a show event each time it is shown again; the flag keeps the page from opening a
  // second dialog.
  if (opened_) return;
  opened_ = true;
  spawn(run(QPointer<LicenseAppPage>(this)));
}

QCoro::Task<> LicenseAppPage::run(QPointer<LicenseAppPage> self) {
  // A QCoro task runs from the call up to its first wait, so the page still exists here. The
  // context is copied because it is needed after the wait, when the page may be gone.
  const ScreenContext context = self->context_;
  auto shown = showLicenseAppDialog(context, QPointer<QWidget>(self.data()), self->mustAccept_);
  co_await shown;
  // The route goes with its dialog, unless something else took its place meanwhile.
  if (self && context.router && context.router->current().route &&
      context.router->current().route->name == routes::license)
    context.router->pop();
}

QCoro::Task<> showLicenseAppDialog(ScreenContext context, QPointer<QWidget> view, bool mustAcceptEulaToContinue,
                                   LicenseAppDialog::AcceptEula acceptEula) {
  // The message that led here (the first user's "You created your first user successfully!")
  // stays on screen while the agreement opens.
  if (!loggedIn()) configureAboutAppSizeWindow(/*isEulaDialog=*/true, /*closeToasts=*/false);
  // The page may have been hidden or destroyed by now, and openInfoCardDialog() needs a dialog
  // host. Otherwise the coroutine ends at once, and LicenseAppPage::run() goes on as if the dialog
  // had closed.
  if (!view || !view->isVisible() || !context.dialogs) co_return;
  auto* dialog = new LicenseAppDialog(context, mustAcceptEulaToContinue, std::move(acceptEula));
  auto opened = openInfoCardDialog(context, dialog, /*barrierDismissible=*/false);
  co_await opened;
}

}  // namespace vx::views
