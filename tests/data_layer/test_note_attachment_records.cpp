// Notes, clinic attachments, patient attachments and photos: their JSON, copies and requests.

#include <gtest/gtest.h>

#include <cstdlib>

#include "data_layer/models/attachment.h"
#include "data_layer/models/note.h"
#include "data_layer/models/patient_attachment.h"
#include "record_test_support.h"
#include "support/zone_scope.h"
#include "standin_fixture.h"
#include "data_layer/cloud/cloud_access.h"

using vx::Attachment;
using vx::Json;
using vx::Note;
using vx::PatientAttachment;
using vx::PatientMugshot;

namespace {

const char* kBase =
    R"("id":"r-1","created_at":"2024-03-05T14:07:09.120Z","updated_at":"2024-03-05T14:07:09.120001Z","deleted_at":null,"last_edited_by":"Dr. Lane",)";

TEST(FileAndNoteJson, RecordsRoundTripWithKeyOrderAndNulls) {
  // The note's patient carries only an id, yet each of its other keys is spelled out as null,
  // because a nested record is written in full. A key that the patient writes but this text lacks,
  // or holds in another place, fails the comparison.
  const std::string note =
      std::string("{") + kBase +
      R"("note_type":"patient","is_html":true,"note_text":"{\"ops\":[{\"insert\":\"Hi\\n\"}]}","patient":{"id":"p-1","created_at":null,"updated_at":null,"deleted_at":null,"last_edited_by":null,"first_name":null,"middle_name":null,"last_name":null,"anonymous_nickname":null,"dob":null,"gender":null,"mugshot_uuid":null,"mugshot_exists_on_disk":null,"skin_tone":null,"patient_id":null,"exams_count":null,"address1":null,"address2":null,"address3":null,"city":null,"state":null,"postal":null,"country":null,"phone":null,"email":null,"custom":null,"is_active":null,"warnings":null,"followup_needed":null,"dob_notify_expiration":null,"profile_picture_coords":null,"show_gender_options":null,"current_gender_identity":null,"gender_hormone_therapy":null,"gender_surgeries":null,"graph_effective_gender":null,"gender_selection_on_graphs":null,"last_opened_at":null,"attachments":null,"chief-complaints":null,"exams":null,"interactions":null,"location-indications":null,"notes":null,"mugshot":null,"treatment-plans":null},"treatment-plans":null})";
  const std::string attachment =
      std::string("{") + kBase +
      R"("flag":"clinic_logo","filename":"logo","extension":"png","description":null,"base64":"iVBORw0KGgo="})";
  const std::string patientFile =
      std::string("{") + kBase +
      R"("flag":"patient image","filename":"IMG_1","extension":"jpg","description":"left knee","base64":null,"patient":null})";
  const std::string mugshot =
      std::string("{") + kBase +
      R"("filename":"face","extension":"png","description":null,"base64":"AAAA","patient":null})";
  EXPECT_EQ(vx::test::roundTrip<Note>(Json::parse(note)), note);
  EXPECT_EQ(vx::test::roundTrip<Attachment>(Json::parse(attachment)), attachment);
  EXPECT_EQ(vx::test::roundTrip<PatientAttachment>(Json::parse(patientFile)), patientFile);
  EXPECT_EQ(vx::test::roundTrip<PatientMugshot>(Json::parse(mugshot)), mugshot);
}

