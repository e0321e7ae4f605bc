/*
 * Shows a popover for one point, with its picture, its reference texts and a button that adds it
 * to the patient's current treatment plan. The constructor reads the query and runs `rebuild`,
 * which waits for the body reference and then queues `firstSelection` once. That coroutine drives
 * the shared body reference notifier, whose changes come back through the watcher into `rebuild`
 * and `render`. `render` builds the content anew, carrying the picture canvas over while its key
 * is unchanged. The coroutines hold a guarded pointer, because the popover can close while they
 * wait.
 */
#include "views/screens/patient/point/point_preview_popover.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "data_layer/models/treatment_plan_point.h"
#include "providers/background_calls.h"
#include "providers/body_reference_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/router/app_router.h"
#include "views/screens/patient/graph/popovers/popover_strings.h"
#include "views/screens/patient/point/point_image_canvas.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/rebuilt_body.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace strings = popovers::strings;

namespace {

// A box of one fill with an optional border.
class Box : public QWidget {
public:
  Box(QColor fill, QColor border, double borderWidth, QWidget* parent)
      : QWidget(parent), fill_(fill), border_(border), width_(borderWidth) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), fill_);
    p.setPen(QPen(border_, width_));
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the outline, so the rectangle moves in by half the border width: 0.5
    // for a border of 1. Without that the outer half would be clipped at the widget's edge.
    p.drawRect(QRectF(rect()).adjusted(width_ / 2, width_ / 2, -width_ / 2, -width_ / 2));
  }

private:
  QColor fill_, border_;
  double width_;
};

// A decoded picture fitted into its box keeping its aspect ratio.
class Picture : public QWidget {
public:
  Picture(QImage image, QWidget* parent) : QWidget(parent), image_(std::move(image)) {}

protected:
  void paintEvent(QPaintEvent*) override {
    if (image_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    // Centred across the width but kept at the top edge, so spare height stays below the picture.
    p.drawImage(QRectF(QPointF((width() - fitted.width()) / 2, 0), fitted), image_);
  }

private:
  QImage image_;
};

}  // namespace

// Leaves 30 at the left, right and bottom and 70 at the top: a 1000 by 800 window gives a panel of
// 940 by 700 at (30, 70). In a tiny window the size stops at zero instead of turning negative.
QRect PointPreviewPopover::placement(QSize window) {
  return QRect(30, 70, std::max(0, window.width() - 60), std::max(0, window.height() - 100));
}

// Half the window's width less 200, unless the height is the tighter limit. At 1200 by 900 the
// result is 400, as 700 is not below it; at 1600 by 700 the width would allow 600, but 500 is
// less, so the result is 700 - 125 = 575.
double PointPreviewPopover::canvasSize(QSize window) {
  const double s = window.width() * 0.5 - 200;
  return window.height() - 200 < s ? window.height() - 125 : s;
}

// An absent or empty text gives an empty list, so a section without text shows no heading either.
// The widgets belong to `parent` at once, but the caller still has to add them to a layout, in
// this order.
QList<QWidget*> PointPreviewPopover::pointInformationWidgetList(const QString& title,
                                                                const std::optional<QString>& text, QWidget* parent) {
  if (!text || text->isEmpty()) return {};
  auto* heading = AppText::body(title + QLatin1Char(':'), {.fontWeight = 500}, parent);
  heading->setObjectName(QStringLiteral("pointPreview.section.") + title);
  auto* body = AppText::body(*text, {}, parent);
  auto* space = new QWidget(parent);
  space->setFixedHeight(theme::space::m);
  return {heading, body, space};
}

