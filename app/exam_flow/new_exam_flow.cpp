/*
 * Runs the exam screen from provider state: changes in the watched providers and the device map
 * request a frame, and frame() reads that state anew, chooses the body and starts follow-up work
 * such as probe set-up or form filling. The form hangs on the provider state, so readings pass
 * through setFieldValue() and fieldValue(). saveExam() collects them, may branch into a retest of
 * split channels, and otherwise leads to storeExam(), which writes the exam and schedules the
 * graphing screen. The coroutines can outlast the screen, so after waits they check a QPointer or
 * the exam token.
 */
#include "exam_flow/new_exam_flow.h"

#include <QPointer>
#include <QStringList>
#include <utility>

#include "core/graph/channels.h"
#include "core/graph/graph_data_builder.h"
#include "data_layer/exceptions/network_exception.h"
#include "providers/audio_player_provider.h"
#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/extensions/exam_pages.h"
#include "providers/extensions/probe_firmware_update_alert.h"
#include "providers/extensions/unconfirmed_creates.h"
#include "providers/external_validation.h"
#include "providers/new_exam_provider.h"
#include "providers/probe_finished_provisioning_provider.h"
#include "providers/probe_firmware_update_alert_active_provider.h"
#include "providers/probe_firmware_upgrade_in_progress_provider.h"
#include "providers/probe_prev_serial_number_provider.h"
#include "providers/probes_list_provider.h"
#include "providers/show_patients_list_provider.h"
#include "providers/sorvane_t7_manager_provider.h"
#include "providers/sorvane_t7_probe_connected_provider.h"
#include "utils/app_state_globals.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "exam_flow/exam_navigation.h"
#include "exam_flow/exam_preferences.h"
#include "exam_flow/exam_strings.h"
#include "exam_flow/exam_token.h"
#include "exam_flow/measurement_bar_controller.h"
#include "exam_flow/measurement_form_model.h"
#include "exam_flow/new_exam_points_order.h"
#include "exam_flow/probe_picker_controller.h"
#include "exam_flow/probe_set_up.h"
#include "exam_flow/reading_capture.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::exam {

using probe::SorvaneT7DevicePtr;
using providers::ExamMode;
using providers::newExamProvider;

namespace {

// The patient's newest exams looked at for a create that may have been stored.
constexpr qint64 kLookupPageSize = 10;

bool filled(const std::optional<QString>& text) { return text && !text->isEmpty(); }

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QCoro::Task<> nothing() { co_return; }

// The reading field of an exam for a short key ("llu").
std::optional<int> Exam::*readingField(const QString& shortKey) {
  // A null member pointer stands for an unknown channel. fieldValue() tests for it, while
  // saveExam() dereferences the result directly and so depends on examShortKeys() naming only
  // channels that channelIndexOf() knows.
  const int channel = channelIndexOf(shortKeyChannel(shortKey));
  if (channel < 0) return nullptr;
  return shortKeyIsLeft(shortKey) ? Exam::leftReadings()[channel] : Exam::rightReadings()[channel];
}

// The short keys of the readings in channel order, left before right.
const QStringList& examShortKeys() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. A channel LU gives "llu", then "rlu".
  static const QStringList keys = [] {
    QStringList out;
    for (const QString& channel : channelOrder) out << shortKeyOf(true, channel) << shortKeyOf(false, channel);
    return out;
  }();
  return keys;
}

// A name that is listed without a value counts as missing, just like one that is not listed.
bool hasPreference(const TenantPreferences& preferences, const QString& name) {
  const auto found = preferences.find(name);
  return found != preferences.end() && found->second.has_value();
}

}  // namespace

// One reading of the probe state, so that the decisions within a frame agree with each other.
// device is null when id is empty or not in the device map, and ready implies that both are set,
// which is why frame() may dereference id once it has tested ready.
struct NewExamFlow::Derived {
  std::optional<QString> id;
  SorvaneT7DevicePtr device;
  SorvaneT7DevicePtr holder;
  bool ready = false;
  bool offerShowing = false;
  bool upgradeRunning = false;
  bool offerDue = false;
  bool picker = false;
};

