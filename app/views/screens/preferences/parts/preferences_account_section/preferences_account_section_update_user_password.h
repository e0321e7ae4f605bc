#pragma once

// Gives a login of the clinic a new password; the service checks the current one.

#include <QPointer>

#include "views/screens/preferences/parts/preferences_dialog.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

class AppForm;

class PreferencesAccountSectionUpdateUserPassword : public PreferencesDialog {
  Q_OBJECT
public:
  PreferencesAccountSectionUpdateUserPassword(const ScreenContext& context, QString username,
                                              QWidget* parent = nullptr);
  void submit();

private:
  static QCoro::Task<> change(QPointer<PreferencesAccountSectionUpdateUserPassword> self, ScreenContext context,
                              QString username, QString password, QString confirmation, QString current);
  ScreenContext context_;
  QString username_;
  AppForm* form_;
};

}  // namespace vx::views
