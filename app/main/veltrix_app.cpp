/*
 * Builds the application's root widget: the router with its page factories, the layers stacked
 * over the pages, and the hooks it lends to the rest of the process. The constructor makes the
 * layers first, because context() hands their pointers to the pages that the factories build
 * later. An application-wide event filter waits for the first paint and then has firstFramePainted
 * emitted, which starts the connectivity watch. Resizes and text-scale changes both end in
 * updateScale(). The destructor takes the hooks back and deletes the layers before the router
 * goes.
 */
#include "main/veltrix_app.h"

#include <QApplication>
#include <QLocale>
#include <QResizeEvent>

#include "utils/clock.h"
#include "utils/connectivity/no_internet_controller.h"
#include "main/splash_work.h"
#include "views/router/app_router.h"
#include "views/screens/account/account_login_screen.h"
#include "views/screens/account/do_logout.h"
#include "views/screens/account/password_screens.h"
#include "views/screens/account/user_login_screen.h"
#include "views/router/route_table.h"
#include "views/screens/patient/exam/exam_screen_ui.h"
#include "views/screens/patient/exam/kit_firmware_alert_host.h"
#include "providers/extensions/probe_firmware_alert_host.h"
#include "providers/background_calls.h"
#include "providers/probe_firmware_alert_host_provider.h"
#include "providers/route_names.h"
#include "views/screens/patient/exam/exam_probes_list_popover.h"
#include "exam_flow/exam_strings.h"
#include "views/screens/patient/exam/new_exam_screen.h"
#include "views/screens/patient/graph/graphing/graphing_screen.h"
#include "views/screens/patient/graph/popovers/channel_info_popover.h"
#include "views/screens/patient/graph/move_graph_patient_screen.h"
#include "views/screens/patient/graph/popovers/compare_popover.h"
#include "views/screens/patient/graph/popovers/trends_popover.h"
#include "views/screens/patient/begin_treatment/begin_treatment_screen.h"
#include "views/screens/patient/point/point_preview_popover.h"
#include "views/screens/setup_wizard/setup_wizard_screen.h"
#include "views/screens/patient/form/manage_patient_avatar_popover.h"
#include "views/screens/patient/form/patient_form_screen.h"
#include "views/screens/patient/office_visit/office_visit_screen.h"
#include "views/screens/patient/search/patient_search_screen.h"
#include "views/screens/patient/search/silent_update_check.h"
#include "views/screens/preferences/preferences_panel.h"
#include "views/shell/services/desktop_updater.h"
#include "views/screens/splash/splash_screen.h"
#include "views/shell/header/global_search_drawer.h"
#include "views/shared/images/cloud_image_memory_cache.h"
#include "views/shell/header/patient_menu_drawer.h"
#include "views/shell/header/recent_patients_drawer.h"
#include "views/shell/dialogs/license_app_dialog.h"
#include "platform/app_lifecycle.h"
#include "platform/platform_services.h"
#include "views/router/router_view.h"
#include "views/screens/email_history/email_history_screen.h"
#include "views/screens/body_reference/body_reference_point_info_popover.h"
#include "views/screens/body_reference/body_reference_screen.h"
#include "views/screens/library/custom_library_screen.h"
#include "views/screens/library/edit_library_screen.h"
#include "views/screens/logging_drawer/logging_drawer.h"
#include "views/shell/app_layout/app_layout.h"
#include "views/router/kit_ports.h"
#include "views/screens/drawers/patient_info_popover.h"
#include "views/screens/drawers/notes_popover.h"
#include "views/screens/drawers/notes_popover_templates.h"
#include "views/screens/drawers/reports_popover.h"
#include "views/screens/drawers/todays_visit_popover.h"
#include "views/screens/drawers/treatment_note_popover.h"
#include "views/screens/drawers/treatment_plan_popover.h"
#include "views/screens/reports/reports_workspace.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/screens/drawers/reports_workspace_factory.h"
#include "views/shell/menus/app_platform_menu_bar.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/overlays/offline_overlay.h"
#include "views/shared/status/fatal_error_screen.h"
#include "views/shared/status/no_internet_screen.h"
#include "views/shared/theme/scale_of.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toast_layer.h"
#include "views/shared/video/intro_video_popover.h"

