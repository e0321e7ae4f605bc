#include "views/shared/files/nimbrel_file_open_wrapper.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace vx::views {

NimbrelFileOpenWrapper::NimbrelFileOpenWrapper(const QString& fileId, bool patientFile, Builder builder,
                                               QWidget* parent)
    : QWidget(parent),
      builder_(std::move(builder)),
      opener_(new CloudFileOpener(fileId, patientFile, this)),
      layout_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("nimbrelFileOpen"));
  setAccessibleName(tr("Open file"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  layout_->setContentsMargins(0, 0, 0, 0);
  connect(opener_, &CloudFileOpener::changed, this, &NimbrelFileOpenWrapper::render);
  render();
}

void NimbrelFileOpenWrapper::render() {
  const CloudFileState& s = opener_->state();
  QWidget* next = builder_ ? builder_(s.isRetrieving, s.progress, s.errorMessage) : nullptr;
  if (child_) child_->deleteLater();
  child_ = next;
  if (child_) {
    child_->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout_->addWidget(child_);
  }
}

void NimbrelFileOpenWrapper::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) opener_->open();
  QWidget::mouseReleaseEvent(event);
}

void NimbrelFileOpenWrapper::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    opener_->open();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace vx::views
