/*
 * Lists the open patient's unresolved chief complaints and leads from them into the visit drawer.
 * The constructor lays out a fixed frame once, and rebuild() refills only the entry column
 * whenever the watched patient changes. Whether host_ is set decides between a scrolling column
 * and one of natural height, and whether a drawer has to close before navigating. The edit button
 * and the entries all end in openComplaint(), which sets the visit date before it pushes the
 * route.
 */
#include "views/screens/drawers/chief_complaint_list.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "providers/current_patient_provider.h"
#include "providers/route_names.h"
#include "providers/todays_visit_date_provider.h"
#include "state/provider_container.h"
#include "utils/constants/colors.h"
#include "views/shared/text/preference_section_title.h"
#include "views/shared/forms/tap_area.h"
#include "views/screens/drawers/side_drawer.h"
#include "views/screens/drawers/visit_glyphs.h"
#include "views/screens/drawers/visit_strings.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace vs = visit_strings;

namespace {

// The rule under the list on a page: 8 high, a line 1.5 thick.
class ListEndRule : public QWidget {
public:
  explicit ListEndRule(QWidget* parent) : QWidget(parent) {
    setFixedHeight(theme::sizes::chiefComplaints::listEndHeight);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(lightGreyColor, 1.5));
    // With a height of 8 the line runs along y = 4, and its 1.5 thickness covers 3.25 to 4.75.
    p.drawLine(QPointF(0, height() / 2.0), QPointF(width(), height() / 2.0));
  }
};

}  // namespace

ChiefComplaintList::ChiefComplaintList(ScreenContext context, SideDrawer* host, QWidget* parent)
    : QWidget(parent), context_(context), host_(host), watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("chiefComplaintList"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  content_ = new QWidget(this);
  outer->addWidget(content_);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* titleRow = new QHBoxLayout;
  titleRow->setContentsMargins(0, 0, 0, 0);
  titleRow->addWidget(new PreferenceSectionTitle(vs::chiefComplaint, false, content_));
  auto* edit = new VisitIconButton(VisitGlyph::editNote, 20, primaryColor, vs::editChiefComplaints, content_);
  edit->setObjectName(QStringLiteral("chiefComplaintList.edit"));
  // No id: the visit drawer opens on the tab without a complaint chosen.
  connect(edit, &QAbstractButton::clicked, this, [this] { openComplaint(std::nullopt); });
  titleRow->addWidget(edit);
  titleRow->addStretch();
  column->addLayout(titleRow);
  column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::normal, content_));
  column->addSpacing(theme::space::m);
  empty_ = AppText::h3(vs::noChiefComplaints, {.caseType = AppTextCaseType::none}, content_);
  empty_->setObjectName(QStringLiteral("chiefComplaintList.empty"));
  column->addWidget(empty_);
  // Created without a parent because the owner differs: the scroll area takes it in setWidget(),
  // otherwise content_ becomes its parent.
  entries_ = new QWidget;
  entryColumn_ = new QVBoxLayout(entries_);
  entryColumn_->setContentsMargins(0, 0, 0, 0);
  entryColumn_->setSpacing(0);
  if (host_) {
    auto* scroll = new QScrollArea(content_);
    scroll->setObjectName(QStringLiteral("chiefComplaintList.scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(entries_);
    column->addWidget(scroll, 1);
  } else {
    entries_->setParent(content_);
    column->addWidget(entries_);
    column->addWidget(new ListEndRule(content_));
  }
  // Has to come last, since rebuild() uses content_, empty_ and entryColumn_ without checking
  // them.
  watcher_.rebuildNow();
}

void ChiefComplaintList::rebuild() {
  const providers::CurrentPatientRecord patient = watcher_.watch(providers::currentPatientProvider);
  // A patient record without an id counts as no patient; the whole content hides and the old
  // entries stay, unseen, until the next patient replaces them.
  const bool shown = patient && patient->id;
  content_->setVisible(shown);
  if (!shown) return;
  // takeAt() hands over the layout item but deleting that item leaves its widget alive, so both
  // are deleted. The stretch of a hosted list has no widget, and deleting null does nothing.
  while (QLayoutItem* item = entryColumn_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const QList<PatientChiefComplaint> complaints = patient->chiefComplaints.value_or(QList<PatientChiefComplaint>());
  empty_->setVisible(complaints.isEmpty());
  for (const PatientChiefComplaint& complaint : complaints) {
    // A complaint with no resolved flag counts as still open.
    if (complaint.isResolved.value_or(false)) continue;
    // A complaint without a name shows its id instead.
    const QString text = complaint.name.value_or(complaint.id.value_or(QString()));
    auto* label = AppText::h3(text, {.caseType = AppTextCaseType::none});
    auto* entry = new TapArea(label, entries_);
    entry->setObjectName(QStringLiteral("chiefComplaintList.entry"));
    entry->setAccessibleName(text);
    entry->setCursor(Qt::PointingHandCursor);
    entry->setContentsMargins(host_ ? 0 : theme::space::s, 0, 0, theme::space::s);
    // Copied for the lambda, which outlives this call and its local list.
    const std::optional<QString> id = complaint.id;
    connect(entry, &TapArea::tapped, this, [this, id] { openComplaint(id); });
    entryColumn_->addWidget(entry);
  }
  // Takes up the free height of the scroll area, so that a few entries stay at the top.
  if (host_) entryColumn_->addStretch();
}

void ChiefComplaintList::openComplaint(const std::optional<QString>& complaintId) {
  if (host_) host_->closePopover();
  // Set before the push, so that the visit drawer already finds today as its date when it opens.
  context_.container->notifier(providers::todaysVisitDateProvider).set(providers::startOfToday());
  providers::RouteQuery query{{QStringLiteral("tab"), vs::chiefComplaintTab}};
  // Without an id the query holds just "tab"; with one, "chief-complaint" follows it.
  if (complaintId) query.append({QStringLiteral("chief-complaint"), *complaintId});
  if (context_.ui.navigator) context_.ui.navigator->pushNamed(routes::todaysVisit, query);
}

}  // namespace vx::views
