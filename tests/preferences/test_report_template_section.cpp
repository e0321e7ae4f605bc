// The report template section in the real settings panel against the cloud stand-in, on virtual
// time: the lists it shows, the opening "templateId", the form and its unsaved changes, saving
// (the cover page cleared, the graph changes switched off), the create, rename and delete dialogs
// and the sample preview beside the form.

#include <QTest>

#include "preferences_fixture.h"
#include "providers/last_opened_report_template_provider.h"
#include "record_test_support.h"
#include "providers/report_templates_provider.h"
#include "providers/route_names.h"
#include "report_preset_sections.h"
#include "views/screens/preferences/parts/report_templates/preference_report_template_section_delete.h"
#include "views/screens/preferences/parts/report_templates/preference_report_template_section_template_name.h"
#include "views/screens/preferences/preferences_panel.h"
#include "views/screens/preferences/preferences_report_template_section.h"
#include "core/tenant_preferences/nimbrel_tenant_preferences.h"
#include "providers/current_patient_provider.h"
#include "views/screens/reports/report_template_preview.h"
#include "utils/spawn.h"
#include "views/router/router_view.h"
#include "views/screens/reports/reports_workspace.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_checkbox_field.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/text/app_text.h"
#include "views/shared/toasts/toast_layer.h"

using namespace std::chrono_literals;

namespace vx::test {
namespace {

using standin::FaultStep;
using views::PreferencesReportTemplateSection;

const std::string v1 = "api/v1";

class ReportTemplateSectionTest : public PreferencesTest {
protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    // Ties a template's attachment_uuid, which putPreset fills from its cover argument, to a
    // record among the attachments.
    standin->defineRelation("report-presets", "attachment", {"attachments", "belongsTo", "attachment_uuid"});
    cover = standin->put(v1, "attachments",
                         Json{{"flag", "report cover page"}, {"description", "Clinic Cover"}, {"filename", "c.pdf"}});
  }

  // A template on the stand-in: no name when `name` is null.
  std::string putPreset(Json name, bool isDefault, std::initializer_list<const char*> on = {}, Json coverId = nullptr) {
    Json record{{"name", std::move(name)}, {"is_default", isDefault}, {"attachment_uuid", std::move(coverId)}};
    // Each switch is first written as false, so the record holds a value for all of them; the
    // named ones are turned on afterwards, and the order of the two loops matters.
    for (const char* section : standin::kReportPresetSections) record[section] = false;
    for (const char* section : on) record[section] = true;
    return standin->put(v1, "report-presets", std::move(record));
  }

