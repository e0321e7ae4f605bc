#pragma once

// The fixture of the visit drawer and the patient information drawer: the header's fixture with
// both drawers on the router, the stand-in's visit relations (a patient's chief complaints, a
// marking's points) and its actions, and Ada open in "Patient Records" over the office-visit page.

#include <QPoint>

#include "header_fixture.h"
#include "support/zone_scope.h"
#include "views/router/route_table.h"

namespace vx::views {
class TodaysVisitPopover;
class PatientInfoPopover;
}  // namespace vx::views

namespace vx::test {

class VisitDrawerTest : public HeaderTest {
protected:
  void SetUp() override;

  // Opens the visit drawer with `query` and waits until its tab has shown its record.
  views::TodaysVisitPopover* openVisit(const views::QueryParameters& query = {});
  views::PatientInfoPopover* openInfo();
  // Ada's complaint on the service.
  std::string putComplaint(const std::string& name, Json extra = Json::object());
  // Ada made the open patient again as the service holds her (with her complaints).
  void reloadAda();
  // Presses the button of the top alert that reads `text`.
  void answer(const QString& text);
  std::vector<standin::CapturedRequest> sent(const std::string& method, const std::string& prefix) const;
  std::size_t writes() const;
  bool routed(const QString& route) const { return stackNames().contains(route); }
  // Types into the widget (a line edit, an editor) below `root` of that name.
  void typeInto(QWidget* root, const QString& name, const QString& text);
  // A real click at `at` inside `widget`.
  void clickAt(QWidget* widget, QPoint at);

  ZoneScope zone{"America/Chicago"};
  std::string ada;
};

}  // namespace vx::test
