#pragma once

// The confirmation before a report template is deleted. The template is found by its id when
// "Delete Template" is pressed; the deleted callback runs once the service has deleted it.

#include <QPointer>
#include <functional>

#include "views/screens/preferences/parts/preferences_dialog.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

class PreferenceReportTemplateSectionDelete : public PreferencesDialog {
  Q_OBJECT
public:
  PreferenceReportTemplateSectionDelete(const ScreenContext& context, QString name, QString templateId,
                                        std::function<void()> onDeleted, QWidget* parent = nullptr);
  void submit();

private:
  static QCoro::Task<> remove(QPointer<PreferenceReportTemplateSectionDelete> self, ScreenContext context, QString name,
                              QString templateId, std::function<void()> onDeleted);
  ScreenContext context_;
  QString name_;
  QString templateId_;
  std::function<void()> onDeleted_;
};

}  // namespace vx::views
