/*
 * Collects a comment on a fault, sends it with the log entry and closes the application's window.
 * Pressing the button spawns sendAndClose, which builds the report, waits for the Send callable
 * and then either closes the window or shows the error and enables the button again. The flag
 * sending_ keeps a second press from starting another send meanwhile. Since the dialog may be
 * destroyed during the wait, the coroutine holds it through a QPointer and tests that before
 * touching it again.
 */
#include "views/screens/crash_report/crash_report_dialog.h"

#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/platform_services.h"
#include "platform/window_manager.h"
#include "providers/app_service_actions.h"
#include "utils/device_description.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "utils/sqlite/machine_preferences.h"
#include "views/screens/crash_report/crash_report_strings.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace {

// Used for the column's margins and again in sizeHint, so the hinted width follows a change here.
constexpr int padding = 24;
constexpr int gap = 12;
constexpr int commentPadding = 10;
constexpr int cornerRadius = 12;
constexpr int commentRadius = 8;

// The light grey card around the comment.
// The grey ground of the comment field.
class CommentCard : public Card {
public:
  explicit CommentCard(QWidget* parent)
      : Card(parent, Look{.fill = grey100Color, .radius = commentRadius, .edgeToEdge = true}) {}
};

// Rethrowing is how the content of an exception_ptr is reached. The pointer must not be null; the
// caller asks only after a failure was stored. what() is read as UTF-8, and anything not derived
// from std::exception gets the fixed text.
QString errorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

}  // namespace

Json crashDialogReport(const CrashReportEntry& entry, const QString& comment) {
  QString table = machine_preferences::read(machine_preferences::loggingTableKey);
  if (table.isEmpty()) table = QStringLiteral("logs");
  // All seven keys are written each time, so an empty comment is sent as an empty string rather
  // than left out.
  Json report = Json::object();
  report["table"] = table.toStdString();
  report["date"] = logDateText(entry.time).toStdString();
  report["level"] = entry.level.toStdString();
  report["text"] = entry.message.toStdString();
  report["stack"] = entry.stack.toStdString();
  report["user_comment"] = comment.toStdString();
  report["machine_info"] = beautyDeviceInfo().toStdString();
  return report;
}

CrashReportDialog::CrashReportDialog(CrashReportEntry entry, Send send, QWidget* parent)
    : Card(parent, Look{.radius = cornerRadius, .edgeToEdge = true}),
      entry_(std::move(entry)),
      sendReport_(send ? std::move(send) : Send(providers::sendCrashReportEmail)) {
  setObjectName(QStringLiteral("crashReport"));
  setAttribute(Qt::WA_NoSystemBackground);
  setAccessibleName(strings::crashTitle);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(padding, padding, padding, padding);
  column->setSpacing(gap);

  auto* title = AppText::h2(strings::crashTitle, {.caseType = AppTextCaseType::none}, this);
  title->setObjectName(QStringLiteral("crashReport.title"));
  column->addWidget(title);
  auto* message = AppText::body(strings::crashMessage, {}, this);
  message->setObjectName(QStringLiteral("crashReport.message"));
  column->addWidget(message);

  auto* card = new CommentCard(this);
  card->setObjectName(QStringLiteral("crashReport.commentCard"));
  auto* cardColumn = new QVBoxLayout(card);
  cardColumn->setContentsMargins(commentPadding, commentPadding, commentPadding, commentPadding);
  comment_ = new QPlainTextEdit(card);
  comment_->setObjectName(QStringLiteral("crashReport.comment"));
  comment_->setAccessibleName(strings::crashCommentName);
  comment_->setPlaceholderText(strings::crashCommentHint);
  comment_->setFrameShape(QFrame::NoFrame);
  comment_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab leaves the field for the send button, in the order set below, instead of typing a tab
  // character.
  comment_->setTabChangesFocus(true);
  // Both the viewport and the style must give up their own ground for the grey card to show
  // through.
  comment_->viewport()->setAutoFillBackground(false);
  comment_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
  // Without a document margin the height worked out in updateCommentHeight covers the text lines;
  // the card's padding supplies the space around them.
  comment_->document()->setDocumentMargin(0);
  cardColumn->addWidget(comment_);
  column->addWidget(card);
  connect(comment_, &QPlainTextEdit::textChanged, this, &CrashReportDialog::updateCommentHeight);
  // textChanged has not fired yet, so this first call gives the empty field its height of one
  // line.
  updateCommentHeight();

  failure_ = AppText::body(QString(), {.color = errorRedColor}, this);
  failure_->setObjectName(QStringLiteral("crashReport.failure"));
  // A hidden widget takes no room in the column, so the dialog grows only once a failure is shown.
  failure_->hide();
  column->addWidget(failure_);

  send_ = new AppButton(ButtonType::primary,
                        {.text = strings::crashSendAndClose,
                         .onPressed = [this] { spawn(sendAndClose(QPointer<CrashReportDialog>(this))); }},
                        this);
  send_->setObjectName(QStringLiteral("crashReport.send"));
  column->addWidget(send_, 0, Qt::AlignLeft);
  setTabOrder(comment_, send_);
  // Focus given to the dialog lands in the comment field.
  setFocusProxy(comment_);
}

