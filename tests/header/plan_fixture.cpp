#include "plan_fixture.h"

#include "standin_preferences.h"

#include "providers/current_section_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/newest_exam_provider.h"
#include "providers/newest_exam_without_screening_mode_provider.h"
#include "providers/route_names.h"
#include "utils/app_state_globals.h"
#include "views/router/router_view.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/quill_editor/widgets/quill_canvas.h"
#include "views/screens/drawers/notes_popover_templates.h"
#include "views/screens/drawers/treatment_note_popover.h"
#include "views/screens/drawers/treatment_plan_popover.h"

using namespace std::chrono_literals;

namespace vx::test {

// The relations are defined before the first page loads, so that its requests already find them.
void PlanTest::SetUp() {
  HeaderTest::SetUp();
  standin->definePlanRelations();
  standin->defineLibraryRelations();
  defineReferenceRelations();
  // The analysis reads the clinic's settings: the built-in ones beside those the fixture put.
  putBuiltInPreferences(*standin, {{"custom_field_name", std::nullopt},
                                   {"show_photos_in_patient_list", std::nullopt},
                                   {"bypass_privacy_warning_alert", std::nullopt},
                                   {"default_skin_tone", std::nullopt}});
  standin->defineRelation("exams", "patient", {"patients", "belongsTo", "patient_uuid"});
  standin->defineRelation("exams", "imbalance-overrides", {"exam-imbalance-overrides", "hasMany", "exam_uuid"});
  routerView->setFactory(routes::treatmentPlan, [this](const views::AppRouter::Entry& entry, QWidget* parent) {
    return new views::TreatmentPlanPopover(context, entry.location.query, parent);
  });
  routerView->setFactory(routes::treatmentNote, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::TreatmentNotePopover(context, parent);
  });
  routerView->setFactory(routes::noteTemplates, [this](const views::AppRouter::Entry& entry, QWidget* parent) {
    return new views::NotesPopoverTemplates(context, entry.arguments.value("type").toString(), parent);
  });
  // The order matters: the plan needs the patient's id, and both have to exist before the office
  // visit page asks for them.
  patientId = openPatient("Ada", "Lovelace");
  planId = putPlan(0);
  setSection(section::patientRecords);
  goTo("office-visit");
}

// Counted in steps of 24 hours from the fixture's clock, not the machine's, so "today" stays in
// step with what the application takes for now. Negative days lie in the past.
std::string PlanTest::dayText(int days) const {
  return Timestamp::utc(clock.now() + std::chrono::hours(24 * days)).toIsoString();
}

std::string PlanTest::putPlan(int daysAgo, Json extra) {
  Json attributes{{"patient_uuid", patientId}, {"locked", false}, {"created_at", dayText(-daysAgo)}};
  // Laid over the defaults key by key, so a test can replace any of them, the creation time
  // included.
  for (auto& [k, v] : extra.items()) attributes[k] = v;
  return standin->put("api/v1", "treatment-plans", std::move(attributes));
}

// Without attributes a body point marked on both sides and treated in the office. Given attributes
// replace the defaults, even the plan's id.
std::string PlanTest::putPoint(Json attributes, std::optional<std::string> plan) {
  Json point{{"treatment_plan_uuid", plan.value_or(planId)},
             {"item_type", "body"},
             {"left", true},
             {"right", true},
             {"treat_at_home", false},
             {"treated_in_office", true},
             {"sort_order", 0},
             {"divergent_sort_order", 0}};
  for (auto& [k, v] : attributes.items()) point[k] = v;
  return standin->put("api/v1", "treatment-plan-points", std::move(point));
}

std::string PlanTest::putExam(const std::vector<std::string>& low, const std::vector<std::string>& high, int daysAgo,
                              bool screening) {
  Json exam{{"patient_uuid", patientId}, {"method", "source"}, {"screening_mode", screening}};
  for (const char* side : {"l", "r"})
    for (const char* channel : {"lu", "pc", "ht", "si", "te", "li", "sp", "lr", "ki", "bl", "gb", "st"}) {
      // The lists name the channels in capitals, the record's keys are in small letters: "KI" in
      // `low` sets lki and rki.
      std::string upper(channel);
      for (char& c : upper) c = char(std::toupper(c));
      int value = 100;
      if (std::find(low.begin(), low.end(), upper) != low.end()) value = 30;
      // Checked after `low`, so a channel named in both lists ends up high.
      if (std::find(high.begin(), high.end(), upper) != high.end()) value = 175;
      // The right side reads 2 more than the left: a low channel has 30 and 32, a high one 175 and
      // 177.
      exam[std::string(side) + channel] = value + (side[0] == 'r' ? 2 : 0);
    }
  const std::string id = standin->put("api/v1", "exams", exam);
  // The exam's age is set in the store once the record exists.
  standin->store().setCreatedAt("api/v1", "exams", id, dayText(-daysAgo));
  return id;
}

std::string PlanTest::putLibraryItem(const std::string& category, const std::string& title, Json channel,
                                     Json imbalance) {
  // One library for each category, however many items a test puts into it.
  if (!libraries.count(category)) libraries[category] = standin->put("api/v1", "libraries", Json{{"name", category}});
  // The note editor's format: a JSON text with one insert that ends in a line break.
  const std::string description = Json::array({Json{{"insert", title + " at home\n"}}}).dump();
  // Made before the item, which refers to it by id and repeats its title, channel, imbalance and
  // description.
  const std::string snapshot = standin->put("api/v1", "library-item-snapshots",
                                            Json{{"title", title},
                                                 {"channel", channel},
                                                 {"imbalance", imbalance},
                                                 {"description", description},
                                                 {"category", category}});
  return standin->put("api/v1", "library-items",
                      Json{{"library_uuid", libraries[category]},
                           {"title", title},
                           {"channel", channel},
                           {"imbalance", imbalance},
                           {"description", description},
                           {"latest_snapshot_uuid", snapshot},
                           {"attachment_uuid", nullptr},
                           {"attachment_filename", nullptr},
                           {"attachment_extension", nullptr}});
}