PointPreviewPopover::PointPreviewPopover(ScreenContext context, QueryParameters query, QWidget* parent)
    : ShellDrawer(
          &PointPreviewPopover::placement, false, [this] { closePopover(); }, parent, SlideFrom::below),
      context_(context),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("pointPreview"));
  fadeScrimIn();
  point_ = queryValue(query, QStringLiteral("point")).value_or(strings::defaultPoint);
  // A missing side counts as true, while any value other than the true text counts as false. The
  // ear flag below works the other way round: missing means false.
  left_ = queryValue(query, QStringLiteral("left")).value_or(strings::trueText) == strings::trueText;
  right_ = queryValue(query, QStringLiteral("right")).value_or(strings::trueText) == strings::trueText;
  modality_ = queryValue(query, QStringLiteral("treatmentModality")).value_or(strings::defaultModality);
  reason_ = queryValue(query, QStringLiteral("pointReason"));
  auricular_ = queryValue(query, QStringLiteral("auricular")) == strings::trueText;

  auto* column = new QVBoxLayout(panel());
  column->setContentsMargins(theme::space::xl, theme::space::m, theme::space::s, 0);
  column->setSpacing(0);
  auto* header = new QHBoxLayout;
  header->addWidget(AppText::h2(strings::pointPreview, {}, panel()), 1);
  auto* close = new DrawerCloseButton(slateColor, panel());
  close->setObjectName(QStringLiteral("pointPreview.close"));
  close->setAccessibleName(strings::close);
  connect(close, &QAbstractButton::clicked, this, &PointPreviewPopover::closePopover);
  header->addWidget(close);
  column->addLayout(header);
  slot_ = new StateSlot(panel());
  column->addWidget(slot_, 1);
  // Has to stay last: `rebuild` runs from here and uses the slot and the query fields set above.
  watcher_.rebuildNow();
}

void PointPreviewPopover::closePopover() {
  // A second tap while the page leaves would pop the page beneath as well.
  if (closing_) return;
  // Set before the slide and the pop, so a call arriving during either returns at the top.
  // `runAdd` and `addToTreatmentPlan` read the flag as well.
  closing_ = true;
  slideOut();
  if (context_.router) context_.router->pop();
}

