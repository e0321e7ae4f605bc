#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/overlays/card.h"

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace vx::views {

class AppSwitchField;
class AppTextField;

// The privacy alert before the patient list is shown: "Continue" runs `onContinue`; the
// checkbox stores the clinic's setting "bypass_privacy_warning_alert" at once.
class ByPassPrivacyAlertView : public Card {
  Q_OBJECT
public:
  ByPassPrivacyAlertView(ScreenContext context, std::function<void()> onContinue, QWidget* parent = nullptr);
  // Opens the alert on the context's dialog layer (a tap outside does not close it).
  static ByPassPrivacyAlertView* open(ScreenContext context, std::function<void()> onContinue);
  void close();

private:
  void rebuild();
  ScreenContext context_;
  std::function<void()> onContinue_;
  AppForm form_;
  QWidget* settingArea_ = nullptr;
  QWidget* settingView_ = nullptr;
  int shownState_ = -1;
  state::ProviderWatcher watcher_;
};

// The "Hide Patients" / "Show Patients" switch; turning it on asks the privacy alert first unless
// the clinic bypasses it.
class TogglePatientTable : public QWidget {
  Q_OBJECT
public:
  TogglePatientTable(ScreenContext context, bool shown, std::optional<bool> bypassPrivacyWarning,
                     QWidget* parent = nullptr);

private:
  AppForm form_;
};

// The screen after the log-in: the search field with the number of matches, and the patient list
// behind the privacy gate. The list starts hidden; the search text, the page, the order and the
// reveal flag live in the application state while the screen is on the stack.
class PatientSearchScreen : public QWidget {
  Q_OBJECT
public:
  PatientSearchScreen(ScreenContext context, std::optional<QString> reset, QWidget* parent = nullptr);
  ~PatientSearchScreen() override;

  // GO and Enter of the hidden layout.
  void onSubmit(bool bypassPrivacyWarning);

private:
  void rebuild();
  QWidget* buildHidden(bool bypass);
  QWidget* buildShown(bool bypass, bool showPhotosKnown, bool showPhotos);
  QWidget* countLine();
  void renderCounts();
  void addPatient();
  void afterHiddenBuilt();

  ScreenContext context_;
  std::optional<QString> reset_;
  AppForm form_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
  QString contentKey_;
  QList<QPointer<QLabel>> countLines_;
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views
