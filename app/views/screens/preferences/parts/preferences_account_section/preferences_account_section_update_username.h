#pragma once

// Renames a login of the clinic; the stored password stays. Renaming the logged-in user also
// renames the user this machine remembers.

#include <QPointer>

#include "views/screens/preferences/parts/preferences_dialog.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

class AppForm;

class PreferencesAccountSectionUpdateUsername : public PreferencesDialog {
  Q_OBJECT
public:
  PreferencesAccountSectionUpdateUsername(const ScreenContext& context, QString username, QString currentUsername,
                                          QWidget* parent = nullptr);
  void submit();

private:
  static QCoro::Task<> rename(QPointer<PreferencesAccountSectionUpdateUsername> self, ScreenContext context,
                              QString username, QString currentUsername, QString newName);
  ScreenContext context_;
  QString username_;
  QString currentUsername_;
  AppForm* form_;
};

}  // namespace vx::views
