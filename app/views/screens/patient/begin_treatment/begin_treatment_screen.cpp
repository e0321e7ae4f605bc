/*
 * Walks through a treatment plan's points one at a time, with a list, a picture, reference texts
 * and a row of buttons kept in step. The watched providers drive rebuild(), which passes a chain
 * of checks (patient, plan, preferences, points, body reference) and ends early with a matching
 * state in chain_ when one fails. Once through, it stores the data in members and calls render(),
 * which refreshes the parts of a view built beforehand. Stepping or tapping changes index_,
 * renders at once and then starts an asynchronous selection in the body reference provider. Its
 * new state comes back through rebuild().
 */
#include "views/screens/patient/begin_treatment/begin_treatment_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "providers/body_reference_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/on_begin_treatment_screen_provider.h"
#include "providers/route_names.h"
#include "utils/constants/colors.h"
#include "utils/constants/treatment_screen_colors.h"
#include "utils/constants/unusual_treatment_point.h"
#include "utils/formatters/date_formatter.h"
#include "utils/spawn.h"
#include "utils/sqlite/database_settings.h"
#include "views/router/app_router.h"
#include "views/screens/body_reference/body_reference_image_canvas.h"
#include "views/screens/body_reference/body_reference_strings.h"
#include "views/screens/patient/begin_treatment/begin_treatment_strings.h"
#include "views/shared/accessibility/kit_accessible.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/buttons/info_button.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/skeleton_loader.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"
#include "views/shell/header/shell_drawer.h"

namespace vx::views {
namespace {

namespace strings = begin_treatment_strings;
// A picture 20 logical pixels wide is held 40 pixels wide, so it stays sharp on dense screens.
constexpr double pictureScale = 2;  // pictures drawn at twice their logical size

// An SVG asset drawn `width` logical pixels wide at its own proportions; null when it cannot be read.
QImage svgPicture(const QString& asset, double width) {
  // The height follows the asset's own proportions: at width 16, an asset of 24 by 12 gives a
  // height of 8 and an image of 32 by 16 pixels. An asset that reports no width is drawn square.
  QSvgRenderer svg(assetFilePath(asset));
  if (!svg.isValid()) return {};
  const QSizeF own = svg.defaultSize();
  const double height = own.width() > 0 ? width * own.height() / own.width() : width;
  QImage image(int(std::ceil(width * pictureScale)), int(std::ceil(height * pictureScale)),
               QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it has to be cleared before an SVG with transparent
  // parts is painted on it.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  svg.render(&p);
  p.end();
  // Set after painting, so that the SVG was rendered over the full pixel grid; from here on the
  // image measures `width` logical pixels across.
  image.setDevicePixelRatio(pictureScale);
  return image;
}

// An asset that cannot be read leaves the label without a picture rather than failing.
QLabel* svgLabel(const QString& asset, double width, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(QPixmap::fromImage(svgPicture(asset, width)));
  // The pixmap does not tell which asset it came from, so the path is kept on the label, for
  // instance to tell an enabled arrow from a disabled one.
  label->setProperty("asset", asset);
  // The labels sit on a row's face inside a button; a press on the picture has to reach that
  // button.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

// A box with a fill and a border, its children inside the border.
class Boxed : public QWidget {
public:
  Boxed(QColor fill, QColor border, double borderWidth, QWidget* parent)
      : QWidget(parent), fill_(fill), border_(border), borderWidth_(borderWidth) {}

  // The size the box asks for and at most takes; it asks for no minimum, so that the window
  // can always shrink and the box follow it.
  void setWanted(QSize size) {
    // The Maximum policy makes the size hint the upper limit while still letting the layout shrink
    // the box, and updateGeometry() makes the layout ask for the hint again.
    wanted_ = size;
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    setMaximumSize(size);
    updateGeometry();
  }
  // A default QSize is invalid, so a box that was never given a size keeps the hints of its own
  // layout. A size of 0 by 0 is valid and does count as wanted.
  QSize sizeHint() const override { return wanted_.isValid() ? wanted_ : QWidget::sizeHint(); }
  QSize minimumSizeHint() const override { return wanted_.isValid() ? QSize(0, 0) : QWidget::minimumSizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), fill_);
    p.setPen(QPen(border_, borderWidth_));
    // A pen is centred on its path, so the rectangle moves in by half the border: a width of 0.5
    // insets it by 0.25 and the outer half is not cut off at the widget's edge.
    p.drawRect(QRectF(rect()).adjusted(borderWidth_ / 2, borderWidth_ / 2, -borderWidth_ / 2, -borderWidth_ / 2));
  }

private:
  QColor fill_, border_;
  double borderWidth_;
  QSize wanted_;
};

// A point row's face: its background with thin borders above and below.
class RowFace : public QWidget {
public:
  // The face fills a button, which must get the clicks itself, so the face lets mouse events
  // through.
  RowFace(QColor background, QWidget* parent) : QWidget(parent), background_(background) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), background_);
    p.setPen(QPen(beginTreatmentColor.rowBorder, 0.3));
    // 0.15 is half the pen's 0.3, which keeps the whole line inside the widget; the lower border
    // uses the same inset.
    p.drawLine(QPointF(0, 0.15), QPointF(width(), 0.15));
    p.drawLine(QPointF(0, height() - 0.15), QPointF(width(), height() - 0.15));
  }