namespace vx {

// The router is made in the initializer list because the router view below takes a reference to
// it. Within the body the order matters too: loading_ goes into ports_, and context() reads
// dialogs_, loading_ and ports_, so the first context() call, the one for the menu bar, must come
// after all three.
VeltrixApp::VeltrixApp(state::ProviderContainer& container, platform::PlatformServices* services,
                       SplashWorkFactory splashWork, QWidget* parent)
    : QWidget(parent), container_(container), services_(services), router_(std::make_unique<views::AppRouter>()) {
  setObjectName(QStringLiteral("VeltrixApp"));
  setWindowTitle(title);
  setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  views::theme::apply(this);
  setAutoFillBackground(true);

  // Holds the router view, the menu bar and the dialogs, which lets the destructor remove them
  // with one delete. The toasts are a child of the root view made after it, and Qt draws later
  // siblings on top, so they stand over the dialogs as well.
  base_ = new QWidget(this);
  base_->setObjectName(QStringLiteral("VeltrixApp.base"));
  routerView_ = new views::RouterView(*router_, base_);
  dialogs_ = new views::ModalHost(routerView_, base_);
  toasts_ = new views::ToastLayer(this);
  loading_ = new views::LoadingOverlay(base_, this);
  ports_ = new views::KitPorts(router_.get(), this, loading_, exam::showExamAppAlert, this);
  offline_ = new views::OfflineOverlay(
      base_, [] { return new views::NoInternetScreen; }, this);
  // The menu bar stands above the routed pages while a user is logged in; the dialogs stay above it.
  menuBar_ = new views::AppPlatformMenuBar(context(), routerView_, base_);
  // Made last, the bar would lie on top of its siblings in base_; this puts it at the bottom of
  // that stack.
  menuBar_->lower();
  // The default has to be filled in before the splash factory below copies splashWork. The factory
  // calls it each time it builds the page, so with the default each splash screen gets a new
  // AppSplashWork on the same container.
  if (!splashWork) splashWork = [this] { return makeAppSplashWork(container_); };
  routerView_->setFactory(routes::splash, [this, splashWork](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::SplashScreen(context(), splashWork(), parent);
  });
  // The crash-report policy comes here with the time in milliseconds as reset: a query with
  // reset=5000 reaches the screen as the text 5000.
  routerView_->setFactory(routes::patientSearch, [this](const views::AppRouter::Entry& entry, QWidget* parent) {
    return new views::PatientSearchScreen(context(), views::queryValue(entry.location.query, QStringLiteral("reset")),
                                          parent);
  });
  // Like the other factories that use it, this one calls context() when the page is built rather
  // than when it is registered. The captured this stays valid, because the destructor deletes the
  // router view along with base_.
  routerView_->setFactory(routes::officeVisit, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::OfficeVisitScreen(context(), nullptr, parent);
  });
  routerView_->setFactory(routes::patientForm, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::PatientFormScreen(context(), parent);
  });
  routerView_->setFactory(routes::patientAvatar, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::ManagePatientAvatarPopover(context(), parent);
  });
  routerView_->setFactory(routes::noInternet, [](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::NoInternetScreen(parent);
  });
  routerView_->setFactory(routes::newExam, [this](const views::AppRouter::Entry& entry, QWidget* parent) {
    const views::ScreenContext screen = context();
    return new exam::NewExamScreen(screen, exam::KitExamUi::of(screen, parent).ui(),
                                   views::queryValue(entry.location.query, QStringLiteral("examId")), parent);
  });
  routerView_->setFactory(routes::graphing, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::graphing::GraphingScreen(context(), parent);
  });
  routerView_->setFactory(routes::customLibrary, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::library::CustomLibraryScreen(context(), parent);
  });
  routerView_->setFactory(routes::editLibrary, [this](const views::AppRouter::Entry& entry, QWidget* parent) {
    // Only the exact text "true" reopens the popover; a missing parameter, "1" or "True" all count
    // as false.
    return new views::library::EditLibraryScreen(
        context(), views::queryValue(entry.location.query, QStringLiteral("item")),
        views::queryValue(entry.location.query, QStringLiteral("reopen-popover")) == QStringLiteral("true"), parent);
  });
  routerView_->setFactory(routes::bodyReference, [this](const views::AppRouter::Entry& entry, QWidget* parent) {
    return new views::body_reference::BodyReferenceScreen(
        context(), views::queryValue(entry.location.query, QStringLiteral("meridian")), parent);
  });
  routerView_->setFactory(routes::bodyReferencePointInfo, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::body_reference::BodyReferencePointInfoPopover(context(), parent);
  });
  routerView_->setFactory(routes::moveGraphPatient, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::graphing::MoveGraphPatientScreen(context(), parent);
  });
  routerView_->setFactory(routes::compare, [this](const views::AppRouter::Entry& entry, QWidget* parent) {
    // The exam list travels in the route's arguments, not in its query text; a missing entry gives
    // an invalid QVariant and so an empty list.
    return new views::popovers::ComparePopover(context(), entry.arguments.value(QStringLiteral("exams")).toStringList(),
                                               parent);
  });
  routerView_->setFactory(routes::channelInfo, [this](const views::AppRouter::Entry& entry, QWidget* parent) {
    return new views::popovers::ChannelInfoPopover(context(), entry.location.query, parent);
  });
  routerView_->setFactory(routes::trends, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::popovers::TrendsPopover(context(), parent);
  });
  routerView_->setFactory(routes::beginTreatment, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::BeginTreatmentScreen(context(), parent);
  });
  routerView_->setFactory(routes::pointPreview, [this](const views::AppRouter::Entry& entry, QWidget* parent) {
    return new views::PointPreviewPopover(context(), entry.location.query, parent);
  });
  routerView_->setFactory(routes::probesList, [this](const views::AppRouter::Entry&, QWidget* parent) {
    const views::ScreenContext screen = context();
    // A new exam unless the exam screen beneath re-measures a saved one.
    bool newExam = true;
    // The loop has no break, so the last new-exam entry in the stack decides. With examId=42 on
    // that entry newExam becomes false, with no examId it becomes true, and with no such entry at
    // all it keeps the starting value true.
    for (const auto& below : router_->stack())
      if (below.location.name == routes::newExam)
        newExam = !views::queryValue(below.location.query, QStringLiteral("examId")).has_value();
    return new views::ExamProbesListPopover(screen, exam::KitExamUi::of(screen, parent).ui(), true, newExam, parent);
  });
  routerView_->setFactory(routes::preferences, [this](const views::AppRouter::Entry& entry, QWidget* parent) {
    return new views::PreferencesPanel(context(), views::queryValue(entry.location.query, QStringLiteral("section")),
                                       parent);
  });
  routerView_->setFactory(routes::setupWizard, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::SetupWizardScreen(context(), parent);
  });
  routerView_->setFactory(routes::license, [this](const views::AppRouter::Entry& entry, QWidget* parent) {
    return new views::LicenseAppPage(
        context(), entry.arguments.value(QStringLiteral("mustAcceptEulaToContinue")).toBool(), parent);
  });
  routerView_->setFactory(routes::fatalError, [](const views::AppRouter::Entry& entry, QWidget* parent) {
    return new views::FatalErrorScreen(entry.arguments, parent);
  });
  routerView_->setFactory(routes::loggingDrawer, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::LoggingDrawer(context(), parent);
  });
  routerView_->setFactory(routes::emailHistory, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::EmailHistoryScreen(context(), parent);
  });
  routerView_->setFactory(routes::accountLogin, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::AccountLoginScreen(context(), parent);
  });
  routerView_->setFactory(routes::userLogin, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::UserLoginScreen(context(), parent);
  });
  routerView_->setFactory(routes::loggingOut, [](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::LoggingOut(parent);
  });
  routerView_->setFactory(routes::passwordChange, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::PasswordChangeScreen(context(), parent);
  });
  routerView_->setFactory(routes::passwordReset, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::PasswordResetScreen(context(), parent);
  });
  // The working pages after login stand under the main header; the patient pages with their tabs.
  routerView_->setFrameFactory([this](const views::AppRouter::Entry& entry, QWidget* page, QWidget* parent) {
    // One layout class serves the framed pages, and the flag is true only for routes of the
    // patient shell. It is read through entry.route, so the entry must have its route set.
    return new views::AppLayout(context(), page, entry.route->frame == views::RouteFrame::patientShell, parent);
  });
  routerView_->setFactory(routes::reports, [this](const views::AppRouter::Entry& entry, QWidget* parent) {
    return new views::ReportsPopover(context(), entry.location.query, parent);
  });
  // The reports drawer's body, unless a start registered another.
  if (!container_.read(views::reportsWorkspaceFactoryProvider))
    views::reports::ReportsWorkspace::registerIn(container_, context());
  routerView_->setFactory(routes::notes, [this](const views::AppRouter::Entry& entry, QWidget* parent) {
    return new views::NotesPopover(context(), entry.location.query, parent);
  });
  routerView_->setFactory(routes::todaysVisit, [this](const views::AppRouter::Entry& entry, QWidget* parent) {
    return new views::TodaysVisitPopover(context(), entry.location.query, parent);
  });
  routerView_->setFactory(routes::patientInfo, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::PatientInfoPopover(context(), parent);
  });
  routerView_->setFactory(routes::treatmentPlan, [this](const views::AppRouter::Entry& entry, QWidget* parent) {
    return new views::TreatmentPlanPopover(context(), entry.location.query, parent);
  });
  routerView_->setFactory(routes::treatmentNote, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::TreatmentNotePopover(context(), parent);
  });
  routerView_->setFactory(routes::noteTemplates, [this](const views::AppRouter::Entry& entry, QWidget* parent) {
    return new views::NotesPopoverTemplates(context(), entry.arguments.value(QStringLiteral("type")).toString(),
                                            parent);
  });
  routerView_->setFactory(routes::globalSearch, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::GlobalSearchDrawer(context(), parent);
  });
  routerView_->setFactory(routes::recentPatients, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::RecentPatientsDrawer(context(), parent);
  });
  routerView_->setFactory(routes::patientNavigationDrawer, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::PatientMenuDrawer(context(), parent);
  });
  // A session the service ends logs the user out through the root view.
  sessionLogout_ = std::make_unique<views::AppSessionLogout>(context());
  // Read before the next line replaces it, so the destructor can put the former handler back; in
  // the other order this would store the new handler itself.
  previousSessionLogout_ = sessionLogout();
  setSessionLogout(sessionLogout_.get());
  routerView_->setFactory(views::IntroVideoPopover::route,
                          [this](const views::AppRouter::Entry& entry, QWidget* parent) {
                            // The raw pointer is enough for the closing callback: the popover goes
                            // with base_ in the destructor, while router_ is still there. Without
                            // platform services the popover gets a null playback.
                            auto* router = router_.get();
                            return new views::IntroVideoPopover(
                                entry.arguments.value(QStringLiteral("video")).toString(),
                                services_ ? services_->videoPlayback() : nullptr, [router] { router->pop(); }, parent);
                          });
  // The offline screen checks for recovery only while the application is in front: follow its
  // life-cycle from the start.
  platform::appLifecycle();

  // The root view's start is the one place that starts the connectivity watch; it follows the
  // operating system's network state from the first frame on (reading it loads Qt's network
  // back end, which the first frame need not wait for).
  if (!container_.read(providers::probeFirmwareAlertHostProvider)) {
    // Made only when the container has no host yet, so a null firmwareAlerts_ later tells the
    // destructor that another host was in place and is not this view's to clear. The container is
    // given just the raw pointer, while this view owns the object.
    firmwareAlerts_ = std::make_unique<exam::KitProbeFirmwareAlertHost>(this, ports_->ports(), &container_);
    container_.notifier(providers::probeFirmwareAlertHostProvider).set(firmwareAlerts_.get());
  }
  // The filter sits on the application because a page's paint event is sent to that page and would
  // not pass through this widget. It sees the events of the whole GUI thread, so eventFilter()
  // takes it off at the first match.
  qApp->installEventFilter(this);
  connect(this, &VeltrixApp::firstFramePainted, this, [] { noInternetController().listen(); });
  updateScale();
}

