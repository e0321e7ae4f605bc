/*
 * Fills a bar of icons for the chosen body point and runs what they start. The watcher calls
 * rebuild(), which reads the reference state and the patient, decides whether the bar shows, and
 * refills one row with either the point's actions or the print choices. Simple taps go straight to
 * the provider's notifier; longer work runs in static coroutines that hold the bar by QPointer,
 * since it can be deleted while they wait. Those coroutines take the point and patient from what
 * the last rebuild() stored, and the print and export ones share a busy flag that turns into
 * spinners.
 */
#include "views/screens/body_reference/body_reference_actions.h"

#include <QHBoxLayout>
#include <QPainter>

#include "providers/body_reference_export_delegate_provider.h"
#include "providers/body_reference_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/route_names.h"
#include "providers/run_add_to_cart_animation_provider.h"
#include "utils/clock.h"
#include "utils/constants/colors.h"
#include "views/screens/reports/export/pdf_builder.h"
#include "views/screens/reports/export/veltrix_pdf_export.h"
#include "utils/spawn.h"
#include "views/screens/body_reference/body_reference_strings.h"
#include "views/screens/body_reference/body_reference_widgets.h"
#include "views/screens/patient/treatment_plan/add_to_treatment_plan_wrapper.h"
#include "views/shell/app_layout/side_icon.h"
#include "views/shared/loading/load_indicator.h"
#include "views/screens/drawers/send_report_email_popover.h"

namespace vx::views::body_reference {
namespace {

const QString frameId = QStringLiteral("reference-pdf");

// Matches the bare codes only: "KI" counts, while "KI3" does not. For these icons() keeps the flip
// icon and leaves out the all-points one.
bool meridianOnly(const providers::BodyReferenceProviderData& d) {
  return d.currentPoint == QLatin1String("KI") || d.currentPoint == QLatin1String("PC");
}

// The name alone is not enough: an entry with the same name that is not a body point does not
// count. A plan without a points list holds nothing.
bool inTodaysPlan(const TreatmentPlan& plan, const QString& point) {
  if (!plan.points) return false;
  for (const auto& p : *plan.points)
    if (p.itemName == point && p.isBodyPoint()) return true;
  return false;
}

// The bar's busy flag, set while it lives and cleared when it goes (also by an exception).
struct BusyWhile {
  // A QPointer because the bar may be deleted during an export's waits; the destructor then finds
  // null and leaves it alone.
  QPointer<BodyReferenceActions> bar;
  explicit BusyWhile(QPointer<BodyReferenceActions> b) : bar(std::move(b)) {
    if (bar) bar->setBusy(true);
  }
  ~BusyWhile() {
    if (bar) bar->setBusy(false);
  }
};

}  // namespace

BodyReferenceActions::BodyReferenceActions(ScreenContext context, QWidget* parent)
    : QWidget(parent), context_(context), watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("bodyReference.actions"));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // With the main header's 60 above, the picture keeps the window's height less 106.
  setFixedHeight(barHeight);
  outer->addStretch(1);
  row_ = new QHBoxLayout;
  row_->setSpacing(iconGap);
  outer->addLayout(row_);
  outer->addStretch(1);
  // Needs row_ in place, because the first fill clears and refills it.
  watcher_.rebuildNow();
}

// A hidden bar keeps its fixed height but paints no background and no top line, so the layout
// around it does not jump.
void BodyReferenceActions::paintEvent(QPaintEvent*) {
  if (!shown_) return;
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  QColor line = secondaryColor;
  line.setAlphaF(0.5);
  painter.fillRect(QRect(0, 0, width(), 1), line);
}

