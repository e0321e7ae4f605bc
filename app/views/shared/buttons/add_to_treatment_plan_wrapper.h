#pragma once

#include <QAbstractButton>
#include <QString>
#include <functional>

namespace vx::views {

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
