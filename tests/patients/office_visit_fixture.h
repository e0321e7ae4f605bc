#pragma once

// The office-visit history against the stand-in: a patient with the clinic's built-in settings,
// records put with known creation times, the screen opened over the page area, and helpers that
// wait for its loads and read what it shows. Local time is New York's unless a test sets another.

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>
#include <optional>

#include "patients_fixture.h"
#include "providers/connection_recovery_observer.h"
#include "support/zone_scope.h"
#include "views/screens/patient/office_visit/interacts_with_office_visit_data.h"
#include "views/screens/patient/office_visit/office_visit_day_container.h"
#include "views/screens/patient/office_visit/office_visit_screen.h"

namespace vx::test {

class OfficeVisitTest : public PatientsScreenTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A record of the patient created at `createdAt` ("2026-12-20T15:00:00.000000Z").
  std::string putRecord(const std::string& type, Json attributes, const std::string& createdAt);
  // An exam of the patient with readings that analyse; `shift` moves every reading.
  std::string putExam(const std::string& createdAt, int shift = 0, Json extra = Json::object());
  // One note a day for `days` days before the fixed today, the newest first.
  void putNoteDays(int days);
  // Makes the patient the current one (as the stand-in has it, without chief complaints).
  void openPatient();
  // Opens the screen and waits until its history has loaded (or failed).
  views::OfficeVisitScreen* open();
  // Waits until the screen is neither loading nor starting.
  bool settleScreen();
  // Types into the search field and lets the debounce run out.
  void search(const QString& text);
  void scrollToEnd();
  int shownDays() const { return int(screen->days().size()); }
  // The requests for the history.
  std::size_t historyGets() const {
    return sent("GET", "/api/v1/patients/" + patientId + "/vx-actions/office-visits").size();
  }

  ZoneScope zone{"America/New_York"};
  std::string patientId;
  views::OfficeVisitScreen* screen = nullptr;
  // The fixture's own recovery signal, which tests emit.
  std::shared_ptr<ConnectionRecoveryObserver> recovery = std::make_shared<ConnectionRecoveryObserver>();
};

// "2026-12-28T12:00:00.000000Z" less `days` days plus `hours` hours: the fixture's clock starts at
// noon UTC of 2026-12-28 (7 in the morning in New York).
std::string at(int days, int hours = 0);

}  // namespace vx::test
