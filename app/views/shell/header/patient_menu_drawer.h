#pragma once

// The module switch as a drop-down panel (route "patient-navigation-drawer"): "JUMP TO:" and one
// card per module. Any tap closes it; a card then does what its module button does.

#include <QAbstractButton>
#include <QImage>

#include "views/shared/context/screen_context.h"
#include "views/shell/header/shell_drawer.h"

namespace vx::views {

class PatientMenuDrawerItem : public QAbstractButton {
  Q_OBJECT
public:
  static constexpr int itemHeight = 50;
  static constexpr int iconSide = 30;

  PatientMenuDrawerItem(const QString& label, const QString& icon, QWidget* parent = nullptr);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString label_;
  QImage icon_;
};

class PatientMenuDrawer : public ShellDrawer {
  Q_OBJECT
public:
  static constexpr int panelWidth = 210;
  static constexpr int panelHeight = 400;
  static constexpr int panelTop = 60;
  static constexpr int panelRight = 60;

  explicit PatientMenuDrawer(ScreenContext context, QWidget* parent = nullptr);

private:
  ScreenContext context_;
};

}  // namespace vx::views
