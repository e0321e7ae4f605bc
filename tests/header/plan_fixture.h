#pragma once

// The treatment plan's fixture: the header's fixture with the plan drawers on the router, the
// stand-in's plan, library and reference relations, Ada's plan of today, and helpers that put her
// points, exams, library items and diet patterns on the service.

#include <optional>
#include <string>
#include <vector>

#include "header_fixture.h"
#include "views/router/route_table.h"

namespace vx::views {
class TreatmentPlanPopover;
class TreatmentNotePopover;
}  // namespace vx::views

namespace vx::test {

class PlanTest : public HeaderTest {
protected:
  void SetUp() override;

  // The service's time text of the application's now, moved by `days`.
  std::string dayText(int days = 0) const;
  // A point of the plan (today's unless another is given); returns its id.
  std::string putPoint(Json attributes, std::optional<std::string> plan = std::nullopt);
  // A plan of Ada's made `daysAgo` days before today.
  std::string putPlan(int daysAgo, Json extra = Json::object());
  // An exam of Ada's, taken `daysAgo` days ago: every channel near 100, those of `low` near 30
  // and those of `high` near 175.
  std::string putExam(const std::vector<std::string>& low, const std::vector<std::string>& high, int daysAgo = 0,
                      bool screening = false);
  // A library category and an item of it; returns the item's id (its snapshot made as the
  // service does).
  std::string putLibraryItem(const std::string& category, const std::string& title, Json channel, Json imbalance);
  // The reference channels and a pattern on each of `channels`; returns the meridian-pattern ids.
  void putPatterns(const std::vector<std::pair<std::string, std::string>>& channelPatterns);
  std::string meridianId(const std::string& channel);

  // Fetches today's plan again.
  void reloadPlan();
  // Open the drawer on the plan as the service now holds it.
  views::TreatmentPlanPopover* openPlan(const views::QueryParameters& query = {});
  views::TreatmentNotePopover* openNote();
  std::vector<standin::CapturedRequest> sent(const std::string& method, const std::string& prefix) const;
  std::size_t writes() const;
  bool drawerOpen(const QString& route) const { return stackNames().contains(route); }
  // Presses the alert's button of that text.
  void answer(const QString& text);

  std::string patientId;
  std::string planId;
  std::map<std::string, std::string> libraries;  // name -> id
  std::map<std::string, std::string> meridians;  // abbreviation -> id
};

}  // namespace vx::test
