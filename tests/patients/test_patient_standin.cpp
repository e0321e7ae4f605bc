// What the stand-in does for the patient screens: the exam count of each patient and the sort by
// it, the duplicate check that a request can skip, the expiry of anonymous nicknames and the
// large seed.

#include <gtest/gtest.h>

#include <QStringList>

#include "data_layer/models/patient.h"
#include "list_provider_test.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;

namespace {

class PatientStandin : public ListProviderTest {
protected:
  std::string putPatient(const char* first, int exams, Json extra = Json::object()) {
    Json attributes{{"first_name", first}, {"last_name", "Test"}};
    // The extra attributes are laid over the two names, so a test can add a field or replace a
    // name.
    for (auto& [k, v] : extra.items()) attributes[k] = v;
    const std::string id = standin->put("api/v1", "patients", attributes);
    for (int i = 0; i < exams; ++i) standin->put("api/v1", "exams", Json{{"patient_uuid", id}});
    return id;
  }
  data::SearchResult<Patient> fetch(const QString& sort, qint64 size = 20, qint64 page = 1) {
    Patient patients;
    return run(patients.fetchMany(size, sort, Json::object(), page));
  }
  static QStringList firstNames(const data::SearchResult<Patient>& page) {
    QStringList out;
    // A patient without a first name shows as a question mark, which keeps the list as long as the
    // page.
    for (const auto& p : page.resources) out << p.firstName.value_or("?");
    return out;
  }
};

}  // namespace

TEST_F(PatientStandin, PatientsCarryTheirExamCountAndSortByIt) {
  putPatient("Two", 2);
  putPatient("None", 0);
  putPatient("Three", 3);
  // One gets a live exam from putPatient() and a second that is deleted below. If the deleted exam
  // counted, One would have two and tie with Two.
  const std::string deleted = standin->put("api/v1", "exams", Json{{"patient_uuid", putPatient("One", 1)}});
  standin->store().softDelete("api/v1", "exams", deleted);  // a deleted exam does not count
  const struct {
    QString sort;
    QStringList order;
  } cases[] = {
      {"exams", {"None", "One", "Two", "Three"}},
      {"-exams", {"Three", "Two", "One", "None"}},
  };
  for (const auto& c : cases) {
    const auto page = fetch(c.sort);
    EXPECT_EQ(firstNames(page), c.order) << c.sort.toStdString();
    for (const auto& p : page.resources) {
      const int expected = p.firstName == "Three" ? 3 : p.firstName == "Two" ? 2 : p.firstName == "One" ? 1 : 0;
      EXPECT_EQ(p.examsCount, expected) << p.firstName.value_or("").toStdString();
    }
  }
}

TEST_F(PatientStandin, TheScriptedDuplicateAnswerStoresNothingUnlessTheRequestSkipsTheCheck) {
  const Json answer{{"can_continue", true}, {"message", "A patient named Ada Test exists."}};
  standin->scriptPatientDuplicate(answer);
  Patient ada;
  ada.firstName = QStringLiteral("Ada");
  ada.lastName = QStringLiteral("Test");
  // The returned value is the warning: it is set when the service held the patient back and empty
  // when the patient was stored.
  const std::optional<Json> warning = run(ada.create());
  ASSERT_TRUE(warning);
  EXPECT_EQ(*warning, answer);
  EXPECT_TRUE(standin->store().all("api/v1", "patients").empty());

  // True skips the check by adding ignore_warning=true to the request. The scripted answer is
  // still in place, so only this flag lets the patient through.
  EXPECT_FALSE(run(ada.create(true)));
  ASSERT_TRUE(ada.id);
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/patients?ignore_warning=true");

  // An update is checked the same way.
  auto storedPhone = [&] {
    // A phone that was never stored reads as JSON null, so the checks below can tell a refused
    // update from an accepted one.
    return standin->store().find("api/v1", "patients", json::toStd(*ada.id))->attributes.value("phone", Json(nullptr));
  };
  ada.phone = QStringLiteral("555-0100");
  EXPECT_TRUE(run(ada.update()));
  EXPECT_TRUE(storedPhone().is_null());
  // Takes the scripted answer away. The same update then goes through without a flag and the phone
  // is stored.
  standin->scriptPatientDuplicate(std::nullopt);
  EXPECT_FALSE(run(ada.update()));
  EXPECT_EQ(storedPhone(), "555-0100");
}

TEST_F(PatientStandin, OnlyNicknamesWhoseTimeHasPassedExpire) {
  const std::string past = putPatient(
      "Past", 0, Json{{"anonymous_nickname", "Fox"}, {"anonymous_nickname_expires_at", "2000-01-01T00:00:00Z"}});
  const std::string future = putPatient(
      "Future", 0, Json{{"anonymous_nickname", "Owl"}, {"anonymous_nickname_expires_at", "2999-01-01T00:00:00Z"}});
  // Has a nickname but no expiry time, and must keep the nickname.
  const std::string open = putPatient("Open", 0, Json{{"anonymous_nickname", "Elk"}});
  Patient patients;
  EXPECT_TRUE(run(patients.expireAnonymousNicknames()));
  auto nickname = [&](const std::string& id) {
    return standin->store().find("api/v1", "patients", id)->attributes["anonymous_nickname"];
  };
  // Expiry sets the nickname to null and leaves the patient's record in the store.
  EXPECT_TRUE(nickname(past).is_null());
  EXPECT_EQ(nickname(future), "Owl");
  EXPECT_EQ(nickname(open), "Elk");
}

TEST_F(PatientStandin, TheLargeSeedAddsItsPatientsOnce) {
  standin->seedManyPatients(1000);
  // The second call must add nothing, so the total below stays 1000 and does not become 2000.
  standin->seedManyPatients(1000);
  const auto first = fetch("-last_opened_at");
  EXPECT_EQ(first.totalResources, 1000);
  EXPECT_EQ(first.resources.size(), 20);
  // At 20 a page, 1000 patients fill exactly 50 pages, so page 50 is the last one and still full.
  // The 200 who were never opened take up the last ten pages.
  const auto last = fetch("-last_opened_at", 20, 50);
  EXPECT_EQ(last.resources.size(), 20);
  // Every fifth patient was never opened: they come last in this order.
  EXPECT_FALSE(last.resources.back().lastOpenedAt);
  EXPECT_TRUE(first.resources.front().lastOpenedAt);
}