private:
  QColor background_;
};

void paintSkip(QPainter& p, const QRectF& box, bool forward, const QColor& color) {
  // A bar and a triangle pointing away from it, as the media controls draw them.
  const double w = box.width(), h = box.height();
  const double top = box.top() + h * 0.25, bottom = box.top() + h * 0.75;
  QPainterPath path;
  // In a box 35 wide the triangle runs from 8.75 to 21.7 and the bar from 22.75 to 26.25, so the
  // tip stops just short of the bar. The other branch mirrors this, with the bar from 8.75 to
  // 12.25.
  if (forward) {
    path.moveTo(box.left() + w * 0.25, top);
    path.lineTo(box.left() + w * 0.62, box.center().y());
    path.lineTo(box.left() + w * 0.25, bottom);
    path.closeSubpath();
    path.addRect(QRectF(box.left() + w * 0.65, top, w * 0.1, bottom - top));
  } else {
    path.moveTo(box.right() - w * 0.25, top);
    path.lineTo(box.right() - w * 0.62, box.center().y());
    path.lineTo(box.right() - w * 0.25, bottom);
    path.closeSubpath();
    path.addRect(QRectF(box.left() + w * 0.25, top, w * 0.1, bottom - top));
  }
  p.fillPath(path, color);
}

// Takes a widget out of the view at once and deletes it once its events are done: rows and
// buttons go while their own press is still being handled.
void retire(QWidget* widget) {
  // Spacers taken out of a layout have no widget, so the clearing loops pass null here.
  if (!widget) return;
  widget->hide();
  // Detaching at once means that a lookup by object name under the old parent finds the
  // replacement and not the outgoing widget of the same name.
  widget->setParent(nullptr);
  widget->deleteLater();
}

// Spoken form of one arrow for the row's accessible name, since the arrows themselves are plain
// pictures.
QString sideName(bool left, bool marked) {
  return (left ? strings::left : strings::right) + QLatin1Char(' ') + (marked ? strings::marked : strings::unmarked);
}

}  // namespace

// An SVG or image is loaded and scaled once here, the SVG winning if both are named; a skip icon
// is not prepared but drawn on each paint. A picture that cannot be read leaves drawn_ null, which
// sizeHint() and paintEvent() both allow for.
TreatmentActionButton::TreatmentActionButton(const QString& label, Picture picture, std::function<void()> action,
                                             QWidget* parent)
    : QAbstractButton(parent), picture_(std::move(picture)) {
  // The label is stored as the button's text because sizeHint() and paintEvent() read it back
  // through text().
  setText(label);
  setAccessibleName(label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  if (!picture_.svg.isEmpty()) {
    drawn_ = svgPicture(picture_.svg, pictureWidth);
  } else if (!picture_.image.isEmpty()) {
    const QImage image(assetFilePath(picture_.image));
    if (!image.isNull()) drawn_ = image.scaledToWidth(int(pictureWidth * pictureScale), Qt::SmoothTransformation);
    drawn_.setDevicePixelRatio(pictureScale);
  }
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
    // An empty function is accepted; calling one would throw std::bad_function_call.
    if (action) action();
  });
}

// Must agree with the offsets in paintEvent(): 20 above the picture, 10 between picture and label,
// and 20 below. A skip icon has no gap of 10, so it takes 35, while a picture 20 high takes 30.
QSize TreatmentActionButton::sizeHint() const {
  const QFontMetrics metrics(TextStyle{.fontSize = 12, .fontWeight = 600}.font());
  const double pictureHeight =
      picture_.icon ? iconSide : (drawn_.isNull() ? pictureWidth : drawn_.height() / pictureScale) + 10;
  // The wider of label and picture decides, with 8 pixels to spare on either side.
  const int width = std::max(metrics.horizontalAdvance(text()), picture_.icon ? iconSide : pictureWidth) + 16;
  return QSize(width, int(std::ceil(pictureHeight)) + metrics.height() + 40);
}

void TreatmentActionButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor color = beginTreatmentColor.action;
  double y = 20;
  if (picture_.icon) {
    paintSkip(p, QRectF((width() - iconSide) / 2.0, y, iconSide, iconSide), *picture_.icon == Icon::skipNext, color);
    y += iconSide;
  } else {
    // An unreadable picture still takes up a square of pictureWidth, so the label lands where
    // sizeHint() made room for it.
    const double h = drawn_.isNull() ? pictureWidth : drawn_.height() / pictureScale;
    if (!drawn_.isNull()) p.drawImage(QPointF((width() - pictureWidth) / 2.0, y), drawn_);
    y += h + 10;
  }
  const QFont font = TextStyle{.fontSize = 12, .fontWeight = 600}.font();
  p.setFont(font);
  p.setPen(color);
  p.drawText(QRectF(0, y, width(), QFontMetricsF(font).height()), Qt::AlignHCenter | Qt::AlignTop, text());
  // QAbstractButton paints nothing itself, so keyboard focus would be invisible without this ring.
  // The inset of 1 is half the pen's width.
  if (hasFocus()) {
    p.setPen(QPen(primaryColor, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
  }
}

BeginTreatmentScreen::BeginTreatmentScreen(ScreenContext context, QWidget* parent)
    : QWidget(parent), context_(context), watcher_(*context.container, this, [this] { rebuild(); }) {
  installKitAccessibility();
  setObjectName(QStringLiteral("BeginTreatmentScreen"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(theme::space::xl, theme::space::xl, theme::space::xxxxl, 0);
  chain_ = new StateSlot(this);
  chain_->setObjectName(QStringLiteral("beginTreatment.chain"));
  layout->addWidget(chain_);
  // Has to come last: rebuild() writes into chain_, which must exist by then.
  watcher_.rebuildNow();
}

BeginTreatmentScreen::~BeginTreatmentScreen() = default;

// A window of 1280 by 800 gives min(730, 500) = 500. A window narrower than 550 or lower than 300
// gives 0, never a negative side.
double BeginTreatmentScreen::canvasSize(QSize window) {
  return std::max(0, std::min(window.width() - widthInset, window.height() - heightInset));
}

// Measured on the top-level window, not on this widget, so the result does not depend on how the
// layout has divided the space.
double BeginTreatmentScreen::size() const { return canvasSize(window()->size()); }

// Runs again on changes of the watched providers, so it must cope with being called in any state.
// The order of the checks matters: each one guarantees the value that the lines after it
// dereference.
void BeginTreatmentScreen::rebuild() {
  // The drawer reads the flag while this screen is open; watching keeps it alive meanwhile.
  watcher_.watch(providers::onBeginTreatmentScreenProvider);
  const auto patient = watcher_.watch(providers::currentPatientProvider);
  // A patient without an id counts as no patient, because the plan provider is keyed by that id.
  if (!patient || !patient->id) {
    chain_->show(QStringLiteral("noPatient"), [] { return new QWidget; });
    return;
  }
  const auto plan = watcher_.watch(providers::currentTreatmentPlanProvider(*patient->id));
  // False means there is no value to go on with; the dereference of plan.valueOrNull() further
  // down relies on this return.
  if (!chain_->showAsyncState(context_, plan, {.name = QStringLiteral("plan")})) return;
  // Raised once for each screen, so that a later rebuild does not undo the false that leave()
  // sets. The change is queued because this pass is itself watching that provider, and setting it
  // here would change it in the middle of the rebuild.
  if (!flagged_) {
    flagged_ = true;
    QPointer<BeginTreatmentScreen> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
          if (self) self->context_.container->notifier(providers::onBeginTreatmentScreenProvider).set(true);
        },
        Qt::QueuedConnection);
  }
  const auto preferences = watcher_.watch(providers::databasePreferencesProvider);
  if (!chain_->showAsyncState(context_, preferences, {.name = QStringLiteral("preferences"), .loading = [this] {
                                                        return new SkeletonLoader({.type = SkeletonType::singleLine},
                                                                                  chain_);
                                                      }}))
    return;
  const auto& settings = **preferences.valueOrNull();
  const auto image = settings.find(strings::imagePreference);
  // The key may be missing, or present without an entry; both stop here.
  if (image == settings.end() || !image->second) {
    chain_->show(QStringLiteral("noImagePreference"), [this] {
      auto* text = AppText::h1(strings::noImagePreference, {.textAlign = Qt::AlignCenter}, chain_);
      text->setObjectName(QStringLiteral("beginTreatment.noImagePreference"));
      return text;
    });
    return;
  }
  // Kept as a member because firstSelection() needs it after this pass has ended. It may be empty,
  // in which case the picture is not switched to the anatomy.
  imagePreference_ = image->second->value;
  plan_ = *plan.valueOrNull();
  // An empty list has nothing to walk through, as an absent one.
  if (!plan_ || !plan_->points || plan_->points->isEmpty()) {
    // With the list empty, render(), select(), tapRow() and next() return at their own range
    // checks, so no old point can still be acted on.
    points_.clear();
    chain_->show(QStringLiteral("noPoints"), [this] {
      auto* box = new QWidget(chain_);
      box->setObjectName(QStringLiteral("beginTreatment.noPoints"));
      auto* column = new QVBoxLayout(box);
      column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      column->addSpacing(theme::sizes::beginTreatment::topSpace);
      column->addWidget(AppText::h2(strings::noPoints, {.textAlign = Qt::AlignCenter}, box), 0, Qt::AlignHCenter);
      column->addSpacing(theme::space::m);
      column->addWidget(AppText::h3(strings::noPointsHelp, {.textAlign = Qt::AlignCenter}, box), 0, Qt::AlignHCenter);
      column->addSpacing(theme::space::xl);
      auto* go = new AppButton(ButtonType::secondary,
                               {.text = strings::goToOfficeVisit, .onPressed = [this] { leave(); }}, box);
      go->setObjectName(QStringLiteral("beginTreatment.goToOfficeVisit"));
      column->addWidget(go, 0, Qt::AlignHCenter);
      column->addStretch(1);
      return box;
    });
    return;
  }
  // index_ counts positions in this sorted list, not in the plan's own order; rows, steps and
  // selections share that numbering.
  points_ = plan_->sortedPoints();
  const auto reference = watcher_.watch(providers::bodyReferenceProvider);
  if (!chain_->showAsyncState(context_, reference, {.name = QStringLiteral("bodyReference")})) return;
  reference_ = *reference.valueOrNull();
  // The view's parts are plain pointers set by buildTreatmentView(), while view_ is a QPointer;
  // render() tests view_ before it touches them.
  view_ = chain_->showData([this] { return buildTreatmentView(); });
  // Points removed meanwhile: the index stays inside the list, on the point it now shows.
  if (index_ >= points_.size()) {
    index_ = int(points_.size()) - 1;
    if (selectedOnce_) select(index_);
  }
  render();
  if (!selectedOnce_) {
    selectedOnce_ = true;
    QPointer<BeginTreatmentScreen> self(this);
    // Queued because the selection changes the body reference provider, which this pass is
    // watching. selectedOnce_ is set beforehand, so rebuilds that run before the queued call do
    // not queue another.
    QMetaObject::invokeMethod(
        this,
        [self] {
          if (self) self->firstSelection();
        },
        Qt::QueuedConnection);
  }
}

// Builds the frame with empty places for date, count, rows, texts and buttons, and stores pointers
// to them; render() fills them. What changes with the plan or the current point therefore belongs
// in the render methods.
QWidget* BeginTreatmentScreen::buildTreatmentView() {
  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("beginTreatment.view"));
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  auto* first = new QHBoxLayout;
  first->setSpacing(0);
  first->addWidget(AppText::h1(strings::treatmentPoints, {}, view), 0, Qt::AlignVCenter);
  first->addSpacing(theme::space::m);
  date_ = AppText::h2(QString(), {}, view);
  date_->setObjectName(QStringLiteral("beginTreatment.date"));
  first->addWidget(date_, 0, Qt::AlignVCenter);
  first->addSpacing(theme::space::m);
  auto* info = new InfoButton({.text = strings::planHelp, .iconSize = 17}, view);
  info->setObjectName(QStringLiteral("beginTreatment.info"));
  first->addWidget(info, 0, Qt::AlignVCenter);
  first->addStretch(1);
  titles->addLayout(first);
  auto* second = new QHBoxLayout;
  second->setSpacing(0);
  count_ = AppText::title(QString(), {}, view);
  count_->setObjectName(QStringLiteral("beginTreatment.count"));
  second->addWidget(count_, 0, Qt::AlignBaseline);
  second->addSpacing(theme::space::s);
  second->addWidget(AppText::h3(strings::points, {}, view), 0, Qt::AlignBaseline);
  second->addStretch(1);
  titles->addLayout(second);
  header->addLayout(titles, 1);
  auto* close = new DrawerCloseButton(beginTreatmentColor.close, view);
  close->setObjectName(QStringLiteral("beginTreatment.close"));
  close->setAccessibleName(strings::close);
  connect(close, &QAbstractButton::clicked, this, [this] { leave(); });
  header->addWidget(close, 0, Qt::AlignTop);
  column->addLayout(header);
  column->addSpacing(theme::space::m);

  auto* content = new QHBoxLayout;
  content->setSpacing(0);
  listColumn_ = new QWidget(view);
  listColumn_->setObjectName(QStringLiteral("beginTreatment.list"));
  auto* list = new QVBoxLayout(listColumn_);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(0);
  // Fill and border share one colour because a pen of width 0 still draws a line one pixel wide.
  auto* rule = new Boxed(beginTreatmentColor.rule, beginTreatmentColor.rule, 0, listColumn_);
  rule->setFixedHeight(theme::hairline);
  list->addWidget(rule);
  list->addSpacing(theme::space::m);
  list->addWidget(AppText::h3(strings::pointsList, {.fontWeight = 600}, listColumn_));
  list->addSpacing(theme::space::m);
  auto* scroll = new QScrollArea(listColumn_);
  scroll->setObjectName(QStringLiteral("beginTreatment.rows"));
  scroll->setAccessibleName(strings::pointsList);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* rows = new QWidget(scroll);
  rows_ = new QVBoxLayout(rows);
  rows_->setContentsMargins(0, 0, theme::space::lMinus, 0);
  rows_->setSpacing(0);
  // This stretch stays the last item for good: renderRows() inserts before it and clears down to
  // it, which keeps a short list at the top.
  rows_->addStretch(1);
  scroll->setWidget(rows);
  list->addWidget(scroll, 1);
  // List and information panel both have stretch 2, so they share evenly what the picture box
  // leaves over.
  content->addWidget(listColumn_, 2);
  content->addSpacing(theme::space::m);

  imageBox_ = new Boxed(Qt::white, Qt::black, 0.5, view);
  imageBox_->setObjectName(QStringLiteral("beginTreatment.imageBox"));
  // The canvas is placed in the box by hand, so that its size never holds the window wider.
  canvas_ = new body_reference::BodyReferenceImageCanvas(context_, size(), size(), imageBox_);
  canvas_->setObjectName(QStringLiteral("beginTreatment.canvas"));
  content->addWidget(imageBox_, 0, Qt::AlignTop);
  content->addSpacing(theme::space::m);

  information_ = new Boxed(beginTreatmentColor.infoPanel, Qt::black, 0.5, view);
  information_->setObjectName(QStringLiteral("beginTreatment.information"));
  informationColumn_ = new QVBoxLayout(information_);
  informationColumn_->setContentsMargins(theme::space::m, theme::hairline, theme::space::m, theme::hairline);
  content->addWidget(information_, 2);
  column->addLayout(content, 1);
  column->addSpacing(theme::space::m);

  auto* bottom = new QHBoxLayout;
  auto* edit = new AppButton(ButtonType::primary,
                             {.text = strings::editPlan,
                              .onPressed =
                                  [this] {
                                    if (context_.ui.navigator) context_.ui.navigator->pushNamed(routes::treatmentPlan);
                                  }},
                             view);
  edit->setObjectName(QStringLiteral("beginTreatment.editPlan"));
  bottom->addWidget(edit, 0, Qt::AlignVCenter);
  actions_ = new QHBoxLayout;
  actions_->setSpacing(0);
  bottom->addLayout(actions_, 4);
  column->addLayout(bottom);
  return view;
}

