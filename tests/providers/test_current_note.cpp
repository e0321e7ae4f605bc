// The visit note of today (the day's bounds in the local zone, sent in UTC) and its saving.

#include <gtest/gtest.h>

#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/exceptions/network_exception.h"
#include "login_provider_test.h"
#include "providers/current_note_provider.h"
#include "record_test_support.h"
#include "support/uncaught_errors.h"
#include "support/zone_scope.h"

using namespace vx;
using namespace vx::test;
using vx::providers::currentNoteProvider;
using vx::providers::NoteRecord;
using vx::standin::FaultStep;

namespace {

class CurrentNote : public LoginProviderTest {
protected:
  std::string note(const char* patient, const char* createdAt, const char* text, const char* type = "patient") {
    return standin->put("api/v1", "notes",
                        Json{{"patient_uuid", patient},
                             {"note_type", type},
                             {"is_html", true},
                             {"note_text", text},
                             {"created_at", createdAt}});
  }
  // The missing id selects the search by day; the same patient gives the same provider again.
  static auto today(const char* patient) { return currentNoteProvider(QString::fromUtf8(patient), std::nullopt); }
};

}  // namespace

TEST_F(CurrentNote, TodaysNoteIsSoughtFromLocalMidnightToTheLastMillisecondOfTheDayInUtc) {
  // 2026-01-01 00:00 UTC: the evening of 31 December in New York, the morning of 1 January in Kolkata.
  struct Case {
    const char* zone;
    // New York is five hours behind UTC, so its 31 December starts at 05:00 UTC and ends a
    // millisecond before 05:00 on the next day. Kolkata is five and a half hours ahead, so its 1
    // January starts at 18:30 UTC on 31 December.
    const char* range;
    // Sits exactly on a bound, the lower one in the first case and the upper one in the second, so
    // both ends must count as inside.
    const char* inside;
    const char* outside;  // the day before, locally
  };
  const Case cases[] = {
      {"America/New_York", "2025-12-31T05:00:00.000Z,2026-01-01T04:59:59.999Z", "2025-12-31T05:00:00.000000Z",
       "2025-12-31T04:59:59.999999Z"},
      {"Asia/Kolkata", "2025-12-31T18:30:00.000Z,2026-01-01T18:29:59.999Z", "2026-01-01T18:29:59.999000Z",
       "2025-12-31T18:29:59.999999Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    // Lasts for one pass of the loop, so the load below has to finish within it to see this zone.
    ZoneScope zone(c.zone);
    standin->store().clear();
    standin->clearRequests();
    // This note and the two after the sought one each miss a single condition: the day, the type
    // or the patient.
    note("p-1", c.outside, "yesterday");
    const std::string id = note("p-1", c.inside, "today");
    note("p-1", c.inside, "a plan's note", "treatment");
    note("p-2", c.inside, "another patient");

    const NoteRecord found = next(today("p-1"));

    EXPECT_EQ(found->id, QString::fromStdString(id));
    EXPECT_EQ(found->noteText, "today");
    const auto gets = sent("GET", "/api/v1/notes");
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0].param("filter[created_at]"), c.range);
    EXPECT_EQ(gets[0].param("filter[patient_uuid]"), "p-1");
    EXPECT_EQ(gets[0].param("filter[note_type]"), "patient");
    EXPECT_EQ(gets[0].query.size(), 3u);  // no page size, no sort
    // Both cases use the same provider, so its value is dropped here; otherwise the second zone
    // could be given the first zone's note without a new search.
    container->invalidate(today("p-1"));
  }
}

TEST_F(CurrentNote, TheFirstSaveCreatesLaterOnesUpdateNoneDeletesAndTheSameTextSendsNothing) {
  const auto keep = container->listen(today("p-1"), nullptr, [] {});
  const NoteRecord fresh = next(today("p-1"));
  // When no note is found the provider still gives a record, without an id but with the type and
  // HTML mark a first save needs.
  EXPECT_FALSE(fresh->id.has_value());
  EXPECT_EQ(fresh->noteType, "patient");
  EXPECT_EQ(fresh->isHtml, true);
  standin->clearRequests();

  // The result is false when there was nothing to send, as here and for the unchanged text below,
  // and true for the saves and the delete.
  EXPECT_FALSE(run(container->notifier(today("p-1")).setText(std::nullopt)));  // never stored: nothing to delete
  EXPECT_TRUE(standin->requests().empty());
  EXPECT_TRUE(run(container->notifier(today("p-1")).setText(QStringLiteral("first"))));
  const auto posts = sent("POST", "/api/v1/notes");
  ASSERT_EQ(posts.size(), 1u);
  const Json data = bodyOf(posts[0])["data"];
  EXPECT_EQ(data["attributes"]["note_text"], "first");
  EXPECT_EQ(data["relationships"]["patient"]["data"]["id"], "p-1");
  EXPECT_TRUE(container->read(today("p-1")).isLoading());  // the drawer closes right after
  // The id was assigned by the service, so it is taken from the store to open the same note by id.
  const std::string id = standin->store().all("api/v1", "notes").at(0).id;

  const auto stored = currentNoteProvider(QStringLiteral("p-1"), QString::fromStdString(id));
  const auto keepStored = container->listen(stored, nullptr, [] {});
  EXPECT_EQ(next(stored)->noteText, "first");
  standin->clearRequests();
  // Compared with the loaded text, so the note must have finished loading before this call.
  EXPECT_FALSE(run(container->notifier(stored).setText(QStringLiteral("first"))));
  EXPECT_TRUE(standin->requests().empty());
  EXPECT_TRUE(run(container->notifier(stored).setText(QStringLiteral("second"))));
  container->invalidate(stored);
  EXPECT_EQ(next(stored)->noteText, "second");
  EXPECT_TRUE(run(container->notifier(stored).setText(std::nullopt)));
  std::vector<std::string> methods;
  for (const auto& r : standin->requests()) methods.push_back(r.method + " " + r.path);
  const std::string path = "/api/v1/notes/" + id;
  // The unchanged save left no trace: the list starts with the update, then the reload by id, then
  // the delete caused by the missing text.
  EXPECT_EQ(methods, (std::vector<std::string>{"PATCH " + path, "GET " + path, "DELETE " + path}));
}

