#pragma once

// The patient information drawer ("popover/patient-info"): the open patient's photo, name,
// contact data, date of birth, age and gender, the open chief complaints, the way to the patient
// form, the photo, the office-visit history and the warnings, and the switch that hides or shows
// the patient's protected health information (hidden while the patient has a nickname). The
// switch waits for the service: on a failure the previous nickname comes back and the error shows.

#include <QPointer>

#include <qcoro/qcorotask.h>

#include "state/provider_watcher.h"
#include "utils/constants/colors.h"
#include "views/screens/drawers/side_drawer.h"

class QVBoxLayout;

namespace vx::views {

class AppButton;
class AppText;
class VisitIconButton;

class PatientInfoPopover : public SideDrawer {
  Q_OBJECT
public:
  static constexpr int panelWidth = 350;
  static constexpr int avatarSize = 60;
  static inline const QColor flagRed = errorToastColor;

  explicit PatientInfoPopover(ScreenContext context, QWidget* parent = nullptr);

  // Hides the protected health information when it shows, shows it when hidden.
  static QCoro::Task<> togglePhi(QPointer<PatientInfoPopover> self);
  void viewAllRecords();
  // The avatar and the pencil: refused with a warning while the information is hidden.
  void editPatient(bool photo);
  void openWarnings();
  bool phiHidden() const { return phiHidden_; }

private:
  void rebuild();
  void addRow(QVBoxLayout* column, const QString& name, const QString& text);

  state::ProviderWatcher watcher_;
  QWidget* body_ = nullptr;
  QVBoxLayout* details_ = nullptr;
  QWidget* avatarSlot_ = nullptr;
  VisitIconButton* flag_ = nullptr;
  AppText* name_ = nullptr;
  AppButton* phiButton_ = nullptr;
  bool phiHidden_ = false;
  bool toggling_ = false;
};

}  // namespace vx::views
