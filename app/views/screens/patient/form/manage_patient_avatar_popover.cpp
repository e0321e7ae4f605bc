/*
 * Shows the open patient's photo in a panel that slides in over a dimmed backdrop, and holds edits
 * until they are saved or dropped. render() follows the photo provider and puts a skeleton, an
 * error or the upload canvas into the panel. The canvas's edit callbacks fill image_, filename_,
 * extension_ and removePhoto_ and raise hasChanges_, which decides whether closing has to ask
 * first. saveChanges() sends the removal or the new photo and then updates the open patient's
 * photo id. The ways out meet in closePopover(), which runs the slide backwards before closeNow()
 * leaves the route.
 */
#include "views/screens/patient/form/manage_patient_avatar_popover.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <stdexcept>

#include "data_layer/exceptions/custom_exception.h"
#include "platform/platform_services.h"
#include "providers/current_patient_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/patient_mugshot_provider.h"
#include "providers/route_names.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/router/app_router.h"
#include "views/screens/patient/form/patient_form_strings.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/animation/clock_animation.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/camera/windows_camera.h"
#include "views/shared/icons/kit_icon.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/skeleton_loader.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/motion.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toasts.h"
#include "views/shared/upload/image_upload_canvas.h"

namespace vx::views {
namespace {

namespace s = patient_form_strings;

constexpr int panelPadding = 20;
// Room for the shadow around the white card: the panel widget is 500 + 2 * 12 = 524 pixels on a
// side, so code that places the card has to take these 12 pixels off again.
constexpr int shadowMargin = 12;
constexpr int slideDistance = 40;
constexpr std::chrono::milliseconds slideTime{250};

// The white panel with its soft shadow; taps inside it stay in it.
class AvatarPanel : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(shadowMargin, shadowMargin, -shadowMargin, -shadowMargin);
    // Six rings, 12, 10 and so on down to 2 pixels larger than the card, overlap, so a color with
    // alpha builds up towards the card. Each sits 3 pixels lower, and its corner radius grows with
    // it, from 12 to 22, to follow the card's outline.
    for (int i = shadowMargin; i > 0; i -= 2) {
      p.setPen(Qt::NoPen);
      p.setBrush(avatarShadowRingColor);
      p.drawRoundedRect(card.adjusted(-i, -i + 3, i, i + 3), 10 + i, 10 + i);
    }
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 10, 10);
  }
  // An ignored press would go on to the parent, whose mousePressEvent() closes the pop-over. The
  // shadow margin belongs to this widget, so a press there does not close it either.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

// The close cross of the title row.
class CloseCross : public QAbstractButton {
public:
  explicit CloseCross(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(theme::sizes::patientForm::avatarCloseSide, theme::sizes::patientForm::avatarCloseSide);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hasFocus() || underMouse()) {
      p.setPen(Qt::NoPen);
      p.setBrush(backgroundLightGreyColor);
      p.drawEllipse(QRectF(rect()));
    }
    paintGlyph(p, KitGlyph::clear, QRectF(rect()).adjusted(6, 6, -6, -6), slateColor);
  }
};

// The grey cover with a spinner over the photo while a save runs.
class SavingCover : public QWidget {
public:
  explicit SavingCover(QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    l->addWidget(standardLoadIndicator(this), 0, Qt::AlignCenter);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), avatarPhotoDimColor);
  }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
};

// Turns a stored exception into text for a toast. The error must not be null, since rethrowing a
// null exception_ptr is undefined; both calls in saveChanges() come after a check for that.
QString errorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const data::CustomException& e) {
    // Tried ahead of std::exception, so that its own text() is shown and not what().
    return e.text();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {}
  return QStringLiteral("Unknown error");
}

}  // namespace

