/*
 * Shows the report as one long sheet with zoom tools, an optional cover above it and a sort
 * choice. setInputs records a new sheet if the report or its header changed, then updates the sort
 * field, the visible page of the body and the tools. placeSheet sets the scale, and runs on a zoom
 * step, a resize and when the sheet page is shown. ReportSheetView lays the document out once per
 * content and draws it into cached tiles, so a new scale means new tiles but no new layout.
 */
#include "views/screens/reports/report_preview_pane.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <cmath>

#include "utils/app_preference.h"
#include "utils/constants/colors.h"
#include "views/screens/reports/components/report_page_chrome.h"
#include "views/screens/reports/reports_workspace_rules.h"
#include "views/screens/reports/reports_workspace_strings.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/loading/load_indicator.h"
#include "views/screens/reports/cover_page_pdf_preview.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views::reports {

namespace t = text::workspace;
using namespace vx::pdf;

namespace {

const QColor sheetBorder = disabledColor;

// The zoom percentage: a text button ("Fit to width").
class PercentButton : public QAbstractButton {
public:
  explicit PercentButton(QWidget* parent) : QAbstractButton(parent) {
    // As tall as the tool buttons beside it, so the row lines up.
    setFixedSize(ReportPreviewPane::percentWidth, ReportToolButton::side);
    setFocusPolicy(Qt::TabFocus);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QFont f = font();
    f.setWeight(QFont::Medium);
    painter.setFont(f);
    painter.setPen(available_ ? slateColor : outlineGreyColor);
    painter.drawText(rect(), Qt::AlignCenter, text());
  }

public:
  // Greyed only while the pane offers no zoom; at 100 % it is disabled but not greyed.
  void setAvailable(bool available) {
    available_ = available;
    update();
  }

private:
  bool available_ = false;
};

}  // namespace

ReportSheetView::ReportSheetView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("reportPreview.sheet"));
  // Tells Qt not to clear the background first, so paintEvent has to cover the whole exposed area,
  // which its white fill does.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// A null part is left out of the column. The report's 540 plus 18 on both sides makes 576, and the
// sheet's own 18 on both sides brings that to 612.
void ReportSheetView::setContent(NodePtr header, NodePtr report, NodePtr footer) {
  // The page margin (18 left, 36 top, 18 right and bottom) around the header, the report inside
  // the content padding (540 wide) and the footer.
  std::vector<NodePtr> parts;
  if (header) parts.push_back(header);
  BoxStyle content;
  content.width = 540;
  if (report) parts.push_back(padded(QMarginsF(18, 0, 18, 0), box(content, report)));
  if (footer) parts.push_back(footer);
  BoxStyle sheet;
  sheet.width = sheetWidth;
  sheet.padding = QMarginsF(18, 36, 18, 18);
  sheet.fill = QColor(Qt::white);
  sheet.borderColor = sheetBorder;
  sheet.borderWidth = 1;
  page_ = box(sheet, column(std::move(parts)));
  // The height has no limit, so the document becomes one continuous sheet as tall as its content.
  // The layout is made in unscaled units and reused at every zoom.
  sheet_ = page_->layout(Room{sheetWidth, unbounded});
  ++recordings_;
  // The tiles hold pixels of the old content, so they have to go before the next paint.
  tiles_.clear();
  updateGeometry();
  resize(sizeHint());
  update();
}

void ReportSheetView::setScale(double scale) {
  // Zero or a negative scale is ignored and the old one stays. A difference below 1e-9 counts as
  // none, which keeps the tiles when the same scale comes again, as on a resize that changes only
  // the height.
  if (scale <= 0 || std::abs(scale - scale_) < 1e-9) return;
  scale_ = scale;
  tiles_.clear();
  updateGeometry();
  resize(sizeHint());
  update();
}

// Rounded up so that a part pixel at the edge still has room: a height of 1000.2 at scale 1.5 is
// 1500.3 and gives 1501.
QSize ReportSheetView::sizeHint() const {
  return QSize(int(std::ceil(sheet_.width() * scale_)), int(std::ceil(sheet_.height() * scale_)));
}

