#pragma once

// The clinic's settings (route "preferences"): a white panel that slides in from the right below
// the main header over a 40 % black layer, with the header row (title, the open section's name and
// help, the version and the updater button, the close cross), the list of sections with "Switch
// Users" at its foot, and the open section. A section that holds edits until they are saved is a
// settings page the panel asks (settings_page.h); everything stored belongs to the sections.

#include <QPointer>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "state/provider_watcher.h"
#include "views/screens/preferences/preferences_section.h"
#include "views/screens/preferences/settings_page.h"
#include "views/shared/context/screen_context.h"

class QHBoxLayout;
class QVBoxLayout;

namespace vx::views {

class AppButton;
class AppText;
class InfoButton;
class StateSlot;

class PreferencesPanel : public QWidget {
  Q_OBJECT
public:
  static constexpr int topOffset = 60;
  static constexpr int listWidth = 200;
  static constexpr double slideWidths = 4.0;

  // The sections in the list's order.
  static const QStringList& sectionNames();
  // The help text (Markdown) of a section; empty for a name that is not one.
  static QString helpText(const QString& section);

  // `section` none (or not a section's name) opens "account".
  PreferencesPanel(const ScreenContext& context, std::optional<QString> section, QWidget* parent = nullptr);
  ~PreferencesPanel() override;

  const QString& selectedSection() const { return selectedSection_; }
  // The open section's view (null while the settings have not loaded).
  PreferencesSection* sectionView() const { return sectionView_; }
  QWidget* panel() const { return panel_; }
  QVariantAnimation* slide() const { return slide_; }

  // A press on a section's button: nothing for the open one or while a probe plays its test
  // tone; leaving the report template editor with unsaved changes asks first. The page of the
  // section left goes with it.
  void selectSection(const QString& name);
  // The close cross, the dark layer and the unsaved-changes alert.
  void closePreferences();
  // Applies the open page's changes and waits for it; nothing without a page.
  QCoro::Task<> saveChanges();
  // Slides the panel out and closes its route, once: a second call (a save that closed the
  // panel, then the alert that asked for that save) does nothing.
  void closePopover();

  // Whether the open page has unsaved changes.
  bool hasUnsavedChanges() const;
  // The page the panel asks: the open section when it is one, else none; `registerPage` puts
  // another in its place until the section changes.
  SettingsPage* page() const;
  void registerPage(SettingsPage* page) { registeredPage_ = page; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildUi();
  void rebuild();
  void renderHeader();
  void renderUpdater();
  void renderList();
  void showSection();
  void changeSection(const QString& name);
  // The unsaved-changes alert: "Continue Without Saving" runs `then`, "Save Changes" the save
  // and then `then`.
  void askUnsaved(std::function<void()> then);
  void placePanel();
  QWidget* buildBody();
  PreferencesSection* makeSection(const QString& name, QWidget* parent);
  static QCoro::Task<> switchUsers(QPointer<PreferencesPanel> self, ScreenContext context);
  static QCoro::Task<> saveThen(QPointer<PreferencesPanel> self, std::function<void()> then);

  ScreenContext context_;
  QString selectedSection_;
  bool closed_ = false;
  SettingsPage* registeredPage_ = nullptr;
  QWidget* panel_ = nullptr;
  QPointer<QVariantAnimation> slide_;
  double slideOffset_ = 0;
  AppText* sectionTitle_ = nullptr;
  QPointer<InfoButton> help_;
  QHBoxLayout* titleRow_ = nullptr;
  QWidget* updaterCell_ = nullptr;
  QString updaterKey_;
  StateSlot* body_ = nullptr;
  QVBoxLayout* sectionHost_ = nullptr;
  QList<AppButton*> sectionButtons_;
  QPointer<PreferencesSection> sectionView_;
  QString shownSection_;
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views
