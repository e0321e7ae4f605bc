#pragma once

// The fixture of the exam paging and exam list suites: the stand-in with exams of known creation
// times (microseconds included) for two patients, and the open patient set through the container.

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "login_provider_test.h"
#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "support/zone_scope.h"

namespace vx::test {

class ExamListTest : public LoginProviderTest {
protected:
  void SetUp() override {
    LoginProviderTest::SetUp();
    standin->defineRelation("exams", "patient", {"patients", "belongsTo", "patient_uuid"});
    standin->defineRelation("exams", "imbalance-overrides", {"exam-imbalance-overrides", "hasMany", "exam_uuid"});
    standin->put("api/v1", "patients", Json{{"first_name", "Ada"}}, "p-1");
    standin->put("api/v1", "patients", Json{{"first_name", "Ben"}}, "p-2");
  }

  // An exam of the patient created at `createdAt` (the service's time text); returns its id.
  std::string exam(const std::string& patientId, const std::string& createdAt, bool screening = false) {
    const std::string id = standin->put(
        "api/v1", "exams",
        Json{{"patient_uuid", patientId}, {"method", "source"}, {"screening_mode", screening}, {"llu", 100}});
    standin->store().setCreatedAt("api/v1", "exams", id, createdAt);
    return id;
  }
  // Five exams of p-1 on five days (oldest first in the result), one of p-2 in between.
  std::vector<std::string> fiveExams() {
    std::vector<std::string> ids;
    for (int day = 1; day <= 5; ++day) {
      ids.push_back(exam("p-1", "2024-03-0" + std::to_string(day) + "T10:00:00.123456Z"));
      if (day == 3) exam("p-2", "2024-03-03T11:00:00.000000Z");
    }
    return ids;
  }

  void openPatient(const char* id) {
    auto patient = std::make_shared<Patient>();
    if (id) patient->id = QString::fromUtf8(id);
    container->notifier(providers::currentPatientProvider).set(patient);
  }
  void openExam(const std::string& id) {
    container->notifier(providers::currentExamIdProvider).set(QString::fromStdString(id));
  }

  ZoneScope zone{"America/New_York"};
};

}  // namespace vx::test
