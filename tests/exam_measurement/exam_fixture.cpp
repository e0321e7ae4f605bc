#include "exam_fixture.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include "data_layer/models/patient.h"
#include "providers/current_patient_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/extensions/probe_firmware_update_alert.h"
#include "providers/probe_finished_provisioning_provider.h"
#include "providers/probe_firmware_alert_host_provider.h"
#include "providers/probes_list_provider.h"
#include "standin_preferences.h"
#include "support/event_loop.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::test {

using namespace std::chrono_literals;

// Reads `query`, which a test fills itself; goNamed() and pushNamed() only record their
// parameters. The first match wins when a key occurs twice.
std::optional<QString> RecordingNavigator::queryParameter(const QString& key) const {
  for (const auto& [k, v] : query)
    if (k == key) return v;
  return std::nullopt;
}

// The verb brings its own trailing space. Each parameter gets its own "?", so two of them read
// "push page?a=1?b=2".
void RecordingNavigator::record(const char* verb, const QString& name, const providers::RouteQuery& q) {
  QString move = QString::fromLatin1(verb) + name;
  for (const auto& [k, v] : q) move += QLatin1Char('?') + k + QLatin1Char('=') + v;
  moves << move;
}

QStringList RecordingToasts::errors() const {
  QStringList out;
  for (const Toast& t : shown)
    if (t.error) out << t.message;
  return out;
}

QStringList RecordingToasts::tips() const {
  QStringList out;
  for (const Toast& t : shown)
    if (!t.error) out << t.message;
  return out;
}

// Searches from the newest alert back and skips closed ones. The alert is marked closed before its
// callback runs, so a callback that looks at it finds it closed. A button without a callback still
// counts as pressed, and a button nobody has fails the test without ending it.
void RecordingAlerts::press(const QString& button) {
  for (auto it = alerts.rbegin(); it != alerts.rend(); ++it) {
    if (!it->open) continue;
    if (it->request.cancelButtonText == button) {
      it->open = false;
      if (it->request.onCancel) it->request.onCancel();
      return;
    }
    if (it->request.confirmButtonText == button) {
      it->open = false;
      if (it->request.onConfirm) it->request.onConfirm();
      return;
    }
  }
  ADD_FAILURE() << "no open alert has the button " << button.toStdString();
}

// Dialogs are told apart by address. `opened` shares ownership of them, so an address is not
// reused while its dialog is listed there.
void RecordingNameDialogs::close(const exam::ProbeNameDialog& dialog) {
  ++closed;
  closed_.push_back(&dialog);
}

// Means "not closed yet": a dialog that was never opened also counts as open.
bool RecordingNameDialogs::isOpen(const exam::ProbeNameDialog& dialog) const {
  return std::find(closed_.begin(), closed_.end(), &dialog) == closed_.end();
}

int RecordingFirmwareHost::openCount() const {
  int n = 0;
  for (const auto& a : alerts) n += a.open ? 1 : 0;
  return n;
}

void RecordingFirmwareHost::press(const QString& button) {
  for (auto it = alerts.rbegin(); it != alerts.rend(); ++it) {
    if (!it->open) continue;
    const bool cancel = it->request.cancelButtonText == button;
    // The cancel button wins if both buttons carry the same text.
    if (!cancel && it->request.confirmButtonText != button) continue;
    it->open = false;
    if (cancel && it->request.onCancel) it->request.onCancel();
    if (!cancel && it->request.onConfirm) it->request.onConfirm();
    return;
  }
  ADD_FAILURE() << "no open firmware alert has the button " << button.toStdString();
}

// Records the name before loading, so a request shows in `names` even if the load fails. Without a
// drawer the result has a name but no picture bytes.
QCoro::Task<ReferenceImage> RecordingImages::load(QString name) const {
  names << name;
  if (drawer) {
    auto drawn = drawer->load(std::move(name));
    co_return co_await std::move(drawn);
  }
  ReferenceImage image;
  image.name = name;
  co_return image;
}

namespace {

// The message handler is a plain function, so it reaches the capture through this pointer. There
// is room for one LogLines at a time.
LogLines* activeLines = nullptr;
QtMessageHandler previousHandler = nullptr;

// Keeps lines of the "vx.log" category to itself and passes the others on to the handler installed
// before, so Qt's own warnings still appear.
void captureLine(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (activeLines && context.category && QByteArray(context.category) == "vx.log") {
    const char* level = type == QtCriticalMsg  ? "ERROR"
                        : type == QtWarningMsg ? "WARN"
                        : type == QtDebugMsg   ? "DEBUG"
                                               : "INFO";
    activeLines->lines << QString::fromLatin1(level) + QStringLiteral(": ") + text;
    return;
  }
  if (previousHandler) previousHandler(type, context, text);
}

}  // namespace

LogLines::LogLines() {
  QLoggingCategory::setFilterRules(QStringLiteral("vx.log.debug=true\nvx.log.info=true"));
  // Set before the handler is installed, so the handler has a target from its first line.
  activeLines = this;
  previousHandler = qInstallMessageHandler(captureLine);
}

LogLines::~LogLines() {
  // The earlier handler returns before the pointer is cleared, so new messages no longer come
  // here.
  qInstallMessageHandler(previousHandler);
  activeLines = nullptr;
  QLoggingCategory::setFilterRules(QString());
}

void ExamTest::SetUp() {
  ProbeProviderTest::SetUp();
  log = std::make_unique<LogLines>();
  container->notifier(providers::probeFirmwareAlertHostProvider).set(&firmwareHost);
  // Released with the exam screen, which watches it: kept here as the screen would.
  kept.push_back(container->listen(providers::probeFinishedProvisioningProvider, nullptr, [] {}));
}

