/*
 * Translates pointer events on a bar group into one of two actions: opening the channel's
 * information page or switching its imbalance override. In EAM mode pointer() also remembers the
 * last group, which secondaryClick() needs because it is given no position. Both ways of switching
 * end in the same coroutine, which writes the override and reports a failure.
 */
#include "views/screens/patient/graph/views/bar_chart_touch.h"

#include <span>

#include "providers/imbalance_override_actions.h"
#include "state/state.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/router/app_router.h"
#include "views/screens/patient/graph/views/graph_view_strings.h"
#include "views/shared/loading/server_error_message.h"

namespace vx::views::graphs {

BarChartTouch::BarChartTouch(Setup setup) : setup_(std::move(setup)) {}

bool BarChartTouch::eamInteraction() const {
  return setup_.size == graph::GraphSize::responsiveOnGraphingScreen && setup_.interactive && setup_.analysis &&
         setup_.analysis->eamMode;
}

bool BarChartTouch::isGraphInteractionAllowed() const {
  if (!setup_.view) return false;
  return !setup_.onTopPage || setup_.onTopPage();
}

QString BarChartTouch::channelAt(BarGroup at) const {
  const std::span<const QString> channels = graph::chartChannels(setup_.type, at.leftChart);
  // An index outside the channel table gives an empty name, which toggleMeridianEamState takes as
  // nothing to do.
  if (at.group < 0 || static_cast<std::size_t>(at.group) >= channels.size()) return {};
  return channels[static_cast<std::size_t>(at.group)];
}

void BarChartTouch::pointer(Event event, std::optional<BarGroup> at) {
  if (!isGraphInteractionAllowed()) return;
  const bool eam = eamInteraction();
  // An event beside the bars keeps the earlier group, and a release does not change it either.
  if (eam && at && event != Event::tapUp) remembered_ = at;
  if (eam && event == Event::longPressStart) {
    if (at) spawn(toggleMeridianEamState(*at));
    return;
  }
  // Taps open the information in EAM mode too, so the caller must hold back the tapUp that ends a
  // long press.
  if (setup_.interactive && event == Event::tapUp && at) openChannelInfo(*at);
}

void BarChartTouch::secondaryClick() {
  if (!eamInteraction() || !isGraphInteractionAllowed() || !remembered_) return;
  spawn(toggleMeridianEamState(*remembered_));
}

void BarChartTouch::openChannelInfo(BarGroup at) {
  if (!setup_.context.ui.navigator || !setup_.analysis) return;
  const QString channel = channelAt(at);
  // A channel without a record still opens the page, with both states empty.
  const auto record = setup_.analysis->meridianNamed(channel);
  QueryParameters query{{QStringLiteral("channel"), channel},
                        {QStringLiteral("measuredState"), record ? record->measuredState : QString()},
                        {QStringLiteral("state"), record ? record->state : QString()}};
  setup_.context.ui.navigator->pushNamed(text::channelInfoRoute, query);
}

QCoro::Task<> BarChartTouch::toggleMeridianEamState(BarGroup at) {
  // Everything the toggle needs is copied first: the chart may be rebuilt or go while it waits.
  const Setup setup = setup_;
  const QString channel = channelAt(at);
  if (!setup.interactive || !setup.analysis || !setup.analysis->eamMode || !setup.analysis->exam ||
      !setup.analysis->exam->id || channel.isEmpty())
    co_return;
  const QString examId = *setup.analysis->exam->id;
  const auto record = setup.analysis->meridianNamed(channel);
  if (!record) co_return;
  // The comparison ignores case: "Low" becomes "normal", while "High" or "normal" becomes "low".
  const QString eamState =
      record->state.toLower() == QLatin1String("low") ? QStringLiteral("normal") : QStringLiteral("low");
  if (!setup.view) co_return;
  const QString measuredState = record->measuredState;
  state::ProviderContainer* container = setup.context.container;
  // The state before the change is the measured one, not the state now shown, which may itself
  // come from an override.
  auto writing = providers::writeImbalanceOverride(
      container, {.examId = examId, .channel = channel, .originalState = measuredState, .eamState = eamState},
      providers::OverrideRefresh::now);
  const providers::ImbalanceOverrideOutcome written = co_await std::move(writing);
  if (!written.failure) co_return;
  const QString message = ServerErrorMessage::textOf(written.failure);
  Logger::error(QStringLiteral("Overriding the imbalance of %1 on exam %2 failed: %3").arg(channel, examId, message));
  // The view may have gone during the wait, so it is checked again; the log line above is written
  // either way.
  if (setup.view && setup.context.ui.toasts) setup.context.ui.toasts->showError(message);
}

}  // namespace vx::views::graphs
