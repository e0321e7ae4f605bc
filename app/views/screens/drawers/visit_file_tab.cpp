/*
 * Shows one attachment or photo of a patient with a comment editor, and saves both together.
 * rebuild() watches the record and builds the view through the slot; showRecord() then registers
 * the save and takes over the stored file as the pending one. A newly picked file passes through
 * takeFile() into content_, name_ and extension_, which saveChanges() hands to the provider's
 * notifier along with the editor's delta. The Save button, the cancel question and the registered
 * save all end in saveChanges(), and kind_ decides which checks apply on the way.
 */
#include "views/screens/drawers/visit_file_tab.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/platform_services.h"
#include "providers/current_attachment_provider.h"
#include "providers/database_preferences_provider.h"
#include "state/provider_container.h"
#include "utils/spawn.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/camera/windows_camera.h"
#include "views/shared/files/upload_size_check.h"
#include "views/shared/loading/state_slot.h"
#include "rich_text/quill_controller.h"
#include "rich_text/quill_paste.h"
#include "views/shared/quill_editor/widgets/quill_canvas.h"
#include "views/screens/drawers/visit_strings.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toasts.h"
#include "views/shared/upload/file_upload_canvas.h"
#include "views/shared/upload/image_upload_canvas.h"

namespace vx::views {
namespace vs = visit_strings;

namespace {

// Discards the bool, since nothing waits for the answer after a press of Save.
QCoro::Task<> saveInBackground(QPointer<VisitFileTab> self) {
  auto saving = VisitFileTab::saveChanges(self);
  co_await std::move(saving);
}

bool missing(const std::optional<QString>& text) { return !text || text->isEmpty(); }

}  // namespace

VisitFileTab::VisitFileTab(Kind kind, VisitTabContext context, QWidget* parent)
    : VisitTab(std::move(context), parent),
      kind_(kind),
      patientId_(tab().patient.id.value_or(QString())),
      watcher_(*tab().screen.container, this, [this] { rebuild(); }),
      controller_(quill::createAppQuillController(nullptr, nullptr)) {
  setObjectName(kind_ == Kind::attachment ? QStringLiteral("visitAttachments") : QStringLiteral("visitPhotos"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  slot_ = new StateSlot(this);
  slot_->setObjectName(objectName() + QStringLiteral(".body"));
  column->addWidget(slot_, 1);
  // The first build comes last because rebuild() uses slot_.
  watcher_.rebuildNow();
}

// Left to Qt, the child widgets would be destroyed in the QWidget base destructor, after the
// members. The editor would then still point to a controller_ that is already gone, so the slot
// and the view inside it are deleted by hand first.
VisitFileTab::~VisitFileTab() {
  // The editor lets go of the controller before it goes.
  delete slot_;
  slot_ = nullptr;
}

// Part of the provider key. rebuild() and saveChanges() have to build the key from the same three
// values, or the save would go to a different record than the one on screen.
QString VisitFileTab::flag() const {
  return kind_ == Kind::attachment ? QStringLiteral("attachment") : QStringLiteral("patient image");
}

std::optional<QString> VisitFileTab::recordId() const {
  return queryValue(kind_ == Kind::attachment ? QStringLiteral("patient-attachment") : QStringLiteral("patient-photo"));
}

void VisitFileTab::rebuild() {
  const auto record = watcher_.watch(providers::currentAttachmentProvider(patientId_, recordId(), flag()));
  // The code below dereferences the value, so it relies on this call returning true only when
  // there is one.
  if (!slot_->showAsyncState(context(), record, {.name = QStringLiteral("record")})) return;
  const providers::PatientAttachmentRecord& held = *record.valueOrNull();
  if (!held) return;
  // The builder captures held by reference, so it has to run before rebuild() returns.
  slot_->showData([this, &held] { return buildRecord(slot_, *held); });
  showRecord(*held);
}

QWidget* VisitFileTab::buildRecord(QWidget* parent, const PatientAttachment& record) {
  auto* view = new QWidget(parent);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  QPointer<VisitFileTab> self(this);
  if (kind_ == Kind::attachment) {
    // Starts from the pending members, so a view built again shows a file that was already picked.
    // The file can be changed only while the record has no id, the same rule that takeFile()
    // applies.
    fileArea_ = new FileUploadCanvas(
        {.base64 = content_,
         .name = name_,
         .extension = extension_,
         .canChangeFile = !record.id.has_value(),
         .height = shortFileArea,
         .onFileUploaded = [self](const QString& base64, const QString& name,
                                  const QString& extension) { return self && self->takeFile(base64, name, extension); },
         .onFileRemoved = {},
         .type = UploadCanvasType::dragAndDrop,
         .storedFileId = record.id,
         .readOnly = false},
        view);
    fileArea_->setObjectName(QStringLiteral("visitAttachments.file"));
    fileArea_->setAccessibleName(vs::fileAreaName);
    column->addWidget(fileArea_);
    column->addSpacing(gap);
    auto* label = AppText::h3(vs::optionalComments, {.caseType = AppTextCaseType::none}, view);
    column->addWidget(label);
    column->addSpacing(theme::space::xxsPlus);
  } else {
    state::ProviderContainer* container = context().container;
    ImageUploadCanvasOptions options;
    options.image = content_;
    options.onImageUploaded = [self](const QString& base64, const QString& name, const QString& extension) {
      return self && self->takeFile(base64, name, extension);
    };
    options.onCropModeChanged = [](bool) {};
    // Reads the settings when the canvas asks for them rather than when the view is built;
    // settings that are absent or null end in an exception instead of a null pointer.
    options.tenantPreferences = [container]() -> std::shared_ptr<const TenantPreferences> {
      const auto settings = container->read(providers::databasePreferencesProvider);
      if (!settings.hasValue() || !*settings.valueOrNull())
        throw std::runtime_error("The clinic's settings are not loaded.");
      return *settings.valueOrNull();
    };
    options.loading = context().loading;
    platform::Camera* camera = context().services ? context().services->camera() : nullptr;
    options.takePicture = [self, camera]() -> QCoro::Task<std::optional<QString>> {
      return WindowsCamera::push(self ? self->window() : nullptr, camera);
    };
    photoArea_ = new ImageUploadCanvas(std::move(options), view);
    photoArea_->setObjectName(QStringLiteral("visitPhotos.photo"));
    photoArea_->setAccessibleName(vs::photoAreaName);
    column->addWidget(photoArea_, 1);
    column->addSpacing(gap);
  }
  editor_ = new quill::QuillCanvas({.deltaJson = record.description,
                                    .placeholder = kind_ == Kind::attachment ? QString() : vs::photoCommentPlaceholder,
                                    .controller = controller_.get()},
                                   view);
  editor_->setObjectName(objectName() + QStringLiteral(".comment"));
  editor_->editor()->setAccessibleName(vs::commentName);
  // For attachments the comment takes the spare height. For photos the picture has the stretch,
  // and the editor gets a fixed height below.
  column->addWidget(editor_, kind_ == Kind::attachment ? 1 : 0);
  if (kind_ == Kind::photo) editor_->setFixedHeight(theme::sizes::visitDrawer::photoEditorHeight);
  // Edits count from here on; loading the stored comment does not.
  changes_ = quill::useQuillDocumentChanges(
      controller_.get(),
      [self] {
        if (self) self->markChanged();
      },
      this);
  column->addSpacing(kind_ == Kind::attachment ? theme::space::m : theme::space::xxxl);

  addCancelAndSave(
      column, view,
      [self] {
        if (self) self->cancelAsking([self] { return VisitFileTab::saveChanges(self); });
      },
      [self] {
        if (self) self->pressSave();
      });
  // Sets the file area's height once from the event loop, without waiting for a real resize. The
  // null event makes resizeEvent() skip the base class.
  QTimer::singleShot(0, this, [this] { resizeEvent(nullptr); });
  return view;
}

// Runs on each rebuild that has a record: record_ is refreshed every time, the deferred part is
// scheduled only once.
void VisitFileTab::showRecord(const PatientAttachment& record) {
  record_ = record;
  if (registered_) return;
  registered_ = true;
  // After the first frame that shows the record: the tab's save, and the stored file as pending.
  QPointer<VisitFileTab> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self || !self->record_) return;
    self->registerSave([self] { return VisitFileTab::saveChanges(self); });
    const PatientAttachment& stored = *self->record_;
    if (self->kind_ == Kind::attachment) {
      // A file picked before this runs wins over the stored one. Only name and extension are taken
      // over here, so content_ stays unset until the user picks a file.
      if (!self->name_ && stored.filename) {
        self->name_ = stored.filename;
        self->extension_ = stored.extension;
        if (self->fileArea_) self->fileArea_->setFile(self->content_, self->name_, self->extension_);
      }
    } else if (!self->content_ && stored.base64) {
      // Assigned without markChanged(), because taking over the stored picture is not an edit.
      self->content_ = stored.base64;
      if (self->photoArea_) self->photoArea_->setImage(self->content_);
    }
  });
}

