#pragma once

// What the header, the module switch and the shell's drawers do when something is picked: the
// module actions, closing the open patient, opening a hit of the global search, a recent
// patient and the last opened patient. Widgets call these; they hold no widget state.

#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/global_search.h"
#include "data_layer/models/office_visit.h"
#include "data_layer/models/patient.h"
#include "views/router/route_table.h"
#include "views/shared/context/screen_context.h"

class QObject;

namespace vx::views {

// One module of the switch: its label (also the section word it marks) and its icon asset.
struct PatientModule {
  QString label;
  QString icon;
};
// The five modules in the switch's order.
const QList<PatientModule>& patientModules();
// Whether the button of `label` is marked while `section` is open; the section of a new exam
// ("Graphing " with its blank) marks "Graphing".
bool isModuleMarked(const QString& label, const QString& section);
// The action of the module `label`: "Select Patient" and "Patient Records" do nothing while
// their section is already open.
void selectModule(const ScreenContext& context, const QString& label);
// No patient open: an empty patient, the section "Select Patient", the patient search.
void closeCurrentPatient(const ScreenContext& context);

// Lays `route` over the current page without waiting for it to close.
void openRoute(const ScreenContext& context, const QString& route, const QueryParameters& query = {});

// Where a hit of the global search leads: the route opened last and its parameters (none for a
// kind that opens nothing or the graphing workspace, which is gone to), and whether the visit
// steps run before.
struct SearchHitTarget {
  enum class Kind { nothing, visit, graphing };
  Kind kind = Kind::nothing;
  QString route;
  QueryParameters query;
};
SearchHitTarget searchHitTarget(const GlobalSearchSuggestionResult& hit);

// The patient a search hit belongs to, as much of it as the hit carries (names, photo, birth date).
Patient patientOfHit(const QString& id, const GlobalSearchSuggestionPatient& patient);
// The patient of an entry of the recent patients, as much of it as the entry carries (names, photo).
Patient patientOfRecent(const RecentPatient& entry);

// Picks a hit of the global search: closes the drawer, makes the hit's patient current, tells
// the service it was opened, then opens the hit's record. `patientWhenBuilt` is the id of the
// patient that was open when the drawer was last built: for another patient the records page
// opens first, under the record's drawer.
void openSearchHit(const ScreenContext& context, const QString& patientId, const GlobalSearchSuggestionPatient& patient,
                   const GlobalSearchSuggestionResult& hit, const std::optional<QString>& patientWhenBuilt);

// Opens the patient `patientId` from the recent-patient list: fetches the record, makes it
// current in "Patient Records", tells the service, and while `entry` lives opens the records
// page. A failed fetch changes nothing and passes the error on.
QCoro::Task<> openRecentPatient(ScreenContext context, QPointer<QObject> entry, QString patientId);

// The last opened patient of the clinic, made current in "Patient Records"; while `view` lives
// the records page opens. No patient: nothing changes. Returns whether one was found.
QCoro::Task<bool> openLastPatient(ScreenContext context, QPointer<QObject> view);

}  // namespace vx::views