TEST(FileAndNoteJson, WrongKindsFailTheWholeConversion) {
  struct Case {
    const char* record;
    const char* key;
    Json value;
  };
  // Nothing is coerced: the text "true" is no flag and 1.5 is no filename. One bad key is enough
  // to refuse the record, even with a valid id beside it.
  const std::vector<Case> cases = {
      {"note", "is_html", "true"},
      {"note", "note_text", Json::object()},
      {"note", "patient", "p-1"},
      {"attachment", "base64", 123},
      {"attachment", "flag", false},
      {"patient-attachment", "patient", Json::array()},
      {"patient-attachment", "filename", 1.5},
      {"mugshot", "description", Json::array()},
  };
  for (const Case& c : cases) {
    const Json json{{"id", "x"}, {c.key, c.value}};
    const std::string record = c.record;
    // The record name picks the class, and any name not matched ends in the PatientMugshot branch.
    // A misspelt name in a new row would therefore test the wrong class without saying so.
    auto parse = [&] {
      if (record == "note") Note::fromJson(json);
      else if (record == "attachment") Attachment::fromJson(json);
      else if (record == "patient-attachment") PatientAttachment::fromJson(json);
      else PatientMugshot::fromJson(json);
    };
    EXPECT_THROW(parse(), vx::JsonTypeError) << c.record << "." << c.key;
  }
}

TEST(NoteRecord, DefaultsAndCopies) {
  // A note made in code is sent as HTML (is_html true), which the service relies on to show its text
  // as rich text; a reply without the flag leaves it unset.
  EXPECT_EQ(Note().isHtml, true);
  EXPECT_EQ(Note::fromJson(Json{{"id", "n"}}).isHtml, std::nullopt);
  Note n("patient", "p-1");
  EXPECT_EQ(n.toJson()["patient"]["id"], "p-1");
  n.noteText = "old";
  n.lastEditedBy = "Dr. Lane";
  // For a note, nullopt as the new text means "keep the old one". The last editor is dropped from
  // the copy all the same, while the patient stays.
  const Note kept = n.copyWith(std::nullopt);
  EXPECT_EQ(kept.noteText, "old");
  EXPECT_EQ(kept.lastEditedBy, std::nullopt);
  EXPECT_EQ(kept.patient, n.patient);
  EXPECT_EQ(n.copyWith("new").noteText, "new");
}

using vx::test::ZoneScope;

// The range runs from local midnight to one millisecond before the next, both written in UTC. In
// St. John's (UTC-3:30) the moment is 22:30 on 31 December, and that day starts at 03:30 UTC. In
// Kolkata (UTC+5:30) it is 07:30 on 1 January, a day that starts at 18:30 UTC on 31 December.
TEST(NoteRecord, VisitNoteFilterSpansTheLocalDayWrittenInUtc) {
  // 02:00 UTC on 1 January is still 31 December in St. John's and already morning in Kolkata.
  const vx::TimePoint now = vx::TimePoint(std::chrono::seconds(1767225600)) + std::chrono::hours(2);
  struct Case {
    const char* tz;
    const char* range;
  };
  const Case cases[] = {
      {"America/St_Johns", "2025-12-31T03:30:00.000Z,2026-01-01T03:29:59.999Z"},
      {"Asia/Kolkata", "2025-12-31T18:30:00.000Z,2026-01-01T18:29:59.999Z"},
      {"UTC", "2026-01-01T00:00:00.000Z,2026-01-01T23:59:59.999Z"},
  };
  for (const Case& c : cases) {
    // The filter call takes no zone argument, so the zone has to be in force before it runs.
    ZoneScope zone(c.tz);
    const Json filters = Note::visitNoteFilters("p-1", now);
    EXPECT_EQ(filters.dump(),
              std::string(R"({"patient_uuid":"p-1","note_type":"patient","created_at":")") + c.range + "\"}")
        << c.tz;
  }
}

