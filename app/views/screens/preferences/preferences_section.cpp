/*
 * Gives the settings sections their common base and layout helpers, and carries a control's change
 * into the tenant settings. A write started by startSettingWrite runs detached through writeLogged
 * into writeSetting, which first checks the loaded map, then waits for the provider's notifier and
 * only then shows the toast. The layout half builds label-and-control rows and keeps a scroll
 * area's content fitted to its viewport.
 */
#include "views/screens/preferences/preferences_section.h"

#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/screens/preferences/preferences_strings.h"

namespace vx::views {
namespace ps = preferences_strings;

PreferencesSection::PreferencesSection(const ScreenContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {}

void PreferencesSection::setPreferences(const DatabasePreferencesMap&) {}

std::optional<QString> storedSetting(const DatabasePreferencesMap& preferences, const QString& name) {
  if (!preferences) return std::nullopt;
  return settingText(*preferences, name);
}

namespace {

// False when the map has no value yet, has failed or is none, as well as for an entry without a
// value; writeSetting refuses the write in each of these cases.
bool holds(state::ProviderContainer& container, const QString& name) {
  const auto map = container.read(providers::databasePreferencesProvider);
  if (map.hasError() || !map.valueOrNull() || !*map.valueOrNull()) return false;
  const auto& prefs = **map.valueOrNull();
  const auto entry = prefs.find(name);
  return entry != prefs.end() && entry->second.has_value();
}

// Takes everything by value because the coroutine frame outlives the caller's arguments. It drops
// writeSetting's bool, so spawn gets a task without a result.
QCoro::Task<> writeLogged(ScreenContext context, QPointer<QWidget> view, QString name, QString value, QString toast) {
  auto writing = writeSetting(context, view, std::move(name), std::move(value), std::move(toast));
  co_await writing;
}

}  // namespace

QCoro::Task<bool> writeSetting(ScreenContext context, QPointer<QWidget> view, QString name, QString value,
                               std::optional<QString> toast) {
  if (!holds(*context.container, name)) {
    Logger::warn(ps::missingSetting.arg(name));
    co_return false;
  }
  auto update = context.container->notifier(providers::databasePreferencesProvider).updateValue(name, value);
  co_await update;
  // The view may have been deleted during the wait, so the QPointer is tested only now. An error
  // thrown by the wait skips this line.
  if (toast && view && context.ui.toasts) context.ui.toasts->showTips(*toast, 5);
  co_return true;
}

void startSettingWrite(const ScreenContext& context, QWidget* view, const QString& name, const QString& value,
                       const QString& toast) {
  spawn(writeLogged(context, QPointer<QWidget>(view), name, value, toast));
}

}  // namespace vx::views

#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views {

QWidget* preferenceRow(const QString& label, QWidget* control, int controlWidth, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(theme::space::s, theme::space::sm, theme::space::s, theme::space::sm);
  auto* text = AppText::body(label, {.fontWeight = 500}, row);
  text->setObjectName(QStringLiteral("preferenceRow.label"));
  layout->addWidget(text, 1, Qt::AlignVCenter);
  auto* box = new QWidget(row);
  box->setFixedWidth(controlWidth);
  auto* boxLayout = new QHBoxLayout(box);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  control->setParent(box);
  boxLayout->addWidget(control, 0, Qt::AlignLeft | Qt::AlignVCenter);
  layout->addWidget(box, 0, Qt::AlignVCenter);
  return row;
}

FittedScrollArea::FittedScrollArea(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void FittedScrollArea::setContent(QWidget* content) {
  setWidget(content);
  // The content gets a LayoutRequest when its layout changes, for instance when a row is added or
  // hidden; eventFilter then fits it again without a resize of the area.
  content->installEventFilter(this);
  fit();
}

void FittedScrollArea::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  fit();
}

bool FittedScrollArea::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget() && event->type() == QEvent::LayoutRequest) fit();
  return QScrollArea::eventFilter(watched, event);
}

void FittedScrollArea::fit() {
  QWidget* content = widget();
  if (!content) return;
  const int width = viewport()->width();
  QLayout* layout = content->layout();
  const int high =
      layout && layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : content->sizeHint().height();
  // At least the viewport's height: content needing 300 in a viewport 400 high becomes 400, while
  // content needing 900 stays 900 and scrolls.
  content->setFixedSize(width, std::max(high, viewport()->height()));
}

QVBoxLayout* sectionColumn(QWidget* section) {
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, theme::space::m, 0, theme::space::m);
  column->setSpacing(theme::space::sPlus);
  return column;
}

}  // namespace vx::views