  // The panel on the section, opened with "templateId" when given, after its first display.
  PreferencesReportTemplateSection* openEditor(std::optional<QString> templateId = std::nullopt) {
    providers::RouteQuery query{{QStringLiteral("section"), QStringLiteral("report template")}};
    // The value is either a template's id or the word "create", which opens the name dialog.
    if (templateId) query << std::pair{QStringLiteral("templateId"), *templateId};
    context.ui.navigator->pushNamed(routes::preferences, query);
    // Virtual time moves timer by timer, so it stops at the first display.
    EXPECT_TRUE(harness.settle([&] { return section() && section()->displayed(); })) << "the section did not show";
    return section();
  }
  // Null while the panel is closed or shows another section, so it can be polled until the section
  // appears.
  PreferencesReportTemplateSection* section() const {
    auto* p = panel();
    return p ? qobject_cast<PreferencesReportTemplateSection*>(p->sectionView()) : nullptr;
  }
  // Gives the labels in the order shown and leaves out the values behind them, which are the entry
  // indexes that choose() takes.
  QStringList entries() {
    QStringList out;
    for (const auto& [value, text] :
         find<views::AppDropdownField>("reportTemplateSection.template")->choices()->entries)
      out << text;
    return out;
  }
  // Two placeholders, so that a selected template without a name isn't mistaken for having no
  // selection.
  QString currentName() {
    const ReportPreset* current = section()->controller().currentTemplate();
    return current ? current->name.value_or(QStringLiteral("(none)")) : QStringLiteral("(no template)");
  }
  // Visibility is judged relative to the window, so it doesn't depend on the window itself being
  // on screen. A widget that doesn't exist counts as hidden.
  bool visible(const QString& name) {
    auto* w = window.findChild<QWidget*>(name);
    return w && w->isVisibleTo(&window);
  }
  // A real mouse click at the centre of the box, which toggles it: ticking a field twice brings
  // back its first state.
  void tick(const char* field) {
    auto* box = find<views::AppCheckboxField>(QStringLiteral("reportTemplateSection.flag.") + field)->checkbox();
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    pump();
  }
  // Reads the value held by the form field, which is what the section compares and saves, and not
  // the look of the box.
  bool ticked(const char* field) {
    return find<views::AppCheckboxField>(QStringLiteral("reportTemplateSection.flag.") + field)
        ->fieldState()
        ->value()
        .toBool();
  }
  // Changes the field's value directly without opening its list. The template drop-down takes the
  // entry's index, the cover drop-down an attachment id or an empty text for none.
  void choose(const QString& fieldName, const QVariant& value) {
    find<views::AppDropdownField>(fieldName)->fieldState()->change(value);
    pump();
  }
  QString caption() { return find<views::AppText>("reportTemplateSection.unsaved")->text(); }
  template <class T>
  T* dialog() const {
    // Looks the dialog up by its type. Null means that none is open, which some checks use as
    // proof that it closed.
    return window.findChild<T*>();
  }
  void typeName(const QString& text) {
    auto* field = find<views::AppTextField>("reportTemplateName.name");
    field->fieldState()->change(text);
    pump();
  }
  // Without an id the path is the collection, as for creating; with an id it is the single record,
  // as for updating. The bodies come in the order they were sent.
  std::vector<Json> presetWrites(const std::string& method, const std::string& id = {}) const {
    std::vector<Json> out;
    for (const auto& r : sent(method, "/api/v1/report-presets" + (id.empty() ? std::string() : "/" + id)))
      out.push_back(bodyOf(r));
    return out;
  }
  std::optional<QString> lastOpened() { return container->read(providers::lastOpenedReportTemplateProvider); }

