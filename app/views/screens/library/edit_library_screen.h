#pragma once

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/library.h"
#include "state/provider_watcher.h"
#include "utils/clock.h"
#include "views/shared/context/screen_context.h"

class QHBoxLayout;
class QVBoxLayout;

namespace vx::views {
class AppButton;
class AppCheckboxField;
class AppDropdownField;
class AppForm;
class AppText;
class AppTextField;
class FileUploadCanvas;
class StateSlot;
namespace quill {
class QuillCanvas;
class QuillController;
}  // namespace quill
}  // namespace vx::views

namespace vx::views::library {

class LibraryIconButton;

// What the library editor keeps while it is open.
struct EditLibraryScreenState {
  QString search;
  QSet<QString> openCategories;
  std::optional<QString> selectedItemId;
  std::optional<QString> lastHandledId;
  std::optional<QString> snapshotId;
  QString channel = QStringLiteral("LU");
  QString imbalance = QStringLiteral("low");
  bool graphFindings = false;
  bool creating = false;
  bool editing = false;
  bool filling = false;
  bool planBusy = false;
  std::optional<QString> pendingFile;
  std::optional<QString> fileName;
  std::optional<QString> fileExtension;
  std::optional<QString> attachmentId;
  bool removeAttachment = false;
  bool reopenDrawer = false;
  bool changeable() const { return creating || editing; }
};

// The clinic's custom treatment library kept in two panes: the items grouped by category on the
// left (searchable), the chosen item's form on the right, where it is viewed, edited, created,
// deleted and added to or removed from today's plan.
class EditLibraryScreen : public QWidget {
  Q_OBJECT
public:
  // `item`: the item shown first; `reopenPopover`: the back arrow reopens the plan drawer.
  EditLibraryScreen(const ScreenContext& context, std::optional<QString> item, bool reopenPopover,
                    QWidget* parent = nullptr);
  ~EditLibraryScreen() override;

  const EditLibraryScreenState& state() const { return state_; }
  AppForm* form() const { return form_; }
  quill::QuillController* editorController() const { return controller_.get(); }
  // The identity of the description editor now shown.
  const QString& editorKey() const { return editorKey_; }
  quill::QuillCanvas* editor() const;
  // Whether the first frame's effect (the route's item chosen) has run.
  bool started() const { return firstEffectDone_; }

  // Sets each named field that the form holds as if the user had changed it.
  void applyFormValues(const QVariantMap& values);
  // The SAVE button: the form validated, then the item saved.
  void submitForm();
  // Opens the treatment plan drawer on its custom treatments.
  void reopenPopover();
  // The file area's check of a chosen file; true when it is taken as the pending file.
  bool takeFile(const QString& base64, const QString& name, const QString& extension);

private:
  void rebuild();
  QWidget* buildMain();
  void renderList(const QList<Library>& categories);
  void renderForm(const QList<Library>& categories);
  void buildFormPane(const QList<Library>& categories);
  void updateFormPane(const QList<Library>& categories);
  void runFillEffect(const QList<Library>& categories);
  void loadDescription(const std::optional<QString>& stored);
  void select(std::optional<QString> itemId);
  void goBack();
  void togglePlan(bool office);
  void openCategoryForm(bool add);
  void openCategoryDelete();
  void openItemDelete();
  void setCategoryField(const QString& id);
  // The position in the category list of the category chosen in the form, or -1.
  qsizetype chosenCategoryPosition(const QList<Library>& categories) const;
  std::optional<QString> chosenCategoryName(const QList<Library>& categories) const;

  static QCoro::Task<> saveTask(QPointer<EditLibraryScreen> self, ScreenContext context, QVariantMap values,
                                QString description, EditLibraryScreenState state);
  static QCoro::Task<> planTask(QPointer<EditLibraryScreen> self, state::ProviderContainer* container,
                                QString patientId, QString itemId, std::optional<bool> atHome,
                                std::optional<bool> inOffice);

  ScreenContext context_;
  state::ProviderWatcher watcher_;
  EditLibraryScreenState state_;
  std::unique_ptr<quill::QuillController> controller_;
  StateSlot* slot_;
  AppForm* form_;
  QWidget* main_ = nullptr;
  QVBoxLayout* listPane_ = nullptr;
  QWidget* listContent_ = nullptr;
  QVBoxLayout* formHolder_ = nullptr;
  QWidget* formPane_ = nullptr;
  QString formKey_;
  QString editorKey_;
  QPointer<quill::QuillCanvas> editor_;
  QPointer<QWidget> findingsBox_;
  QPointer<AppText> selectionLine_;
  QPointer<AppButton> officeButton_;
  QPointer<AppButton> homeButton_;
  QPointer<QWidget> planButtons_;
  QPointer<LibraryIconButton> deleteCategoryButton_;
  QPointer<FileUploadCanvas> fileArea_;
  QString listKey_;
  std::optional<QString> currentPatientId_;
  // The inputs of the fill effect when it last ran, and the pending fill's token.
  std::optional<std::pair<std::optional<QString>, int>> fillInputs_;
  int fillToken_ = 0;
  std::optional<int> openedForCount_;
  bool firstEffectDone_ = false;
  std::optional<QString> routeItem_;
  // After a save, the attachment is taken from the reloaded item.
  bool takeFileFromReload_ = false;
  QList<Clock::TimerId> timers_;
};

}  // namespace vx::views::library
