/*
 * Builds the visit drawer once and keeps it in step with the current patient and the visit's day.
 * The watcher runs rebuild, which swaps the no-patient text for the panel and opens a tab where
 * none is open. Clicks go through requestClose and requestTab to the unsaved-changes protocol,
 * which comes back through the constructor's callbacks to show the alert, close the drawer or show
 * a tab. One tab widget lives at a time, built by showTab around the drawer's one form and
 * protocol.
 */
#include "views/screens/drawers/todays_visit_popover.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "providers/current_patient_provider.h"
#include "providers/custom_note_templates_provider.h"
#include "providers/todays_visit_date_provider.h"
#include "state/provider_container.h"
#include "utils/formatters/date_formatter.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/forms/app_form.h"
#include "views/screens/drawers/todays_visit_popover_attachments.h"
#include "views/screens/drawers/todays_visit_popover_chief_complaint.h"
#include "views/screens/drawers/todays_visit_popover_location.h"
#include "views/screens/drawers/todays_visit_popover_photos.h"
#include "views/screens/drawers/unsaved_changes_protocol.h"
#include "views/screens/drawers/visit_strings.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace vs = visit_strings;

VisitTabCell::VisitTabCell(const QString& key, bool last, QWidget* parent) : QAbstractButton(parent), last_(last) {
  setCursor(Qt::PointingHandCursor);
  setText(key);
  setAccessibleName(key);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, padding, 0, padding);
  label_ = AppText::h2(key, {.textAlign = Qt::AlignCenter, .caseType = AppTextCaseType::none}, this);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(label_);
}

void VisitTabCell::setActive(bool active) {
  // showTab calls this for the whole strip at a switch, though at most two cells change; the
  // others skip the repaint.
  if (active_ == active) return;
  active_ = active;
  update();
}

// The hint's width of 0 leaves the width to the strip, where equal stretches share out the space
// whatever the length of the names.
QSize VisitTabCell::sizeHint() const { return QSize(0, label_->sizeHint().height() + 2 * padding); }

void VisitTabCell::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRectF r = rect();
  const double half = lineWidth / 2.0;
  p.setPen(QPen(lineColor, lineWidth, Qt::SolidLine, Qt::FlatCap));
  if (!active_) {
    p.drawLine(QPointF(r.left(), r.bottom() + 1 - half), QPointF(r.right() + 1, r.bottom() + 1 - half));
    return;
  }
  p.drawLine(QPointF(r.left(), half), QPointF(r.right() + 1, half));
  p.drawLine(QPointF(r.left() + half, 0), QPointF(r.left() + half, r.bottom() + 1));
  if (!last_) p.drawLine(QPointF(r.right() + 1 - half, 0), QPointF(r.right() + 1 - half, r.bottom() + 1));
}

// The order sets the tab indexes that the cells, selected_ and the protocol pass around:
// attachments 0, chief complaint 1, photos 2, location 3.
const QStringList& TodaysVisitPopover::tabKeys() {
  static const QStringList keys{vs::attachmentsTab, vs::chiefComplaintTab, vs::photosTab, vs::locationTab};
  return keys;
}

TodaysVisitPopover::TodaysVisitPopover(ScreenContext context, const QueryParameters& query, QWidget* parent)
    : SideDrawer(context, &SideDrawer::standardPlace, parent, [this] { requestClose(); }),
      query_(query),
      watcher_(*context.container, this, [this] { rebuild(); }),
      protocol_(new UnsavedChangesProtocol(
          [this](std::function<void()> discard, std::function<void()> save) {
            showUnsavedChangesAlert(this, std::move(discard), std::move(save));
          },
          [this] { closePopover(); }, [this](int tab) { showTab(tab); }, this)),
      form_(new AppForm(this)) {
  setObjectName(QStringLiteral("todaysVisitPopover"));
  // Has to come before buildPanel, which marks the active cell from selected_. Without a "tab"
  // parameter this gives 0; an unknown name gives -1, which marks no cell and keeps rebuild from
  // opening a tab.
  selected_ = int(tabKeys().indexOf(views::queryValue(query_, QStringLiteral("tab")).value_or(vs::attachmentsTab)));
  auto* column = new QVBoxLayout(panel());
  column->setContentsMargins(0, 0, 0, 0);
  noPatient_ =
      AppText::h3(vs::patientNotSelected, {.textAlign = Qt::AlignCenter, .caseType = AppTextCaseType::none}, panel());
  noPatient_->setObjectName(QStringLiteral("todaysVisit.noPatient"));
  column->addWidget(noPatient_);
  content_ = buildPanel(panel());
  column->addWidget(content_, 1);
  // The first run has to wait until here, as rebuild writes to the band, title and date that
  // buildPanel makes.
  watcher_.rebuildNow();
}

TodaysVisitPopover::~TodaysVisitPopover() {
  // The tab goes before the protocol and the form it holds on to.
  delete tabView_.data();
}

