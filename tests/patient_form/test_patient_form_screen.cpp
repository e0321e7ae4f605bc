// The patient form against the stand-in: the checks of the fields and their messages, the save
// of a new and of a stored patient, the duplicate answers, a refused save that leaves the open
// patient as it was, "Clear Form", the extended gender fields, the gender keys, Enter, the names
// for screen readers, and screenshots.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>

#include "patient_form_test.h"
#include "providers/patient_actions.h"
#include "providers/current_section_provider.h"
#include "utils/app_state_globals.h"
#include "views/shared/markdown/markdown_escape.h"
#include "views/shared/forms/app_checkbox_field.h"
#include "views/shared/forms/app_date_field.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_switch_field.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/text/app_text.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;

namespace vx::test {

bool PatientFormTest::loadingShown() const { return loading->isShown(); }

// Asks the page the router shows now, not a kept pointer. The marker for a missing form is not
// empty, so a check against "" fails when the form has been left. An unknown field and a field
// without an error both give a null QString, which compares equal to "".
QString PatientFormTest::errorOf(const QString& field) const {
  auto* screen = qobject_cast<PatientFormScreen*>(routerView->currentPage());
  if (!screen) return QStringLiteral("<no form>");
  FormFieldState* state = screen->form()->field(field);
  return state && state->errorText() ? *state->errorText() : QString();
}

// Types both names and the date 1980, 03, 04, one box at a time; the birth gender stays unset. The
// ASSERT_TRUE ends this helper alone, so after a missing date field the calling test still runs
// on.
void PatientFormTest::fillRequired(const QString& first, const QString& last) {
  type(QStringLiteral("first_name"), first);
  type(QStringLiteral("last_name"), last);
  auto* dob = find<AppDateField>(QStringLiteral("patientForm.dob"));
  ASSERT_TRUE(dob);
  QTest::keyClicks(dob->yearBox()->lineEdit(), QStringLiteral("1980"));
  QTest::keyClicks(dob->monthBox()->lineEdit(), QStringLiteral("03"));
  QTest::keyClicks(dob->dayBox()->lineEdit(), QStringLiteral("04"));
  settle();
}

}  // namespace vx::test

