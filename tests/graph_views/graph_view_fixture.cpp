#include "graph_view_fixture.h"

#include <QApplication>

#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/paginated_current_exam_provider.h"
#include "providers/paginated_exams_direction_provider.h"
#include "standin_preferences.h"
#include "utils/sqlite/database_settings.h"
#include "views/shared/toasts/toast_layer.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::test {

void GraphViewTest::SetUp() {
  StandinTest::SetUp();
  harness.awaitAlso([this] { awaitQuiet(); });
  assets_.emplace(&setAssetBundleRoot, QStringLiteral(VX_DATA_DIR), std::nullopt);
  // providerOverrides is virtual and is called here rather than in a constructor, so a derived
  // fixture's overrides take effect. They must not rely on the window or the seeded ids, which do
  // not exist yet.
  container = std::make_unique<state::ProviderContainer>(providerOverrides());
  window = std::make_unique<QWidget>();
  // The same window size that writeFigurePdf computes its screen scale for.
  window->resize(1280, 720);
  router = new views::AppRouter(window.get());
  router->goNamed(QStringLiteral("graphing"));
  toasts = new views::ToastLayer(window.get());
  ports = std::make_unique<views::KitPorts>(router, window.get(), nullptr, views::KitPorts::AlertPresenter{});
  // The last entry is the linking key: for belongsTo it sits on the exam itself, as in the
  // readings below, for hasMany on the related record, as in seedOverride.
  standin->defineRelation("exams", "patient", {"patients", "belongsTo", "patient_uuid"});
  standin->defineRelation("exams", "imbalance-overrides", {"exam-imbalance-overrides", "hasMany", "exam_uuid"});
  // The reply only echoes the id with empty attributes and stores nothing, so the effect of an
  // override is checked through the captured request, see overridePatches.
  standin->setAction("exams", "override-imbalance", [](const standin::CapturedRequest&, const std::string& id) {
    return standin::RouteReply{200, Json{{"data", {{"type", "exams"}, {"id", id}, {"attributes", Json::object()}}}}};
  });
  patientId = standin->put("api/v1", "patients",
                           Json{{"first_name", "Ada"},
                                {"last_name", "Lowe"},
                                {"gender", "F"},
                                {"dob", "1980-04-02"},
                                {"skin_tone", "light"}});
  // Every channel about 100, LU well below and HT well above the mean.
  Json readings{{"patient_uuid", patientId}, {"method", "source"}, {"screening_mode", false}};
  // Keys join side and channel, such as "llu" or "rht". Left values are 100, 30 for LU and 175 for
  // HT, the right ones 2 higher, which averages about 101 over the 24 readings. Tests count on
  // exactly these two channels standing out.
  for (const char* side : {"l", "r"})
    for (const char* channel : {"lu", "pc", "ht", "si", "te", "li", "sp", "lr", "ki", "bl", "gb", "st"}) {
      const std::string key = std::string(side) + channel;
      int value = 100 + (side[0] == 'l' ? 0 : 2);
      if (std::string(channel) == "lu") value = 30 + (side[0] == 'l' ? 0 : 2);
      if (std::string(channel) == "ht") value = 175 + (side[0] == 'l' ? 0 : 2);
      readings[key] = value;
    }
  examId = standin->put("api/v1", "exams", readings);
  // A fixed creation time keeps anything that shows or sorts by it the same from run to run.
  standin->store().setCreatedAt("api/v1", "exams", examId, "2024-03-05T15:30:00.000000Z");
}

void GraphViewTest::TearDown() {
  for (auto& k : kept) k->cancel();
  kept.clear();
  window.reset();
  // Objects handed to deleteLater wait for an event loop that may not run again, so they are
  // deleted here while the container still exists.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  container.reset();
  assets_.reset();
  StandinTest::TearDown();
}

// Seed before openExam, which already waits for the preferences to load.
void GraphViewTest::seedPreferences(const std::map<std::string, std::optional<std::string>>& overrides) {
  putBuiltInPreferences(*standin, overrides);
}

void GraphViewTest::seedOverride(const std::string& meridian, const std::optional<std::string>& state,
                                 const std::optional<std::string>& eamState, const std::string& originalState) {
  Json o{{"exam_uuid", examId}, {"meridian", meridian}, {"original_state", originalState}};
  // An absent state is stored as an explicit null rather than by leaving the key out. Both
  // branches are Json because a conditional expression needs one common type.
  o["state"] = state ? Json(*state) : Json(nullptr);
  o["eam_state"] = eamState ? Json(*eamState) : Json(nullptr);
  standin->put("api/v1", "exam-imbalance-overrides", o);
}

