// The stand-in's office-visit history, built from a patient's stored records: days by the local
// date at the query's offset, newest first; each kind's data; the graphs' previous exams; the
// complaint snapshots of saves; portraits removed as patient files; the files' content; and the
// demo clinic's history.

#include <gtest/gtest.h>

#include <httplib.h>

#include "data_layer/models/office_visit.h"
#include "data_layer/models/patient_attachment.h"
#include "data_layer/models/patient_chief_complaint.h"
#include "office_visit_fixture.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;

namespace {

class OfficeVisitStandinTest : public OfficeVisitTest {
protected:
  OfficeVisit history(const std::string& patient) {
    OfficeVisit client;
    return run(client.retrieve(QString::fromStdString(patient)));
  }
  // Keeps the order of the items and any duplicates, so a comparison checks the sequence within a
  // day as well as the kinds.
  static QStringList kinds(const QList<OfficeVisitItem>& items) {
    QStringList out;
    for (const auto& item : items) out << item.type;
    return out;
  }
};

TEST_F(OfficeVisitStandinTest, DaysByLocalDateNewestFirstWithEachKindsData) {
  // New York is five hours behind: 02:30 UTC on the 5th is the evening of the 4th there.
  const std::string first = putExam("2024-03-01T15:00:00.000000Z");
  // The override belongs to the first exam only. It must therefore turn up under the second exam's
  // previous_exam, while the second exam's own list stays empty.
  standin->put("api/v1", "exam-imbalance-overrides",
               Json{{"exam_uuid", first}, {"meridian", "LU"}, {"original_state", "Low"}, {"state", "normal"}});
  const std::string second = putExam("2024-03-05T15:00:00.000000Z", 10, Json{{"screening_mode", true}});
  const std::string plan =
      putRecord("treatment-plans", Json{{"treatment_method", "laser"}}, "2024-03-05T16:00:00.000000Z");
  standin->put("api/v1", "treatment-plan-points",
               Json{{"treatment_plan_uuid", plan},
                    {"item_name", "LU 9"},
                    {"item_type", "body"},
                    {"treatment_modality", "tonify"},
                    {"item_reason", "Y/Y"},
                    {"left", true},
                    {"right", false},
                    {"treat_at_home", false},
                    {"treated_in_office", true}});
  // At five hours behind UTC this note falls at 21:30 on the 4th. The marking of 12:00 UTC falls
  // at 07:00 on the same day, so the note comes first there.
  putRecord("notes", Json{{"note_type", "patient"}, {"note_text", "evening"}, {"created_by", "Dana"}},
            "2024-03-05T02:30:00.000000Z");
  // This one would also fall on the 4th, at 21:00. It is stored to show that a note of type
  // treatment is left out of the history.
  putRecord("notes", Json{{"note_type", "treatment"}, {"note_text", "a plan's note"}}, "2024-03-05T02:00:00.000000Z");
  const std::string marking =
      putRecord("patient-location-indications", Json{{"description", nullptr}}, "2024-03-04T12:00:00.000000Z");
  standin->put("api/v1", "patient-location-points",
               Json{{"patient_location_indication_uuid", marking}, {"x", 100}, {"y", 200}, {"comment", "Sharp"}});

  const OfficeVisit visit = history(patientId);
  ASSERT_TRUE(visit.records);
  const auto& days = *visit.records;
  // Stops the test on a wrong number of days, as the lines below index the list without a check of
  // their own.
  ASSERT_EQ(days.size(), 3u);
  EXPECT_EQ(days[0].first, "2024-03-05");
  EXPECT_EQ(days[1].first, "2024-03-04");
  EXPECT_EQ(days[2].first, "2024-03-01");
  // Within a day the newest entry leads as well: the plan is from 16:00 UTC, the exam from 15:00.
  EXPECT_EQ(kinds(days[0].second), QStringList({"treatment plan", "graph"}));
  EXPECT_EQ(kinds(days[1].second), QStringList({"note", "location indication"})) << "the plan's note is no entry";

  const OfficeVisitItem& planEntry = days[0].second[0];
  EXPECT_EQ(planEntry.data["modality"], "laser");
  // A plan's point travels as a plain array, so the position gives the meaning: name, modality,
  // side, type, at home, in office, reason. The flags left true and right false become the single
  // side L.
  EXPECT_EQ(planEntry.data["points"], Json::array({Json::array({"LU 9", "tonify", "L", "body", false, true, "Y/Y"})}));
  const OfficeVisitItem& graph = days[0].second[1];
  EXPECT_EQ(graph.uuid.toStdString(), second);
  EXPECT_EQ(graph.data["exam"]["screening_mode"], true);
  EXPECT_EQ(graph.data["previous_exam"]["uuid"], first);
  EXPECT_EQ(graph.data["previous_exam"]["data"]["imbalance_overrides"].size(), 1u);
  EXPECT_EQ(graph.data["imbalance_overrides"], Json::array());
  // The key is absent, not null, so code that reads a graph has to ask for it first.
  EXPECT_FALSE(days[2].second[0].data.contains("previous_exam")) << "the first exam has none before it";
  const OfficeVisitItem& note = days[1].second[0];
  EXPECT_EQ(note.createdBy, "Dana");
  EXPECT_FALSE(days[1].second[1].createdBy.has_value());
  // Compares the whole object: the null description must not appear as a key, and the point
  // carries nothing beyond x, y and comment.
  EXPECT_EQ(days[1].second[1].data,
            Json({{"points", Json::array({Json{{"x", 100}, {"y", 200}, {"comment", "Sharp"}}})}}));

  // A patient without records: the service's empty list.
  EXPECT_FALSE(history(putPatient("Ben", "Nobody")).records.has_value());
}

// The complaint is created through its model, because the snapshot comes from the service's
// handling of a save. The portrait and the file are put into the store directly.
TEST_F(OfficeVisitStandinTest, SnapshotsOfSavesPortraitsAsFilesAndTheirContent) {
  standin->defineRelation("patient-chief-complaints", "patient", {"patients", "belongsTo", "patient_uuid"});
  PatientChiefComplaint complaint;
  complaint.name = QStringLiteral("Knee");
  complaint.onset = QStringLiteral("Last week");
  complaint.patient = Patient();
  // The id is all that the relation needs, so the rest of the patient stays unset.
  complaint.patient->id = QString::fromStdString(patientId);
  (void)run(complaint.create());
  const std::string mugshot =
      putRecord("patient-mugshots", Json{{"filename", "ada.png"}, {"extension", "png"}, {"base64", "aGVsbG8="}}, at(2));
  const std::string file = putRecord(
      "patient-attachments",
      Json{{"flag", "attachment"}, {"filename", "intake.pdf"}, {"extension", "pdf"}, {"base64", "JVBERi0="}}, at(3));

  const OfficeVisit visit = history(patientId);
  ASSERT_TRUE(visit.records);
  QStringList all;
  for (const auto& [day, items] : *visit.records) all << kinds(items);
  // Newest first: the complaint was saved just now, the portrait is dated at(2) and the file
  // at(3), which lies further back.
  EXPECT_EQ(all, QStringList({"complaint snapshot", "mugshot", "attachment"}));
  const OfficeVisitItem& snapshot = visit.records->front().second.front();
  EXPECT_EQ(snapshot.data["title"], "Knee");
  // The id was filled in by create(), so this ties the snapshot to the very complaint that was
  // saved.
  EXPECT_EQ(snapshot.data["chief_complaint_uuid"], complaint.id->toStdString());

  httplib::Client client("127.0.0.1", standin->port());
  // This plain client bypasses the application's transport, so it has to send the tenant and the
  // user's token itself.
  const httplib::Headers headers{{"X-Tenant", "demo-clinic"}, {"Authorization", "Bearer user-token-1"}};
  const auto content = client.Get("/patient-uploads/" + file, headers);
  ASSERT_TRUE(content);
  EXPECT_EQ(content->status, 200);
  // The body is the decoded content, not the base64 text that was stored, and the header below
  // gives the stored filename.
  EXPECT_EQ(content->body, "%PDF-");
  EXPECT_EQ(content->get_header_value("Content-Disposition"), "attachment; filename=\"intake.pdf\"");

  // The portrait goes as a patient file.
  PatientAttachment portrait;
  // Only the id is set, and it is the id of a mugshot record. The delete for attachments must find
  // it there too, and must leave the real attachment alone.
  portrait.id = QString::fromStdString(mugshot);
  (void)run(portrait.destroy());
  QStringList left;
  const OfficeVisit after = history(patientId);
  for (const auto& [day, items] : *after.records) left << kinds(items);
  EXPECT_EQ(left, QStringList({"complaint snapshot", "attachment"}));
}

TEST_F(OfficeVisitStandinTest, TheDemoClinicGivesAdaThirteenDaysOfEveryKindAndBenNone) {
  // A stand-in of its own: the demo clinic has its own credentials.
  standin::CloudStandin demo;
  demo.seedDemoClinic();
  // Port 0 lets the system choose a free one, and start() returns the port in use, which the
  // requests below read from port().
  ASSERT_GT(demo.start(0), 0);
  const auto history = [&](const std::string& patient) {
    httplib::Client client("127.0.0.1", demo.port());
    const httplib::Headers headers{{"X-Tenant", standin::kDemoSlug},
                                   {"X-Tenant-Token", standin::kDemoTenantToken},
                                   {"Authorization", std::string("Bearer ") + standin::kDemoUserToken},
                                   {"Accept", "application/vnd.api+json"}};
    const auto reply = client.Get(
        "/api/v1/patients/" + patient + "/vx-actions/office-visits?timezone-offset=-5:00:00.000000", headers);
    // EXPECT and not ASSERT, because gtest's fatal checks return without a value and cannot stand
    // in a lambda that returns one. After a failure the function goes on with an empty array.
    EXPECT_TRUE(reply && reply->status == 200) << (reply ? reply->body : std::string("no reply"));
    return OfficeVisit::fromJson(reply ? Json::parse(reply->body) : Json::array());
  };
  std::string ada, ben;
  for (const auto& p : demo.store().all("api/v1", "patients")) {
    // Ada has to match by both names, Ben by the first name alone. A later match would replace an
    // earlier one.
    if (p.attributes.value("first_name", "") == "Ada" && p.attributes.value("last_name", "") == "Lovelace") ada = p.id;
    if (p.attributes.value("first_name", "") == "Ben") ben = p.id;
  }
  const OfficeVisit visit = history(ada);
  ASSERT_TRUE(visit.records);
  EXPECT_EQ(visit.records->size(), 13u);
  QSet<QString> seen;
  // Each counter grows by a condition taken as 0 or 1, so one pass over the entries gathers all
  // the totals.
  int withoutCreator = 0, edited = 0, withPrevious = 0, elevenPoints = 0, oldFormat = 0;
  for (const auto& [day, items] : *visit.records)
    for (const auto& item : items) {
      seen << item.type;
      withoutCreator += !item.createdBy;
      edited += item.updatedAt != item.createdAt;
      withPrevious += item.data.contains("previous_exam");
      if (item.type == "location indication") {
        // A location indication comes in two shapes: with a points array, or in the old form with
        // a description and no points key. The seed holds one marking with eleven points and one
        // of the old form.
        elevenPoints += item.data.contains("points") && item.data["points"].size() == 11;
        oldFormat += item.data.contains("description") && !item.data.contains("points");
      }
    }
  // Compares whole sets, so a missing kind fails the test and so does an unexpected ninth.
  EXPECT_EQ(seen, QSet<QString>({"note", "treatment plan", "graph", "patient image", "mugshot", "attachment",
                                 "complaint snapshot", "location indication"}));
  EXPECT_EQ(withoutCreator, 1);
  EXPECT_GE(edited, 1);
  // Seven graphs with a predecessor mean eight exams in all, as the first has none.
  EXPECT_EQ(withPrevious, 7) << "every exam of Ada's but the first follows another";
  EXPECT_EQ(elevenPoints, 1);
  EXPECT_EQ(oldFormat, 1);
  EXPECT_FALSE(history(ben).records.has_value());
}

}  // namespace