  std::string cover;
};

TEST_F(ReportTemplateSectionTest, WithoutCustomTemplatesOnlyTheEmptyBoxAndCreateNewShow) {
  struct Case {
    const char* name;
    bool withDefaults;
  };
  // In this order: the defaults stay on the stand-in.
  for (const Case c : {Case{"no templates at all", false}, Case{"only default templates", true}}) {
    SCOPED_TRACE(c.name);
    // The second pass adds only default templates, which must not turn up among the entries.
    if (c.withDefaults) {
      putPreset("Standard Report", true, {"notes"});
      putPreset("Screening Report", true);
    }
    auto* s = openEditor();
    ASSERT_TRUE(s);
    EXPECT_TRUE(entries().isEmpty());
    for (const char* hidden :
         {"reportTemplateSection.edit", "reportTemplateSection.delete", "reportTemplateSection.save",
          "reportTemplateSection.unsaved", "reportTemplateSection.columns"})
      EXPECT_FALSE(visible(hidden)) << hidden;
    EXPECT_TRUE(visible("reportTemplateSection.create"));
    EXPECT_TRUE(visible("reportTemplateSection.empty"));
    EXPECT_EQ(find<views::AppText>("reportTemplateSection.emptyText")->text(),
              "You have not created any custom templates. Click \"Create New\" to get started.");
    // The name field stands in the drop-down's place only while the service has no template.
    EXPECT_EQ(visible("reportTemplateSection.name"), !c.withDefaults);
    EXPECT_EQ(visible("reportTemplateSection.template"), c.withDefaults);
    // Compared as a std::string because two char pointers would be compared by address.
    if (c.name == std::string("only default templates"))
      shot(QStringLiteral("report_template_empty"), QSize(1000, 720));
    // Closed so that the next pass opens the panel anew and sees the templates added by then.
    panel()->closePreferences();
    settleAll();
  }
}

TEST_F(ReportTemplateSectionTest, EntriesSortByNameUnnamedFirstWhileTheProviderKeepsTheServiceOrder) {
  putPreset("beta", false);
  putPreset("Standard Report", true);
  putPreset("Alpha", false);
  // A null name, not an empty one.
  putPreset(nullptr, false);
  openEditor();
  // "beta" was stored before "Alpha" but sorts after it. The default template is missing from the
  // list, and the nameless one is labelled by its index plus one.
  EXPECT_EQ(entries(), (QStringList{"Template 1", "Alpha", "beta"}));
  EXPECT_EQ(currentName(), "(none)") << "the first custom template is selected";
  QStringList served;
  // Kept in a local variable because the loop walks a list that belongs to it; a temporary could
  // be gone before the first step.
  const auto loaded = container->read(providers::reportTemplatesProvider);
  for (const ReportPreset& p : *loaded.valueOrNull()) served << p.name.value_or(QStringLiteral("(none)"));
  EXPECT_EQ(served, (QStringList{"beta", "Standard Report", "Alpha", "(none)"}));
}

TEST_F(ReportTemplateSectionTest, OpenedToCreateShowsTheDialogAfter350msAndSelectsTheNewTemplate) {
  // Beta has two switches and a cover, so anything carried over into the new template would show.
  putPreset("Beta", false, {"notes", "graphs_ratios"}, cover);
  putPreset("Standard Report", true);
  auto* s = openEditor(QStringLiteral("create"));
  ASSERT_TRUE(s);
  EXPECT_EQ(currentName(), "Beta");
  // The section counts as creating before the dialog is up, and the form is hidden for that time
  // as well.
  EXPECT_TRUE(s->creating());
  EXPECT_FALSE(visible("reportTemplateSection.columns"));
  // openEditor returns at the first display, so this is the moment from which the delay runs. On
  // virtual time the difference can be compared exactly.
  const auto displayedAt = clock.now();
  EXPECT_FALSE(dialog<views::PreferenceReportTemplateSectionTemplateName>());
  ASSERT_TRUE(harness.settle([&] { return dialog<views::PreferenceReportTemplateSectionTemplateName>() != nullptr; }));
  EXPECT_EQ(clock.now() - displayedAt, PreferencesReportTemplateSection::createDialogDelay);
  auto* create = dialog<views::PreferenceReportTemplateSectionTemplateName>();
  EXPECT_EQ(create->title()->text(), "Create New Report Template");
  shot(QStringLiteral("report_template_create_dialog"), QSize(1000, 720));
  click(QStringLiteral("reportTemplateName.cancel"));
  settleAll();
  // Cancelling creates nothing and brings back the form of the template that was selected all
  // along.
  EXPECT_FALSE(s->creating());
  EXPECT_TRUE(visible("reportTemplateSection.columns"));
  EXPECT_TRUE(ticked("notes"));
  EXPECT_TRUE(ticked("graphs_ratios"));
  EXPECT_FALSE(ticked("scan_summary"));

  click(QStringLiteral("reportTemplateSection.create"));
  // The button hides the form at once, without the delay used when the panel is opened to create.
  EXPECT_FALSE(visible("reportTemplateSection.columns"));
  typeName(QStringLiteral("Alpha"));
  click(QStringLiteral("reportTemplateName.submit"));
  ASSERT_TRUE(waitFor([&] { return currentName() == "Alpha"; }));
  settleAll();
  const auto posts = presetWrites("POST");
  ASSERT_EQ(posts.size(), 1u);
  // Read with fallbacks that are the wrong answers: a switch missing from the request would read
  // as true and fail, so the request has to name each one as false.
  const Json& attributes = posts[0]["data"]["attributes"];
  EXPECT_EQ(attributes.value("name", ""), "Alpha");
  for (const char* section : standin::kReportPresetSections)
    EXPECT_EQ(attributes.value(section, true), false) << section;
  const ReportPreset* made = s->controller().currentTemplate();
  ASSERT_TRUE(made && made->id);
  // A new template is reported as the last opened one, just like a custom template opened by its
  // id.
  EXPECT_EQ(lastOpened(), made->id);
  EXPECT_TRUE(visible("reportTemplateSection.columns"));
  EXPECT_FALSE(ticked("notes"));
  // The cover drop-down is empty again instead of keeping Beta's cover.
  EXPECT_EQ(find<views::AppDropdownField>("reportTemplateSection.cover")->fieldState()->value().toString(), QString());
  EXPECT_EQ(entries(), (QStringList{"Alpha", "Beta"}));
  EXPECT_TRUE(toastShown("Report template 'Alpha' created successfully."));
}

TEST_F(ReportTemplateSectionTest, OpenedWithAnIdSelectsAndReportsItAndSaveClosesThePanel) {
  putPreset("Alpha", false);
  const std::string beta = putPreset("Beta", false, {"scan_summary"});
  const std::string standard = putPreset("Standard Report", true, {"notes"});
  struct Case {
    std::string id;
    QString selected;
    std::optional<QString> reported;
  };
  // Only the custom template is reported. An unknown id falls back to the first custom template in
  // silence, and a default's id selects that template but reports nothing.
  for (const Case& c : {Case{beta, "Beta", QString::fromStdString(beta)}, Case{"no-such-id", "Alpha", std::nullopt},
                        Case{standard, "Standard Report", std::nullopt}}) {
    SCOPED_TRACE(c.id);
    // Cleared before each pass, since a value left from the one before would hide a missing or an
    // unwanted report.
    container->notifier(providers::lastOpenedReportTemplateProvider).set(std::nullopt);
    openEditor(QString::fromStdString(c.id));
    EXPECT_EQ(currentName(), c.selected);
    EXPECT_EQ(lastOpened(), c.reported);
    panel()->closePreferences();
    settleAll();
  }
  // Opened with a template id, the panel closes after a save. Opened without one it stays, as a
  // later test shows.
  openEditor(QString::fromStdString(beta));
  tick("graphs_ratios");
  click(QStringLiteral("reportTemplateSection.save"));
  settleAll();
  const auto patches = presetWrites("PATCH", beta);
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(patches[0]["data"]["attributes"].value("graphs_ratios", false), true);
  EXPECT_TRUE(toastShown("Report template updated successfully."));
  EXPECT_FALSE(stackNames().contains(routes::preferences)) << "the panel closed";
  EXPECT_EQ(currentRoute(), routes::patientSearch);
}

TEST_F(ReportTemplateSectionTest, UnsavedChangesAskBeforeAnotherTemplateAndTheSlotSavesTheSelectedOne) {
  const std::string alpha = putPreset("Alpha", false);
  const std::string beta = putPreset("Beta", false, {"photos"});
  openEditor();
  ASSERT_EQ(currentName(), "Alpha");
  tick("scan_summary");
  settleAll();
  EXPECT_EQ(caption(), "Unsaved changes");
  EXPECT_TRUE(panel()->hasUnsavedChanges());
  // Ticking back makes the form equal to the saved snapshot again. The caption and the panel's
  // flag follow that comparison, not the mere fact that something was clicked.
  tick("scan_summary");
  settleAll();
  EXPECT_EQ(caption(), "");
  EXPECT_FALSE(panel()->hasUnsavedChanges());

  // Continue Without Saving drops the change.
  tick("scan_summary");
  settleAll();
  // Entry 1 is Beta and entry 0 is Alpha, as the list is sorted by name.
  choose(QStringLiteral("reportTemplateSection.template"), 1);
  EXPECT_EQ(currentName(), "Alpha") << "nothing changes before the answer";
  answerAlert(QStringLiteral("Continue Without Saving"));
  settleAll();
  EXPECT_EQ(currentName(), "Beta");
  EXPECT_TRUE(ticked("photos"));
  EXPECT_FALSE(ticked("scan_summary"));
  EXPECT_FALSE(panel()->hasUnsavedChanges());
  // Nothing was sent for the template whose changes were dropped.
  EXPECT_TRUE(presetWrites("PATCH", alpha).empty());

  // Save Changes saves the template being left, then switches.
  tick("graphs_ratios");
  settleAll();
  choose(QStringLiteral("reportTemplateSection.template"), 0);
  answerAlert(QStringLiteral("Save Changes"));
  settleAll();
  // Not const, because the list is read again after the second save.
  auto patches = presetWrites("PATCH", beta);
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(patches[0]["data"]["attributes"].value("graphs_ratios", false), true);
  EXPECT_EQ(currentName(), "Alpha");
  // The switch just saved belongs to Beta; Alpha shows its own values after the change of
  // template.
  EXPECT_FALSE(ticked("graphs_ratios"));
  EXPECT_EQ(caption(), "");

  // Closing the panel asks too; its save is for the template selected now, not the first one.
  choose(QStringLiteral("reportTemplateSection.template"), 1);
  // No alert has to be answered here, because the form has no changes after the save above.
  settleAll();
  tick("notes");
  settleAll();
  panel()->closePreferences();
  answerAlert(QStringLiteral("Save Changes"));
  settleAll();
  patches = presetWrites("PATCH", beta);
  // The list covers the whole test, so the save from the alert is the second entry and the earlier
  // one is still the first.
  ASSERT_EQ(patches.size(), 2u);
  EXPECT_EQ(patches[1]["data"]["attributes"].value("notes", false), true);
  EXPECT_TRUE(presetWrites("PATCH", alpha).empty());
  EXPECT_FALSE(stackNames().contains(routes::preferences));
}

TEST_F(ReportTemplateSectionTest, LeavingTheSectionAfterTheAlertResetsTheFlagAndTheSave) {
  const std::string alpha = putPreset("Alpha", false);
  openEditor();
  tick("scan_summary");
  settleAll();
  clickSection(QStringLiteral("cover pages"));
  answerAlert(QStringLiteral("Continue Without Saving"));
  settleAll();
  EXPECT_EQ(panel()->selectedSection(), "cover pages");
  EXPECT_FALSE(panel()->hasUnsavedChanges());
  // Asks the panel to save after the section has gone. No request may follow, so the section must
  // have taken back the save it had given to the panel.
  runTask(panel()->saveChanges(), virtualTime(clock));
  settleAll();
  EXPECT_TRUE(presetWrites("PATCH", alpha).empty());
}

TEST_F(ReportTemplateSectionTest, SavingClearsTheCoverWithAnEmptyRelationAndSwitchesGraphChangesOff) {
  // Stored with graph changes on, to show that the save turns it off although nobody unticks it.
  const std::string home = putPreset("Home", false, {"graphs_graph_changes", "notes"}, cover);
  openEditor();
  auto* s = section();
  // The preview is there only after a while and settles later still; its applied template is read
  // once both have happened.
  ASSERT_TRUE(waitFor([&] { return s->preview() && !s->preview()->isSettling(); }));
  EXPECT_TRUE(s->preview()->appliedTemplate().graphsGraphChanges.value_or(false));
  EXPECT_EQ(find<views::AppDropdownField>("reportTemplateSection.cover")->fieldState()->value().toString(),
            QString::fromStdString(cover));
  choose(QStringLiteral("reportTemplateSection.cover"), QString());
  settleAll();
  EXPECT_EQ(caption(), "Unsaved changes");
  click(QStringLiteral("reportTemplateSection.save"));
  settleAll();
  const auto patches = presetWrites("PATCH", home);
  ASSERT_EQ(patches.size(), 1u);
  // The relation has to be sent with null data. Leaving it out would not match this value, and it
  // would not tell the service to clear the cover.
  EXPECT_EQ(patches[0]["data"]["relationships"]["attachment"], (Json{{"data", nullptr}}));
  // The fallback is true, so a request without this attribute fails as well.
  EXPECT_EQ(patches[0]["data"]["attributes"].value("graphs_graph_changes", true), false);
  EXPECT_EQ(patches[0]["data"]["attributes"].value("notes", false), true);
  const auto stored = standin->store().find(v1, "report-presets", home);
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->attributes["attachment_uuid"].is_null());
  // The preview follows the saved template, so the graph changes are off there too.
  EXPECT_FALSE(s->preview()->appliedTemplate().graphsGraphChanges.value_or(true));
  EXPECT_EQ(caption(), "");
  EXPECT_TRUE(ticked("notes"));
  EXPECT_TRUE(stackNames().contains(routes::preferences)) << "opened without a template id, the panel stays";
}

