#pragma once

#include <QWidget>

namespace vx::views {

// A part of a field that reacts to a click: it holds one child view and reports a press and
// release of the left button inside it.
class TapArea : public QWidget {
  Q_OBJECT
public:
  // The area takes `child`.
  explicit TapArea(QWidget* child, QWidget* parent = nullptr);
  QWidget* child() const { return child_; }
  // Puts `child` in place of the one held (which goes).
  void setChild(QWidget* child);

signals:
  void tapped();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QWidget* child_;
  bool pressed_ = false;
};

}  // namespace vx::views