// The picture and the height limits depend on the window. This can arrive before there is a view,
// which render() checks for.
void BeginTreatmentScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  render();
}

// Called after each change of data, index or size. It does nothing unless the data view is on
// show, since a loading or message state may have taken its place. The row, information and action
// parts compare against what they last built, so repeated calls stay cheap.
void BeginTreatmentScreen::render() {
  if (!view_ || !plan_ || points_.isEmpty() || chain_->shown() != StateSlot::Shown::data) return;
  date_->setText(plan_->createdAt ? DateHelper::toHuman(*plan_->createdAt, DateFormatterType::completeWithoutDayname)
                                  : QString());
  count_->setText(QString::number(plan_->pointsCount()));
  const double side = size();
  // The same height rule as for the picture: a window 800 high leaves 500 for the two side
  // columns.
  const int limit = std::max(0, window()->height() - heightInset);
  listColumn_->setMaximumHeight(limit);
  information_->setMaximumHeight(limit);
  renderRows();
  renderImage(side);
  renderInformation();
  renderActions();
}

void BeginTreatmentScreen::renderRows() {
  // Rows depend on the plan object and the current index, so a resize or a change of the reference
  // alone leaves them as they are. Whatever else a row is made to show would have to join this
  // test.
  if (rowsOf_ == plan_.get() && rowsAt_ == index_) return;
  rowsOf_ = plan_.get();
  rowsAt_ = index_;
  while (rows_->count() > 1) {
    QLayoutItem* item = rows_->takeAt(0);
    // takeAt() hands over the layout item; deleting that does not delete its widget, hence the two
    // steps.
    retire(item->widget());
    delete item;
  }
  QWidget* parent = rows_->parentWidget();
  for (int i = 0; i < points_.size(); ++i) {
    const TreatmentPlanPoint& point = points_[i];
    // A point without a name gets an empty widget instead of a button, so that layout position i
    // still matches points_[i] for the rows after it.
    if (!point.itemName) {
      auto* empty = new QWidget(parent);
      empty->setObjectName(QStringLiteral("beginTreatment.row.%1").arg(i));
      rows_->insertWidget(i, empty);
      continue;
    }
    const bool current = i == index_;
    auto* face = new RowFace(current ? beginTreatmentColor.currentRow : point.groupColor(), parent);
    auto* line = new QHBoxLayout(face);
    line->setContentsMargins(theme::space::sm, theme::space::m, theme::space::sm, theme::space::m);
    line->setSpacing(0);
    auto* name = AppText::h3(
        point.itemDisplayName(),
        {.color = current ? QColor(Qt::white) : point.pointColor(), .caseType = AppTextCaseType::uppercase}, face);
    name->setObjectName(QStringLiteral("beginTreatment.rowName"));
    line->addWidget(name, 1);
    // Tested as "not body", so a point of some other type gets the ear picture too.
    if (point.itemType.value_or(QString()) != strings::body) {
      auto* ear = svgLabel(strings::auricularSvg, 16, face);
      ear->setObjectName(QStringLiteral("beginTreatment.auricular"));
      line->addWidget(ear);
    }
    // The button is read out as one element, so its name gathers what the pictures and colours
    // say, in the form "name, left marked, right unmarked, current".
    QString accessible = point.itemDisplayName();
    if (UnusualTreatmentPoint::isSided(*point.itemName)) {
      // A side that is not set counts as unmarked and gets the disabled arrow.
      const bool left = point.left.value_or(false), right = point.right.value_or(false);
      line->addSpacing(theme::space::xl);
      auto* leftArrow = svgLabel(left ? strings::leftArrow : strings::leftArrowDisabled, 16, face);
      leftArrow->setObjectName(QStringLiteral("beginTreatment.left"));
      line->addWidget(leftArrow);
      line->addSpacing(theme::space::m);
      auto* rightArrow = svgLabel(right ? strings::rightArrow : strings::rightArrowDisabled, 16, face);
      rightArrow->setObjectName(QStringLiteral("beginTreatment.right"));
      line->addWidget(rightArrow);
      accessible += QStringLiteral(", ") + sideName(true, left) + QStringLiteral(", ") + sideName(false, right);
    }
    if (current) accessible += QStringLiteral(", ") + strings::current;
    // i is captured by value, since the press comes long after the loop. Handling it replaces the
    // rows, including the pressed one, which is why renderRows() goes through retire() and does
    // not delete directly.
    auto* row = new AppButton(ButtonType::text, {.child = face, .onPressed = [this, i] { tapRow(i); }}, parent);
    // The row's face across the whole row.
    row->layout()->setContentsMargins(0, 0, 0, 0);
    row->layout()->setAlignment(face, {});
    row->setObjectName(QStringLiteral("beginTreatment.row.%1").arg(i));
    row->setAccessibleName(accessible);
    row->setProperty("current", current);
    rows_->insertWidget(i, row);
  }
}