TEST_F(ReportTemplateSectionTest, DeletingSelectsTheFirstCustomTemplateAndTheLastLeavesTheEmptyBox) {
  putPreset("Alpha", false);
  const std::string beta = putPreset("Beta", false);
  putPreset("Standard Report", true);
  // Opened on Beta, so that deleting it forces a move to another template.
  openEditor(QString::fromStdString(beta));
  click(QStringLiteral("reportTemplateSection.delete"));
  auto* confirm = dialog<views::PreferenceReportTemplateSectionDelete>();
  ASSERT_TRUE(confirm);
  EXPECT_EQ(confirm->title()->text(), "Delete Report Template Beta");
  EXPECT_EQ(find<views::AppText>("deleteReportTemplate.text")->text(),
            "You have chosen to delete Beta report template. This action CANNOT be undone.\n\nAre you sure you want "
            "to delete this template?");
  shot(QStringLiteral("report_template_delete_dialog"), QSize(1000, 720));
  click(QStringLiteral("deleteReportTemplate.submit"));
  settleAll();
  EXPECT_EQ(sent("DELETE", "/api/v1/report-presets/" + beta).size(), 1u);
  EXPECT_TRUE(toastShown("Report template 'Beta' deleted successfully."));
  EXPECT_EQ(entries(), QStringList{"Alpha"});
  // Alpha is chosen as the first custom template, although a default template is stored as well.
  EXPECT_EQ(currentName(), "Alpha");
  click(QStringLiteral("reportTemplateSection.delete"));
  click(QStringLiteral("deleteReportTemplate.submit"));
  settleAll();
  // The default template is still there, yet the list is empty, since only custom templates are
  // offered.
  EXPECT_TRUE(entries().isEmpty());
  EXPECT_TRUE(visible("reportTemplateSection.empty"));
  EXPECT_FALSE(visible("reportTemplateSection.delete"));
}

