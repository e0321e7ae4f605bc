/*
 * Implements the round and body-shaped graph views together with the picture loader and the
 * function-painted widget they use. The views based on GraphViewBase share one pattern: the
 * constructor creates the widgets, asks for pictures and calls start() last, and rebuild() gathers
 * the inputs into a value, hands it to a paint function and shows the content. Because pictures
 * are copied into those inputs, a late picture triggers another rebuild. OrbCircleGraph is a plain
 * widget that its owner drives through setFields(). BackSpinalGraph also loads images in a
 * coroutine, whose result counts only while its generation number is current.
 */
#include "views/screens/patient/graph/views/round_graphs.h"

#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QVBoxLayout>
#include <cmath>

#include "core/graph/orb_slices.h"
#include "providers/current_patient_provider.h"
#include "providers/database_preferences_provider.h"
#include "utils/spawn.h"
#include "views/screens/patient/graph/painting/five_element_painter.h"
#include "views/screens/patient/graph/painting/horary_graph.h"
#include "views/screens/patient/graph/painting/orb_circle_graph_painter.h"
#include "views/screens/patient/graph/painting/orb_circle_layout.h"
#include "views/screens/patient/graph/painting/orb_summary_painter.h"
#include "views/screens/patient/graph/painting/ratios_graph_painter.h"
#include "views/screens/patient/graph/views/bar_graph.h"
#include "views/screens/patient/graph/views/graph_colors_legend.h"
#include "views/screens/patient/graph/views/graph_view_strings.h"

