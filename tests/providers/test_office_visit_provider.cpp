// The open patient's office visits: no request without a patient, one per replaced patient record.

#include <gtest/gtest.h>

#include "login_provider_test.h"
#include "providers/current_patient_provider.h"
#include "providers/office_visit_provider.h"

using namespace vx::test;
using vx::providers::currentPatientProvider;
using vx::providers::officeVisitProvider;

namespace {

class OfficeVisit : public LoginProviderTest {
protected:
  void SetUp() override {
    LoginProviderTest::SetUp();
    standin->setResourceAuth("patients", vx::standin::AuthLevel::session);
    standin->setAction("patients", "office-visits", [this](const vx::standin::CapturedRequest&, const std::string& id) {
      asked.push_back(id);
      // The patient's id goes into the note's title and uuid, so for "p-1" the uuid is "n-p-1" and
      // a test can tell whose visits arrived.
      vx::Json day = vx::Json::array({vx::Json{{"type", "note"},
                                               {"title", "Note of " + id},
                                               {"uuid", "n-" + id},
                                               {"created_by", nullptr},
                                               {"last_edited_by", nullptr},
                                               {"data", vx::Json::object()},
                                               {"created_at", "2024-03-05T14:07:09.000Z"},
                                               {"updated_at", "2024-03-05T14:07:09.000Z"}}});
      // The notes are grouped under their day, which becomes the outer level of the parsed
      // records.
      return vx::standin::RouteReply{200, vx::Json{{"2024-03-05", day}}};
    });
  }
  std::vector<std::string> asked;  // the patient id of each office-visit request
};

std::shared_ptr<vx::Patient> patient(const char* id) {
  auto p = std::make_shared<vx::Patient>();
  p->id = id;
  return p;
}

}  // namespace

TEST_F(OfficeVisit, WithoutAnOpenPatientAnEmptyRecordAndNoRequestOpeningOneFetchesItsVisits) {
  int changes = 0;
  const auto keep = count(officeVisitProvider, changes);
  const auto empty = next(officeVisitProvider);
  // No records at all, which is not the same as a patient whose list of visits is empty.
  EXPECT_FALSE(empty->records.has_value());
  EXPECT_EQ(standin->requestCount(), 0u);

  container->notifier(currentPatientProvider).set(patient("p-1"));
  // Setting the patient is enough to put the provider back into loading, before the answer has
  // arrived.
  EXPECT_TRUE(container->read(officeVisitProvider).isLoading());
  const auto visits = next(officeVisitProvider);
  ASSERT_TRUE(visits->records.has_value());
  // The outer index picks the day and second holds that day's notes, so this is the first note of
  // the first day.
  EXPECT_EQ((*visits->records)[0].second[0].uuid, "n-p-1");
  EXPECT_EQ(asked, std::vector<std::string>{"p-1"});
  EXPECT_EQ(sent("GET").at(0).path, "/api/v1/patients/p-1/vx-actions/office-visits");
}

TEST_F(OfficeVisit, ALocalEmailChangeFetchesAgainAndLeavesTheServerPatientAlone) {
  container->notifier(currentPatientProvider).set(patient("p-1"));
  const auto keep = container->listen(officeVisitProvider, nullptr, [] {});
  (void)next(officeVisitProvider);

  // The id stays p-1, but the changed email comes with a new patient record. The provider follows
  // the record and not the id, so it fetches the same visits again.
  container->notifier(currentPatientProvider).updateEmailLocally("kept@example.invalid");
  EXPECT_EQ(container->read(currentPatientProvider)->email, "kept@example.invalid");
  (void)next(officeVisitProvider);
  EXPECT_EQ(asked, (std::vector<std::string>{"p-1", "p-1"}));
  EXPECT_EQ(standin->requestCount(), 2u);  // the two fetches, nothing sent for the patient
}