// Undoes the constructor's outward links first and removes the widgets after. The alert host and
// the session handler are each given back only if this view's own is still installed, so one that
// was set later stays in place.
VeltrixApp::~VeltrixApp() {
  qApp->removeEventFilter(this);
  if (firmwareAlerts_ && container_.read(providers::probeFirmwareAlertHostProvider) == firmwareAlerts_.get())
    container_.notifier(providers::probeFirmwareAlertHostProvider).set(nullptr);
  if (sessionLogout() == sessionLogout_.get()) setSessionLogout(previousSessionLogout_);
  // The pages go before the router they show.
  delete offline_;
  // Left to Qt, the children would be deleted in the QWidget destructor, which runs after router_
  // and the other members are destroyed, so the deletes are written out.
  delete loading_;
  delete toasts_;
  delete base_;
}

std::vector<state::ProviderOverride> VeltrixApp::providerOverrides() {
  // The patient search's quiet check for a newer desktop release: the update dialog only when
  // one is pending and not snoozed; a failure is logged, never shown.
  views::SilentUpdateCheck silentCheck = [](const views::ScreenContext& screen, QWidget* view) {
    providers::startLogged(views::checkForUpdates(screen.container, view, true, false),
                           QStringLiteral("Silent update check"));
  };
  // The image cache is one shared instance, so containers made with these overrides use the same
  // cached images. The cast hands it over as the interface type rather than the concrete class.
  return {state::overrideWith(views::silentUpdateCheckProvider, std::move(silentCheck)),
          state::overrideWith(providers::cloudImageCacheProvider,
                              static_cast<providers::CloudImageCache*>(&views::CloudImageMemoryCache::instance()))};
}

