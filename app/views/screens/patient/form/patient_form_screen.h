#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/patient.h"
#include "state/provider_watcher.h"
#include "views/screens/patient/form/patient_form_values.h"
#include "views/shared/context/screen_context.h"
#include "views/shared/forms/app_form.h"

class QVBoxLayout;
class QScrollArea;

namespace vx::providers {
struct DuplicateWarning;
struct PatientSaveOutcome;
}  // namespace vx::providers

namespace vx::views {

class AppButton;
class AppDropdownField;
class StateSlot;

// Creates a new patient (the open patient has no id) or edits the open one. The form works on
// its own values: the open patient changes only once the service has stored the record, so an
// abandoned edit never reaches a later save of the open patient.
class PatientFormScreen : public QWidget {
  Q_OBJECT
public:
  PatientFormScreen(ScreenContext context, QWidget* parent = nullptr);
  ~PatientFormScreen() override;

  // SAVE and Enter: checks the fields, then sends the record.
  void submitForm();
  // After a save (true: created, false: updated) or without one (none: the screen just closes).
  void navigateNext(std::optional<bool> created);
  AppForm* form() const { return form_; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Saves through the patient action behind the loading dialog, then shows what it came to.
  static QCoro::Task<> runSave(QPointer<PatientFormScreen> self, ScreenContext context, FormKey form, Patient record,
                               bool ignoreWarning);

  void render();
  // Whether the fields stand (not a loading, error or missing-setting view).
  bool showsForm() const;
  QWidget* buildForm(const TenantPreferences& settings);
  void renderHeader(const Patient& patient);
  void setExtendedShown(bool shown);
  void orderFocus();
  void clearForm();
  // A stored record moves on (navigateNext); one held back by the duplicate check asks first.
  void showOutcome(const providers::PatientSaveOutcome& outcome);
  void askAboutDuplicate(const providers::DuplicateWarning& warning, const Patient& record);

  ScreenContext context_;
  FormKey form_;
  // The record as the form opened it: the fields' first values and what "Clear Form" restores.
  Patient initial_;
  patient_form::DateBounds dates_;
  StateSlot* slot_ = nullptr;
  QWidget* header_ = nullptr;
  QString headerKey_;
  QWidget* extended_ = nullptr;
  QWidget* leftColumn_ = nullptr;
  QWidget* rightColumn_ = nullptr;
  AppDropdownField* gender_ = nullptr;
  // A create went out without an answer: the service may hold it, and the next save looks for
  // it before it creates the patient again.
  bool createMayBeStored_ = false;
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views