namespace {

const QString empty = QStringLiteral("This field cannot be empty.");

class PatientFormScreenTest : public PatientFormTest {
protected:
  // The path is not matched exactly: a post to /api/v1/patients?ignore_warning=true counts here as
  // well, so a test that must tell the two apart looks at the target.
  std::vector<standin::CapturedRequest> posts() const { return sent("POST", "/api/v1/patients"); }
  std::string openStored(Json attributes) {
    attributes["dob"] = "1980-03-04T00:00:00.000000Z";
    const std::string id =
        putPatient(attributes.value("first_name", "Ada"), attributes.value("last_name", "Lind"), attributes);
    // A named local, so it lives until run has finished the fetch.
    Patient query;
    auto fetch = query.fetchById(QString::fromStdString(id));
    screen = openForm(run(std::move(fetch)));
    return id;
  }
  PatientFormScreen* screen = nullptr;
};

TEST_F(PatientFormScreenTest, MissingRequiredValuesAndTooLongNamesAreRefusedBeforeAnythingIsSent) {
  screen = openForm();
  ASSERT_TRUE(screen);
  EXPECT_EQ(find<AppText>("patientForm.title")->text(), "ADD NEW PATIENT");
  EXPECT_FALSE(window.findChild<QWidget*>("patientForm.photo")) << "a new patient has no photo to change";
  screenshot(&window, "patient_form_empty");
  // Counted once the form is open, so that its own loading requests are left out of the comparison
  // at the end.
  const std::size_t before = standin->requestCount();
  press("patientForm.save");
  for (const char* name : {"first_name", "last_name", "dob"}) EXPECT_EQ(errorOf(name), empty) << name;
  EXPECT_EQ(errorOf("gender"), "") << "an empty birth gender passes on this side";
  EXPECT_EQ(errorOf("middle_name"), "");
  screenshot(&window, "patient_form_messages");

  // Rows with an error are one character over the limit and the empty ones sit exactly on it: 51
  // letters of a first name are refused and 50 pass.
  const struct {
    const char* field;
    int length;
    QString error;
  } cases[] = {
      {"first_name", 51, "Value must have a length less than or equal to 50"},
      {"first_name", 50, ""},
      {"middle_name", 51, "Value must have a length less than or equal to 50"},
      {"last_name", 50, ""},
      {"phone", 21, "Value must have a length less than or equal to 20"},
      {"email", 101, "Value must have a length less than or equal to 100"},
      {"city", 249, "Value must have a length less than or equal to 248"},
      {"custom", 248, ""},
  };
  // The rows share one form and its values stay from row to row. The birth date is never entered,
  // so the save is refused even in the rows whose own field passes, and the request count can hold
  // for the whole test.
  for (const auto& c : cases) {
    // The ending "@b.co.uk" has 8 characters, so a length of 101 gives 93 letters plus 8. The text
    // has the shape of an address, which leaves its length as the reason for the refusal. The
    // shortest row is 20 or more, so the letter count never goes below zero.
    const QString text = QString(c.length - 8, QLatin1Char('a')) + QStringLiteral("@b.co.uk");
    // The std::string makes this a comparison of characters; two const char pointers would be
    // compared by address. type replaces the field's old text, otherwise the 50 letters after the
    // 51 would not pass.
    type(c.field, c.field == std::string("email") ? text : QString(c.length, QLatin1Char('x')));
    press("patientForm.save");
    EXPECT_EQ(errorOf(c.field), c.error) << c.field << " " << c.length;
  }
  // Only 14 characters, well within the length limit, so the check of the format is the one that
  // answers.
  type("email", "not-an-address");
  press("patientForm.save");
  EXPECT_EQ(errorOf("email"), "This field requires a valid email address.");
  EXPECT_EQ(standin->requestCount(), before) << "nothing is sent while a check fails";
  EXPECT_TRUE(posts().empty());
}

TEST_F(PatientFormScreenTest, BirthDatesInTheFutureOrBeyondOneHundredThirtyYearsAreRefused) {
  screen = openForm();
  ASSERT_TRUE(screen);
  // The year box takes no year beyond the bounds: the picker's dates and a form value are what
  // reach the checks.
  auto enter = [&](QDate day) {
    screen->form()->field("dob")->change(day);
    press("patientForm.save");
  };
  // The fixture's clock stands still: its date gives both bounds.
  const auto bounds = patient_form::dateBounds(vx::clock().now());
  // The bound is put into a Patient and read back through birthDay, so the expected day comes from
  // the same conversion as a record's birth date and not from a second one written here.
  const QDate today = patient_form::birthDay([&] {
                        Patient p;
                        p.dob = bounds.max;
                        return p;
                      }())
                          .value();
  const QDate oldest = patient_form::birthDay([&] {
                         Patient p;
                         p.dob = bounds.min;
                         return p;
                       }())
                           .value();
  // Month and day are inserted without leading zeros: 4 March 1980 would read 1980-3-4.
  const QString after =
      QStringLiteral("Date must be after %1-%2-%3").arg(oldest.year()).arg(oldest.month()).arg(oldest.day());
  const QString before =
      QStringLiteral("Date must be before %1-%2-%3").arg(today.year()).arg(today.month()).arg(today.day());
  // A whole year past each bound, so the result does not depend on whether the bound itself is
  // allowed.
  const QDate future = today.addYears(1);
  const QDate ancient = oldest.addYears(-1);
  // The valid date comes last, after two refusals, and so also shows that an old message goes
  // away. The names stay empty, which keeps this save from going through and the form on the page.
  const struct {
    QDate day;
    QString error;
  } cases[] = {{future, before}, {ancient, after}, {QDate(1990, 1, 1), ""}};
  for (const auto& c : cases) {
    enter(c.day);
    EXPECT_EQ(errorOf("dob"), c.error) << c.day.toString(Qt::ISODate).toStdString();
  }
}

TEST_F(PatientFormScreenTest, AnAcceptedNewPatientOpensItsOfficeVisitsWithTheCreationToast) {
  screen = openForm();
  ASSERT_TRUE(screen);
  fillRequired();
  type("phone", "555-0100");
  const std::size_t before = standin->requestCount();
  press("patientForm.save");
  // The change of page is the sign that the save has been answered; the requests and the stored
  // record are read only after it.
  ASSERT_TRUE(settleUntil([&] { return currentRoute() == "office-visit"; }));
  ASSERT_EQ(posts().size(), 1u);
  EXPECT_EQ(posts()[0].target, "/api/v1/patients");
  // Held as a value of its own, because posts() returns a temporary that is gone after this
  // statement.
  const Json attributes = posts()[0].jsonBody()["data"]["attributes"];
  EXPECT_EQ(attributes["first_name"], "Nora");
  // The first ten characters are the day; the time of day that follows in the timestamp is left
  // out.
  EXPECT_EQ(attributes["dob"].get<std::string>().substr(0, 10), "1980-03-04");
  // The test touched neither the skin tone switch nor the tick for the extended options, so these
  // two are the values a new form starts with.
  EXPECT_EQ(attributes["skin_tone"], "light");
  EXPECT_EQ(attributes["show_gender_options"], "N");
  EXPECT_GT(standin->requestCount(), before);
  ASSERT_TRUE(current() && current()->id);
  EXPECT_EQ(stored(current()->id->toStdString())["phone"], "555-0100");
  EXPECT_EQ(container->read(providers::currentSectionProvider), section::patientRecords);
  EXPECT_TRUE(toastTexts().contains("Patient created successfully."));
  // Waited for and not checked at once, since the page change above does not prove that this
  // request has gone out yet.
  ASSERT_TRUE(settleUntil([&] { return !sent("POST", "/recent-patients").empty(); }));
}

TEST_F(PatientFormScreenTest, DuplicateAnswersAskFirstAndOnlyAContinuableOneSavesWithTheWarningSkipped) {
  const struct {
    bool canContinue;
    std::string title;
    std::vector<std::string> buttons;
  } cases[] = {
      {false, "Duplicate Patient Found", {"CANCEL"}},
      {true, "Possible Duplicate Patient", {"SAVE PATIENT", "CANCEL"}},  // shown in capitals
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    standin->scriptPatientDuplicate(
        Json{{"can_continue", c.canContinue}, {"message", "A patient named *Nora* Vance <b>exists</b>."}});
    screen = openForm();
    ASSERT_TRUE(screen);
    fillRequired();
    const std::size_t before = standin->requestCount();
    const std::size_t postsBefore = posts().size();
    press("patientForm.save");
    // The alert alone is not enough: the loading overlay has to be gone too before the buttons are
    // used.
    ASSERT_TRUE(settleUntil([&] { return topAlert() != nullptr && !loadingShown(); }));
    EXPECT_GT(standin->requestCount(), before);
    EXPECT_EQ(alertTitle(), c.title);
    EXPECT_EQ(alertButtons(), c.buttons);
    // Covers both states without a stored patient: no current record at all, and a record that has
    // no id yet.
    EXPECT_FALSE(current() && current()->id) << "nothing was stored";
    if (c.canContinue) {
      screenshot(&window, "patient_form_duplicate");
      topAlert()->confirmButton()->click();
      ASSERT_TRUE(settleUntil([&] { return currentRoute() == "office-visit"; }));
      // Two posts: the one answered with the warning, and the one sent again after the
      // confirmation, which carries ignore_warning=true.
      ASSERT_EQ(posts().size(), postsBefore + 2);
      EXPECT_EQ(posts().back().target, "/api/v1/patients?ignore_warning=true");
      ASSERT_TRUE(current() && current()->id);
      EXPECT_EQ(stored(current()->id->toStdString())["first_name"], "Nora");
    } else {
      topAlert()->cancelButton()->click();
      settle();
      EXPECT_EQ(currentRoute(), "patient-form");
      EXPECT_EQ(posts().size(), postsBefore + 1);
      // After a cancel the form is still on the page, so it is taken off before the next row opens
      // its own.
      router.pop();
      settle();
    }
    // Takes the scripted answer away again, so that it does not last beyond its row.
    standin->scriptPatientDuplicate(std::nullopt);
  }
}

TEST_F(PatientFormScreenTest, ARefusedConfirmedSaveIsHandledLikeAnyOtherSaveAndOpensNothing) {
  standin->scriptPatientDuplicate(Json{{"can_continue", true}, {"message", "Maybe a duplicate."}});
  // The steps are used up in order. The first post passes and meets the duplicate answer scripted
  // above; the second, sent by the confirmation, gets the 422. The last part of the pointer,
  // last_name, is the name of the form field that shows the message.
  standin->scriptFaults("POST", "/api/v1/patients",
                        {standin::FaultStep::pass(),
                         standin::FaultStep::reply(
                             422, R"({"message":"The given data was invalid.","errors":[)"
                                  R"({"detail":"Too late.","source":{"pointer":"/data/attributes/last_name"}}]})")});
  screen = openForm();
  ASSERT_TRUE(screen);
  fillRequired();
  press("patientForm.save");
  ASSERT_TRUE(settleUntil([&] { return topAlert() != nullptr && !loadingShown(); }));
  // Read before the click, so that the confirmed request lies beyond this count when settleSave
  // looks.
  const std::size_t before = standin->requestCount();
  topAlert()->confirmButton()->click();
  ASSERT_TRUE(settleSave(before));
  settle();
  EXPECT_EQ(posts().back().target, "/api/v1/patients?ignore_warning=true");
  EXPECT_EQ(errorOf("last_name"), "Too late.") << "the field error finds its field";
  EXPECT_EQ(currentRoute(), "patient-form");
  EXPECT_FALSE(current() && current()->id);
  standin->scriptPatientDuplicate(std::nullopt);
}

TEST_F(PatientFormScreenTest, ARefusedUpdateLeavesTheOpenPatientAsItWasAndShowsTheFieldError) {
  const std::string id = openStored(Json{{"phone", "555-0001"}});
  ASSERT_TRUE(screen);
  EXPECT_EQ(find<AppText>("patientForm.title")->text(), "EDIT PATIENT");
  // Kept from before the save to compare with afterwards; the phone number is checked as well, so
  // the value is covered in plain terms.
  const providers::CurrentPatientRecord opened = current();
  // There is one step for this patient's PATCH, so the first save is refused and the second one,
  // further down, reaches the store.
  standin->scriptFaults(
      "PATCH", "/api/v1/patients/" + id,
      {standin::FaultStep::reply(
          422, R"({"message":"The given data was invalid.","errors":[)"
               R"({"detail":"The phone is taken.","source":{"pointer":"/data/attributes/phone"}}]})")});
  type("phone", "555-0002");
  const std::size_t before = standin->requestCount();
  press("patientForm.save");
  ASSERT_TRUE(settleSave(before));
  EXPECT_EQ(errorOf("phone"), "The phone is taken.");
  EXPECT_EQ(current(), opened) << "the open patient is not touched by a refused save";
  EXPECT_EQ(current()->phone, "555-0001");
  EXPECT_EQ(currentRoute(), "patient-form");
  EXPECT_EQ(textField("phone")->text(), "555-0002") << "the typed values stay";

  press("patientForm.save");  // accepted now
  ASSERT_TRUE(settleUntil([&] { return currentRoute() == "patient-search"; }));
  EXPECT_EQ(current()->phone, "555-0002");
  EXPECT_EQ(stored(id)["phone"], "555-0002");
  EXPECT_TRUE(toastTexts().contains("Patient updated successfully."));
}

TEST_F(PatientFormScreenTest, ClearFormRestoresTheStoredValuesAndCancelLeavesWithoutSaving) {
  openStored(Json{{"first_name", "Ada"},
                  {"phone", "555-0001"},
                  {"show_gender_options", "Y"},
                  {"current_gender_identity", "Nonbinary"}});
  ASSERT_TRUE(screen);
  type("first_name", "Changed");
  type("phone", "");
  auto* extended = find<AppCheckboxField>("patientForm.show_gender_options");
  // The record was stored with "Y", so this click takes the tick away and the fields that depend
  // on it leave the form.
  extended->checkbox()->click();
  settle();
  EXPECT_FALSE(window.findChild<QWidget*>("patientForm.current_gender_identity"));
  // Resets the values and the tick together. The tick brings back the fields that were removed
  // above, which is why the identity field is looked up anew below and not kept from before.
  press("patientForm.clear");
  EXPECT_EQ(textField("first_name")->text(), "Ada");
  EXPECT_EQ(textField("phone")->text(), "555-0001");
  ASSERT_TRUE(window.findChild<QWidget*>("patientForm.current_gender_identity")) << "the extended fields follow";
  EXPECT_EQ(textField("current_gender_identity")->text(), "Nonbinary");
  // Cancel has to leave this count unchanged: a save, or any other request on the way out, would
  // show here.
  const std::size_t before = standin->requestCount();
  press("patientForm.cancel");
  EXPECT_EQ(currentRoute(), "patient-search");
  EXPECT_EQ(standin->requestCount(), before);
}

TEST_F(PatientFormScreenTest, UntickedExtendedOptionsSaveNoForBothFlagsAndKeepTheStoredTexts) {
  const std::string id = openStored(Json{
      {"show_gender_options", "Y"}, {"gender_selection_on_graphs", "Y"}, {"current_gender_identity", "Nonbinary"}});
  ASSERT_TRUE(screen);
  for (const char* name :
       {"gender_selection_on_graphs", "current_gender_identity", "gender_hormone_therapy", "gender_surgeries"})
    EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("patientForm.") + name)) << name;
  screenshot(&window, "patient_form_extended");
  // Typed first and hidden next, so a value is pending when the field leaves the form. The record
  // must still be sent with "Nonbinary", the stored text.
  type("current_gender_identity", "Typed then hidden");
  find<AppCheckboxField>("patientForm.show_gender_options")->checkbox()->click();
  settle();
  for (const char* name : {"gender_selection_on_graphs", "current_gender_identity"})
    EXPECT_FALSE(screen->form()->contains(name)) << name;
  press("patientForm.save");
  // Waits for the request and for the page, as the body is read from the last PATCH right after.
  ASSERT_TRUE(settleUntil([&] { return !sent("PATCH").empty() && currentRoute() == "patient-search"; }));
  // The two hidden fields are treated differently: the flag goes from "Y" to "N" because its
  // absence counts as no, while the text keeps the record's value.
  const Json attributes = sent("PATCH").back().jsonBody()["data"]["attributes"];
  EXPECT_EQ(attributes["show_gender_options"], "N");
  EXPECT_EQ(attributes["gender_selection_on_graphs"], "N");
  EXPECT_EQ(attributes["current_gender_identity"], "Nonbinary") << "a hidden field writes no value";
  EXPECT_EQ(stored(id)["show_gender_options"], "N");
}

