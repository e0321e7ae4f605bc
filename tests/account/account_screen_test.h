#pragma once

// The root view against the cloud stand-in, for the account screens: a clinic with two users
// whose set-up is done and whose agreement is accepted, nobody logged in, the screen harness on
// the stand-in's clock (no animation, the bundled Inter faces), and helpers to drive pages by
// their objectNames on the manual clock.

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "main/veltrix_app.h"
#include "standin_fixture.h"
#include "state/provider_container.h"
#include "support/log_capture.h"
#include "support/screen_harness.h"
#include "utils/app_state_globals.h"
#include "utils/sqlite/database_settings.h"
#include "utils/connectivity/no_internet_controller.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/text/app_text.h"
#include "views/router/app_router.h"
#include "views/router/router_view.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/toasts/toast_layer.h"
#include "views/shared/toasts/toasts.h"
#include "waiting_splash_work.h"

namespace vx::test {

using standin::Json;

class AccountScreenTest : public StandinTest {
protected:
  void SetUp() override {
    StandinTest::SetUp();
    harness.awaitAlso([this] { awaitQuiet(); });
    setAssetRoot(QStringLiteral(VX_DATA_DIR));
    setAssetBundleRoot(QStringLiteral(VX_DATA_DIR));
    setLoggedIn(false);
    noInternetController().setState(true, false);
    putTenant(QStringLiteral("2025-01-01T00:00:00.000000Z"), QStringLiteral("1.1"));
    standin->addUser("ada", "secret-ada");
    standin->addUser("ben", "secret-ben");
    app = std::make_unique<VeltrixApp>(container, services.get(), waitingSplashWork);
    app->resize(560, 324);
    app->show();
    settle();
  }
  void TearDown() override {
    app.reset();
    clock.advance(WaitingSplashWork::wait);
    views::hideError();
    setLoggedIn(false);
    settle();
    setAssetRoot(QString());
    setAssetBundleRoot(std::nullopt);
    StandinTest::TearDown();
  }

  // The clinic's record on the service: its set-up time and accepted version (none: null).
  void putTenant(std::optional<QString> completed, std::optional<QString> accepted) {
    auto orNull = [](const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(nullptr); };
    standin->put("api/v1", "tenants",
                 Json{{"email", "office@clinic.example.invalid"},
                      {"setup_completed_at", orNull(completed)},
                      {"setup_step", completed ? "completed" : "new_tenant_start"},
                      {"eula_accepted_at", accepted ? Json("2025-01-01T00:00:00.000000Z") : Json(nullptr)},
                      {"eula_accepted_version", orNull(accepted)}},
                 "demo-clinic");
  }

  // Lets the event loop deliver what is posted and the stand-in answer what it was sent, without
  // moving virtual time.
  void settle() { harness.settle(); }
  // Moves virtual time and lets what became due run.
  void advance(std::chrono::milliseconds by) {
    clock.advance(by);
    settle();
  }
  QString route() const { return app->router().current().route->name; }
  bool waitForRoute(const QString& name, int ms = 10000) {
    return spinUntil([&] { return route() == name; }, ms);
  }
  QWidget* page() const { return app->routerView().currentPage(); }
  template <class T = QWidget>
  T* waitFor(const QString& name, int ms = 10000) {
    T* found = nullptr;
    spinUntil(
        [&] {
          found = page() ? page()->findChild<T*>(name) : nullptr;
          return found && found->isVisible();
        },
        ms);
    if (!found || !found->isVisible())
      ADD_FAILURE() << "no visible " << name.toStdString() << " on " << route().toStdString()
                    << objectNamesBelow(page()).toStdString();
    return found;
  }
  void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settle();
  }
  QLineEdit* editOf(const QString& field) {
    auto* f = waitFor<views::AppTextField>(field);
    return f ? f->lineEdit() : nullptr;
  }
  void type(const QString& field, const QString& text) {
    QLineEdit* edit = editOf(field);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  void pressEnter(const QString& field) {
    QLineEdit* edit = editOf(field);
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_Return);
    settle();
  }
  std::optional<QString> errorOf(const QString& field) {
    auto* f = waitFor<views::AppTextField>(field);
    return f && f->fieldState() ? f->fieldState()->errorText() : std::nullopt;
  }
  QStringList toastTexts() const {
    QStringList out;
    for (auto* t : app->toasts().toasts()) out << t->message();
    return out;
  }
  platform::fakes::FakeWindowManager& window() {
    return *static_cast<platform::fakes::FakeWindowManager*>(services->windowManager());
  }
  QSize windowSize() { return window().rect.size(); }
  // Writes the root view's picture into the build's screens/account/<name>_<w>x<h>.png, once every
  // focusable widget of it is found to have a name.
  QImage screenshot(const QString& name) {
    settle();
    harness.expectEveryFocusableNamed(app.get());
    return harness.screenshot(app.get(), QStringLiteral("account"), name);
  }
  // Opens the user login as the start page would.
  void openLogin() {
    app->router().goNamed(QStringLiteral("user-login"));
    ASSERT_NE(waitFor(QStringLiteral("userLogin.password")), nullptr);
  }

  ScreenHarness harness{clock};
  state::ProviderContainer container{VeltrixApp::providerOverrides()};
  std::unique_ptr<VeltrixApp> app;
};

}  // namespace vx::test
