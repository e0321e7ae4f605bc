#pragma once

// A row of a report column that the whole of it picks: slate with white text while selected,
// a rule round it while it has the keyboard focus. Its content is the layout it is given.

#include <QAbstractButton>

namespace vx::views::reports {

class ReportSelectableRow : public QAbstractButton {
  Q_OBJECT
public:
  explicit ReportSelectableRow(QWidget* parent = nullptr);

  // Selected rows show their texts in white.
  void setSelected(bool selected);
  bool selected() const { return selected_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool selected_ = false;
};

}  // namespace vx::views::reports
