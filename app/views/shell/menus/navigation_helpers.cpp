/*
 * Carries out the menu commands that leave the current page. showDeleteCurrentPatientAlert reads
 * the open patient and asks; only its confirm button spawns deleteCurrentPatient, which deletes
 * first and then refreshes the lists and the page. The link commands go from a title through
 * openAppLinkByTitle to launchExternalUrl, which finds the launcher in the context's services or
 * in the global ones.
 */
#include "views/shell/menus/navigation_helpers.h"

#include <QUrl>
#include <stdexcept>

#include "platform/platform_services.h"
#include "platform/url_launcher.h"
#include "providers/app_links_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/patient_search_provider.h"
#include "providers/recent_patients_provider.h"
#include "providers/tenant_info_provider.h"
#include "utils/app_state_globals.h"
#include "utils/clock.h"
#include "utils/external_url.h"
#include "utils/formatters/date_formatter.h"
#include "utils/spawn.h"
#include "views/router/app_router.h"
#include "views/router/route_table.h"
#include "views/shared/alerts/alerts.h"
#include "views/shell/menus/menu_strings.h"
#include "views/shared/markdown/markdown_escape.h"

namespace vx::views {
namespace {

// The parameters are taken by value because the coroutine can outlive the call that starts it:
// after the wait it reads them from its own frame. The container must be set, which
// showDeleteCurrentPatientAlert has checked.
QCoro::Task<> deleteCurrentPatient(QPointer<QWidget> view, ScreenContext context, QString displayName) {
  state::ProviderContainer& container = *context.container;
  co_await container.notifier(providers::currentPatientProvider).deletePatient();
  // Reached only when the wait ends without an exception; a failure leaves the coroutine before
  // any of this state is touched.
  container.invalidate(providers::tenantInfoProvider);
  container.invalidate(providers::patientSearchProvider);
  container.invalidate(providers::recentPatientsProvider);
  container.notifier(providers::currentSectionProvider).set(section::selectPatient);
  // The state above is renewed even when the view has gone in the meantime; only the toast and the
  // move to the search need it shown.
  if (!view || !view->isVisible()) co_return;
  if (context.ui.toasts) context.ui.toasts->showTips(menu_strings::patientDeleted(displayName));
  // A new "reset" value builds a fresh search page even when the search was the page before.
  const qint64 now = std::chrono::duration_cast<std::chrono::milliseconds>(clock().now().time_since_epoch()).count();
  if (context.ui.navigator)
    context.ui.navigator->goNamed(routes::patientSearch, {{QStringLiteral("reset"), QString::number(now)}});
}

platform::UrlLauncher* urlLauncher(const ScreenContext& context) {
  const platform::PlatformServices* registry = context.services ? context.services : platform::services();
  return registry ? registry->urlLauncher() : nullptr;
}

}  // namespace

QString deleteCurrentPatientMessage(const QString& displayName, const QString& birthDate) {
  QString message = menu_strings::deletePatientMessageStart + displayName;
  if (!birthDate.isEmpty()) message += menu_strings::deletePatientBirthdate + birthDate;
  return message + menu_strings::deletePatientMessageEnd;
}

void showDeleteCurrentPatientAlert(QPointer<QWidget> view, const ScreenContext& context) {
  if (!view || !context.container) return;
  const providers::CurrentPatientRecord patient = context.container->read(providers::currentPatientProvider);
  if (!patient) return;
  const QString name = patient->displayName();
  // The birth date as stored: a date has no time zone to convert from.
  DateFormatOptions asStored;
  asStored.format = DateFormatterType::shortest;
  asStored.toLocal = false;
  // A missing birth date becomes an empty string, on which deleteCurrentPatientMessage leaves out
  // the "with birthdate" part.
  const QString birthDate = patient->dob ? DateFormatter::toHuman(*patient->dob, asStored) : QString();
  AppAlertOptions options;
  options.caseType = AppTextCaseType::none;
  options.cancelButtonText = menu_strings::keepPatient;
  options.confirmButtonText = menu_strings::permanentlyDeletePatient;
  options.confirmButtonType = ButtonType::destructive;
  // The closure keeps the plain name for the toast; only the alert's message gets the escaped one.
  options.onConfirm = [view, context, name] { spawn(deleteCurrentPatient(view, context, name)); };
  // The message is Markdown: the name shows as written, whatever marks it holds.
  showAppAlert(view, deleteCurrentPatientMessage(escapeMarkdown(name), birthDate), menu_strings::deletePatientTitle,
               std::move(options));
}

void launchExternalUrl(const ScreenContext& context, const QString& address) {
  platform::UrlLauncher* launcher = urlLauncher(context);
  if (!launcher) throw std::runtime_error((couldNotLaunchText + address).toStdString());
  // The `vx::` is needed: inside vx::views the plain name finds the function being defined here,
  // which takes a context first.
  vx::launchExternalUrl(address, launcher);
}

QCoro::Task<> openAppLinkByTitle(ScreenContext context, QString title) {
  if (!context.container) co_return;
  const auto link = context.container->notifier(providers::appLinksProvider).getAppLinkByTitle(title);
  if (!link || link->url().isEmpty()) co_return;
  launchExternalUrl(context, link->url());
}

QCoro::Task<> openSupportPage(ScreenContext context) {
  // Not a coroutine itself: it hands on the task of openAppLinkByTitle, whose by-value parameters
  // live in that task's own frame.
  return openAppLinkByTitle(std::move(context), menu_strings::supportLinkTitle);
}

QCoro::Task<> openVeltrixUserResources(ScreenContext context) {
  return openAppLinkByTitle(std::move(context), menu_strings::userResourcesLinkTitle);
}

}  // namespace vx::views
