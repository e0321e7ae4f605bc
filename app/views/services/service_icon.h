#pragma once

#include <QColor>
#include <QWidget>

namespace vx::views {

// The icons of the application services' alerts and buttons, drawn on a 24-unit grid: a filled
// circle with a check, an outlined cloud with a down arrow, a cloud with a check and a circular
// refresh arrow.
enum class ServiceGlyph { checkCircle, cloudDownload, cloudDone, refresh };

class ServiceIcon : public QWidget {
  Q_OBJECT
public:
  ServiceIcon(ServiceGlyph glyph, double size, QColor color, QWidget* parent = nullptr);
  ServiceGlyph glyph() const { return glyph_; }
  QColor color() const { return color_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  ServiceGlyph glyph_;
  double size_;
  QColor color_;
};

}  // namespace vx::views
