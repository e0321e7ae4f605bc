/*
 * Turns taps on a body drawing into numbered, commented points and stores them together as one
 * record of the patient. The watcher drives rebuild(), which copies the record's points into
 * points_ once; after that this list holds the edits, and the rows and marks are drawn from it.
 * The drawing is loaded by a coroutine of its own, so record and image can arrive in either order,
 * and showDrawing() does nothing until both are there. saveChanges() locks editing through
 * saving_, flushes the focused field, hands over the points and leaves the drawer, or unlocks
 * again after a failure.
 */
#include "views/screens/drawers/todays_visit_popover_location.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include "providers/current_location_indication_provider.h"
#include "state/provider_container.h"
#include "utils/spawn.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/images/image_painter.h"
#include "views/shared/images/positioned_tap_detector.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/quill_editor/widgets/quill_delta_renderer.h"
#include "views/screens/drawers/patient_location_points_painter.h"
#include "views/screens/drawers/visit_glyphs.h"
#include "views/screens/drawers/visit_strings.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace vs = visit_strings;

namespace {

const QString maleDrawing = QStringLiteral("assets/images/pain_locator_male.jpg");
const QString femaleDrawing = QStringLiteral("assets/images/pain_locator_female.jpg");

// Drops the bool so that the save can be spawned as a plain Task<>, like loadImage(); a failed
// save has already been reported inside saveChanges().
QCoro::Task<> saveInBackground(QPointer<TodaysVisitPopoverLocation> self) {
  auto saving = TodaysVisitPopoverLocation::saveChanges(self);
  co_await std::move(saving);
}

// The red disc with the point's number of a row.
class PointBadge : public QWidget {
public:
  PointBadge(int number, QWidget* parent) : QWidget(parent), number_(number) {
    setFixedSize(TodaysVisitPopoverLocation::badgeSize, TodaysVisitPopoverLocation::badgeSize);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(PatientLocationPointsPainter::pointColor);
    p.drawEllipse(rect());
    p.setPen(Qt::white);
    QFont font(theme::fontFamily);
    font.setPixelSize(theme::bodyFontSize);
    p.setFont(font);
    p.drawText(rect(), Qt::AlignCenter, QString::number(number_));
  }

private:
  int number_;
};

}  // namespace

LocationDrawing::LocationDrawing(QWidget* parent) : QWidget(parent) {}

// The widget takes exactly the size of the shown image, so a position on the widget is also a
// pixel position in the view, which addPoint() relies on. `full` is the size of the unreduced
// drawing, in whose units the points are stored.
void LocationDrawing::show(QImage view, QSize full, QList<PatientLocationIndicationPoint> points) {
  view_ = std::move(view);
  full_ = full;
  points_ = std::move(points);
  setFixedSize(view_.size());
  update();
}

void LocationDrawing::paintEvent(QPaintEvent*) {
  // Before the first show() there is no image, and so nothing to paint or to scale the points
  // against.
  if (view_.isNull()) return;
  QPainter p(this);
  PatientLocationPointsPainter(view_, QSizeF(full_), points_).paint(p);
}

QString TodaysVisitPopoverLocation::assetFor(const Patient& patient) {
  // The comparison is exact: a lower-case "m" or an empty gender also gets the female drawing.
  return patient.gender == QStringLiteral("M") ? maleDrawing : femaleDrawing;
}