// Builds the fixed parts, which are the title row, the empty photo slot and the buttons. The
// patient's id is read once and not watched, so the pop-over stays with that patient even if
// another one becomes current.
ManagePatientAvatarPopover::ManagePatientAvatarPopover(ScreenContext context, QWidget* parent)
    : QWidget(parent), context_(context), watcher_(*context.container, this, [this] { render(); }) {
  setObjectName(QStringLiteral("patientAvatar"));
  setAccessibleName(s::photoTitle);
  const providers::CurrentPatientRecord patient = context_.container->read(providers::currentPatientProvider);
  if (patient) patientId_ = patient->id;

  panel_ = new AvatarPanel(this);
  panel_->setObjectName(QStringLiteral("patientAvatar.panel"));
  panel_->setFixedSize(panelSide + 2 * shadowMargin, panelSide + 2 * shadowMargin);
  auto* column = new QVBoxLayout(panel_);
  // The content starts inside the shadow: 12 + 20 = 32 pixels at the left, right and bottom, 12 +
  // 10 = 22 at the top. This leaves 524 - 64 = 460 pixels of width, which is also the width given
  // to the skeleton.
  column->setContentsMargins(shadowMargin + panelPadding, shadowMargin + panelPadding / 2, shadowMargin + panelPadding,
                             shadowMargin + panelPadding);
  column->setSpacing(theme::space::ml);
  auto* titleRow = new QHBoxLayout;
  auto* title = AppText::h3(s::photoTitle, {.caseType = AppTextCaseType::none}, panel_);
  title->setObjectName(QStringLiteral("patientAvatar.title"));
  titleRow->addWidget(title, 1);
  auto* close = new CloseCross(panel_);
  close->setObjectName(QStringLiteral("patientAvatar.close"));
  close->setAccessibleName(s::photoClose);
  connect(close, &QAbstractButton::clicked, this, [this] { closePopover(); });
  titleRow->addWidget(close);
  column->addLayout(titleRow);

  photoSlot_ = new QVBoxLayout;
  photoSlot_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(photoSlot_);
  column->addStretch();

  buttons_ = new QWidget(panel_);
  auto* row = new QHBoxLayout(buttons_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::space::m);
  row->addStretch();
  auto* cancel =
      new AppButton(ButtonType::secondary, {.text = s::photoCancel, .onPressed = [this] { closePopover(); }}, buttons_);
  cancel->setObjectName(QStringLiteral("patientAvatar.cancel"));
  cancel->setAccessibleName(s::photoCancel);
  row->addWidget(cancel);
  auto* save = new AppButton(
      ButtonType::primary,
      {.text = s::photoSave, .onPressed = [this] { spawn(saveAndClose(QPointer<ManagePatientAvatarPopover>(this))); }},
      buttons_);
  save->setObjectName(QStringLiteral("patientAvatar.save"));
  save->setAccessibleName(s::photoSave);
  row->addWidget(save);
  column->addWidget(buttons_);

  // Without motion the value starts at its end, 1, so the panel is in its final place and the
  // backdrop has its full alpha from the start.
  slide_ = new ClockAnimation(slideTime, motion::enabled() ? 0.0 : 1.0, this);
  // One handler serves both directions. The closing_ test is needed because the slide in starts
  // from 0 too, and a value of 0 there must not close the pop-over.
  connect(slide_, &ClockAnimation::valueChanged, this, [this](double value) {
    placePanel();
    if (closing_ && value <= 0.0) closeNow();
  });
  if (motion::enabled()) slide_->forward();
  // Comes last, because render() needs panel_ as a parent and photoSlot_ to put its widget into.
  watcher_.rebuildNow();
}

ManagePatientAvatarPopover::~ManagePatientAvatarPopover() = default;