NewExamFlow::NewExamFlow(state::ProviderContainer& container, ExamUi ui, std::optional<QString> examId, QObject* parent)
    : QObject(parent), container_(container), ui_(ui), examId_(std::move(examId)), frame_(this, [this] { frame(); }) {
  // The handlers carry no value along, they just ask for a frame. The request at the end of the
  // constructor brings the first frame even if nothing changes, and that frame opens the exam.
  const auto request = [this] { frame_.request(); };
  subscriptions_ << container_.listen(newExamProvider, this, request)
                 << container_.listen(providers::currentPatientProvider, this, request)
                 << container_.listen(providers::probesListProvider, this, request)
                 << container_.listen(providers::databasePreferencesProvider, this, request)
                 << container_.listen(providers::sorvaneT7ManagerScannerStreamProvider, this, request)
                 << container_.listen(providers::sorvaneT7ProbeConnectedProvider, this, request)
                 << container_.listen(providers::probeFinishedProvisioningProvider, this, request)
                 << container_.listen(providers::probePrevSerialNumberProvider, this, request)
                 << container_.listen(providers::audioPlayerProvider, this, request)
                 << container_.listen(providers::probeFirmwareUpdateAlertActiveProvider, this, request)
                 << container_.listen(providers::probeFirmwareUpgradeInProgressProvider, this, request);
  devices_ = container_.read(providers::sorvaneT7ManagerProvider)
                 ->seededStream()
                 .listenToChanges(this, [this](const probe::DeviceMap&) { frame_.request(); });
  frame_.request();
}

// Defined here because the header only forward-declares the controllers, and unique_ptr needs
// their complete types to delete them. The pending frame is cancelled first so that it can't run
// on a flow that is half taken down.
NewExamFlow::~NewExamFlow() {
  frame_.cancel();
  capture_.reset();
  bar_.reset();
  picker_.reset();
  for (const auto& s : subscriptions_) s->cancel();
  if (devices_) devices_->cancel();
  providers::clearProbeFirmwareAlertSessionGuard();
}

void NewExamFlow::setExamId(std::optional<QString> examId) {
  // An unchanged id returns here, so the saved exam is not loaded again and the firmware alert
  // guard keeps what it holds.
  if (examId == examId_) return;
  providers::clearProbeFirmwareAlertSessionGuard();
  examId_ = std::move(examId);
  open();
  frame_.request();
}

NewExamFlow::Derived NewExamFlow::derive() const {
  Derived d;
  const auto manager = container_.read(providers::sorvaneT7ManagerProvider);
  const auto state = container_.read(newExamProvider);
  d.id = manager->connectedDeviceId();
  d.device = d.id ? manager->devices().value(*d.id) : nullptr;
  d.holder = container_.read(providers::sorvaneT7ProbeConnectedProvider);
  // Two ways to be ready: the device itself is connected and has a serial number, or the exam's
  // probe has the same id and a serial number. The second way keeps a probe ready through a
  // dropped connection. id is set wherever it is dereferenced, since device is null without it.
  d.ready = d.device && ((d.device->connected() && filled(d.device->serialNumber)) ||
                         (d.holder && d.holder->deviceId() == *d.id && filled(d.holder->serialNumber)));
  d.offerShowing = container_.read(providers::probeFirmwareUpdateAlertActiveProvider);
  d.upgradeRunning = container_.read(providers::probeFirmwareUpgradeInProgressProvider);

  if (!examId_ && d.device && d.device->connected() && filled(d.device->serialNumber)) {
    const QString serial = filled(d.device->serialNumber) ? *d.device->serialNumber
                           : d.holder                     ? d.holder->serialNumber.value_or(QString())
                                                          : QString();
    const std::optional<QString> revision = d.device->firmwareRevision ? d.device->firmwareRevision
                                            : d.holder                 ? d.holder->firmwareRevision
                                                                       : std::nullopt;
    // An unknown serial number never makes an offer due, and one already settled in this session
    // doesn't either. The destructor and setExamId() clear that session guard.
    d.offerDue = !serial.isEmpty() && providers::probeFirmwareNeedsUpdate(revision) &&
                 !providers::isProbeFirmwareAlertSessionComplete(serial);
  }

  // The order of these tests matters, as a later one overrides an earlier one. With a device in
  // the map but provisioning unfinished, the first test sets picker; connecting from the popover
  // clears it; a device without a serial number sets it again.
  bool picker = false;
  if (!d.ready) {
    const bool provisioned = container_.read(providers::probeFinishedProvisioningProvider);
    if (!d.id || (!d.device && !state->connectingToDeviceId) || !provisioned) picker = true;
    if (state->isProbesListPopover && state->connectingToDeviceId) picker = false;
    if (d.id && d.device && !d.device->serialNumber) picker = true;
    if (!state->showingDevicesPreferences) picker = true;
    if (state->updatingProbeName && !state->isProbesListPopover) picker = true;
  }
  // A firmware offer brings up the picker even when the probe is ready.
  d.picker = picker || d.offerShowing || d.offerDue;
  return d;
}

