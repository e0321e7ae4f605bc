#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <utility>

class QPainter;

namespace vx::views {

// An outline around a whole field: a rounded rectangle of one colour and stroke width.
struct OutlineBorder {
  QColor color;
  double width = 1;
  double radius = 5;
  bool operator==(const OutlineBorder&) const = default;
};

// The state a boxed field paints its border for.
struct InputBorderState {
  bool enabled = true;
  bool focused = false;
  bool error = false;
};

// The six borders of a boxed field by name, in their order.
class InputBorders {
public:
  static inline const QString enabledBorder = QStringLiteral("enabledBorder");
  static inline const QString border = QStringLiteral("border");
  static inline const QString focusedBorder = QStringLiteral("focusedBorder");
  static inline const QString focusedErrorBorder = QStringLiteral("focusedErrorBorder");
  static inline const QString disabledBorder = QStringLiteral("disabledBorder");
  static inline const QString errorBorder = QStringLiteral("errorBorder");

  explicit InputBorders(QList<std::pair<QString, OutlineBorder>> entries) : entries_(std::move(entries)) {}

  const QList<std::pair<QString, OutlineBorder>>& entries() const { return entries_; }
  QStringList names() const;
  // The border of that name; a default border when the name is unknown.
  OutlineBorder operator[](const QString& name) const;
  // The name of the border a field in `state` shows: disabled fields the disabled border (the
  // error border when in error), focused fields the focused or focused-error border, others the
  // enabled or error border.
  static QString nameFor(const InputBorderState& state);
  OutlineBorder borderFor(const InputBorderState& state) const { return (*this)[nameFor(state)]; }

private:
  QList<std::pair<QString, OutlineBorder>> entries_;
};

struct AppFormStyling {
  // The borders of every boxed field. Without `enableErrorBorder` a field in error keeps its blue
  // borders.
  static InputBorders inputBorders(bool enableErrorBorder = true);
  // Paints `border` inside `rect` (the stroke stays within it).
  static void paintBorder(QPainter& painter, const QRectF& rect, const OutlineBorder& border);
};

}  // namespace vx::views