// Runs at construction and again when a watched provider changes. photoKey_ names what the slot
// holds now, so a rerun in the same state does not rebuild it and the canvas survives with the
// edit in it.
void ManagePatientAvatarPopover::render() {
  // The canvas reads the clinic's settings when a photo comes in: keep them loaded.
  watcher_.watch(providers::databasePreferencesProvider);
  if (!patientId_) return;  // a new patient: only the title and the buttons
  const auto photo = watcher_.watch(providers::patientMugshotProvider(*patientId_));
  // A reload that still carries a value does not match here, so the photo is not replaced by the
  // skeleton while it refreshes.
  if (photo.isLoading() && !photo.hasValue()) {
    if (photoKey_ == QStringLiteral("loading")) return;
    photoKey_ = QStringLiteral("loading");
    // The canvas is a child of photoArea_ and is deleted with it, so canvas_ has to be cleared in
    // the same step.
    delete photoArea_;
    canvas_ = nullptr;
    photoArea_ = new SkeletonLoader(
        {.type = SkeletonType::image, .width = panelSide - 2.0 * panelPadding, .height = double(photoHeight)}, panel_);
    photoArea_->setFixedHeight(photoHeight);
    photoSlot_->addWidget(photoArea_);
    return;
  }
  if (photo.hasError()) {
    if (photoKey_ == QStringLiteral("error")) return;
    photoKey_ = QStringLiteral("error");
    delete photoArea_;
    canvas_ = nullptr;
    photoArea_ = asyncErrorView(context_, photo.error(), panel_);
    photoArea_->setFixedHeight(photoHeight);
    photoSlot_->addWidget(photoArea_);
    return;
  }
  // The two returns above have dealt with loading and failure, so the value is dereferenced
  // directly. The record inside it can still be null and is tested below.
  const providers::Mugshot record = *photo.valueOrNull();
  // A new record (the first load included) sets the photo; no record leaves it as it is.
  if (!recordSeen_ || record.get() != shownRecord_) {
    // Records are compared by address: a rerun caused by the settings alone brings the same record
    // and leaves an unsaved edit in image_ untouched.
    recordSeen_ = true;
    shownRecord_ = record.get();
    if (record) {
      image_ = record->base64;
      filename_ = record->filename;
      extension_ = record->extension;
    }
  }
  if (photoKey_ == QStringLiteral("canvas")) {
    if (canvas_) canvas_->setImage(image_);
    return;
  }
  photoKey_ = QStringLiteral("canvas");
  delete photoArea_;
  photoArea_ = new QWidget(panel_);
  photoArea_->setFixedHeight(photoHeight);
  auto* stack = new QVBoxLayout(photoArea_);
  stack->setContentsMargins(0, 0, 0, 0);
  // The canvas's callbacks hold a QPointer, so one that runs after the pop-over is gone changes
  // nothing.
  QPointer<ManagePatientAvatarPopover> self(this);
  state::ProviderContainer* container = context_.container;
  ImageUploadCanvasOptions options;
  options.image = image_;
  options.onImageUploaded = [self](const QString& base64, const QString& name, const QString& extension) {
    if (self) self->takeNewPhoto(base64, name, extension);
    return true;
  };
  options.onImageRemoved = [self] {
    if (self) self->takeRemoval();
  };
  options.onImageCropped = [self](const QString& base64) {
    if (self) self->takeCropped(base64);
  };
  options.onCropModeChanged = [self](bool cropping) {
    if (self) self->takeCropMode(cropping);
  };
  options.tenantPreferences = [container]() -> std::shared_ptr<const TenantPreferences> {
    // Read when the canvas asks, not when it is built, since the settings may arrive later. A
    // missing value and a null map both throw, so no null pointer is returned from here.
    const auto settings = container->read(providers::databasePreferencesProvider);
    if (!settings.hasValue() || !*settings.valueOrNull())
      throw std::runtime_error("The clinic's settings are not loaded.");
    return *settings.valueOrNull();
  };
  options.loading = context_.loading;
  platform::Camera* camera = context_.services ? context_.services->camera() : nullptr;
  options.takePicture = [self, camera]() -> QCoro::Task<std::optional<QString>> {
    // The lambda hands on the task of push() and is no coroutine itself, so its captures are read
    // before it returns and need not outlive the wait.
    return WindowsCamera::push(self ? self->window() : nullptr, camera);
  };
  canvas_ = new ImageUploadCanvas(std::move(options), photoArea_);
  canvas_->setObjectName(QStringLiteral("patientAvatar.canvas"));
  canvas_->setAccessibleName(s::photoTitle);
  stack->addWidget(canvas_);
  savingCover_ = new SavingCover(photoArea_);
  savingCover_->setObjectName(QStringLiteral("patientAvatar.saving"));
  savingCover_->setVisible(isSaving_);
  photoSlot_->addWidget(photoArea_);
}

