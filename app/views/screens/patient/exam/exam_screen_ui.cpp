/*
 * Connects the exam's logic to the widgets of one window. `KitExamUi::of` finds or creates the
 * window's single holder, and `ui()` hands out plain pointers to the context's ports and to the
 * dialog and prompt objects the holder owns. Those dialog objects keep only a guarded pointer to
 * the window and look up its modal host at each call, so a request made without a host opens
 * nothing. Closing also goes through the host, which the notice reaches as its parent widget.
 */
#include "views/screens/patient/exam/exam_screen_ui.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "views/screens/patient/exam/exam_glyphs.h"
#include "views/screens/patient/exam/exam_screen_strings.h"
#include "views/screens/patient/exam/exam_screen_style.h"
#include "exam_flow/probe_name_dialog.h"
#include "views/screens/patient/exam/new_exam_confirm_change_mode_popover.h"
#include "views/screens/patient/exam/update_probe_name_dialog.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/overlays/modal_host_of.h"
#include "views/shared/text/app_text.h"

namespace vx::exam {

namespace {

// The constructor sets this name and `of` searches for it; if the two differed, each call to `of`
// would create another holder.
const QString holderName = QStringLiteral("kitExamUi");

}  // namespace

// Translates the request field by field into the kit's options. The callbacks are moved out of
// `alert`, which is taken by value, while its message and title stay intact for the final call.
void showExamAppAlert(const QWidget* context, providers::AppAlertRequest alert) {
  views::AppAlertOptions options;
  options.barrierDismissible = alert.barrierDismissible;
  options.caseType = alert.titleAsWritten ? views::AppTextCaseType::none : views::AppTextCaseType::titleCase;
  options.cancelButtonText = alert.cancelButtonText;
  options.confirmButtonText = alert.confirmButtonText;
  // Only the success check is mapped to a picture; with another icon value the options keep their
  // default.
  if (alert.icon == providers::AlertIcon::successCheck)
    options.icon = new ExamIcon(ExamGlyph::checkCircle, 80, restoredGreenColor);
  options.onCancel = std::move(alert.onCancel);
  options.onConfirm = std::move(alert.onConfirm);
  views::showAppAlert(context, alert.message, alert.title, std::move(options));
}

class KitExamUi::Dialogs final : public ExamDialogs {
public:
  explicit Dialogs(QWidget* window) : window_(window) {}
  void showProbeNotFound() override {
    if (views::ModalHost* host = views::modalHostOf(window_)) host->open(new ProbeNotFoundNotice);
  }
  void showChangeModeConfirmation(providers::ExamMode mode, bool keepScreeningMode,
                                  std::function<void()> onSwitch) override {
    // Once the window is gone no question is asked, and `onSwitch` is dropped without running.
    if (window_) exam::showChangeModeConfirmation(window_, mode, keepScreeningMode, std::move(onSwitch));
  }

private:
  QPointer<QWidget> window_;
};

// Remembers which view shows which dialog, because the exam's logic closes by `ProbeNameDialog`
// while the modal host closes by widget.
class KitExamUi::NameDialogs final : public ProbeNameDialogHost {
public:
  explicit NameDialogs(QWidget* window) : window_(window) {}
  bool hasRootContext() const override { return views::modalHostOf(window_) != nullptr; }
  void open(std::shared_ptr<ProbeNameDialog> dialog) override {
    views::ModalHost* host = views::modalHostOf(window_);
    if (!host) return;
    auto* view = new UpdateProbeNameDialog(std::move(dialog));
    // Recorded before the host opens it, so a close that arrives during opening already finds the
    // view.
    open_.append(view);
    host->open(view, views::ModalOptions{.barrierDismissible = false});
  }
  void close(const ProbeNameDialog& dialog) override {
    views::ModalHost* host = views::modalHostOf(window_);
    // Walks backwards so that removing an entry leaves the indexes still to visit unchanged: after
    // removing 1 of 0 to 2, entry 0 is still at 0. Entries whose view has been destroyed pass the
    // test below and are dropped too. The entry leaves the list before the host is asked to close
    // the view.
    for (qsizetype i = open_.size() - 1; i >= 0; --i) {
      QPointer<UpdateProbeNameDialog> view = open_[i];
      if (view && view->dialog().get() != &dialog) continue;
      open_.removeAt(i);
      if (view && host) host->close(view);
    }
  }

private:
  QPointer<QWidget> window_;
  QList<QPointer<UpdateProbeNameDialog>> open_;
};

// Being a QObject child of the window ties the holder's life to the window, not to the screen that
// first asked for it.
KitExamUi::KitExamUi(const views::ScreenContext& context, QWidget* window)
    : QObject(window),
      ports_(context.ui),
      dialogs_(std::make_unique<Dialogs>(window)),
      nameDialogs_(std::make_unique<NameDialogs>(window)),
      prompts_(std::make_unique<ExamVoicePrompts>(*context.container)) {
  setObjectName(holderName);
}

// Defined here because the unique pointers need the complete `Dialogs` and `NameDialogs` types to
// delete them.
KitExamUi::~KitExamUi() = default;

// `context` counts only on the call that creates the holder; later calls get the existing one with
// its first ports. `anchor` must already sit in its final window, since a widget without a parent
// is its own window and would get its own holder.
KitExamUi& KitExamUi::of(const views::ScreenContext& context, QWidget* anchor) {
  QWidget* window = anchor->window();
  if (auto* existing = window->findChild<KitExamUi*>(holderName, Qt::FindDirectChildrenOnly)) return *existing;
  return *new KitExamUi(context, window);
}

// The returned pointers own nothing: dialogs, prompts and name dialogs are valid only while this
// holder lives.
ExamUi KitExamUi::ui() {
  return ExamUi{.navigator = ports_.navigator,
                .toasts = ports_.toasts,
                .alerts = ports_.alerts,
                .loading = ports_.loading,
                .dialogs = dialogs_.get(),
                .prompts = prompts_.get(),
                .nameDialogs = nameDialogs_.get()};
}

ProbeNotFoundNotice::ProbeNotFoundNotice(QWidget* parent)
    : Card(parent, Look{.radius = style::restartDialogRadius, .edgeToEdge = true}) {
  setObjectName(QStringLiteral("probeNotFound"));
  setAttribute(Qt::WA_TranslucentBackground);
  // Escape reaches the notice only while it has keyboard focus, which `showEvent` requests each
  // time it is shown.
  setFocusPolicy(Qt::StrongFocus);
  auto* column = new QVBoxLayout(this);
  // The side margins are doubled: 48 left and right against 24 above and below.
  column->setContentsMargins(style::restartDialogPadding * 2, style::restartDialogPadding,
                             style::restartDialogPadding * 2, style::restartDialogPadding);
  auto* text = views::AppText::h2(screenStrings::probeNotFound,
                                  {.textAlign = Qt::AlignCenter, .caseType = views::AppTextCaseType::none}, this);
  column->addWidget(text);
  setAccessibleName(screenStrings::probeNotFound);
}

// Relies on the layout set in the constructor, so the size is that of the text plus the margins.
QSize ProbeNotFoundNotice::sizeHint() const { return layout()->sizeHint(); }

void ProbeNotFoundNotice::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  setFocus(Qt::OtherFocusReason);
}

void ProbeNotFoundNotice::mousePressEvent(QMouseEvent*) { dismiss(); }

void ProbeNotFoundNotice::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) dismiss();
  else QWidget::keyPressEvent(event);
}

// Works only while the modal host is the direct parent; under another parent nothing happens.
void ProbeNotFoundNotice::dismiss() {
  if (auto* host = qobject_cast<views::ModalHost*>(parentWidget())) host->close(this);
}

}  // namespace vx::exam
