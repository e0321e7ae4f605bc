#pragma once

// The fixture of the graph view suites: the cloud stand-in with the built-in tenant settings, a
// patient and her exam (LU measured low, HT high), the provider container, and a 1280 x 720
// window with the router and the toast layer the views reach through their screen context.

#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/graph/graph_data_builder.h"
#include "providers/data/paginated_exams_direction_data.h"
#include "standin_fixture.h"
#include "state/state.h"
#include "support/hook_scope.h"
#include "support/screen_harness.h"
#include "views/router/app_router.h"
#include "views/router/kit_ports.h"
#include "views/shared/context/screen_context.h"
#include "views/shared/toasts/toast_layer.h"

namespace vx::test {

class GraphViewTest : public StandinTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // The providers a suite replaces in each test's container.
  virtual std::vector<state::ProviderOverride> providerOverrides() { return {}; }

  // The built-in tenant settings with these values in place of their defaults (nullopt: left
  // out); call before anything reads them.
  void seedPreferences(const std::map<std::string, std::optional<std::string>>& overrides = {});
  // An override of one channel of the seeded exam, as the service keeps it.
  void seedOverride(const std::string& meridian, const std::optional<std::string>& state,
                    const std::optional<std::string>& eamState, const std::string& originalState);
  // Opens the seeded patient and exam the way the graphing screen shows them; returns the exam.
  std::shared_ptr<const Exam> openExam();
  // The analysis of the shown exam with every bar graph.
  std::shared_ptr<const GraphDataBuilder> analyse(bool eamFlag);
  // The loaded tenant settings.
  TenantPreferences preferences();

  // Lets the event loop run until `done` holds or `ms` of wall time passed; virtual time stays.
  bool spin(const std::function<bool()>& done, int ms = 10000);
  // Lets the event loop deliver what is posted and the stand-in answer what it was sent.
  void settle();
  // Settles until `done` holds: the frames and timers due within a second on virtual time, the
  // stand-in's answers on wall time (at most 10 s at a stretch).
  bool settleOnFrames(const std::function<bool()>& done);
  // The GETs of the exam list (the stepper's reloads).
  std::size_t examListFetches() const;
  std::vector<standin::CapturedRequest> overridePatches() const;
  QStringList toastMessages() const;

  views::ScreenContext context();
  // Checks that every focusable widget of the window has a name, and renders the window into the
  // build's screens/graph_views/<name>_<w>x<h>.png.
  QImage screenshot(const QString& name);

  ScreenHarness harness{clock};
  std::unique_ptr<state::ProviderContainer> container;
  std::unique_ptr<QWidget> window;
  views::AppRouter* router = nullptr;
  views::ToastLayer* toasts = nullptr;
  std::unique_ptr<views::KitPorts> ports;
  std::string patientId, examId;
  std::vector<SubscriptionPtr> kept;

private:
  std::optional<HookScope<std::optional<QString>>> assets_;
};

}  // namespace vx::test
