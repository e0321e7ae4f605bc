/*
 * Puts the shell around the pages of the patient screens' fixture and drives it the way a user
 * would. SetUp registers a frame factory and the drawers with the router view; from then on a test
 * changes the route or a provider, and the widgets appear as the event loop runs. Most helpers
 * therefore end with pump(), and whatever takes longer is waited for with settleUntil. Widgets are
 * looked up anew by object name or through the router's stack, since a rebuild may replace them.
 */
#include "header_fixture.h"

#include <QCoreApplication>
#include <QTest>

#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "views/router/router_view.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shell/header/global_search_drawer.h"
#include "views/shell/header/main_header.h"
#include "views/shell/app_layout/app_layout.h"
#include "views/shell/header/patient_menu_drawer.h"
#include "views/shell/header/recent_patients_drawer.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/toasts/toast_layer.h"

namespace vx::test {

void HeaderTest::SetUp() {
  PatientsScreenTest::SetUp();
  standin->put("api/v1", "tenants", Json{{"customer_name", "Demo"}}, "demo-clinic");
  // Every framed page gets an AppLayout; the flag tells it whether the route belongs to the
  // patient shell.
  routerView->setFrameFactory([this](const views::AppRouter::Entry& entry, QWidget* page, QWidget* parent) {
    return new views::AppLayout(context, page, entry.route->frame == views::RouteFrame::patientShell, parent);
  });
  routerView->setFactory("global-search", [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::GlobalSearchDrawer(context, parent);
  });
  routerView->setFactory("recent-patients", [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::RecentPatientsDrawer(context, parent);
  });
  routerView->setFactory("patient-navigation-drawer", [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::PatientMenuDrawer(context, parent);
  });
}

// The header is looked up on each try, and once more after the pump, because the frame may still
// be built or rebuilt meanwhile. A timeout is only recorded, so the result can be nullptr.
views::MainHeader* HeaderTest::goTo(const QString& route) {
  router.goNamed(route);
  EXPECT_TRUE(settleUntil([&] {
    auto* h = header();
    return h && h->findChild<QWidget*>("header.bar") && h->findChild<QWidget*>("header.bar")->isVisible();
  })) << "the header did not show its bar";
  pump();  // laid out
  return header();
}

views::MainHeader* HeaderTest::header() const {
  // From the top down, past the drawers, whose pages are no AppLayout.
  for (qsizetype i = router.stack().size() - 1; i >= 0; --i)
    if (QWidget* page = routerView->pageOf(router.stack()[i].id))
      if (auto* frame = qobject_cast<views::AppLayout*>(page)) return frame->header();
  return nullptr;
}

// `extra` reaches only the service's record. The open patient carries the id, the names and a
// fixed gender and birth date.
std::string HeaderTest::openPatient(const std::string& first, const std::string& last, Json extra) {
  const std::string id = putPatient(first, last, std::move(extra));
  Patient patient;
  patient.id = QString::fromStdString(id);
  patient.firstName = QString::fromStdString(first);
  patient.lastName = QString::fromStdString(last);
  patient.gender = QStringLiteral("F");
  patient.dob = Timestamp::parse(QStringLiteral("1980-05-04"));
  container->notifier(providers::currentPatientProvider).set(std::make_shared<const Patient>(patient));
  return id;
}

void HeaderTest::pump() { harness.processEvents(); }

void HeaderTest::setSection(const QString& word) { container->notifier(providers::currentSectionProvider).set(word); }

// False for a null root as well as for a widget that is missing or hidden.
bool HeaderTest::shows(QWidget* root, const QString& name) {
  auto* w = root ? root->findChild<QWidget*>(name) : nullptr;
  return w && w->isVisibleTo(root) && w->isVisible();
}

// A failed check leaves only this helper; the calling test goes on.
void HeaderTest::click(QWidget* root, const QString& name) {
  auto* button = root ? root->findChild<QAbstractButton*>(name) : nullptr;
  ASSERT_TRUE(button) << "no " << name.toStdString() << " below " << objectNamesBelow(root).toStdString();
  ASSERT_TRUE(button->isVisible()) << name.toStdString() << " is hidden";
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
  pump();
}

QStringList HeaderTest::stackNames() const {
  QStringList names;
  for (const auto& entry : router.stack()) names << entry.route->name;
  return names;
}

void HeaderTest::resizeWindow(QSize size) {
  window.resize(size);
  // The layers are sized by hand here, each to the whole window.
  for (QWidget* layer : {base, static_cast<QWidget*>(routerView), static_cast<QWidget*>(dialogs),
                         static_cast<QWidget*>(toasts), static_cast<QWidget*>(loading)})
    layer->setGeometry(window.rect());
  pump();
}

QImage HeaderTest::shot(const QString& name) {
  harness.processEvents();
  harness.expectEveryFocusableNamed(&window);
  return harness.screenshot(&window, QStringLiteral("header"), name);
}

}  // namespace vx::test
