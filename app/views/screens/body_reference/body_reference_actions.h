#pragma once

// The strip of icon buttons under the reference picture: point information, anatomy, the
// whole-meridian views, the body side, today's plan (or the custom protocol being edited) and the
// print row, from which the reference page is printed, saved as PDF or sent by e-mail.

#include <QPointer>
#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

#include "providers/data/body_reference_provider_data.h"
#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"

class QHBoxLayout;

namespace vx::views::body_reference {

class BodyReferenceActions : public QWidget {
  Q_OBJECT
public:
  static constexpr int iconSize = 20;
  static constexpr int iconGap = 10;
  static constexpr int printGap = 30;
  static constexpr int barHeight = 46;
  enum class Export { print, save, email };

  explicit BodyReferenceActions(ScreenContext context, QWidget* parent = nullptr);

  bool busy() const { return busy_; }
  // Sets the busy flag (the printer and print row icons spin while it is set).
  void setBusy(bool busy);

  // The action icons and the print row for `data`.
  void icons(const providers::BodyReferenceProviderData& data, QHBoxLayout* row);
  void printIcons(QHBoxLayout* row);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void rebuild();
  void info();
  void addOrRemove(bool add, const QString& key);
  static QCoro::Task<> runInfo(QPointer<BodyReferenceActions> self);
  static QCoro::Task<> runPlanChange(QPointer<BodyReferenceActions> self, bool add, QString key);
  static QCoro::Task<> runPrintOptions(QPointer<BodyReferenceActions> self);
  static QCoro::Task<> runExport(QPointer<BodyReferenceActions> self, Export kind);

  ScreenContext context_;
  state::ProviderWatcher watcher_;
  QHBoxLayout* row_ = nullptr;
  providers::BodyReferenceState record_;
  std::optional<QString> patientId_;
  bool busy_ = false;
  bool shown_ = false;
};

}  // namespace vx::views::body_reference
