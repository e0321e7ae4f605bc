#pragma once

// What the reference databases hold: the channels and their points, the measuring points, the
// ear and extra points, the energy-movement points and the voice prompts, by the names the
// application asks for.

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

namespace vx::reference_assets {

// The three outlines a point can be drawn on.
enum class View { front, back, side };

struct Channel {
  QString name;  // "LU"
  QString title;  // "Lung"
  int pointCount;  // LU 1 .. LU 11
  View view;  // the outline its chart shows
  // Its course on that outline, in figure units (see figure.h), first point first.
  QList<QPointF> course;
};

// The fourteen channels: the twelve of the analysis in channel order, then CV and GV.
const QList<Channel>& channels();
const Channel* findChannel(const QString& name);
// The twelve channels of the analysis (LU ... ST).
QStringList twelveChannels();

// The measuring point of a channel: its number for the source ("9") or jing-well ("11", "P")
// method.
QString sourcePoint(const QString& channel);
QString jingWellPoint(const QString& channel);

// An extra point (outside the channels) as the point information names it, and where it lies.
struct ExtraPoint {
  QString name;
  View view;
  QPointF at;
};
const QList<ExtraPoint>& extraPoints();

// The ear points the auricular option suggests: the three general points and the tonification,
// luo and sedation points of every channel, with the channel whose ear zone shows them (empty
// for the general points).
struct EarPoint {
  QString label;  // "Point Zero", "LU 9"
  QString channel;  // "LU"
};
QList<EarPoint> earPoints();
// The ear-chart name piece of a label: blanks become "_", "Master Osc. Point" becomes
// "Master_Oscillation".
QString earPictureLabel(const QString& label);

// The points that have an energy-movement picture ("LU9").
QStringList energyMovementPoints();

// Every voice prompt: its name and the words spoken.
struct Prompt {
  QString name;
  QString words;
};
QList<Prompt> prompts();

}  // namespace vx::reference_assets