std::vector<state::ProviderOverride> ExamTest::providerOverrides() {
  // Passes the address of the fixture's own member, so a test can still set `images.drawer` after
  // the container is built.
  return {state::overrideWith(providers::referenceImageSourceProvider, &images)};
}

// The dialogs and the session guard need the container, and the subscriptions are cancelled before
// the base fixture tears down. The log goes last, so it still catches lines written during the
// teardown.
void ExamTest::TearDown() {
  providers::dismissFirmwareAlertDialogs(*container);
  providers::clearProbeFirmwareAlertSessionGuard(container.get());
  for (auto& k : kept) k->cancel();
  kept.clear();
  nameDialogs.opened.clear();
  ProbeProviderTest::TearDown();
  log.reset();
}

void ExamTest::seedPreferences(const std::map<std::string, std::optional<std::string>>& overrides) {
  // Keeps the ids of the stored records, which setPreference() needs to find them again.
  for (const auto& [name, id] : putBuiltInPreferences(*standin, overrides)) preferenceIds[name] = id;
}

// Works only for settings seeded before; at() throws for others. After the store is changed, the
// provider is invalidated and awaited, so the new value is loaded on return.
void ExamTest::setPreference(const std::string& name, const std::optional<std::string>& value) {
  auto stored = standin->store().find("api/v1", "preferences", preferenceIds.at(name));
  ASSERT_TRUE(stored);
  stored->attributes["value"] = value ? Json(*value) : Json(nullptr);
  standin->store().update(*stored);
  container->invalidate(providers::databasePreferencesProvider);
  (void)next(providers::databasePreferencesProvider);
}

void ExamTest::openPatient() {
  patientId = standin->put("api/v1", "patients",
                           Json{{"first_name", "Ada"},
                                {"last_name", "Lowe"},
                                {"gender", "F"},
                                {"dob", "1980-04-02"},
                                {"skin_tone", "light"}});
  // Fetched through the application's own model, so the current patient is what the service
  // returns, id included.
  Patient patient = run(Patient().fetchById(QString::fromStdString(patientId)));
  container->notifier(providers::currentPatientProvider).set(std::make_shared<const Patient>(std::move(patient)));
}

std::string ExamTest::clinicProbe(const QString& serial, const QString& name) {
  return standin->put("api/v1", "probes",
                      Json{{"friendly_name", name.toStdString()},
                           {"serial_number", serial.toStdString()},
                           {"firmware_version", "0056"}});
}

probe::SimulatedProbe& ExamTest::automaticProbe() { return *central().probe(QStringLiteral("5E:00:00:00:00:01")); }

exam::ExamUi ExamTest::ui() {
  // `alerts` appears twice because it implements both the application alerts and the exam dialogs.
  // The pointers lead to fixture members, so the result must not outlive the test.
  return exam::ExamUi{&navigator, &toasts, &alerts, &overlay, &alerts, &prompts, &nameDialogs};
}

// Tests `done` before moving time, so a limit of 0 still checks once. Time moves in whole steps:
// with a limit of 500 ms and a step of 200 ms it checks at 0, 200, 400 and 600 ms and then gives
// up. The step must be above zero.
bool ExamTest::advanceUntil(const std::function<bool()>& done, milliseconds limit, milliseconds step) {
  for (milliseconds t{0};; t += step) {
    awaitQuiet();
    if (done()) return true;
    if (t >= limit) return false;
    clock.advance(step);
  }
}

void ExamTest::advance(milliseconds time, milliseconds step) {
  advanceUntil([] { return false; }, time - step, step);
}

void ExamTest::loadLists() {
  // The listeners come first and stay in `kept`, so both providers remain in use until TearDown()
  // cancels them.
  kept.push_back(container->listen(providers::databasePreferencesProvider, nullptr, [] {}));
  kept.push_back(container->listen(providers::probesListProvider, nullptr, [] {}));
  (void)next(providers::databasePreferencesProvider);
  (void)next(providers::probesListProvider);
}

void ExamTest::touch(probe::SimulatedProbe& probe, int resistance, int pressure, milliseconds held,
                     milliseconds interval) {
  // For 300 ms held at an interval of 100 ms, readings go out at 0, 100 and 200 ms and the lift
  // follows at 300 ms. The lift adds another 100 ms.
  for (milliseconds t{0}; t < held; t += interval) {
    probe.sendReading(resistance, pressure);
    clock.advance(interval);
  }
  lift(probe);
}

void ExamTest::lift(probe::SimulatedProbe& probe) {
  probe.sendReading(0, 0);
  clock.advance(100ms);
}

std::vector<Json> ExamTest::examPosts() const {
  std::vector<Json> out;
  for (const auto& r : sent("POST", "/api/v1/exams")) out.push_back(r.jsonBody());
  return out;
}

std::vector<Json> ExamTest::examPatches() const {
  std::vector<Json> out;
  // A PATCH path ends in the exam's id, so it is matched by its beginning; rfind() from position 0
  // looks nowhere else.
  for (const auto& r : standin->requests())
    if (r.method == "PATCH" && r.path.rfind("/api/v1/exams/", 0) == 0) out.push_back(r.jsonBody());
  return out;
}

// A missing level, a missing attribute and a stored null all give null, so callers cannot tell
// them apart.
Json attribute(const Json& body, const char* name) {
  if (!body.contains("data") || !body["data"].contains("attributes")) return nullptr;
  const Json& attributes = body["data"]["attributes"];
  return attributes.contains(name) ? attributes[name] : Json(nullptr);
}

}  // namespace vx::test
