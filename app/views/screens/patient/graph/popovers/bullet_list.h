#pragma once

#include <QStringList>
#include <QWidget>

namespace vx::views::popovers {

// A list of texts, one row each: a bullet, a gap of 5 and the text wrapping beside it, all in the
// body style, rows top-aligned with 5 below each, the list inset 5 from the left.
class BulletList : public QWidget {
  Q_OBJECT
public:
  static constexpr int inset = 5;
  static constexpr int gap = 5;

  explicit BulletList(const QStringList& items, QWidget* parent = nullptr);
  const QStringList& items() const { return items_; }

private:
  QStringList items_;
};

}  // namespace vx::views::popovers
