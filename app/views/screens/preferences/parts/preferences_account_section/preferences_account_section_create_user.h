#pragma once

// "Add User": a new login of the clinic, its name and password given twice; the service hashes
// the password.

#include <QPointer>

#include "views/screens/preferences/parts/preferences_dialog.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

class AppForm;

class PreferencesAccountSectionCreateUser : public PreferencesDialog {
  Q_OBJECT
public:
  PreferencesAccountSectionCreateUser(const ScreenContext& context, QWidget* parent = nullptr);
  void submit();

private:
  static QCoro::Task<> create(QPointer<PreferencesAccountSectionCreateUser> self, ScreenContext context,
                              QString username, QString password, QString confirmation);
  ScreenContext context_;
  AppForm* form_;
};

}  // namespace vx::views