// These three derive the state afresh, so between a provider change and the next frame they can be
// ahead of body(), which frame() sets.
bool NewExamFlow::probeReady() const { return derive().ready; }
bool NewExamFlow::showsPicker() const { return derive().picker; }
bool NewExamFlow::firmwareOfferDue() const { return derive().offerDue; }

void NewExamFlow::open() {
  container_.notifier(providers::showPatientsListProvider).set(false);
  const auto patient = container_.read(providers::currentPatientProvider);
  if (!patient || !patient->id) {
    redirectToSelectPatient(ui_, container_);
    return;
  }
  // Not awaited: the loaded exam arrives as a change of newExamProvider, and the frame that
  // follows fills the form from it.
  if (examId_) spawn(container_.notifier(newExamProvider).setExam(*examId_));
}

void NewExamFlow::frame() {
  if (!opened_) {
    opened_ = true;
    open();
  }
  const auto state = container_.read(newExamProvider);
  // Taken after open(), which may already have changed provider state in the first frame. The rest
  // of the frame works on this snapshot.
  const Derived d = derive();

  // What stands in place of the body.
  const auto probes = container_.read(providers::probesListProvider);
  const auto loaded = container_.read(providers::databasePreferencesProvider);
  const auto devices = container_.read(providers::sorvaneT7ManagerScannerStreamProvider);
  // Cleared in each frame, so the text doesn't outlive the gap it names.
  missingPreference_.clear();
  Body body = Body::measuring;
  if (probes.hasError() || loaded.hasError()) {
    body = Body::loadError;
  } else if (!probes.hasValue() || !loaded.hasValue()) {
    body = Body::loading;
  } else {
    const TenantPreferences& preferences = **loaded.valueOrNull();
    // The retest setting is looked up under the current mode, so a change of mode alone can turn
    // the body into missingPreference or back.
    const QString retest = modePreferenceName(state->currentMode, QStringLiteral("retest_splits"));
    if (!hasPreference(preferences, retest)) {
      missingPreference_ = missingPreferenceText(retest);
      body = Body::missingPreference;
    } else if (!hasPreference(preferences, QStringLiteral("measurement_scale"))) {
      missingPreference_ = missingPreferenceText(QStringLiteral("measurement_scale"));
      body = Body::missingPreference;
    } else if (state->showingDevicesPreferences == true || !devices.hasValue()) {
      // Open devices settings show as loading, unless the device stream has failed. This test
      // comes before the picker, so the picker stays hidden meanwhile.
      body = devices.hasError() ? Body::loadError : Body::loading;
    } else if (d.picker) {
      body = Body::picker;
    } else if (examId_ && (!state->currentExam || !state->currentExam->id)) {
      body = Body::examLoading;
    }
  }
  showBody(body);

  // A firmware offer for a probe that is gone ends.
  const bool bleConnected = d.device && d.device->connected();
  // changed() stands first in the condition so that it sees the values in each frame, whatever the
  // other tests give. A running upgrade keeps the offer even while the connection is down.
  if (firmwareWatch_.changed(std::make_tuple(d.offerShowing, d.upgradeRunning, d.offerDue, d.id, bleConnected)) &&
      (d.offerShowing || d.offerDue) && !bleConnected && !d.upgradeRunning)
    spawn(providers::cancelActiveProbeFirmwareUpdateAlert(container_));

  // A probe that became ready is set up for the exam. Naming a first-time probe holds the set-up
  // back, so the end of the naming counts as a change too.
  if (probeSetUp_.changed(std::make_tuple(d.ready, d.id, state->updatingProbeName))) {
    // Read again because showBody() and the listeners of bodyChanged() have run since state was
    // taken, so the naming may have begun or ended in between.
    const bool updatingProbeName = container_.read(newExamProvider)->updatingProbeName;
    Logger::debug(QStringLiteral("newExam effect: probeAlreadyConnected=") + boolText(d.ready) +
                  QStringLiteral(" updatingProbeName=") + boolText(state->updatingProbeName) +
                  QStringLiteral(" readFresh=") + boolText(updatingProbeName) + QStringLiteral(" connectedDeviceId=") +
                  d.id.value_or(QStringLiteral("null")));
    if (d.ready && !updatingProbeName && !d.offerShowing && !d.upgradeRunning) spawn(setUpProbe(d.device, *d.id));
  }

  // A saved exam that arrived fills the form.
  if (state->currentExam && state->currentExam != filledExam_) {
    // Compared by pointer, not by content: a new object for the same exam fills the form again,
    // while frames with the same object leave the user's entries alone.
    filledExam_ = state->currentExam;
    // The raised run number ends an older fill that is still waiting for its form.
    fillForm(++fillRun_, filledExam_);
  }
}