TEST_F(ReportTemplateSectionTest, TheNameDialogChecksLengthRenamesUnnamedAndStaysOpenOnARefusal) {
  const std::string unnamed = putPreset(nullptr, false);
  openEditor();
  click(QStringLiteral("reportTemplateSection.edit"));
  auto* rename = dialog<views::PreferenceReportTemplateSectionTemplateName>();
  ASSERT_TRUE(rename);
  // Without a name the dialog shows a dash in its title and its field, while the drop-down labels
  // the same template "Template 1".
  EXPECT_EQ(rename->title()->text(), "Edit Report Template -");
  EXPECT_EQ(find<views::AppTextField>("reportTemplateName.name")->text(), "-");
  shot(QStringLiteral("report_template_rename_dialog"), QSize(1920, 1080));

  // One character over the limit of 128. The check has to stop it in the dialog, before any
  // request is sent.
  typeName(QString(129, QLatin1Char('n')));
  click(QStringLiteral("reportTemplateName.submit"));
  settleAll();
  EXPECT_EQ(find<views::AppTextField>("reportTemplateName.name")->fieldState()->errorText(),
            "Value must have a length less than or equal to 128.");
  EXPECT_TRUE(presetWrites("PATCH", unnamed).empty());

  // A refusal keeps the dialog with its error toast up beyond the usual 4 s.
  standin->scriptFaults("PATCH", "/api/v1/report-presets/" + unnamed,
                        {FaultStep::reply(500, R"({"message":"Server Error"})")});
  typeName(QString(128, QLatin1Char('n')));
  click(QStringLiteral("reportTemplateName.submit"));
  settleAll();
  // The refused request counts as well: the longest allowed name passed the dialog's check and
  // reached the service.
  EXPECT_EQ(presetWrites("PATCH", unnamed).size(), 1u) << "128 characters are sent";
  EXPECT_TRUE(dialog<views::PreferenceReportTemplateSectionTemplateName>());
  // Moves well past the 4 s, so a toast with the usual lifetime would be gone by now.
  clock.advance(10s);
  pump();
  EXPECT_TRUE(toastShown("Server Error"));
  // The refused name must not appear in the list.
  EXPECT_EQ(entries(), QStringList{"Template 1"});

  typeName(QStringLiteral("Renamed"));
  click(QStringLiteral("reportTemplateName.submit"));
  settleAll();
  EXPECT_FALSE(dialog<views::PreferenceReportTemplateSectionTemplateName>());
  EXPECT_TRUE(toastShown("Report template 'Renamed' updated successfully."));
  EXPECT_EQ(entries(), QStringList{"Renamed"});
  // Renaming a template without a name updates its record and must not create a second one.
  EXPECT_TRUE(presetWrites("POST").empty());
}

