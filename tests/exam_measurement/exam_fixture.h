#pragma once

// The fixture of the exam suites: the stand-in as the clinic's service with the built-in tenant
// settings and one patient, the probe driver on the simulated central (with the application's
// automatic probe) on virtual time, and recording fakes of everything the exam shows: the router,
// toasts, the loading overlay, alerts, voice prompts, the probe-name dialog, the firmware offer and
// the reference images.

#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "probe_provider_test.h"
#include "providers/extensions/probe_firmware_alert_host.h"
#include "providers/extensions/reference_image_source.h"
#include "support/hook_scope.h"
#include "exam_flow/exam_ui.h"
#include "exam_flow/probe_name_dialog.h"

namespace vx::test {

class RecordingNavigator final : public providers::Navigator {
public:
  // "go graphing", "push popover/probes-list", "pop", with "?k=v" for each query parameter.
  QStringList moves;
  providers::RouteQuery query;  // of the page on top
  void goNamed(const QString& name, const providers::RouteQuery& q = {}) override { record("go ", name, q); }
  void pushNamed(const QString& name, const providers::RouteQuery& q = {}) override { record("push ", name, q); }
  bool pop() override {
    moves << QStringLiteral("pop");
    return true;
  }
  std::optional<QString> queryParameter(const QString& key) const override;

private:
  void record(const char* verb, const QString& name, const providers::RouteQuery& q);
};

class RecordingToasts final : public providers::Toasts {
public:
  struct Toast {
    bool error;
    QString message;
    int seconds;
  };
  std::vector<Toast> shown;
  int hidden = 0;
  void showTips(const QString& message, int seconds = 3) override { shown.push_back({false, message, seconds}); }
  void showError(const QString& message, int seconds = 4) override { shown.push_back({true, message, seconds}); }
  void hideCurrent() override { ++hidden; }
  QStringList errors() const;
  QStringList tips() const;
};

class RecordingOverlay final : public providers::Loading {
public:
  QStringList events;  // the messages shown, "dismiss" for each dismissal
  std::optional<QString> current;
  void show(const QString& message) override {
    events << message;
    current = message;
  }
  void dismiss() override {
    events << QStringLiteral("dismiss");
    current.reset();
  }
};

class RecordingAlerts final : public providers::Alerts, public exam::ExamDialogs {
public:
  struct Alert {
    providers::AppAlertRequest request;
    bool open = true;
  };
  std::vector<Alert> alerts;
  std::vector<std::pair<QString, QString>> warnings;  // message, title
  int probeNotFound = 0;
  struct ModeConfirmation {
    providers::ExamMode mode;
    bool keepScreeningMode;
    std::function<void()> onSwitch;
  };
  std::vector<ModeConfirmation> modeConfirmations;

  void showAppAlert(providers::AppAlertRequest alert) override { alerts.push_back({std::move(alert)}); }
  void showWarningAlert(const QString& message, const QString& title) override {
    warnings.emplace_back(message, title);
  }
  void showProbeNotFound() override { ++probeNotFound; }
  void showChangeModeConfirmation(providers::ExamMode mode, bool keep, std::function<void()> onSwitch) override {
    modeConfirmations.push_back({mode, keep, std::move(onSwitch)});
  }
  // Presses a button of the newest open alert that has it: its callback, then the alert closes.
  void press(const QString& button);
};

class RecordingPrompts final : public exam::VoicePrompts {
public:
  QStringList played;  // the point text or prompt name, with " (beginning)" for an exam's first
  std::vector<milliseconds> at;  // when each was played, on the monotonic clock
  QCoro::Task<> play(QString pointOrPrompt, bool beginningExam = false) override {
    played << pointOrPrompt + (beginningExam ? QStringLiteral(" (beginning)") : QString());
    at.push_back(vx::clock().elapsed());
    co_return;
  }
  // When `prompt` was played last.
  milliseconds playedAt(const QString& prompt) const {
    const qsizetype i = played.lastIndexOf(prompt);
    return i < 0 ? milliseconds(0) : at[std::size_t(i)];
  }
};

class RecordingNameDialogs final : public exam::ProbeNameDialogHost {
public:
  bool root = true;
  std::vector<std::shared_ptr<exam::ProbeNameDialog>> opened;
  int closed = 0;
  bool hasRootContext() const override { return root; }
  void open(std::shared_ptr<exam::ProbeNameDialog> dialog) override { opened.push_back(std::move(dialog)); }
  void close(const exam::ProbeNameDialog& dialog) override;
  bool isOpen(const exam::ProbeNameDialog& dialog) const;

private:
  std::vector<const exam::ProbeNameDialog*> closed_;
};

// The firmware offer's host: records its alerts, draws frames at once.
class RecordingFirmwareHost final : public providers::ProbeFirmwareAlertHost {
public:
  struct Alert {
    DialogId id;
    providers::AppAlertRequest request;
    bool open = true;
  };
  std::vector<Alert> alerts;
  QObject* rootContext() override { return &root; }
  DialogId showAppAlert(QObject*, providers::AppAlertRequest request) override {
    alerts.push_back({++lastId, std::move(request)});
    return lastId;
  }
  DialogId showProbeFirmwareUpgradeDialog(QObject*, providers::ProbeFirmwareUpgradeDialogRequest) override {
    return ++lastId;
  }
  void close(DialogId id) override {
    for (auto& a : alerts)
      if (a.id == id) a.open = false;
  }
  void afterFrame(std::function<void()> callback) override { callback(); }
  int openCount() const;
  void press(const QString& button);

