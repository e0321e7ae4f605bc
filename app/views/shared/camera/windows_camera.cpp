/*
 * Shows a live camera picture and lets the user take a photo, switch cameras or leave. render() is
 * the centre: it brings the widgets in line with the state and opens a camera when one is listed
 * and nothing stands in the way. The coroutines that list, open and close cameras change the state
 * and then call render() again, so one step leads to the next. They are handed a QPointer to the
 * page, since the page may be destroyed while they wait, and test it before touching the page
 * again. push() shows the page and waits for closed(), which carries the picture's path or
 * nothing.
 */
#include "views/shared/camera/windows_camera.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/shared/strings/media_strings.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace {

using platform::Camera;
using platform::CameraDescription;
using platform::CameraError;
using platform::CameraPlatformError;

constexpr int kSideMargin = 10;
constexpr int kTopMargin = 5;
constexpr int kGap = 5;
constexpr int kPreviewMargin = 10;
constexpr int kButtonGap = 10;
constexpr int kBackSide = 40;
constexpr int kSnackMargin = 12;
constexpr int kButtonPadding = 12;

// A round button with an arrow pointing left.
class BackButton : public QPushButton {
public:
  explicit BackButton(QWidget* parent) : QPushButton(parent) {
    setFixedSize(kBackSide, kBackSide);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus()) {
      QColor hover = primaryColor;
      hover.setAlphaF(0.08f);
      p.setPen(Qt::NoPen);
      p.setBrush(hover);
      p.drawEllipse(rect());
    }
    const QPointF c = QRectF(rect()).center();
    QPen pen(primaryColor, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // In the 40 px button the centre is (20, 20), so the shaft runs from x = 12 to 28 and both
    // strokes of the head meet its left end.
    p.drawLine(c + QPointF(-8, 0), c + QPointF(8, 0));
    QPainterPath head;
    head.moveTo(c + QPointF(-1, -7));
    head.lineTo(c + QPointF(-8, 0));
    head.lineTo(c + QPointF(-1, 7));
    p.drawPath(head);
  }
};

QPushButton* raisedButton(const QString& text, const QString& name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setAccessibleName(text);
  b->setCursor(Qt::PointingHandCursor);
  b->setMinimumHeight(theme::sizes::camera::buttonMinHeight);
  return b;
}

}  // namespace

CameraPreview::CameraPreview(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("windowsCamera.preview"));
  // Promises Qt that paintEvent() covers each pixel, so the black fill there is needed even when
  // no frame has arrived.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// A null image turns the preview black again.
void CameraPreview::setFrame(const QImage& frame) {
  frame_ = frame;
  update();
}

void CameraPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (frame_.isNull()) return;
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // A looking glass: the camera's left shows on the right.
  p.translate(width(), 0);
  // Together with the shift, x lands at width - x: in a preview 400 wide, 100 is drawn at 300.
  // Only the view is mirrored; frame_ stays as it came.
  p.scale(-1, 1);
  p.drawImage(QRectF(rect()), frame_);
}

