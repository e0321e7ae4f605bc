#pragma once

// The graph gender switch of the graphing screen and of the compare pop-over: "Male" while off,
// "Female" while on, in a form of its own; and the save behind it.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include <qcoro/qcorotask.h>

#include "state/state.h"

namespace vx::providers {
class Toasts;
}

namespace vx::views {
class AppForm;
class AppSwitchField;
}  // namespace vx::views

namespace vx::views::graphing {

class GraphGenderSwitch : public QWidget {
  Q_OBJECT
public:
  // `objectName` names the field (its track gets ".track" after it).
  GraphGenderSwitch(const QString& fieldName, const QString& objectName, bool female,
                    std::function<void(bool)> onChanged, QWidget* parent = nullptr);
  AppSwitchField* field() const { return field_; }

private:
  AppForm* form_;
  AppSwitchField* field_;
};

// Stores the current patient's graph gender ("M" or "F"). When the save fails the failure is
// logged, the patient as it was before comes back (the switch showed the new gender at once) and,
// while `view` lives, the failure's text shows as an error toast.
QCoro::Task<> saveGraphGender(QPointer<const QObject> view, state::ProviderContainer* container,
                              providers::Toasts* toasts, QString gender);

}  // namespace vx::views::graphing
