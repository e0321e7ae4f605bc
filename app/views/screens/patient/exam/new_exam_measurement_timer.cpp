/*
 * Paints the capture's value as digits and, in timed mode, a dial of slices under them. Each
 * signal from the capture runs changed, which sets a new target for the dial and refreshes the
 * accessible name and the size; the clock's ticks then repaint the blend between from_ and to_.
 * The capture is held weakly, so digits and dialShown give an empty text and no dial once it is
 * gone.
 */
#include "views/screens/patient/exam/new_exam_measurement_timer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "utils/constants/colors.h"
#include "views/shared/theme/scale_of.h"
#include "views/shared/theme/theme.h"

namespace vx::views {

// Without a shared capture, one is created as a child of this widget and takes over `save`; with a
// shared one, `save` is not used and ownership stays with the caller.
NewExamMeasurementTimer::NewExamMeasurementTimer(state::ProviderContainer& container, std::function<void()> save,
                                                 QWidget* parent, exam::ReadingCapture* shared)
    : QWidget(parent),
      capture_(shared ? shared : new exam::ReadingCapture(container, std::move(save), this)),
      dial_(transition, 1.0, this) {
  setObjectName(QStringLiteral("newExam.measurementTimer"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(capture_, &exam::ReadingCapture::changed, this, &NewExamMeasurementTimer::changed);
  connect(&dial_, &ClockAnimation::valueChanged, this, qOverload<>(&QWidget::update));
  // Equal ends make the first paint show the current progress without any movement, whatever the
  // clock reads.
  to_ = from_ = capture_->progress();
  setAccessibleName(QStringLiteral("Reading ") + digits());
}

void NewExamMeasurementTimer::changed() {
  if (!capture_) return;
  const double next = capture_->progress();
  if (next != to_) {
    // Read before to_ and the clock change, so a dial caught halfway from 20 to 40 goes on from 30
    // instead of jumping.
    from_ = drawnProgress();
    to_ = next;
    dial_.setValue(0);
    dial_.forward();
  }
  setAccessibleName(QStringLiteral("Reading ") + digits());
  // The hint depends on the width of the digits and on whether the dial is shown, and both may
  // just have changed.
  updateGeometry();
  update();
}

QString NewExamMeasurementTimer::digits() const {
  return capture_ ? QString::number(capture_->displayValue()) : QString();
}

bool NewExamMeasurementTimer::dialShown() const { return capture_ && capture_->timed(); }

int NewExamMeasurementTimer::dialBoxSize() const {
  return theme::designScaleOf(this).window().height() > tallScreen ? 80 : 40;
}

int NewExamMeasurementTimer::sliceRadius() const {
  return theme::designScaleOf(this).window().height() > tallScreen ? 40 : 25;
}

double NewExamMeasurementTimer::drawnProgress() const {
  const double t = dial_.value();
  return t >= 1 ? to_ : from_ + (to_ - from_) * t;
}

QFont NewExamMeasurementTimer::digitsFont() const {
  return theme::font(theme::designScaleOf(this).font(digitsSize), 700);
}

int NewExamMeasurementTimer::digitsHeight() const { return QFontMetrics(digitsFont()).height(); }

// The slices may reach past the dial's box (radius 25 in a 40 box): the view leaves room for them.
int NewExamMeasurementTimer::dialExtent() const { return std::max(dialBoxSize(), 2 * sliceRadius()); }

QSize NewExamMeasurementTimer::sizeHint() const {
  const int digitsWidth = QFontMetrics(digitsFont()).horizontalAdvance(digits());
  return QSize(std::max(dialExtent(), digitsWidth), digitsHeight() + (dialShown() ? dialExtent() : 0));
}

void NewExamMeasurementTimer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateGeometry();
}

void NewExamMeasurementTimer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(digitsFont());
  painter.setPen(primaryColor);
  painter.drawText(QRect(0, 0, width(), digitsHeight()), Qt::AlignCenter, digits());
  if (!dialShown()) return;

  const auto slices = exam::ReadingCapture::graphData(drawnProgress());
  const QPointF centre(width() / 2.0, digitsHeight() + dialExtent() / 2.0);
  const double r = sliceRadius();
  const QRectF circle(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
  // Drawn from the top; mirrored about the vertical axis, so the second (elapsed) slice starts at
  // the top and grows clockwise while the first fills the rest.
  painter.translate(centre.x(), 0);
  // Maps x to twice the centre minus x. The digits are painted before this, so they stay readable.
  painter.scale(-1, 1);
  painter.translate(-centre.x(), 0);
  double start = 90;  // Qt: degrees counter-clockwise from 3 o'clock; 90 is the top
  painter.setPen(Qt::NoPen);
  for (const auto& slice : slices) {
    // Clockwise on the unmirrored canvas: negative spans.
    const double span = -360.0 * std::clamp(slice.value, 0.0, 100.0) / 100.0;
    if (span != 0) {
      QPainterPath piece(centre);
      piece.arcTo(circle, start, span);
      piece.closeSubpath();
      painter.fillPath(piece, slice.color);
    }
    // Each slice begins where the last one ended. With slices of 75 and 25, the first runs from 90
    // through -270 degrees to -180 (9 o'clock), and the second takes the last -90 back to the top;
    // mirrored, that is the quarter from 12 to 3 o'clock.
    start += span;
  }
}

}  // namespace vx::views