void VisitFileTab::resizeEvent(QResizeEvent* event) {
  if (event) VisitTab::resizeEvent(event);
  // The threshold itself counts as tall: a window exactly tallWindow high gets tallFileArea.
  if (fileArea_ && window()) fileArea_->setFixedHeight(window()->height() >= tallWindow ? tallFileArea : shortFileArea);
}

// Returning false tells the canvas that the file was refused; the pending file and the change flag
// are then untouched. Both checks concern attachments only.
bool VisitFileTab::takeFile(const QString& base64, const QString& name, const QString& extension) {
  if (kind_ == Kind::attachment) {
    if (record_ && record_->id) return false;  // a stored document keeps its file
    if (!checkUploadSize(context().ui.alerts, base64)) return false;
  }
  markChanged();
  content_ = base64;
  name_ = name;
  extension_ = extension;
  return true;
}

// Fills gaps only when there is content to save. With content_ set, an empty name_ and a stored
// filename "scan", name_ becomes "scan"; a name that came with the upload is kept.
void VisitFileTab::completeFromRecord() {
  if (!content_ || !record_) return;
  if (missing(name_)) name_ = record_->filename;
  if (missing(extension_)) extension_ = record_->extension;
}

// Photos go straight to saveChanges(), which does its own checks. An attachment is checked here
// first, because without changes the drawer closes and saveChanges() is not called.
void VisitFileTab::pressSave() {
  if (kind_ == Kind::photo) {
    spawn(saveInBackground(this));
    return;
  }
  completeFromRecord();
  if (missing(name_) || missing(extension_)) {
    if (context().ui.toasts) context().ui.toasts->showError(vs::uploadAFile, toastSeconds);
    return;
  }
  if (hasChanges()) spawn(saveInBackground(this));
  else closeDrawer();
}

