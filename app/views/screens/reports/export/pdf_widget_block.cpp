/*
 * Turns a live widget tree into printed content that can break across pages. Layout sizes the
 * hidden widget once, split then cuts it into fragments that share this widget and differ only in
 * their top_ to bottom_ rows, and paint renders those rows. Because the widget is shared, resizing
 * it after a split would make the fragments' rows wrong.
 */
#include "views/screens/reports/export/pdf_widget_block.h"

#include <QLayout>
#include <QPainter>
#include <cmath>

#include "print/pdf_images.h"

namespace vx::pdf {

namespace {

const char* const keyProperty = "vxPdfCaptureKey";
const char* const ratioProperty = "vxPdfCaptureRatio";

std::vector<QWidget*> marked(QWidget* root) {
  std::vector<QWidget*> out;
  for (QWidget* child : root->findChildren<QWidget*>())
    if (!PdfWidgetBlock::captureKey(child).isEmpty() && child->isVisible()) out.push_back(child);
  return out;
}

}  // namespace

PdfWidgetBlock::PdfWidgetBlock(std::shared_ptr<QWidget> widget) : widget_(std::move(widget)) {}

PdfWidgetBlock::PdfWidgetBlock(std::shared_ptr<QWidget> widget, int top, int bottom)
    : widget_(std::move(widget)), top_(top), bottom_(bottom), fragment_(true) {}

void PdfWidgetBlock::markCapture(QWidget* child, const QString& key, double ratio) {
  child->setProperty(keyProperty, key);
  child->setProperty(ratioProperty, ratio);
}

QString PdfWidgetBlock::captureKey(const QWidget* child) { return child->property(keyProperty).toString(); }

QSizeF PdfWidgetBlock::doLayout(Room room) {
  if (!widget_) return {0, 0};
  // A fragment keeps the widget's size and its own rows, whatever room it is given.
  if (!fragment_) {
    const int width = int(std::floor(std::isfinite(room.width) ? room.width : widget_->sizeHint().width()));
    widget_->setAttribute(Qt::WA_DontShowOnScreen);
    // Showing the widget makes its children count as visible, which marked() requires, while the
    // attribute set before it keeps the window off the screen.
    widget_->show();
    const int height = widget_->hasHeightForWidth() ? widget_->heightForWidth(width) : widget_->sizeHint().height();
    widget_->resize(width, std::max(height, widget_->minimumSizeHint().height()));
    if (widget_->layout()) widget_->layout()->activate();
    top_ = 0;
    bottom_ = widget_->height();
  }
  return {double(widget_->width()), double(bottom_ - top_)};
}

void PdfWidgetBlock::paint(QPainter& painter, QPointF at, const PaintContext& context) const {
  if (!widget_) return;
  const QRegion source(0, top_, widget_->width(), bottom_ - top_);
  // In print the marked children are left out of the vector drawing (keeping their room) and
  // drawn as rasters in their place.
  std::vector<QWidget*> pictures = context.print ? marked(widget_.get()) : std::vector<QWidget*>{};
  for (QWidget* child : pictures) {
    // The retained size stops the layout from closing the gap of a hidden child, which would move
    // everything below it and the boxes read later.
    QSizePolicy policy = child->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    child->setSizePolicy(policy);
    child->hide();
  }
  painter.save();
  // Moving up by top_ cancels the offset given to render, so the fragment's first row lands at
  // `at`.
  painter.translate(at - QPointF(0, top_));
  widget_->render(&painter, QPoint(0, top_), source, QWidget::DrawChildren | QWidget::DrawWindowBackground);
  painter.restore();
  for (QWidget* child : pictures) {
    // The child is shown again before anything can skip it, so the next fragment finds it visible
    // and can draw it.
    child->show();
    const QRect box(child->mapTo(widget_.get(), QPoint(0, 0)), child->size());
    if (box.bottom() < top_ || box.top() >= bottom_) continue;
    const double ratio = child->property(ratioProperty).toDouble();
    const QImage raster = pdfImageFromUiImage(
        buildCaptureImage(box.size(), ratio > 0 ? ratio : 4, [child](QPainter& p) { child->render(&p); }));
    painter.save();
    // A picture that crosses a cut is drawn whole by both fragments, and the clip leaves each its
    // own part.
    painter.setClipRect(QRectF(at, size()), Qt::IntersectClip);
    drawLosslessImage(painter, QRectF(at + QPointF(box.left(), box.top() - top_), QSizeF(box.size())), raster);
    painter.restore();
  }
}

std::optional<Split> PdfWidgetBlock::split(double height) const {
  if (!widget_ || !widget_->layout()) return std::nullopt;
  int cut = -1;
  QLayout* layout = widget_->layout();
  // Takes the lowest item top that still fits. With items at 0, 120 and 260 and a height of 200,
  // the cut is 120. Item 0 is passed over and y must exceed top_, so the head is never empty; with
  // no fitting item there is no split.
  for (int i = 1; i < layout->count(); ++i) {
    const int y = layout->itemAt(i)->geometry().top();
    if (y > top_ && y < bottom_ && y - top_ <= height) cut = y;
  }
  if (cut < 0) return std::nullopt;
  Split out{NodePtr(new PdfWidgetBlock(widget_, top_, cut)), NodePtr(new PdfWidgetBlock(widget_, cut, bottom_))};
  out.head->layout(room());
  out.tail->layout(room());
  return out;
}

}  // namespace vx::pdf