// The camera may be null: the list then stays empty and the page offers only the back and recheck
// buttons.
WindowsCamera::WindowsCamera(Camera* camera, QWidget* parent) : QWidget(parent), camera_(camera) {
  setObjectName(QStringLiteral("windowsCamera"));
  setAutoFillBackground(false);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("windowsCamera.scroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  auto* column = new QWidget;
  column->setObjectName(QStringLiteral("windowsCamera.column"));
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, kTopMargin, 0, 0);
  layout->setSpacing(0);

  back_ = new BackButton(column);
  back_->setObjectName(QStringLiteral("windowsCamera.back"));
  back_->setAccessibleName(strings::back);
  back_->setToolTip(strings::back);
  auto* backRow = new QHBoxLayout;
  backRow->setContentsMargins(kSideMargin, 0, 0, 0);
  backRow->addWidget(back_);
  backRow->addStretch();
  layout->addLayout(backRow);
  layout->addSpacing(kGap);

  previewBox_ = new QWidget(column);
  auto* box = new QVBoxLayout(previewBox_);
  box->setContentsMargins(0, kPreviewMargin, 0, kPreviewMargin);
  preview_ = new CameraPreview(previewBox_);
  preview_->setAccessibleName(QStringLiteral("Camera picture"));
  box->addWidget(preview_, 0, Qt::AlignHCenter);
  layout->addWidget(previewBox_);

  recheck_ = raisedButton(strings::recheckCameras, QStringLiteral("windowsCamera.recheck"), column);
  layout->addWidget(recheck_, 0, Qt::AlignHCenter);

  actions_ = new QWidget(column);
  actions_->setObjectName(QStringLiteral("windowsCamera.actions"));
  auto* row = new QHBoxLayout(actions_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kButtonGap);
  take_ = raisedButton(strings::takePicture, QStringLiteral("windowsCamera.takePicture"), actions_);
  switch_ = raisedButton(strings::switchCamera, QStringLiteral("windowsCamera.switchCamera"), actions_);
  row->addStretch();
  row->addWidget(take_);
  row->addWidget(switch_);
  row->addStretch();
  layout->addWidget(actions_);
  layout->addStretch();
  scroll_->setWidget(column);
  theme::apply(this);
  for (QPushButton* b : {recheck_, take_, switch_}) {
    b->setFont(theme::font(14, 500));
    // Measured after the font is set, because the hint depends on it.
    b->setMinimumWidth(b->sizeHint().width() + 2 * kButtonPadding);
  }

  // A child of the page and not of the scrolled column, so it floats over the content and does not
  // scroll away.
  snackBar_ = new QLabel(this);
  snackBar_->setObjectName(QStringLiteral("windowsCamera.message"));
  snackBar_->setWordWrap(true);
  snackBar_->setFont(theme::font(14));
  snackBar_->setMargin(14);
  QPalette sp = snackBar_->palette();
  sp.setColor(QPalette::Window, primaryColor);
  sp.setColor(QPalette::WindowText, Qt::white);
  snackBar_->setPalette(sp);
  snackBar_->setAutoFillBackground(true);
  snackBar_->hide();

  connect(back_, &QPushButton::clicked, this, [this] { closeCamera(std::nullopt); });
  connect(recheck_, &QPushButton::clicked, this, [this] { spawn(fetchCameras(this)); });
  connect(take_, &QPushButton::clicked, this, [this] { spawn(takePicture(this)); });
  connect(switch_, &QPushButton::clicked, this, [this] { spawn(switchCamera(this)); });
  if (camera_)
    frames_ = connect(camera_, &Camera::frameReady, this, [this](int id, const QImage& frame) {
      // Drops frames of another camera and late ones that arrive after closing, when cameraId_ is
      // -1.
      if (id == cameraId_ && isInitialized_) preview_->setFrame(frame);
    });

  // The list is still empty here, so this only sets up the first look; the render() at the end of
  // fetchCameras() opens the camera.
  render();
  spawn(fetchCameras(this));
}

// The timers are cancelled because their callbacks use the page. A camera still being opened is
// not closed here: initializeCamera() notices that the page is gone and does it. A page destroyed
// without closeCamera(), for example along with its window, still emits closed() once, so that a
// caller waiting in push() gets its answer.
WindowsCamera::~WindowsCamera() {
  unsubscribe();
  disconnect(frames_);
  clock().cancel(pauseTimer_);
  clock().cancel(messageTimer_);
  // Leaving closes the open camera without waiting for it.
  if (cameraId_ >= 0 && isInitialized_) spawn(disposeQuietly(camera_, cameraId_));
  if (!closed_) {
    closed_ = true;
    emit closed(std::nullopt);
  }
}

