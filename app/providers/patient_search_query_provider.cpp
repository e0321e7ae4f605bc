/*
 * Publishes a new search text and resets the page, unless publishing it ended this provider.
 */
#include "providers/patient_search_query_provider.h"

#include "providers/patient_search_page_provider.h"

namespace vx::providers {

void PatientSearchQuery::set(QString text) {
  const state::Ref r = ref();
  setState(std::move(text));
  if (r.alive()) r.notifier(patientSearchPageProvider).set(1);
}

}  // namespace vx::providers