TEST(FileRecords, CopiesKeepOrReplaceAsEachRecordSays) {
  PatientAttachment a;
  a.id = "a-1";
  a.flag = "patient image";
  a.base64 = "OLD";
  a.description = "knee";
  a.extension = "jpg";
  a.lastEditedBy = "Dr. Lane";
  // The same nullopt means two things here: the content keeps its old value, but the description
  // is cleared.
  const PatientAttachment same = a.copyWith(std::nullopt, std::nullopt, "png", "IMG");
  EXPECT_EQ(same.base64, "OLD");
  EXPECT_EQ(same.description, std::nullopt);
  EXPECT_EQ(same.extension, "png");
  EXPECT_EQ(same.flag, "patient image");
  EXPECT_EQ(same.lastEditedBy, std::nullopt);
  EXPECT_EQ(a.copyWith("NEW", "d", std::nullopt, std::nullopt).base64, "NEW");

  Attachment cover;
  cover.id = "c-1";
  cover.flag = "report cover page";
  cover.extension = "pdf";
  cover.filename = "cover";
  cover.base64 = "OLD";
  // Set only so that the copy below can show that it does not inherit the deletion.
  cover.deletedAt = vx::Timestamp::nowUtc();
  // Copying turns any flag into "clinic_logo": the source is a report cover page. The missing
  // filename is kept, unlike the missing content.
  const Attachment logo = cover.copyWith(std::nullopt, "png", std::nullopt);
  EXPECT_EQ(logo.flag, "clinic_logo");
  EXPECT_EQ(logo.id, "c-1");
  EXPECT_EQ(logo.base64, std::nullopt);  // null clears the content
  EXPECT_EQ(logo.extension, "png");
  EXPECT_EQ(logo.filename, "cover");
  EXPECT_EQ(logo.deletedAt, std::nullopt);
}

class FileRequests : public vx::test::StandinTest {};

TEST_F(FileRequests, PatientFileContentIsSentOnlyForPhotosWithContent) {
  PatientAttachment file;
  file.flag = "attachment";
  file.base64 = "RE9D";
  run(file.create());
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/patient-attachments?with-base64");
  // The rows below build their expected targets from this id, so the test stops here without one.
  ASSERT_TRUE(file.id);

  struct Case {
    std::optional<QString> content;
    std::optional<QString> extra;
    bool sent;
  };
  // Content goes out only when there is some and the suffix asks for it; either one alone leaves
  // the key out altogether instead of sending null.
  const Case cases[] = {
      {"TkVX", std::nullopt, false},  // a document's content is never sent again
      {"TkVX", "?with-base64", true},
      {std::nullopt, "?with-base64", false},
  };
  for (const Case& c : cases) {
    file.base64 = c.content;
    run(file.update(c.extra));
    const Json attributes = vx::test::bodyOf(*standin->lastRequest())["data"]["attributes"];
    EXPECT_EQ(attributes.contains("base64"), c.sent) << attributes.dump();
    EXPECT_EQ(standin->lastRequest()->target,
              "/api/v1/patient-attachments/" + file.id->toStdString() + c.extra.value_or("").toStdString());
  }

  const PatientAttachment withContent = run(PatientAttachment().fetchById(*file.id, true));
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/patient-attachments/" + file.id->toStdString() + "?with-base64");
  EXPECT_EQ(withContent.base64, "TkVX");
  run(PatientAttachment().fetchById(*file.id, false));
  EXPECT_EQ(standin->lastRequest()->target, "/api/v1/patient-attachments/" + file.id->toStdString());
}

TEST_F(FileRequests, NewestPhotoPageAndClinicFileContent) {
  // A patient without photos gives an empty page with a total of 0, not an error.
  const auto page = run(PatientMugshot().fetchMany(Json{{"patient_uuid", "p-none"}}));
  EXPECT_TRUE(page.resources.isEmpty());
  EXPECT_EQ(page.totalResources, 0);
  // The query asks for one record, newest first, with its content included. The brackets are
  // expected unescaped.
  EXPECT_EQ(standin->lastRequest()->target,
            "/api/v1/patient-mugshots?sort=-created_at&page[size]=1&filter[patient_uuid]=p-none&with-base64");

  // This route lies outside /api/v1, so it is installed by hand before the call that needs it.
  standin->setPlainRoute("GET", "uploads/a-1", [](const vx::standin::CapturedRequest&, const std::string&) {
    return vx::standin::RouteReply{200, Json{{"base64", "iVBORw0KGgo="}}};
  });
  EXPECT_EQ(run(Attachment().retrieveFileContent("a-1")), "iVBORw0KGgo=");
  EXPECT_EQ(standin->lastRequest()->target, "/uploads/a-1?base64");
}

}  // namespace
