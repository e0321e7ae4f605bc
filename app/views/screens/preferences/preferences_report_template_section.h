#pragma once

// The report template section: the clinic's own templates in a drop-down, the dialogs that
// create, rename and delete them, the selected template's cover page and content checkboxes
// beside a sample report of the template as edited, and "Save". It hands the panel its
// unsaved-changes flag and a save for the panel's closing alert, and tells the reports workspace
// which template was opened last. Opened with "templateId" (an id, or "create" for the create
// dialog), a save closes the panel and so returns to the workspace.

#include <QPointer>
#include <chrono>
#include <optional>

#include "state/provider_watcher.h"
#include "utils/after_frame.h"
#include "views/screens/preferences/preferences_section.h"
#include "views/screens/preferences/settings_page.h"
#include "views/screens/preferences/report_template_section_controller.h"

class QHBoxLayout;
class QScrollArea;

namespace vx::views {

namespace reports {
class ReportTemplatePreview;
}

class AppButton;
class AppDropdownField;
class AppForm;
class AppText;
class AppTextField;
class PreferenceIconButton;
class StateSlot;

class PreferencesReportTemplateSection : public PreferencesSection, public SettingsPage {
  Q_OBJECT
public:
  static constexpr int templateWidth = 180;
  static constexpr int captionWidth = 90;
  static constexpr int columnGap = 20;
  static constexpr double previewHeightShare = 0.72;
  static constexpr double coverWidthShare = 0.23;
  static constexpr std::chrono::milliseconds createDialogDelay{350};

  explicit PreferencesReportTemplateSection(const ScreenContext& context, QWidget* parent = nullptr);
  ~PreferencesReportTemplateSection() override;

  const report_template::ReportTemplateSectionController& controller() const { return controller_; }
  AppForm* form() const { return form_; }
  reports::ReportTemplatePreview* preview() const { return preview_; }
  // Whether the first display (selection, form, save slot) has run.
  bool displayed() const { return displayed_; }
  bool creating() const { return creating_; }
  bool previewExpanded() const { return expanded_; }
  const std::optional<QString>& openingTemplateId() const { return openingId_; }

  // A choice in the drop-down "template": asks first while there are unsaved changes.
  void chooseEntry(std::optional<int> entry);
  // "Save".
  void submit();
  // "CREATE NEW", the edit and the delete button.
  void createNewTemplateDialog();
  void renameTemplate();
  void deleteTemplate();
  void toggleExpanded();

  // The settings panel's page: the form differs from the template it shows; apply saves it (once
  // the first display has run; nothing before).
  bool hasUnsavedChanges() const override { return unsaved_; }
  QCoro::Task<> apply() override;

signals:
  // A save of the template the panel was opened on (from another screen) is done: back there.
  void doneWithOpenedTemplate();

private:
  void rebuild();
  QWidget* buildEditor();
  QWidget* buildFormColumn();
  void render();
  void renderHeader();
  void renderBody();
  void renderCaption();
  void renderCovers();
  void firstDisplay();
  void reload();
  void fillForm(const ReportPreset& preset);
  void applyFill(const ReportPreset& preset);
  void changeTemplate(std::optional<int> entry);
  void reportOpenTemplate(const ReportPreset& preset);
  void formEdited();
  void setUnsaved(bool unsaved);
  void updatePreview();
  void fitToWindow();
  // The saved form: the template at the current position (none when there is none).
  std::optional<QString> currentId() const;
  // Saves the form for the template at the current position and takes in the saved list; false
  // when the save failed (externalValidation told why) or the section has gone.
  static QCoro::Task<bool> saveCurrent(QPointer<PreferencesReportTemplateSection> self);
  static QCoro::Task<> submitForm(QPointer<PreferencesReportTemplateSection> self);
  static QCoro::Task<> saveThenChange(QPointer<PreferencesReportTemplateSection> self, std::optional<int> entry);
  static void navigateNext(QPointer<PreferencesReportTemplateSection> self);

  bool eventFilter(QObject* watched, QEvent* event) override;

  bool unsaved_ = false;
  report_template::ReportTemplateSectionController controller_;
  std::optional<QString> openingId_;
  AppForm* form_;
  StateSlot* main_ = nullptr;
  AppDropdownField* templates_ = nullptr;
  QHBoxLayout* templateCell_ = nullptr;
  QPointer<AppTextField> nameField_;
  PreferenceIconButton* edit_ = nullptr;
  PreferenceIconButton* delete_ = nullptr;
  QWidget* saveColumn_ = nullptr;
  AppText* caption_ = nullptr;
  QWidget* emptyBox_ = nullptr;
  QWidget* columns_ = nullptr;
  QHBoxLayout* columnsRow_ = nullptr;
  QScrollArea* formColumn_ = nullptr;
  StateSlot* coverSlot_ = nullptr;
  QPointer<AppDropdownField> covers_;
  QWidget* previewHolder_ = nullptr;
  reports::ReportTemplatePreview* preview_ = nullptr;
  QPointer<QWidget> watchedWindow_;
  QList<ReportPreset> seen_;
  QString newTemplateName_;
  bool expanded_ = false;
  bool reloadRequested_ = false;
  bool creating_ = false;
  bool firstShown_ = false;
  bool displayed_ = false;
  bool patching_ = false;
  std::optional<QString> pendingId_;
  FrameRequest changedRequest_;
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views