TEST_F(ReportTemplateSectionTest, TheExpandedPreviewHidesTheFormAndQuickEditsRebuildItOnce) {
  putPreset("Alpha", false, {"scan_summary"});
  openEditor();
  auto* s = section();
  ASSERT_TRUE(waitFor([&] { return s->preview() && s->preview()->pane() && !s->preview()->isSettling(); }));
  settleAll();
  shot(QStringLiteral("report_template_section"), QSize(1000, 720));
  shot(QStringLiteral("report_template_section"), QSize(1920, 1080));
  // The starting count, so that the builds caused by the ticks can be told from the first one.
  const int builds = s->preview()->pageBuilds();
  for (const char* field : {"graphs_ratios", "notes", "graphs_orb"}) {
    tick(field);
    // The ticks come 100 ms apart, and the preview is still settling after each of them. Every
    // tick therefore falls into the same wait.
    clock.advance(100ms);
    pump();
    EXPECT_TRUE(s->preview()->isSettling()) << field;
  }
  // Both conditions are needed: the count shows that the rebuild took place, and the settled state
  // that nothing more is pending.
  ASSERT_TRUE(waitFor([&] { return !s->preview()->isSettling() && s->preview()->pageBuilds() > builds; }));
  settleAll();
  // Three ticks, one build. The check after it shows that this build already includes the last
  // tick.
  EXPECT_EQ(s->preview()->pageBuilds(), builds + 1);
  EXPECT_TRUE(s->preview()->appliedTemplate().graphsOrb.value_or(false));

  click(QStringLiteral("reportPreview.expand"));
  EXPECT_TRUE(s->previewExpanded());
  EXPECT_FALSE(visible("reportTemplateSection.formColumn"));
  EXPECT_TRUE(visible("reportTemplateSection.preview"));
  shot(QStringLiteral("report_template_expanded"), QSize(1000, 720));
  // The same button leads back to the form.
  click(QStringLiteral("reportPreview.expand"));
  EXPECT_TRUE(visible("reportTemplateSection.formColumn"));
  // One switch was stored and three were ticked. Hiding the form must lose none of them.
  for (const char* field : {"scan_summary", "graphs_ratios", "notes", "graphs_orb"})
    EXPECT_TRUE(ticked(field)) << field;
}

