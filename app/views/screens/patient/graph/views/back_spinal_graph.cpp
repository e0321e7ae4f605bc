/*
 * Turns the fields into inputs for a painter that draws the spine with its two scrollable columns,
 * or a single report piece. Each rebuild first lets startLoad decide whether other pictures are
 * needed, then sets the size rules, and ends either in the loading display or in a new paint
 * function. The load is a coroutine that stores pictures or an error and queues another rebuild.
 * It shares the generation counter with startLoad, which tells a current result from a replaced
 * one. Scrolling goes the same way: a new bar value causes a rebuild that carries it into the
 * paint inputs.
 */
#include "views/screens/patient/graph/views/back_spinal_graph.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "utils/spawn.h"
#include "views/screens/patient/graph/views/graph_view_strings.h"

namespace vx::views::graphs {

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
  // The scroll bar lies on the drawing, so this view has to hear of the drawing's resizes and
  // wheel turns. Until rebuild has made the bar, the events just pass through.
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
    // A resize is not consumed here, so the drawing still handles it itself.
    if (event->type() == QEvent::Resize) placeColumnsScrollBar();
    if (event->type() == QEvent::Wheel) {
      const auto* wheel = static_cast<QWheelEvent*>(event);
      const auto l = graph::BackSpinalGraphPainter::fullLayout(QRectF(drawing_->rect()));
      if (l.columns.contains(wheel->position())) {
        // One wheel notch is 120, so a notch up from value 100 gives 100 - 1 * 24 = 76. QScrollBar
        // clamps the result to its range.
        columnsBar_->setValue(columnsBar_->value() - wheel->angleDelta().y() / 120 * columnsBar_->singleStep());
        return true;
      }
    }
  }
  return GraphViewBase::eventFilter(watched, event);
}

void BackSpinalGraph::placeColumnsScrollBar() {
  if (!columnsBar_) return;
  const auto l = graph::BackSpinalGraphPainter::fullLayout(QRectF(drawing_->rect()));
  const auto rows = fields_.analysis ? graph::BackSpinalRows::of(*fields_.analysis) : graph::BackSpinalRows{};
  const double content =
      graph::BackSpinalGraphPainter::columnsContentHeight(rows, fields_.reportTemplate, l.columns.width());
  const int page = std::max(int(l.columns.height()), 0);
  // Rounded up so that the last partial pixel can be reached: content of 700.2 in a page of 500
  // gives a range of 0 to 201. Content that fits gives 0 to 0. A smaller range may pull the value
  // down, and valueChanged then asks for a rebuild.
  columnsBar_->setRange(0, std::max(int(std::ceil(content)) - page, 0));
  columnsBar_->setPageStep(std::max(page, 1));
  columnsBar_->setSingleStep(24);
  columnsBar_->setGeometry(int(l.columns.right()), int(l.columns.top()), kColumnsScrollBarWidth, page);
  // An error hides the bar only when there is no background, because only then does the message
  // take the place of the drawing.
  columnsBar_->setVisible(graph::showsSpine(fields_.part) && !loading_ && !(error_ && pictures_.background.isNull()));
  columnsBar_->raise();
}

void BackSpinalGraph::setFields(Fields fields) {
  fields_ = std::move(fields);
  watcher().rebuildNow();
}

void BackSpinalGraph::startLoad() {
  const auto rows = fields_.analysis ? graph::BackSpinalRows::of(*fields_.analysis) : graph::BackSpinalRows{};
  // Exam id, part and overlay request joined by bars. The two bars are there even without an exam,
  // so the first key never equals the empty starting key. Rebuilds caused by scrolling meet the
  // same key and start nothing.
  const QString key = (fields_.exam && fields_.exam->id ? *fields_.exam->id : QString()) + QLatin1Char('|') +
                      graph::toString(fields_.part) + QLatin1Char('|') + rows.overlayRequestKey();
  if (key == loadKey_) return;
  loadKey_ = key;
  ++generation_;  // a load still running for the old key is dropped when it ends
  // The generation has already moved on here, so a load still under way for an earlier part cannot
  // store anything later.
  if (!graph::showsSpine(fields_.part)) {
    loading_ = false;
    return;
  }
  // Set before the load is spawned, because a loader that answers at once lets load() clear the
  // flag within this call.
  loading_ = true;
  error_.reset();
  ++loadsStarted_;
  spawn(load(this, generation_, context().container->read(providers::spineLoaderProvider), rows.overlayRequest));
}

