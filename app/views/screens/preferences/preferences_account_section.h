/*
 * Declares a section whose widgets appear in two steps: the raw pointers stay null until the rows
 * are built, and the render methods check their host before filling it. The widgets belong to
 * their Qt parents. The coroutines are static and take a QPointer, so they can outlive the
 * section.
 */
#pragma once

// The account section: the clinic's account e-mail address, the address reports are sent from,
// the clinic logo, and the clinic's user logins with their add, rename, password and delete
// dialogs.

#include <QPointer>
#include <functional>

#include "state/provider_watcher.h"
#include "views/screens/preferences/preferences_section.h"

class QVBoxLayout;

namespace vx::views {

class AppButton;
class AppForm;
class AppText;
class StateSlot;

class PreferencesAccountSection : public PreferencesSection {
  Q_OBJECT
public:
  static constexpr int emailMaxLength = 47;
  // Picks the attachment: watching, reading, saving and removing must use the same flag to meet in
  // one provider.
  static inline const QString logoFlag = QStringLiteral("clinic_logo");

  explicit PreferencesAccountSection(const ScreenContext& context, QWidget* parent = nullptr);
  void setPreferences(const DatabasePreferencesMap& preferences) override;

  void changeLogo();
  void removeLogo();
  void openCreateUser();
  void openRename(const QString& username);
  void openChangePassword(const QString& username);
  void openDelete(const QString& username);

private:
  void rebuild();
  QWidget* buildRows();
  void renderEmail();
  void renderLogo();
  void renderUsers();
  QString currentUsername() const;
  void saveEmail();
  static QCoro::Task<> storeLogo(QPointer<PreferencesAccountSection> self, ScreenContext context);
  static QCoro::Task<> deleteLogo(QPointer<PreferencesAccountSection> self, ScreenContext context);
  static QCoro::Task<> logoOperation(QPointer<PreferencesAccountSection> self, std::function<QCoro::Task<>()> operation,
                                     QString toast);

  StateSlot* slot_ = nullptr;
  AppText* accountEmail_ = nullptr;
  QWidget* emailHost_ = nullptr;
  QPointer<QWidget> emailField_;
  QPointer<AppForm> form_;
  std::optional<QString> shownEmail_;
  // Until this is true, an empty shownEmail_ says nothing about what is on screen.
  bool emailShown_ = false;
  QWidget* logoHost_ = nullptr;
  QString logoKey_;
  StateSlot* users_ = nullptr;
  QString usersKey_;
  bool logoBusy_ = false;
  DatabasePreferencesMap preferences_;
  // Declared last, so it is destroyed first, while the members its callback uses still exist.
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views
