// The sections of the settings panel against the stand-in: each control's write and its toast,
// refusals, the user dialogs, the public directory, the cover pages and the channel texts.

#include <QLineEdit>
#include <QTest>

#include "preferences_fixture.h"
#include "providers/eam_enabled_provider.h"
#include "providers/multiple_attachments_provider.h"
#include "providers/preferred_date_formatter_provider.h"
#include "providers/report_templates_provider.h"
#include "record_test_support.h"
#include "support/uncaught_errors.h"
#include "utils/app_state_globals.h"
#include "views/screens/preferences/preferences_account_section.h"
#include "views/screens/preferences/preferences_channel_analysis_section.h"
#include "views/screens/preferences/preferences_cover_pages_section.h"
#include "views/screens/preferences/preferences_panel.h"
#include "views/screens/preferences/preferences_screening_mode_section.h"
#include "views/shared/files/file_upload_controller.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_switch_field.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/overlays/modal_host.h"
#include "rich_text/quill_controller.h"
#include "views/shared/text/app_text.h"
#include "views/shared/toasts/toasts.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::test {
namespace {

using standin::FaultStep;

class PreferencesSectionsTest : public PreferencesTest {
protected:
  // Null while no panel is open or while another section is on show, so a waitFor condition can
  // test it before using the section.
  template <class T>
  T* sectionAs() {
    return panel() ? qobject_cast<T*>(panel()->sectionView()) : nullptr;
  }
  // Clicks the middle of the track instead of setting the value, so the switch's own mouse
  // handling is part of the test. ASSERT_TRUE ends just this helper; the calling test runs on
  // after a failure.
  void flip(const QString& name) {
    auto* field = find<views::AppSwitchField>(name);
    ASSERT_TRUE(field);
    QTest::mouseClick(field->track(), Qt::LeftButton, {}, field->track()->rect().center());
    pump();
  }
  // Gives no value when the field is missing or holds nothing yet. A comparison with false
  // therefore fails for an absent switch instead of passing as "off".
  std::optional<bool> switchValue(const QString& name) {
    auto* field = find<views::AppSwitchField>(name);
    if (!field || !field->fieldState() || !field->fieldState()->hasValue()) return std::nullopt;
    return field->fieldState()->value().toBool();
  }
  // Types into the text field of that name (after emptying it), then Enter.
  void type(const QString& name, const QString& text, QWidget* root = nullptr) {
    auto* field = find<views::AppTextField>(root ? root : &window, name);
    ASSERT_TRUE(field && field->lineEdit());
    field->lineEdit()->setFocus();
    // The old text is removed by key presses, as a user would do it. With an empty new text,
    // keyClicks sends nothing and the field stays empty for Enter.
    field->lineEdit()->selectAll();
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(field->lineEdit(), text);
    // Enter matters: the custom field title, the new username and the cover page name are
    // submitted by it, with no click on a button afterwards.
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    pump();
  }
  // An empty result means no error, but also no such field or no state, so only a comparison with
  // a message shows that the field is there.
  QString fieldError(const QString& name, QWidget* root = nullptr) {
    auto* field = find<views::AppTextField>(root ? root : &window, name);
    return field && field->fieldState() ? field->fieldState()->errorText().value_or(QString()) : QString();
  }
  // Changes the field state directly and does not open the list. The value is the one behind the
  // choice, such as "MM-dd-yyyy", not a label.
  void pick(const QString& name, const QVariant& value) {
    auto* field = find<views::AppDropdownField>(name);
    ASSERT_TRUE(field);
    field->fieldState()->change(value);
    pump();
  }
  // The topmost dialog, or null when none is open. Tests pass it as the root of a lookup, so that
  // names are searched inside the dialog.
  QWidget* dialog() const { return dialogs->top(); }
  // The plain text of a controller's document, without its final line end.
  static QString plain(views::quill::QuillController* controller) {
    // The length counts the final line end: "LU High" plus its line end is 8 long, so 7 characters
    // are read. An empty document has length 1 and gives an empty string.
    return controller->plainText(0, controller->length() - 1);
  }
};

// --- graphing, treatment, screening mode -------------------------------------------------------

TEST_F(PreferencesSectionsTest, ScaleOffStoresOneHundredThenToastsAndARefusalPutsTheSwitchBack) {
  open(QStringLiteral("graphing"));
  // The stored scale is 200 at the start, which the switch shows as on; off is stored as 100.
  EXPECT_EQ(switchValue("graphingSection.scale"), true);
  {
    // The refused write comes out as an uncaught error and not as a toast, so the test waits on
    // this list. The block limits the capture to the refused attempt.
    CapturedErrors errors;
    // One step is scripted, so the first PATCH gets the 500 and the later one reaches the store.
    // It has to be in place before the flip that sends the request.
    standin->scriptFaults("PATCH", "/api/v1/preferences/" + settingId("measurement_scale"),
                          {FaultStep::reply(500, R"({"message":"Server Error"})")});
    flip("graphingSection.scale");
    ASSERT_TRUE(waitFor([&] { return !errors.errors.empty(); }));
    pump();
    EXPECT_FALSE(toastShown("Updated graphing scale successfully."));
    EXPECT_EQ(switchValue("graphingSection.scale"), true) << "the stored value shows again";
    EXPECT_EQ(storedSetting("measurement_scale"), "200");
  }
  flip("graphingSection.scale");
  ASSERT_TRUE(waitFor([&] { return toastShown("Updated graphing scale successfully."); }));
  const auto patches = settingPatches("measurement_scale");
  // The refused request counts as well: it is patches[0], and the one that was stored is
  // patches[1].
  ASSERT_EQ(patches.size(), 2u);
  EXPECT_EQ(patches[1]["data"]["attributes"]["value"], "100");
  EXPECT_EQ(storedSetting("measurement_scale"), "100");
  EXPECT_EQ(switchValue("graphingSection.scale"), false);
}

TEST_F(PreferencesSectionsTest, ColorsOffStoresEamAndTurnsThisMachinesEamFlagOnAndBack) {
  open(QStringLiteral("graphing"));
  struct Step {
    const char* stored;
    bool eam;
  };
  // The steps depend on their order, as each flip starts from the state the last one left: off
  // stores "eam", and on again stores "traditional".
  for (const Step& step : {Step{"eam", true}, Step{"traditional", false}}) {
    // Both rounds wait for the same words. With the first toast still up, the second wait would
    // end before the second write was done.
    views::hideError();
    flip("graphingSection.colors");
    ASSERT_TRUE(waitFor([&] { return toastShown("Updated graphing colors successfully."); })) << step.stored;
    EXPECT_EQ(storedSetting("treatment_philosophy"), step.stored);
    EXPECT_EQ(store().values.value(QStringLiteral("preference_eam_enabled")).toBool(), step.eam);
    // A provider without a value counts as false here, so the pointer-like result is tested before
    // it is read.
    EXPECT_EQ(container->read(providers::eamEnabledProvider).valueOrNull() &&
                  *container->read(providers::eamEnabledProvider).valueOrNull(),
              step.eam);
  }
}

TEST_F(PreferencesSectionsTest, ASettingTheClinicLacksWritesNothingAndToastsNothing) {
  // The setting has to be gone before the section opens, so that the section loads without it. The
  // switch then shows off, not an empty state.
  for (const auto& r : standin->store().all("api/v1", "preferences"))
    if (r.attributes.value("name", "") == "default_treatment_image")
      standin->store().softDelete("api/v1", "preferences", r.id);
  open(QStringLiteral("treatment"));
  EXPECT_EQ(switchValue("treatmentSection.defaultTreatmentImage"), false);
  flip("treatmentSection.defaultTreatmentImage");
  // There is no toast to wait for, so everything pending is allowed to finish first; a write that
  // came late would still be seen by the checks below.
  settleAll();
  EXPECT_TRUE(sent("PATCH").empty());
  EXPECT_FALSE(toastShown("Updated default treatment image successfully."));
}

TEST_F(PreferencesSectionsTest, ScreeningTextStartsEmptyForNullAndSavesTheDeltaOfTheDocument) {
  open(QStringLiteral("screening mode"));
  auto* section = sectionAs<views::PreferencesScreeningModeSection>();
  ASSERT_TRUE(section);
  EXPECT_EQ(plain(section->controller()), QString());
  click(QStringLiteral("screeningSection.save"));
  ASSERT_TRUE(waitFor([&] { return toastShown("Updated screening mode successfully."); }));
  // The setting is a string that holds JSON, so it is read as a string and then parsed; comparing
  // parsed values ignores spacing. Even an empty document has its final line end, hence one insert
  // of "\n".
  EXPECT_EQ(Json::parse(storedSetting("screening_mode").get<std::string>()), Json::parse(R"([{"insert":"\n"}])"));
}

// --- records ---------------------------------------------------------------------------------

TEST_F(PreferencesSectionsTest, RecordsControlsStoreTheirSettingsAndTheDateFormatReachesEveryDate) {
  open(QStringLiteral("records"));
  pick(QStringLiteral("recordsSection.dateFormat"), QStringLiteral("MM-dd-yyyy"));
  ASSERT_TRUE(waitFor([&] { return toastShown("Updated preferred date format successfully."); }));
  EXPECT_EQ(storedSetting("date_format"), "MM-dd-yyyy");
  EXPECT_EQ(container->read(providers::preferredDateFormatterProvider), QStringLiteral("MM-dd-yyyy"));

  // An emptied custom field title stores "Custom"; leaving it unchanged writes nothing.
  type(QStringLiteral("recordsSection.customField"), QString());
  ASSERT_TRUE(waitFor([&] { return toastShown("Updated custom field title successfully."); }));
  EXPECT_EQ(storedSetting("custom_field_name"), "Custom");
  // The count before the unchanged Enter is kept, because the first save has already sent requests
  // for this setting.
  const auto writes = settingPatches("custom_field_name").size();
  auto* field = find<views::AppTextField>(QStringLiteral("recordsSection.customField"));
  // type() is not used here since it would empty the field first; Enter alone leaves the title as
  // it was.
  field->lineEdit()->setFocus();
  QTest::keyClick(field->lineEdit(), Qt::Key_Return);
  pump();
  settleAll();
  EXPECT_EQ(settingPatches("custom_field_name").size(), writes);
  // A 25th character cannot be typed; the 24 typed are stored, and the test ends once they are.
  type(QStringLiteral("recordsSection.customField"), QString(30, QLatin1Char('x')));
  EXPECT_EQ(find<views::AppTextField>(QStringLiteral("recordsSection.customField"))->text().size(), 24);
  // Waits for the stored value and not for the toast, whose words are the same as after the first
  // save. Of the 30 characters typed, 24 must arrive.
  ASSERT_TRUE(waitFor([&] { return storedSetting("custom_field_name") == std::string(24, 'x'); }));
  settleAll();
  // Exactly one more write than before: typing the characters sends nothing by itself, and the one
  // Enter sends the whole title.
  EXPECT_EQ(settingPatches("custom_field_name").size(), writes + 1);
}

// --- account ---------------------------------------------------------------------------------

TEST_F(PreferencesSectionsTest, AddUserChecksThePasswordLengthAndCreatesTheUserEncrypted) {
  open();
  ASSERT_TRUE(waitFor([&] { return window.findChild<QWidget*>("accountSection.addUser") != nullptr; }));
  click(QStringLiteral("accountSection.addUser"));
  // Limits the lookups below to this dialog. The pointer is not used after the successful submit,
  // because the dialog is closed by then.
  QWidget* d = dialog();
  ASSERT_TRUE(d);
  type(QStringLiteral("createUser.username"), QStringLiteral("sam"), d);
  // Three characters are one short of the minimum of 4. The confirmation matches, so the length is
  // the only thing wrong with the password, and the form must stop before a request is sent.
  type(QStringLiteral("createUser.password"), QStringLiteral("abc"), d);
  type(QStringLiteral("createUser.password_confirmation"), QStringLiteral("abc"), d);
  click(QStringLiteral("createUser.submit"), d);
  EXPECT_EQ(fieldError(QStringLiteral("createUser.password"), d),
            QStringLiteral("Value must have a length greater than or equal to 4."));
  EXPECT_TRUE(sent("POST", "/api/v1/users").empty());

  // Four characters are the shortest password the form accepts, which tests the limit from its
  // other side.
  type(QStringLiteral("createUser.password"), QStringLiteral("abcd"), d);
  type(QStringLiteral("createUser.password_confirmation"), QStringLiteral("abcd"), d);
  click(QStringLiteral("createUser.submit"), d);
  ASSERT_TRUE(waitFor([&] { return toastShown("User 'sam' added successfully"); }));
  const auto posts = sent("POST", "/api/v1/users");
  // Enter was pressed in the confirmation field and the button was clicked as well, yet just one
  // user may be created.
  ASSERT_EQ(posts.size(), 1u);
  const Json attributes = bodyOf(posts[0])["data"]["attributes"];
  EXPECT_EQ(attributes["username"], "sam");
  EXPECT_EQ(attributes["encrypt_password"], true);
  EXPECT_EQ(dialogs->count(), 0);
  // The list reloads with the new user.
  EXPECT_TRUE(waitFor([&] {
    // The rows are looked up again on each try, since the reload may replace them. The name is
    // read from the row's property, so the check does not depend on how the row is drawn.
    for (auto* row : window.findChildren<QWidget*>("accountSection.user"))
      if (row->property("username") == "sam") return true;
    return false;
  }));
}

TEST_F(PreferencesSectionsTest, RenamingTheLoggedInUserRenamesTheUserThisMachineRemembers) {
  open();
  auto* section = sectionAs<views::PreferencesAccountSection>();
  // The rows depend on loaded users, so the test waits for a rename button before it counts
  // anything.
  ASSERT_TRUE(waitFor([&] { return !window.findChildren<QWidget*>("accountSection.rename").isEmpty(); }));
  // Every row but the logged-in user's has a delete button.
  int deletes = 0;
  for (auto* row : window.findChildren<QWidget*>("accountSection.user"))
    deletes += row->findChild<QWidget*>("accountSection.delete") ? 1 : 0;
  EXPECT_EQ(deletes, 1);

  section->openRename(QStringLiteral("dana"));
  QWidget* d = dialog();
  // The Enter at the end of type() submits the dialog, so no click follows.
  type(QStringLiteral("updateUsername.username"), QStringLiteral("danielle"), d);
  ASSERT_TRUE(waitFor([&] { return toastShown("User 'dana' renamed to 'danielle' successfully"); }));
  // "dana" is the logged-in user, so the name kept on this machine must change along with the one
  // in the service; otherwise the two would no longer agree.
  EXPECT_EQ(store().values.value(QStringLiteral("preference_username_key_key")).toString(), QStringLiteral("danielle"));
  const auto patches = sent("PATCH");
  ASSERT_FALSE(patches.empty());
  EXPECT_EQ(bodyOf(patches.back())["data"]["attributes"]["username"], "danielle");
}

TEST_F(PreferencesSectionsTest, DeletingYourselfIsRefusedAndAnotherUserIsDeleted) {
  open();
  auto* section = sectionAs<views::PreferencesAccountSection>();
  ASSERT_TRUE(waitFor([&] { return !window.findChildren<QWidget*>("accountSection.user").isEmpty(); }));
  // The logged-in user's row has no delete button, so the dialog is opened through the section to
  // reach the refusal behind it.
  section->openDelete(QStringLiteral("dana"));
  click(QStringLiteral("deleteUser.submit"), dialog());
  ASSERT_TRUE(waitFor([&] { return toastShown("You cannot delete yourself."); }));
  // The refusal leaves the dialog open and sends nothing. The test has to close it before it opens
  // the dialog for "lee", or dialog() could return the wrong one.
  EXPECT_EQ(dialogs->count(), 1);
  EXPECT_TRUE(sent("DELETE").empty());
  click(QStringLiteral("deleteUser.close"), dialog());
  pump();

  section->openDelete(QStringLiteral("lee"));
  click(QStringLiteral("deleteUser.submit"), dialog());
  ASSERT_TRUE(waitFor([&] { return toastShown("User 'lee' deleted successfully"); }));
  EXPECT_EQ(sent("DELETE").size(), 1u);
}

// --- public directory --------------------------------------------------------------------------

TEST_F(PreferencesSectionsTest, SavingTheDirectoryCopiesAChangedClinicNameAndARefusalKeepsTheForm) {
  // The entry is stored before the section opens, because the form is filled from what it loads.
  // The phone stays as stored, so that only the name counts as changed.
  standin->put("api/v1", "public-directory-entries",
               Json{{"registration_name", "Dana Demo"},
                    {"business_name", "Demo Clinic"},
                    {"phone", "+1 555 0100"},
                    {"enabled", true}},
               "demo-clinic");
  open(QStringLiteral("public directory"));
  ASSERT_TRUE(waitFor([&] { return window.findChild<QWidget*>("publicDirectorySection.save") != nullptr; }));
  type(QStringLiteral("publicDirectorySection.business_name"), QStringLiteral("Sunrise Clinic"));
  click(QStringLiteral("publicDirectorySection.save"));
  ASSERT_TRUE(waitFor([&] { return toastShown("Public directory updated successfully."); }));
  ASSERT_EQ(sent("PATCH", "/public-directory-entry").size(), 1u);
  // The directory request carries its fields at the top level of the body, not under data and
  // attributes as the user and attachment requests do.
  EXPECT_EQ(bodyOf(sent("PATCH", "/public-directory-entry")[0])["business_name"], "Sunrise Clinic");
  // A changed business name is also written to the clinic_name setting, while an unchanged phone
  // causes no write to clinic_phone.
  EXPECT_EQ(storedSetting("clinic_name"), "Sunrise Clinic");
  EXPECT_TRUE(settingPatches("clinic_phone").empty()) << "the phone did not change";

  views::hideError();
  // Scripted after the first save, so that save went through and this fault meets the second one.
  // The toast shows the message from the 422 body.
  standin->scriptFaults("PATCH", "/public-directory-entry",
                        {FaultStep::reply(422, R"({"message":"The directory is closed for changes."})")});
  type(QStringLiteral("publicDirectorySection.business_name"), QStringLiteral("Moonrise Clinic"));
  click(QStringLiteral("publicDirectorySection.save"));
  ASSERT_TRUE(waitFor([&] { return toastShown("The directory is closed for changes."); }));
  EXPECT_EQ(find<views::AppTextField>(QStringLiteral("publicDirectorySection.business_name"))->text(),
            QStringLiteral("Moonrise Clinic"));
  EXPECT_EQ(storedSetting("clinic_name"), "Sunrise Clinic");
  // The one write comes from the first save. A refused directory save must not copy its name to
  // the setting, or the two would differ.
  EXPECT_EQ(settingPatches("clinic_name").size(), 1u);
}

// --- cover pages -------------------------------------------------------------------------------

class CoverPagesTest : public PreferencesSectionsTest {
protected:
  // Stores the record and, under the same id, the file's bytes, so that viewing the page finds its
  // upload. The file name comes from the description: "Real" becomes "Real.pdf". Passing other
  // bytes gives a page that is labelled a PDF without being one.
  std::string putCover(const std::string& description, const std::string& bytes = "%PDF-1.4 demo") {
    const std::string id = standin->put("api/v1", "attachments",
                                        Json{{"flag", "report cover page"},
                                             {"filename", description + ".pdf"},
                                             {"extension", "pdf"},
                                             {"description", description}});
    standin->putUpload("uploads", id, standin::StoredUpload{bytes, "application/pdf", std::nullopt, true});
    return id;
  }
  // Hidden rows are skipped, so the list holds the names on show, in the order findChildren
  // returns them.
  QStringList rowNames() {
    QStringList names;
    for (auto* row : window.findChildren<QWidget*>("coverPagesSection.row"))
      if (row->isVisible()) names << row->findChild<views::AppText*>("coverPagesSection.rowName")->text();
    return names;
  }
  // Finds a row by the id in its property, not by name or position, so it still works after the
  // list changes order. Null when no visible row has that id.
  QWidget* row(const std::string& id) {
    for (auto* r : window.findChildren<QWidget*>("coverPagesSection.row"))
      if (r->isVisible() && r->property("coverId").toString() == QString::fromStdString(id)) return r;
    return nullptr;
  }
  // Also false when the page has no visible row, so an expected false says little unless the row
  // is known to be listed.
  bool isDefault(const std::string& id) {
    QWidget* r = row(id);
    return r && r->findChild<QWidget*>("coverPagesSection.default")->property("isDefault").toBool();
  }
  // static_cast does not check the type, so this and picker() rely on the services holding the
  // fakes.
  platform::fakes::FakeUrlLauncher& launcher() {
    return *static_cast<platform::fakes::FakeUrlLauncher*>(services->urlLauncher());
  }
  platform::fakes::FakeFileSelection& picker() {
    return *static_cast<platform::fakes::FakeFileSelection*>(services->fileSelection());
  }
  // Needs at least one page stored before the section opens, since it waits for a first row. The
  // result has to be asserted, as the helper reports nothing itself.
  bool listed() {
    return waitFor([&] { return !rowNames().isEmpty(); });
  }
};

TEST_F(CoverPagesTest, AddingUploadsThePdfWithItsNameAndTheDefaultMarkMovesWhenChosen) {
  const std::string first = putCover("Welcome");
  open(QStringLiteral("cover pages"));
  ASSERT_TRUE(listed());
  // Pressed before a file is chosen, to reach the check that comes ahead of any upload.
  click(QStringLiteral("coverPagesSection.add"));
  EXPECT_TRUE(toastShown("Please select a file first."));

  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("cover.pdf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("%PDF-1.4 cover");
  // Closing writes out buffered bytes, so the file is complete on disk before the section reads
  // it.
  file.close();
  // The fake picker needs its answer before Browse is clicked. The section then shows "cover.pdf",
  // the name without its folder.
  picker().nextOpen = {path};
  click(QStringLiteral("coverPagesSection.browse"));
  ASSERT_TRUE(waitFor(
      [&] { return find<views::AppText>(QStringLiteral("coverPagesSection.fileName"))->text() == "cover.pdf"; }));
  // One character over the limit of 50. Enter submits the form, which must show the error and send
  // no attachment.
  type(QStringLiteral("coverPagesSection.name"), QString(51, QLatin1Char('n')));
  EXPECT_EQ(fieldError(QStringLiteral("coverPagesSection.name")),
            QStringLiteral("Value must have a length less than or equal to 50."));
  EXPECT_TRUE(sent("POST", "/api/v1/attachments").empty());
  // The same Enter now submits a valid name, so the single POST found below belongs to this
  // attempt.
  type(QStringLiteral("coverPagesSection.name"), QStringLiteral("Autumn"));
  ASSERT_TRUE(waitFor([&] { return toastShown("Added default cover page successfully."); }));
  const auto posts = sent("POST", "/api/v1/attachments");
  ASSERT_EQ(posts.size(), 1u);
  const Json attributes = bodyOf(posts[0])["data"]["attributes"];
  EXPECT_EQ(attributes["flag"], "report cover page");
  EXPECT_EQ(attributes["filename"], "cover.pdf");
  EXPECT_EQ(attributes["description"], "Autumn");
  EXPECT_EQ(find<views::AppText>(QStringLiteral("coverPagesSection.fileName"))->text(),
            QStringLiteral("No file selected"));
  // The new page is listed after the existing one. The wait is needed because the list may reload
  // after the toast appears.
  ASSERT_TRUE(waitFor([&] {
    return rowNames() == QStringList({"Welcome", "Autumn"});
  })) << rowNames().join(",").toStdString();
  EXPECT_FALSE(isDefault(first));
  // The service keeps the sent file as the new page's upload: viewing it opens those bytes.
  std::string added;
  // The service chose the new page's id, so the test looks it up by its description, which no
  // other page here shares.
  for (const auto& r : standin->store().all("api/v1", "attachments"))
    if (r.attributes.value("description", "") == "Autumn") added = r.id;
  click(QStringLiteral("coverPagesSection.view"), row(added));
  ASSERT_TRUE(waitFor([&] { return !launcher().launched.isEmpty(); }));
  // The launcher received a local file address. Reading that file back compares the uploaded bytes
  // with those shown to the user, across the whole round trip.
  QFile opened(launcher().launched[0].toLocalFile());
  ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
  EXPECT_EQ(opened.readAll(), QByteArray("%PDF-1.4 cover"));
  EXPECT_TRUE(launcher().launched[0].toLocalFile().endsWith(QStringLiteral("/cover.pdf")));

  click(QStringLiteral("coverPagesSection.default"), row(first));
  ASSERT_TRUE(waitFor([&] { return isDefault(first); }));
  EXPECT_TRUE(toastShown("Updated default cover page successfully."));
  EXPECT_EQ(storedSetting("default_cover_page_id"), first);
}

TEST_F(CoverPagesTest, DeletingTheDefaultClearsItReloadsTheTemplatesAndAReorderedListLosesTheRightPage) {
  const std::string a = putCover("Alpha");
  const std::string b = putCover("Beta");
  standin->store().all("api/v1", "preferences");
  // The loop works on copies, so the change reaches the store only through update(). It has to
  // happen before the section opens, for Beta to be marked as default.
  for (auto r : standin->store().all("api/v1", "preferences"))
    if (r.attributes.value("name", "") == "default_cover_page_id") {
      r.attributes["value"] = b;
      standin->store().update(r);
    }
  // The templates are watched (as the reports workspace does), so that a reload shows as a fetch.
  const auto keepTemplates = container->listen(providers::reportTemplatesProvider, nullptr, [] {});
  open(QStringLiteral("cover pages"));
  ASSERT_TRUE(listed());
  ASSERT_TRUE(isDefault(b));
  // At least one load must have happened already; the reload after the delete is then seen as a
  // count above this one.
  const auto templateLoads = sent("GET", "/api/v1/report-presets").size();
  ASSERT_GE(templateLoads, 1u);
  click(QStringLiteral("coverPagesSection.delete"), row(b));
  ASSERT_TRUE(dialog());
  // The list changes order before "Delete" is pressed: Beta now stands first.
  for (auto r : standin->store().all("api/v1", "attachments"))
    if (r.id == a) standin->store().softDelete("api/v1", "attachments", a);
  // The rows were Alpha, Beta and become Beta, Alpha again, while the dialog for Beta stays open.
  // A delete by the remembered second position would now hit "Alpha again"; a delete by id still
  // hits Beta.
  const std::string a2 = putCover("Alpha again");
  // The store was changed directly, without the app taking part, so the list has to be told to
  // load again.
  container->invalidate(providers::multipleAttachmentsProvider(QStringLiteral("report cover page")));
  ASSERT_TRUE(waitFor([&] { return rowNames() == QStringList({"Beta", "Alpha again"}); }));
  click(QStringLiteral("deleteCoverPage.submit"), dialog());
  ASSERT_TRUE(waitFor([&] { return toastShown("Cover page 'Beta' deleted successfully."); }));
  const auto deletes = sent("DELETE");
  ASSERT_EQ(deletes.back().path, "/api/v1/attachments/" + b);
  EXPECT_EQ(storedSetting("default_cover_page_id"), "");
  EXPECT_TRUE(waitFor([&] { return rowNames() == QStringList({"Alpha again"}); }));
  // The page that remains does not take over the default mark of the deleted one.
  EXPECT_FALSE(isDefault(a2));
  EXPECT_TRUE(waitFor([&] { return sent("GET", "/api/v1/report-presets").size() > templateLoads; }));
}

TEST_F(CoverPagesTest, ViewOpensOnlyAPdfUnderAPdfName) {
  const std::string pdf = putCover("Real");
  // The record's extension and the upload's type both say PDF; only the bytes differ, so the
  // refusal has to come from looking at the content.
  const std::string other = putCover("Fake", "<html>not a pdf</html>");
  open(QStringLiteral("cover pages"));
  ASSERT_TRUE(listed());
  click(QStringLiteral("coverPagesSection.view"), row(other));
  ASSERT_TRUE(waitFor([&] { return toastShown("The cover page could not be opened: the file is not a PDF."); }));
  // The refused page is tried first, while the launcher has nothing recorded, so launched[0] below
  // can only be the real PDF.
  EXPECT_TRUE(launcher().launched.isEmpty());
  click(QStringLiteral("coverPagesSection.view"), row(pdf));
  ASSERT_TRUE(waitFor([&] { return !launcher().launched.isEmpty(); }));
  EXPECT_TRUE(launcher().launched[0].toLocalFile().endsWith(QStringLiteral("/Real.pdf")));
}

// --- channel analysis --------------------------------------------------------------------------

class ChannelAnalysisTest : public PreferencesSectionsTest {
protected:
  // Gives each channel and sign its own text and a default that differs by one word, such as "HT
  // Split" and "HT Split default", so a test can tell which entry and which version the editor
  // shows.
  void SetUp() override {
    PreferencesSectionsTest::SetUp();
    const char* signs[][2] = {{"+", "High"}, {"X", "Split"}, {"-", "Low"}};
    for (const char* channel : {"LU", "HT"})
      for (const auto& sign : signs) {
        const std::string text = std::string(channel) + " " + sign[1];
        const Json delta = Json::array({Json{{"insert", text + "\n"}}});
        // The key joins channel and sign, so ids["HTX"] is the entry for HT with sign X.
        ids[std::string(channel) + sign[0]] =
            standin->put("api/v1", "meridian-information",
                         Json{{"meridian_abbrev", channel},
                              {"imbalance_sign", sign[0]},
                              {"text", delta.dump()},
                              {"default_text", Json::array({Json{{"insert", text + " default\n"}}}).dump()}});
      }
  }
  views::PreferencesChannelAnalysisSection* section() { return sectionAs<views::PreferencesChannelAnalysisSection>(); }
  // Entry ids by channel and sign, used to build the request paths the tests expect.
  std::map<std::string, std::string> ids;
};

TEST_F(ChannelAnalysisTest, ChoosingLoadsTheEntrySaveSendsItsDeltaAndRestoreShowsTheDefault) {
  open(QStringLiteral("channel analysis"));
  // The section starts on the first channel and sign, LU and +. Waiting for that text shows that
  // the entries have loaded before anything is picked.
  ASSERT_TRUE(waitFor([&] { return section() && plain(section()->controller()) == "LU High"; }));
  pick(QStringLiteral("channelAnalysisSection.channel"), QStringLiteral("HT"));
  pick(QStringLiteral("channelAnalysisSection.imbalance"), QStringLiteral("X"));
  // No wait is needed: the entries are already loaded, so a pick changes the editor at once.
  EXPECT_EQ(plain(section()->controller()), QStringLiteral("HT Split"));

  click(QStringLiteral("channelAnalysisSection.save"));
  ASSERT_TRUE(waitFor([&] { return toastShown("Channel analysis updated successfully."); }));
  const auto patches = sent("PATCH", "/meridian-information/" + ids["HTX"]);
  ASSERT_EQ(patches.size(), 1u);
  const Json body = bodyOf(patches[0]);
  EXPECT_EQ(body["uuid"], ids["HTX"]);
  EXPECT_EQ(Json::parse(body["text"].get<std::string>()), Json::parse(R"([{"insert":"HT Split\n"}])"));

  click(QStringLiteral("channelAnalysisSection.restore"));
  // Restoring asks first, so the request goes out only after the dialog is confirmed.
  click(QStringLiteral("restoreDefaults.submit"), dialog());
  ASSERT_TRUE(waitFor([&] { return toastShown("Channel analysis restored to default successfully."); }));
  const auto restores = sent("PATCH", "/meridian-information/" + ids["HTX"]);
  // Save and restore both send a PATCH to the same path, so the restore is the second one. A null
  // text is what marks it as a restore.
  ASSERT_EQ(restores.size(), 2u);
  EXPECT_TRUE(bodyOf(restores[1])["text"].is_null());
  EXPECT_TRUE(waitFor([&] { return plain(section()->controller()) == "HT Split default"; }));
}

TEST_F(ChannelAnalysisTest, AFailedSaveIsAnErrorToastAndAMissingEntryGivesAnEmptyEditorAndSendsNothing) {
  open(QStringLiteral("channel analysis"));
  ASSERT_TRUE(waitFor([&] { return section() && plain(section()->controller()) == "LU High"; }));
  standin->scriptFaults("PATCH", "/meridian-information/" + ids["LU+"],
                        {FaultStep::reply(500, R"({"message":"Down"})")});
  click(QStringLiteral("channelAnalysisSection.save"));
  // Only the start of the message is compared, so the test does not depend on what follows it.
  ASSERT_TRUE(waitFor([&] {
    for (const QString& t : toastTexts())
      if (t.startsWith("The channel analysis could not be saved")) return true;
    return false;
  }));
  EXPECT_FALSE(toastShown("Channel analysis updated successfully."));

  pick(QStringLiteral("channelAnalysisSection.channel"), QStringLiteral("LU"));
  // Called on the section itself, as no entry was stored for this channel. The index -1 stands for
  // "no entry", and the editor is emptied so that the last channel's text does not stay behind.
  section()->chooseChannel(QStringLiteral("KI"));  // no texts for it
  EXPECT_EQ(section()->index(), -1);
  EXPECT_EQ(plain(section()->controller()), QString());
  // The refused save above has already sent a PATCH, so the count is compared with this value and
  // not with zero.
  const auto before = sent("PATCH").size();
  click(QStringLiteral("channelAnalysisSection.save"));
  settleAll();
  EXPECT_EQ(sent("PATCH").size(), before);
}

TEST_F(ChannelAnalysisTest, ATextThatIsNoDeltaShowsAsOnePlainParagraph) {
  for (auto r : standin->store().all("api/v1", "meridian-information"))
    if (r.id == ids["LU+"]) {
      // The literal holds two backslashes and an n, not a line end. The text is no JSON, so it
      // cannot be read as a delta and has to be shown as it stands.
      r.attributes["text"] = "Plain words\\\\nsecond line";
      standin->store().update(r);
    }
  open(QStringLiteral("channel analysis"));
  // Waits for any text at all; the check after it compares the beginning only, which leaves open
  // how the backslashes are shown.
  ASSERT_TRUE(waitFor([&] { return section() && !plain(section()->controller()).isEmpty(); }));
  EXPECT_TRUE(plain(section()->controller()).startsWith(QStringLiteral("Plain words")));
}

}  // namespace
}  // namespace vx::test