// Static with the pointer taken by value: the copy lives in the coroutine's frame and turns null
// if the dialog is destroyed, where a member function would be left with a dangling this.
QCoro::Task<> CrashReportDialog::sendAndClose(QPointer<CrashReportDialog> self) {
  if (!self || self->sending_) co_return;
  self->setSending(true);
  // The comment is read before the wait, so text typed while the report is on its way is not part
  // of it.
  Json report = crashDialogReport(self->entry_, self->comment_->toPlainText());
  std::exception_ptr failure;
  try {
    auto sending = self->sendReport_(std::move(report));
    co_await sending;
  } catch (...) {
    // Stored rather than handled here, so that a failed send and a failed close go through the
    // same steps below.
    failure = std::current_exception();
  }
  if (!failure) {
    // The report is on the service: the application ends with its window.
    try {
      auto* registry = platform::services();
      if (auto* window = registry ? registry->windowManager() : nullptr) window->close();
    } catch (...) {
      failure = std::current_exception();
    }
  }
  // After success sending_ stays set, so the report cannot be posted again while the window
  // closes.
  if (!failure) co_return;
  // Kept here and in the local log: the error handler would only report it with one more dialog.
  const QString text = errorText(failure);
  Logger::error(strings::crashReportSendFailedLog + text, {.type = LogType::local});
  // Tested after logging, so the failure reaches the local log even when the dialog is gone.
  if (!self) co_return;
  self->failure_->setText(strings::crashReportNotSent + text);
  self->failure_->show();
  self->setSending(false);
  // The failure line changes the size hint, and the surrounding layout has to be told to ask for
  // it again.
  self->updateGeometry();
}

void CrashReportDialog::setSending(bool sending) {
  sending_ = sending;
  send_->setEnabled(!sending);
}

void CrashReportDialog::updateCommentHeight() {
  // One line at least, eight at most; a longer comment scrolls.
  const QFontMetricsF metrics(comment_->font());
  int lines = 0;
  const QTextDocument* document = comment_->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
  lines = std::clamp(lines, 1, maxCommentLines);
  // With 3 lines, a spacing of 15.2 and a frame width of 0, 45.6 is rounded up to 46 and the
  // height is 50. Rounding up keeps the last line from being cut.
  const int height = int(std::ceil(lines * metrics.lineSpacing())) + 2 * comment_->frameWidth() + 4;
  comment_->setFixedHeight(height);
  comment_->setVerticalScrollBarPolicy(lines >= maxCommentLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// The width is fixed at 400 + 2 * 24 = 448. The height is asked for at that width because wrapped
// text grows taller as it gets narrower, and the column's answer already includes its margins.
QSize CrashReportDialog::sizeHint() const {
  const int width = contentWidth + 2 * padding;
  const QLayout* column = layout();
  return QSize(width, column->hasHeightForWidth() ? column->heightForWidth(width) : column->sizeHint().height());
}

void showCrashReportDialog(ModalHost& host, CrashReportEntry entry, CrashReportDialog::Send send) {
  auto* dialog = new CrashReportDialog(std::move(entry), std::move(send));
  host.open(dialog, ModalOptions{.barrierDismissible = false});
  // Focus follows open, when the dialog has its place in the host, so the user can type at once.
  dialog->commentEditor()->setFocus();
}

}  // namespace vx::views