// Draws the strip on first request and serves it from the cache after that. The reference holds
// only until that entry is evicted or the cache is cleared, so use it before asking for another
// tile, as paintEvent does.
const QPixmap& ReportSheetView::tile(int index) {
  if (auto found = tiles_.find(index); found != tiles_.end()) return found->second;
  // Makes room before adding, so the cache holds at most maxTiles. A dropped tile is drawn again
  // when it is next needed.
  if (tiles_.size() >= maxTiles) tiles_.erase(tiles_.begin());
  const qreal ratio = devicePixelRatioF();
  // The pixmap is sized in device pixels and then told its ratio, so the painting below works in
  // widget units. At ratio 2 a strip 100 high has 200 rows of pixels.
  QPixmap pixmap(QSize(int(std::ceil(sheetWidth * scale_ * ratio)), int(std::ceil(tileHeight * ratio))));
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::white);
  {
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The shift comes before the scale, so it counts in widget pixels at every zoom: tile 2 moves
    // the page up by two tile heights. With the order swapped, the strips would no longer meet at
    // scales other than 1.
    painter.translate(0, -double(index) * tileHeight);
    painter.setClipRect(QRectF(0, double(index) * tileHeight, pixmap.deviceIndependentSize().width(), tileHeight));
    painter.scale(scale_, scale_);
    page_->paint(painter, QPointF(0, 0), PaintContext{false, nullptr});
  }
  ++tilesDrawn_;
  return tiles_.emplace(index, std::move(pixmap)).first->second;
}

void ReportSheetView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  painter.fillRect(area, Qt::white);
  // Only the strips touched by the exposed area are drawn. With strips 500 high, rows 450 to 1020
  // give first 0 and last 2. bottom() is the last row inside the rectangle, so an area ending at
  // row 499 stays within strip 0.
  const int first = std::max(0, area.top() / tileHeight);
  const int last = area.bottom() / tileHeight;
  for (int i = first; i <= last; ++i) painter.drawPixmap(QPointF(0, double(i) * tileHeight), tile(i));
}

ReportToolButton::ReportToolButton(Glyph glyph, const QString& tip, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph) {
  setFixedSize(side, side);
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::PointingHandCursor);
  setToolTip(tip);
  setAccessibleName(tip);
}

// Changes the tip and the accessible name along with the picture, since the button then does
// something else.
void ReportToolButton::setGlyph(Glyph glyph, const QString& tip) {
  glyph_ = glyph;
  setToolTip(tip);
  setAccessibleName(tip);
  update();
}

void ReportToolButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = isEnabled() ? slateColor : outlineGreyColor;
  const QRectF box(QPointF((width() - iconSide) / 2.0, (height() - iconSide) / 2.0), QSizeF(iconSide, iconSide));
  QPen pen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // The glyphs are drawn on a 16 by 16 grid that p maps into the centred icon box, so they follow
  // iconSide. The lens spans 1.5 to 11, which puts its centre at 1.5 + 9.5 / 2 = 6.25, where the
  // strokes of the plus cross.
  const double u = iconSide / 16.0;
  auto p = [&](double x, double y) { return box.topLeft() + QPointF(x * u, y * u); };
  switch (glyph_) {
    case Glyph::zoomOut:
    case Glyph::zoomIn:
      // A lens with a handle, a minus or a plus inside.
      painter.drawEllipse(QRectF(p(1.5, 1.5), QSizeF(9.5 * u, 9.5 * u)));
      painter.drawLine(p(9.5, 9.5), p(14.5, 14.5));
      painter.drawLine(p(3.8, 6.25), p(8.7, 6.25));
      if (glyph_ == Glyph::zoomIn) painter.drawLine(p(6.25, 3.8), p(6.25, 8.7));
      break;
    case Glyph::expand:
      // Four corners pointing out.
      painter.drawPolyline(QPolygonF({p(1.5, 5.5), p(1.5, 1.5), p(5.5, 1.5)}));
      painter.drawPolyline(QPolygonF({p(10.5, 1.5), p(14.5, 1.5), p(14.5, 5.5)}));
      painter.drawPolyline(QPolygonF({p(14.5, 10.5), p(14.5, 14.5), p(10.5, 14.5)}));
      painter.drawPolyline(QPolygonF({p(5.5, 14.5), p(1.5, 14.5), p(1.5, 10.5)}));
      break;
    case Glyph::restore:
      // Four corners pointing in.
      painter.drawPolyline(QPolygonF({p(1.5, 5.5), p(5.5, 5.5), p(5.5, 1.5)}));
      painter.drawPolyline(QPolygonF({p(10.5, 1.5), p(10.5, 5.5), p(14.5, 5.5)}));
      painter.drawPolyline(QPolygonF({p(14.5, 10.5), p(10.5, 10.5), p(10.5, 14.5)}));
      painter.drawPolyline(QPolygonF({p(5.5, 14.5), p(5.5, 10.5), p(1.5, 10.5)}));
      break;
  }
  if (hasFocus()) {
    // The half pixel inset puts the 1 pixel line onto whole pixels and keeps it inside the widget.
    painter.setPen(QPen(secondaryColor, 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  }
}

// Builds the widgets that stay for the life of the pane; the sort field and the cover are made
// later, when the inputs call for them. The order in which pages join bodyStack_ fixes the indexes
// that showBody and placeSheet use as plain numbers: 0 loading, 1 message, 2 sheet, and the
// updating overlay last at 3.
ReportPreviewPane::ReportPreviewPane(Callbacks callbacks, QWidget* parent)
    : QWidget(parent), callbacks_(std::move(callbacks)), form_(new AppForm(this)) {
  setObjectName(QStringLiteral("reportPreview"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  headerRow_ = new QHBoxLayout;
  headerRow_->setAlignment(Qt::AlignBottom);
  auto* title = AppText::h2(t::reportPreview, {.fontWeight = 600, .caseType = AppTextCaseType::none}, this);
  title->setObjectName(QStringLiteral("reportPreview.title"));
  headerRow_->addWidget(title, 0, Qt::AlignBottom);
  sortBox_ = new QWidget(this);
  auto* sortColumn = new QVBoxLayout(sortBox_);
  sortColumn->setContentsMargins(gap, 0, 0, 0);
  sortColumn->setSpacing(theme::space::xxs);
  sortColumn->addWidget(AppText::body(t::sortOrder, {.fontWeight = 500}, sortBox_));
  headerRow_->addWidget(sortBox_, 0, Qt::AlignBottom);
  info_ = AppText::body(QString(), {.color = secondaryColor}, this);
  info_->setObjectName(QStringLiteral("reportPreview.info"));
  headerRow_->addSpacing(gap);
  headerRow_->addWidget(info_, 0, Qt::AlignBottom);
  headerRow_->addStretch();
  column->addLayout(headerRow_);

  auto* tools = new QHBoxLayout;
  tools->setSpacing(0);
  tools->addStretch();
  zoomOut_ = new ReportToolButton(ReportToolButton::Glyph::zoomOut, t::zoomOut, this);
  zoomOut_->setObjectName(QStringLiteral("reportPreview.zoomOut"));
  connect(zoomOut_, &QAbstractButton::clicked, this, [this] {
    // An empty result means there is no further level, and the click does nothing. showTools
    // disables the button on the same test.
    if (const auto level = ReportZoom::out(zoom_)) setZoom(*level);
  });
  tools->addWidget(zoomOut_);
  percent_ = new PercentButton(this);
  percent_->setObjectName(QStringLiteral("reportPreview.zoom"));
  percent_->setToolTip(t::fitToWidth);
  connect(percent_, &QAbstractButton::clicked, this, [this] { setZoom(1.0); });
  tools->addWidget(percent_);
  zoomIn_ = new ReportToolButton(ReportToolButton::Glyph::zoomIn, t::zoomIn, this);
  zoomIn_->setObjectName(QStringLiteral("reportPreview.zoomIn"));
  connect(zoomIn_, &QAbstractButton::clicked, this, [this] {
    if (const auto level = ReportZoom::in(zoom_)) setZoom(*level);
  });
  tools->addWidget(zoomIn_);
  tools->addSpacing(toolGap);
  expand_ = new ReportToolButton(ReportToolButton::Glyph::expand, t::expandPreview, this);
  expand_->setObjectName(QStringLiteral("reportPreview.expand"));
  connect(expand_, &QAbstractButton::clicked, this, [this] {
    if (callbacks_.onToggleExpanded) callbacks_.onToggleExpanded();
  });
  tools->addWidget(expand_);
  column->addLayout(tools);

  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("reportPreview.body"));
  body_->setAutoFillBackground(true);
  // The dot in the object name is escaped, since a bare dot in a style sheet selector would start
  // a class name. Selecting by name keeps the border off the child widgets.
  body_->setStyleSheet(QStringLiteral("QWidget#reportPreview\\.body { background: white; border: 1px solid %1; }")
                           .arg(secondaryColor.name()));
  bodyStack_ = new QStackedLayout(body_);
  // StackAll lets the overlay lie over another page, but it also means that showBody has to hide
  // the unused pages itself.
  bodyStack_->setStackingMode(QStackedLayout::StackAll);
  // Keeps the pages from covering the border of body_.
  bodyStack_->setContentsMargins(theme::hairline, theme::hairline, theme::hairline, theme::hairline);
  loading_ = new LoadIndicator(std::nullopt, body_);
  loading_->setObjectName(QStringLiteral("reportPreview.loading"));
  auto* loadingBox = new QWidget(body_);
  auto* loadingLayout = new QVBoxLayout(loadingBox);
  loadingLayout->addWidget(loading_, 0, Qt::AlignCenter);
  bodyStack_->addWidget(loadingBox);
  auto* messageBox = new QWidget(body_);
  auto* messageLayout = new QVBoxLayout(messageBox);
  messageLayout->setContentsMargins(bodyPadding, bodyPadding, bodyPadding, bodyPadding);
  message_ = AppText::body(QString(), {.textAlign = Qt::AlignHCenter}, messageBox);
  message_->setObjectName(QStringLiteral("reportPreview.message"));
  messageLayout->addWidget(message_);
  messageLayout->addStretch();
  bodyStack_->addWidget(messageBox);

  scroll_ = new QScrollArea(body_);
  scroll_->setObjectName(QStringLiteral("reportPreview.scroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  // The holder takes its size from its own layout and not from the viewport, so a sheet larger
  // than the view can be scrolled.
  scroll_->setWidgetResizable(false);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  holder_ = new QWidget;
  holder_->setObjectName(QStringLiteral("reportPreview.sheetArea"));
  holderLayout_ = new QVBoxLayout(holder_);
  holderLayout_->setContentsMargins(gap, gap, gap, gap);
  holderLayout_->setSpacing(0);
  holderLayout_->setSizeConstraint(QLayout::SetFixedSize);
  sheet_ = new ReportSheetView(holder_);
  holderLayout_->addWidget(sheet_, 0, Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setWidget(holder_);
  bodyStack_->addWidget(scroll_);

  overlay_ = new QWidget(body_);
  overlay_->setObjectName(QStringLiteral("reportPreview.updating"));
  overlay_->setAutoFillBackground(true);
  QPalette dim = overlay_->palette();
  QColor tint = secondaryColor;
  tint.setAlphaF(0.3f);
  dim.setColor(QPalette::Window, tint);
  overlay_->setPalette(dim);
  auto* overlayLayout = new QVBoxLayout(overlay_);
  overlayLayout->addWidget(new LoadIndicator(std::nullopt, overlay_), 0, Qt::AlignCenter);
  bodyStack_->addWidget(overlay_);
  column->addWidget(body_, 1);

  // The stored zoom, held to the levels' range.
  try {
    // A missing value or a failed read leaves zoom_ at its initial value.
    if (const auto stored = AppPreference::get(prefs::reportPreviewZoom)) zoom_ = ReportZoom::clamp(*stored);
  } catch (const std::exception&) {}
  showTools();
}

void ReportPreviewPane::setInputs(Inputs inputs) {
  // Both comparisons need the old inputs, so they come before the move. Until a sheet has been
  // recorded, any report view given counts as new.
  const bool newSheet =
      inputs.reportView != inputs_.reportView || inputs.pageHeader != inputs_.pageHeader || sheet_->recordings() == 0;
  const bool newCover = !(inputs.coverAttachment == inputs_.coverAttachment);
  inputs_ = std::move(inputs);
  if (newSheet && inputs_.reportView)
    sheet_->setContent(inputs_.pageHeader, inputs_.reportView, ReportPageFooter::build());
  // Forgetting the id makes placeSheet build the cover again even when the changed attachment has
  // the same id.
  if (newCover) shownCoverId_.reset();
  showSortOrder();
  expand_->setGlyph(inputs_.isExpanded ? ReportToolButton::Glyph::restore : ReportToolButton::Glyph::expand,
                    inputs_.isExpanded ? t::restorePreview : t::expandPreview);
  expand_->setEnabled(bool(callbacks_.onToggleExpanded));
  showBody();
  showTools();
}

void ReportPreviewPane::showSortOrder() {
  // The sort choice and the info text take turns: while there is an order, the text stays hidden
  // even if one is set.
  sortBox_->setVisible(bool(inputs_.sortOrder));
  info_->setVisible(!inputs_.sortOrder && inputs_.infoMessage);
  if (inputs_.infoMessage) info_->setText(*inputs_.infoMessage);
  // The field is kept while the order is the one it was built with, also when the order goes away
  // and the same one comes back.
  if (!inputs_.sortOrder || (sort_ && shownSort_ == inputs_.sortOrder)) return;
  if (sort_) {
    sort_->hide();
    // Not deleted at once, as the new order may come from this field's own onChanged.
    sort_->deleteLater();
  }
  shownSort_ = inputs_.sortOrder;
  sort_ = new AppDropdownField(
      form_,
      {.name = QStringLiteral("reports_order"),
       .items = {{QStringLiteral("newest"), t::newestAtTop}, {QStringLiteral("oldest"), t::oldestAtTop}},
       .initialValue = *inputs_.sortOrder,
       .width = sortWidth,
       .onChanged =
           [this](const QVariant& value) {
             QString order = value.toString();
             if (order.isEmpty()) order = QStringLiteral("newest");
             if (callbacks_.onSortOrder) callbacks_.onSortOrder(order);
           }},
      sortBox_);
  sort_->setObjectName(QStringLiteral("reportPreview.sortOrder"));
  sort_->button()->setAccessibleName(t::sortOrder);
  sortBox_->layout()->addWidget(sort_);
}

// These are the conditions under which showBody shows the sheet, so the two must change together.
bool ReportPreviewPane::zoomAvailable() const {
  return !inputs_.isLoading && inputs_.hasSelection && inputs_.hasContent;
}

// Takes the level unchecked; the callers here pass a step from ReportZoom or 1.0. A failure to
// store it is dropped, so the new zoom still applies to this pane.
void ReportPreviewPane::setZoom(double zoom) {
  zoom_ = zoom;
  try {
    AppPreference::set(prefs::reportPreviewZoom, zoom);
  } catch (const std::exception&) {}
  showTools();
  placeSheet();
}

void ReportPreviewPane::showTools() {
  const bool available = zoomAvailable();
  zoomOut_->setEnabled(available && ReportZoom::out(zoom_).has_value());
  zoomIn_->setEnabled(available && ReportZoom::in(zoom_).has_value());
  percent_->setText(ReportZoom::percent(zoom_));
  percent_->setAccessibleName(t::fitToWidth + QStringLiteral(", ") + ReportZoom::percent(zoom_));
  // Off at 100 %, with a tolerance of 0.001: 1.0005 counts as 100 %, 1.01 does not.
  percent_->setEnabled(available && std::abs(zoom_ - 1.0) > 0.001);
  // The cast relies on the constructor having made percent_ a PercentButton.
  static_cast<PercentButton*>(percent_)->setAvailable(available);
}

// Loading wins over both messages, and a missing selection wins over missing content.
void ReportPreviewPane::showBody() {
  if (inputs_.isLoading) {
    bodyStack_->setCurrentIndex(0);
  } else if (!inputs_.hasSelection || !inputs_.hasContent) {
    message_->setText(!inputs_.hasSelection ? t::selectVisits : t::nothingIncluded);
    bodyStack_->setCurrentIndex(1);
  } else {
    // The index has to be set first, because placeSheet returns early on the other pages.
    bodyStack_->setCurrentIndex(2);
    placeSheet();
  }
  // Each page of the stack shows alone, but the overlay lies over the sheet.
  for (int i = 0; i < bodyStack_->count(); ++i) bodyStack_->widget(i)->setVisible(i == bodyStack_->currentIndex());
  // Has to follow the loop, which hides the overlay along with the other pages that are not
  // current.
  overlay_->setVisible(inputs_.isUpdating);
  if (inputs_.isUpdating) overlay_->raise();
}

void ReportPreviewPane::placeSheet() {
  // A resize while another page shows does no work here; showBody calls again once the sheet is
  // back.
  if (bodyStack_->currentIndex() != 2) return;
  // The sheet's room is the scrolled area's, less its own bars.
  const auto layout = ReportZoom::layout(
      scroll_->maximumViewportSize().width() - scroll_->verticalScrollBar()->sizeHint().width(), zoom_);
  const double scale = layout.sheet / ReportSheetView::sheetWidth;
  // setScale ignores zero and negative values, so without this floor a very narrow pane would keep
  // its former scale.
  sheet_->setScale(std::max(scale, 0.01));
  const int coverWidth = int(std::round(layout.sheet));
  // The cover is made for a whole pixel width, so it is built again when the rounded width changes
  // as well as when the id does. Going from 600.2 to 600.4 keeps it, as both round to 600.
  if (inputs_.coverAttachment && inputs_.coverAttachment->id &&
      (shownCoverId_ != inputs_.coverAttachment->id || shownCoverWidth_ != coverWidth || !cover_)) {
    delete cover_;
    cover_ = new QWidget(holder_);
    cover_->setObjectName(QStringLiteral("reportPreview.cover"));
    cover_->setStyleSheet(QStringLiteral("QWidget#reportPreview\\.cover { background: white; border: 1px solid %1; }")
                              .arg(sheetBorder.name()));
    auto* coverLayout = new QVBoxLayout(cover_);
    // The gap below the cover is scaled too, so it keeps its proportion to the sheet.
    coverLayout->setContentsMargins(0, 0, 0, int(std::round(coverGap * scale)));
    coverLayout->addWidget(new CoverPagePdfPreview(*inputs_.coverAttachment->id, coverWidth, cover_));
    // Index 0 puts the cover above the sheet, which is already in the layout.
    holderLayout_->insertWidget(0, cover_, 0, Qt::AlignHCenter | Qt::AlignTop);
    shownCoverId_ = inputs_.coverAttachment->id;
    shownCoverWidth_ = coverWidth;
  } else if (!inputs_.coverAttachment && cover_) {
    delete cover_;
    cover_ = nullptr;
    shownCoverId_.reset();
  }
  // The holder's layout has a margin of gap on both sides, hence 2 * gap on top of the area: an
  // area of 700.4 gives 701 plus the margins.
  holder_->setMinimumWidth(int(std::ceil(layout.area)) + 2 * gap);
  holder_->adjustSize();
}

void ReportPreviewPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeSheet();
}

}  // namespace vx::views::reports
