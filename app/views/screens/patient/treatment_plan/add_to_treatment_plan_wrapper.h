#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <functional>

#include <qcoro/qcorotask.h>

namespace vx::state {
class ProviderContainer;
}

namespace vx::views {

// What a tap on an item added to today's plan runs before the add: the item's copy flies to the
// treatment plan tab, then the tab bounces. Before the page frame has handed its flight over
// (and when the tab is not on screen) it ends at once, so that the item is still added.
QCoro::Task<> flyToTreatmentPlan(state::ProviderContainer* container, QString itemKey, QPointer<QWidget> from);

// What adds an item to today's treatment plan: its child under the pointing-hand cursor; a click
// (or Space on it) calls the callback with the wrapper's key, the name of the place from which
// the fly-to-plan animation starts. The wrapper is that place: its objectName is the key.
class AddToTreatmentPlanWrapper : public QAbstractButton {
  Q_OBJECT
public:
  using OnTap = std::function<void(const QString& key)>;

  // Takes `child`; the accessible name is what a screen reader says for the action.
  AddToTreatmentPlanWrapper(QString key, OnTap onTap, QWidget* child, const QString& accessibleName,
                            QWidget* parent = nullptr);

  const QString& key() const { return key_; }
  QWidget* child() const { return child_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString key_;
  OnTap onTap_;
  QWidget* child_;
};

}  // namespace vx::views
