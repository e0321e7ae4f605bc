/*
 * Builds the application's window by hand, with pages, dialogs, toasts and the loading overlay as
 * layers of one size, over the services of the base fixture. Screens get raw pointers to these
 * parts through one context, so the parts must outlive the screens. Network answers arrive on the
 * event loop while debounces run on virtual time, and the waiting helper serves both. Teardown
 * goes the other way round: pending work, widgets, then the base.
 */
#include "patients_fixture.h"

#include "providers/patient_search_provider.h"
#include "utils/app_state_globals.h"
#include "utils/clock.h"
#include "utils/sqlite/database_settings.h"
#include "views/router/router_view.h"
#include "views/screens/patient/exam/exam_screen_ui.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toast_layer.h"
#include "views/shared/toasts/toasts.h"

#include <QCoreApplication>
#include <QEvent>

namespace vx::test {

void PatientsScreenTest::SetUp() {
  ListProviderTest::SetUp();
  // Makes the harness wait for the network to go quiet as well whenever it waits.
  harness.awaitAlso([this] { awaitQuiet(); });
  harness.setRoot(&window);
  setAssetBundleRoot(QStringLiteral(VX_DATA_DIR));
  setLoggedIn(true);
  putSetting("custom_field_name", "Insurance");
  putSetting("show_photos_in_patient_list", "false");
  putSetting("bypass_privacy_warning_alert", "false");
  putSetting("default_skin_tone", "light");
  views::theme::apply(&window);
  window.resize(1280, 720);
  base = new QWidget(&window);
  routerView = new views::RouterView(router, base);
  dialogs = new views::ModalHost(routerView, base);
  toasts = new views::ToastLayer(&window);
  loading = new views::LoadingOverlay(base, &window);
  // No layout manages the layers, so each gets the window's size by hand, after the resize above.
  for (QWidget* layer : {base, static_cast<QWidget*>(routerView), static_cast<QWidget*>(dialogs),
                         static_cast<QWidget*>(toasts), static_cast<QWidget*>(loading)})
    layer->setGeometry(window.rect());
  // Needs the overlay, and the context below needs the ports, hence this order.
  ports = std::make_unique<views::KitPorts>(&router, &window, loading, exam::showExamAppAlert);
  context = views::ScreenContext{.container = container.get(),
                                 .router = &router,
                                 .services = services.get(),
                                 .loading = loading,
                                 .dialogs = dialogs,
                                 .clock = &vx::clock(),
                                 .ui = ports->ports()};
  window.show();
}

void PatientsScreenTest::TearDown() {
  views::hideError();
  // A search still in its debounce when the container ends would keep its suspended build (the
  // state layer does not resume a build it drops): let it finish first.
  settleUntil([&] {
    const auto search = container->asyncStateOf(providers::patientSearchProvider);
    // No state at all means that no search ever ran, and there is nothing to wait for.
    return !search || !search->isLoading();
  });
  // The widgets go before the container they watch, those closed a moment ago too.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QObject* child : window.children()) delete child;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Takes back the login and the asset folder that the setup put in place.
  setLoggedIn(false);
  setAssetBundleRoot(std::nullopt);
  ListProviderTest::TearDown();
}

void PatientsScreenTest::putSetting(const char* name, Json value) {
  standin->put("api/v1", "preferences", Json{{"name", name}, {"value", std::move(value)}, {"default_value", nullptr}});
}

std::string PatientsScreenTest::putPatient(const std::string& first, const std::string& last, Json extra) {
  Json attributes{{"first_name", first}, {"last_name", last}, {"gender", "F"}, {"last_opened_at", nullptr}};
  // Extras are written last and win, even over the names passed as arguments: an extra gender "M"
  // replaces the "F".
  for (auto& [k, v] : extra.items()) attributes[k] = v;
  return standin->put("api/v1", "patients", attributes);
}

// The condition is tried before the clock moves. A failing wait takes ten rounds of up to a real
// second each, and the last check decides the result.
bool PatientsScreenTest::settleUntil(const std::function<bool()>& done) {
  // Virtual time moves by one debounce at a time, and only once the stand-in has answered what it
  // was sent: the transfer time-outs run on virtual time too.
  for (int i = 0; i < 10; ++i) {
    if (done()) return true;
    clock.advance(state::debounceDelay);
    if (harness.settleNow(done, std::chrono::seconds(1))) return true;
  }
  return done();
}

void PatientsScreenTest::place(QWidget* widget) {
  widget->setParent(routerView);
  widget->setGeometry(routerView->rect());
  widget->show();
  widget->raise();
  // The new page was just raised, so the dialogs are lifted again to stay on top of it.
  dialogs->raise();
}

QImage PatientsScreenTest::screenshot(QWidget* widget, const QString& name) {
  return harness.screenshot(widget, QStringLiteral("patients"), name);
}

// Null when no dialog is open and also when the top one is of another kind.
views::AppAlertDialog* PatientsScreenTest::topAlert() const {
  return qobject_cast<views::AppAlertDialog*>(dialogs->top());
}

QStringList PatientsScreenTest::toastTexts() const {
  QStringList out;
  for (views::Toast* t : toasts->toasts()) out << t->message();
  return out;
}

}  // namespace vx::test