// The box is hidden until the reference has a picture, yet it is sized regardless, so it has the
// right size when it appears.
void BeginTreatmentScreen::renderImage(double side) {
  const bool hasImage = reference_ && reference_->pointCoord && reference_->pointCoord->image;
  imageBox_->setVisible(hasImage);
  const int s = int(side);
  static_cast<Boxed*>(imageBox_)->setWanted(QSize(s, std::min(s, std::max(0, window()->height() - heightInset))));
  // The canvas is in no layout, so size and position are set here on each pass.
  canvas_->setCanvasSize(QSize(s, s));
  canvas_->move(0, 0);
}

void BeginTreatmentScreen::renderInformation() {
  const reference::PointInformation* info = reference_ ? reference_->pointInformation.get() : nullptr;
  // The Chinese name serves as the sign that the texts have arrived; until it is there the panel
  // shows the load indicator.
  const bool ready = info && info->chineseName;
  // The count test is for the first pass: the members start as null and false, which equals "no
  // information yet", and without it the load indicator would not be put into the empty panel.
  if (informationOf_ == info && informationShown_ == ready && informationColumn_->count() > 0) return;
  informationOf_ = info;
  informationShown_ = ready;
  while (QLayoutItem* item = informationColumn_->takeAt(0)) {
    retire(item->widget());
    delete item;
  }
  if (!ready) {
    informationColumn_->addWidget(standardLoadIndicator(information_));
    return;
  }
  auto* scroll = new QScrollArea(information_);
  scroll->setObjectName(QStringLiteral("beginTreatment.informationScroll"));
  scroll->setAccessibleName(QString(info->chineseName.value_or(QString())));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Viewport and content stay unpainted so that the panel's own fill shows through.
  scroll->viewport()->setAutoFillBackground(false);
  auto* inner = new QWidget(scroll);
  inner->setAutoFillBackground(false);
  auto* fields = new QVBoxLayout(inner);
  fields->setContentsMargins(0, 0, 0, 0);
  fields->setSpacing(0);
  // The reference screen's field titles, with the two names first.
  namespace fields_of = body_reference::strings;
  // The pairs hold references into the titles and into info, so nothing is copied; the array must
  // not outlive this call.
  const std::pair<const QString&, const std::optional<QString>&> entries[] = {
      {fields_of::chineseName, info->chineseName},
      {fields_of::englishName, info->englishName},
      {fields_of::location, info->location},
      {fields_of::tcmActions, info->tcmActions},
      {fields_of::indications, info->indications},
      {fields_of::attributes, info->attributes},
      {fields_of::needleInformation, info->needleInfo},
      {fields_of::cautions, info->cautions}};
  for (const auto& [title, text] : entries) {
    // A missing or empty text drops its heading as well, leaving no title without content.
    if (!text || text->isEmpty()) continue;
    fields->addSpacing(theme::space::m);
    auto* heading = AppText::h3(title, {.fontWeight = 600, .caseType = AppTextCaseType::none}, inner);
    heading->setObjectName(QStringLiteral("beginTreatment.fieldTitle"));
    fields->addWidget(heading);
    auto* body = AppText::body(*text, {}, inner);
    body->setObjectName(QStringLiteral("beginTreatment.fieldText"));
    fields->addWidget(body);
  }
  fields->addSpacing(theme::space::m);
  fields->addStretch(1);
  scroll->setWidget(inner);
  // On the panel's own colour.
  inner->setAutoFillBackground(false);
  informationColumn_->addWidget(scroll);
}

