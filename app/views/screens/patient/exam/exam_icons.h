#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace vx::views {

// The exam screen's small pictures, drawn with the painter on a 24-unit grid: a lightning bolt
// (charging) and a signal-strength mark with a low bar and a cross (weak Bluetooth signal).
enum class ExamGlyph { bolt, weakSignal };

void paintExamGlyph(QPainter& painter, ExamGlyph glyph, const QRectF& box, const QColor& color);

class ExamIcon : public QWidget {
  Q_OBJECT
public:
  ExamIcon(ExamGlyph glyph, int size, QColor color, QWidget* parent = nullptr);
  ExamGlyph glyph() const { return glyph_; }
  QSize sizeHint() const override { return QSize(size_, size_); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  ExamGlyph glyph_;
  int size_;
  QColor color_;
};

}  // namespace vx::views