// Both watches come before the early return, so a hidden bar still follows the section and the
// patient and can come back.
void BodyReferenceActions::rebuild() {
  const auto state = watcher_.watch(providers::bodyReferenceProvider);
  const auto patient = watcher_.watch(providers::currentPatientProvider);
  patientId_ = patient ? patient->id : std::nullopt;
  // Null while the state has no value, which hides the bar and makes runInfo() and runPlanChange()
  // return at once.
  record_ = state.valueOrNull() ? *state.valueOrNull() : nullptr;
  clearLayout(row_);
  const auto* d = record_.get();
  // The charts section hides the bar whatever is selected. In protocols both flags are needed:
  // with pointSelectedInSection true but isProtocolsPointSelected false it stays hidden.
  shown_ = d && d->currentSection != strings::charts &&
           !(d->currentSection == strings::protocols && !d->isProtocolsPointSelected) && d->pointSelectedInSection;
  // Asked for before the return, since a bar that has just been hidden must also lose its painted
  // background.
  update();
  if (!shown_) return;
  if (d->showPrintOptions) {
    row_->setSpacing(printGap);
    printIcons(row_);
  } else {
    row_->setSpacing(iconGap);
    icons(*d, row_);
  }
}

void BodyReferenceActions::icons(const providers::BodyReferenceProviderData& d, QHBoxLayout* row) {
  auto& notifier = context_.container->notifier(providers::bodyReferenceProvider);
  const bool chosen = d.isPointSelected();
  const bool extra = d.isExtraPoint();
  const bool onlyMeridian = meridianOnly(d);
  // This helper captures locals by reference, so it serves only during this call. The tap handlers
  // run later and therefore capture the bar, copied values or the container's notifier.
  const auto add = [&](const QString& name, const QString& asset, const QString& accessible,
                       std::function<void()> onTap, bool spinner = false) {
    auto* icon = new SideIcon(asset, std::nullopt, iconSize, std::move(onTap), spinner, accessible);
    icon->setObjectName(QStringLiteral("bodyReference.actions.") + name);
    row->addWidget(icon);
    return icon;
  };
  if (chosen || extra) {
    add(QStringLiteral("info"), strings::infoIcon, strings::info, [this] { info(); });
    if (!extra)
      add(QStringLiteral("anatomy"), strings::anatomyIcon, strings::anatomy, [&notifier] { notifier.toggleAnatomy(); });
  }
  if (!chosen && onlyMeridian) add(QStringLiteral("info"), strings::infoIcon, strings::info, [this] { info(); });
  const QString meridianName = d.currentMeridian ? d.currentMeridian->name.value_or(QString()) : QString();
  // Without a current meridian the name is empty, which is not in the list, so the icon is still
  // offered; for "GV" it is not.
  if (!chosen && !QStringList{"EX", "CV", "GV"}.contains(meridianName) && !onlyMeridian)
    add(QStringLiteral("allPoints"), strings::anatomyIcon, strings::allPoints,
        [&notifier] { notifier.toggleAllPointsView(); });
  // A chosen ordinary point can be flipped until its anatomy shows: with showingAnatomy and chosen
  // both true the bracket is false. An extra point gets no flip, unless the bare meridian code
  // applies.
  if (((!d.showingAnatomy || !chosen) && !extra) || onlyMeridian)
    add(QStringLiteral("flip"), strings::flipIcon, strings::flip,
        [&notifier, onlyMeridian] { notifier.flipImage(std::nullopt, std::nullopt, onlyMeridian); });

  // The plan is watched only with a patient and a point to act on; a point numbered 0 still
  // qualifies when it has a function text.
  if ((d.pointNumber > 0 || !d.pointFunction.isEmpty()) && patientId_) {
    const auto plan = watcher_.watch(providers::currentTreatmentPlanProvider(*patientId_));
    // The spinner is for the first load only. A reload that still has a value keeps the add or
    // remove icon, and a load that ended without a value leaves this place empty.
    if (plan.isLoading() && !plan.hasValue()) {
      auto* spinner = new LoadIndicator(SideIcon::spinnerStroke);
      spinner->setObjectName(QStringLiteral("bodyReference.actions.planLoading"));
      spinner->setFixedSize(iconSize, iconSize);
      row->addWidget(spinner);
    } else if (plan.hasValue() && *plan.valueOrNull()) {
      // Copied, because the handler runs after this call, when the state behind `d` may have been
      // replaced.
      const QString point = d.currentPoint;
      // While a custom protocol is edited, the icon changes that protocol instead of the patient's
      // plan; a missing point list counts as not containing the point.
      if (d.editingCustomProtocol) {
        const bool inProtocol = d.customProtocolPoints && d.customProtocolPoints->contains(point);
        add(inProtocol ? QStringLiteral("protocolRemove") : QStringLiteral("protocolAdd"),
            inProtocol ? strings::closeIcon : strings::addIcon,
            (inProtocol ? strings::removeFromProtocol : strings::addToProtocol) + point,
            [&notifier, point] { notifier.toggleCustomProtocolPoint(point); });
      } else {
        const bool planned = inTodaysPlan(**plan.valueOrNull(), point);
        const QString name = planned ? QStringLiteral("remove") : QStringLiteral("add");
        const QString accessible = (planned ? strings::removeFromPlan : strings::addToPlan) + point;
        // Only a picture: its tap handler is empty, and it takes neither focus nor mouse events,
        // so clicks reach the wrapper around it.
        auto* image = new SideIcon(
            planned ? strings::closeIcon : strings::addIcon, std::nullopt, iconSize, [] {}, false, accessible);
        image->setFocusPolicy(Qt::NoFocus);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The direction is fixed when the icon is built: for a planned point `!planned` is false,
        // so the tap removes it.
        auto* wrapper = new AddToTreatmentPlanWrapper(
            QStringLiteral("bodyReference.actions.") + name,
            [this, planned](const QString& key) { addOrRemove(!planned, key); }, image, accessible);
        row->addWidget(wrapper);
      }
    }
  }
  add(
      QStringLiteral("printer"), strings::printerIcon, strings::printOptions,
      [self = QPointer<BodyReferenceActions>(this)] { spawn(runPrintOptions(self)); }, busy_);
}