TEST_F(PatientFormScreenTest, TheSkinToneSwitchStartsFromTheClinicDefaultOnlyForANewPatient) {
  putSetting("default_skin_tone", "dark");
  // With "dark" as the clinic's default the "light" row is the telling one: a form that took the
  // default for a stored patient would read true there. On stands for dark, off for light.
  const struct {
    std::optional<std::string> recordTone;  // none: a new patient
    bool on;
  } cases[] = {{std::nullopt, true}, {"light", false}, {"dark", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recordTone.value_or("new"));
    // openStored sets screen itself and its returned id is not needed here; openForm hands the
    // screen back.
    if (c.recordTone) openStored(Json{{"skin_tone", *c.recordTone}});
    else screen = openForm();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->form()->value("skin_tone").toBool(), c.on);
    router.pop();
    settle();
  }
}

TEST_F(PatientFormScreenTest, TheGenderBoxTakesFAndMAndSwallowsSpaceAndArrows) {
  screen = openForm();
  ASSERT_TRUE(screen);
  auto* gender = find<AppDropdownField>("patientForm.gender");
  QComboBox* box = gender->button();
  box->setFocus();
  // The order of the rows matters, as each starts from the value the one before it left. Down and
  // Space follow "M" and must leave it, Up follows "F". A plain QComboBox would move its selection
  // on an arrow and open its list on Space.
  const struct {
    Qt::Key key;
    QString text;
    QVariant expected;
  } cases[] = {
      {Qt::Key_F, "f", "F"},     {Qt::Key_M, "M", "M"}, {Qt::Key_Down, "", "M"},
      {Qt::Key_Space, " ", "M"}, {Qt::Key_F, "F", "F"}, {Qt::Key_Up, "", "F"},
  };
  for (const auto& c : cases) {
    // The text of a row is not what is sent: it decides whether Shift is held and labels a
    // failure. Thus F is tried both as a small and as a capital letter.
    QTest::keyClick(box, c.key, c.text == "M" || c.text == "F" ? Qt::ShiftModifier : Qt::NoModifier);
    settle();
    EXPECT_EQ(screen->form()->value("gender"), c.expected) << c.text.toStdString() << " " << int(c.key);
    EXPECT_FALSE(box->view()->isVisible()) << "the list stays closed";
  }
  // The box shows the word while the form holds the code "F".
  EXPECT_EQ(box->currentText(), "Female");
}