// Static and holding only a QPointer and copies, since the view may be deleted while the coroutine
// waits.
QCoro::Task<> BackSpinalGraph::load(QPointer<BackSpinalGraph> self, int generation, providers::SpineLoader loader,
                                    QMap<int, int> request) {
  std::optional<SpineImageSet> set;
  std::optional<QString> failure;
  try {
    auto task = loader(request);
    set = co_await std::move(task);
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  // Must come before any use of the view after the wait. If generation 3 ends when 4 is current,
  // it leaves loading_ alone, as the flag now belongs to load 4.
  if (!self || self->generation_ != generation) co_return;
  self->loading_ = false;
  if (failure) {
    self->error_ = failure;
  } else {
    graph::SpinePictures pictures;
    if (set->background) {
      pictures.background = QImage::fromData(*set->background);
      if (set->width && set->height) pictures.backgroundSize = QSizeF(*set->width, *set->height);
    } else {
      self->error_ = noBackground;
    }
    // Overlays follow the ascending keys of the request, and a key the loader gave no picture for
    // is skipped.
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
  startLoad();
  const bool spine = graph::showsSpine(fields_.part);
  const bool full = drawsFullLayout(fields_);
  if (full && !columnsBar_) {
    columnsBar_ = new QScrollBar(Qt::Vertical, drawing_);
    columnsBar_->setObjectName(QStringLiteral("backSpinalGraph.columnsScroll"));
    columnsBar_->setAccessibleName(QStringLiteral("Associated channels and muscles"));
    connect(columnsBar_, &QScrollBar::valueChanged, this, [this] { watcher().rebuildNow(); });
  } else if (!full && columnsBar_) {
    // A rebuild can be running from the bar's own valueChanged signal, so the bar is not destroyed
    // on the spot. The pointer is cleared at once, and the rest of this pass works without a bar.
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
    // A height of 300.4 becomes 301, so the box is never smaller than asked for; without a height
    // it is 420.
    const int height = int(std::ceil(fields_.reportSpineHeight.value_or(420)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(height);
    spineHeightFixed_ = true;
  } else if (fields_.part == Part::channels || fields_.part == Part::muscles) {
    const Column column = fields_.part == Part::channels ? Column::channels : Column::muscles;
    // The report insets: 16 left of the channels, 8 left and right and 4 above and below the muscles.
    const int insetH = report ? 16 : 0;
    const int insetV = report && column == Column::muscles ? 8 : 0;
    // The layout calls this long after the pass has ended, hence the copies. For report muscles at
    // width 216, the rows are measured at 200 and 8 is added to the height.
    drawing_->setHeightForWidth([rows, column, report, insetH, insetV](int width) {
      return int(std::ceil(
                 graph::BackSpinalColumnsPainter::height(rows, column, report, std::max(width - insetH, 0)))) +
             insetV;
    });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  }
  // setFixedHeight sets both the minimum and the maximum, so both are undone. The flag limits this
  // to a height that was set above.
  if (spineHeightFixed_ && !(fields_.part == Part::spine && report)) {
    // Another piece than the report's spine: the spine's fixed height goes.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    spineHeightFixed_ = false;
  }
  if (fields_.part != Part::channels && fields_.part != Part::muscles && drawing_->hasHeightForWidth())
    drawing_->setHeightForWidth({});
  if (fields_.part == Part::full || (fields_.part == Part::spine && !report))
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  if (spine && loading_) {
    placeColumnsScrollBar();
    return showLoading();
  }
  graph::BackSpinalGraphPainter::Inputs in;
  in.part = fields_.part;
  in.report = report;
  in.rows = rows;
  in.pictures = pictures_;
  in.reportSpineHeight = fields_.reportSpineHeight;
  in.columnsScroll = columnsBar_ ? columnsBar_->value() : 0;
  if (spine && error_ && pictures_.background.isNull()) in.message = error_;
  // The paint function owns a copy of the inputs, so repaints between two rebuilds show the state
  // of this pass, whatever a load changes meanwhile.
  drawing_->setPaint([in](QPainter& p, const QRectF& box) { graph::BackSpinalGraphPainter::paint(p, box, in); });
  placeColumnsScrollBar();
  showContent();
}

}  // namespace vx::views::graphs