void NewExamFlow::showBody(Body body) {
  // Nothing to do when the body is the same and its controllers exist. body_ starts as loading, so
  // a first frame that is still loading emits no signal.
  if (body == body_ && (body != Body::picker || picker_) && (body != Body::measuring || bar_)) return;
  body_ = body;
  if (body != Body::measuring) {
    // Leaving the measuring body drops both controllers, and coming back makes new ones.
    capture_.reset();
    bar_.reset();
  }
  if (body != Body::picker) picker_.reset();
  // The callbacks hold a QPointer instead of this, so a call that comes after the flow is gone
  // does nothing.
  QPointer<NewExamFlow> self(this);
  if (body == Body::picker && !picker_) {
    picker_ = std::make_unique<ProbePickerController>(container_, ui_, false, !examId_);
  } else if (body == Body::measuring && !bar_) {
    bar_ = std::make_unique<MeasurementBarController>(container_, ui_,
                                                      [self] { return self ? self->saveExam(false) : nothing(); });
    capture_ = std::make_unique<ReadingCapture>(container_, [self] {
      if (self) spawn(self->saveExam(false));
    });
  }
  // Emitted last, so that listeners find the pieces of the new body already in place.
  emit bodyChanged();
}

void NewExamFlow::fillForm(int run, std::shared_ptr<const Exam> exam) {
  if (run != fillRun_) return;
  const auto state = container_.read(newExamProvider);
  // The form may not be attached yet when the exam arrives. The method then calls itself after the
  // next frame, over and over, until a form is there or a newer run takes over.
  if (!attachedForm(*state)) {
    afterFrame(this, [this, run, exam] { fillForm(run, exam); });
    return;
  }
  // The exam may have changed during the wait; readings of another exam must not land in this
  // form.
  if (!state->currentExam || state->currentExam->id != exam->id) return;
  for (const auto& [shortKey, value] : exam->examReadings()) setFieldValue(shortKey, value);
}

void NewExamFlow::setFieldValue(const QString& shortKey, std::optional<int> value) {
  MeasurementFormModel* form = attachedForm(*container_.read(newExamProvider));
  // A missing value leaves the field as it is; it doesn't clear it.
  if (!form || !value) return;
  const QString key =
      container_.notifier(newExamProvider).getInputfieldName(shortKeyIsLeft(shortKey), shortKeyChannel(shortKey));
  if (!form->hasField(key)) return;
  form->setFieldValue(key, QString::number(shownReading(*value, fullScale(*loadedPreferences(container_)))));
}

