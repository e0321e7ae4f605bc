#pragma once

#include <QMatrix4x4>
#include <QObject>

namespace vx::providers {

// The pan and zoom of an image canvas: one 4 by 4 matrix, changed in place. The canvas holds the
// controller and paints with its current matrix, repainting on changed(); state records share one
// controller between all their copies (held by std::shared_ptr), so an operation that sets an
// entry moves the picture on screen without a new record.
class TransformController : public QObject {
  Q_OBJECT
public:
  // Starts with the identity matrix.
  explicit TransformController(QObject* parent = nullptr) : QObject(parent) {}

  const QMatrix4x4& value() const { return matrix_; }
  // The entry at `row` and `column`, both counted from 0.
  float entry(int row, int column) const { return matrix_(row, column); }
  // Scale entries (0,0), (1,1), (2,2) and translation entries (0,3), (1,3); the others keep their
  // values. One change signal for the five writes, also when no value changed.
  void setScaleAndTranslation(double scale, double tx, double ty);

signals:
  void changed();

private:
  QMatrix4x4 matrix_;
};

}  // namespace vx::providers
