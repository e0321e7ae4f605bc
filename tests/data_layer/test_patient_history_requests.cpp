// The patient list and the most recently opened patient, and the deletes the visit history
// sends for its entries, against the cloud stand-in.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data_layer/models/attachment.h"
#include "data_layer/models/exam.h"
#include "data_layer/models/note.h"
#include "data_layer/models/patient.h"
#include "data_layer/models/patient_attachment.h"
#include "data_layer/models/patient_chief_complaint_snapshot.h"
#include "data_layer/models/patient_location_indication.h"
#include "data_layer/models/treatment_plan.h"
#include "standin_fixture.h"
#include "data_layer/cloud/cloud_access.h"

using vx::Json;
using vx::Patient;

namespace {

class PatientHistoryRequests : public vx::test::StandinTest {
protected:
  std::string putPatient(const char* lastName, const char* lastOpenedAt) {
    return standin->put("api/v1", "patients",
                        Json{{"first_name", "Ann"}, {"last_name", lastName}, {"last_opened_at", lastOpenedAt}});
  }

  // A new record of type R holding only `id`, deleted; the record lives in the coroutine's frame.
  template <class R>
  static QCoro::Task<bool> destroyHeld(QString id) {
    // The task of destroy() is awaited before this coroutine returns, so the record outlives the
    // request made through it. A caller holding only the outer task therefore needs to keep no
    // record alive.
    R record;
    record.id = std::move(id);
    auto request = record.destroy();
    co_await request;
    co_return true;
  }
};

TEST_F(PatientHistoryRequests, PatientListPagesAndTheLastOpenedPatient) {
  // No patient yet: nothing, not a record without id.
  EXPECT_FALSE(run(Patient().fetchLastPatient()).has_value());
  // Stops the test here if nothing was recorded, since the next line dereferences the result.
  ASSERT_TRUE(standin->lastRequest());
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/patients?sort=-last_opened_at&page[size]=1");

  // The patients go in out of date order (1, 3, 4 and 2 March), so neither the order of insertion
  // nor its reverse can pass for the sort by last_opened_at.
  putPatient("Lee", "2026-03-01T09:00:00.000000Z");
  const std::string newest = putPatient("Lee", "2026-03-03T09:00:00.000000Z");
  const std::string other = putPatient("Moss", "2026-03-04T09:00:00.000000Z");
  const std::string middle = putPatient("Lee", "2026-03-02T09:00:00.000000Z");

  // Moss, opened on 4 March, must win over the three named Lee: this query sorts all patients and
  // applies no filter.
  const std::optional<Patient> last = run(Patient().fetchLastPatient());
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->id, QString::fromStdString(other));
  EXPECT_EQ(last->lastName, "Moss");

  // The first page of two of the three patients named Lee, newest first.
  const auto page = run(Patient().fetchMany(2, "-last_opened_at", Json{{"last_name", "Lee"}}, 1));
  EXPECT_EQ(standin->lastRequest()->target,
            "/api/v1/patients?sort=-last_opened_at&page[number]=1&page[size]=2&filter[last_name]=Lee");
  // Fatal on a mismatch, because the lines below index both entries.
  ASSERT_EQ(page.resources.size(), 2);
  EXPECT_EQ(page.resources[0].id, QString::fromStdString(newest));
  EXPECT_EQ(page.resources[1].id, QString::fromStdString(middle));
  // The total counts the matches of the filter over all pages: 3 named Lee, neither the 2 on this
  // page nor the 4 patients stored.
  EXPECT_EQ(page.totalResources, 3);
  EXPECT_EQ(page.perPage, 2);
}

TEST_F(PatientHistoryRequests, HistoryEntriesAreDeletedFromARecordHoldingOnlyItsId) {
  // Each entry is deleted through a record built empty with only the entry's id.
  struct Case {
    const char* type;
    std::function<QCoro::Task<bool>(QString)> destroy;
  };
  const std::vector<Case> cases = {
      {"notes", &destroyHeld<vx::Note>},
      {"treatment-plans", &destroyHeld<vx::TreatmentPlan>},
      {"exams", &destroyHeld<vx::Exam>},
      {"patient-attachments", &destroyHeld<vx::PatientAttachment>},
      {"patient-chief-complaint-snapshots", &destroyHeld<vx::PatientChiefComplaintSnapshot>},
      {"patient-location-indications", &destroyHeld<vx::PatientLocationIndication>},
  };
  for (const Case& c : cases) {
    // Two records alike but for their id: the first is deleted, and the second shows that the
    // delete reached no other record of the type.
    const std::string id = standin->put("api/v1", c.type, Json{{"patient_uuid", "p-1"}});
    const std::string keep = standin->put("api/v1", c.type, Json{{"patient_uuid", "p-1"}});
    // Drops the delete recorded in the round before; without this the second round would find two
    // requests where one is expected.
    standin->clearRequests();
    EXPECT_TRUE(run(c.destroy(QString::fromStdString(id)))) << c.type;

    const auto sent = standin->requests();
    ASSERT_EQ(sent.size(), 1u) << c.type;
    EXPECT_EQ(sent[0].method, "DELETE") << c.type;
    EXPECT_EQ(sent[0].target, "/api/v1/" + std::string(c.type) + "/" + id) << c.type;
    EXPECT_TRUE(sent[0].body.empty()) << c.type;
    // The record may be gone from the store or still there with its deletion time set; either
    // counts as deleted.
    const auto removed = standin->store().find("api/v1", c.type, id);
    EXPECT_TRUE(!removed || removed->deletedAt) << c.type;
    const auto kept = standin->store().find("api/v1", c.type, keep);
    ASSERT_TRUE(kept) << c.type;
    EXPECT_FALSE(kept->deletedAt) << c.type;
  }
}

TEST_F(PatientHistoryRequests, NotesAndClinicFilesAreListedByTheirFiltersAlone) {
  // Just the first note meets both filters: the second has the right patient but another type, the
  // third the right type but another patient. Ignoring either filter would return two notes.
  standin->put("api/v1", "notes", Json{{"note_type", "patient"}, {"patient_uuid", "p-1"}});
  standin->put("api/v1", "notes", Json{{"note_type", "treatment"}, {"patient_uuid", "p-1"}});
  standin->put("api/v1", "notes", Json{{"note_type", "patient"}, {"patient_uuid", "p-2"}});
  standin->put("api/v1", "attachments", Json{{"flag", "clinic_logo"}, {"filename", "logo"}});
  standin->put("api/v1", "attachments", Json{{"flag", "report cover page"}, {"filename", "cover"}});

  // No page size and no sort: the service's own page of the filtered records.
  const auto notes = run(vx::Note().fetchMany(Json{{"patient_uuid", "p-1"}, {"note_type", "patient"}}));
  // The filters appear in the order in which the Json lists them, patient_uuid before note_type,
  // so swapping the keys in the call changes the target.
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/notes?filter[patient_uuid]=p-1&filter[note_type]=patient");
  ASSERT_EQ(notes.resources.size(), 1);
  EXPECT_EQ(notes.resources[0].noteType, "patient");

  const auto files = run(vx::Attachment().fetchMany(Json{{"flag", "clinic_logo"}}));
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/attachments?filter[flag]=clinic_logo");
  ASSERT_EQ(files.resources.size(), 1);
  EXPECT_EQ(files.resources[0].filename, "logo");
}

}  // namespace