namespace vx::views::graphs {

using graph::GraphSize;

// Anything but "M", an empty gender included, gets the female picture.
QString BodyPicture::assetFor(const QString& gender) {
  return gender == u"M" ? QStringLiteral("assets/images/front_view_male.svg")
                        : QStringLiteral("assets/images/front_view_female.svg");
}

BodyPicture::BodyPicture(QObject* owner, std::function<void()> changed) : owner_(owner), changed_(std::move(changed)) {}

void BodyPicture::request(const QString& gender) {
  // Reducing the gender to two kinds before comparing avoids needless loads: after "F", an empty
  // gender is still "F" and returns at the next line.
  const QString kind = gender == u"M" ? QStringLiteral("M") : QStringLiteral("F");
  if (wanted_ == kind) return;
  // Set before the load starts, because the callback compares its own kind with it.
  wanted_ = kind;
  loadAssetPicture(owner_, assetFor(kind), [this, kind](QImage image) {
    // A load for a gender that is no longer wanted is dropped, however late it comes.
    if (wanted_ != kind) return;
    image_ = std::move(image);
    // Describes the image now held; `wanted_` may already be ahead of it while another load runs.
    imageGender_ = kind;
    if (changed_) changed_();
  });
}

PaintedGraph::PaintedGraph(QWidget* parent) : QWidget(parent) {}

void PaintedGraph::setPaint(Paint paint) {
  paint_ = std::move(paint);
  update();
}

// The function and the size policy flag change together, since hasHeightForWidth() reports the
// first and layouts look at the second. updateGeometry() then makes the parent layout ask again.
// BackSpinalGraph::rebuild() passes an empty function to switch both off.
void PaintedGraph::setHeightForWidth(std::function<int(int)> heightForWidth) {
  heightForWidth_ = std::move(heightForWidth);
  QSizePolicy policy = sizePolicy();
  policy.setHeightForWidth(bool(heightForWidth_));
  setSizePolicy(policy);
  updateGeometry();
}

int PaintedGraph::heightForWidth(int width) const {
  return heightForWidth_ ? heightForWidth_(width) : QWidget::heightForWidth(width);
}

QSize PaintedGraph::sizeHint() const {
  if (!heightForWidth_) return QWidget::sizeHint();
  // Before the first layout the width may be 0; the height function is asked for at least 1.
  const int width = std::max(this->width(), 1);
  return {width, heightForWidth_(width)};
}

QSize PaintedGraph::minimumSizeHint() const {
  if (!heightForWidth_) return QWidget::minimumSizeHint();
  // A drawing with a height function may be squeezed to nothing rather than force its parent to
  // grow.
  return {0, 0};
}

void PaintedGraph::paintEvent(QPaintEvent*) {
  // Until setPaint() has been called the widget stays blank.
  if (!paint_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  paint_(p, QRectF(rect()));
}

// --- Horary ---

HoraryGraph::HoraryGraph(const ScreenContext& context, Fields fields, QWidget* parent)
    : GraphViewBase(context, text::horaryName, parent), fields_(std::move(fields)), drawing_(new PaintedGraph(this)) {
  setObjectName(QStringLiteral("horaryGraph"));
  setContent(drawing_);
  if (fields_.showLegend) {
    // The legend is a child of the view, not of the drawing, so it lies over the graph and has to
    // be placed and raised by hand.
    legend_ = new GraphColorsLegend(context,
                                    {.exam = fields_.exam,
                                     .compact = true,
                                     .showHeader = true,
                                     .graphName = QStringLiteral("Horary"),
                                     .treatment = fields_.barData ? fields_.barData->treatment : nullptr,
                                     .showDeliveryInfo = false},
                                    this);
  }
  const bool responsive = fields_.customGraphSize == GraphSize::responsiveOnGraphingScreen;
  if (!responsive) {
    // Outside the responsive size the height is fixed to the side of the drawing, and the legend
    // decides which set of dimensions that side comes from. A side of 300.2 gives a height of 301.
    const auto dims =
        fields_.showLegend ? graph::HoraryGraphDimensions::largeSet() : graph::HoraryGraphDimensions::smallSet();
    setFixedHeight(int(std::ceil(graph::HoraryGraph::drawingSide(dims))));
  }
  setSizePolicy(QSizePolicy::Expanding, responsive ? QSizePolicy::Expanding : QSizePolicy::Fixed);
  loadAssetPicture(this, QStringLiteral("assets/svg/horary_cross_foregound.svg"), [this](QImage i) {
    foreground_ = std::move(i);
    watcher().rebuildNow();
  });
  loadAssetPicture(this, QStringLiteral("assets/svg/horary_cross_background.svg"), [this](QImage i) {
    background_ = std::move(i);
    watcher().rebuildNow();
  });
  start();
}

// Keeps the legend in the top right corner at its preferred size: in a view 700 wide, a legend 180
// wide starts at x 520.
void HoraryGraph::resizeEvent(QResizeEvent* event) {
  GraphViewBase::resizeEvent(event);
  if (legend_) {
    const QSize hint = legend_->sizeHint();
    legend_->setGeometry(width() - hint.width(), 0, hint.width(), hint.height());
    legend_->raise();
  }
}

void HoraryGraph::rebuild() {
  const auto scale = watchMeasurementScale();
  // Without a scale nothing is touched, so `shown_` still names the data drawn before and a later
  // rebuild can blend from it.
  if (!scale) return;
  // Has to be read before `shown_` is replaced below. It is null for the first data and for a
  // rebuild with the same data object, such as one caused by a picture, and then no transition
  // starts.
  const auto previous = shown_ != fields_.barData ? shown_ : nullptr;
  if (previous) transition_.start(fields_.customGraphSize);
  shown_ = fields_.barData;
  graph::HoraryGraph::Inputs inputs{
      fields_.customGraphSize, fields_.showLegend, fields_.barData, *scale, {foreground_, background_}};
  // The paint function holds the old data by shared pointer, which keeps it alive for the blend.
  // The progress is read at each paint, so a repaint is enough to advance the animation.
  drawing_->setPaint([this, inputs, previous](QPainter& p, const QRectF& box) {
    auto shown = inputs;
    shown.barData = lerpBarData(previous, inputs.barData, transition_.progress());
    graph::HoraryGraph::paint(p, box, shown);
  });
  showContent();
  if (legend_) legend_->raise();
}

// --- O.R.B. circle ---

OrbCircleGraph::OrbCircleGraph(const ScreenContext& context, Fields fields, QWidget* parent)
    : QWidget(parent), context_(context), fields_(std::move(fields)), body_(this, [this] { update(); }) {
  setObjectName(QStringLiteral("orbCircleGraph"));
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // Created here or not at all; later fields do not change the legend, and the other methods test
  // the pointer.
  if (fields_.mode == graph::OrbGraphMode::expert && fields_.showLegend) {
    legend_ = new GraphColorsLegend(context_,
                                    {.exam = fields_.exam,
                                     .compact = true,
                                     .showHeader = true,
                                     .graphName = QStringLiteral("O.R.B"),
                                     .treatment = fields_.orbData ? fields_.orbData->treatment : nullptr,
                                     .showDeliveryInfo = false},
                                    this);
  }
  body_.request(fields_.patient ? fields_.patient->effectiveGender() : QStringLiteral("F"));
}

void OrbCircleGraph::setFields(Fields fields) {
  fields_ = std::move(fields);
  // Costs nothing when the gender kind is unchanged. Otherwise the former picture stays in use
  // until the new one has loaded and calls update().
  body_.request(fields_.patient ? fields_.patient->effectiveGender() : QStringLiteral("F"));
  update();
}

int OrbCircleGraph::heightForWidth(int width) const {
  // The missing height leaves the width as the one constraint of the layout. Rounding up keeps a
  // fractional last pixel row inside the widget.
  return int(std::ceil(graph::OrbCircleLayout::fromBox(double(width), std::nullopt).size().height()));
}

QSize OrbCircleGraph::sizeHint() const { return QSize(700, heightForWidth(700)); }

void OrbCircleGraph::placeLegend() {
  if (!legend_) return;
  const QSize hint = legend_->sizeHint();
  legend_->setGeometry(width() - hint.width(), 0, hint.width(), hint.height());
  legend_->raise();
}

void OrbCircleGraph::resizeEvent(QResizeEvent*) { placeLegend(); }

void OrbCircleGraph::paintEvent(QPaintEvent*) {
  if (!fields_.orbData) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Slices and score are taken from the data at paint time, so replaced fields show with the next
  // update() and there is no cached drawing to invalidate.
  graph::OrbCircleGraphPainter::paint(p, QRectF(rect()),
                                      {{buildOrbSliceData(*fields_.orbData), fields_.orbData->score,
                                        fields_.mode == graph::OrbGraphMode::expert, body_.image()},
                                       fields_.forPrint});
}

// --- O.R.B. view ---

OrbGraph::OrbGraph(const ScreenContext& context, Fields fields, QWidget* parent)
    : GraphViewBase(context, text::orbName, parent), fields_(std::move(fields)) {
  setObjectName(QStringLiteral("orbGraph"));
  // From here on exactly one of `circle_` and `summary_` is set, and the other methods choose
  // their branch by testing these pointers.
  const bool circle = fields_.mode == graph::OrbGraphMode::simple || fields_.mode == graph::OrbGraphMode::expert;
  if (circle) {
    circle_ = new OrbCircleGraph(context,
                                 {.exam = fields_.exam,
                                  .orbData = fields_.orbData,
                                  .patient = fields_.patient,
                                  .mode = fields_.mode,
                                  .showLegend = fields_.showDetails,
                                  .forPrint = fields_.forPrint},
                                 this);
    setContent(circle_);
  } else {
    summary_ = new PaintedGraph(this);
    summary_->setObjectName(QStringLiteral("orbGraph.summary"));
    // The picture block paints its part of the summary over it, so that grabbing it alone gives
    // the block as the summary shows it.
    pictureBlock_ = new PaintedGraph(summary_);
    pictureBlock_->setObjectName(captureKey());
    // The picture block is a child without a layout, so it follows the summary's size through this
    // filter.
    summary_->installEventFilter(this);
    setContent(summary_);
    loadAssetPicture(this, QStringLiteral("assets/svg/orb_score.svg"), [this](QImage i) {
      bell_ = std::move(i);
      watcher().rebuildNow();
    });
    loadAssetPicture(this, QStringLiteral("assets/svg/orb_marker.svg"), [this](QImage i) {
      marker_ = std::move(i);
      watcher().rebuildNow();
    });
  }
  start();
}

bool OrbGraph::eventFilter(QObject* watched, QEvent* event) {
  // A widget already has its new geometry when its resize event arrives, so the block can be
  // placed from it here. The event still goes on to the summary.
  if (watched == summary_ && event->type() == QEvent::Resize) placePictureBlock();
  return GraphViewBase::eventFilter(watched, event);
}

// Computes the block from `summaryInputs_` and the summary's current rectangle, so rebuild() must
// store new inputs before calling this. Rounding goes outwards to whole pixels: a block at 10.4,
// 20.6 of 100 by 50 becomes one at 10, 20 of 101 by 51, and no edge is cut off.
void OrbGraph::placePictureBlock() {
  if (!pictureBlock_) return;
  pictureBlock_->setGeometry(
      graph::OrbSummaryPainter::pictureBlockRect(summaryInputs_, QRectF(summary_->rect())).toAlignedRect());
  pictureBlock_->update();
}

// A key in the fields is used as it stands. Otherwise an exam with id "42" gives "orb_graph_42",
// and without an exam or an id the prefix alone remains.
QString OrbGraph::captureKey() const {
  if (fields_.captureKey) return *fields_.captureKey;
  return QStringLiteral("orb_graph_") + (fields_.exam && fields_.exam->id ? *fields_.exam->id : QString());
}

void OrbGraph::rebuild() {
  std::shared_ptr<const Patient> patient = fields_.patient;
  // Consulted only when the fields carry no patient, so a view made for a given patient does not
  // switch to the current one.
  if (!patient) patient = watcher().watch(providers::currentPatientProvider);
  if (circle_) {
    // Passes on the patient resolved above; the constructor could give the circle just the one
    // from the fields.
    OrbCircleGraph::Fields f{.exam = fields_.exam,
                             .orbData = fields_.orbData,
                             .patient = patient,
                             .mode = fields_.mode,
                             .showLegend = fields_.showDetails,
                             .forPrint = fields_.forPrint};
    circle_->setFields(std::move(f));
    showContent();
    return;
  }
  if (!fields_.orbData) return showContent();
  graph::OrbSummaryPainter::Inputs in;
  in.score = fields_.orbData->score;
  in.rating = fields_.orbData->rating;
  in.showDetails = fields_.showDetails;
  if (patient) {
    in.firstName = patient->firstName.value_or(QString());
    in.fullName = patient->fullName();
  }
  in.forPrint = fields_.forPrint;
  in.reportTemplate = fields_.reportTemplate;
  in.screening = fields_.exam && fields_.exam->screeningMode.value_or(false);
  in.bellPicture = bell_;
  in.markerPicture = marker_;
  // Skips the work when nothing changed. The second test covers the first run: its inputs could
  // equal the default ones, but the height function is not installed until further down, so the
  // setup still happens.
  if (in == summaryInputs_ && summary_->hasHeightForWidth()) return showContent();
  summaryInputs_ = in;
  // The picture block paints its own part of the column.
  using Items = graph::OrbSummaryPainter::Items;
  summary_->setPaint([in](QPainter& p, const QRectF& box) {
    graph::OrbSummaryPainter::paint(p, box, in, Items::outsidePictureBlock);
  });
  pictureBlock_->setPaint([this, in](QPainter& p, const QRectF&) {
    // The block's painter starts at the block's own corner. Shifting by its position lets it paint
    // in the summary's coordinates: with the block at 40, 120, that point of the summary lands on
    // 0, 0. Both parts thus come from the same layout and meet without a seam.
    p.translate(-QPointF(pictureBlock_->pos()));
    graph::OrbSummaryPainter::paint(p, QRectF(summary_->rect()), in, Items::pictureBlock);
  });
  placePictureBlock();
  // The column needs its height at the width it is given: the report texts wrap to it, and on
  // screen a column wider than its box is scaled down. In the print layout and on report pages the
  // column takes all the height it is given (and is centred in it in print); on screen only what
  // it needs.
  summary_->setHeightForWidth([in](int width) {
    const QSizeF column = graph::OrbSummaryPainter::columnSize(in, std::max(width, 1));
    const auto widths = graph::OrbSummaryWidths::of(in.forPrint, in.reportTemplate, std::max(width, 1));
    double scale = 1;
    // Shrinks but never enlarges: a column of 500 by 800 in a width of 400 gets scale 0.8 and
    // height 640, while one narrower than the width keeps scale 1. The width test avoids dividing
    // by zero.
    if (widths.scaleDownToFit && column.width() > 0) scale = std::min(1.0, width / column.width());
    return int(std::ceil(column.height() * scale));
  });
  const bool fillsItsBox = fields_.forPrint || fields_.reportTemplate;
  QSizePolicy policy(QSizePolicy::Preferred, fillsItsBox ? QSizePolicy::Expanding : QSizePolicy::Preferred);
  // This fresh policy replaces the one setHeightForWidth() has just adjusted, so the flag must be
  // set again for layouts to keep asking for the height.
  policy.setHeightForWidth(true);
  summary_->setSizePolicy(policy);
  setSizePolicy(QSizePolicy::Preferred, fillsItsBox ? QSizePolicy::Expanding : QSizePolicy::Preferred);
  showContent();
}

// --- Five elements ---

FiveElementGraph::FiveElementGraph(const ScreenContext& context, Fields fields, QWidget* parent)
    : GraphViewBase(context, text::fiveElementName, parent),
      fields_(std::move(fields)),
      drawing_(new PaintedGraph(this)) {
  setObjectName(QStringLiteral("fiveElementGraph"));
  setContent(drawing_);
  // Half size wins over the responsive size: such a graph keeps its fixed height even on the
  // graphing screen.
  const bool follows = fields_.graphSize == GraphSize::responsiveOnGraphingScreen && !fields_.halfSize;
  if (!follows) {
    const double side = graph::FiveElementGraphDimensions::fixed(fields_.halfSize).imageSize;
    setFixedHeight(int(std::ceil(side)));
  }
  setSizePolicy(QSizePolicy::Expanding, follows ? QSizePolicy::Expanding : QSizePolicy::Fixed);
  loadAssetPicture(this, QStringLiteral("assets/images/five_element_star.svg"), [this](QImage i) {
    star_ = std::move(i);
    watcher().rebuildNow();
  });
  start();
}

void FiveElementGraph::rebuild() {
  if (!fields_.barData) return showContent();
  // The star is copied into the inputs, so the graph is first built with whatever `star_` holds
  // and again when the picture arrives.
  const auto inputs =
      graph::FiveElementGraphPainter::from(*fields_.barData, fields_.graphSize, fields_.halfSize, star_);
  drawing_->setPaint(
      [inputs](QPainter& p, const QRectF& box) { graph::FiveElementGraphPainter::paint(p, box, inputs); });
  showContent();
}

// --- Ratios ---

RatiosGraph::RatiosGraph(const ScreenContext& context, Fields fields, QWidget* parent)
    : GraphViewBase(context, text::ratiosName, parent),
      fields_(std::move(fields)),
      drawing_(new PaintedGraph),
      body_(this, [this] { watcher().rebuildNow(); }) {
  setObjectName(QStringLiteral("ratiosGraph"));
  if (fields_.scrollable) {
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ratiosGraph.scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The drawing's size belongs to fitDrawing(); a resizable scroll area would stretch the
    // drawing to the viewport instead.
    scroll_->setWidgetResizable(false);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setWidget(drawing_);
    // Placed after setWidget(), which switches background filling on for the widget it takes over.
    drawing_->setAutoFillBackground(false);
    scroll_->viewport()->installEventFilter(this);
    setContent(scroll_);
  } else {
    setContent(drawing_);
  }
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  body_.request(fields_.patient ? fields_.patient->effectiveGender() : QStringLiteral("F"));
  start();
}

// The rebuild runs at once with the picture held so far; if the gender kind changed, the picture's
// arrival causes a second one.
void RatiosGraph::setPatient(std::shared_ptr<const Patient> patient) {
  fields_.patient = std::move(patient);
  body_.request(fields_.patient ? fields_.patient->effectiveGender() : QStringLiteral("F"));
  watcher().rebuildNow();
}

QSizeF RatiosGraph::layoutBox() const { return QSizeF(scroll_ ? scroll_->viewport()->size() : drawing_->size()); }

bool RatiosGraph::eventFilter(QObject* watched, QEvent* event) {
  // Watching the viewport rather than the view also catches a change of width when the scroll bar
  // appears or goes.
  if (scroll_ && watched == scroll_->viewport() && event->type() == QEvent::Resize) fitDrawing();
  return GraphViewBase::eventFilter(watched, event);
}

// In the scrolling column the drawing is as wide as the viewport and as high as the graph laid
// out for the viewport's box, which may be higher than the viewport.
void RatiosGraph::fitDrawing() {
  if (!scroll_ || !fields_.analysis) return;
  const graph::RatiosGraphPainter::Inputs in{graph::RatiosValues::of(*fields_.analysis), fields_.fullSize,
                                             fields_.compact, fields_.reportTemplate, body_.image()};
  const QSizeF box = layoutBox();
  const auto geometry = graph::RatiosGraphPainter::geometry(in, box.width(), box.height());
  // A viewport of 400 by 300 and a graph height of 512.3 give a drawing of 400 by 513, of which
  // 213 can be scrolled. Rounding the height up keeps the graph's lower edge reachable.
  drawing_->resize(int(std::floor(box.width())), int(std::ceil(geometry.size.height())));
}

void RatiosGraph::rebuild() {
  if (!fields_.analysis) return showContent();
  graph::RatiosGraphPainter::Inputs in{graph::RatiosValues::of(*fields_.analysis), fields_.fullSize, fields_.compact,
                                       fields_.reportTemplate, body_.image()};
  if (scroll_) {
    // Laid out for the viewport's box, painted from the top of the (possibly higher) drawing.
    drawing_->setPaint([this, in](QPainter& p, const QRectF& drawn) {
      // Uses the viewport's box although the drawing may be higher, because fitDrawing() measured
      // the height for that box. Reading it at paint time keeps the two in step after a resize.
      graph::RatiosGraphPainter::paint(p, QRectF(drawn.topLeft(), layoutBox()), in);
    });
    fitDrawing();
    return showContent();
  }
  if (!fields_.fullSize) {
    // With neither width nor height given, the painter reports the graph's own size, whose height
    // becomes the minimum of a graph that is not `fullSize`.
    const auto geometry = graph::RatiosGraphPainter::geometry(in, std::nullopt, std::nullopt);
    setMinimumHeight(int(std::ceil(geometry.size.height())));
  }
  drawing_->setPaint([in](QPainter& p, const QRectF& box) { graph::RatiosGraphPainter::paint(p, box, in); });
  showContent();
}

// --- Musculoskeletal ---

namespace {

const QString noBackground = QStringLiteral("Spine images could not be loaded from Images_DB.");

}  // namespace

BackSpinalGraph::BackSpinalGraph(const ScreenContext& context, Fields fields, QWidget* parent)
    : GraphViewBase(context, text::musculoskeletalName, parent),
      fields_(std::move(fields)),
      drawing_(new PaintedGraph(this)) {
  setObjectName(QStringLiteral("backSpinalGraph"));
  setContent(drawing_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // The drawing's resize and wheel events are needed for the columns' scroll bar, which no layout
  // or scroll area manages.
  drawing_->installEventFilter(this);
  start();
}

namespace {

// Whether a part draws the spine beside the two columns (the screen layout, and `full` in reports).
bool drawsFullLayout(const BackSpinalGraph::Fields& f) { return f.part == graph::BackSpinalReportPart::full; }

constexpr int kColumnsScrollBarWidth = 10;  // inside the row's 12 of right inset

}  // namespace

bool BackSpinalGraph::eventFilter(QObject* watched, QEvent* event) {
  if (watched == drawing_ && columnsBar_) {
    if (event->type() == QEvent::Resize) placeColumnsScrollBar();
    if (event->type() == QEvent::Wheel) {
      const auto* wheel = static_cast<QWheelEvent*>(event);
      const auto l = graph::BackSpinalGraphPainter::fullLayout(QRectF(drawing_->rect()));
      // Wheel turns over the columns are consumed here; elsewhere on the drawing they go on to the
      // base class.
      if (l.columns.contains(wheel->position())) {
        // A wheel notch is 120 units. One notch towards the user is -120, which moves a value of
        // 48 with step 24 to 72; setValue() keeps the result within the bar's range.
        columnsBar_->setValue(columnsBar_->value() - wheel->angleDelta().y() / 120 * columnsBar_->singleStep());
        return true;
      }
    }
  }
  return GraphViewBase::eventFilter(watched, event);
}

// Derives range, position and visibility of the bar from the current box and rows, so it runs
// after a resize as well as in rebuild().
void BackSpinalGraph::placeColumnsScrollBar() {
  if (!columnsBar_) return;
  const auto l = graph::BackSpinalGraphPainter::fullLayout(QRectF(drawing_->rect()));
  const auto rows = fields_.analysis ? graph::BackSpinalRows::of(*fields_.analysis) : graph::BackSpinalRows{};
  const double content =
      graph::BackSpinalGraphPainter::columnsContentHeight(rows, fields_.reportTemplate, l.columns.width());
  const int page = std::max(int(l.columns.height()), 0);
  // The range is the part that does not fit: content 900.4 high on a page of 600 gives 901 - 600 =
  // 301. Content that fits gives 0 and cannot scroll.
  columnsBar_->setRange(0, std::max(int(std::ceil(content)) - page, 0));
  columnsBar_->setPageStep(std::max(page, 1));
  columnsBar_->setSingleStep(24);
  columnsBar_->setGeometry(int(l.columns.right()), int(l.columns.top()), kColumnsScrollBarWidth, page);
  // Hidden while there are no columns to scroll: during a load, and when an error message stands
  // in for the picture. The last condition matches the one that sets the message in rebuild().
  columnsBar_->setVisible(graph::showsSpine(fields_.part) && !loading_ && !(error_ && pictures_.background.isNull()));
  columnsBar_->raise();
}

// The new fields may name another part; rebuild() then adjusts the scroll bar, the size rules and
// the load.
void BackSpinalGraph::setFields(Fields fields) {
  fields_ = std::move(fields);
  watcher().rebuildNow();
}

// Starts a load when exam, part or requested overlays differ from the last call. rebuild() calls
// it every time, and the key stops the rebuild at the end of a load from starting the same load
// again. A failed load also keeps its key, so it is not repeated until the key changes.
void BackSpinalGraph::startLoad() {
  const auto rows = fields_.analysis ? graph::BackSpinalRows::of(*fields_.analysis) : graph::BackSpinalRows{};
  const QString key = (fields_.exam && fields_.exam->id ? *fields_.exam->id : QString()) + QLatin1Char('|') +
                      graph::toString(fields_.part) + QLatin1Char('|') + rows.overlayRequestKey();
  if (key == loadKey_) return;
  loadKey_ = key;
  ++generation_;  // a load still running for the old key is dropped when it ends
  if (!graph::showsSpine(fields_.part)) {
    // The outdated load will no longer clear this flag, so it is cleared here.
    loading_ = false;
    return;
  }
  loading_ = true;
  error_.reset();
  ++loadsStarted_;
  spawn(load(this, generation_, context().container->read(providers::spineLoaderProvider), rows.overlayRequest));
}

// Works on `self` because the view can be destroyed while the loader is awaited. The parameters
// are held by value, so the coroutine does not depend on its caller's variables after suspending.
QCoro::Task<> BackSpinalGraph::load(QPointer<BackSpinalGraph> self, int generation, providers::SpineLoader loader,
                                    QMap<int, int> request) {
  std::optional<SpineImageSet> set;
  std::optional<QString> failure;
  try {
    auto task = loader(request);
    set = co_await std::move(task);
  } catch (const std::exception& e) {
    // Kept in a local for now: the view may be touched only after the check below.
    failure = QString::fromUtf8(e.what());
  }
  // Ends without a trace if the view is gone or a newer key has raised the generation, so a slow
  // old answer cannot overwrite a newer one.
  if (!self || self->generation_ != generation) co_return;
  self->loading_ = false;
  if (failure) {
    // The former pictures are left in place, and rebuild() goes on drawing them if they include a
    // background.
    self->error_ = failure;
  } else {
    // Filled from scratch and swapped in as a whole, so no overlay of an earlier request survives.
    graph::SpinePictures pictures;
    if (set->background) {
      pictures.background = QImage::fromData(*set->background);
      if (set->width && set->height) pictures.backgroundSize = QSizeF(*set->width, *set->height);
    } else {
      // An answer without a background counts as an error too, although no exception was thrown.
      self->error_ = noBackground;
    }
    // QMap iterates in ascending key order, so the overlays keep a stable order whatever order the
    // answer has. Keys without an image are skipped: a request for 3 and 7 answered with 7 alone
    // yields one overlay.
    for (auto it = request.cbegin(); it != request.cend(); ++it)
      if (const auto overlay = set->overlays.find(it.key()); overlay != set->overlays.end())
        pictures.overlays.push_back(QImage::fromData(*overlay));
    self->pictures_ = std::move(pictures);
  }
  // After the pass that started the load, when the loader answered at once.
  QMetaObject::invokeMethod(
      self.data(),
      [self] {
        if (self) self->watcher().rebuildNow();
      },
      Qt::QueuedConnection);
}

void BackSpinalGraph::rebuild() {
  // Comes first because it settles `loading_`, which decides below between the loading display and
  // the drawing.
  startLoad();
  const bool spine = graph::showsSpine(fields_.part);
  const bool full = drawsFullLayout(fields_);
  if (full && !columnsBar_) {
    columnsBar_ = new QScrollBar(Qt::Vertical, drawing_);
    columnsBar_->setObjectName(QStringLiteral("backSpinalGraph.columnsScroll"));
    columnsBar_->setAccessibleName(QStringLiteral("Associated channels and muscles"));
    // The scroll offset is copied into the painter's inputs, so moving the bar takes a rebuild to
    // show.
    connect(columnsBar_, &QScrollBar::valueChanged, this, [this] { watcher().rebuildNow(); });
  } else if (!full && columnsBar_) {
    // deleteLater() keeps the object until control is back in the event loop; clearing the pointer
    // makes the rest of the class treat the bar as gone at once.
    columnsBar_->deleteLater();
    columnsBar_ = nullptr;
  }
  const auto rows = fields_.analysis ? graph::BackSpinalRows::of(*fields_.analysis) : graph::BackSpinalRows{};
  // Sizes of the report pieces: the spine a box of the report's spine height, the columns the
  // height their rows need at the width they are given; the screen layout fills its box.
  using Part = graph::BackSpinalReportPart;
  using Column = graph::BackSpinalColumnsPainter::Column;
  const bool report = fields_.reportTemplate;
  if (fields_.part == Part::spine && report) {
    // A height of 380.5 becomes 381; without one in the fields 420 applies.
    const int height = int(std::ceil(fields_.reportSpineHeight.value_or(420)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(height);
    spineHeightFixed_ = true;
  } else if (fields_.part == Part::channels || fields_.part == Part::muscles) {
    const Column column = fields_.part == Part::channels ? Column::channels : Column::muscles;
    // The report insets: 16 left of the channels, 8 left and right and 4 above and below the muscles.
    const int insetH = report ? 16 : 0;
    const int insetV = report && column == Column::muscles ? 8 : 0;
    // The side insets reduce the width in which rows can wrap, and the vertical ones are added to
    // the result. In a report the muscles at width 200 are measured at 184 and get 8 more in
    // height; a width below the inset is measured as 0.
    drawing_->setHeightForWidth([rows, column, report, insetH, insetV](int width) {
      return int(std::ceil(
                 graph::BackSpinalColumnsPainter::height(rows, column, report, std::max(width - insetH, 0)))) +
             insetV;
    });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  }
  // The flag records that the fixed height was set here, so other height limits on the view are
  // not reset.
  if (spineHeightFixed_ && !(fields_.part == Part::spine && report)) {
    // Another piece than the report's spine: the spine's fixed height goes.
    setMinimumHeight(0);
    // setFixedHeight() sets both the minimum and the maximum, so both are released.
    setMaximumHeight(QWIDGETSIZE_MAX);
    spineHeightFixed_ = false;
  }
  // Leaving the single-column parts, the drawing must drop its height function, which would go on
  // measuring rows for a column no longer shown.
  if (fields_.part != Part::channels && fields_.part != Part::muscles && drawing_->hasHeightForWidth())
    drawing_->setHeightForWidth({});
  if (fields_.part == Part::full || (fields_.part == Part::spine && !report))
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  if (spine && loading_) {
    // Placing the bar also hides it, since `loading_` is set.
    placeColumnsScrollBar();
    return showLoading();
  }
  graph::BackSpinalGraphPainter::Inputs in;
  in.part = fields_.part;
  in.report = report;
  in.rows = rows;
  in.pictures = pictures_;
  in.reportSpineHeight = fields_.reportSpineHeight;
  // Without a bar the columns are painted from their top.
  in.columnsScroll = columnsBar_ ? columnsBar_->value() : 0;
  // The message appears only when there is no background to draw; a failed reload over an earlier
  // picture leaves that picture visible.
  if (spine && error_ && pictures_.background.isNull()) in.message = error_;
  drawing_->setPaint([in](QPainter& p, const QRectF& box) { graph::BackSpinalGraphPainter::paint(p, box, in); });
  // Repeated after each rebuild because new rows or another part change the content height, and
  // the end of a load makes the bar visible again.
  placeColumnsScrollBar();
  showContent();
}

}  // namespace vx::views::graphs
