#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include <memory>

#include "data_layer/models/setup_wizard.h"
#include "data_layer/models/tenant.h"
#include "utils/timestamp.h"

namespace vx::views {

// The set-up wizard's modes, as the screen shows them.
namespace setup_mode {
inline const QString loading = QStringLiteral("loading");
inline const QString firstUser = QStringLiteral("first_user");
inline const QString vx5Upgrade = QStringLiteral("vx5_upgrade");
inline const QString unknown = QStringLiteral("unknown");
inline const QString error = QStringLiteral("error");
inline const QString alreadyCompleted = QStringLiteral("setup_already_completed");
}  // namespace setup_mode

// The server's set-up step words.
namespace setup_step {
inline const QString newTenantStart = QStringLiteral("new_tenant_start");
inline const QString vx5UpgradeStart = QStringLiteral("vx5_upgrade_start");
inline const QString newTenant = QStringLiteral("new_tenant");
inline const QString vx5Upgrade = QStringLiteral("vx5_upgrade");
}  // namespace setup_step

// Where a clinic's first-run set-up stands and which mode the wizard shows for it. The screen
// hands it each tenant record it shows; with a new record (or after "Retry") it decides once:
// a finished set-up goes back to the login, a tenant without a step starts the set-up, any other
// applies its step. Every step checks that the screen is still shown after each wait. The
// wizard's steps ask the service through the set-up actions of the providers.
class SetupWizardController : public QObject {
  Q_OBJECT
public:
  struct Hooks {
    // Whether the wizard's screen is still shown.
    std::function<bool()> shown;
    std::function<void()> goToLogin;
    std::function<void()> invalidateTenantInfo;
    // Marks the held tenant record set up (at the given time, or the service's).
    std::function<QCoro::Task<>(std::optional<Timestamp>)> markSetupCompleted;
  };

  explicit SetupWizardController(Hooks hooks, QObject* parent = nullptr);

  const QString& mode() const { return mode_; }

  // The tenant record now shown. Decides when the record, its completion time or its step differ
  // from the last decided ones, or when a retry asked for a new decision.
  void tenantShown(const Tenant& tenant);
  // "Retry": back to loading, and the tenant record is fetched again; its arrival decides anew.
  void retry();

  // Where the set-up stands (GET setup/step); none when it has not started or the question
  // failed. The task does not need the controller, so it may outlive it.
  QCoro::Task<std::optional<SetupStepResponse>> pollSetupStep() const;
  // Creates the clinic's first user (POST setup/create-first-user): whether the service made it.
  // A failure is passed on.
  QCoro::Task<bool> createFirstUser(QString username, QString password) const;

signals:
  void modeChanged(const QString& mode);

private:
  struct Key {
    Tenant tenant;
    bool operator==(const Key&) const = default;
  };
  void setMode(const QString& mode);
  bool shown() const { return hooks_.shown && hooks_.shown(); }
  static QCoro::Task<> decide(QPointer<SetupWizardController> self, Tenant tenant);
  static QCoro::Task<> startSetup(QPointer<SetupWizardController> self);
  static QCoro::Task<> applyStep(QPointer<SetupWizardController> self, QString step);
  static QCoro::Task<> recover(QPointer<SetupWizardController> self);
  // Logs the unknown step locally and remotely and sends its crash report, without the crash
  // road's move away from this screen.
  static void reportUnknownStep(const QString& step);

  Hooks hooks_;
  QString mode_ = setup_mode::loading;
  std::optional<Key> decided_;
};

}  // namespace vx::views
