/*
 * Shows one of several views in a column without margins. Every view but the data widget goes
 * through showKeyed, which replaces the old one when the key differs; showData retires the keyed
 * view and brings the data widget back. Both set current_, shown_ and key_ together, so these
 * three describe the same view. showStatus picks the error or loading view, or returns true
 * without touching the slot, and the caller must then call showData.
 */
#include "views/shared/loading/state_slot.h"

#include <QVBoxLayout>

#include "data_layer/models/preference.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/text/app_text.h"

namespace vx::views {

namespace {

// The slot's own keys start with a character no screen's key does.
const QChar ownKey(0x1f);

}  // namespace

StateSlot::StateSlot(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
}

StateSlot::~StateSlot() = default;

// Leaves current_ pointing at the retired widget, so both callers assign current_ afterwards.
void StateSlot::retireKeyed() {
  if (!keyed_) return;
  QWidget* old = keyed_;
  keyed_ = nullptr;
  // Out of the tree at once, so that nobody finds it by its name; deleted once the event that may
  // have come from it is done.
  old->hide();
  old->setParent(nullptr);
  old->deleteLater();
}

QWidget* StateSlot::showKeyed(Shown kind, const QString& key, const Build& build) {
  // The kind is not compared: loading and error keys differ in their text already.
  if (keyed_ && current_ == keyed_ && key_ == key) return keyed_;
  retireKeyed();
  QWidget* next = build ? build() : nullptr;
  // A missing builder or a null result becomes a blank widget, so the caller gets a widget in
  // either case.
  if (!next) next = new QWidget;
  keyed_ = next;
  layout_->addWidget(next);
  if (data_) data_->hide();
  next->show();
  current_ = next;
  shown_ = kind;
  key_ = key;
  return next;
}

QWidget* StateSlot::show(const QString& key, const Build& build) { return showKeyed(Shown::keyed, key, build); }

void StateSlot::setDataWidget(QWidget* widget) {
  if (data_ == widget) return;
  if (data_) {
    // current_ is a plain pointer and would dangle after the delete, unlike data_.
    if (current_ == data_) current_ = nullptr;
    delete data_.data();
  }
  data_ = widget;
  if (!widget) return;
  layout_->addWidget(widget);
  // A new data widget stays hidden until showData, also when it replaces one that was on show.
  widget->setVisible(current_ == widget);
}

QWidget* StateSlot::showData(const Build& build) {
  if (!data_ && build) setDataWidget(build());
  // With no data widget and none built, the view on show stays.
  if (!data_) return nullptr;
  retireKeyed();
  current_ = data_;
  shown_ = Shown::data;
  key_.clear();
  data_->show();
  return data_;
}

QWidget* StateSlot::showMissingPreference(const QString& name, const std::function<QWidget*(const QString&)>& view) {
  // The lambda may capture by reference because showKeyed runs it before returning and does not
  // keep it.
  return showKeyed(Shown::keyed, ownKey + QStringLiteral("missing:") + name, [&]() -> QWidget* {
    const QString text = missingPreferenceText(name);
    if (view) return view(text);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->addWidget(AppText::h2(text, {.textAlign = Qt::AlignCenter, .caseType = AppTextCaseType::none}), 0,
                      Qt::AlignCenter);
    return box;
  });
}

bool StateSlot::showStatus(const ScreenContext& context, bool loading, const std::exception_ptr& error, bool hasValue,
                           const AsyncSlotOptions& options) {
  // By default an error wins even over a value. With loadingOverError, a retry that has no value
  // makes this false and falls through to the loading view; with reloadOverError, a retry that has
  // a value goes on to the data.
  const bool failed = error && !(loading && !hasValue && options.loadingOverError) &&
                      !(loading && hasValue && options.reloadOverError) && !(hasValue && options.valueOverError);
  if (failed) {
    // Another failure (another text) is another view.
    const QString text = ServerErrorMessage::textOf(error);
    showKeyed(Shown::error, ownKey + options.name + QStringLiteral(":error:") + text, [&]() -> QWidget* {
      if (options.error) return options.error(error);
      return new ServerErrorMessage(context, error, {.onRetry = options.onRetry});
    });
    return false;
  }
  // A value that is neither loading, failed nor present also gets the loading view, even with
  // dataWhileLoading.
  if (!hasValue && !(loading && options.dataWhileLoading)) {
    showKeyed(Shown::loading, ownKey + options.name + QStringLiteral(":loading"),
              [&]() -> QWidget* { return options.loading ? options.loading() : asyncLoadingView(); });
    return false;
  }
  return true;
}

}  // namespace vx::views
