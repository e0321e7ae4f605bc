/*
 * Declares a confirmation dialog that keeps both user names from construction until submit()
 * copies them into the remove() coroutine.
 */
#pragma once

// Deletes a login of the clinic, never the logged-in user's own.

#include <QPointer>

#include "views/screens/preferences/parts/preferences_dialog.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

class AppForm;

class PreferencesAccountSectionDeleteUser : public PreferencesDialog {
  Q_OBJECT
public:
  PreferencesAccountSectionDeleteUser(const ScreenContext& context, QString username, QString currentUsername,
                                      QWidget* parent = nullptr);
  void submit();

private:
  // Static because it may outlast the dialog: self turns null when the dialog is destroyed.
  static QCoro::Task<> remove(QPointer<PreferencesAccountSectionDeleteUser> self, ScreenContext context,
                              QString username, QString currentUsername);
  ScreenContext context_;
  QString username_;
  QString currentUsername_;
  // Has no fields here; it is passed on to runCall and belongs to the dialog as its Qt parent.
  AppForm* form_;
};

}  // namespace vx::views
