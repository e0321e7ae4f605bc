#pragma once

#include <QObject>
#include <QString>
#include <chrono>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

namespace vx::platform::qt_media {

// The end of one wait on a media object: success, or a failure text. It settles once, so the
// waiting coroutine is resumed once however many of the object's signals report the end.
class MediaOutcome : public QObject {
  Q_OBJECT
public:
  void succeed() { settle(QString()); }
  void fail(const QString& why) { settle(why.isEmpty() ? QStringLiteral("unknown error") : why); }
  bool settled = false;
  QString failure;
  QString value;
signals:
  void done();

private:
  void settle(const QString& why) {
    if (settled) return;
    settled = true;
    failure = why;
    emit done();
  }
};

// Waits for `outcome` for at most `timeout`; throws Error(code, text) for a failure or the time-out.
template <class Error>
QCoro::Task<> waitForOutcome(MediaOutcome* outcome, std::chrono::milliseconds timeout, QString what) {
  if (!outcome->settled) {
    auto waiting = qCoro(outcome, &MediaOutcome::done, timeout);
    const auto result = co_await waiting;
    if (!result && !outcome->settled) throw Error(QStringLiteral("timeout"), what + QStringLiteral(" timed out"));
  }
  if (!outcome->failure.isEmpty()) throw Error(QStringLiteral("error"), outcome->failure);
}

}  // namespace vx::platform::qt_media
