// The patient search screen against the stand-in: one search per burst of keys and its count
// line, the privacy gate of GO and Enter in the order of its rules, the reveal switch held back
// by the alert, the alert's setting, clearing the search of the revealed list, the reset of the
// open patient, and screenshots of both layouts and the alert.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "patients_fixture.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/patient_search_provider.h"
#include "providers/patient_search_query_provider.h"
#include "providers/show_patients_list_provider.h"
#include "utils/app_state_globals.h"
#include "views/screens/patient/search/patient_search_screen.h"
#include "views/screens/patient/search/patients_table.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_checkbox_field.h"
#include "views/shared/forms/app_switch_field.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/overlays/modal_host.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;
using standin::FaultStep;

namespace {

class PatientSearchScreenTest : public PatientsScreenTest {
protected:
  void SetUp() override {
    PatientsScreenTest::SetUp();
    standin->put("api/v1", "tenants", Json{{"customer_name", "Demo"}}, "demo-clinic");
  }
  PatientSearchScreen* open(std::optional<QString> reset = {}) {
    screen = new PatientSearchScreen(context, reset);
    place(screen);
    // Both texts mean that there is no answer yet: the line is empty before the first search and
    // reads Searching... during one.
    EXPECT_TRUE(settleUntil([&] { return countText() != "" && countText() != "Searching..."; }));
    return screen;
  }
  // A missing label reads as empty text, so a screen that is not built yet looks like one without
  // a count.
  QString countText() {
    auto* line = window.findChild<QLabel*>("patientSearch.count");
    return line ? line->text() : QString();
  }
  // The default is the field of the hidden layout. The revealed list has a field of its own,
  // patientSearch.tableField.
  QLineEdit* field(const char* name = "patientSearch.field") { return find<AppTextField>(name)->lineEdit(); }
  void type(const QString& text, const char* name = "patientSearch.field") {
    QTest::keyClicks(field(name), text);
    // The line must have changed to Searching... before the wait starts, or the wait would end at
    // once on the count of the previous text.
    QCoreApplication::processEvents();
    ASSERT_TRUE(settleUntil([&] { return countText() != "Searching..."; }));
  }
  void pressEnter() { QTest::keyClick(field(), Qt::Key_Return); }
  bool listShown() { return container->read(providers::showPatientsListProvider); }
  // Asks for the view and for an open dialog in the host, as a closed alert's widget can outlive
  // its dialog until pending events have run.
  bool alertOpen() { return window.findChild<ByPassPrivacyAlertView*>() && dialogs->count() > 0; }
  void press(const char* name) {
    find<AppButton>(name)->click();
    QCoreApplication::processEvents();
  }
  // Queued passes run and closed dialogs go, as they do between two events of a real session.
  void settle() { harness.processEvents(); }
  // All three first names contain an, so that text always leaves several matches. Tests that need
  // a single match add Zoe.
  void putThree() {
    putPatient("Ann", "Berg");
    putPatient("Dana", "Cole");
    putPatient("Ivan", "Ross");
  }
  std::vector<standin::CapturedRequest> patientGets() const { return sent("GET", "/api/v1/patients"); }

  PatientSearchScreen* screen = nullptr;
};

}  // namespace

TEST_F(PatientSearchScreenTest, QuickKeysSendOneSearchAndTheCountLineFollowsIt) {
  putThree();
  putPatient("Zoe", "Lomb");
  open();
  EXPECT_EQ(countText(), "4 Patients Found") << "the empty text searches as the screen opens";
  const std::size_t before = patientGets().size();
  QTest::keyClicks(field(), "an");
  QCoreApplication::processEvents();
  EXPECT_EQ(countText(), "Searching...");
  ASSERT_TRUE(settleUntil([&] { return countText() != "Searching..."; }));
  // Two keys were pressed, and exactly one request may follow them.
  ASSERT_EQ(patientGets().size(), before + 1);
  const auto query = patientGets().back().query;
  // A dash stands for a parameter that was not sent, so a missing one fails the comparison instead
  // of reading past the end of the query.
  auto param = [&](const char* key) { return query.count(key) ? query.find(key)->second : std::string("-"); };
  EXPECT_EQ(param("filter[name_search]"), "an");
  EXPECT_EQ(param("page[size]"), "20");
  EXPECT_EQ(param("sort"), "-last_opened_at");
  EXPECT_EQ(countText(), "3 Patients Found");  // Ann, Dana, Ivan; not Zoe

  const struct {
    const char* text;
    // Finds Ann Berg by her last name and checks the singular wording, while zero takes the
    // plural.
    QString count;
  } cases[] = {{"ber", "1 Patient Found"}, {"xq", "0 Patients Found"}};
  for (const auto& c : cases) {
    // Key clicks append to what the field holds, so the old text has to go first.
    field()->clear();
    type(c.text);
    EXPECT_EQ(countText(), c.count) << c.text;
  }
  // Five error replies cover the search together with its retries. Those left over are removed by
  // clearFaults(), or they would spoil the search that has to succeed afterwards.
  standin->scriptFaults("GET", "/api/v1/patients",
                        std::vector<FaultStep>(5, FaultStep::reply(500, R"({"message":"Server Error"})")));
  type("a");
  EXPECT_EQ(countText(), "") << "a failed search is no count of patients";
  standin->clearFaults();
  field()->clear();
  type("an");
  EXPECT_EQ(countText(), "3 Patients Found") << "the search answers again";
}