// With a window the page becomes a child that covers it and follows its size; without one it is a
// window of its own. The result is empty when the user leaves without a picture.
QCoro::Task<std::optional<QString>> WindowsCamera::push(QWidget* over, Camera* camera) {
  QWidget* window = over ? over->window() : nullptr;
  auto* page = new WindowsCamera(camera, window);
  if (window) {
    page->setGeometry(window->rect());
    window->installEventFilter(page);
  } else {
    page->resize(1000, 720);
  }
  page->raise();
  page->show();
  page->back_->setFocus();
  auto closing = qCoro(page, &WindowsCamera::closed);
  // The page must not be used after this wait: it is then about to be deleted, or already in its
  // destructor.
  const std::optional<QString> picture = co_await closing;
  co_return picture;
}

// No layout manages the page inside the window, so it copies the window's size itself. The event
// is passed on, not consumed.
bool WindowsCamera::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

// closed_ is set before the signal, so neither a second call nor the destructor emits it again.
// Deletion is deferred because the call can come from a slot or coroutine that is still using the
// page.
void WindowsCamera::closeCamera(std::optional<QString> picture) {
  if (closed_) return;
  closed_ = true;
  hide();
  emit closed(std::move(picture));
  deleteLater();
}

// Tests visibility relative to the page, so a message counts even while the page itself is not on
// screen.
QString WindowsCamera::message() const { return snackBar_->isVisibleTo(this) ? snackBar_->text() : QString(); }

void WindowsCamera::render() {
  // An open camera that has reported no size has no preview, yet the button for taking a picture
  // is still enabled.
  const bool showPreview = isInitialized_ && cameraId_ >= 0 && previewSize_ && !previewSize_->isEmpty();
  previewBox_->setVisible(showPreview);
  recheck_->setVisible(cameras_.isEmpty());
  actions_->setVisible(!cameras_.isEmpty());
  take_->setEnabled(isInitialized_);
  switch_->setVisible(cameras_.size() > 1);
  layoutPreview();
  // Open a camera whenever none is open or opening (after the pause that follows a failure).
  if (!isInitialized_ && !cameras_.isEmpty() && !opening_ && !switching_ && !pausing_ && !closed_)
    spawn(initializeCamera(this));
}

void WindowsCamera::layoutPreview() {
  if (!previewSize_ || previewSize_->isEmpty()) return;
  // The preview's aspect ratio, at most 500 high, as wide as the page allows.
  const double aspect = double(previewSize_->width()) / previewSize_->height();
  // At least 1, so a page without width yet does not lead to a zero or negative height.
  const int available = std::max(1, width());
  // A 1280 x 720 camera has the ratio 1.78. On a page 1000 wide the full width would need a height
  // of 562, so the limit of 500 applies and the preview becomes 888 x 500. On a page narrower than
  // about 889 the width decides instead.
  const double h = std::min<double>(maxPreviewHeight, available / aspect);
  preview_->setFixedSize(int(h * aspect), int(h));
}

void WindowsCamera::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scroll_->setGeometry(rect());
  const int snackWidth = width() - 2 * kSnackMargin;
  // The width comes first, because the height of wrapped text depends on it, and the position from
  // the bottom depends on that height.
  snackBar_->setFixedWidth(std::max(0, snackWidth));
  snackBar_->adjustSize();
  snackBar_->move(kSnackMargin, height() - snackBar_->height() - kSnackMargin);
  layoutPreview();
}

void WindowsCamera::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
}

void WindowsCamera::showInSnackBar(const QString& text, std::chrono::milliseconds time) {
  // Otherwise the timer of the previous message would hide this one too early.
  clock().cancel(messageTimer_);
  snackBar_->setText(text);
  snackBar_->adjustSize();
  snackBar_->move(kSnackMargin, height() - snackBar_->height() - kSnackMargin);
  snackBar_->show();
  snackBar_->raise();
  messageTimer_ = clock().schedule(time, this, [this] { snackBar_->hide(); });
}

// Follows one camera at a time. The id is captured instead of reading cameraId_, which is set only
// after the opening has succeeded, so errors during the opening are heard too.
void WindowsCamera::subscribe(int cameraId) {
  unsubscribe();
  if (!camera_) return;
  errorSubscription_ = connect(camera_, &Camera::cameraError, this, [this, cameraId](int id, const QString& d) {
    if (id == cameraId) onCameraError(d);
  });
  closingSubscription_ = connect(camera_, &Camera::cameraClosing, this, [this, cameraId](int id) {
    if (id == cameraId) onCameraClosing();
  });
}

