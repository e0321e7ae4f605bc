/*
 * Defines the application's routes and computes page arguments from a location. makeTable() fills
 * the list through small helpers that fix the page kind, opacity and frame, and routeTable() keeps
 * that one list for the life of the program, so findRoute() can hand out pointers into it. Each
 * entry carries a function that runs later, when a location is known, and reads its query or extra
 * data through queryValue() and compareExamIds(). RouterView then uses the kind, opacity and frame
 * to show the page.
 */
#include "views/router/route_table.h"

namespace vx::views {
namespace {

const QString newKey = QStringLiteral("new");
const QString introVideo = QStringLiteral("assets/videos/intro_video.mp4");
const QString newGraphVideo = QStringLiteral("assets/videos/new_graph_video.mp4");

// The default for routes that take nothing: calling an empty std::function throws, so every entry
// gets a function that can be called.
QVariantMap noArguments(const RouteLocation&) { return {}; }

QVariantMap newFormKey(const RouteLocation&) { return {{QStringLiteral("formKey"), newKey}}; }

RouteDefinition route(const QString& name, const char* page, PageKind kind, bool opaque, RouteFrame frame,
                      std::function<QVariantMap(const RouteLocation&)> arguments = noArguments) {
  // The splash route alone gets the bare "/", which RouterView::sync() compares against to
  // recognise the start page; "patient-search" becomes "/patient-search".
  return RouteDefinition{.path = name == routes::splash ? QStringLiteral("/") : QLatin1Char('/') + name,
                         .name = name,
                         .page = QString::fromLatin1(page),
                         .kind = kind,
                         .opaque = opaque,
                         .frame = frame,
                         .arguments = std::move(arguments)};
}

RouteDefinition fade(const QString& name, const char* page,
                     std::function<QVariantMap(const RouteLocation&)> args = noArguments,
                     RouteFrame frame = RouteFrame::outer) {
  return route(name, page, PageKind::fade, true, frame, std::move(args));
}

// Comes in with the same fade as fade(), but is not opaque, so RouterView goes on painting the
// pages beneath it down to the first opaque one.
RouteDefinition seeThrough(const QString& name, const char* page,
                           std::function<QVariantMap(const RouteLocation&)> args = noArguments) {
  return route(name, page, PageKind::fade, false, RouteFrame::outer, std::move(args));
}

// RouterView treats only slideFromTop specially, so a routerDefault page fades there too.
RouteDefinition plain(const QString& name, const char* page,
                      std::function<QVariantMap(const RouteLocation&)> args = noArguments) {
  return route(name, page, PageKind::routerDefault, true, RouteFrame::outer, std::move(args));
}

// Names must be unique: findRoute() stops at the first match, so a second entry with the same name
// would not be found by it.
QList<RouteDefinition> makeTable() {
  using R = RouteFrame;
  QList<RouteDefinition> t;
  t << plain(routes::splash, "SplashScreen");
  t << plain(routes::noInternet, "NoInternetScreen");
  // The error travels in the location's extra data, not in the query, so it does not show in
  // text(). When it is missing, the argument is an invalid QVariant.
  t << plain(routes::fatalError, "FatalErrorScreen", [](const RouteLocation& l) {
    return QVariantMap{{QStringLiteral("error"), l.extra.value(QStringLiteral("error"))}};
  });
  t << plain(routes::loggingOut, "LoggingOut");
  t << fade(routes::setupWizard, "SetupWizardScreen");
  t << fade(routes::userLogin, "UserLoginScreen", newFormKey);
  t << fade(routes::passwordReset, "PasswordResetScreen", newFormKey);
  t << fade(routes::passwordChange, "PasswordChangeScreen", newFormKey);
  t << seeThrough(routes::helpVideo, "IntroVideoPopover", [](const RouteLocation& l) {
    // Only the exact value "new-graph" picks the second video; an absent parameter or any other
    // value falls back to the intro.
    const bool newGraph = queryValue(l.query, QStringLiteral("video")) == QStringLiteral("new-graph");
    return QVariantMap{{QStringLiteral("video"), newGraph ? newGraphVideo : introVideo}};
  });
  t << seeThrough(routes::patientInfo, "PatientInfoPopover");
  t << seeThrough(routes::notes, "NotesPopover");
  t << seeThrough(routes::noteTemplates, "NotesPopoverTemplates", [](const RouteLocation& l) {
    // The fallback covers an absent parameter only: "?type=" is present and stays an empty string.
    return QVariantMap{
        {QStringLiteral("type"), queryValue(l.query, QStringLiteral("type")).value_or(QStringLiteral("patient"))}};
  });
  t << seeThrough(routes::todaysVisit, "TodaysVisitPopover");
  t << seeThrough(routes::treatmentPlan, "TreatmentPlanPopover");
  t << seeThrough(routes::reports, "ReportsPopover");
  t << seeThrough(routes::bodyReferencePointInfo, "BodyReferencePointInfoPopover");
  t << seeThrough(routes::trends, "TrendsPopover");
  t << seeThrough(routes::compare, "ComparePopover", [](const RouteLocation& l) {
    return QVariantMap{{QStringLiteral("exams"), compareExamIds(queryValue(l.query, QStringLiteral("exams")))}};
  });
  t << seeThrough(routes::probesList, "ExamProbesListPopover", [](const RouteLocation&) {
    return QVariantMap{{QStringLiteral("isPopover"), true}};
  });
  t << seeThrough(routes::channelInfo, "ChannelInfoPopover");
  t << seeThrough(routes::pointPreview, "PointPreviewPopover");
  t << seeThrough(routes::treatmentNote, "TreatmentNotePopover");
  t << seeThrough(routes::preferences, "PreferencesPanel", [](const RouteLocation& l) {
    // An absent section keeps its key with an invalid QVariant, which a page can tell apart from
    // an empty section.
    const auto section = queryValue(l.query, QStringLiteral("section"));
    return QVariantMap{{QStringLiteral("section"), section ? QVariant(*section) : QVariant()}};
  });
  t << fade(routes::emailHistory, "EmailHistoryScreen");
  // Calls route() directly because none of the helpers offers the slide from the top.
  t << route(routes::patientForm, "PatientFormScreen", PageKind::slideFromTop, true, R::outer,
             [](const RouteLocation&) {
               return QVariantMap{{QStringLiteral("formKey"), newKey}, {QStringLiteral("focusNode"), newKey}};
             });
  t << fade(routes::moveGraphPatient, "MoveGraphPatientScreen");
  t << seeThrough(routes::patientAvatar, "ManagePatientAvatarPopover");
  t << seeThrough(routes::recentPatients, "RecentPatientsDrawer");
  t << seeThrough(routes::globalSearch, "GlobalSearchDrawer");
  t << seeThrough(routes::loggingDrawer, "LoggingDrawer");
  t << seeThrough(routes::patientNavigationDrawer, "PatientMenuDrawer");
  RouteDefinition search = fade(routes::patientSearch, "PatientSearchScreen", noArguments, R::searchShell);
  // Different queries now give different page keys, so "?reset=17" and "?reset=18" count as two
  // pages, where other routes keep one key whatever their query.
  search.keyedByLocation = true;
  t << search;
  // For the patientShell entries from here on, RouterView binds the shell navigator key to the
  // topmost such page that is not covered by an opaque one.
  t << fade(routes::bodyReference, "BodyReferenceScreen", noArguments, R::patientShell);
  t << fade(routes::officeVisit, "OfficeVisitScreen", noArguments, R::patientShell);
  t << fade(routes::beginTreatment, "BeginTreatmentScreen", noArguments, R::patientShell);
  t << fade(routes::graphing, "GraphingScreen", noArguments, R::patientShell);
  t << fade(routes::newExam, "NewExamScreen", noArguments, R::patientShell);
  t << fade(routes::customLibrary, "CustomLibraryScreen", noArguments, R::patientShell);
  t << fade(routes::editLibrary, "EditLibraryScreen", noArguments, R::patientShell);
  t << fade(routes::accountLogin, "AccountLoginScreen", newFormKey);
  // The end-user agreement over the current page.
  t << seeThrough(routes::license, "LicenseAppDialog", [](const RouteLocation& l) {
    // Must be exactly "true": an absent parameter, "1" or "TRUE" all give false.
    return QVariantMap{
        {QStringLiteral("mustAcceptEulaToContinue"), queryValue(l.query, QStringLiteral("mustAccept")) == "true"}};
  });
  return t;
}

}  // namespace

// Returns the first match, so "type=a&type=b" gives "a". A key present without text gives an empty
// string; only a missing key gives nullopt.
std::optional<QString> queryValue(const QueryParameters& query, const QString& key) {
  for (const auto& [k, v] : query)
    if (k == key) return v;
  return std::nullopt;
}

// The extra data is left out, so locations that differ only there have the same text and the same
// page key.
QString RouteLocation::text() const {
  if (query.isEmpty()) return path;
  // QUrlQuery takes a "%" in a key or value as the start of an escape: each is encoded first,
  // so that every character reads back as it was given.
  QUrlQuery q;
  // Percent-encoded text is plain ASCII, so fromLatin1 loses nothing. A value "a&b" goes in as
  // "a%26b" and its "&" cannot be read as the start of another parameter.
  for (const auto& [k, v] : query)
    q.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(k)), QString::fromLatin1(QUrl::toPercentEncoding(v)));
  return path + QLatin1Char('?') + q.toString(QUrl::FullyEncoded);
}

QString RouteDefinition::pageKey(const RouteLocation& location) const {
  return keyedByLocation ? location.text() : name;
}

const QList<RouteDefinition>& routeTable() {
  // Built on the first call and not changed afterwards, which keeps the addresses given out by
  // findRoute() valid until the program ends.
  static const QList<RouteDefinition> table = makeTable();
  return table;
}

const RouteDefinition* findRoute(const QString& name) {
  // The loop must bind by reference, since the address of the entry itself is returned.
  for (const RouteDefinition& r : routeTable())
    if (r.name == name) return &r;
  return nullptr;
}

QStringList compareExamIds(const std::optional<QString>& exams) {
  QStringList ids;
  if (!exams) return ids;
  // Order and duplicates are kept: "12, 15,,12" gives 12, 15, 12. An empty string splits into one
  // empty piece, which is dropped, so it gives no ids.
  for (const QString& piece : exams->split(QLatin1Char(','))) {
    const QString id = piece.trimmed();
    if (!id.isEmpty()) ids << id;
  }
  return ids;
}

}  // namespace vx::views