int NewExamFlow::fieldValue(const QString& shortKey) const {
  const auto state = container_.read(newExamProvider);
  MeasurementFormModel* form = attachedForm(*state);
  if (!form) return 0;
  const QString key =
      container_.notifier(newExamProvider).getInputfieldName(shortKeyIsLeft(shortKey), shortKeyChannel(shortKey));
  if (!form->hasField(key)) return 0;
  const QString text = form->fieldValue(key).value_or(QString());
  bool ok = false;
  const int entered = text.toInt(&ok);
  // An empty or non-numeric field counts as 0.
  const int value = ok ? entered : 0;
  if (fullScale(*loadedPreferences(container_))) return value;
  // A re-opened exam shows half of each stored reading: a field that still shows it keeps the
  // stored reading, odd ones included.
  if (state->currentExam)
    if (const auto field = readingField(shortKey))
      if (const std::optional<int> stored = (*state->currentExam).*field;
          stored && text == QString::number(*stored / 2))
        return *stored;
  return value * 2;
}

QCoro::Task<> NewExamFlow::setUpProbe(SorvaneT7DevicePtr device, QString deviceId) {
  QPointer<NewExamFlow> self(this);
  // Kept apart from this, because the flow can be destroyed while the coroutine waits. newExam is
  // likewise read before the first wait.
  state::ProviderContainer* container = &container_;
  const auto manager = container->read(providers::sorvaneT7ManagerProvider);
  const bool newExam = !examId_;
  const state::Ref alive = examToken(*container);
  if (device->connected()) {
    auto setUp = configureConnectedProbeForExam(manager, *container, device->serialNumber.value_or(QString()), true);
    co_await std::move(setUp);
  }
  // Both tests are needed after a wait: self covers the screen, alive covers the exam the work was
  // started for.
  if (!self || !alive.alive()) co_return;
  co_await providers::enterExamMeasurementMode(self.data(), device, deviceId, newExam, manager, *container);
  if (!self || !alive.alive()) co_return;
  container->notifier(providers::probeFinishedProvisioningProvider).set(true);
  co_await container->notifier(providers::sorvaneT7ProbeConnectedProvider).set(device);
}

void NewExamFlow::pressModeButton(ExamMode mode) {
  const auto state = container_.read(newExamProvider);
  // An exam with an id keeps its mode. Without one, a form with entries asks first, and an
  // untouched form switches at once.
  if (state->currentExam && state->currentExam->id) {
    if (ui_.toasts) ui_.toasts->showError(strings::modeLocked);
    return;
  }
  if (MeasurementFormModel* form = attachedForm(*state); form && form->isDirty()) {
    QPointer<NewExamFlow> self(this);
    // Without a dialog service the press has no effect, as entries are not discarded unasked.
    if (ui_.dialogs)
      ui_.dialogs->showChangeModeConfirmation(mode, false, [self, mode] {
        if (self) self->switchMode(mode, false);
      });
    return;
  }
  auto& exam = container_.notifier(newExamProvider);
  exam.restartExam();
  if (mode == ExamMode::screening) {
    // Screening is a flag beside the mode, so selectMode() is not called for it. The other modes
    // select themselves and clear the flag.
    exam.setScreeningMode(true);
  } else {
    exam.selectMode(mode);
    exam.setScreeningMode(false);
  }
}

void NewExamFlow::switchMode(ExamMode mode, bool keepScreeningMode) {
  auto& exam = container_.notifier(newExamProvider);
  // Here the screening flag stays as it is and only the mode changes.
  if (keepScreeningMode) {
    exam.selectMode(mode);
  } else if (mode == ExamMode::screening) {
    exam.setScreeningMode(true);
  } else {
    exam.selectMode(mode);
    exam.setScreeningMode(false);
  }
  exam.restartExam();
}

void NewExamFlow::back() { closeGraphing(ui_, container_, *container_.read(newExamProvider)); }

