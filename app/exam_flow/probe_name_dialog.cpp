#include "exam_flow/probe_name_dialog.h"

#include <utility>

#include "providers/probes_list_provider.h"
#include "exam_flow/exam_strings.h"
#include "exam_flow/exam_token.h"

namespace vx::exam {

ProbeNameDialog::ProbeNameDialog(ExamUi ui, state::ProviderContainer& container, Probe probe, QString remoteId,
                                 std::shared_ptr<probe::SorvaneT7Manager> manager, bool disconnectAfterwards,
                                 Callbacks callbacks)
    : ui_(ui),
      container_(container),
      probe_(std::move(probe)),
      remoteId_(std::move(remoteId)),
      manager_(std::move(manager)),
      disconnectAfterwards_(disconnectAfterwards),
      callbacks_(std::move(callbacks)) {
  name_ = deviceName();
}

QString ProbeNameDialog::deviceName() const {
  const probe::SorvaneT7DevicePtr device = manager_ ? manager_->devices().value(remoteId_) : nullptr;
  if (!device) return {};
  if (device->friendlyName && !device->friendlyName->isEmpty()) return *device->friendlyName;
  return device->serialNumber.value_or(QString());
}

QString ProbeNameDialog::title() const {
  return adding() ? strings::addProbeTitle + deviceName() : strings::editProbeTitle;
}

QString ProbeNameDialog::text() const { return adding() ? strings::addProbeText : strings::editProbeText; }

void ProbeNameDialog::setName(const QString& name) {
  name_ = name;
  emit changed();
}

bool ProbeNameDialog::validate() {
  error_.reset();
  // The probe keeps at most 19 bytes of UTF-8 text: a longer name would differ on the probe.
  if (name_.toUtf8().size() > kMaxNameLength) error_ = strings::nameTooLong;
  else if (!adding() && name_.isEmpty()) error_ = strings::nameRequired;
  emit changed();
  return !error_;
}

bool ProbeNameDialog::setFieldError(const QString& field, const QString& message) {
  if (field != QStringLiteral("friendlyName") && field != QStringLiteral("friendly_name")) return false;
  error_ = message;
  emit changed();
  return true;
}

QCoro::Task<> ProbeNameDialog::store(std::shared_ptr<ProbeNameDialog> dialog, QString name) {
  const state::Ref alive = examToken(dialog->container_);
  co_await dialog->manager_->setFriendlyName(name);
  if (dialog->disconnectAfterwards_) co_await dialog->manager_->disconnectDevice();
  if (!alive.alive()) co_return;
  auto listing = dialog->container_.notifier(providers::probesListProvider).updateFriendlyName(dialog->probe_, name);
  co_await std::move(listing);
}

QCoro::Task<> ProbeNameDialog::save() {
  const auto self = shared_from_this();
  if (!validate()) co_return;
  QString name = name_;
  if (name.isEmpty()) name = deviceName();
  auto storing = [self, name] { return store(self, name); };
  auto validating =
      providers::externalValidation(ui_.ports(), this, storing, {.persistDialogError = true, .closeToastsFirst = true});
  const bool stored = co_await std::move(validating);
  if (!stored || !ui_.nameDialogs || !ui_.nameDialogs->hasRootContext()) co_return;

  if (ui_.toasts) ui_.toasts->showTips(strings::probeNamed(name, adding()), kSavedToastSeconds);
  if (ui_.loading) ui_.loading->show(strings::saving);
  co_await vx::delay(kCloseDelay);
  if (callbacks_.onSave) {
    auto saved = callbacks_.onSave();
    co_await std::move(saved);
  }
  if (!ui_.nameDialogs->hasRootContext()) co_return;
  ui_.nameDialogs->close(*this);
  if (ui_.loading) ui_.loading->dismiss();
}

QCoro::Task<> ProbeNameDialog::cancel() {
  const auto self = shared_from_this();
  if (disconnectAfterwards_) co_await manager_->disconnectDevice();
  if (ui_.loading) ui_.loading->show(strings::closing);
  co_await vx::delay(kCloseDelay);
  if (callbacks_.onCancel) {
    auto cancelled = callbacks_.onCancel();
    co_await std::move(cancelled);
  }
  if (!ui_.nameDialogs || !ui_.nameDialogs->hasRootContext()) co_return;
  // A caller that handles the cancel removes the notice itself.
  if (!callbacks_.onCancel && ui_.loading) ui_.loading->dismiss();
  ui_.nameDialogs->close(*this);
}

void showUpdateProbeNameDialog(ExamUi ui, state::ProviderContainer& container, Probe probe, QString remoteId,
                               std::shared_ptr<probe::SorvaneT7Manager> manager, bool disconnectAfterwards,
                               ProbeNameDialog::Callbacks callbacks) {
  if (!ui.nameDialogs) return;
  ui.nameDialogs->open(std::make_shared<ProbeNameDialog>(ui, container, std::move(probe), std::move(remoteId),
                                                         std::move(manager), disconnectAfterwards,
                                                         std::move(callbacks)));
}

}  // namespace vx::exam