void WindowsCamera::unsubscribe() {
  disconnect(errorSubscription_);
  disconnect(closingSubscription_);
}

// While pausing_ is set, render() opens nothing; the call at the end of the pause makes the next
// attempt. A new failure during a pause starts it afresh.
void WindowsCamera::pauseBeforeReopening() {
  clock().cancel(pauseTimer_);
  pausing_ = true;
  pauseTimer_ = clock().schedule(retryPause, this, [this] {
    pausing_ = false;
    render();
  });
}

void WindowsCamera::onCameraError(const QString& description) {
  if (closed_) return;
  showInSnackBar(strings::cameraErrorPrefix + description, messageTime);
  // Has to come before the closing and listing below: both call render(), which would otherwise
  // reopen the camera at once.
  pauseBeforeReopening();
  // The page is passed as a parameter and not captured: a coroutine keeps its parameters across
  // waits, while captures would die with the temporary lambda.
  spawn([](QPointer<WindowsCamera> self) -> QCoro::Task<> {
    auto closing = disposeCurrentCamera(self);
    co_await closing;
    if (!self) co_return;
    auto fetching = fetchCameras(self);
    co_await fetching;
  }(this));
}

void WindowsCamera::onCameraClosing() {
  if (closed_) return;
  showInSnackBar(strings::cameraIsClosing, shortMessageTime);
}

QCoro::Task<> WindowsCamera::fetchCameras(QPointer<WindowsCamera> self) {
  if (!self) co_return;
  QPointer<Camera> camera = self->camera_;
  QList<CameraDescription> list;
  if (camera) {
    try {
      auto listing = camera->availableCameras();
      list = co_await listing;
    } catch (const CameraPlatformError&) {
      // A platform failure counts as having no cameras, which brings up the recheck button.
      list.clear();
    }
  }
  if (!self) co_return;
  // Keeps the chosen index within the new list: index 2 becomes 0 when only two cameras are left.
  self->cameraIndex_ = list.isEmpty() ? 0 : self->cameraIndex_ % int(list.size());
  self->cameras_ = list;
  self->render();
}

// Creates the camera, subscribes to its errors, watches for its size and then initializes it. The
// new state is stored on the page only when all of this succeeded; a failure closes what was
// created and starts the pause.
QCoro::Task<> WindowsCamera::initializeCamera(QPointer<WindowsCamera> self) {
  if (!self || self->cameras_.isEmpty() || !self->camera_) co_return;
  QPointer<Camera> camera = self->camera_;
  const int index = self->cameraIndex_ % int(self->cameras_.size());
  const CameraDescription description = self->cameras_.at(index);
  self->opening_ = true;
  std::optional<int> id;
  // Shared with the signal handler below, which holds its own reference.
  auto size = std::make_shared<std::optional<QSize>>();
  QMetaObject::Connection sizeWatch;
  bool failed = false;
  try {
    auto creating = camera->createCamera(description, platform::MediaSettings{});
    id = co_await creating;
    if (self) self->subscribe(*id);
    // Connected before initializeCamera() is called, so a size reported during that call is not
    // missed.
    if (camera)
      sizeWatch = QObject::connect(camera, &Camera::cameraInitialized, camera, [size, opened = *id](int i, QSize s) {
        if (i == opened) *size = s;
      });
    // Joins the failure path below.
    if (!camera) throw CameraError(QStringLiteral("camera_unavailable"), QStringLiteral("the camera service is gone"));
    auto opening = camera->initializeCamera(*id);
    co_await opening;
  } catch (const CameraError&) {
    failed = true;
  }
  QObject::disconnect(sizeWatch);
  if (failed) {
    // Empty when creating the camera already failed; there is then nothing to close.
    if (id) {
      // A failure to close the broken camera changes nothing.
      auto closing = disposeQuietly(camera, *id);
      co_await closing;
    }
    if (!self) co_return;
    self->opening_ = false;
    self->isInitialized_ = false;
    self->cameraId_ = -1;
    // The next attempt starts with the first camera again, not the one that failed.
    self->cameraIndex_ = 0;
    self->previewSize_.reset();
    // Before render(), which would otherwise try again immediately, as opening_ is already false.
    self->pauseBeforeReopening();
    self->render();
    co_return;
  }
  if (!self || self->closed_) {
    // The page went while the camera was opening: nobody shows it, so close it.
    if (self) self->opening_ = false;
    spawn(disposeQuietly(camera, *id));
    co_return;
  }
  self->opening_ = false;
  self->isInitialized_ = true;
  self->cameraId_ = *id;
  self->cameraIndex_ = index;
  self->previewSize_ = *size;
  self->render();
}

