#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/probe.h"
#include "probe_driver/sorvane_t7_manager.h"
#include "state/state.h"
#include "exam_flow/exam_ui.h"

namespace vx::exam {

// The probe-name dialog: adds a probe the clinic has never used ("Add Probe " and the probe's
// name) or renames one of its probes ("Edit Probe Name"). Its one field "friendlyName" starts with
// the device's name; Save names the probe on the device and in the clinic's probe list, Cancel
// leaves everything as it is. The host shows it; the dialog closes itself through the host.
class ProbeNameDialog : public QObject, public FieldErrors, public std::enable_shared_from_this<ProbeNameDialog> {
  Q_OBJECT
public:
  static constexpr int kMaxNameLength = 19;
  static constexpr milliseconds kCloseDelay{2000};
  static constexpr int kSavedToastSeconds = 5;

  struct Callbacks {
    std::function<QCoro::Task<>()> onSave;
    std::function<QCoro::Task<>()> onCancel;
  };

  ProbeNameDialog(ExamUi ui, state::ProviderContainer& container, Probe probe, QString remoteId,
                  std::shared_ptr<probe::SorvaneT7Manager> manager, bool disconnectAfterwards, Callbacks callbacks);

  // A record without id: the probe is new to the clinic.
  bool adding() const { return !probe_.id; }
  QString title() const;
  QString text() const;
  // The device's friendly name, else its serial number: the field's first text and placeholder.
  QString deviceName() const;
  QString name() const { return name_; }
  void setName(const QString& name);
  std::optional<QString> error() const { return error_; }

  // At most 19 bytes of UTF-8 text (what the probe keeps), and not empty when renaming; the
  // message goes on the field.
  bool validate();
  QCoro::Task<> save();
  QCoro::Task<> cancel();

  bool setFieldError(const QString& field, const QString& message) override;

signals:
  void changed();

private:
  // Names the probe on the device (then disconnects it when asked) and in the clinic's list.
  static QCoro::Task<> store(std::shared_ptr<ProbeNameDialog> dialog, QString name);

  ExamUi ui_;
  state::ProviderContainer& container_;
  Probe probe_;
  QString remoteId_;
  std::shared_ptr<probe::SorvaneT7Manager> manager_;
  bool disconnectAfterwards_;
  Callbacks callbacks_;
  QString name_;
  std::optional<QString> error_;
};

// Opens the probe-name dialog over the root navigator for `probe` (a new record without id for a
// probe the clinic does not have), the connected probe's remote id, the driver and the device map;
// returns at once.
void showUpdateProbeNameDialog(ExamUi ui, state::ProviderContainer& container, Probe probe, QString remoteId,
                               std::shared_ptr<probe::SorvaneT7Manager> manager, bool disconnectAfterwards,
                               ProbeNameDialog::Callbacks callbacks = {});

}  // namespace vx::exam
