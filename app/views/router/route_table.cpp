#include "views/router/route_table.h"

namespace vx::views {
namespace {

const QString newKey = QStringLiteral("new");
const QString introVideo = QStringLiteral("assets/videos/intro_video.mp4");
const QString newGraphVideo = QStringLiteral("assets/videos/new_graph_video.mp4");

QVariantMap noArguments(const RouteLocation&) { return {}; }

QVariantMap newFormKey(const RouteLocation&) { return {{QStringLiteral("formKey"), newKey}}; }

RouteDefinition route(const char* name, const char* page, PageKind kind, bool opaque, RouteFrame frame,
                      std::function<QVariantMap(const RouteLocation&)> arguments = noArguments) {
  const QString n = QString::fromLatin1(name);
  return RouteDefinition{.path = n == QLatin1String("splash") ? QStringLiteral("/") : QLatin1Char('/') + n,
                         .name = n,
                         .page = QString::fromLatin1(page),
                         .kind = kind,
                         .opaque = opaque,
                         .frame = frame,
                         .arguments = std::move(arguments)};
}

RouteDefinition fade(const char* name, const char* page,
                     std::function<QVariantMap(const RouteLocation&)> args = noArguments,
                     RouteFrame frame = RouteFrame::outer) {
  return route(name, page, PageKind::fade, true, frame, std::move(args));
}

RouteDefinition seeThrough(const char* name, const char* page,
                           std::function<QVariantMap(const RouteLocation&)> args = noArguments) {
  return route(name, page, PageKind::fade, false, RouteFrame::outer, std::move(args));
}

RouteDefinition plain(const char* name, const char* page,
                      std::function<QVariantMap(const RouteLocation&)> args = noArguments) {
  return route(name, page, PageKind::routerDefault, true, RouteFrame::outer, std::move(args));
}

QList<RouteDefinition> makeTable() {
  using R = RouteFrame;
  QList<RouteDefinition> t;
  t << plain("splash", "SplashScreen");
  t << plain("no-internet", "NoInternetScreen");
  t << plain("fatal-error", "FatalErrorScreen", [](const RouteLocation& l) {
    return QVariantMap{{QStringLiteral("error"), l.extra.value(QStringLiteral("error"))}};
  });
  t << plain("logging-out", "LoggingOut");
  t << fade("setup-wizard", "SetupWizardScreen");
  t << fade("user-login", "UserLoginScreen", newFormKey);
  t << fade("password-reset", "PasswordResetScreen", newFormKey);
  t << fade("password-change", "PasswordChangeScreen", newFormKey);
  t << seeThrough("popover/help-video", "IntroVideoPopover", [](const RouteLocation& l) {
    const bool newGraph = queryValue(l.query, QStringLiteral("video")) == QStringLiteral("new-graph");
    return QVariantMap{{QStringLiteral("video"), newGraph ? newGraphVideo : introVideo}};
  });
  t << seeThrough("popover/patient-info", "PatientInfoPopover");
  t << seeThrough("popover/notes", "NotesPopover");
  t << seeThrough("popover/notes/note-templates", "NotesPopoverTemplates", [](const RouteLocation& l) {
    return QVariantMap{
        {QStringLiteral("type"), queryValue(l.query, QStringLiteral("type")).value_or(QStringLiteral("patient"))}};
  });
  t << seeThrough("popover/todays-visit", "TodaysVisitPopover");
  t << seeThrough("popover/treatment-plan", "TreatmentPlanPopover");
  t << seeThrough("popover/reports", "ReportsPopover");
  t << seeThrough("popover/body-reference-point-info", "BodyReferencePointInfoPopover");
  t << seeThrough("popover/graphing-tools/trends", "TrendsPopover");
  t << seeThrough("popover/graphing-tools/compare", "ComparePopover", [](const RouteLocation& l) {
    return QVariantMap{{QStringLiteral("exams"), compareExamIds(queryValue(l.query, QStringLiteral("exams")))}};
  });
  t << seeThrough("popover/probes-list", "ExamProbesListPopover", [](const RouteLocation&) {
    return QVariantMap{{QStringLiteral("isPopover"), true}};
  });
  t << seeThrough("popover/channel-info", "ChannelInfoPopover");
  t << seeThrough("popover/point-preview", "PointPreviewPopover");
  t << seeThrough("popover/treatment-note", "TreatmentNotePopover");
  t << seeThrough("preferences", "PreferencesPanel", [](const RouteLocation& l) {
    const auto section = queryValue(l.query, QStringLiteral("section"));
    return QVariantMap{{QStringLiteral("section"), section ? QVariant(*section) : QVariant()}};
  });
  t << fade("email-history", "EmailHistoryScreen");
  t << route("patient-form", "PatientFormScreen", PageKind::slideFromTop, true, R::outer, [](const RouteLocation&) {
    return QVariantMap{{QStringLiteral("formKey"), newKey}, {QStringLiteral("focusNode"), newKey}};
  });
  t << fade("move-graph-patient", "MoveGraphPatientScreen");
  t << seeThrough("patient-form/avatar", "ManagePatientAvatarPopover");
  t << seeThrough("recent-patients", "RecentPatientsDrawer");
  t << seeThrough("global-search", "GlobalSearchDrawer");
  t << seeThrough("logging-drawer", "LoggingDrawer");
  t << seeThrough("patient-navigation-drawer", "PatientMenuDrawer");
  RouteDefinition search = fade("patient-search", "PatientSearchScreen", noArguments, R::searchShell);
  search.keyedByLocation = true;
  t << search;
  t << fade("body-reference", "BodyReferenceScreen", noArguments, R::patientShell);
  t << fade("office-visit", "OfficeVisitScreen", noArguments, R::patientShell);
  t << fade("begin-treatment", "BeginTreatmentScreen", noArguments, R::patientShell);
  t << fade("graphing", "GraphingScreen", noArguments, R::patientShell);
  t << fade("new-exam", "NewExamScreen", noArguments, R::patientShell);
  t << fade("custom-library", "CustomLibraryScreen", noArguments, R::patientShell);
  t << fade("edit-library", "EditLibraryScreen", noArguments, R::patientShell);
  // The clinic's sign-in (tenant slug and token), opened when the clinic's credentials are gone.
  t << fade("account-login", "AccountLoginScreen", newFormKey);
  // The end-user agreement over the current page.
  t << seeThrough("license", "LicenseAppDialog", [](const RouteLocation& l) {
    return QVariantMap{
        {QStringLiteral("mustAcceptEulaToContinue"), queryValue(l.query, QStringLiteral("mustAccept")) == "true"}};
  });
  return t;
}

}  // namespace

std::optional<QString> queryValue(const QueryParameters& query, const QString& key) {
  for (const auto& [k, v] : query)
    if (k == key) return v;
  return std::nullopt;
}

QString RouteLocation::text() const {
  if (query.isEmpty()) return path;
  // QUrlQuery takes a "%" in a key or value as the start of an escape: each is encoded first,
  // so that every character reads back as it was given.
  QUrlQuery q;
  for (const auto& [k, v] : query)
    q.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(k)), QString::fromLatin1(QUrl::toPercentEncoding(v)));
  return path + QLatin1Char('?') + q.toString(QUrl::FullyEncoded);
}

QString RouteDefinition::pageKey(const RouteLocation& location) const {
  return keyedByLocation ? location.text() : name;
}

const QList<RouteDefinition>& routeTable() {
  static const QList<RouteDefinition> table = makeTable();
  return table;
}

const RouteDefinition* findRoute(const QString& name) {
  for (const RouteDefinition& r : routeTable())
    if (r.name == name) return &r;
  return nullptr;
}

QStringList compareExamIds(const std::optional<QString>& exams) {
  QStringList ids;
  if (!exams) return ids;
  for (const QString& piece : exams->split(QLatin1Char(','))) {
    const QString id = piece.trimmed();
    if (!id.isEmpty()) ids << id;
  }
  return ids;
}

}  // namespace vx::views