QCoro::Task<> NewExamFlow::saveExam(bool ignoreRetestSplits) {
  // One save per exam: SAVE, Enter, the last point and the wait before the graphing screen may
  // all ask for it.
  if (saving_ || saved_) co_return;
  QPointer<NewExamFlow> self(this);
  // Set before the first wait, so a second request in the meantime returns above. Release clears
  // it on each way out, exceptions included, which lets the user try again after a failed save.
  saving_ = true;
  struct Release {
    QPointer<NewExamFlow> flow;
    ~Release() {
      if (flow) flow->saving_ = false;
    }
  } release{self};

  const auto state = container_.read(newExamProvider);
  MeasurementFormModel* form = attachedForm(*state);
  if (!form) co_return;
  if (!form->validate()) {
    // A form that is invalid although nothing is empty keeps its focus.
    if (const auto empty = form->firstEmptyField()) form->focusField(*empty);
    co_return;
  }

  const bool isNew = !state->currentExam;
  // A copy, so the exam in the provider state keeps its old values; storeExam() later passes that
  // one to updateChanges() for comparison.
  auto exam = std::make_shared<Exam>(isNew ? Exam() : *state->currentExam);
  for (const QString& shortKey : examShortKeys()) {
    // Screening measures the hand channels only, so foot readings are stored as 0 without looking
    // at the form.
    const bool foot = !isHandChannel(channelIndexOf(shortKeyChannel(shortKey)));
    (*exam).*readingField(shortKey) = state->onScreeningMode && foot ? 0 : fieldValue(shortKey);
  }
  const auto patient = container_.read(providers::currentPatientProvider);
  if (!patient || !patient->id) {
    redirectToSelectPatient(ui_, container_);
    co_return;
  }
  exam->patient = *patient;
  exam->screeningMode = state->onScreeningMode;
  exam->method = state->currentMode == ExamMode::source ? QStringLiteral("source") : QStringLiteral("jing_well");

  const auto preferences = loadedPreferences(container_);
  // Must come after the readings are set, since both the splits and the score below are worked out
  // from them.
  const GraphDataBuilder analysis(false, exam, patient, *preferences, GraphDataFlags{.includeOrb = true});

  const std::optional<QString> retest = retestSplits(*preferences, state->currentMode);
  // The retest comes up only for a new exam, and not again once a retest is under way or the
  // splits were ignored. "ask" shows the alert; a value other than "ask" and "never" starts the
  // retest directly.
  if (retest != QStringLiteral("never") && !ignoreRetestSplits && !state->retestingSplits && isNew) {
    QList<Meridian> splits;
    for (const auto& split : analysis.treatment->getSplits()) splits.append(*split);
    if (!splits.isEmpty()) {
      if (retest == QStringLiteral("ask")) {
        QStringList names;
        for (const Meridian& split : splits) names << split.name;
        providers::AppAlertRequest alert;
        alert.title = strings::retestTitle;
        alert.message = strings::retestMessage(names.join(QStringLiteral(", ")));
        alert.cancelButtonText = strings::ignoreSplits;
        alert.confirmButtonText = strings::measureSplitsAgain;
        alert.onCancel = [self] {
          if (self) spawn(self->saveExam(true));
        };
        alert.onConfirm = [self, splits] {
          if (self) spawn(self->startRetestSplits(splits));
        };
        if (ui_.alerts) ui_.alerts->showAppAlert(std::move(alert));
      } else {
        spawn(startRetestSplits(splits));
      }
      // Nothing has been stored here and saved_ is still false. Ending also releases saving_, so
      // the alert's cancel handler can call saveExam(true) and get through.
      co_return;
    }
  }

  if (analysis.orbData) {
    exam->orbScore = analysis.orbData->score;
    exam->mean = analysis.orbData->mean;
  } else {
    // -1 marks a missing score and mean, so that they can't be taken for measured values.
    exam->orbScore = -1;
    exam->mean = -1;
  }
  // A re-measured exam keeps the probe details it was first saved with.
  if (isNew) {
    const SorvaneT7DevicePtr holder = container_.read(providers::sorvaneT7ProbeConnectedProvider);
    exam->probeSerialNumber = holder ? holder->serialNumber : std::nullopt;
    exam->probeFirmwareVersion = holder ? holder->firmwareRevision : std::nullopt;
  }
  const bool hasOrb = analysis.orbData.has_value();
  // Runs inside the awaited validation, so saving_ stays set until storing has ended.
  auto storing = [self, exam, hasOrb, isNew] { return self ? self->storeExam(exam, hasOrb, isNew) : nothing(); };
  auto validating = providers::externalValidation(ui_.ports(), form, storing, {.closeToastsFirst = true});
  co_await std::move(validating);
}

