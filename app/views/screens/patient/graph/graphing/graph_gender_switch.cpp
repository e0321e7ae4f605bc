/*
 * Shows a male/female switch inside a form of its own and stores the gender chosen with it. The
 * widget saves nothing itself: a turn of the switch goes to the callback it was given, and
 * graphing_screen.cpp passes one that starts saveGraphGender().
 */
#include "views/screens/patient/graph/graphing/graph_gender_switch.h"

#include <QHBoxLayout>

#include "providers/background_calls.h"
#include "providers/current_patient_provider.h"
#include "providers/ui_ports.h"
#include "utils/sqlite/logger.h"
#include "views/screens/patient/graph/graphing/graphing_strings.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_switch_field.h"

namespace vx::views::graphing {

GraphGenderSwitch::GraphGenderSwitch(const QString& fieldName, const QString& objectName, bool female,
                                     std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent), form_(new AppForm(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  field_ = new AppSwitchField(form_,
                              AppSwitchField::Options{.name = fieldName,
                                                      .initialValue = female,
                                                      .offText = strings::male,
                                                      .onText = strings::female,
                                                      .onChanged = std::move(onChanged)},
                              this);
  field_->setObjectName(objectName);
  field_->track()->setObjectName(objectName + QStringLiteral(".track"));
  field_->track()->setAccessibleName(strings::female);
  layout->addWidget(field_);
}

QCoro::Task<> saveGraphGender(QPointer<const QObject> view, state::ProviderContainer* container,
                              providers::Toasts* toasts, QString gender) {
  auto& patients = container->notifier(providers::currentPatientProvider);
  // Copied before the update starts, because the update shows the new gender while the save still
  // runs; a copy taken after a failure would hold the wrong one.
  const providers::CurrentPatientRecord previous = container->read(providers::currentPatientProvider);
  try {
    auto save = patients.updateGraphEffectiveGender(gender);
    co_await save;
  } catch (...) {
    const QString reason = providers::failureText(std::current_exception());
    Logger::error(QStringLiteral("The graph gender was not saved: ") + reason, {.type = LogType::both});
    const auto now = container->read(providers::currentPatientProvider);
    // Restores just when the same patient is still current: if the save for patient 7 fails after
    // patient 9 was opened, 9 stays.
    if (previous && now && now->id == previous->id) patients.set(previous);
    // `view` turns null when its object is destroyed; the log entry and the restore above do not
    // depend on it.
    if (view && toasts) toasts->showError(reason);
  }
}

}  // namespace vx::views::graphing
