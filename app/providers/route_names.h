/*
 * Defines the route names as shared constants, followed by a list that gathers them. The strings
 * are inline variables, so the source files that include them use the same objects rather than
 * copies of their own. Adding a route takes two edits, the constant and its entry in the list,
 * because nothing here derives one from the other. The texts must stay distinct, since a move by
 * name could not tell two equal ones apart.
 */
#pragma once

// The names of the application's routes: the router's table is built from these, and every move
// by name uses them. `all` lists each of them once.

#include <QString>
#include <QStringList>

namespace vx::routes {

inline const QString splash = QStringLiteral("splash");
inline const QString noInternet = QStringLiteral("no-internet");
inline const QString fatalError = QStringLiteral("fatal-error");
inline const QString loggingOut = QStringLiteral("logging-out");
inline const QString setupWizard = QStringLiteral("setup-wizard");
inline const QString userLogin = QStringLiteral("user-login");
inline const QString passwordReset = QStringLiteral("password-reset");
inline const QString passwordChange = QStringLiteral("password-change");
// The names from here to treatmentNote carry the popover/ prefix inside the text, so it is part of
// the name and must not be added again by a caller.
inline const QString helpVideo = QStringLiteral("popover/help-video");
inline const QString patientInfo = QStringLiteral("popover/patient-info");
inline const QString notes = QStringLiteral("popover/notes");
// The text of notes is a prefix of this one, so the two must be told apart by the whole name, not
// by how it starts.
inline const QString noteTemplates = QStringLiteral("popover/notes/note-templates");
inline const QString todaysVisit = QStringLiteral("popover/todays-visit");
inline const QString treatmentPlan = QStringLiteral("popover/treatment-plan");
inline const QString reports = QStringLiteral("popover/reports");
inline const QString bodyReferencePointInfo = QStringLiteral("popover/body-reference-point-info");
inline const QString trends = QStringLiteral("popover/graphing-tools/trends");
inline const QString compare = QStringLiteral("popover/graphing-tools/compare");
inline const QString probesList = QStringLiteral("popover/probes-list");
inline const QString channelInfo = QStringLiteral("popover/channel-info");
inline const QString pointPreview = QStringLiteral("popover/point-preview");
inline const QString treatmentNote = QStringLiteral("popover/treatment-note");
inline const QString preferences = QStringLiteral("preferences");
inline const QString emailHistory = QStringLiteral("email-history");
inline const QString patientForm = QStringLiteral("patient-form");
inline const QString moveGraphPatient = QStringLiteral("move-graph-patient");
// Begins with the text of patientForm, so here too the full text has to be compared.
inline const QString patientAvatar = QStringLiteral("patient-form/avatar");
inline const QString recentPatients = QStringLiteral("recent-patients");
inline const QString globalSearch = QStringLiteral("global-search");
inline const QString loggingDrawer = QStringLiteral("logging-drawer");
inline const QString patientNavigationDrawer = QStringLiteral("patient-navigation-drawer");
inline const QString patientSearch = QStringLiteral("patient-search");
inline const QString bodyReference = QStringLiteral("body-reference");
inline const QString officeVisit = QStringLiteral("office-visit");
inline const QString beginTreatment = QStringLiteral("begin-treatment");
inline const QString graphing = QStringLiteral("graphing");
inline const QString newExam = QStringLiteral("new-exam");
inline const QString customLibrary = QStringLiteral("custom-library");
inline const QString editLibrary = QStringLiteral("edit-library");
// The clinic's sign-in (tenant slug and token), opened when the clinic's credentials are gone.
inline const QString accountLogin = QStringLiteral("account-login");
// The agreement dialog; with the query "mustAccept" "true" it must be accepted to go on.
inline const QString license = QStringLiteral("license");

// Keep this below the constants: it copies them when it is initialised, and they are initialised
// before it because they are defined first. Leaving out an entry gives no compile error, so a new
// constant has to be added by hand. QString shares its data, so the copies are cheap.
inline const QStringList all = {
    splash,
    noInternet,
    fatalError,
    loggingOut,
    setupWizard,
    userLogin,
    passwordReset,
    passwordChange,
    helpVideo,
    patientInfo,
    notes,
    noteTemplates,
    todaysVisit,
    treatmentPlan,
    reports,
    bodyReferencePointInfo,
    trends,
    compare,
    probesList,
    channelInfo,
    pointPreview,
    treatmentNote,
    preferences,
    emailHistory,
    patientForm,
    moveGraphPatient,
    patientAvatar,
    recentPatients,
    globalSearch,
    loggingDrawer,
    patientNavigationDrawer,
    patientSearch,
    bodyReference,
    officeVisit,
    beginTreatment,
    graphing,
    newExam,
    customLibrary,
    editLibrary,
    accountLogin,
    license,
};

}  // namespace vx::routes
