#pragma once

// What the sections of the settings panel share: the section view the panel shows (built once
// while its section is open, given every new tenant setting map), and the one write of a tenant
// setting that a control makes.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

#include "providers/database_preferences_provider.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

using providers::DatabasePreferencesMap;

class PreferencesSection : public QWidget {
  Q_OBJECT
public:
  PreferencesSection(const ScreenContext& context, QWidget* parent = nullptr);
  // The tenant's settings as the panel has them now (also after every write): the section shows
  // the stored values. Sections that read no settings ignore it.
  virtual void setPreferences(const DatabasePreferencesMap& preferences);

protected:
  ScreenContext context_;
};

// The stored text of a setting; none when the map lacks it or it has no value.
std::optional<QString> storedSetting(const DatabasePreferencesMap& preferences, const QString& name);

// Writes the tenant setting `name` and waits for the service. Once it accepted the write, `toast`
// shows for 5 s as a success over `view` (when given and `view` still lives). A setting the loaded
// map lacks is not created: nothing is written or toasted, and a warning is logged; false then.
// A refusal raises its error (the map, republished by the provider, shows the stored value again).
QCoro::Task<bool> writeSetting(ScreenContext context, QPointer<QWidget> view, QString name, QString value,
                               std::optional<QString> toast);
// writeSetting without waiting; a refusal reaches the error handler.
void startSettingWrite(const ScreenContext& context, QWidget* view, const QString& name, const QString& value,
                       const QString& toast);

}  // namespace vx::views

#include <QScrollArea>

class QVBoxLayout;

namespace vx::views {

// A vertically scrolling area whose content is always as wide as its viewport: the sections'
// rules (as wide as the window less the section list) never push the rows out of sight.
class FittedScrollArea : public QScrollArea {
  Q_OBJECT
public:
  explicit FittedScrollArea(QWidget* parent = nullptr);
  void setContent(QWidget* content);

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void fit();
};

// A settings row: the label at the left, the control in a box `controlWidth` wide at the right.
QWidget* preferenceRow(const QString& label, QWidget* control, int controlWidth, QWidget* parent);
// The column a section lays its content into, with the section's margins.
QVBoxLayout* sectionColumn(QWidget* section);

}  // namespace vx::views