// Made afresh for each call and owning nothing: the pointers are borrowed, and those to the
// router, the layers and the ports are good only while this view lives. services may be null, as
// the intro video factory allows for.
views::ScreenContext VeltrixApp::context() const {
  return views::ScreenContext{.container = &container_,
                              .router = router_.get(),
                              .services = services_,
                              .loading = loading_,
                              .dialogs = dialogs_,
                              .clock = &clock(),
                              .ui = ports_->ports()};
}

// Setting 1.5 stores it and recomputes; setting 1.5 again with the size unchanged gives an equal
// scale, and updateScale() returns without a signal.
void VeltrixApp::setSystemTextScale(double scale) {
  systemTextScale_ = scale;
  updateScale();
}

void VeltrixApp::updateScale() {
  const views::DesignScale next(size(), systemTextScale_);
  if (next == scale_) return;
  // Stored and published before the signal, so that a slot that reads the scale finds the new one.
  scale_ = next;
  views::theme::publishDesignScale(this, scale_);
  emit designScaleChanged();
}

// Watches for one event only and passes every event on through the base class, whose filter
// returns false, so the paint itself still happens. isWidgetType() has to come before the
// static_cast, since events of objects that are not widgets come through here too. A paint in
// another top-level window does not count, because isAncestorOf() is true only for widgets inside
// the same window as this view.
bool VeltrixApp::eventFilter(QObject* watched, QEvent* event) {
  // The first paint of this view or of any page on it once the window is on screen (an opaque
  // page covering the whole view paints in its place).
  if (event->type() == QEvent::Paint && !firstFrameSeen_ && watched->isWidgetType() && window()->isVisible() &&
      (watched == this || isAncestorOf(static_cast<QWidget*>(watched)))) {
    firstFrameSeen_ = true;
    qApp->removeEventFilter(this);
    // The frame is on screen once this paint ends. What waits for it runs after the events
    // already posted by then (the window's own first-frame report among them), so that none
    // of it delays what the frame brought along.
    QMetaObject::invokeMethod(
        this, [this] { QMetaObject::invokeMethod(this, &VeltrixApp::firstFramePainted, Qt::QueuedConnection); },
        Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}

void VeltrixApp::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QRect all = rect();
  // No layout manages these layers, so without these lines they would keep their old size. The
  // menu bar and the dialogs are children of base_, but base_ starts at this view's origin, so the
  // same rectangle fits them too: at 1280 by 800 each layer gets (0, 0, 1280, 800).
  base_->setGeometry(all);
  menuBar_->setGeometry(all);
  dialogs_->setGeometry(all);
  toasts_->setGeometry(all);
  loading_->setGeometry(all);
  offline_->setGeometry(all);
  // Comes after the geometry, so listeners of the scale change find the layers at their new size.
  updateScale();
}

}  // namespace vx
