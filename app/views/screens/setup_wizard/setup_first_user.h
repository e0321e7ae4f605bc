#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "views/shared/context/screen_context.h"
#include "views/shared/forms/app_form.h"

namespace vx::views {

class AppButton;
class AppTextField;
class LoadIndicator;
class SetupWizardController;

// The wizard's step for a new clinic: the form that creates the clinic's first user. After its
// first frame it fixes the window at 560 x 450 and then shows the fields: a user name, a new
// password and its confirmation, and "CREATE FIRST USER" (Enter in any field does the same).
// Passwords that differ never reach the service; a created user marks the clinic set up, tells
// the user for 10 s and goes to the login. The user is created through the wizard's controller.
class SetupFirstUser : public QWidget {
  Q_OBJECT
public:
  static constexpr int passwordMinLength = 8;
  static constexpr int passwordMaxLength = 255;

  SetupFirstUser(const ScreenContext& context, SetupWizardController* controller, QWidget* parent = nullptr);

  AppForm* form() const { return form_; }
  bool isReady() const { return ready_; }
  AppTextField* field(const QString& name) const;
  AppButton* createButton() const { return create_; }

private:
  void becomeReady();
  void buildFields();
  void submit();
  static QCoro::Task<> create(QPointer<SetupFirstUser> self, QString username, QString password);

  ScreenContext context_;
  QPointer<SetupWizardController> controller_;
  AppForm* form_;
  QWidget* fields_ = nullptr;
  LoadIndicator* spinner_ = nullptr;
  AppButton* create_ = nullptr;
  bool ready_ = false;
};

}  // namespace vx::views
