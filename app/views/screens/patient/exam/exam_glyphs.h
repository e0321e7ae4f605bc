#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include "views/shared/icons/glyph_icon.h"

class QPainter;

namespace vx::exam {

// The exam screen's icons, drawn on a 24-unit grid scaled into any square.
enum class ExamGlyph {
  arrowBack,  // an arrow pointing left
  history,  // a clock face inside an arrow turning back
  save,  // a floppy disk
  volumeOff,  // a speaker with a cross
  volumeDown,  // a speaker with one wave
  volumeUp,  // a speaker with two waves
  checkCircle,  // a filled circle with a check mark
  bolt,  // a lightning bolt (charging)
  weakSignal,  // signal-strength bars, only the lowest filled, with a cross (weak Bluetooth signal)
};

void paintExamGlyph(QPainter& painter, ExamGlyph glyph, const QRectF& box, const QColor& color);

// One glyph as a view, `size` logical pixels square. It takes no input: the button it sits on does.
class ExamIcon : public views::GlyphIconOf<ExamGlyph, &paintExamGlyph> {
  Q_OBJECT
public:
  ExamIcon(ExamGlyph glyph, double size, QColor color, QWidget* parent = nullptr);
};

}  // namespace vx::exam
