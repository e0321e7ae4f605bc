#pragma once

#include <QPointer>
#include <QWidget>

#include "utils/constants/colors.h"

namespace vx::views {

// A red count badge on the top right corner of another view: 5 px above its top edge and 4 px
// beyond its right edge, at least `size` wide and high. It sits beside the view it decorates,
// in the same parent, and follows it.
class NotificationCounter : public QWidget {
  Q_OBJECT
public:
  static inline const QColor badgeColor = errorColor;
  static constexpr int padding = 6;
  static constexpr int overTop = 5;
  static constexpr int beyondRight = 4;

  NotificationCounter(int count, double size, QWidget* decorated);

  int count() const { return count_; }
  // The circle's diameter.
  double diameter() const;

  QSize sizeHint() const override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  QFont font() const;
  void follow();

  int count_;
  double size_;
  QPointer<QWidget> decorated_;
};

}  // namespace vx::views
