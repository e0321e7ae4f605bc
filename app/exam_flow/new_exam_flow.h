#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <tuple>

#include <qcoro/qcorotask.h>

#include "core/graph/meridian.h"
#include "probe_driver/sorvane_t7_device.h"
#include "providers/data/new_exam_provider_data.h"
#include "state/state.h"
#include "utils/subscription.h"
#include "utils/after_frame.h"
#include "exam_flow/effect.h"
#include "exam_flow/exam_ui.h"

namespace vx::exam {

class MeasurementBarController;
class ProbePickerController;
class ReadingCapture;

// The logic of the exam screen (route "new-exam"): whether the probe is ready and the picker
// stands in place of the body, the set-up of a probe that became ready, opening a saved exam and
// filling the form from it, the mode buttons, the save with its offer to retest split channels,
// and the end of the exam in the graphing screen. It makes the body's pieces as the screen would
// show them: the embedded probe picker, or the bottom bar and the reading capture.
class NewExamFlow : public QObject {
  Q_OBJECT
public:
  static constexpr milliseconds kGraphingDelay{1500};
  static constexpr milliseconds kRetestDelay{2500};

  // What stands in place of the screen's body.
  enum class Body {
    loading,  // the clinic's probes, the tenant settings or the device map load; the devices settings are open
    loadError,
    missingPreference,  // see missingPreference()
    picker,
    examLoading,  // the saved exam to re-measure is not loaded yet
    measuring,  // the bottom bar with the form, and the reading capture
  };

  // `examId`: the saved exam to re-measure (the route's query parameter), none for a new exam.
  NewExamFlow(state::ProviderContainer& container, ExamUi ui, std::optional<QString> examId, QObject* parent = nullptr);
  ~NewExamFlow() override;

  void setExamId(std::optional<QString> examId);
  const std::optional<QString>& examId() const { return examId_; }

  Body body() const { return body_; }
  // "No preference <name> found" while a needed setting is missing.
  const QString& missingPreference() const { return missingPreference_; }
  ProbePickerController* picker() const { return picker_.get(); }
  MeasurementBarController* bar() const { return bar_.get(); }
  ReadingCapture* capture() const { return capture_.get(); }

  // The driver's connected probe is in the device map and either reports itself connected with a
  // serial number, or is the probe of the exam with a serial number.
  bool probeReady() const;
  // The probe picker replaces the body.
  bool showsPicker() const;
  // A new exam's probe runs firmware that needs an update not yet settled in this session.
  bool firmwareOfferDue() const;

  // The mode buttons "Source", "Jing-Well" and "Screening".
  void pressModeButton(providers::ExamMode mode);
  // The back button: leaves the exam screen.
  void back();
  // Saves the exam once (calls while a save runs or after it succeeded are ignored); on the way it
  // may offer to measure the low sides of split channels again.
  QCoro::Task<> saveExam(bool ignoreRetestSplits = false);
  QCoro::Task<> startRetestSplits(QList<Meridian> splits);
  // Writes one exam value (short key) into its form field, halved on the "100" scale.
  void setFieldValue(const QString& shortKey, std::optional<int> value);

signals:
  void bodyChanged();

private:
  struct Derived;
  Derived derive() const;
  void frame();
  void open();
  void showBody(Body body);
  void fillForm(int run, std::shared_ptr<const Exam> exam);
  int fieldValue(const QString& shortKey) const;
  QCoro::Task<> setUpProbe(probe::SorvaneT7DevicePtr device, QString deviceId);
  QCoro::Task<> storeExam(std::shared_ptr<Exam> exam, bool hasOrb, bool isNew);
  void switchMode(providers::ExamMode mode, bool keepScreeningMode);

  state::ProviderContainer& container_;
  ExamUi ui_;
  std::optional<QString> examId_;
  QList<SubscriptionPtr> subscriptions_;
  SubscriptionPtr devices_;
  FrameRequest frame_;
  bool opened_ = false;

  Body body_ = Body::loading;
  QString missingPreference_;
  std::unique_ptr<ProbePickerController> picker_;
  std::unique_ptr<MeasurementBarController> bar_;
  std::unique_ptr<ReadingCapture> capture_;

  Effect<std::tuple<bool, bool, bool, std::optional<QString>, bool>> firmwareWatch_;
  Effect<std::tuple<bool, std::optional<QString>, bool>> probeSetUp_;
  std::shared_ptr<const Exam> filledExam_;
  int fillRun_ = 0;

  bool saving_ = false;
  bool saved_ = false;
  // A create went out without an answer: the service may hold the exam, and the next save looks
  // for it among the patient's newest exams before it creates the exam again.
  bool createMayBeStored_ = false;
};

}  // namespace vx::exam
