#include "views/shared/toasts/toasts.h"

#include <chrono>

#include "views/shared/strings/kit_strings.h"
#include "views/shared/toasts/toast_layer.h"

namespace vx::views {

void showTips(const QWidget* context, const QString& message, const QString& type, int seconds, bool dismissPrevious) {
  const bool error = type == strings::toastTypeError;
  if (dismissPrevious) hideError();
  ToastLayer* layer = ToastLayer::of(context);
  if (!layer) return;
  layer->showToast(message, error, std::chrono::seconds(seconds));
}

void showError(const QWidget* context, const QString& message, int seconds, bool dismissPrevious) {
  showTips(context, message, strings::toastTypeError, seconds, dismissPrevious);
}

void hideError() {
  for (ToastLayer* layer : ToastLayer::all()) layer->closeAll();
}

}  // namespace vx::views
