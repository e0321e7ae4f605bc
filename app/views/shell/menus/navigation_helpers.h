#pragma once

// Shared moves out of the current page: deleting the open patient after a strong confirmation,
// and opening web pages in the system's browser, given or looked up by title in the cloud's list
// of application links.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "views/shared/context/screen_context.h"

namespace vx::views {

// The alert before the open patient is deleted for good. On "Permanently Delete Patient" the
// patient is deleted in the cloud; then the tenant information, the patient search and the recent
// patients are loaded afresh, the section is "Select Patient", and, while `view` is still shown,
// the success toast names the patient and a freshly built patient search opens. A failed delete
// changes nothing (its error goes to the error handler). Nothing opens once `view` is gone.
void showDeleteCurrentPatientAlert(QPointer<QWidget> view, const ScreenContext& context);

// The alert's message for a patient of that display name and birth date (shortest date form, as
// stored); a patient without a birth date is named without one.
QString deleteCurrentPatientMessage(const QString& displayName, const QString& birthDate);

// Opens a web or mail address (http, https or mailto) in the system's application for it. Throws
// std::runtime_error "Could not launch " + the address when it is of another kind (a file or a
// program could be started through one) or the system cannot open it.
void launchExternalUrl(const ScreenContext& context, const QString& address);

// Opens the cloud's application link of that title; nothing when the list is not loaded, no link
// has that title or its address is empty. A link that cannot be opened throws as launchExternalUrl.
QCoro::Task<> openAppLinkByTitle(ScreenContext context, QString title);
// The links "Veltrix Support" and "User Resources".
QCoro::Task<> openSupportPage(ScreenContext context);
QCoro::Task<> openVeltrixUserResources(ScreenContext context);

}  // namespace vx::views
