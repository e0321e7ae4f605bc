/*
 * Shows the recent patients as a scrolling list of rows in a drawer panel. The constructor lays
 * out the fixed part, the close icon, and then runs rebuild(), which watches the list's provider
 * and runs again through the watcher when it changes. Each run throws away the old content and
 * makes a new view below the close icon. A click on a row goes to pick(), which starts opening
 * that patient.
 */
#include "views/shell/header/recent_patients_drawer.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "providers/recent_patients_provider.h"
#include "utils/constants/colors.h"
#include "utils/formatters/date_formatter.h"
#include "utils/spawn.h"
#include "views/router/app_router.h"
#include "views/shared/images/patient_avatar_widget.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"
#include "views/shell/header/header_navigation.h"
#include "views/shell/header/header_strings.h"

namespace vx::views {
namespace hs = headerStrings;

// In a page 1280 wide the panel's left edge is at 1280 - 102 - 600 = 578; a page narrower than 702
// pushes it past the left side. rebuildNow() has to come last, since rebuild() adds to the panel's
// layout.
RecentPatientsDrawer::RecentPatientsDrawer(ScreenContext context, QWidget* parent)
    : ShellDrawer([](QSize page) { return QRect(page.width() - panelRight - panelWidth, 0, panelWidth, panelHeight); },
                  true,
                  [router = QPointer<AppRouter>(context.router)] {
                    if (router) router->pop();
                  },
                  parent),
      context_(context),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("recentPatientsDrawer"));
  auto* column = new QVBoxLayout(panel());
  column->setContentsMargins(theme::space::ml, theme::space::sPlus, theme::space::sPlus, theme::space::ml);
  column->setSpacing(theme::space::sPlus);
  auto* top = new QHBoxLayout;
  top->addStretch();
  auto* close = new DrawerCloseButton(slateColor, panel());
  close->setObjectName(QStringLiteral("recentPatientsDrawer.close"));
  close->setAccessibleName(hs::close);
  connect(close, &QAbstractButton::clicked, this, &ShellDrawer::dismiss);
  top->addWidget(close);
  column->addLayout(top);
  watcher_.rebuildNow();
}

void RecentPatientsDrawer::rebuild() {
  const auto list = watcher_.watch(providers::recentPatientsProvider);
  // Content is never updated in place: the old view goes with all its rows, so the scroll position
  // starts over. On the first run content_ is null and the delete does nothing. Qt takes a deleted
  // widget out of its layout by itself.
  delete content_;
  content_ = asyncValueView(
      context_, list,
      [this](const std::shared_ptr<const RecentPatients>& value, QWidget* parent) -> QWidget* {
        // A null value and a value without a patient list both count as an empty list and show the
        // text for no patients.
        const QList<RecentPatient> entries = value && value->patients ? *value->patients : QList<RecentPatient>();
        if (entries.isEmpty()) {
          // Centred in the space under the close icon.
          auto* area = new QWidget(parent);
          auto* middle = new QVBoxLayout(area);
          middle->addStretch();
          auto* empty = AppText::body(hs::noRecentPatients, {.textAlign = Qt::AlignCenter}, area);
          empty->setObjectName(QStringLiteral("recentPatientsDrawer.empty"));
          middle->addWidget(empty);
          middle->addStretch();
          return area;
        }
        auto* scroll = new QScrollArea(parent);
        scroll->setObjectName(QStringLiteral("recentPatientsDrawer.list"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        auto* rows = new QWidget;
        rows->setAutoFillBackground(false);
        auto* layout = new QVBoxLayout(rows);
        layout->setContentsMargins(0, 0, theme::space::sPlus, 0);
        layout->setSpacing(theme::space::xs);
        for (const RecentPatient& entry : entries) layout->addWidget(entryView(entry, rows));
        // The scroll area stretches the rows' widget to at least the viewport's height; this
        // stretch takes up the spare space, so a short list stays at the top.
        layout->addStretch();
        // The scroll area takes ownership of the rows here, which is why they were made without a
        // parent.
        scroll->setWidget(rows);
        scroll->viewport()->setAutoFillBackground(false);
        return scroll;
      },
      panel());
  // The cast relies on the QVBoxLayout set in the constructor. The stretch of 1 gives the content
  // all the height under the close icon.
  static_cast<QVBoxLayout*>(panel()->layout())->addWidget(content_, 1);
  // In a later rebuild the panel is already on screen, and a child added to a visible parent
  // starts hidden.
  content_->show();
}

QWidget* RecentPatientsDrawer::entryView(const RecentPatient& entry, QWidget* parent) {
  auto* button = new DrawerRowButton(parent);
  button->setObjectName(QStringLiteral("recentPatientsDrawer.entry"));
  button->setAccessibleName(entry.fullName());
  auto* layout = new QHBoxLayout(button);
  layout->setContentsMargins(theme::space::xs, theme::space::xs, theme::space::xs, theme::space::xs);
  layout->setSpacing(theme::space::m);
  layout->addWidget(new PatientAvatarWidget(patientOfRecent(entry), 45, nullptr, button));
  auto* name = AppText::body(entry.fullName(), {}, button);
  name->setObjectName(QStringLiteral("recentPatientsDrawer.name"));
  // The fixed width keeps long and short names from changing the row's layout; the stretch after
  // it pushes the date to the right edge.
  name->setFixedWidth(theme::sizes::header::recentPatientNameWidth);
  layout->addWidget(name, 0, Qt::AlignVCenter);
  layout->addStretch();
  if (entry.lastOpenedAt) {
    auto* opened = AppText::body(
        hs::lastEdited + DateHelper::toHuman(*entry.lastOpenedAt, DateFormatterType::complete, true), {}, button);
    opened->setObjectName(QStringLiteral("recentPatientsDrawer.lastEdited"));
    layout->addWidget(opened, 0, Qt::AlignVCenter);
  }
  // The entry is captured by value because the list it comes from may be replaced. The row is held
  // by a QPointer, as the next rebuild() deletes it.
  QPointer<DrawerRowButton> guarded(button);
  connect(button, &QAbstractButton::clicked, this, [this, entry, guarded] { pick(entry, guarded); });
  return button;
}

// An entry without an id is ignored and the drawer stays as it is. Otherwise the opening is
// started through spawn() with a guarded pointer to the row, which reads as null once a rebuild
// has deleted the row.
void RecentPatientsDrawer::pick(const RecentPatient& entry, QObject* entryView) {
  if (!entry.uuid) return;
  spawn(openRecentPatient(context_, QPointer<QObject>(entryView), *entry.uuid));
}

}  // namespace vx::views