// The three export icons turn into spinners together while one export runs; close never does.
void BodyReferenceActions::printIcons(QHBoxLayout* row) {
  auto& notifier = context_.container->notifier(providers::bodyReferenceProvider);
  const auto add = [&](const QString& name, const QString& asset, const QString& caption, bool spinner,
                       std::function<void()> onTap) {
    auto* icon = new SideIcon(asset, caption, iconSize, std::move(onTap), spinner, caption);
    icon->setObjectName(QStringLiteral("bodyReference.print.") + name);
    row->addWidget(icon);
  };
  const QPointer<BodyReferenceActions> self(this);
  add(QStringLiteral("close"), strings::closeIcon, strings::close, false,
      [&notifier] { notifier.togglePrintOptions(); });
  add(QStringLiteral("print"), strings::printerIcon, strings::print, busy_,
      [self] { spawn(runExport(self, Export::print)); });
  add(QStringLiteral("pdf"), strings::pdfIcon, strings::pdf, busy_, [self] { spawn(runExport(self, Export::save)); });
  add(QStringLiteral("email"), strings::emailIcon, strings::email, busy_,
      [self] { spawn(runExport(self, Export::email)); });
}

void BodyReferenceActions::setBusy(bool busy) {
  // An unchanged flag skips the rebuild, which would replace every icon for nothing.
  if (busy_ == busy) return;
  busy_ = busy;
  watcher_.rebuildNow();
}

void BodyReferenceActions::info() { spawn(runInfo(QPointer<BodyReferenceActions>(this))); }

// Everything used after the wait is copied out of the bar first, so the point is still selected if
// the bar goes away meanwhile.
QCoro::Task<> BodyReferenceActions::runInfo(QPointer<BodyReferenceActions> self) {
  if (!self || !self->record_) co_return;
  const providers::BodyReferenceState record = self->record_;
  state::ProviderContainer* container = self->context_.container;
  if (self->context_.ui.navigator) self->context_.ui.navigator->pushNamed(routes::bodyReferencePointInfo);
  const QSize window = self->window() ? self->window()->size() : QSize();
  // The page is pushed before this pause and the point selected after it. With a window of 1200 x
  // 800 the canvas becomes 600 x 600.
  co_await delay(std::chrono::milliseconds(200));
  // The drawer's canvas: half the window wide, the window's height less 200 high.
  auto select = container->notifier(providers::bodyReferenceProvider)
                    .selectPointNumber(record->currentPoint, {.canvasH = window.height() - 200.0,
                                                              .canvasW = window.width() * 0.5,
                                                              .isAuricular = record->isAuricular.value_or(false),
                                                              .isExtra = record->isExtraPoint()});
  co_await std::move(select);
}