  QObject root;
  DialogId lastId = 0;
};

// Reference images without a database: every name loads an empty picture (or the drawer's
// picture, when a test sets one), and is recorded.
class RecordingImages final : public providers::ReferenceImageSource {
public:
  mutable QStringList names;
  const providers::ReferenceImageSource* drawer = nullptr;
  QCoro::Task<ReferenceImage> load(QString name) const override;
};

// Lines the logger writes, as "LEVEL: message" (debug lines included while it lives).
class LogLines {
public:
  LogLines();
  ~LogLines();
  QStringList lines;
  bool has(const QString& line) const { return lines.contains(line); }
};

class ExamTest : public ProbeProviderTest {
protected:
  void SetUp() override;
  void TearDown() override;
  std::vector<state::ProviderOverride> providerOverrides() override;

  // The built-in tenant settings on the stand-in, with these values in place of their defaults
  // (nullopt: the setting is left out); call before anything reads the settings.
  void seedPreferences(const std::map<std::string, std::optional<std::string>>& overrides = {});
  // Changes one seeded setting (nullopt: no value) and loads the settings again.
  void setPreference(const std::string& name, const std::optional<std::string>& value);
  // A patient on the stand-in, opened as the current patient.
  void openPatient();
  // A clinic record of a probe.
  std::string clinicProbe(const QString& serial, const QString& name);
  // The application's automatic simulated probe.
  probe::SimulatedProbe& automaticProbe();

  exam::ExamUi ui();

  // Lets virtual time pass in steps until `done` holds (false when `limit` passed first). Each
  // step gives the event loop a moment of wall time, and time does not move while a request the
  // stand-in has received is not answered.
  bool advanceUntil(const std::function<bool()>& done, milliseconds limit, milliseconds step = milliseconds(200));
  void advance(milliseconds time, milliseconds step = milliseconds(100));
  // Loads the tenant settings and the clinic's probes and keeps them loaded.
  void loadLists();

  // One touch of a probe without automatic readings: readings every 100 ms for `held` at
  // `pressure` (a reading of `resistance`, or `readings` one after another), then lifted.
  void touch(probe::SimulatedProbe& probe, int resistance, int pressure, milliseconds held,
             milliseconds interval = milliseconds(100));
  void lift(probe::SimulatedProbe& probe);

  // The bodies of the POSTs and PATCHes of "exams".
  std::vector<Json> examPosts() const;
  std::vector<Json> examPatches() const;

  std::string patientId;
  std::map<std::string, std::string> preferenceIds;
  RecordingNavigator navigator;
  RecordingToasts toasts;
  RecordingOverlay overlay;
  RecordingAlerts alerts;
  RecordingPrompts prompts;
  RecordingNameDialogs nameDialogs;
  RecordingFirmwareHost firmwareHost;
  RecordingImages images;
  std::unique_ptr<LogLines> log;
  std::vector<SubscriptionPtr> kept;
};

// The attribute of a JSON:API body ({"data": {"attributes": ...}}), null when absent.
Json attribute(const Json& body, const char* name);

}  // namespace vx::test
