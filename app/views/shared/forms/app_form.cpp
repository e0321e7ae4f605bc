/*
 * Holds the value and error of each field in a state object and lets a form reach those states by
 * name. The widget side owns a state, while the form keeps only guarded pointers, so either may be
 * destroyed first. A change stores the value, settles the errors, emits the signals and calls the
 * field's callback last. Form-wide operations walk a snapshot of the live states.
 */
#include "views/shared/forms/app_form.h"

namespace vx::views {

FormFieldState::FormFieldState(AppForm* form, QString name, FieldOptions options, QObject* owner)
    : QObject(owner), form_(form), name_(std::move(name)), options_(std::move(options)) {
  // With always, the validator runs before anyone can connect to the new state, so its creator has
  // to read errorText() once afterwards.
  value_ = options_.initialValue;
  if (options_.autovalidateMode == AutovalidateMode::always) runValidator();
}

FormFieldState::~FormFieldState() {
  // The pointer is null when the form is gone or another field took over the name; there is
  // nothing to leave then.
  if (form_) form_->unregister(this);
}

void FormFieldState::change(const FieldValue& value) {
  value_ = value;
  changed_ = true;
  // The modes always and onUserInteraction behave alike here; they differ at creation and in
  // reset().
  const bool validateNow = options_.autovalidateMode != AutovalidateMode::disabled;
  if (validateNow) setErrors(options_.validator ? options_.validator(value_) : std::nullopt, std::nullopt);
  else if (outsideError_) setErrors(validatorError_, std::nullopt);
  emit valueChanged(value_);
  if (form_) emit form_->fieldChanged(name_, value_);
  // The callback may destroy this field (a screen rebuilding a part of itself): nothing after it.
  if (options_.onChanged) {
    // The copy keeps the function alive while it runs, even if it destroys this state or replaces
    // the callback.
    const auto onChanged = options_.onChanged;
    onChanged(value);
  }
}

void FormFieldState::reset() {
  value_ = options_.initialValue;
  changed_ = false;
  // In always mode the initial value is validated again, so a reset field can show an error
  // straight away.
  setErrors(options_.autovalidateMode == AutovalidateMode::always && options_.validator ? options_.validator(value_)
                                                                                        : std::nullopt,
            std::nullopt);
  emit valueChanged(value_);
  if (form_) emit form_->fieldChanged(name_, value_);
}

void FormFieldState::invalidate(const QString& errorText) {
  // The validator's result is refreshed too and stays beneath the outside text, which takes
  // precedence.
  const std::optional<QString> validatorError = options_.validator ? options_.validator(value_) : std::nullopt;
  setErrors(validatorError, errorText);
}

bool FormFieldState::validate() {
  runValidator();
  return !hasError();
}

void FormFieldState::runValidator() {
  setErrors(options_.validator ? options_.validator(value_) : std::nullopt, std::nullopt);
}

void FormFieldState::setErrors(std::optional<QString> validatorError, std::optional<QString> outsideError) {
  const std::optional<QString> before = errorText();
  validatorError_ = std::move(validatorError);
  outsideError_ = std::move(outsideError);
  // Compares the visible text, so replacing a hidden validator error emits nothing.
  if (errorText() != before) emit errorChanged();
}

void FormFieldState::setEnabled(bool enabled) {
  if (options_.enabled == enabled) return;
  options_.enabled = enabled;
  emit enabledChanged(enabled);
}

AppForm::AppForm(QObject* parent) : QObject(parent) {}

// Clearing the back pointers keeps a state destroyed later from calling into a form that no longer
// exists.
AppForm::~AppForm() {
  // The fields outlive their form only as orphans.
  for (const QPointer<FormFieldState>& f : fields_)
    if (f) f->form_ = nullptr;
}

FormFieldState* AppForm::registerField(const QString& name, FieldOptions options, QObject* owner) {
  // Walking from the end means that a removal does not shift entries still to be visited.
  for (qsizetype i = fields_.size() - 1; i >= 0; --i) {
    if (fields_[i] && fields_[i]->name_ == name) {
      fields_[i]->form_ = nullptr;  // replaced: the old state no longer speaks for the name
      fields_.removeAt(i);
    }
  }
  auto* state = new FormFieldState(this, name, std::move(options), owner);
  fields_.append(state);
  // A replacement gives one signal, sent once the new state is in place, so listeners do not find
  // the name missing.
  emit fieldsChanged();
  return state;
}

void AppForm::unregister(FormFieldState* state) {
  // This runs from the state's destructor, while the guarded pointer still matches it. A state
  // that was not listed causes no signal.
  if (fields_.removeAll(state) > 0) emit fieldsChanged();
}

FormFieldState* AppForm::field(const QString& name) const {
  for (const QPointer<FormFieldState>& f : fields_)
    if (f && f->name() == name) return f;
  return nullptr;
}

QList<FormFieldState*> AppForm::fields() const {
  QList<FormFieldState*> out;
  for (const QPointer<FormFieldState>& f : fields_)
    if (f) out << f;
  return out;
}

QStringList AppForm::fieldNames() const {
  QStringList out;
  for (FormFieldState* f : fields()) out << f->name();
  return out;
}

QVariantMap AppForm::values() const {
  QVariantMap out;
  // Fields without a value are included, with an invalid QVariant.
  for (FormFieldState* f : fields()) out.insert(f->name(), f->value());
  return out;
}

FieldValue AppForm::value(const QString& name) const {
  const FormFieldState* f = field(name);
  return f ? f->value() : FieldValue();
}

bool AppForm::validate() {
  bool valid = true;
  // The call stands before && so that a failure does not skip the remaining fields: if the first
  // of two fails, the second still validates and shows its error.
  for (FormFieldState* f : fields()) valid = f->validate() && valid;
  return valid;
}

void AppForm::save() { saved_ = values(); }

bool AppForm::saveAndValidate() {
  // Saving comes first, so savedValues() holds the values even when validation fails.
  save();
  return validate();
}

void AppForm::reset() {
  for (FormFieldState* f : fields()) f->reset();
}

bool AppForm::isDirty() const {
  for (FormFieldState* f : fields())
    if (f->isChanged()) return true;
  return false;
}

bool FormFieldErrors::setFieldError(const QString& field, const QString& message) {
  FormFieldState* state = form_ ? form_->field(field) : nullptr;
  // False tells the caller that the message found no field, because the form is gone or the name
  // is not registered.
  if (!state) return false;
  state->invalidate(message);
  return true;
}

}  // namespace vx::views