TodaysVisitPopoverLocation::TodaysVisitPopoverLocation(VisitTabContext context, QWidget* parent)
    : VisitTab(std::move(context), parent),
      recordId_(queryValue(QStringLiteral("location-indication"))),
      patientId_(tab().patient.id.value_or(QString())),
      watcher_(*tab().screen.container, this, [this] { rebuild(); }),
      form_(new AppForm(this)) {
  setObjectName(QStringLiteral("visitLocation"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  slot_ = new StateSlot(this);
  slot_->setObjectName(QStringLiteral("visitLocation.body"));
  column->addWidget(slot_, 1);
  QPointer<TodaysVisitPopoverLocation> self(this);
  // Runs after the constructor has returned to the event loop. The registered closure holds only a
  // QPointer, so it may outlive the tab; saveChanges() then sees null and answers false.
  QTimer::singleShot(0, this, [self] {
    if (self) self->registerSave([self] { return saveChanges(self); });
  });
  // May finish before or after the record arrives. If the image comes first, drawing_ is still
  // null and the showDrawing() call in rebuild() catches up.
  spawn(loadImage(self, assetFor(tab().patient)));
  watcher_.rebuildNow();
}

QCoro::Task<> TodaysVisitPopoverLocation::loadImage(QPointer<TodaysVisitPopoverLocation> self, QString asset) {
  auto loading = getCachedAssetImage(asset);
  const QImage body = co_await loading;
  // The tab can be deleted during either wait, so the pointer is tested again after each one
  // before a member is touched.
  if (!self) co_return;
  auto reducing = getImageForCurrentView(body);
  const QImage view = co_await reducing;
  if (!self) co_return;
  // Both images are set together after the second wait, so code that runs in between never meets a
  // body without its view.
  self->body_ = body;
  self->view_ = view;
  self->showDrawing();
}

// Strips the row keys, which mean something only inside this tab, and keeps the order that gives
// the points their numbers.
QList<PatientLocationIndicationPoint> TodaysVisitPopoverLocation::points() const {
  QList<PatientLocationIndicationPoint> out;
  for (const EditedPoint& p : points_) out << p.point;
  return out;
}

void TodaysVisitPopoverLocation::rebuild() {
  const auto record = watcher_.watch(providers::currentLocationIndicationProvider(patientId_, recordId_));
  // Past this check the value is dereferenced untested, so the early return must stay ahead of it.
  if (!slot_->showAsyncState(context(), record, {.name = QStringLiteral("record")})) return;
  const providers::LocationIndicationRecord& held = *record.valueOrNull();
  if (!held) return;
  // Has to be read before the next assignment, which makes record_ non-empty for good.
  const bool first = !record_.has_value();
  // Set before showData(), because buildRecord() takes the description from record_ and readOnly()
  // decides by it.
  record_ = *held;
  slot_->showData([this] { return buildRecord(slot_); });
  // Later changes of the record replace record_ but not points_, so points and comments being
  // edited survive a refresh.
  if (first && !pointsLoaded_) {
    pointsLoaded_ = true;
    // Keys count up and are not reused: three stored points get 0, 1 and 2, and the next tap gets
    // 3. Removing key 1 leaves 0, 2 and 3, which are then shown as numbers 1, 2 and 3.
    for (const PatientLocationIndicationPoint& p : record_->points.value_or(QList<PatientLocationIndicationPoint>()))
      points_ << EditedPoint{nextKey_++, p};
  }
  // These pointers are filled by buildRecord(), so they can be used only after showData() above.
  heading_->setVisible(!readOnly());
  save_->setVisible(!readOnly());
  oldRecord_->setVisible(readOnly());
  tapArea_->setCursor(readOnly() ? Qt::ArrowCursor : Qt::PointingHandCursor);
  renderRows();
  showDrawing();
  if (readOnly() && !alerted_) {
    // Set before the timer fires, so another rebuild in the meantime does not queue a second
    // warning.
    alerted_ = true;
    QPointer<TodaysVisitPopoverLocation> self(this);
    QTimer::singleShot(0, this, [self] {
      if (self && self->context().ui.alerts)
        self->context().ui.alerts->showWarningAlert(vs::oldLocationRecord, QString());
    });
  }
}

// Builds the parts for both kinds of record, the editable one and the old one; rebuild() then
// shows or hides them according to readOnly(). Rows and drawing stay empty here and are filled by
// renderRows() and showDrawing().
QWidget* TodaysVisitPopoverLocation::buildRecord(QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("visitLocation.scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* view = new QWidget(scroll);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  heading_ = AppText::h2(vs::tapToIndicate, {.textAlign = Qt::AlignCenter, .caseType = AppTextCaseType::none}, view);
  heading_->setObjectName(QStringLiteral("visitLocation.heading"));
  column->addWidget(heading_);
  column->addSpacing(theme::space::m);
  drawing_ = new LocationDrawing(nullptr);
  drawing_->setObjectName(QStringLiteral("visitLocation.drawing"));
  QPointer<TodaysVisitPopoverLocation> self(this);
  tapArea_ = new PositionedTapDetector(
      drawing_,
      [self](const TapPosition& tap) {
        // A tap without a relative position is dropped, and so is one on an old record or during a
        // save, when the list of points must not change any more.
        if (self && tap.relative && !self->readOnly() && !self->saving_) self->addPoint(*tap.relative);
      },
      view);
  tapArea_->setObjectName(QStringLiteral("visitLocation.tapArea"));
  tapArea_->setAccessibleName(vs::bodyDrawingName);
  column->addWidget(tapArea_, 0, Qt::AlignHCenter);
  column->addSpacing(theme::space::m);
  rowsBox_ = new QWidget(view);
  rows_ = new QVBoxLayout(rowsBox_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  column->addWidget(rowsBox_);
  oldRecord_ = new QWidget(view);
  auto* old = new QVBoxLayout(oldRecord_);
  old->setContentsMargins(0, 0, 0, 0);
  old->addWidget(AppText::body(vs::comments, {}, oldRecord_));
  auto* description = new quill::QuillDeltaRenderer(record_ ? record_->description : std::nullopt, true, oldRecord_);
  description->setObjectName(QStringLiteral("visitLocation.description"));
  old->addWidget(description);
  column->addWidget(oldRecord_);
  column->addSpacing(theme::space::m);
  save_ = addCancelAndSave(
      column, view,
      [self] {
        // Cancel is ignored while a save runs. Otherwise it passes on the same saveChanges() that
        // the Save button ends in, so both ways follow the same locking and failure rules.
        if (!self || self->saving_) return;
        self->cancelAsking([self] { return saveChanges(self); });
      },
      [self] {
        if (self) self->pressSave();
      });
  column->addStretch();
  scroll->setWidget(view);
  return scroll;
}

// Called after the image load, after a rebuild and after every added or removed point. Whichever
// of record and image comes last makes the drawing appear.
void TodaysVisitPopoverLocation::showDrawing() {
  if (!drawing_ || view_.isNull()) return;
  drawing_->show(view_, body_.size(), points());
  tapArea_->setFixedSize(view_.size());
}

// Throws all rows away and builds them anew from points_, since a removal shifts the numbers of
// the points below it. Typed text is not lost, because each field writes its text into points_ as
// it changes.
void TodaysVisitPopoverLocation::renderRows() {
  if (!rows_) return;
  while (QLayoutItem* item = rows_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (readOnly()) return;
  QPointer<TodaysVisitPopoverLocation> self(this);
  for (int i = 0; i < points_.size(); ++i) {
    // The number is the present position, the key the lasting identity. With keys 0, 1 and 2,
    // removing key 0 turns key 1 into number 1, while its comment and delete icon still refer to
    // key 1.
    const int number = i + 1;
    const int key = points_[i].key;
    auto* row = new QWidget(rowsBox_);
    row->setObjectName(QStringLiteral("visitLocation.row"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(rowMargin, rowMargin, rowMargin, rowMargin);
    line->setSpacing(0);
    line->addWidget(new PointBadge(number, row));
    line->addSpacing(theme::space::m);
    const std::optional<QString>& stored = points_[i].point.comment;
    // A stored comment that is literally the word "null" counts as no comment and leaves the field
    // empty.
    const QString comment = !stored || *stored == QStringLiteral("null") ? QString() : *stored;
    auto* field = new AppTextField(form_,
                                   {.name = QStringLiteral("point_") + QString::number(number),
                                    .initialValue = comment,
                                    .labelText = vs::pointHint,
                                    .floatingLabelBehavior = FloatingLabelBehavior::never,
                                    .disabled = saving_,
                                    .fontSize = 12,
                                    .onChanged =
                                        [self, key](const QString& text) {
                                          if (!self) return;
                                          // The comment goes into its own point, whatever number the point has by now.
                                          for (EditedPoint& p : self->points_)
                                            if (p.key == key) p.point.comment = text;
                                          self->markChanged();
                                        }},
                                   row);
    field->setObjectName(QStringLiteral("visitLocation.comment"));
    field->editor()->setAccessibleName(vs::pointComment + QString::number(number));
    line->addWidget(field, 1);
    line->addSpacing(theme::space::m);
    auto* remove =
        new VisitIconButton(VisitGlyph::trash, 20, Qt::black, vs::deletePoint + QString::number(number), row);
    remove->setObjectName(QStringLiteral("visitLocation.delete"));
    remove->setEnabled(!saving_);
    // The handler remembers the key and looks up the position only when clicked, because an index
    // taken while building the row could be outdated.
    connect(remove, &QAbstractButton::clicked, this, [this, key] {
      for (int j = 0; j < points_.size(); ++j)
        if (points_[j].key == key) {
          removePoint(j);
          return;
        }
    });
    line->addWidget(remove);
    rows_->addWidget(row);
  }
}

void TodaysVisitPopoverLocation::addPoint(QPointF shown) {
  if (body_.isNull() || view_.isNull()) return;
  // Converts from the shown copy to the units of the full drawing. The sizes go in height first
  // but the tap goes in x first; all are plain numbers, so a swapped pair would still compile.
  const QPointF stored =
      calculateCoordsForDatabase(view_.height(), view_.width(), body_.height(), body_.width(), shown.x(), shown.y());
  // Compared in stored units, so the minimum distance does not depend on how large the drawing is
  // shown. A refused tap does not mark the tab as changed.
  if (checkNewPointAlreadyExist(points(), stored)) return;
  PatientLocationIndicationPoint point;
  point.x = stored.x();
  point.y = stored.y();
  points_ << EditedPoint{nextKey_++, point};
  markChanged();
  renderRows();
  showDrawing();
}

void TodaysVisitPopoverLocation::removePoint(int index) {
  if (saving_ || index < 0 || index >= points_.size()) return;
  points_.removeAt(index);
  markChanged();
  renderRows();
  showDrawing();
}

// Alters the existing rows instead of calling renderRows(), because saveChanges() gets here while
// a field may still hold focus and uncommitted text, which a rebuild would destroy.
void TodaysVisitPopoverLocation::renderSaving() {
  if (save_) save_->label()->setText(saving_ ? vs::saving : vs::save);
  for (AppTextField* field : findChildren<AppTextField*>(QStringLiteral("visitLocation.comment")))
    if (field->fieldState()) field->fieldState()->setEnabled(!saving_);
  for (QWidget* remove : findChildren<QWidget*>(QStringLiteral("visitLocation.delete"))) remove->setEnabled(!saving_);
}

void TodaysVisitPopoverLocation::pressSave() {
  // With nothing changed, Save sends no request and just closes the drawer.
  if (hasChanges()) spawn(saveInBackground(this));
  else closeDrawer();
}

QCoro::Task<bool> TodaysVisitPopoverLocation::saveChanges(QPointer<TodaysVisitPopoverLocation> self) {
  if (!self || self->saving_ || self->readOnly()) co_return false;
  // Set before the first suspension, so a second press during the save is turned away by the check
  // above.
  self->saving_ = true;
  self->renderSaving();
  // A field being edited commits its text once the focus is gone and the event loop turned.
  if (QWidget* focused = QApplication::focusWidget(); focused && self->isAncestorOf(focused)) focused->clearFocus();
  // A zero timer fires on the next turn of the event loop, which lets the work triggered by the
  // lost focus run before the form is read.
  QTimer turn;
  turn.setSingleShot(true);
  turn.start(0);
  co_await turn;
  if (!self) co_return false;
  self->form_->save();
  // Container, key and points are copied into locals so that the save can run to its end even if
  // the tab is deleted meanwhile.
  state::ProviderContainer* container = self->context().container;
  const auto key = providers::currentLocationIndicationProvider(self->patientId_, self->recordId_);
  // Taken only after form_->save(), so the comment typed last is included.
  const QList<PatientLocationIndicationPoint> points = self->points();
  try {
    auto saving = container->notifier(key).save(points);
    co_await std::move(saving);
  } catch (...) {
    // Unlocks the rows for another try if the tab still exists; the error is reported in either
    // case.
    if (self) {
      self->saving_ = false;
      self->renderSaving();
    }
    reportFailure(std::current_exception());
    co_return false;
  }
  // Done even when the tab is gone, so the next reader of this record does not get the state from
  // before the save.
  container->invalidate(key);
  if (self) self->leaveAfterSave(vs::locationUpdated);
  co_return true;
}

}  // namespace vx::views