void ManagePatientAvatarPopover::takeNewPhoto(const QString& base64, const QString& name, const QString& extension) {
  image_ = base64;
  filename_ = name;
  extension_ = extension;
  hasChanges_ = true;
  // A new photo takes back an earlier removal. With the flag still set, saveChanges() would delete
  // the stored photo and not send this one.
  removePhoto_ = false;
}

void ManagePatientAvatarPopover::takeRemoval() {
  image_.reset();
  filename_.reset();
  extension_.reset();
  hasChanges_ = true;
  removePhoto_ = true;
}

void ManagePatientAvatarPopover::takeCropped(const QString& base64) {
  // The name and extension are left alone, so the cropped picture is sent under those of the photo
  // it was cut from.
  image_ = base64;
  hasChanges_ = true;
}

void ManagePatientAvatarPopover::takeCropMode(bool cropping) {
  isCropping_ = cropping;
  showButtons();
}

// "Cancel" and "Save" go away together while a crop is under way; the close cross and the backdrop
// still respond.
void ManagePatientAvatarPopover::showButtons() { buttons_->setVisible(!isCropping_); }

void ManagePatientAvatarPopover::setSaving(bool saving) {
  isSaving_ = saving;
  if (savingCover_) {
    // The cover is in no layout, so it takes the photo area's size here, and raise() puts it above
    // the canvas.
    savingCover_->setGeometry(photoArea_ ? photoArea_->rect() : QRect());
    savingCover_->setVisible(saving);
    savingCover_->raise();
  }
}

