/*
 * Runs the patient search as a provider build: it gathers the criteria, waits out the debounce,
 * fetches one page, then passes the results on to the current patient and the page size.
 */
#include "providers/patient_search_provider.h"

#include "providers/current_patient_provider.h"
#include "providers/patient_search_page_provider.h"
#include "providers/patient_search_page_size_provider.h"
#include "providers/patient_search_query_provider.h"
#include "providers/patient_search_sort_column_provider.h"
#include "providers/show_patients_list_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {
namespace {

constexpr qint64 kPatientsPerPage = 20;

}  // namespace

QCoro::Task<PatientPage> PatientSearch::build(state::Ref ref) {
  // All four values are watched before the first wait, so a change to one of them during the
  // debounce or the request starts a new build.
  const QString text = ref.watch(patientSearchQueryProvider);
  const qint64 page = ref.watch(patientSearchPageProvider);
  const QString sortColumn = ref.watch(patientSearchSortColumnProvider);
  const bool listShown = ref.watch(showPatientsListProvider);

  // Shared with the cancel callback, which must reach the same object that sends the request.
  auto patients = std::make_shared<Patient>();
  auto debounce = state::prepareDebounceAndClosingHttpRequest(ref, [patients] { patients->cancelHttpRequests(); });
  co_await debounce;
  const QString sortBy = sortColumn.isEmpty() ? QStringLiteral("-last_opened_at") : sortColumn;
  auto request = patients->fetchMany(kPatientsPerPage, sortBy, Json{{"name_search", json::toStd(text)}}, page);
  auto found = co_await request;
  auto result = std::make_shared<const data::SearchResult<Patient>>(std::move(found));
  if (!ref.alive()) co_return result;

  // A single match opens that patient, but only on the list the user can see.
  if (result->totalResources == 1 && listShown && !result->resources.isEmpty()) {
    // The total decides, not the page: with 21 matches at 20 per page, page 2 holds one record but
    // opens nobody.
    ref.notifier(currentPatientProvider).set(std::make_shared<const Patient>(result->resources.front()));
    if (!ref.alive()) co_return result;
  }
  ref.notifier(patientSearchPageSizeProvider).set(result->perPage);
  co_return result;
}

}  // namespace vx::providers