// Does nothing when no camera is open. The page forgets the camera only after the platform has
// closed it.
QCoro::Task<> WindowsCamera::disposeCurrentCamera(QPointer<WindowsCamera> self) {
  if (!self || self->cameraId_ < 0 || !self->isInitialized_ || !self->camera_) co_return;
  const int id = self->cameraId_;
  try {
    auto disposing = self->camera_->dispose(id);
    co_await disposing;
  } catch (const CameraError&) {
    co_return;
  }
  if (!self) co_return;
  self->isInitialized_ = false;
  self->cameraId_ = -1;
  self->previewSize_.reset();
  // Otherwise the next camera's preview would begin with the last picture of this one.
  self->preview_->setFrame(QImage());
  self->render();
}

// Takes the camera service and an id instead of the page, so it can finish after the page is gone.
// A CameraError ends here.
QCoro::Task<> WindowsCamera::disposeQuietly(QPointer<Camera> camera, int cameraId) {
  if (!camera) co_return;
  try {
    auto disposing = camera->dispose(cameraId);
    co_await disposing;
  } catch (const CameraError&) {}
}

QCoro::Task<> WindowsCamera::switchCamera(QPointer<WindowsCamera> self) {
  if (!self || self->cameras_.isEmpty()) co_return;
  // With three cameras the index goes 0, 1, 2 and back to 0.
  self->cameraIndex_ = (self->cameraIndex_ + 1) % int(self->cameras_.size());
  if (!self->isInitialized_ || self->cameraId_ < 0) {
    // Nothing open: the build after the listing opens the camera at the new index.
    auto fetching = fetchCameras(self);
    co_await fetching;
    co_return;
  }
  // The rebuilds while the old camera closes and the list comes in open nothing: the switch opens
  // the next camera itself once the list is in.
  self->switching_ = true;
  auto closing = disposeCurrentCamera(self);
  co_await closing;
  if (!self) co_return;
  auto fetching = fetchCameras(self);
  co_await fetching;
  if (!self) co_return;
  self->switching_ = false;
  // The same conditions as in render(), tested again because the state may have changed during the
  // waits. If a pause has begun meanwhile, the render() at its end opens the camera.
  if (!self->cameras_.isEmpty() && !self->isInitialized_ && !self->opening_ && !self->pausing_ && !self->closed_) {
    auto opening = initializeCamera(self);
    co_await opening;
  }
}

// Does nothing unless a camera is open.
QCoro::Task<> WindowsCamera::takePicture(QPointer<WindowsCamera> self) {
  if (!self || !self->camera_ || !self->isInitialized_) co_return;
  // A failure here is not the page's to handle: it reaches the application's error handler and
  // the page stays open.
  auto taking = self->camera_->takePicture(self->cameraId_);
  const QString path = co_await taking;
  if (!self) co_return;
  self->showInSnackBar(strings::pictureCapturedTo + path, shortMessageTime);
  // The path reaches the caller of push() through closed(). The camera is still open at this
  // point; the destructor closes it.
  self->closeCamera(path);
}

}  // namespace vx::views
