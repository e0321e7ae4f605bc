#pragma once

// A borderless button without inner spacing under the hand cursor: a one-colour SVG icon over a
// label in the body style. The help-video, intro-video and new-graph buttons are of this kind.

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QString>

namespace vx::views {

// A one-colour SVG asset drawn `side` logical pixels square in `color` (sharp on scaled screens),
// its edges antialiased when `smooth`; empty when the asset cannot be read. Each asset, size,
// colour and smoothing is drawn once.
QImage tintedSvgIcon(const QString& asset, int side, const QColor& color, bool smooth = false);

struct StackedIconButtonLook {
  QString iconAsset;  // "assets/svg/..."
  int iconSide = 23;
  QColor iconColor;
  QString text;  // may hold line breaks; each line centred
  QColor textColor;
  int textWeight = 400;
};

class StackedIconButton : public QAbstractButton {
  Q_OBJECT
public:
  explicit StackedIconButton(StackedIconButtonLook look, QWidget* parent = nullptr);
  const StackedIconButtonLook& look() const { return look_; }
  // The icon as drawn: the asset in the icon colour, empty when the asset cannot be read.
  const QImage& icon() const { return icon_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  StackedIconButtonLook look_;
  QImage icon_;
};

}  // namespace vx::views
