#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "providers/data/new_exam_provider_data.h"
#include "exam_flow/exam_ui.h"

namespace vx::exam {

// The exam form behind the bottom bar: a LEFT and a RIGHT row of reading fields, one column per
// channel of the mode (twelve, six in screening), with their texts, the field that has focus, the
// focus order of the measuring order and the marks of empty or refused fields. It is the form
// the exam state's form key reaches and the focus scope of the state's focus node; the bar's
// widgets show it and report typing and clicks to it.
class MeasurementFormModel : public QObject,
                             public providers::MeasurementForm,
                             public providers::MeasurementFocusScope,
                             public FieldErrors {
  Q_OBJECT
public:
  struct Field {
    QString key;
    QString channel;
    int column = 0;  // 0 to 11; hand channels 0 to 5
    bool left = true;
    int index = 0;  // column on the left row, column + 12 on the right row
    int position = 0;  // place in the focus order
    std::optional<QString> value;
    std::optional<QString> error;  // the mark of a field that failed validation or the server
  };

  explicit MeasurementFormModel(QObject* parent = nullptr);

  // Lays the fields out for the mode, the screening flag and the order preference; keys that stay
  // keep their texts, the others start empty. The focused field stays focused when it stays.
  void setLayout(providers::ExamMode mode, bool screening, const QString& order);
  providers::ExamMode mode() const { return mode_; }
  bool screening() const { return screening_; }
  const QString& order() const { return order_; }

  // --- the form
  // Every field empty and unmarked.
  void reset() override;
  // The keys in focus order (the measuring order).
  QStringList fieldKeys() const override;
  // Moves the focus to the field (nothing for a key the form lacks or the field that has it).
  void focusField(const QString& key) override;
  std::optional<QString> fieldValue(const QString& key) const override;
  // Sets a field's text as a change of the field, without the typing rule.
  void setFieldValue(const QString& key, const std::optional<QString>& value) override;
  // Every field holds a non-empty text; the empty ones are marked.
  bool validate() override;
  // Asks the traversal (when installed) where the focus goes next, else moves to the next field in
  // focus order; false when there was nothing to move to.
  bool nextFocus() override;

  // Typing into a field: the edit the typing rule lets through (see acceptEdit) becomes the text.
  // False when the edit was refused (the text stays).
  bool type(const QString& key, const QString& text, bool fullScale);
  // The typing rule: digits only, at most three of them, a number of at most 100 ("100" scale) or
  // 200 ("200" scale); an empty text is accepted. Gives the text the field then holds.
  static QString acceptEdit(const QString& before, const QString& after, bool fullScale);

  // Puts server messages on fields: by field key or by a reading's short key ("llu"). False when
  // the form has no such field.
  bool setFieldError(const QString& name, const QString& message) override;

  const QList<Field>& fields() const { return fields_; }
  const Field* field(const QString& key) const;
  bool hasField(const QString& key) const { return field(key) != nullptr; }
  std::optional<QString> focusedKey() const { return focused_; }
  // The last field in focus order (position 23, or 11 in screening).
  bool isLastField(const QString& key) const;
  // The left row's first field.
  QString firstField() const;
  // The first empty field, the left row before the right row.
  std::optional<QString> firstEmptyField() const;
  bool anyEmpty() const;
  // Some field holds a text (the form has changes).
  bool isDirty() const;
  // Moves the focus to the field after the focused one in focus order; false after the last.
  bool focusNextInOrder();

  // Where nextFocus sends the focus (the bar's traversal); none: the next field in order.
  void setTraversal(std::function<void()> traversal) { traversal_ = std::move(traversal); }

signals:
  void focusLost(const QString& key);
  void focusGained(const QString& key);
  void fieldChanged(const QString& key);
  void layoutChanged();

private:
  Field* mutableField(const QString& key);

  providers::ExamMode mode_ = providers::ExamMode::source;
  bool screening_ = false;
  QString order_;
  QList<Field> fields_;  // the left row, then the right row
  std::optional<QString> focused_;
  std::function<void()> traversal_;
};

}  // namespace vx::exam

namespace vx::exam {

// The form attached to the exam state's form key, when it is this model (nullptr otherwise).
inline MeasurementFormModel* attachedForm(const providers::NewExamProviderData& state) {
  return state.formKey ? dynamic_cast<MeasurementFormModel*>(state.formKey->current()) : nullptr;
}

}  // namespace vx::exam