// Rebuilds the buttons only when the choice of optional ones changes. An extra point has neither
// anatomy nor flip, an auricular reference has no anatomy, and flip goes away while the anatomy
// shows.
void BeginTreatmentScreen::renderActions() {
  const TreatmentPlanPoint* point = index_ >= 0 && index_ < points_.size() ? &points_[index_] : nullptr;
  const bool extra = point && point->isExtraPoint();
  const bool showAnatomy = !extra && !(reference_ && reference_->isAuricular.value_or(false));
  const bool showFlip = !extra && !(reference_ && reference_->showingAnatomy);
  // An ordinary point gives "11", the same point with its anatomy showing "10", and an extra point
  // "00". The key starts out empty, which matches none of these, so the first pass builds the row.
  const QString key = QString::number(int(showAnatomy)) + QString::number(int(showFlip));
  if (key == actionsKey_) return;
  actionsKey_ = key;
  while (QLayoutItem* item = actions_->takeAt(0)) {
    // The anatomy button's own press can change the key and lead back here, so its widget must
    // outlive the click.
    retire(item->widget());
    delete item;
  }
  using Icon = TreatmentActionButton::Icon;
  actions_->addStretch(1);
  actions_->addWidget(icon(strings::previous, [this] { previous(); }, {.icon = Icon::skipPrevious}));
  actions_->addWidget(icon(strings::next, [this] { next(); }, {.icon = Icon::skipNext}));
  actions_->addSpacing(theme::space::s);
  if (showAnatomy) {
    actions_->addWidget(icon(strings::anatomy,
                             [this] {
                               // Read at the moment of the press, because the window may have been
                               // resized since the button was built.
                               const double side = size();
                               context_.container->notifier(providers::bodyReferenceProvider).toggleAnatomy(side, side);
                             },
                             {.image = strings::anatomyImage}));
    // The gap belongs between the two optional buttons, so it is added only when both are there.
    if (showFlip) actions_->addSpacing(theme::space::s);
  }
  if (showFlip)
    actions_->addWidget(icon(strings::flipImage,
                             [this] {
                               const double side = size();
                               context_.container->notifier(providers::bodyReferenceProvider).flipImage(side, side);
                             },
                             {.image = strings::flipImagePicture}));
  actions_->addSpacing(theme::space::s);
  actions_->addWidget(icon(strings::txNotes,
                           [this] {
                             if (context_.ui.navigator) context_.ui.navigator->pushNamed(routes::treatmentNote);
                           },
                           {.svg = strings::notesSvg}));
  actions_->addSpacing(theme::space::s);
  actions_->addWidget(icon(strings::txComplete, [this] { leave(); }, {.svg = strings::completeSvg}));
}

