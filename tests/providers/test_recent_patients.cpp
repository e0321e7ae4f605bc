// The recently opened patients against the stand-in.

#include <gtest/gtest.h>

#include <QStringList>

#include "list_provider_test.h"
#include "providers/recent_patients_provider.h"
#include "record_test_support.h"

using namespace vx::test;
using vx::Json;
namespace providers = vx::providers;
using providers::recentPatientsProvider;

namespace {

// Checks that recording an opened patient posts it but leaves the list on screen alone, and that
// the new order appears once the provider has been released and loaded again. The test follows one
// drawer through opening, recording, closing and reopening, with names() reducing each list to
// something comparable.
class RecentPatients : public ListProviderTest {
protected:
  static QStringList names(const std::shared_ptr<const vx::RecentPatients>& recent) {
    QStringList out;
    // A missing patient list gives no names. value_or returns a temporary, which the range-based
    // for keeps alive for the whole loop.
    for (const auto& p : recent->patients.value_or(QList<vx::RecentPatient>())) out << p.fullName();
    return out;
  }
};

}  // namespace

TEST_F(RecentPatients, RecordingAnOpenedPatientLeavesTheShownListAsItIsUntilTheNextLoad) {
  standin->put("api/v1", "patients", Json{{"first_name", "Ada"}, {"last_opened_at", "2024-03-01T10:00:00.000000Z"}},
               "p-ada");
  standin->put("api/v1", "patients", Json{{"first_name", "Bo"}, {"last_opened_at", "2024-03-02T10:00:00.000000Z"}},
               "p-bo");

  std::vector<vx::state::AsyncValue<std::shared_ptr<const vx::RecentPatients>>> shown;
  auto drawer = keep(recentPatientsProvider, &shown);
  const auto first = next(recentPatientsProvider);
  EXPECT_EQ(gets("/recent-patients"), std::vector<std::string>{"/recent-patients"});
  EXPECT_EQ(names(first), (QStringList{"Bo", "Ada"}));

  // Drops the states from the first load, so anything collected afterwards would come from the
  // recording.
  shown.clear();
  run(completion(container->notifier(recentPatientsProvider).updateLastOpenedAtPatient("p-ada")));
  const auto post = standin->lastRequest();
  EXPECT_EQ(post->method, "POST");
  EXPECT_EQ(post->path, "/recent-patients");
  EXPECT_EQ(bodyOf(*post), (Json{{"patient_uuid", "p-ada"}}));
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(container->read(recentPatientsProvider).value(), first);

  // The drawer closes (the provider is released) and opens again: a fresh load, in the new order.
  drawer->cancel();
  // The provider is not released inside cancel() but when the turn ends, so this must run before
  // the exists() check.
  endTurn();
  EXPECT_FALSE(container->exists(recentPatientsProvider));
  auto reopened = keep(recentPatientsProvider);
  EXPECT_EQ(names(next(recentPatientsProvider)), (QStringList{"Ada", "Bo"}));
  EXPECT_EQ(gets("/recent-patients").size(), 2u);
}
