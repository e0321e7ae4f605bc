#pragma once

#include <QWidget>

#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"
#include "views/shared/forms/app_form.h"

namespace vx::views {

class AppText;
class AppTextField;
class StateSlot;

// The new password of a login whose reply asked for one ("password-change"): two entries of 8
// to 255 characters; the service compares them. Once it took the new password the main window
// opens with "patient-search" and the login is complete.
class PasswordChangeScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int logoHeight = 60;
  static constexpr int minLength = 8;
  static constexpr int maxLength = 255;

  PasswordChangeScreen(const ScreenContext& context, QWidget* parent = nullptr);
  AppForm* form() const { return form_; }
  void submit();

private:
  ScreenContext context_;
  AppForm* form_;
};

// The request for a temporary password ("password-reset") for the remembered user: sent to the
// e-mail address of that user's account. Its message stays 60 s on the new login that follows.
class PasswordResetScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::seconds messageTime{60};

  PasswordResetScreen(const ScreenContext& context, QWidget* parent = nullptr);
  AppForm* form() const { return form_; }
  void reset();

private:
  void render();
  QWidget* buildContent();

  ScreenContext context_;
  state::ProviderWatcher watcher_;
  AppForm* form_;
  StateSlot* slot_ = nullptr;
  QString username_;
};

}  // namespace vx::views