// The object name is the label without spaces, so "Tx Complete" gives
// "beginTreatment.action.TxComplete". The label is copied first because remove() changes the
// string it is called on.
TreatmentActionButton* BeginTreatmentScreen::icon(const QString& label, std::function<void()> action,
                                                  TreatmentActionButton::Picture picture) {
  auto* button = new TreatmentActionButton(label, std::move(picture), std::move(action), view_);
  button->setObjectName(QStringLiteral("beginTreatment.action.") + QString(label).remove(QLatin1Char(' ')));
  return button;
}

// Runs from the event loop after the first render, so the points may have gone by then and are
// checked again. The switch to the anatomy comes before the selection, and it is a toggle: calling
// it while the anatomy shows would turn it off.
void BeginTreatmentScreen::firstSelection() {
  if (points_.isEmpty() || !reference_) return;
  // Switched over only when the anatomy is not showing yet, so "anatomical" always opens on it.
  if (imagePreference_ == strings::anatomical && !reference_->showingAnatomy) {
    const double side = size();
    context_.container->notifier(providers::bodyReferenceProvider).toggleAnatomy(side, side);
  }
  select(index_);
}

// Starts the selection without waiting for it. Raising selection_ makes an earlier run that is
// still waiting out of date; an index out of range or a point without a name returns before that.
void BeginTreatmentScreen::select(int index) {
  if (index < 0 || index >= points_.size()) return;
  const TreatmentPlanPoint& point = points_[index];
  if (!point.itemName) return;
  spawn(runSelect(QPointer<BeginTreatmentScreen>(this), ++selection_, *point.itemName, size(),
                  point.itemType == strings::ear, point.isExtraPoint()));
}

