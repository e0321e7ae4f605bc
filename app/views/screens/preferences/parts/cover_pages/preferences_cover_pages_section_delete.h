#pragma once

// The confirmation before a cover page is deleted. The page is found by its id when "Delete" is
// pressed, so a list that changed meanwhile never loses another page; the clinic's default is
// cleared when it was this page.

#include <QPointer>

#include "views/screens/preferences/parts/preferences_dialog.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

class PreferencesCoverPagesSectionDelete : public PreferencesDialog {
  Q_OBJECT
public:
  PreferencesCoverPagesSectionDelete(const ScreenContext& context, QString attachmentId, QString name,
                                     QWidget* parent = nullptr);
  void submit();

private:
  static QCoro::Task<> remove(QPointer<PreferencesCoverPagesSectionDelete> self, ScreenContext context, QString id,
                              QString name);
  ScreenContext context_;
  QString attachmentId_;
  QString name_;
};

}  // namespace vx::views
