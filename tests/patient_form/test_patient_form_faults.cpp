// The patient form's SAVE of a new patient against a failing service: a 500, a connection dropped
// before the reply, a reply lost after the patient was stored and a reply held 10 s (the table of
// support/save_faults.h), with a screenshot of each failed save.

#include <gtest/gtest.h>

#include "patient_form_test.h"
#include "support/save_faults.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;

namespace {

// Joins the form's fixture with the interface through which checkSavesUnderFaults drives a screen.
// The overrides open, fill and save the form and report what it shows and what was stored.
class PatientFormFaults : public PatientFormTest, public SavingScreen {
protected:
  std::string saveMethod() const override { return "POST"; }
  std::string savePath() const override { return "api/v1/patients"; }
  void openWithEntries(const SaveFault& fault) override {
    // Clears the toasts of the previous fault, which showsSaved and errorToasts would otherwise
    // take for this one's.
    toasts->closeAll();
    settle();
    if (routerView->currentPage() && currentRoute() != "patient-search")
      router.goNamed(QStringLiteral("patient-search"));
    settle();
    // The fault's name becomes the patient's first name, so records can be told apart by the fault
    // they were saved under, without emptying the store in between.
    firstName = QString::fromLatin1(fault.name);
    ASSERT_TRUE(openForm());
    fillRequired(firstName, lastName);
    type("phone", "555-0199");
  }
  void pressSave() override { press("patientForm.save"); }
  bool runUntil(const std::function<bool()>& done) override { return settleUntil(done); }
  // Moves the test clock and not real time, so a reply held for 10 s costs no such wait.
  void advance(std::chrono::milliseconds time) override {
    clock.advance(time);
    settle();
  }
  bool showsLoading() override { return loadingShown(); }
  bool showsSaved() override {
    // Needs both the route and the toast; either one alone does not count as saved.
    return currentRoute() == "office-visit" && toastTexts().contains("Patient created successfully.");
  }
  QStringList errorToasts() override { return errorToastsOn(*toasts); }
  // Checks that the user is still on the form with the three values typed by openWithEntries. The
  // route is tested first, so the fields are not looked up on another page.
  bool keepsEntries() override {
    return currentRoute() == "patient-form" && textField("first_name")->text() == firstName &&
           textField("last_name")->text() == lastName && textField("phone")->text() == "555-0199";
  }
  // Counts matching records in the store itself, leaving out deleted ones. A save repeated after a
  // lost reply would show up here as 2.
  std::size_t storedRecords() override {
    std::size_t n = 0;
    for (const auto& r : standin->store().all("api/v1", "patients"))
      n += !r.deletedAt && r.attributes.value("first_name", "") == firstName.toStdString() &&
           r.attributes.value("phone", "") == "555-0199";
    return n;
  }
  // Asks the service as a client would, newest first and at most 50. The name search may return
  // more than exact matches, so the page is filtered again by the full first name.
  std::size_t loadedRecords() override {
    Patient query;
    auto fetch = query.fetchMany(50, QStringLiteral("-created_at"), Json{{"name_search", json::toStd(firstName)}});
    const data::SearchResult<Patient> page = run(std::move(fetch));
    return std::size_t(std::count_if(page.resources.begin(), page.resources.end(),
                                     [&](const Patient& p) { return p.firstName == firstName; }));
  }
  void screenshot(const QString& name) override {
    PatientFormTest::screenshot(&window, QStringLiteral("patient_form_save_") + name);
  }

  // Set anew for each fault and compared by keepsEntries, storedRecords and loadedRecords, so it
  // must not change between opening the form and those checks.
  QString firstName;
  const QString lastName = QStringLiteral("Faultly");
};

TEST_F(PatientFormFaults, ASaveThatFailsOnTheWayIsNeverShownSavedNorStoredTwice) {
  checkSavesUnderFaults(*this, *standin);
}

}  // namespace
