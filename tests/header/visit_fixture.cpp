#include "visit_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "data_layer/models/patient.h"
#include "providers/current_patient_provider.h"
#include "providers/route_names.h"
#include "support/run_task.h"
#include "utils/app_state_globals.h"
#include "views/router/router_view.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/loading/state_slot.h"
#include "data_layer/cloud/cloud_access.h"
#include "views/screens/drawers/patient_info_popover.h"
#include "views/screens/drawers/todays_visit_popover.h"
#include "views/screens/drawers/visit_tab.h"

using namespace std::chrono_literals;

namespace vx::test {

void VisitDrawerTest::SetUp() {
  HeaderTest::SetUp();
  standin->defineVisitRelations();
  // The route's query goes to the drawer, which is how a test picks the tab and the record.
  routerView->setFactory(routes::todaysVisit, [this](const views::AppRouter::Entry& entry, QWidget* parent) {
    return new views::TodaysVisitPopover(context, entry.location.query, parent);
  });
  routerView->setFactory(routes::patientInfo, [this](const views::AppRouter::Entry&, QWidget* parent) {
    return new views::PatientInfoPopover(context, parent);
  });
  ada = openPatient("Ada", "Lovelace", Json{{"gender", "F"}, {"phone", "555 0101"}, {"email", "ada@example.invalid"}});
  setSection(section::patientRecords);
  goTo("office-visit");
}

views::TodaysVisitPopover* VisitDrawerTest::openVisit(const views::QueryParameters& query) {
  router.pushNamed(routes::todaysVisit, query);
  pump();
  auto* drawer = dynamic_cast<views::TodaysVisitPopover*>(routerView->currentPage());
  EXPECT_TRUE(drawer);
  if (!drawer) return nullptr;
  // A tab without a StateSlot has nothing to load and counts as ready; otherwise the wait lasts
  // until the slot shows data.
  settleUntil([&] {
    auto* body = drawer->tabView() ? drawer->tabView()->findChild<views::StateSlot*>() : nullptr;
    return !drawer->tabView() || !body || body->shown() == views::StateSlot::Shown::data;
  });
  harness.advance(300ms);
  pump();
  standin->clearRequests();
  return drawer;
}

views::PatientInfoPopover* VisitDrawerTest::openInfo() {
  router.pushNamed(routes::patientInfo);
  pump();
  harness.advance(300ms);
  pump();
  auto* drawer = dynamic_cast<views::PatientInfoPopover*>(routerView->currentPage());
  EXPECT_TRUE(drawer);
  standin->clearRequests();
  return drawer;
}

std::string VisitDrawerTest::putComplaint(const std::string& name, Json extra) {
  Json attributes{{"patient_uuid", ada}, {"name", name}, {"is_resolved", false}, {"rating", 0}};
  // Applied after the defaults, so a key given in `extra` wins: {"rating", 6} replaces the 0.
  for (const auto& [k, v] : extra.items()) attributes[k] = v;
  return standin->put("api/v1", "patient-chief-complaints", attributes);
}

void VisitDrawerTest::reloadAda() {
  Patient request;
  const Patient fetched = runTask(request.fetchById(QString::fromStdString(ada), {QStringLiteral("chief-complaints")}));
  container->notifier(providers::currentPatientProvider).set(std::make_shared<Patient>(fetched));
  pump();
}

void VisitDrawerTest::answer(const QString& text) {
  ASSERT_TRUE(topAlert()) << "no alert";
  for (views::AppButton* b : topAlert()->buttons())
    if (b->shownText().compare(text, Qt::CaseInsensitive) == 0) {
      // Returns straight after the press, because it may close the alert and with it the buttons
      // being looped over.
      b->click();
      pump();
      return;
    }
  FAIL() << "no button " << text.toStdString();
}

std::vector<standin::CapturedRequest> VisitDrawerTest::sent(const std::string& method,
                                                            const std::string& prefix) const {
  std::vector<standin::CapturedRequest> out;
  // rfind with position 0 matches only at the start of the path, so a prefix also finds longer
  // paths such as an action on one record.
  for (const auto& r : standin->requests())
    if (r.method == method && r.path.rfind(prefix, 0) == 0) out.push_back(r);
  return out;
}

std::size_t VisitDrawerTest::writes() const {
  std::size_t n = 0;
  // Anything but a GET counts as a write; the comparison adds 1 or 0.
  for (const auto& r : standin->requests()) n += r.method != "GET";
  return n;
}

void VisitDrawerTest::typeInto(QWidget* root, const QString& name, const QString& text) {
  QWidget* target = find<QWidget>(root, name);
  if (!target) return;
  // A named field may be a wrapper, and keys must go to the editor inside it. A target that is
  // itself a line edit is kept.
  if (auto* line = target->findChild<QLineEdit*>(); line && !qobject_cast<QLineEdit*>(target)) target = line;
  else if (auto* plain = target->findChild<QPlainTextEdit*>()) target = plain;
  target->setFocus();
  QTest::keyClicks(target, text);
  pump();
}

void VisitDrawerTest::clickAt(QWidget* widget, QPoint at) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, at);
  pump();
}

}  // namespace vx::test