void BodyReferenceActions::addOrRemove(bool add, const QString& key) {
  spawn(runPlanChange(QPointer<BodyReferenceActions>(this), add, key));
}

// Adding plays the flight first and sends the request after it; removing sends the request at once
// and does not use `key`.
QCoro::Task<> BodyReferenceActions::runPlanChange(QPointer<BodyReferenceActions> self, bool add, QString key) {
  if (!self || !self->record_ || !self->patientId_) co_return;
  state::ProviderContainer* container = self->context_.container;
  // Only once the page frame has handed its fly-to-plan animation over.
  if (!container->read(providers::runAddToCartAnimationProvider)) co_return;
  // Point, side and plan are read before the first wait, so selecting something else during the
  // flight does not change what is added.
  const QString point = self->record_->currentPoint;
  const bool auricular = self->record_->isAuricular.value_or(false);
  const auto member = providers::currentTreatmentPlanProvider(*self->patientId_);
  providers::Toasts* toasts = self->context_.ui.toasts;
  std::optional<bool> changed;
  if (add) {
    auto flight = flyToTreatmentPlan(container, key, self.data());
    co_await std::move(flight);
    // If the bar is deleted during the flight, the point is not added.
    if (!self) co_return;
    auto request = container->notifier(member).addPoint(auricular ? strings::ear : strings::body, point, strings::treat,
                                                        std::nullopt, true, true);
    changed = co_await std::move(request);
  } else {
    auto request = container->notifier(member).deletePointName(point, true);
    changed = co_await std::move(request);
  }
  // The toast needs a definite true: both false and an empty result end here silently.
  if (!self || changed != true) co_return;
  if (toasts) toasts->showTips(add ? strings::pointAdded(point) : strings::pointRemoved(point), strings::toastSeconds);
}

QCoro::Task<> BodyReferenceActions::runPrintOptions(QPointer<BodyReferenceActions> self) {
  if (!self) co_return;
  // The busy flag clears whichever way the load ends; a failure still reaches the error handler.
  const BusyWhile busy(self);
  auto& notifier = self->context_.container->notifier(providers::bodyReferenceProvider);
  notifier.retrievePointInformation();
  // Flips the row over to printIcons() on a later rebuild; the close icon there makes the same
  // call to return.
  notifier.togglePrintOptions();
  co_return;
}

// Print, save and email share the capture and the PDF step and differ in two flags: print passes
// true, false; email false, true; save false, false.
QCoro::Task<> BodyReferenceActions::runExport(QPointer<BodyReferenceActions> self, Export kind) {
  if (!self) co_return;
  // Lives in the coroutine's frame, so the spinners last through both waits and also clear on an
  // early return.
  const BusyWhile busy(self);
  const ScreenContext context = self->context_;
  const auto delegate = context.container->read(providers::bodyReferenceExportDelegateProvider);
  auto capture = pdf::veltrixExportToPdfWidget(delegate, frameId);
  pdf::PdfContent content = co_await std::move(capture);
  // Checked again after the capture, because the next step takes the bar itself as its widget.
  if (!self) co_return;
  auto exported = pdf::PdfBuilder::exportPdfReference(pdf::PdfViewContext::of(self.data(), context), std::move(content),
                                                      kind == Export::print, kind == Export::email);
  const pdf::PdfDeliveryResult result = co_await std::move(exported);
  // Print and save are finished here; email goes on only if the result carries the encoded report,
  // which the popover needs.
  if (!self || kind != Export::email || !result.base64) co_return;
  SendReportEmailPopover::open(
      context, self.data(),
      {.base64Report = *result.base64, .type = strings::referenceKind, .examIds = std::nullopt, .attachmentIds = {}});
}

}  // namespace vx::views::body_reference