std::shared_ptr<const Exam> GraphViewTest::openExam() {
  Patient patient = run(Patient().fetchById(QString::fromStdString(patientId)));
  // Patient and exam id are set before the first listener is added, so providers that read them
  // start with both in place.
  container->notifier(providers::currentPatientProvider).set(std::make_shared<const Patient>(std::move(patient)));
  container->notifier(providers::currentExamIdProvider).set(QString::fromStdString(examId));
  // The callbacks do nothing; the subscriptions themselves matter, and `kept` holds them until
  // TearDown cancels them.
  kept.push_back(container->listen(providers::paginatedCurrentExamProvider, nullptr, [] {}));
  kept.push_back(container->listen(providers::paginatedExamsDirectionProvider, nullptr, [] {}));
  kept.push_back(container->listen(providers::databasePreferencesProvider, nullptr, [] {}));
  (void)run(container->future(providers::databasePreferencesProvider));
  auto exam = run(container->future(providers::paginatedCurrentExamProvider));
  return exam;
}

TenantPreferences GraphViewTest::preferences() {
  const auto map = run(container->future(providers::databasePreferencesProvider));
  return map ? *map : TenantPreferences{};
}

// Needs openExam first. The patient is a copy of the one attached to the loaded exam, not the
// current patient provider's, and is null when the exam has none.
std::shared_ptr<const GraphDataBuilder> GraphViewTest::analyse(bool eamFlag) {
  const auto exam = run(container->future(providers::paginatedCurrentExamProvider));
  const auto patient = exam && exam->patient ? std::make_shared<const Patient>(*exam->patient) : nullptr;
  return std::make_shared<const GraphDataBuilder>(eamFlag, exam, patient, preferences(),
                                                  GraphDataFlags{.includeBaseline = true,
                                                                 .includeByElement = true,
                                                                 .includeEnergyCycle = true,
                                                                 .includeHorary = true,
                                                                 .includeOrb = true,
                                                                 .includeYinYang = true});
}

bool GraphViewTest::spin(const std::function<bool()>& done, int ms) {
  return harness.settleNow(done, std::chrono::milliseconds(ms));
}

void GraphViewTest::settle() { harness.settle(); }

// Alternates between two kinds of waiting until `done` holds: timers due soon are reached by
// moving the virtual clock, anything else by waiting in real time.
bool GraphViewTest::settleOnFrames(const std::function<bool()>& done) {
  // Frames and the screens' own timers are moved through on virtual time; what is far off (the
  // requests' time-outs) is not: the stand-in's answers are awaited on wall time instead.
  constexpr std::chrono::milliseconds soon{1000};
  // With 5000 ms elapsed, a timer due at 5016 counts as soon and one due at 35000 does not. An
  // overdue timer gives a negative difference, also counts, and is advanced by 0 below.
  const auto dueSoon = [&] { return clock.nextDue() && *clock.nextDue() - clock.elapsed() <= soon; };
  // The limit ends the loop when timers keep re-arming themselves and `done` never holds.
  for (int round = 0; round < 5000; ++round) {
    harness.settle();
    if (done()) return true;
    if (dueSoon()) {
      harness.advance(std::max(*clock.nextDue() - clock.elapsed(), std::chrono::milliseconds(0)));
      continue;
    }
    // Also wakes when a timer comes near, since an answer may start one that only the next round
    // can advance.
    if (!harness.settleNow([&] { return done() || dueSoon(); })) return false;
  }
  return done();
}

// Counts the list path alone, not requests for a single exam, and over everything captured so far;
// to see one reload, compare the counts before and after it.
std::size_t GraphViewTest::examListFetches() const {
  std::size_t n = 0;
  for (const auto& r : standin->requests())
    if (r.method == "GET" && r.path == "/api/v1/exams") ++n;
  return n;
}

std::vector<standin::CapturedRequest> GraphViewTest::overridePatches() const {
  std::vector<standin::CapturedRequest> out;
  for (const auto& r : standin->requests())
    if (r.method == "PATCH" && r.path == "/api/v1/exams/" + examId + "/vx-actions/override-imbalance") out.push_back(r);
  return out;
}

QStringList GraphViewTest::toastMessages() const {
  QStringList out;
  for (auto* t : toasts->toasts()) out << t->message();
  return out;
}

QImage GraphViewTest::screenshot(const QString& name) {
  harness.processEvents();
  harness.expectEveryFocusableNamed(window.get());
  return harness.screenshot(window.get(), QStringLiteral("graph_views"), name);
}

// The context only borrows its pointers, so views built from it must be gone before TearDown
// resets the container. Loading and dialogs are null here.
views::ScreenContext GraphViewTest::context() {
  return views::ScreenContext{.container = container.get(),
                              .router = router,
                              .services = services.get(),
                              .loading = nullptr,
                              .dialogs = nullptr,
                              .clock = &clock,
                              .ui = ports->ports()};
}

}  // namespace vx::test
