#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/authentication.h"
#include "data_layer/models/tenant.h"
#include "state/provider_watcher.h"
#include "utils/timestamp.h"
#include "views/shared/context/screen_context.h"
#include "views/screens/account/user_login_gate.h"
#include "views/shared/forms/app_form.h"

class QVBoxLayout;

namespace vx::views {

class AppButton;
class AppDropdownField;
class AppText;
class AppTextField;
class AccountIconButton;
class StateSlot;
class WindowsHelpMenuButton;

// The user login ("user-login"): after its first frame the window takes the login shape
// (keeping the toasts a log-out or a reset just showed); then the clinic's record decides whether
// the set-up wizard or the must-accept agreement opens, and the form offers the clinic's users
// (the remembered one first) and the password. The information icon opens the account view
// (560 x 500). From the second failed attempt on, the password help opens the reset screen. Where
// the record and the users lead is the gate's decision; the screen shows and forwards.
class UserLoginScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int logoHeight = 80;
  static constexpr std::chrono::milliseconds helpDelay{250};

  UserLoginScreen(const ScreenContext& context, QWidget* parent = nullptr);
  ~UserLoginScreen() override;

  int failedAttempts() const { return failedAttempts_; }
  bool leaving() const { return leaving_; }
  AppForm* form() const { return form_; }

  // Validates the form and logs in with it.
  void submit();

private:
  void buildUi();
  void render();
  void renderTenantEffects(const Tenant& tenant);
  void renderLogin();
  void renderAccountView(const Tenant& tenant);
  QWidget* buildFields(const QStringList& users, const QString& chosen);
  void toggleAccountView();
  void afterFirstFrame();
  void openPasswordHelp();
  static QCoro::Task<> runLogin(QPointer<UserLoginScreen> screen, QString username, QString password);
  static QCoro::Task<> showAgreement(QPointer<UserLoginScreen> screen);
  // Gives the password the keys when that is due and the form shows; `selectText` selects what it
  // holds, so that typing replaces a refused password instead of adding to it.
  void focusPasswordIfDue(bool selectText = false);
  static QCoro::Task<> handOver(QPointer<UserLoginScreen> screen, AuthResponse response);

  ScreenContext context_;
  state::ProviderWatcher watcher_;
  AppForm* form_;
  bool leaving_ = false;
  int failedAttempts_ = 0;
  bool accountView_ = false;
  bool windowReady_ = false;
  // Set when the agreement over the login has closed: the password takes the keys once shown.
  bool passwordFocusDue_ = false;
  UserLoginGate gate_;

  QWidget* logoOnly_ = nullptr;
  QWidget* content_ = nullptr;
  QWidget* controls_ = nullptr;
  WindowsHelpMenuButton* help_ = nullptr;
  AccountIconButton* info_ = nullptr;
  QWidget* loginView_ = nullptr;
  StateSlot* status_ = nullptr;  // what the record and the users allow: their loading, error or the form
  QPointer<AppDropdownField> users_;
  QPointer<AppButton> passwordHelp_;
  QWidget* accountPanel_ = nullptr;
  AppText* versionLine_ = nullptr;
  AppText* emailLine_ = nullptr;
};

}  // namespace vx::views