// The pop-over can be destroyed while a request runs. The coroutine therefore holds a QPointer and
// tests it again after each wait before it touches a member.
QCoro::Task<bool> ManagePatientAvatarPopover::saveChanges(QPointer<ManagePatientAvatarPopover> self) {
  if (!self) co_return false;
  state::ProviderContainer* container = self->context_.container;
  if (self->removePhoto_) {
    self->setSaving(true);
    // The exception is kept for later, so that success and failure share one test of self and one
    // end of the saving state.
    std::exception_ptr failure;
    // Without a patient id no request is sent, and the removal counts as done.
    if (self->patientId_) {
      try {
        auto removal = container->notifier(providers::patientMugshotProvider(*self->patientId_)).deleteMugshot();
        co_await std::move(removal);
      } catch (...) {
        failure = std::current_exception();
      }
    }
    if (!self) co_return !failure;
    self->setSaving(false);
    if (failure) {
      if (self && self->context_.ui.toasts)
        self->context_.ui.toasts->showError(s::photoRemoveFailed + errorText(failure), toastSeconds);
      co_return false;
    }
    container->notifier(providers::currentPatientProvider).setLocallyMugshotId(std::nullopt);
    if (self && self->context_.ui.toasts) self->context_.ui.toasts->showTips(s::photoRemoved, toastSeconds);
    co_return true;
  }
  // Picture, name, extension and patient are needed together. If one is missing, nothing is sent
  // and a tip is shown.
  if (!self->image_ || !self->filename_ || !self->extension_ || !self->patientId_) {
    if (self && self->context_.ui.toasts) self->context_.ui.toasts->showTips(s::uploadImage, toastSeconds);
    co_return true;
  }
  self->setSaving(true);
  const QString patientId = *self->patientId_;
  std::exception_ptr failure;
  vx::PatientMugshot saved;
  try {
    auto request = container->notifier(providers::patientMugshotProvider(patientId))
                       .save(*self->image_, *self->extension_, *self->filename_, patientId);
    saved = co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return !failure;
  self->setSaving(false);
  if (failure) {
    if (self && self->context_.ui.toasts)
      self->context_.ui.toasts->showError(s::photoSaveFailed + errorText(failure), toastSeconds);
    co_return false;
  }
  // A reply without an id still counts as a success, but the open patient is left as it is and no
  // tip is shown.
  if (saved.id) {
    container->notifier(providers::currentPatientProvider).setLocallyMugshotId(saved.id);
    if (self && self->context_.ui.toasts) self->context_.ui.toasts->showTips(s::photoUpdated, toastSeconds);
  }
  co_return true;
}

QCoro::Task<> ManagePatientAvatarPopover::saveAndClose(QPointer<ManagePatientAvatarPopover> self) {
  // A second press of "Save" does nothing while the first request is running.
  if (!self || self->isSaving_) co_return;
  if (self->hasChanges_) {
    auto saving = saveChanges(self);
    const bool saved = co_await std::move(saving);
    if (!self || !saved) co_return;
  }
  // Cleared before closing, because closePopover() would otherwise ask about changes that are
  // already dealt with.
  self->hasChanges_ = false;
  self->closePopover();
}

void ManagePatientAvatarPopover::closePopover() {
  // Once set, closing_ stays set, so further presses during the slide out are ignored.
  if (closing_) return;
  if (!hasChanges_) {
    closing_ = true;
    // At 0 there is nothing left to reverse, so the route is left at once. From a higher value,
    // even one in the middle of the slide in, the handler in the constructor calls closeNow() when
    // the value is back at 0.
    if (motion::enabled() && slide_->value() > 0.0) slide_->reverse();
    else closeNow();
    return;
  }
  QPointer<ManagePatientAvatarPopover> self(this);
  showUnsavedChangesAlert(
      this,
      [self] {
        if (!self) return;
        self->hasChanges_ = false;
        self->closePopover();
      },
      [self] {
        // The pop-over goes in as a parameter, which the coroutine's frame keeps. A capture would
        // be lost with the temporary lambda at the first wait.
        spawn([](QPointer<ManagePatientAvatarPopover> popover) -> QCoro::Task<> {
          auto saving = saveChanges(popover);
          const bool saved = co_await std::move(saving);
          if (!popover || !saved) co_return;
          popover->hasChanges_ = false;
          popover->closePopover();
        }(self));
      });
}

void ManagePatientAvatarPopover::closeNow() {
  if (!context_.router) return;
  const auto& current = context_.router->current();
  // Pops only while this pop-over's route is the current one, so a late end of the slide cannot
  // take another screen away.
  if (current.route && current.route->name == routes::patientAvatar) context_.router->pop();
}

void ManagePatientAvatarPopover::placePanel() {
  const double t = slide_ ? slide_->value() : 1.0;
  const int x = (width() - panel_->width()) / 2;
  // At t = 0 the widget is at 60 - 12 - 40 = 8, at t = 1 at 48, which puts the top of the white
  // card at 60.
  const int y = panelTop - shadowMargin - int((1.0 - t) * slideDistance);
  panel_->move(x, y);
  // The backdrop's alpha depends on the same value, so it is repainted with each step.
  update();
}

void ManagePatientAvatarPopover::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const double t = slide_ ? slide_->value() : 1.0;
  QColor barrier = dialogBarrierColor;
  barrier.setAlphaF(barrier.alphaF() * t);
  p.fillRect(rect(), barrier);
}

void ManagePatientAvatarPopover::mousePressEvent(QMouseEvent* event) {
  event->accept();
  // Presses inside the panel do not get here. Other buttons than the left one are accepted without
  // effect, so they do not pass on to the parent.
  if (event->button() == Qt::LeftButton) closePopover();
}

void ManagePatientAvatarPopover::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placePanel();
}

}  // namespace vx::views