// Runs on changes of the watched providers. The patient's id is stored for `addToTreatmentPlan`,
// which does nothing without one.
void PointPreviewPopover::rebuild() {
  const auto patient = watcher_.watch(providers::currentPatientProvider);
  patientId_ = patient ? patient->id : std::nullopt;
  // The value is not used here; `runAdd` waits for this same provider.
  if (patientId_) watcher_.watch(providers::currentTreatmentPlanProvider(*patientId_));
  const auto state = watcher_.watch(providers::bodyReferenceProvider);
  // While the slot shows another state than data, neither content nor selection is started; a
  // later change of the provider brings control back here.
  if (!slot_->showAsyncState(context_, state, {.name = QStringLiteral("bodyReference")})) return;
  slot_->showData([this] {
    auto* scroll = new QScrollArea(slot_);
    scroll->setObjectName(QStringLiteral("pointPreview.scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    holder_ = new QWidget(scroll);
    auto* layout = new QVBoxLayout(holder_);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(holder_);
    return scroll;
  });
  render();
  if (!selectionStarted_) {
    // The selection changes the very provider watched above, so `rebuild` runs again because of
    // it. Without this flag each of those runs would start another selection.
    selectionStarted_ = true;
    selecting_ = true;
    QPointer<PointPreviewPopover> self(this);
    // After the content's first frame.
    QMetaObject::invokeMethod(
        this, [self] { spawn(firstSelection(self)); }, Qt::QueuedConnection);
  }
}

// Also called directly when only local state changed, such as `selecting_`, `extra_` or the
// failure text, which the watcher knows nothing of. It does nothing unless the slot shows data, as
// a selection may end while the slot shows something else.
void PointPreviewPopover::render() {
  if (!holder_ || slot_->shown() != StateSlot::Shown::data) return;
  content_ = replaceBody(
      holder_, content_, [this](QWidget* parent) { return buildContent(parent); },
      [this] {
        if (canvas_) canvas_->setParent(nullptr);  // kept across the rebuild when its picture stays
      });
}

QWidget* PointPreviewPopover::buildContent(QWidget* parent) {
  // Reads without subscribing, since this also runs outside `rebuild`, where the subscriptions are
  // made. The record may be null and is tested at each use below.
  const auto state = watcher_.read(providers::bodyReferenceProvider);
  const auto record = state.valueOrNull() ? *state.valueOrNull() : nullptr;
  const auto patient = watcher_.read(providers::currentPatientProvider);
  // This measure goes to the notifier when the picture is toggled or flipped, matching what
  // `firstSelection` passes; the visible box is sized by `side` instead.
  const double s = canvasSize(size());
  auto* content = new QWidget(parent);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setSpacing(theme::space::m);
  column->addLayout(row);

  // Left: the picture and its buttons.
  auto* left = new QWidget(content);
  auto* leftColumn = new QVBoxLayout(left);
  leftColumn->setContentsMargins(0, theme::space::s, 0, 0);
  leftColumn->setSpacing(0);
  const int inner = placement(size()).width() - 25;
  // The square takes the smaller of two limits. In a 1200 by 900 window `inner` is 1140 - 25 =
  // 1115, the height allows 580 and two thirds of 1105 allow 736, so the side is 580. At 800 by
  // 900 the width allows 470 and wins.
  const int side = std::max(0, std::min(int(height() / 1.55), (inner - 10) * 2 / 3));
  auto* box = new Box(Qt::white, popoverColor.imageBorder, 0.5, left);
  box->setObjectName(QStringLiteral("pointPreview.imageBox"));
  box->setFixedSize(side, side);
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  // A failed selection replaces the picture alone; the buttons and the information box are still
  // built.
  if (!selectionFailure_.isEmpty()) {
    auto* error = new ServerErrorMessage(context_, selectionFailure_, {}, box);
    error->setObjectName(QStringLiteral("pointPreview.imageError"));
    boxLayout->addWidget(error);
  } else if (record && record->pointCoord && record->pointCoord->image) {
    auto data = std::make_shared<PointImageData>();
    data->patient = patient ? *patient : Patient();
    data->canvasSize = QSizeF(side, side);
    // An absent flag becomes false here, so the key built below contains "true" or "false" for it,
    // not "null".
    data->isAuricular = record->isAuricular.value_or(false);
    data->leftRightSelector = record->leftRightSelector;
    data->currentPoint = record->currentPoint;
    data->showingAnatomy = record->showingAnatomy;
    const QString key = PointImageCanvas::reportDataKey(*data);
    // Many rebuilds change only texts or buttons. With the same key the old canvas is put into the
    // new box and the fresh `data` is dropped, which spares a second look-up and keeps the
    // canvas's own data. Toggling the anatomy or resizing the box changes the key and makes a new
    // canvas.
    if (!canvas_ || key != canvasKey_) {
      // `render` has taken the canvas out of its old parent, so no parent would delete it.
      // Deleting null is harmless on the first build, and the guarded pointer clears itself.
      delete canvas_.data();
      canvas_ = new PointImageCanvas(context_, data, true, true, false, box);
      canvasKey_ = key;
    } else {
      canvas_->setParent(box);
    }
    boxLayout->addWidget(canvas_);
    // Taking a widget out of its parent hides it, and a new parent does not show it again, so a
    // carried-over canvas needs this call.
    canvas_->show();
  }
  leftColumn->addWidget(box, 0, Qt::AlignHCenter);
  leftColumn->addSpacing(theme::space::s);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(0);
  buttons->addStretch(1);
  const bool anatomy = record && record->showingAnatomy;
  // Ear points and extra points get no anatomy switch. The label names the view a press leads to:
  // the photo while the anatomy is shown, and the reverse.
  if (!auricular_ && !extra_) {
    auto* toggle = new AppButton(
        ButtonType::primary,
        {.text = anatomy ? strings::photo : strings::anatomy,
         .onPressed = [this,
                       s] { context_.container->notifier(providers::bodyReferenceProvider).toggleAnatomy(s, s); }},
        left);
    toggle->setObjectName(QStringLiteral("pointPreview.anatomy"));
    buttons->addWidget(toggle);
    buttons->addSpacing(theme::space::m);
  }
  // Flipping is offered for the photo alone. Ear points keep this button, since the condition does
  // not test `auricular_`.
  if (!anatomy && !extra_) {
    auto* flip = new AppButton(
        ButtonType::primary,
        {.text = strings::flipImage,
         .onPressed = [this, s] { context_.container->notifier(providers::bodyReferenceProvider).flipImage(s, s); }},
        left);
    flip->setObjectName(QStringLiteral("pointPreview.flip"));
    buttons->addWidget(flip);
  }
  buttons->addSpacing(theme::space::m);
  auto* add = new AppButton(ButtonType::primary,
                            {.text = strings::addToTx, .onPressed = [this] { addToTreatmentPlan(); }}, left);
  add->setObjectName(QStringLiteral("pointPreview.addToTx"));
  buttons->addWidget(add);
  buttons->addStretch(1);
  leftColumn->addLayout(buttons);
  row->addWidget(left, 2, Qt::AlignTop);

  // Right: the title and the information box.
  auto* right = new QWidget(content);
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(0, 0, theme::space::lMinus, 0);
  rightColumn->setSpacing(0);
  const reference::PointInformation* information = record ? record->pointInformation.get() : nullptr;
  if (information) {
    // A body point "LU 9" is headed "LU 9: " followed by its Chinese name and the English one in
    // brackets; an ear point keeps just its name and the colon.
    QString title = point_ + QStringLiteral(": ");
    if (!auricular_)
      title += information->chineseName.value_or(QString()) + QStringLiteral(" (") +
               information->englishName.value_or(QString()) + QLatin1Char(')');
    auto* heading = AppText::h2(title, {.caseType = AppTextCaseType::none}, right);
    heading->setObjectName(QStringLiteral("pointPreview.title"));
    rightColumn->addWidget(heading);
  }
  rightColumn->addSpacing(theme::space::sm);
  rightColumn->addWidget(informationBox(information, right));
  rightColumn->addStretch(1);
  row->addWidget(right, 1, Qt::AlignTop);

  column->addSpacing(theme::sizes::point::previewBottomSpace);
  if (!auricular_ && record && record->energyMovementImage && record->energyMovementImage->image) {
    auto* heading = AppText::h2(strings::energyMovement, {.textAlign = Qt::AlignHCenter}, content);
    heading->setObjectName(QStringLiteral("pointPreview.energyMovement"));
    column->addWidget(heading);
    const QImage image = QImage::fromData(*record->energyMovementImage->image);
    auto* picture = new Picture(image, content);
    picture->setObjectName(QStringLiteral("pointPreview.energyMovementImage"));
    // A 1000 by 400 picture becomes 500 by 200, and a smaller one is enlarged to the same limit.
    // The null test matters because scaling an empty QSize returns the whole 500 by 500 target,
    // which would leave a blank gap for undecodable data.
    const QSize fitted = image.isNull() ? QSize(0, 0) : image.size().scaled(QSize(500, 500), Qt::KeepAspectRatio);
    picture->setFixedSize(fitted);
    column->addWidget(picture, 0, Qt::AlignHCenter);
  }
  column->addStretch(1);
  return content;
}

// Has three outcomes: no information gives an empty box, with a ring while the selection runs;
// information without a location gives an empty box too; otherwise the sections with text follow
// in the order of the table.
QWidget* PointPreviewPopover::informationBox(const reference::PointInformation* information, QWidget* parent) {
  auto* box = new Box(popoverColor.infoBox, popoverColor.infoBorder, 1, parent);
  box->setObjectName(QStringLiteral("pointPreview.information"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(theme::space::m, theme::space::s, theme::space::m, theme::space::s);
  column->setSpacing(0);
  if (!information) {
    // The information comes with the point's selection; a point without reference information
    // leaves the box empty once the selection is over.
    if (selecting_) {
      auto* ring = standardLoadIndicator(box);
      ring->setObjectName(QStringLiteral("pointPreview.information.loading"));
      column->addWidget(ring, 0, Qt::AlignCenter);
    }
    return box;
  }
  if (!information->location) return box;
  struct Section {
    QString title;
    // Refers to the text inside `information`, so the table must not outlive this call.
    const std::optional<QString>& text;
    bool ear;  // shown for ear points too
  };
  const Section sections[] = {
      {auricular_ ? strings::treatmentFrequency : strings::location, information->location, true},
      {strings::tcmActions, information->tcmActions, false},
      {strings::indications, information->indications, false},
      {strings::attributes, information->attributes, true},
      {strings::needleInformation, information->needleInfo, false},
      {strings::cautions, information->cautions, false},
  };
  for (const Section& section : sections) {
    if (auricular_ && !section.ear) continue;
    for (QWidget* widget : pointInformationWidgetList(section.title, section.text, box)) column->addWidget(widget);
  }
  return box;
}

// Selects the meridian first, then the point, then its information and energy picture, and records
// the point's number or name at the end. Ear points skip the meridian and that last step. The
// popover may vanish at either `co_await`, so `self` is tested after both before the selection
// goes on.
QCoro::Task<> PointPreviewPopover::firstSelection(QPointer<PointPreviewPopover> self) {
  if (!self) co_return;
  // Whichever way the selection ends, it is over.
  struct Over {
    QPointer<PointPreviewPopover> popover;
    // Runs at every `co_return` below, including the early one without a record, so the loading
    // ring cannot stay behind. It has its own guarded pointer because the popover may be gone by
    // then.
    ~Over() {
      if (!popover) return;
      popover->selecting_ = false;
      popover->render();
    }
  } over{self};
  providers::BodyReference& notifier = self->context_.container->notifier(providers::bodyReferenceProvider);
  const QString point = self->point_;
  const bool auricular = self->auricular_;
  const double s = canvasSize(self->size());
  const auto state = self->context_.container->read(providers::bodyReferenceProvider);
  const auto record = state.valueOrNull() ? *state.valueOrNull() : nullptr;
  if (!record) co_return;
  // Gives the index in the meridian list, or -1 when the list is missing or no name matches
  // exactly.
  const auto positionOf = [&record](const QString& name) -> qsizetype {
    if (!record->meridians) return -1;
    const auto& all = record->meridians->resources;
    for (qsizetype i = 0; i < all.size(); ++i)
      if (all.at(i).name == name) return i;
    return -1;
  };
  // "LU 9" gives the code "LU" here and the number 9 further down, where the second word is
  // converted.
  QString code = point.section(QLatin1Char(' '), 0, 0);
  qsizetype position = positionOf(code);
  self->extra_ = false;
  int number = 0;
  if (!auricular) {
    TreatmentPlanPoint asPlanned;
    asPlanned.itemName = point;
    // "LU", "LU 9a": no channel point number, so an extra point, as the plan tells them apart.
    if (position < 0 || point == QLatin1String("KI") || point == QLatin1String("PC") || asPlanned.isExtraPoint()) {
      code = strings::extraMeridian;
      self->extra_ = true;
      position = positionOf(code);
    } else {
      number = point.section(QLatin1Char(' '), 1, 1).toInt();
    }
    // Without an "EX" meridian none is selected, and the point is shown all the same.
    if (position >= 0) {
      // The pointer refers to one meridian but shares ownership of the whole list, so the element
      // stays valid as long as the notifier holds it, without a copy.
      notifier.selectMeridian(
          std::shared_ptr<const reference::Meridian>(record->meridians, &record->meridians->resources.at(position)),
          false);
      notifier.updateMeridianNumber(int(position));
    }
    // `extra_` decides which buttons appear and is not part of the provider, so the content has to
    // be rebuilt by hand.
    self->render();
  }
  const bool extra = self->extra_;
  try {
    auto select = notifier.selectPointNumber(
        point, {.canvasH = s, .canvasW = s, .isAuricular = auricular, .isExtra = extra, .showingAll = false});
    co_await std::move(select);
    if (!self) co_return;
    notifier.retrievePointInformation();
    auto energy = notifier.selectEnergyMovementImage(point);
    co_await std::move(energy);
    if (!self) co_return;
  } catch (...) {
    // The failure is logged even if the popover has closed; the message needs the popover itself.
    const QString reason = providers::failureText(std::current_exception());
    Logger::error(QStringLiteral("Showing point %1 failed: %2").arg(point, reason), {.type = LogType::both});
    if (self) self->showSelectionFailure(reason);
    co_return;
  }
  // By here the selection has succeeded. An ear point has neither a channel number nor an extra
  // point's name to record; an extra point is recorded by its full text, any other by its number,
  // such as 9 for "LU 9".
  if (auricular) co_return;
  if (extra) notifier.updatePointFunction(point);
  else notifier.updatePointNumber(number);
}

void PointPreviewPopover::showSelectionFailure(const QString& reason) {
  // Kept in a field, so later rebuilds still show the message in place of the picture.
  selectionFailure_ = reason;
  render();
}

void PointPreviewPopover::addToTreatmentPlan() {
  // Ignores a press while an earlier add is running, once the popover is closing, or without a
  // patient id, so `runAdd` can rely on the id.
  if (adding_ || closing_ || !patientId_) return;
  spawn(runAdd(QPointer<PointPreviewPopover>(this), *patientId_));
}

// Copies what it needs into locals before the first wait, since the popover can be destroyed
// during it. `adding_` is set before that wait too, which blocks a second press from the start.
QCoro::Task<> PointPreviewPopover::runAdd(QPointer<PointPreviewPopover> self, QString patientId) {
  self->adding_ = true;
  state::ProviderContainer* container = self->context_.container;
  providers::Toasts* toasts = self->context_.ui.toasts;
  const QString point = self->point_;
  const QString type = self->auricular_ ? strings::earType : strings::bodyType;
  const QString modality = self->modality_;
  const std::optional<QString> reason = self->reason_;
  const bool left = self->left_, right = self->right_;
  // Three outcomes: true for added, false for already on the plan, and empty when the request
  // failed, in which case `failure` holds the text.
  std::optional<bool> added;
  QString failure;
  try {
    const auto member = providers::currentTreatmentPlanProvider(patientId);
    // Today's plan may still be on its way: the add waits for it.
    auto plan = container->future(member);
    co_await std::move(plan);
    // Closing the popover while the plan loads cancels the add. Once `addPoint` has been called,
    // closing only suppresses the message.
    if (!self) co_return;
    auto request = container->notifier(member).addPoint(type, point, modality, reason, left, right);
    added = co_await std::move(request);
  } catch (...) {
    failure = providers::failureText(std::current_exception());
    Logger::error(QStringLiteral("Adding %1 to today's treatment plan failed: %2").arg(point, failure),
                  {.type = LogType::both});
  }
  // A closing popover gets no toast and is not closed a second time; otherwise the button is
  // released before the outcome is shown, so a failed add can be tried again.
  if (!self || self->closing_) co_return;
  self->adding_ = false;
  if (!failure.isEmpty()) {
    if (toasts) toasts->showError(failure, strings::toastSeconds);
  } else if (added == true) {
    // From here on only locals are used, because closing pops the page and the popover may go with
    // it.
    self->closePopover();
    if (toasts) toasts->showTips(strings::pointAdded(point), strings::toastSeconds);
  } else if (added == false) {
    if (toasts) toasts->showError(strings::pointAlreadyPlanned(point), strings::toastSeconds);
  }
}

}  // namespace vx::views
