#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/graph/treatment.h"
#include "painting/graph/graph_types.h"
#include "views/shared/context/screen_context.h"

namespace vx::views::graphs {

// A bar group of a bar graph view: which chart (the left one, or the only one of by element) and
// its position in that chart's channel table.
struct BarGroup {
  bool leftChart = true;
  int group = 0;
  bool operator==(const BarGroup&) const = default;
};

// What a bar chart does with the pointer: a tap opens the channel's information pop-over; in EAM
// mode on the graphing screen a long press or a secondary click switches the channel's imbalance
// override between low and normal, then the shown exam is loaded again. Widget-free: the view
// hands it the pointer events with the bar group under them.
class BarChartTouch {
public:
  struct Setup {
    graph::GraphType type = graph::GraphType::baseline;
    graph::GraphSize size = graph::GraphSize::medium;
    bool interactive = false;
    std::shared_ptr<const Treatment> analysis;
    ScreenContext context;
    // The view the chart belongs to: mounted while it lives, the place of its error toasts.
    QPointer<QWidget> view;
    // Whether the chart's page is the top page (no pop-over over it), or it has no page. Unset:
    // always.
    std::function<bool()> onTopPage;
  };

  enum class Event { hover, longPressStart, tapDown, panDown, tapUp };

  explicit BarChartTouch(Setup setup);

  // Taps are allowed (the chart is interactive).
  bool touchEnabled() const { return setup_.interactive; }
  // Long presses and secondary clicks toggle overrides: interactive on the graphing screen with an
  // analysis in EAM mode.
  bool eamInteraction() const;
  // Mounted and on the top page (or without a page).
  bool isGraphInteractionAllowed() const;

  // One pointer event over `at` (none: not over a bar group).
  void pointer(Event event, std::optional<BarGroup> at);
  // A press of the secondary mouse button: toggles the remembered bar group.
  void secondaryClick();

  // The channel of a bar group.
  QString channelAt(BarGroup at) const;
  std::optional<BarGroup> remembered() const { return remembered_; }

  // Switches the override of the channel at `at`: "normal" for a channel now Low, else "low", with
  // the measured state as the state before; then reloads the shown exam. A failed request shows
  // an error toast with its text and writes an error log line; the exam is then not reloaded.
  QCoro::Task<> toggleMeridianEamState(BarGroup at);

private:
  void openChannelInfo(BarGroup at);

  Setup setup_;
  std::optional<BarGroup> remembered_;
};

}  // namespace vx::views::graphs
