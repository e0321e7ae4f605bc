#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace vx {

// Writes `value` in fixed notation with `decimals` decimals and reads it back: 1.005 gives 1.0,
// since the stored double lies just below 1.005.
double toPrecision(double value, int decimals);

// QString::toDouble, with a short way for a plain run of up to nine ASCII digits (the usual
// form of a numeric setting), which reads to the same value.
double textToDouble(QStringView text, bool* ok);

// Byte arrays in record JSON: a list of integers 0..255.
struct Uint8ListConverter {
  static std::optional<std::vector<int>> toJson(const std::optional<QByteArray>& bytes);
  // Keeps each integer's low 8 bits (256 becomes 0).
  static std::optional<QByteArray> fromJson(const std::optional<std::vector<long long>>& list);
};

// Bounds a whole number typed into a digits-only field.
class NumericalRangeFormatter {
public:
  struct EditingValue {
    QString text;
    int selectionStart = -1;  // -1: no selection
    int selectionEnd = -1;
    bool operator==(const EditingValue&) const = default;
  };
  NumericalRangeFormatter(double min, double max) : min_(min), max_(max) {}
  // The value to keep after an edit from `oldValue` to `newValue`.
  EditingValue formatEditUpdate(const EditingValue& oldValue, const EditingValue& newValue) const;

private:
  double min_;
  double max_;
};

}  // namespace vx