QWidget* TodaysVisitPopover::buildPanel(QWidget* parent) {
  auto* view = new QWidget(parent);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  band_ = new QWidget(view);
  band_->setObjectName(QStringLiteral("todaysVisit.band"));
  band_->setAutoFillBackground(true);
  auto* bandRow = new QHBoxLayout(band_);
  bandRow->setContentsMargins(bandInsetX, bandInsetY, bandInsetX, bandInsetY);
  title_ = AppText::h2(vs::todaysVisit, {.caseType = AppTextCaseType::none}, band_);
  title_->setObjectName(QStringLiteral("todaysVisit.title"));
  // The stretches 1, 2 and 1 balance the title against the close button, which holds the date near
  // the middle of the band.
  bandRow->addWidget(title_, 1);
  date_ = AppText::body(QString(), {.textAlign = Qt::AlignCenter}, band_);
  date_->setObjectName(QStringLiteral("todaysVisit.date"));
  bandRow->addWidget(date_, 2);
  auto* close = new DrawerCloseButton(Qt::black, band_);
  close->setObjectName(QStringLiteral("todaysVisit.close"));
  close->setAccessibleName(vs::close);
  connect(close, &QAbstractButton::clicked, this, &TodaysVisitPopover::requestClose);
  bandRow->addWidget(close, 1, Qt::AlignRight);
  column->addWidget(band_);
  column->addSpacing(VisitTab::gap);

  auto* strip = new QHBoxLayout;
  strip->setContentsMargins(0, 0, 0, 0);
  strip->setSpacing(0);
  const QStringList& keys = tabKeys();
  for (int i = 0; i < keys.size(); ++i) {
    auto* cell = new VisitTabCell(keys[i], i == keys.size() - 1, view);
    cell->setObjectName(QStringLiteral("todaysVisit.tab.") + keys[i]);
    cell->setActive(i == selected_);
    // Goes through requestTab, not showTab, so the highlight stays on the old cell until the
    // protocol lets the switch happen.
    connect(cell, &QAbstractButton::clicked, this, [this, i] { requestTab(i); });
    strip->addWidget(cell, 1);
    cells_ << cell;
  }
  column->addLayout(strip);
  column->addSpacing(theme::space::lMinus);

  body_ = new QWidget(view);
  body_->setObjectName(QStringLiteral("todaysVisit.body"));
  auto* bodyLayout = new QVBoxLayout(body_);
  bodyLayout->setContentsMargins(tabInset, 0, tabInset, 0);
  column->addWidget(body_, 1);
  return view;
}

void TodaysVisitPopover::rebuild() {
  // Both providers are watched before the early return, so a patient chosen later still brings the
  // drawer to life.
  const providers::CurrentPatientRecord patient = watcher_.watch(providers::currentPatientProvider);
  const Timestamp day = watcher_.watch(providers::todaysVisitDateProvider);
  // A record without an id counts as no patient. The panel is then hidden with its tab still in
  // it, not torn down.
  patientId_ = patient ? patient->id : std::nullopt;
  noPatient_->setVisible(!patientId_);
  content_->setVisible(patientId_.has_value());
  if (!patientId_) return;
  // Kept loaded for the notes drawer opened from here.
  (void)watcher_.watch(providers::customNoteTemplatesProvider(QStringLiteral("patient")));

  archive_ = providers::beforeToday(day);
  QPalette palette = band_->palette();
  palette.setColor(QPalette::Window, archive_ ? archiveBand : QColor(Qt::white));
  band_->setPalette(palette);
  title_->setText(archive_ ? vs::patientArchive : vs::todaysVisit);
  date_->setText(DateHelper::toHuman(day, DateFormatterType::completeWithoutDayname));
  // An open tab is left alone, so that a provider change does not throw away what is being typed.
  // A tab is made here when there is none, as on the first run or when the patient arrives after
  // the drawer opened.
  if (!tabView_ && selected_ >= 0) showTab(selected_);
}

// Switches without asking, so clicks must not call it directly.
void TodaysVisitPopover::showTab(int index) {
  selected_ = index;
  for (int i = 0; i < cells_.size(); ++i) cells_[i]->setActive(i == index);
  // The old tab goes before the new one is built, so the two never share the form and the
  // protocol. With no tab open this deletes null, which does nothing.
  delete tabView_.data();
  tabView_ = nullptr;
  // Until the new tab hands over its save, there is nothing to save.
  protocol_->setActiveTabSave(nullptr);
  // selected_ is already set at this point: if there is no patient yet, rebuild opens this same
  // tab once there is one.
  const providers::CurrentPatientRecord patient = context().container->read(providers::currentPatientProvider);
  if (!patient || !patient->id || index < 0 || index >= tabKeys().size()) return;
  VisitTabContext tab{
      .screen = context(), .patient = *patient, .query = query_, .protocol = protocol_, .drawer = this, .form = form_};
  const QString& key = tabKeys()[index];
  VisitTab* view = nullptr;
  if (key == visit_strings::attachmentsTab) view = new TodaysVisitPopoverAttachments(tab, body_);
  else if (key == visit_strings::chiefComplaintTab) view = new TodaysVisitPopoverChiefComplaint(tab, body_);
  else if (key == visit_strings::photosTab) view = new TodaysVisitPopoverPhotos(tab, body_);
  else view = new TodaysVisitPopoverLocation(tab, body_);
  tabView_ = view;
  body_->layout()->addWidget(view);
  view->show();
}

void TodaysVisitPopover::requestClose() {
  // A second click while the panel slides out must not bring up the alert again.
  if (closing()) return;
  protocol_->requestClose();
}

void TodaysVisitPopover::requestTab(int index) {
  // Keeps a late click from replacing the tab while the drawer is on its way out.
  if (closing()) return;
  protocol_->requestTab(index);
}

QCoro::Task<bool> TodaysVisitPopover::saveChanges() { return protocol_->saveChanges(); }

}  // namespace vx::views