// Static, with its arguments by value, because it goes on after select() has returned: the screen
// may be closed or points_ replaced while it waits. `self` turns null when the screen is
// destroyed.
QCoro::Task<> BeginTreatmentScreen::runSelect(QPointer<BeginTreatmentScreen> self, quint64 sequence, QString point,
                                              double side, bool auricular, bool extra) {
  if (!self) co_return;
  // This reference is used only up to the wait; afterwards the notifier is fetched again through
  // self.
  providers::BodyReference& reference = self->context_.container->notifier(providers::bodyReferenceProvider);
  auto selecting = reference.selectPointNumber(
      point, {.canvasH = side, .canvasW = side, .isAuricular = auricular, .isExtra = extra});
  co_await std::move(selecting);
  // A later selection started meanwhile: its point information is the one to show.
  if (!self || self->selection_ != sequence) co_return;
  self->context_.container->notifier(providers::bodyReferenceProvider).retrievePointInformation();
}

void BeginTreatmentScreen::tapRow(int index) {
  // A tap on the current row is ignored, which avoids selecting the same point again.
  if (index == index_ || index < 0 || index >= points_.size()) return;
  index_ = index;
  // Rendering comes before the selection so that the highlight moves at once, while picture and
  // texts follow when the provider has them. next() and previous() keep the same order.
  render();
  select(index_);
}

void BeginTreatmentScreen::next() {
  // Stops at the last point without wrapping round: with three points and index 2, 3 >= 3 returns.
  // An empty list returns here as well.
  if (index_ + 1 >= points_.size()) return;
  ++index_;
  render();
  select(index_);
}

void BeginTreatmentScreen::previous() {
  if (index_ <= 0) return;
  --index_;
  render();
  select(index_);
}

// The shared state is set before the route changes, so the office visit opens with its section
// already chosen and the flag down. The navigation stays last, since it may take this screen away.
void BeginTreatmentScreen::leave() {
  context_.container->notifier(providers::currentSectionProvider).set(strings::patientRecords);
  context_.container->notifier(providers::onBeginTreatmentScreenProvider).set(false);
  // The navigator is used only when there is no router; with neither, just the two providers
  // change.
  if (context_.router) context_.router->replaceNamed(routes::officeVisit);
  else if (context_.ui.navigator) context_.ui.navigator->goNamed(routes::officeVisit);
}

}  // namespace vx::views
