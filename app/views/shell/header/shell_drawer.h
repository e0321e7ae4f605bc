#pragma once

// The see-through pages of the shell's drawers and pop-overs: a 40 % black scrim over the pages
// beneath and a white panel placed by the drawer, which slides into its place over 300 ms when the
// page is made: down from four of its own heights above (the header's drawers, with the page
// transitions), or in from four of its own widths to the right (the patient pages' side drawers)
// or up from four of its own heights below (the graphing pop-overs), these two on the clock, with
// a soft white glow around the panel. The pop-overs also fade their scrim in over 200 ms. A tap
// on the scrim dismisses the drawer; a tap on the panel outside its controls does too when the
// drawer says so.

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <QRect>
#include <QVariantAnimation>
#include <QWidget>
#include <chrono>
#include <functional>

#include "utils/constants/colors.h"

namespace vx::views {

class ClockAnimation;

// The close icon of a panel (a cross, 24 pixels).
class DrawerCloseButton : public QAbstractButton {
  Q_OBJECT
public:
  DrawerCloseButton(QColor color, QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(32, 32); }

  void paintEvent(QPaintEvent* event) override;

private:
  QColor color_;
};

// A full-width entry of a drawer's list: a flat button under the hand cursor around the views
// the drawer lays into it (they keep their own mouse handling; taps on views that take none
// press the entry), washed grey under the pointer and while focused.
class DrawerRowButton : public QAbstractButton {
  Q_OBJECT
public:
  explicit DrawerRowButton(QWidget* parent = nullptr);

  void paintEvent(QPaintEvent* event) override;
};

class ShellDrawer : public QWidget {
  Q_OBJECT
public:
  static inline const QColor scrimColor = dialogBarrierColor;  // 40 % black
  // The panel's rectangle in a page of that size.
  using Placement = std::function<QRect(QSize page)>;
  enum class SlideFrom { above, right, below };
  static constexpr double slideDistance = 4.0;  // in panel sizes
  static constexpr std::chrono::milliseconds sideSlideDuration{300};
  static constexpr std::chrono::milliseconds scrimFadeDuration{200};

  ShellDrawer(Placement placement, bool panelTapCloses, std::function<void()> onDismiss, QWidget* parent = nullptr,
              SlideFrom slideFrom = SlideFrom::above);

  // The white panel; the drawer fills it.
  QWidget* panel() const { return panel_; }
  // The panel's place once it has slid in.
  QRect panelPlace() const { return placement_(size()); }
  // The slide (running while the panel comes in; none once it is in or when animations are off).
  QVariantAnimation* slide() const { return slide_; }
  // The slide from the right or from below: 0 out of sight, 1 in place (null for a drawer from
  // above).
  ClockAnimation* sideSlide() const { return sideSlide_; }
  // The scrim's fade: 0 clear, 1 at its full colour (null for a drawer whose scrim does not fade).
  ClockAnimation* scrimFade() const { return scrimFade_; }
  void dismiss();
  // Slides a drawer from the right or from below back out and fades its scrim away, without
  // waiting for either (the page leaves meanwhile).
  void slideOut();

protected:
  // Fades the scrim in from clear, from now on; slideOut fades it away again.
  void fadeScrimIn();

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void placePanel();

  Placement placement_;
  bool panelTapCloses_;
  std::function<void()> onDismiss_;
  QWidget* panel_ = nullptr;
  QPointer<QVariantAnimation> slide_;
  SlideFrom slideFrom_;
  ClockAnimation* sideSlide_ = nullptr;
  ClockAnimation* scrimFade_ = nullptr;
  double slideOffset_ = 0;  // in panel heights above its place
};

}  // namespace vx::views
