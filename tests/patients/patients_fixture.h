#pragma once

// The fixture of the patient screens: the cloud stand-in and a provider container (the list
// fixture of the provider suites), and a window 1280 x 720 with the root view's layers (pages of
// the router, dialogs, toasts, the loading dialog) for the screens to stand in. The clinic has
// the settings the screens read.

#include <QImage>
#include <QWidget>
#include <memory>

#include "list_provider_test.h"
#include "support/screen_harness.h"
#include "views/router/app_router.h"
#include "views/router/kit_ports.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {
class RouterView;
class ModalHost;
class ToastLayer;
class LoadingOverlay;
class AppAlertDialog;
}  // namespace vx::views

namespace vx::test {

class PatientsScreenTest : public ListProviderTest {
protected:
  using Json = standin::Json;
  void SetUp() override;
  void TearDown() override;

  // A clinic setting; "true"/"false" flags are texts like any other value.
  void putSetting(const char* name, Json value);
  // A patient on the service; `extra` adds or replaces attributes.
  std::string putPatient(const std::string& first, const std::string& last, Json extra = Json::object());

  // The widget of that objectName in the window (or below `root`); fails the test, listing the
  // names present, when there is none.
  template <class T = QWidget>
  T* find(const QString& name, const std::source_location where = std::source_location::current()) {
    return harness.find<T>(name, where);
  }
  template <class T = QWidget>
  T* find(QWidget* root, const QString& name, const std::source_location where = std::source_location::current()) {
    return harness.find<T>(root, name, where);
  }
  // Lets the debounce run out on virtual time and the stand-in answer, until `done` holds.
  bool settleUntil(const std::function<bool()>& done);
  // Shows `widget` over the whole page area.
  void place(QWidget* widget);
  // The alert on top of the dialog layer, or nullptr.
  views::AppAlertDialog* topAlert() const;
  QStringList toastTexts() const;
  // Renders the window into the build's screens/patients/<name>_1280x720.png; returns the picture.
  QImage screenshot(QWidget* widget, const QString& name);
  QString currentRoute() const { return router.current().route ? router.current().route->name : QString(); }

  ScreenHarness harness{clock};
  QWidget window;
  QWidget* base = nullptr;
  views::AppRouter router;
  views::RouterView* routerView = nullptr;
  views::ModalHost* dialogs = nullptr;
  views::ToastLayer* toasts = nullptr;
  views::LoadingOverlay* loading = nullptr;
  // The UI ports over the router and the window, as the root view gives them.
  std::unique_ptr<views::KitPorts> ports;
  views::ScreenContext context;
};

}  // namespace vx::test
