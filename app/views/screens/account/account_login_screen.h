#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "views/shared/context/screen_context.h"
#include "views/shared/forms/app_form.h"

namespace vx::views {

class AppTextField;

// The clinic sign-in ("account-login", 560 x 324): the clinic identifier (pre-filled when one is
// stored) and the clinic token. "CONTINUE" tries the pair with the service and stores it only
// once the clinic's user list came back; then the start page syncs the clinic and opens the user
// login. A refusal toasts the service's message and stores nothing. Showing this page ends the
// blocking view that sent the user here.
class AccountLoginScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int logoHeight = 60;

  AccountLoginScreen(const ScreenContext& context, QWidget* parent = nullptr);

  AppForm* form() const { return form_; }
  void submit();

private:
  void buildUi();
  void afterFirstFrame();

  ScreenContext context_;
  AppForm* form_;
  AppTextField* slug_ = nullptr;
  AppTextField* token_ = nullptr;
};

}  // namespace vx::views
