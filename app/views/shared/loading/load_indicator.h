#pragma once

#include <QVariantAnimation>
#include <QWidget>
#include <optional>

namespace vx::views {

// A circular progress spinner centred in the space it is given, at its standard size of 36 unless
// given a fixed size. `strokeWidth` none: the standard stroke.
class LoadIndicator : public QWidget {
  Q_OBJECT
public:
  static constexpr double standardStrokeWidth = 4.0;

  explicit LoadIndicator(std::optional<double> strokeWidth = std::nullopt, QWidget* parent = nullptr);
  double strokeWidth() const { return stroke_; }
  QSize sizeHint() const override { return QSize(36, 36); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  double stroke_;
  QVariantAnimation spin_;
};

}  // namespace vx::views
