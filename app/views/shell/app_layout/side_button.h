#pragma once

// The tabs of the patient pages' right edge. A tab is drawn as a horizontal button (the icon
// turned back a quarter turn, then the label) with its two bottom corners rounded, and the
// whole of it turned a quarter turn clockwise: it stands upright along the right edge, reads
// from top to bottom, and its rounded side faces the page. Sizes follow the window's height.

#include <QAbstractButton>
#include <QColor>
#include <QMargins>
#include <QPointer>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

class QSvgRenderer;

namespace vx::views {

class ClockAnimation;

// What the window's height makes of a tab.
struct SideButtonLook {
  int iconSize = 15;
  int iconGap = 6;  // left of the icon
  int labelGap = 10;  // right of the label
  int labelWeight = 500;

  // 15 x 15 icons with the gaps from 700 high, 11 x 11 without them below; bold labels from 800.
  static SideButtonLook forWindowHeight(int height);
  bool operator==(const SideButtonLook&) const = default;
};

class SideButton : public QAbstractButton {
  Q_OBJECT
public:
  static constexpr int cornerRadius = 8;
  static constexpr int padding = 8;  // inside the coloured face, around its content
  static constexpr int iconLabelSpacing = 4;

  SideButton(QString label, QColor color, QString iconAsset, std::function<void()> onPressed,
             QWidget* parent = nullptr);
  ~SideButton() override;

  void setWindowHeight(int height);
  const SideButtonLook& look() const { return look_; }
  const QString& label() const { return label_; }
  QColor color() const { return color_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  // Around the face, as the unturned button has it (left, top, right, bottom).
  virtual QMargins faceMargins() const { return QMargins(0, theme::space::sPlus, 0, theme::space::sPlus); }
  // Room after the label for what a tab adds there, and its drawing there.
  virtual int trailingWidth() const { return 0; }
  virtual void paintTrailing(QPainter&, const QRectF&) {}
  // The face grows by this factor around its centre (the bounce of the treatment plan tab).
  virtual double faceScale() const { return 1.0; }
  QFont labelFont() const;
  // The unturned button's size.
  QSize flatSize() const;

private:
  QString label_;
  QColor color_;
  std::unique_ptr<QSvgRenderer> icon_;
  std::function<void()> onPressed_;
  SideButtonLook look_;
};

// The treatment plan tab: today's plan's needle count in a navy pill after the label (a spinner
// while the plan loads, nothing when it failed or has no point list), nothing at all without an
// open patient. It is the place items fly to, found by AppConstant::treatmentPlanButtonKey, and
// it bounces when one lands.
class TreatmentPlanButton : public SideButton {
  Q_OBJECT
public:
  static constexpr int pillWidth = 20;
  static constexpr int pillHeight = 15;
  static constexpr int pillGap = 5;
  static constexpr int pillRadius = 10;
  static constexpr std::chrono::milliseconds bounceDuration{150};
  static constexpr double bounceGrowth = 0.15;

  enum class Pill { none, loading, count };

  TreatmentPlanButton(ScreenContext context, std::function<void()> onPressed, QWidget* parent = nullptr);

  Pill pill() const { return pill_; }
  int count() const { return count_; }
  // Grows and shrinks back once; ends when it is back.
  static QCoro::Task<> bounce(QPointer<TreatmentPlanButton> self);

protected:
  QMargins faceMargins() const override {
    return QMargins(theme::sizes::sideTabs::subButtonIndent, theme::space::sPlus, 0, theme::space::sPlus);
  }
  int trailingWidth() const override { return pill_ == Pill::none ? 0 : pillGap + pillWidth; }
  void paintTrailing(QPainter& p, const QRectF& area) override;
  double faceScale() const override;

private:
  void rebuild();

  state::ProviderWatcher watcher_;
  ClockAnimation* bounce_ = nullptr;
  Pill pill_ = Pill::none;
  int count_ = 0;
};

}  // namespace vx::views
