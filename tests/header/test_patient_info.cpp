// The patient information drawer and its warnings over the cloud stand-in: the rows of a patient
// whose protected health information is hidden, the switch that waits for the service (and puts
// the nickname back when it fails), the warnings dialog's saves, and where its buttons lead.

#include <gtest/gtest.h>

#include <QTest>

#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/route_names.h"
#include "support/save_faults.h"
#include "utils/app_state_globals.h"
#include "views/router/router_view.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/overlays/modal_host.h"
#include "rich_text/quill_controller.h"
#include "views/screens/drawers/patient_info_popover.h"
#include "views/screens/drawers/patient_info_popover_warnings.h"
#include "views/screens/drawers/visit_glyphs.h"
#include "views/shared/text/app_text.h"
#include "visit_fixture.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;
using standin::FaultStep;

namespace {

// Drives the patient information drawer and its warnings dialog against a scripted service, and
// checks the labels, the requests sent, the toasts and the current patient together. Tests open
// the drawer, change the state behind it through setPatient or by clicking, and read the result
// from widgets found by object name. The container's current patient is the state they share, so a
// value replaced there has to reach a drawer that is already open. Faults have to be scripted
// before the click whose request should meet them.
class PatientInfo : public VisitDrawerTest {
protected:
  // The texts come in the order of the object tree, so the lists compared below check the order of
  // the rows as well as their wording.
  QStringList rowNames(QWidget* drawer) {
    QStringList out;
    for (auto* row : find<QWidget>(drawer, "patientInfo.details")->findChildren<AppText*>()) out << row->text();
    return out;
  }
  // Works on a copy and sets it as a new pointer, so holders of the old patient do not see it
  // change under them. The pump lets the open drawer take the new value before the caller looks at
  // it.
  void setPatient(std::function<void(Patient&)> change) {
    auto patient = std::make_shared<Patient>(*container->read(providers::currentPatientProvider));
    change(*patient);
    container->notifier(providers::currentPatientProvider).set(patient);
    pump();
  }
  // Null when the top dialog is of another type or there is none; the tests read null as "the
  // warnings dialog has closed".
  PatientInfoPopoverWarnings* warnings() { return qobject_cast<PatientInfoPopoverWarnings*>(dialogs->top()); }
};

TEST_F(PatientInfo, HiddenInformationLeavesNameAgeAndGender) {
  PatientInfoPopover* drawer = openInfo();
  ASSERT_TRUE(drawer);
  EXPECT_EQ(find<AppText>(drawer, "patientInfo.name")->text(), "Ada Lovelace");
  EXPECT_EQ(rowNames(drawer), (QStringList{"N/A", "N/A", "DOB: May 4, 1980", "Age: 45", "Gender: F"}));
  // The phone is set together with the nickname, so its absence from the rows shows that it is
  // hidden rather than empty.
  setPatient([](Patient& p) {
    p.anonymousNickname = QStringLiteral("Anonymous Female");
    p.phone = QStringLiteral("555 0101");
  });
  EXPECT_EQ(find<AppText>(drawer, "patientInfo.name")->text(), "Anonymous Female");
  EXPECT_EQ(rowNames(drawer), (QStringList{"Age: 45", "Gender: F"}));
  EXPECT_EQ(find<AppButton>(drawer, "patientInfo.phi")->shownText(), "SHOW PROTECTED HEALTH INFO");
  click(drawer, "patientInfo.edit");
  ASSERT_TRUE(topAlert());
  EXPECT_EQ(topAlert()->titleView()->text(), "Protected Health Information Hidden");
  answer("Ok");
  EXPECT_FALSE(routed(routes::patientForm));

  // Without the nickname the phone set earlier shows up again. A patient without a date of birth
  // loses the age row altogether but keeps "DOB: N/A", which leaves four rows instead of five.
  setPatient([](Patient& p) {
    p.anonymousNickname.reset();
    p.dob.reset();
    p.gender.reset();
  });
  EXPECT_EQ(rowNames(drawer), (QStringList{"555 0101", "N/A", "DOB: N/A", "Gender: Unknown"}));
}

TEST_F(PatientInfo, TheSwitchWaitsForTheServiceAndPutsTheNicknameBackOnAFailure) {
  PatientInfoPopover* drawer = openInfo();
  const std::string path = "/api/v1/patients/" + ada;
  // One fault step covers one request: the first PATCH is refused and the second click below gets
  // the normal answer.
  standin->scriptFaults("PATCH", path, {FaultStep::reply(422, R"({"message":"Locked."})")});
  click(drawer, "patientInfo.phi");
  // Checked straight after the click, before anything waits for the answer: success must not be
  // announced early.
  EXPECT_FALSE(toastTexts().contains(
      "The protected health information for this patient is now hidden and will remain so for the next 24 hours."));
  // phiHidden() is false before the click too, so the wait also asks for the sent request;
  // otherwise it could end before the failure was handled.
  ASSERT_TRUE(settleUntil([&] { return !sent("PATCH", path).empty() && !drawer->phiHidden(); }));
  harness.settle();
  EXPECT_FALSE(container->read(providers::currentPatientProvider)->anonymousNickname.has_value());
  EXPECT_TRUE(toastTexts().join("|").contains("Locked."));
  EXPECT_FALSE(toastTexts().join("|").contains("now hidden"));

  // After clearing, index 0 below is the second attempt and not the refused one.
  standin->clearRequests();
  click(drawer, "patientInfo.phi");
  ASSERT_TRUE(settleUntil([&] { return toastTexts().join("|").contains("now hidden"); }));
  // Comparing the dumped attributes as a whole also fails if the switch sends any other field
  // along.
  EXPECT_EQ(sent("PATCH", path)[0].jsonBody()["data"]["attributes"].dump(),
            R"({"anonymous_nickname":"Anonymous Female"})");
  EXPECT_EQ(find<AppText>(drawer, "patientInfo.name")->text(), "Anonymous Female");

  click(drawer, "patientInfo.phi");
  ASSERT_TRUE(settleUntil([&] { return toastTexts().join("|").contains("again visible"); }));
  // Read from the service's store, so it proves that showing the information again removed the
  // nickname there and not just on screen.
  EXPECT_TRUE(standin->store().find("api/v1", "patients", ada)->attributes["anonymous_nickname"].is_null());
}

TEST_F(PatientInfo, ClearedWarningsAreStoredAsNullAloneAndUnchangedOnesSendNothing) {
  setPatient([](Patient& p) { p.warnings = QStringLiteral(R"([{"insert":"Latex allergy\n"}])"); });
  PatientInfoPopover* drawer = openInfo();
  auto* flag = find<VisitIconButton>(drawer, "patientInfo.flag");
  EXPECT_EQ(flag->glyph(), VisitGlyph::flagFilled);

  click(drawer, "patientInfo.flag");
  ASSERT_TRUE(warnings());
  click(warnings(), "patientWarnings.save");  // unchanged
  EXPECT_EQ(warnings(), nullptr);
  EXPECT_EQ(writes(), 0u);
  EXPECT_FALSE(toastTexts().contains("Updated patient warning successfully."));

  // A failing service keeps the dialog and its text.
  click(drawer, "patientInfo.flag");
  // A lone newline is what an emptied rich text document holds; it has to be saved as null and not
  // as the text of that delta.
  warnings()->controller()->setDelta(Json::array({Json{{"insert", "\n"}}}));
  standin->scriptFaults("PATCH", "/api/v1/patients/" + ada, {FaultStep::reply(500, R"({"message":"Down"})")});
  click(warnings(), "patientWarnings.save");
  // A failed save leaves no visible change to wait for, so everything pending is settled before
  // checking that the dialog is still there.
  harness.settle();
  ASSERT_TRUE(warnings());
  EXPECT_EQ(flag->glyph(), VisitGlyph::flagFilled);

  click(warnings(), "patientWarnings.save");
  ASSERT_TRUE(settleUntil([&] { return warnings() == nullptr; }));
  const auto patches = sent("PATCH", "/api/v1/patients/" + ada);
  // The refused save and its repeat make two; the unchanged save at the start adds none. The body
  // checked next is therefore that of the repeat.
  ASSERT_EQ(patches.size(), 2u);
  EXPECT_EQ(patches[1].jsonBody()["data"]["attributes"].dump(), R"({"warnings":null})");
  EXPECT_FALSE(container->read(providers::currentPatientProvider)->warnings.has_value());
  EXPECT_EQ(flag->glyph(), VisitGlyph::flagOutlined);
  EXPECT_TRUE(toastTexts().contains("Updated patient warning successfully."));
}

TEST_F(PatientInfo, ViewAllRecordsFromPatientRecordsOnlyCloses) {
  PatientInfoPopover* drawer = openInfo();
  click(drawer, "patientInfo.viewAll");
  EXPECT_FALSE(routed(routes::patientInfo));
  EXPECT_EQ(stackNames(), QStringList{"office-visit"});

  // From another section the same button also has to switch the section back to patient records,
  // still leaving a single page on the stack.
  setSection(section::graphing);
  drawer = openInfo();
  click(drawer, "patientInfo.viewAll");
  pump();
  EXPECT_EQ(container->read(providers::currentSectionProvider), section::patientRecords);
  EXPECT_EQ(stackNames(), QStringList{"office-visit"});
}

}  // namespace
