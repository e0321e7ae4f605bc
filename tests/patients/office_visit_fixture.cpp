#include "office_visit_fixture.h"

#include <QCoreApplication>
#include <QTest>
#include <ctime>

#include "providers/current_patient_provider.h"
#include "standin_preferences.h"
#include "utils/clock.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::test {

namespace {
constexpr std::time_t kToday = 1798459200;  // 2026-12-28T12:00:00Z
}

// Both offsets count from noon UTC: at(2, 3) gives 2026-12-26T15:00:00.000000Z. gmtime_r keeps the
// local zone out of it.
std::string at(int days, int hours) {
  const std::time_t t = kToday - std::time_t(days) * 86400 + std::time_t(hours) * 3600;
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000000Z", &utc);
  return text;
}

void OfficeVisitTest::SetUp() {
  PatientsScreenTest::SetUp();
  clock.setNow(TimePoint(std::chrono::seconds(kToday)));
  putBuiltInPreferences(*standin);
  standin->defineRelation("patients", "chief-complaints", {"patient-chief-complaints", "hasMany", "patient_uuid"});
  patientId = putPatient("Ada", "Lovelace");
}

void OfficeVisitTest::TearDown() {
  // Lets a running load end while its screen still exists. The screen sits inside the window,
  // whose children the base deletes, so it has to go first.
  settleScreen();
  delete screen;
  screen = nullptr;
  PatientsScreenTest::TearDown();
}

std::string OfficeVisitTest::putRecord(const std::string& type, Json attributes, const std::string& createdAt) {
  // A caller that names a patient_uuid keeps it, so a record can belong to another patient.
  if (!attributes.contains("patient_uuid")) attributes["patient_uuid"] = patientId;
  const std::string id = standin->put("api/v1", type, std::move(attributes));
  standin->store().setCreatedAt("api/v1", type, id, createdAt);
  return id;
}

std::string OfficeVisitTest::putExam(const std::string& createdAt, int shift, Json extra) {
  Json exam{{"method", "source"}, {"screening_mode", false}};
  const char* channels[] = {"lu", "pc", "ht", "si", "te", "li", "sp", "lr", "ki", "bl", "gb", "st"};
  int v = 60 + shift;
  for (const char* ch : channels) {
    // Without a shift the first pair is 80 and 103, the next 91 and 114. The remainder keeps
    // readings from 20 to 169 as long as v is not negative.
    exam[std::string("l") + ch] = 20 + v % 150;
    exam[std::string("r") + ch] = 20 + (v + 23) % 150;
    v += 11;
  }
  for (auto& [k, value] : extra.items()) exam[k] = value;
  return putRecord("exams", std::move(exam), createdAt);
}

void OfficeVisitTest::putNoteDays(int days) {
  for (int d = 0; d < days; ++d)
    putRecord("notes",
              Json{{"note_type", "patient"},
                   {"is_html", true},
                   {"note_text", R"([{"insert":"Day )" + std::to_string(d) + R"( note\n"}])"}},
              at(d));
}

void OfficeVisitTest::openPatient() {
  Patient patient = run(Patient().fetchById(QString::fromStdString(patientId)));
  container->notifier(providers::currentPatientProvider).set(std::make_shared<const Patient>(std::move(patient)));
}

views::OfficeVisitScreen* OfficeVisitTest::open() {
  // A patient the test has already made current stays.
  if (!container->read(providers::currentPatientProvider)->id) openPatient();
  screen = new views::OfficeVisitScreen(context, recovery.get());
  place(screen);
  EXPECT_TRUE(settleScreen());
  // Views added to a shown layout show on the next turn of the event loop.
  harness.processEvents();
  return screen;
}

bool OfficeVisitTest::settleScreen() {
  if (!screen) return true;
  const auto done = [&] {
    const auto& data = screen->data();
    // Loaded or failed, and the days shown (the page shows them once the settings are in).
    return !data.isLoading() && (data.hasLoaded() || data.loadError()) && screen->scrollArea();
  };
  // The stand-in answers on the event loop; the transport's gaps between attempts run on
  // virtual time, which moves to the next timer whenever the network is quiet.
  for (int i = 0; i < 20; ++i) {
    harness.processEvents();
    awaitQuiet();
    if (done()) return true;
    const auto due = clock.nextDue();
    if (!due) {
      // Nothing waits on time: what comes next is on the event loop.
      if (harness.settleNow(done, std::chrono::seconds(1))) return true;
      continue;
    }
    // At least one millisecond, so that a timer already due still moves the clock.
    clock.advance(std::max(*due - clock.elapsed(), std::chrono::milliseconds(1)));
  }
  return done();
}

void OfficeVisitTest::search(const QString& text) {
  screen->searchField()->setFocus();
  screen->searchField()->selectAll();
  // Typing an empty text would send no key, so Backspace removes the selected text instead.
  if (text.isEmpty()) QTest::keyClick(screen->searchField(), Qt::Key_Backspace);
  else QTest::keyClicks(screen->searchField(), text);
  clock.advance(std::chrono::milliseconds(views::OfficeVisitScreen::searchDebounceMs));
  harness.processEvents();
}

void OfficeVisitTest::scrollToEnd() {
  // Pending layout work runs first, so that the maximum is up to date.
  harness.processEvents();
  QScrollBar* bar = screen->scrollArea()->verticalScrollBar();
  bar->setValue(bar->maximum());
  harness.processEvents();
}

}  // namespace vx::test
