/*
 * Supplies the widgets asyncValueView shows for a value that is loading or has failed: a spinner
 * with the default stroke, or a ServerErrorMessage with empty options.
 */
#include "views/shared/loading/async_value_view.h"

#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/server_error_message.h"

namespace vx::views {

LoadIndicator* standardLoadIndicator(QWidget* parent) { return new LoadIndicator(std::nullopt, parent); }

QWidget* asyncLoadingView(QWidget* parent) { return standardLoadIndicator(parent); }

QWidget* asyncErrorView(const ScreenContext& context, std::exception_ptr error, QWidget* parent) {
  return new ServerErrorMessage(context, std::move(error), {}, parent);
}

}  // namespace vx::views
