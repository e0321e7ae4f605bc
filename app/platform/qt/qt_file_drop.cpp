/*
 * Turns the drag and drop events of one window into signals. The constructor makes the window
 * accept drops and installs this object as its event filter; from then on the events arrive in
 * eventFilter before the window sees them, and the destructor takes the filter off again.
 */
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include "platform/qt/qt_services.h"

namespace vx::platform::qt {
namespace {

class QtFileDrop final : public FileDrop {
public:
  explicit QtFileDrop(QWidget* window) : window_(window) {
    if (window_) {
      window_->setAcceptDrops(true);
      window_->installEventFilter(this);
    }
  }
  ~QtFileDrop() override {
    if (window_) window_->removeEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    switch (event->type()) {
      case QEvent::DragEnter: {
        auto* e = static_cast<QDragEnterEvent*>(event);
        // A drag without URLs, such as plain text, is left to the window's own handling.
        if (!e->mimeData()->hasUrls()) return false;
        e->acceptProposedAction();
        emit dragEntered(e->position().toPoint());
        return true;
      }
      case QEvent::DragLeave: emit dragExited(); return true;
      case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        QStringList paths;
        for (const QUrl& url : e->mimeData()->urls())
          if (url.isLocalFile()) paths << url.toLocalFile();
        e->acceptProposedAction();
        // Web links are left out of the paths; a drop holding nothing else is consumed without a
        // signal.
        if (!paths.isEmpty()) emit filesDropped(paths, e->position().toPoint());
        return true;
      }
      default: return false;
    }
  }

private:
  // Not owned. It turns null when the window is destroyed first, so the destructor does not touch
  // a dead widget.
  QPointer<QWidget> window_;
};

}  // namespace

std::unique_ptr<FileDrop> createFileDrop(QWidget* window) { return std::make_unique<QtFileDrop>(window); }

}  // namespace vx::platform::qt
