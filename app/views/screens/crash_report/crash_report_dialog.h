#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include <qcoro/qcorotask.h>

#include "utils/clock.h"
#include "utils/json.h"
#include "views/shared/overlays/card.h"

class QPlainTextEdit;

namespace vx::views {

class AppButton;
class AppText;
class ModalHost;

// The log entry a crash report is about: its time (UTC), the level's short text ("CRITICAL"),
// the message and the stack text.
struct CrashReportEntry {
  TimePoint time{};
  QString level;
  QString message;
  QString stack;
};

// The report the dialog sends: the run's log table ("logs" when none is stored), the entry's
// date, level, text and stack, the typed comment as it is, and the machine's description.
Json crashDialogReport(const CrashReportEntry& entry, const QString& comment);

// The dialog shown when a fault is reported while a user is logged in but no page is on screen:
// the user may add a comment; "Send & Close" sends the report and closes the application's
// window. It has no other way out. A report that cannot be sent is said in the dialog and logged
// locally; the dialog stays open so the user can press again.
class CrashReportDialog : public Card {
  Q_OBJECT
public:
  // Posts the report to the cloud service; the default is the service's "crash-report" call.
  using Send = std::function<QCoro::Task<>(Json report)>;

  static constexpr int contentWidth = 400;
  static constexpr int maxCommentLines = 8;

  explicit CrashReportDialog(CrashReportEntry entry, Send send = {}, QWidget* parent = nullptr);

  QPlainTextEdit* commentEditor() const { return comment_; }
  AppButton* sendButton() const { return send_; }
  // The line that tells of a failed send (hidden until one failed).
  AppText* failureText() const { return failure_; }
  bool isSending() const { return sending_; }

  QSize sizeHint() const override;

private:
  static QCoro::Task<> sendAndClose(QPointer<CrashReportDialog> self);
  void updateCommentHeight();
  void setSending(bool sending);

  CrashReportEntry entry_;
  Send sendReport_;
  QPlainTextEdit* comment_ = nullptr;
  AppButton* send_ = nullptr;
  AppText* failure_ = nullptr;
  bool sending_ = false;
};

// Opens the dialog over the window of `host`; a click outside it does not close it. Returns at
// once.
void showCrashReportDialog(ModalHost& host, CrashReportEntry entry, CrashReportDialog::Send send = {});

}  // namespace vx::views