// Static and given a QPointer, because the tab can be destroyed while the coroutine is suspended;
// self has to be tested again after the await.
QCoro::Task<bool> VisitFileTab::saveChanges(QPointer<VisitFileTab> self) {
  if (!self) co_return false;
  const bool document = self->kind_ == Kind::attachment;
  self->completeFromRecord();
  // Content is required for photos only. A stored document whose comment alone was edited has a
  // name and an extension but no content_, and still counts as complete.
  const bool complete = !missing(self->name_) && !missing(self->extension_) && (document || self->content_);
  if (!complete) {
    if (self && self->context().ui.toasts)
      self->context().ui.toasts->showError(document ? vs::uploadAFile : vs::uploadAnImage, toastSeconds);
    co_return false;
  }
  // An untouched photo needs no write: the drawer closes and the result counts as saved.
  if (!document && !self->hasChanges()) {
    self->closeDrawer();
    co_return true;
  }
  // An empty comment is kept as the delta of an empty document.
  const QString comment = QString::fromStdString(self->controller_->delta().dump());
  state::ProviderContainer* container = self->context().container;
  const auto key = providers::currentAttachmentProvider(self->patientId_, self->recordId(), self->flag());
  bool saved = false;
  try {
    auto saving = container->notifier(key).save(self->content_, self->name_, self->extension_, comment);
    saved = co_await std::move(saving);
  } catch (...) {
    reportFailure(std::current_exception());
    // The tab stays open with its pending file and change flag, so the user can try again.
    co_return false;
  }
  // If the tab went away during the save, the real result is still returned, but the toast and the
  // leaving are skipped.
  if (!self || !saved) co_return saved;
  self->leaveAfterSave(document ? vs::fileUpdated : vs::photoUpdated);
  co_return true;
}

}  // namespace vx::views