QCoro::Task<> NewExamFlow::storeExam(std::shared_ptr<Exam> exam, bool hasOrb, bool isNew) {
  QPointer<NewExamFlow> self(this);
  state::ProviderContainer* container = &container_;
  // Copied for use after the waits, when the flow and its ui_ may be gone.
  const ExamUi ui = ui_;
  const state::Ref alive = examToken(*container);
  if (isNew) {
    std::optional<Exam> stored;
    // After an unanswered create, the next save first searches the patient's ten newest exams. A
    // match lends its id and timestamps and no second create is sent; without a match the exam is
    // created as usual.
    if (createMayBeStored_) {
      auto lookup = providers::fetchExamPage(Json{{"patient_uuid", json::from(exam->patient->id.value_or(QString()))}},
                                             QStringLiteral("-created_at"), 1, kLookupPageSize);
      const data::SearchResult<Exam> newest = co_await std::move(lookup);
      stored = providers::findSentRecord(*exam, newest.resources);
    }
    if (stored) {
      exam->id = stored->id;
      exam->createdAt = stored->createdAt;
      exam->updatedAt = stored->updatedAt;
    } else {
      try {
        auto creating = exam->create();
        co_await std::move(creating);
      } catch (const data::UnconfirmedSaveException&) {
        if (self) self->createMayBeStored_ = true;
        // Passed on so that saved_ is not set and the user can save again, this time with the
        // lookup.
        throw;
      }
    }
  } else {
    auto updating = exam->updateChanges(*container->read(newExamProvider)->currentExam);
    co_await std::move(updating);
  }
  // Reached only when the exam is stored, as an exception above skips it. From here on saveExam()
  // returns at once.
  if (self) self->saved_ = true;
  if (!hasOrb)
    Logger::critical(QStringLiteral("No orb graph data found for exam ") + exam->id.value_or(QString()) +
                     QStringLiteral(". orbScore and mean will be set to -1"));

  // The exam is stored by now; if its token has ended, just the beep, the prompt and the move to
  // graphing are left out.
  if (!alive.alive()) co_return;
  const auto manager = container->read(providers::sorvaneT7ManagerProvider);
  co_await manager->stopReadMode();
  co_await manager->buhBeep(1);
  if (self && ui.prompts) co_await ui.prompts->play(strings::examCompletePrompt);
  if (!alive.alive()) co_return;
  const std::optional<QString> examId = exam->id;
  // The callback uses the container and the copied ui, not the flow. Section and exam id are set
  // before the navigation, so the graphing screen opens with both in place.
  vx::clock().schedule(kGraphingDelay, self.data(), [container, ui, examId] {
    container->notifier(providers::currentSectionProvider).set(vx::section::graphing);
    container->notifier(providers::currentExamIdProvider).set(examId);
    if (ui.navigator) ui.navigator->goNamed(routes::graphing);
  });
}

QCoro::Task<> NewExamFlow::startRetestSplits(QList<Meridian> splits) {
  QPointer<NewExamFlow> self(this);
  state::ProviderContainer* container = &container_;
  const state::Ref alive = examToken(*container);
  if (ui_.prompts) co_await ui_.prompts->play(strings::remeasureSplitsPrompt);
  co_await vx::delay(kRetestDelay);
  // The list must not be empty, because first() needs an element.
  if (!self || !alive.alive() || splits.isEmpty()) co_return;
  auto& exam = container->notifier(newExamProvider);
  exam.setMeridiansToRetest(splits);
  exam.setRetestingSplits();
  const Meridian& first = splits.first();
  // The lower side is measured again: with left 40 and right 90 the left field is chosen. Equal
  // values would choose the right one.
  const QString key = exam.getInputfieldName(first.left < first.right, first.name);
  MeasurementFormModel* form = attachedForm(*container->read(newExamProvider));
  if (!form) co_return;
  // The last point measured may be the first low side: it has the focus already, so it is
  // prepared again to measure it anew.
  if (form->focusedKey() == key) {
    if (bar_) bar_->prepareFocusedPoint();
  } else {
    form->focusField(key);
  }
}

}  // namespace vx::exam
