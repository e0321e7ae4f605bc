#pragma once

#include <QWidget>
#include <exception>
#include <utility>

#include "state/async_value.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

class LoadIndicator;

// The spinner at its standard size and stroke, centred in the space it is given.
LoadIndicator* standardLoadIndicator(QWidget* parent = nullptr);

// The standard views of a provider value that loads: the standard spinner while loading, and on
// failure the server-error view with the error alone (no trace, no retry; screens that offer a
// retry build ServerErrorMessage themselves).
QWidget* asyncLoadingView(QWidget* parent = nullptr);
QWidget* asyncErrorView(const ScreenContext& context, std::exception_ptr error, QWidget* parent = nullptr);

// The view of `value`: the loading view while a build runs, the error view when it failed, else
// `data(value, parent)`.
template <class T, class Data>
QWidget* asyncValueView(const ScreenContext& context, const state::AsyncValue<T>& value, Data&& data,
                        QWidget* parent = nullptr) {
  if (value.isLoading()) return asyncLoadingView(parent);
  if (value.hasError()) return asyncErrorView(context, value.error(), parent);
  return std::forward<Data>(data)(*value.valueOrNull(), parent);
}

}  // namespace vx::views
