#pragma once

#include <QWidget>
#include <memory>

class QSvgRenderer;

namespace vx::views {

// The application's logo ("assets/svg/logo.svg") at a given height, as wide as its drawing
// asks; in a box of another shape it fills the box's width, centred upright.
class Logo : public QWidget {
  Q_OBJECT
public:
  static inline const QString assetPath = QStringLiteral("assets/svg/logo.svg");

  explicit Logo(double height, QWidget* parent = nullptr);
  ~Logo() override;

  // Whether the drawing was read.
  bool isLoaded() const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double height_;
  std::unique_ptr<QSvgRenderer> renderer_;
};

}  // namespace vx::views