TEST_F(PatientFormScreenTest, EnterInATextFieldSavesAndTabFollowsTheFieldOrder) {
  screen = openForm();
  ASSERT_TRUE(screen);
  // Tab walks the fields in their order, the extended gender fields (made later) in their place.
  QApplication::setActiveWindow(&window);
  // The tick is set before the walk, so that the four extended fields exist when Tab gets to them.
  find<AppCheckboxField>("patientForm.show_gender_options")->checkbox()->click();
  settle();
  // Focus lies on an inner widget such as a line edit, so this climbs to the nearest ancestor
  // named as a field and skips the containers. mid(12) drops "patientForm.", which turns
  // "patientForm.phone" into "phone". Focus outside the form, or none, gives "?".
  auto owner = [&](QWidget* w) {
    for (; w && w != screen; w = w->parentWidget())
      if (w->objectName().startsWith("patientForm.") && w->objectName() != "patientForm.fields" &&
          !w->objectName().startsWith("patientForm.extended"))
        return w->objectName().mid(12).toStdString();
    return std::string("?");
  };
  textField("patient_id")->lineEdit()->setFocus();
  std::vector<std::string> reached{owner(QApplication::focusWidget())};
  // Ends at the save button. The limit of 40 steps stops a walk that never gets there, and the
  // comparison below then fails with the names it did reach.
  for (int i = 0; i < 40 && reached.back() != "save"; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const std::string now = owner(QApplication::focusWidget());
    // A field with several boxes takes several Tabs, as the date of birth does with year, month
    // and day; it is listed once.
    if (now != reached.back()) reached.push_back(now);
  }
  const std::vector<std::string> expected{"patient_id",
                                          "first_name",
                                          "middle_name",
                                          "last_name",
                                          "dob",
                                          "gender",
                                          "show_gender_options",
                                          "gender_selection_on_graphs",
                                          "current_gender_identity",
                                          "gender_hormone_therapy",
                                          "gender_surgeries",
                                          "phone",
                                          "email",
                                          "address1",
                                          "address2",
                                          "address3",
                                          "city",
                                          "state",
                                          "postal",
                                          "country",
                                          "custom",
                                          "skin_tone",
                                          "clear",
                                          "cancel",
                                          "save"};
  EXPECT_EQ(reached, expected);

  const std::size_t before = standin->requestCount();
  // Pressed twice on purpose: with the required fields empty the messages prove that Enter ran the
  // checks, and once they are filled the same key completes the save.
  QTest::keyClick(textField("phone")->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(errorOf("first_name"), empty) << "Enter ran the save";
  fillRequired();
  QTest::keyClick(textField("phone")->lineEdit(), Qt::Key_Return);
  ASSERT_TRUE(settleUntil([&] { return currentRoute() == "office-visit"; }));
  EXPECT_GT(standin->requestCount(), before);
}

TEST_F(PatientFormScreenTest, EveryControlHasANameForScreenReadersAndRecordTextsStayPlain) {
  putSetting("custom_field_name", "<b>Insurer</b>");
  // The extended options are on, so that their fields are part of the form when the names for
  // screen readers are checked.
  const std::string id = openStored(Json{{"first_name", "<i>Ada</i>"}, {"show_gender_options", "Y"}});
  ASSERT_TRUE(screen);
  harness.expectEveryFocusableNamed(screen);
  EXPECT_EQ(textField("first_name")->text(), "<i>Ada</i>");
  EXPECT_EQ(textField("custom")->sideLabel()->text(), "<b>Insurer</b>") << "the label shows the setting as written";
  EXPECT_EQ(find<AppText>("patientForm.title")->text(), "EDIT PATIENT");
  EXPECT_TRUE(find<QWidget>("patientForm.photo"));
  EXPECT_EQ(find<QWidget>("patientForm.photo")->accessibleName(), "Update Patient Photo");
  // Checks the escaping by itself, without the form: each mark gets a backslash before it, so *a*
  // becomes \*a\* and would show its asterisks instead of turning into emphasis.
  EXPECT_EQ(views::escapeMarkdown("*a* <b>_x_</b> [l](u)"), R"(\*a\* \<b\>\_x\_\</b\> \[l\]\(u\))");
  (void)id;
}

TEST_F(PatientFormScreenTest, AMissingClinicSettingReplacesTheFieldsWithItsName) {
  // Does not stop at the first match, so no second record of the same name is left to stand in for
  // the removed one.
  for (const auto& r : standin->store().all("api/v1", "preferences"))
    if (r.attributes.value("name", "") == "default_skin_tone")
      standin->store().softDelete("api/v1", "preferences", r.id);
  container->invalidate(providers::currentPatientProvider);
  // Pushed directly, with the wait on the message, because the fields do not appear in this case.
  spawn(push(&router, QStringLiteral("patient-form")));
  ASSERT_TRUE(settleUntil([&] { return window.findChild<AppText*>("patientForm.missingSetting") != nullptr; }));
  EXPECT_EQ(find<AppText>("patientForm.missingSetting")->text(), "No preference default_skin_tone found");
  EXPECT_FALSE(window.findChild<QWidget*>("patientForm.fields"));
}

TEST_F(PatientFormScreenTest, SettingsThatCannotBeLoadedShowTheServerErrorInPlaceOfTheFields) {
  // The same failure is scripted five times, so that repeated attempts to load the settings meet
  // it as well as the first.
  standin->scriptFaults(
      "GET", "/api/v1/preferences",
      std::vector<standin::FaultStep>(5, standin::FaultStep::reply(500, R"({"message":"Server Error"})")));
  container->invalidate(providers::currentPatientProvider);
  spawn(push(&router, QStringLiteral("patient-form")));
  ASSERT_TRUE(settleUntil([&] { return window.findChild<ServerErrorMessage*>() != nullptr; }));
  EXPECT_FALSE(window.findChild<QWidget*>("patientForm.fields"));
}

TEST(PatientFormValues, TheRecordToSendTakesTheFormsValuesAndKeepsWhatTheFormDoesNotHold) {
  Patient base;
  base.id = "p-1";
  base.middleName = "Old";
  base.currentGenderIdentity = "Stored";
  base.mugshotUuid = "photo-1";
  // Covers the ways a value can arrive: a text, an emptied text, a date, a switch turned off and
  // one turned on, and dob_year, whose day is already given whole under dob. The identity and the
  // graph flag are absent on purpose.
  const QVariantMap values{{"first_name", "Ada"},          {"middle_name", ""}, {"dob", QDate(1980, 3, 4)},
                           {"show_gender_options", false}, {"skin_tone", true}, {"dob_year", "1980"}};
  const Patient sent = patient_form::patientFromForm(base, values);
  EXPECT_EQ(sent.firstName, "Ada");
  EXPECT_EQ(sent.middleName, std::nullopt) << "an emptied text is sent as none";
  EXPECT_EQ(sent.currentGenderIdentity, "Stored") << "a field not in the form keeps the record's value";
  EXPECT_EQ(sent.showGenderOptions, "N");
  EXPECT_EQ(sent.genderSelectionOnGraphs, "N") << "not in the form: no";
  EXPECT_EQ(sent.skinTone, "dark");
  EXPECT_EQ(sent.mugshotUuid, "photo-1");
  ASSERT_TRUE(sent.dob);
  // The picked day is stored as midnight UTC. In New York's local time that moment is still the
  // evening of 3 March, so birthDay must not shift the day when it reads it back.
  EXPECT_EQ(sent.dob->toUtc(), Timestamp::parse(QStringLiteral("1980-03-04T00:00:00Z")).toUtc());
  EXPECT_EQ(patient_form::birthDay(sent), QDate(1980, 3, 4));

  // Only a real true lets the user continue: a missing flag and the text "yes" both read as false.
  // A missing message gives an empty text and no failure.
  const struct {
    const char* answer;
    bool canContinue;
    QString message;
  } warnings[] = {
      {R"({"can_continue":true,"message":"Maybe"})", true, "Maybe"},
      {R"({"can_continue":false,"message":"Found"})", false, "Found"},
      {R"({"message":"No flag"})", false, "No flag"},
      {R"({"can_continue":"yes"})", false, ""},
  };
  for (const auto& w : warnings) {
    const auto read = providers::readDuplicateWarning(Json::parse(w.answer));
    EXPECT_EQ(read.canContinue, w.canContinue) << w.answer;
    EXPECT_EQ(read.message, w.message) << w.answer;
  }
}

}  // namespace
