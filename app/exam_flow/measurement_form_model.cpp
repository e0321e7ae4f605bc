/*
 * Keeps the reading fields, their texts and marks, and which one has focus, and reports each
 * change by signal. Two orders exist side by side: fields_ runs along the left row and then the
 * right, while position holds the place in the measuring order. Moving the focus and finding the
 * last field go by position; firstField and firstEmptyField go by row. setLayout rebuilds the
 * list, so it has to run before a key can be focused or filled.
 */
#include "exam_flow/measurement_form_model.h"

#include <algorithm>

#include "exam_flow/exam_strings.h"
#include "exam_flow/new_exam_points_order.h"

namespace vx::exam {

using providers::ExamMode;

namespace {

const QString requiredMessage = strings::nameRequired;

// A field never filled and one emptied again count alike here; isDirty() tells them apart.
bool empty(const std::optional<QString>& value) { return !value || value->isEmpty(); }

}  // namespace

MeasurementFormModel::MeasurementFormModel(QObject* parent) : QObject(parent) {}

void MeasurementFormModel::setLayout(ExamMode mode, bool screening, const QString& order) {
  // A copy, since the list is cleared below and texts and marks are carried over by key.
  const QList<Field> before = fields_;
  mode_ = mode;
  screening_ = screening;
  order_ = order;
  const QStringList channels = NewExamPointsOrder::channelsList(mode);
  const QList<int> focusOrder = NewExamPointsOrder::focusOrder(order);
  const int columns = screening ? 6 : 12;
  fields_.clear();
  for (int side = 0; side < 2; ++side)
    for (int c = 0; c < columns; ++c) {
      Field f;
      // The mode must supply at least as many channels as there are columns, six or twelve.
      f.channel = channels[c];
      f.column = c;
      f.left = side == 0;
      // The right row starts at 12 in screening too: its column 2 has index 14, the number looked
      // up in the focus order.
      f.index = side == 0 ? c : c + 12;
      f.position = int(focusOrder.indexOf(f.index));
      f.key = fieldKey(mode, screening, f.left, f.channel);
      for (const Field& old : before)
        if (old.key == f.key) {
          f.value = old.value;
          f.error = old.error;
        }
      fields_.append(f);
    }
  // The focus is dropped without focusLost, because the field no longer exists.
  if (focused_ && !hasField(*focused_)) focused_.reset();
  emit layoutChanged();
}

MeasurementFormModel::Field* MeasurementFormModel::mutableField(const QString& key) {
  for (Field& f : fields_)
    if (f.key == key) return &f;
  return nullptr;
}

// The result points into fields_, so it must not be kept across a setLayout().
const MeasurementFormModel::Field* MeasurementFormModel::field(const QString& key) const {
  for (const Field& f : fields_)
    if (f.key == key) return &f;
  return nullptr;
}

void MeasurementFormModel::reset() {
  for (Field& f : fields_) {
    // Fields that were already blank send no signal. The focus stays where it is.
    const bool had = f.value.has_value() || f.error.has_value();
    f.value.reset();
    f.error.reset();
    if (had) emit fieldChanged(f.key);
  }
}

QStringList MeasurementFormModel::fieldKeys() const {
  QList<const Field*> ordered;
  // Pointers are sorted, so fields_ itself keeps its row order.
  for (const Field& f : fields_) ordered.append(&f);
  std::sort(ordered.begin(), ordered.end(), [](const Field* a, const Field* b) { return a->position < b->position; });
  QStringList keys;
  for (const Field* f : ordered) keys << f->key;
  return keys;
}

void MeasurementFormModel::focusField(const QString& key) {
  if (!hasField(key) || focused_ == key) return;
  // focused_ changes before the signal goes out, so a listener to focusLost already sees the new
  // field.
  const std::optional<QString> previous = std::exchange(focused_, key);
  if (previous) emit focusLost(*previous);
  // The field that gained focus may already have been asked to give it up again.
  if (focused_ == key) emit focusGained(key);
}

std::optional<QString> MeasurementFormModel::fieldValue(const QString& key) const {
  const Field* f = field(key);
  return f ? f->value : std::nullopt;
}

void MeasurementFormModel::setFieldValue(const QString& key, const std::optional<QString>& value) {
  Field* f = mutableField(key);
  if (!f) return;
  f->value = value;
  // Only the required mark goes away with a text; a server's message stays on the field.
  if (f->error == requiredMessage && !empty(value)) f->error.reset();
  emit fieldChanged(key);
}

bool MeasurementFormModel::validate() {
  bool valid = true;
  for (Field& f : fields_) {
    // The loop does not stop at the first empty field, so all of them get marked. Marks on filled
    // fields are left alone and do not make the form invalid.
    if (!empty(f.value)) continue;
    valid = false;
    if (f.error != requiredMessage) {
      f.error = requiredMessage;
      emit fieldChanged(f.key);
    }
  }
  return valid;
}

bool MeasurementFormModel::nextFocus() {
  // With a traversal installed the answer is true whether or not the focus ends up moving.
  if (traversal_) {
    traversal_();
    return true;
  }
  return focusNextInOrder();
}

bool MeasurementFormModel::focusNextInOrder() {
  const QStringList keys = fieldKeys();
  const qsizetype at = focused_ ? keys.indexOf(*focused_) : -1;
  // With no focus, at is -1 and the first key is taken. On the last of 24 keys, at + 1 is 24 and
  // there is no next one.
  if (at + 1 >= keys.size()) return false;
  focusField(keys[at + 1]);
  return true;
}

QString MeasurementFormModel::acceptEdit(const QString& before, const QString& after, bool fullScale) {
  QString digits;
  // isDigit() also accepts digits of other scripts, hence the ASCII limit. Other characters are
  // dropped: "8a5" becomes "85".
  for (const QChar c : after)
    if (c.isDigit() && c.unicode() < 128) digits.append(c);
  // The length check keeps the number small enough for toInt(). On the 100 scale "100" passes,
  // while "101" leaves the former text.
  if (digits.size() > 3) return before;
  if (digits.isEmpty()) return digits;
  if (digits.toInt() > (fullScale ? 200 : 100)) return before;
  return digits;
}

bool MeasurementFormModel::type(const QString& key, const QString& text, bool fullScale) {
  Field* f = mutableField(key);
  if (!f) return false;
  const QString before = f->value.value_or(QString());
  const QString kept = acceptEdit(before, text, fullScale);
  // Typing "85x" over "85" gives "85" again and counts as refused; entering "85" itself again is
  // accepted.
  if (kept == before && text != before) return false;
  setFieldValue(key, kept);
  return true;
}

bool MeasurementFormModel::setFieldError(const QString& name, const QString& message) {
  Field* f = mutableField(name);
  // A full field key is tried first; only a three-character name is then compared with the short
  // keys.
  if (!f && name.size() == 3)
    for (Field& candidate : fields_)
      if (shortKeyOf(candidate.left, candidate.channel) == name) f = &candidate;
  if (!f) return false;
  f->error = message;
  emit fieldChanged(f->key);
  return true;
}

bool MeasurementFormModel::isLastField(const QString& key) const {
  const Field* f = field(key);
  // Positions count from 0, so 12 or 24 fields end at 11 or 23.
  return f && f->position == (screening_ ? 11 : 23);
}

QString MeasurementFormModel::firstField() const { return fields_.isEmpty() ? QString() : fields_.first().key; }

std::optional<QString> MeasurementFormModel::firstEmptyField() const {
  for (const Field& f : fields_)
    if (empty(f.value)) return f.key;
  return std::nullopt;
}

bool MeasurementFormModel::anyEmpty() const { return firstEmptyField().has_value(); }

bool MeasurementFormModel::isDirty() const {
  // A field typed into and then cleared holds an empty text and still counts as changed until
  // reset().
  return std::any_of(fields_.begin(), fields_.end(), [](const Field& f) { return f.value.has_value(); });
}

}  // namespace vx::exam