// The round trip from the reports workspace: its edit icon opens the section on the template, and
// "Save" closes the panel back to the workspace, which takes the template (or, over a screening
// selection, keeps it as the one to return to).
TEST_F(ReportTemplateSectionTest, SaveReturnsToTheWorkspaceWithTheTemplateSelected) {
  standin->defineVisitRelations();
  standin->defineRelation("exams", "patient", {"patients", "belongsTo", "patient_uuid"});
  // Fills in the built-in preferences that have no setting yet and leaves the others as they are.
  for (const auto& p : NimbrelTenantPreferences::builtIn())
    if (settingId(p.name.toStdString()).empty()) putSetting(p.name.toUtf8().constData(), p.defaultValue.toStdString());
  const std::string patient = putPatient("Ada", "Lovelace", Json{{"gender", "F"}, {"dob", "1985-12-10"}});
  // Stores an exam with fixed readings and returns its id. Every channel gets 90 on the "l" side
  // and 100 on the "r" side, so "llu" is 90 and "rlu" is 100.
  const auto exam = [&](bool screening, const char* at) {
    Json attributes{{"method", "source"}, {"screening_mode", screening}, {"patient_uuid", patient}};
    for (const char* channel : {"lu", "pc", "ht", "si", "te", "li", "sp", "lr", "ki", "bl", "gb", "st"}) {
      attributes[std::string("l") + channel] = 90;
      attributes[std::string("r") + channel] = 100;
    }
    const std::string id = standin->put(v1, "exams", attributes);
    // The creation time is set by hand, which puts the visit one day after the screening exam.
    standin->store().setCreatedAt(v1, "exams", id, at);
    return id;
  };
  const std::string visit = exam(false, "2025-10-30T10:00:00.000000Z");
  const std::string screening = exam(true, "2025-10-29T10:00:00.000000Z");
  putPreset("Standard Report", true, {"graphs_baseline"});
  putPreset("Screening Report", true, {"scan_summary"});
  const std::string home = putPreset("Home Care Handout", false, {"notes"}, cover);
  auto record = std::make_shared<Patient>();
  record->id = QString::fromStdString(patient);
  record->firstName = QStringLiteral("Ada");
  record->lastName = QStringLiteral("Lovelace");
  record->gender = QStringLiteral("F");
  container->notifier(providers::currentPatientProvider).set(record);
  // Filled by the factory below each time the route is built, which gives the test access to the
  // workspace's model.
  views::reports::ReportsWorkspace* workspace = nullptr;
  routerView->setFactory(routes::reports, [&](const views::AppRouter::Entry& entry, QWidget* parent) {
    workspace = new views::reports::ReportsWorkspace(
        context, [] {}, entry.location.query, parent);
    return workspace;
  });
  struct Case {
    const char* name;
    std::string exam;
    QString selectedAfter;
    const char* ticked;
    // A pointer to the member, so that each case can name the switch to check in the returned
    // template.
    std::optional<bool> ReportPreset::*flag;
  };
  // Both cases edit the same stored template, and the first one's change stays. They tick
  // different switches, since a second tick of the same one would turn it off again.
  for (const Case& c :
       {Case{"a visit's graph", visit, QStringLiteral("Home Care Handout"), "graphs_ratios",
             &ReportPreset::graphsRatios},
        Case{"a screening graph", screening, QStringLiteral("Screening Report"), "photos", &ReportPreset::photos}}) {
    SCOPED_TRACE(c.name);
    context.ui.navigator->pushNamed(routes::reports,
                                    {{QStringLiteral("selected-exam"), QString::fromStdString(c.exam)}});
    ASSERT_TRUE(waitFor([&] { return workspace && workspace->model().selectedTemplate(); }));
    settleAll();
    // Over a screening graph the workspace lists no templates, so its model opens the editor.
    if (workspace->model().isScreening())
      spawn(
          views::reports::ReportsWorkspaceModel::openTemplateEditor(&workspace->model(), QString::fromStdString(home)));
    else click(QStringLiteral("reportElements.edit.") + QString::fromStdString(home));
    ASSERT_TRUE(waitFor([&] { return section() && section()->displayed(); }));
    EXPECT_EQ(currentName(), "Home Care Handout");
    tick(c.ticked);
    click(QStringLiteral("reportTemplateSection.save"));
    ASSERT_TRUE(waitFor([&] { return !stackNames().contains(routes::preferences); }));
    settleAll();
    EXPECT_TRUE(toastShown("Report template updated successfully."));
    EXPECT_EQ(currentRoute(), routes::reports);
    const auto& model = workspace->model();
    // For the visit this is the edited template itself. For the screening graph the selection
    // stays on "Screening Report", although another template was edited.
    EXPECT_EQ(model.selectedTemplate()->name, c.selectedAfter);
    // Over a screening graph the edited template is held aside as the one to return to, so the
    // saved switch is looked for there.
    const ReportPreset& edited = model.isScreening() ? *model.templateBeforeScreening() : *model.selectedTemplate();
    EXPECT_EQ(edited.id, QString::fromStdString(home));
    EXPECT_TRUE((edited.*c.flag).value_or(false)) << "the workspace has the saved switches";
    // Leaves the workspace, so that the next case opens a new one for its own exam.
    router.pop();
    settleAll();
  }
}

}  // namespace
}  // namespace vx::test