TEST_F(PatientSearchScreenTest, EnterWithSeveralMatchesAsksFirstAndOnlyContinueReveals) {
  putThree();
  open();
  type("an");
  pressEnter();
  ASSERT_TRUE(alertOpen());
  EXPECT_EQ(find<QLabel>("privacyAlert.title")->text(), "PLEASE NOTE:");
  press("privacyAlert.cancel");
  EXPECT_FALSE(listShown());
  // The closed dialog goes only when the pending events have run, so the alert is looked for after
  // this.
  settle();
  EXPECT_FALSE(alertOpen());

  // Enter asks a second time, so a cancelled alert is not remembered as an answer.
  pressEnter();
  screenshot(&window, "privacy_alert");
  harness.expectEveryFocusableNamed(dialogs);
  press("privacyAlert.continue");
  EXPECT_TRUE(listShown());
  settle();
  EXPECT_TRUE(window.findChild<PatientsTable*>());
  EXPECT_FALSE(alertOpen());
}

TEST_F(PatientSearchScreenTest, EmptyTextWithoutMatchesDoesNothingAndTheBypassRevealsAtOnce) {
  open();
  pressEnter();
  settle();
  EXPECT_FALSE(alertOpen());
  EXPECT_FALSE(listShown());
  // The flag stands in for the stored setting. The search is still empty and without matches, yet
  // the list is revealed, so the bypass is decided before the rule that does nothing.
  screen->onSubmit(true);  // the setting on
  EXPECT_TRUE(listShown());
}

TEST_F(PatientSearchScreenTest, OneMatchOpensThePatientWithoutAlert) {
  putThree();
  const std::string zoe = putPatient("Zoe", "Lomb");
  open();
  type("zoe");
  press("patientSearch.go");
  EXPECT_FALSE(alertOpen());
  EXPECT_EQ(currentRoute(), "office-visit");
  EXPECT_EQ(container->read(providers::currentPatientProvider)->id, QString::fromStdString(zoe));
  EXPECT_EQ(container->read(providers::currentSectionProvider), section::patientRecords);
  // The page changes at once, while the request that records the opened patient arrives later and
  // has to be waited for.
  ASSERT_TRUE(settleUntil([&] { return !sent("POST", "/recent-patients").empty(); }));
  EXPECT_EQ(sent("POST", "/recent-patients")[0].jsonBody(), Json({{"patient_uuid", zoe}}));
  EXPECT_FALSE(listShown());
}

TEST_F(PatientSearchScreenTest, TickingTheBypassStoresItEvenWhenTheAlertIsCancelled) {
  putThree();
  open();
  pressEnter();
  ASSERT_TRUE(alertOpen());
  // The checkbox can appear later than the alert itself, so the test waits for it before the
  // click.
  ASSERT_TRUE(settleUntil([&] { return window.findChild<AppCheckboxField*>("privacyAlert.bypass") != nullptr; }));
  find<AppCheckboxField>("privacyAlert.bypass")->checkbox()->click();
  press("privacyAlert.cancel");
  ASSERT_TRUE(settleUntil([&] { return !sent("PATCH").empty(); }));
  // The setting is sent as the text true, not as a JSON boolean.
  EXPECT_EQ(sent("PATCH").back().jsonBody()["data"]["attributes"]["value"], "true");
  EXPECT_FALSE(listShown());
}

TEST_F(PatientSearchScreenTest, TheRevealSwitchWaitsForContinueAndClearingTheSearchHidesTheList) {
  putThree();
  open();
  screenshot(&window, "hidden");
  harness.expectEveryFocusableNamed(screen);
  auto* toggle = find<AppSwitchField>("patientSearch.showPatients");
  toggle->track()->click();
  ASSERT_TRUE(alertOpen());
  // The click alone must not move the switch: its value stays false until the alert is answered
  // with Continue.
  EXPECT_FALSE(toggle->fieldState()->value().toBool());
  EXPECT_FALSE(listShown());
  press("privacyAlert.continue");
  EXPECT_TRUE(listShown());
  settle();
  // Looked up anew, since the first pointer belongs to the switch of the hidden layout.
  auto* shownToggle = find<AppSwitchField>("patientSearch.showPatients");
  EXPECT_TRUE(shownToggle->fieldState()->value().toBool());
  auto* table = window.findChild<PatientsTable*>();
  ASSERT_TRUE(table);
  ASSERT_TRUE(settleUntil([&] { return table->model()->rowCount() == 3; }));
  screenshot(&window, "revealed");
  harness.expectEveryFocusableNamed(screen);

  // In the revealed list, deleting the last character hides it again.
  QTest::keyClicks(field("patientSearch.tableField"), "a");
  settle();
  EXPECT_TRUE(listShown());
  QTest::keyClick(field("patientSearch.tableField"), Qt::Key_Backspace);
  // Checked without settle(): the key press that empties the field hides the list directly.
  EXPECT_FALSE(listShown());
}

TEST_F(PatientSearchScreenTest, ResetClearsTheOpenPatientAndTheSection) {
  auto patient = std::make_shared<Patient>();
  patient->id = QStringLiteral("p-open");
  // The patient and the section are set before the screen opens, so there is something for the
  // reset to clear.
  container->notifier(providers::currentPatientProvider).set(patient);
  container->notifier(providers::currentSectionProvider).set(section::patientRecords);
  open(QStringLiteral("1700000000000"));
  settle();
  // After the reset the provider still holds a patient object, but one without an id. Code that
  // reads it tests the id and not the pointer.
  EXPECT_FALSE(container->read(providers::currentPatientProvider)->id);
  EXPECT_EQ(container->read(providers::currentSectionProvider), section::selectPatient);
  EXPECT_TRUE(
      settleUntil([&] { return !sent("POST", "/api/v1/patients/vx-actions/expire-anonymous-nicknames").empty(); }));
}
