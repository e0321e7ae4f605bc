#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "providers/external_validation.h"

namespace vx::views {

// A field's value in its form: a text (QString), a flag (bool), a whole number (int) or a date
// (QDate). An invalid QVariant is "none". A date field holds an invalid QDate for a complete but
// impossible date, which its validator rejects.
using FieldValue = QVariant;

// Gives the error text for a value, or none when the value is valid.
using FieldValidator = std::function<std::optional<QString>(const FieldValue& value)>;

// When a field validates by itself: never (the form validates on save), after every change, or
// after every change the user made.
enum class AutovalidateMode { disabled, always, onUserInteraction };

class AppForm;

// What a field registers with.
struct FieldOptions {
  FieldValue initialValue{};
  FieldValidator validator{};
  // Called by change() with the new value.
  std::function<void(const FieldValue&)> onChanged{};
  // Disabled fields cannot be edited.
  bool enabled = true;
  AutovalidateMode autovalidateMode = AutovalidateMode::disabled;
};

// The state of one field of a form: its value, its error text and the operations on them. It
// belongs to the widget that registered it and leaves its form when that widget goes.
class FormFieldState : public QObject {
  Q_OBJECT
public:
  ~FormFieldState() override;

  const QString& name() const { return name_; }
  const FieldValue& value() const { return value_; }
  const FieldValue& initialValue() const { return options_.initialValue; }
  bool hasValue() const { return value_.isValid(); }
  // The error set from outside, else the error of the last validation.
  std::optional<QString> errorText() const { return outsideError_ ? outsideError_ : validatorError_; }
  bool hasError() const { return errorText().has_value(); }
  // Whether change() ran since the field was created or reset.
  bool isChanged() const { return changed_; }
  bool isEnabled() const { return options_.enabled; }
  AppForm* form() const { return form_; }

  // Sets the value, marks the field changed, drops an error set from outside and calls onChanged.
  void change(const FieldValue& value);
  // Back to the initial value, without errors; onChanged is not called.
  void reset();
  // Shows `errorText` as the field's error until the next change or validation.
  void invalidate(const QString& errorText);
  // Runs the validator on the value (dropping an error set from outside); true when it passes.
  bool validate();

  void setValidator(FieldValidator validator) { options_.validator = std::move(validator); }
  void setOnChanged(std::function<void(const FieldValue&)> onChanged) { options_.onChanged = std::move(onChanged); }
  void setEnabled(bool enabled);

signals:
  // The value changed (change or reset).
  void valueChanged(const QVariant& value);
  void errorChanged();
  void enabledChanged(bool enabled);

private:
  friend class AppForm;
  FormFieldState(AppForm* form, QString name, FieldOptions options, QObject* owner);
  void runValidator();
  void setErrors(std::optional<QString> validatorError, std::optional<QString> outsideError);

  QPointer<AppForm> form_;
  QString name_;
  FieldOptions options_;
  FieldValue value_;
  std::optional<QString> validatorError_;
  std::optional<QString> outsideError_;
  bool changed_ = false;
};

// One form of a screen: its fields by name. A field registers when it is created in the form and
// leaves when it is destroyed; a field registered under a name already taken replaces the one
// there. The screen validates the form on save and reads its values by field name; the service's
// field errors come back onto the fields by the same names.
class AppForm : public QObject {
  Q_OBJECT
public:
  explicit AppForm(QObject* parent = nullptr);
  ~AppForm() override;

  // Registers a field under `name`; the state is a child of `owner` and leaves with it.
  FormFieldState* registerField(const QString& name, FieldOptions options, QObject* owner);

  // The field of that name, or nullptr.
  FormFieldState* field(const QString& name) const;
  bool contains(const QString& name) const { return field(name) != nullptr; }
  // The registered fields in the order they registered.
  QList<FormFieldState*> fields() const;
  QStringList fieldNames() const;
  // Field name to value, for every registered field.
  QVariantMap values() const;
  // The value of a field, or none when there is no such field.
  FieldValue value(const QString& name) const;

  // Runs every field's validator; true when none fails.
  bool validate();
  // Keeps the current values as the saved ones.
  void save();
  // save() and validate(), as a screen's save does.
  bool saveAndValidate();
  const QVariantMap& savedValues() const { return saved_; }
  // Every field back to its initial value.
  void reset();
  // Whether any field changed.
  bool isDirty() const;

signals:
  void fieldsChanged();
  void fieldChanged(const QString& name, const QVariant& value);

private:
  friend class FormFieldState;
  void unregister(FormFieldState* state);

  QList<QPointer<FormFieldState>> fields_;
  QVariantMap saved_;
};

// The handle a screen passes to its fields and to externalValidation: the form while it lives.
using FormKey = QPointer<AppForm>;

// The form's fields as the place of the service's field errors (externalValidation): a message
// goes on the registered field of that name while the form lives.
class FormFieldErrors final : public providers::FieldErrors {
public:
  explicit FormFieldErrors(FormKey form) : form_(std::move(form)) {}
  bool setFieldError(const QString& field, const QString& message) override;

private:
  FormKey form_;
};

}  // namespace vx::views
