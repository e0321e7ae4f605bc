#pragma once

#include <QPainter>
#include <QRectF>
#include <QWidget>
#include <functional>

namespace vx::views::graphs {

// A widget that paints one painter's drawing into its whole rectangle.
class PaintedGraph : public QWidget {
  Q_OBJECT
public:
  using Paint = std::function<void(QPainter&, const QRectF&)>;
  explicit PaintedGraph(QWidget* parent = nullptr);
  void setPaint(Paint paint);
  // The height the drawing needs at a width, for drawings whose height follows their width (text
  // that wraps); the layouts then give it that height.
  void setHeightForWidth(std::function<int(int)> heightForWidth);

  bool hasHeightForWidth() const override { return bool(heightForWidth_); }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  Paint paint_;
  std::function<int(int)> heightForWidth_{};
};

}  // namespace vx::views::graphs