TEST_F(CurrentNote, AFailedSavePutsTheNoteBackAndPassesTheErrorOn) {
  const std::string id = note("p-1", "2025-12-31T12:00:00.000000Z", "kept");
  const auto stored = currentNoteProvider(QStringLiteral("p-1"), QString::fromStdString(id));
  const auto keep = container->listen(stored, nullptr, [] {});
  const NoteRecord held = next(stored);
  standin->scriptFaults("PATCH", "/api/v1/notes/" + id, {FaultStep::reply(422, R"({"message":"No."})")});

  const auto error = failure(container->notifier(stored).setText(QStringLiteral("lost")));

  EXPECT_NE(as<data::UnprocessableContentException>(error), nullptr) << describe(error);
  const auto state = container->read(stored);
  EXPECT_TRUE(state.isData());
  // Compares the pointers, not the contents: the very record held before the save is back, without
  // the lost text.
  EXPECT_EQ(state.value().get(), held.get());
}

TEST_F(CurrentNote, AfterACreateWhoseReplyWasLostTheNextSaveFindsTheStoredNoteAndNeverMakesASecond) {
  // The service keeps a note's patient as its "patient_uuid" and stamps it with the real time: the
  // application's day is that day, so that the day's notes are found.
  standin->defineRelation("notes", "patient", {"patients", "belongsTo", "patient_uuid"});
  clock.setNow(std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()));
  const struct {
    const char* patient;
    // dropAfterWrite stores the note and loses only the reply; dropAfterRequest loses the
    // request's effect as well, so nothing is stored.
    FaultStep lost;  // what became of the first create, "first"
    std::optional<QString> retry;  // the text of the next save
    // A GET comes first each time, as the client cannot know whether the create arrived. For
    // "p-edited" it finds "first", so a PATCH to "second" follows; for "p-never-stored" it finds
    // nothing, so a POST follows.
    std::vector<std::string> sent;  // the requests of the next save
    std::vector<std::string> stored;  // the patient's notes afterwards
  } cases[] = {
      {"p-same", FaultStep::dropAfterWrite(), QStringLiteral("first"), {"GET"}, {"first"}},
      {"p-edited", FaultStep::dropAfterWrite(), QStringLiteral("second"), {"GET", "PATCH"}, {"second"}},
      {"p-emptied", FaultStep::dropAfterWrite(), std::nullopt, {"GET", "DELETE"}, {}},
      {"p-never-stored", FaultStep::dropAfterRequest(), QStringLiteral("first"), {"GET", "POST"}, {"first"}},
      {"p-never-stored-emptied", FaultStep::dropAfterRequest(), std::nullopt, {"GET"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.patient);
    // Each case has its own patient and so its own provider and notes, which is why the store need
    // not be cleared between them.
    const auto keep = container->listen(today(c.patient), nullptr, [] {});
    // The first load is over before the create, so the GET counted later can only be the search
    // made by the next save.
    next(today(c.patient));
    // Meant for the first create alone: the second POST of "p-never-stored" must get through.
    standin->scriptFaults("POST", "/api/v1/notes", {c.lost});
    const auto error = failure(container->notifier(today(c.patient)).setText(QStringLiteral("first")));
    // An error of its own kind, since a lost reply leaves open whether the note was stored, unlike
    // a refusal by the service.
    EXPECT_NE(as<data::UnconfirmedSaveException>(error), nullptr) << describe(error);
    standin->clearRequests();
    EXPECT_TRUE(run(container->notifier(today(c.patient)).setText(c.retry)));
    std::vector<std::string> methods;
    for (const auto& r : standin->requests()) methods.push_back(r.method);
    EXPECT_EQ(methods, c.sent);
    std::vector<std::string> texts;
    // Deleted notes stay in the store with their deletion time, so they are skipped; "p-emptied"
    // would otherwise still show "first".
    for (const auto& r : standin->store().all("api/v1", "notes"))
      if (!r.deletedAt && r.attributes.value("patient_uuid", "") == c.patient)
        texts.push_back(r.attributes.value("note_text", ""));
    EXPECT_EQ(texts, c.stored);
  }
}
