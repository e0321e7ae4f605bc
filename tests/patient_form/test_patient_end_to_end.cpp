// A patient from start to end in the root view against the stand-in, with the real screens and
// router: created from the patient search, found again by name in the revealed list, edited from
// the list's Edit button, and saved with the new phone number.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTableView>

#include "main/veltrix_app.h"
#include "patient_form_test.h"
#include "providers/current_section_provider.h"
#include "utils/app_state_globals.h"
#include "views/screens/patient/search/patient_search_screen.h"
#include "views/screens/patient/search/patients_table.h"
#include "views/screens/patient/search/patients_table_model.h"
#include "views/shared/forms/app_date_field.h"
#include "views/shared/forms/app_switch_field.h"
#include "views/shared/toasts/toast_layer.h"
#include "views/shared/toasts/toasts.h"
#include "waiting_splash_work.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;

namespace {

// Runs the whole application widget instead of the fixture's router view. It therefore has its own
// window and router, and the helpers below search under app rather than under the fixture's
// window.
class PatientEndToEndTest : public PatientsScreenTest {
protected:
  // Gives the fixture the application's own provider overrides, so the screens run with the
  // providers they have in the application.
  std::vector<state::ProviderOverride> providerOverrides() override { return VeltrixApp::providerOverrides(); }
  void SetUp() override {
    PatientsScreenTest::SetUp();
    standin->put("api/v1", "tenants", Json{{"customer_name", "Demo"}}, "demo-clinic");
    // The saved patient opens on the office-visit history, which reads the complaints with the
    // patient as the service allows.
    standin->defineVisitRelations();
    // The fixture's window is hidden so that the application's window is the one showing and
    // taking input.
    window.hide();
    // Uses the fixture's container and services, so tests can read the providers the application
    // changes. It must be destroyed before them.
    app = std::make_unique<VeltrixApp>(*container, services.get(), waitingSplashWork);
    app->resize(1280, 720);
    app->show();
    settle();
  }
  // The order matters: the application goes first, while the container and services it refers to
  // still exist. The clock then moves on by the splash work's wait, so that anything still waiting
  // for that time can finish before the fixture is taken down.
  void TearDown() override {
    hideError();
    app.reset();
    clock.advance(WaitingSplashWork::wait);
    settle();
    PatientsScreenTest::TearDown();
  }
  void settle() { harness.processEvents(); }
  // Gives an empty string while the router has no current route, so it can be polled at any
  // moment.
  QString route() const { return app->router().current().route ? app->router().current().route->name : QString(); }
  template <class T = QWidget>
  T* in(const QString& name, const std::source_location where = std::source_location::current()) {
    return harness.find<T>(app.get(), name, where);
  }
  void click(const QString& name) {
    auto* b = in<QAbstractButton>(name);
    ASSERT_TRUE(b);
    b->click();
    settle();
  }
  // Works on single-line fields, as it uses the line edit without a check for a multi-line one.
  void typeInto(const QString& name, const QString& text) {
    auto* f = in<AppTextField>(name);
    ASSERT_TRUE(f);
    f->lineEdit()->selectAll();
    QTest::keyClick(f->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(f->lineEdit(), text);
  }
  QStringList toasts() const {
    QStringList out;
    if (auto* layer = app->findChild<ToastLayer*>())
      for (Toast* t : layer->toasts()) out << t->message();
    return out;
  }
  std::unique_ptr<VeltrixApp> app;
};

TEST_F(PatientEndToEndTest, CreateFindEditAndSaveAPatient) {
  // A second patient, so that "1 Patient Found" proves the search filters; with a single stored
  // patient an unfiltered list would give the same count.
  putPatient("Other", "Person");
  app->router().goNamed(QStringLiteral("patient-search"));
  ASSERT_TRUE(settleUntil([&] { return app->findChild<QAbstractButton*>("patientSearch.add") != nullptr; }));
  click("patientSearch.add");
  ASSERT_TRUE(settleUntil([&] { return app->findChild<QWidget*>("patientForm.fields") != nullptr; }));
  EXPECT_EQ(route(), "patient-form");

  typeInto("patientForm.first_name", "Wren");
  typeInto("patientForm.last_name", "Halloway");
  auto* dob = in<AppDateField>("patientForm.dob");
  ASSERT_TRUE(dob);
  // The date is typed in three parts and makes 1975-11-23.
  QTest::keyClicks(dob->yearBox()->lineEdit(), "1975");
  QTest::keyClicks(dob->monthBox()->lineEdit(), "11");
  QTest::keyClicks(dob->dayBox()->lineEdit(), "23");
  typeInto("patientForm.phone", "555-0100");
  click("patientForm.save");
  // A new patient leads on to the office visit, whereas the later edit returns to the patient
  // search.
  ASSERT_TRUE(settleUntil([&] { return route() == "office-visit"; }));
  EXPECT_TRUE(toasts().contains("Patient created successfully."));
  EXPECT_EQ(container->read(providers::currentSectionProvider), section::patientRecords);
  const auto created = container->read(providers::currentPatientProvider);
  // The id is optional in the model. It must be there after the save, as the paths and store
  // lookups below are built from it.
  ASSERT_TRUE(created && created->id);
  const std::string id = created->id->toStdString();

  // Back to the search: the name finds it, the revealed list shows it, its Edit opens the form.
  app->router().goNamed(QStringLiteral("patient-search"));
  ASSERT_TRUE(settleUntil([&] { return app->findChild<AppTextField*>("patientSearch.field") != nullptr; }));
  typeInto("patientSearch.field", "Halloway");
  // Looks the label up on each call, so the wait also works if the label is built late or
  // replaced.
  auto count = [&] { return app->findChild<QLabel*>("patientSearch.count"); };
  ASSERT_TRUE(settleUntil([&] { return count() && count()->text() == "1 Patient Found"; }));
  in<AppSwitchField>("patientSearch.showPatients")->track()->click();
  settle();
  click("privacyAlert.continue");
  PatientsTable* table = nullptr;
  // The condition also fills table, which is captured by reference; once the assertion has passed
  // it is not null and has exactly one row.
  ASSERT_TRUE(settleUntil([&] {
    table = app->findChild<PatientsTable*>();
    return table && table->model()->rowCount() == 1;
  }));
  settle();
  // The Edit button is reached as a cell of the table and not as a widget. visualRect gives the
  // cell in viewport coordinates, so the click must go to the viewport as well.
  const QRect edit = table->view()->visualRect(table->model()->index(0, PatientsTableModel::edit));
  QTest::mouseClick(table->view()->viewport(), Qt::LeftButton, {}, edit.center());
  ASSERT_TRUE(settleUntil([&] { return app->findChild<QWidget*>("patientForm.fields") != nullptr; }));
  // Shows that the form opened on the found patient with the values saved earlier.
  EXPECT_EQ(in<AppTextField>("patientForm.first_name")->text(), "Wren");
  EXPECT_EQ(in<AppTextField>("patientForm.phone")->text(), "555-0100");

  typeInto("patientForm.phone", "555-0199");
  const std::size_t before = sent("PATCH").size();
  click("patientForm.save");
  ASSERT_TRUE(settleUntil([&] { return route() == "patient-search"; }));
  // Exactly one more PATCH than before, which makes back() below the request of this save.
  ASSERT_EQ(sent("PATCH").size(), before + 1);
  EXPECT_EQ(sent("PATCH").back().path, "/api/v1/patients/" + id);
  EXPECT_EQ(sent("PATCH").back().jsonBody()["data"]["attributes"]["phone"], "555-0199");
  EXPECT_TRUE(toasts().contains("Patient updated successfully."));
  // The request, the stored record and the current patient are checked separately: a change could
  // be sent without being stored, or stored without reaching the provider. first_name shows that
  // the update left the other fields alone.
  const auto record = standin->store().find("api/v1", "patients", id);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->attributes["phone"], "555-0199");
  EXPECT_EQ(record->attributes["first_name"], "Wren");
  EXPECT_EQ(container->read(providers::currentPatientProvider)->phone, "555-0199");
}

}  // namespace