// The first call for a channel makes its records, later ones return the same id, so patterns put
// in separate calls share their channel.
std::string PlanTest::meridianId(const std::string& channel) {
  // Kept in both namespaces under one id: the reference lists read the shared records, a plan's
  // foods include them as the clinic's.
  if (!meridians.count(channel)) {
    meridians[channel] = standin->put("api/landlord", "meridians", Json{{"name", channel}, {"point_count", 10}});
    standin->put("api/v1", "meridians", Json{{"name", channel}, {"point_count", 10}}, meridians[channel]);
  }
  return meridians[channel];
}

void PlanTest::putPatterns(const std::vector<std::pair<std::string, std::string>>& channelPatterns) {
  // Patterns are shared by name within one call: {"KI", "A"} and {"LU", "A"} give one pattern, two
  // meridian-patterns and a symptoms record for each of those.
  std::map<std::string, std::string> patterns;
  for (const auto& [channel, name] : channelPatterns) {
    if (!patterns.count(name)) {
      patterns[name] = standin->put("api/landlord", "patterns", Json{{"name", name}, {"description", name}});
      // Written again under the same id, as with the meridians.
      standin->put("api/v1", "patterns", Json{{"name", name}, {"description", name}}, patterns[name]);
    }
    const std::string mp = standin->put("api/landlord", "meridian-patterns",
                                        Json{{"meridian_uuid", meridianId(channel)}, {"pattern_uuid", patterns[name]}});
    standin->put("api/landlord", "meridian-pattern-symptoms",
                 Json{{"meridian_pattern_uuid", mp},
                      {"meridian_uuid", meridianId(channel)},
                      {"pattern_uuid", patterns[name]},
                      {"key_symptoms", name + " key"},
                      {"other_possible_symptoms", name + " other"}});
  }
}

void PlanTest::reloadPlan() {
  // The pages beneath keep the plan and the newest exams loaded: what a test put since is fetched
  // afresh, and the drawer opens once it is.
  const auto plan = providers::currentTreatmentPlanProvider(QString::fromStdString(patientId));
  container->invalidate(plan);
  container->invalidate(providers::newestExamProvider);
  container->invalidate(providers::newestExamWithoutScreeningModeProvider);
  // Keeps a listener on the plan until the function returns, so that the provider is in use while
  // the new fetch is waited for.
  const auto keep = container->listen(plan, nullptr, [] {});
  EXPECT_TRUE(settleUntil([&] { return !container->read(plan).isLoading(); }));
}

// Returns nullptr when the page on top is not the plan drawer; the failed expectation is recorded,
// but the test goes on and has to cope with it.
views::TreatmentPlanPopover* PlanTest::openPlan(const views::QueryParameters& query) {
  reloadPlan();
  router.pushNamed(routes::treatmentPlan, query);
  pump();
  auto* drawer = dynamic_cast<views::TreatmentPlanPopover*>(routerView->currentPage());
  EXPECT_TRUE(drawer);
  if (!drawer) return nullptr;
  // The drawer counts as loaded with its tabs or with its note of an empty plan, since a test may
  // open it on either.
  EXPECT_TRUE(settleUntil([&] {
    return drawer->findChild<QWidget*>("treatmentPlan.tabs") || drawer->findChild<QWidget*>("treatmentPlan.empty");
  }));
  // Lets the drawer finish sliding in, so that clicks meet the widgets at their final place.
  harness.advance(300ms);
  // Forgets the requests made by loading, or they would count among the test's own.
  standin->clearRequests();
  return drawer;
}

views::TreatmentNotePopover* PlanTest::openNote() {
  reloadPlan();
  router.pushNamed(routes::treatmentNote);
  pump();
  auto* drawer = dynamic_cast<views::TreatmentNotePopover*>(routerView->currentPage());
  EXPECT_TRUE(drawer);
  if (!drawer) return nullptr;
  // The note has one loaded state only, the one with the editor.
  EXPECT_TRUE(settleUntil([&] { return drawer->findChild<QWidget*>("treatmentNote.editor"); }));
  harness.advance(300ms);
  standin->clearRequests();
  return drawer;
}

// In the order they were sent. The path has to begin with `prefix`, so one that ends in
// "treatment-plan" also matches the requests for treatment-plan-points, while "treatment-plans"
// does not.
std::vector<standin::CapturedRequest> PlanTest::sent(const std::string& method, const std::string& prefix) const {
  std::vector<standin::CapturedRequest> out;
  for (const auto& r : standin->requests())
    if (r.method == method && r.path.rfind(prefix, 0) == 0) out.push_back(r);
  return out;
}

std::size_t PlanTest::writes() const {
  std::size_t n = 0;
  // Every method but GET counts as a write; the comparison adds 1 or 0.
  for (const auto& r : standin->requests()) n += r.method != "GET";
  return n;
}

void PlanTest::answer(const QString& text) {
  ASSERT_TRUE(topAlert());
  for (views::AppButton* b : topAlert()->buttons())
    if (b->shownText().compare(text, Qt::CaseInsensitive) == 0) {
      b->click();
      pump();
      // Returns at once: the click may close the alert, and the loop must not go on over its
      // buttons.
      return;
    }
  FAIL() << "no button " << text.toStdString();
}

}  // namespace vx::test
