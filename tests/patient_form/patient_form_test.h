#pragma once

// The patient form and its photo pop-over on the patient screens' fixture: both routes built by
// the router view the way the application builds them, over a page that stays below.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "patients_fixture.h"
#include "providers/current_patient_provider.h"
#include "utils/spawn.h"
#include "views/router/router_view.h"
#include "views/screens/patient/form/manage_patient_avatar_popover.h"
#include "views/screens/patient/form/patient_form_screen.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"

namespace vx::test {

class PatientFormTest : public PatientsScreenTest {
protected:
  void SetUp() override {
    PatientsScreenTest::SetUp();
    standin->put("api/v1", "tenants", Json{{"customer_name", "Demo"}}, "demo-clinic");
    // The factories capture this, so context is read when a page is built and not when the factory
    // is registered.
    routerView->setFactory(QStringLiteral("patient-form"), [this](const views::AppRouter::Entry&, QWidget* parent) {
      return new views::PatientFormScreen(context, parent);
    });
    routerView->setFactory(QStringLiteral("patient-form/avatar"),
                           [this](const views::AppRouter::Entry&, QWidget* parent) {
                             return new views::ManagePatientAvatarPopover(context, parent);
                           });
    router.goNamed(QStringLiteral("patient-search"));
  }

  // Opens the form on `patient` (a new one when none), waiting until its fields stand.
  views::PatientFormScreen* openForm(std::optional<Patient> patient = std::nullopt) {
    // The provider is set before the push. Without a patient it is invalidated, so that one left
    // by an earlier openForm in the same test does not turn a new form into an edit.
    if (patient) container->notifier(providers::currentPatientProvider).set(std::make_shared<const Patient>(*patient));
    else container->invalidate(providers::currentPatientProvider);
    // Spawned and not awaited: the test must go on working with the form while the push may still
    // be pending.
    spawn(push(&router, QStringLiteral("patient-form")));
    settle();
    auto* screen = qobject_cast<views::PatientFormScreen*>(routerView->currentPage());
    // ASSERT_TRUE needs a function returning void, so a failure is recorded here and the null
    // return tells the caller to stop.
    EXPECT_TRUE(screen);
    if (!screen) return nullptr;
    EXPECT_TRUE(settleUntil([&] { return screen->findChild<QWidget*>(QStringLiteral("patientForm.fields")); }));
    settle();
    return screen;
  }
  // The coroutine takes the name by value, so its frame holds a copy after the caller's temporary
  // string is gone. Being static, it does not depend on the fixture either.
  static QCoro::Task<> push(views::AppRouter* r, QString name) {
    auto pushed = r->pushNamed(name);
    co_await pushed;
  }
  // The attributes the stand-in holds for a patient.
  Json stored(const std::string& id) {
    // An unknown id gives a null Json rather than a failure.
    const auto r = standin->store().find("api/v1", "patients", id);
    return r ? r->attributes : Json();
  }
  views::AppTextField* textField(const QString& name) {
    return find<views::AppTextField>(QStringLiteral("patientForm.") + name);
  }
  // Replaces the field's text instead of adding to it; an empty text clears the field. A missing
  // field fails the test but leaves just this helper, so the test body still runs on.
  void type(const QString& name, const QString& text) {
    views::AppTextField* f = textField(name);
    ASSERT_TRUE(f);
    // A field without a line edit is taken to be a multi-line one, and its plain text edit gets
    // the same keys.
    if (f->lineEdit()) {
      f->lineEdit()->selectAll();
      QTest::keyClick(f->lineEdit(), Qt::Key_Delete);
      QTest::keyClicks(f->lineEdit(), text);
    } else {
      f->plainTextEdit()->selectAll();
      QTest::keyClick(f->plainTextEdit(), Qt::Key_Delete);
      QTest::keyClicks(f->plainTextEdit(), text);
    }
  }
  void press(const QString& name) {
    auto* b = find<QAbstractButton>(name);
    ASSERT_TRUE(b);
    b->click();
    settle();
  }
  void settle() { harness.processEvents(); }
  // Waits until the save sent its request and the loading dialog closed again.
  bool settleSave(std::size_t requestsBefore) {
    // Take requestsBefore ahead of the press. With 7 requests before, the wait ends once 8 or more
    // are counted and no loading dialog shows; either condition alone could hold while the save is
    // still under way.
    return settleUntil([&] { return standin->requestCount() > requestsBefore && !loadingShown(); });
  }
  bool loadingShown() const;
  QString errorOf(const QString& field) const;
  // The labels come in the order of the alert's buttons; without an alert the list is empty.
  std::vector<std::string> alertButtons() const {
    std::vector<std::string> out;
    if (views::AppAlertDialog* a = topAlert())
      for (views::AppButton* b : a->buttons()) out.push_back(b->shownText().toStdString());
    return out;
  }
  std::string alertTitle() const {
    views::AppAlertDialog* a = topAlert();
    // An empty string stands both for no alert and for an alert without a title view.
    return a && a->titleView() ? a->titleView()->text().toStdString() : std::string();
  }
  providers::CurrentPatientRecord current() { return container->read(providers::currentPatientProvider); }

  // Fills the required fields of a new patient.
  void fillRequired(const QString& first = QStringLiteral("Nora"), const QString& last = QStringLiteral("Vance"));
};

}  // namespace vx::test
