#pragma once

// The dialog that creates a report template (no id) or gives one a new name: one required field
// of at most 128 characters, saved through the templates notifier. Its submit callback receives
// the new template's id after a create and none after a rename; a dialog that has gone by the
// time the save completes does nothing more.

#include <QPointer>
#include <functional>
#include <optional>

#include "views/screens/preferences/parts/preferences_dialog.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

class AppForm;

class PreferenceReportTemplateSectionTemplateName : public PreferencesDialog {
  Q_OBJECT
public:
  static constexpr int nameMaxLength = 128;
  using OnSubmit = std::function<void(std::optional<QString>)>;

  PreferenceReportTemplateSectionTemplateName(const ScreenContext& context, std::optional<QString> name,
                                              std::optional<QString> templateId, OnSubmit onSubmit,
                                              std::function<void()> onCancel = {}, QWidget* parent = nullptr);
  void submit();
  void cancel();
  AppForm* form() const { return form_; }

protected:
  void dismiss() override { cancel(); }

private:
  static QCoro::Task<> save(QPointer<PreferenceReportTemplateSectionTemplateName> self, ScreenContext context,
                            QString name, std::optional<QString> templateId);
  ScreenContext context_;
  std::optional<QString> templateId_;
  OnSubmit onSubmit_;
  std::function<void()> onCancel_;
  AppForm* form_;
};

}  // namespace vx::views
