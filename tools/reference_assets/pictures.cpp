/*
 * Draws the pictures of the image database and computes the point coordinates that go with the
 * channel charts. pictureJobs() pairs picture names with closures; nothing is painted until a
 * job's render is called, and then the matching chart function makes its own canvas and painter,
 * while the tables the charts share are read and not changed. Figure charts work in the chart
 * coordinates of paintBody, channelCourse and chartPoint, with right-side positions turned into
 * left ones by mirror(); hands, feet and ears are laid out in a unit square and mapped to pixels
 * by a transform. pointRows() reads the same channelPoints() as the charts, so its coordinates
 * match the drawn markers. loadFonts() has to run before the first render, because text is
 * measured and drawn in the Inter family.
 */
#include "pictures.h"

#include "core/body_reference/jing_well_areas.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QHash>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

#include "core/body_reference/jing_well_areas.h"
#include "core/graph/channels.h"
#include "figure.h"

namespace vx::reference_assets {
namespace {

// The word becomes part of picture names and the code is stored in the point rows, so changing
// either text changes the keys under which pictures and rows are found.
struct GenderName {
  Gender gender;
  QString word;  // "Male"
  QString code;  // "M"
};
const QList<GenderName> genders = {{Gender::male, "Male", "M"}, {Gender::female, "Female", "F"}};
struct SkinName {
  Skin skin;
  QString word;
};
const QList<SkinName> skins = {{Skin::dark, "Dark"}, {Skin::light, "Light"}};
// pictureJobs() puts these words into picture names and compares them with "Left" to choose the
// mirrored drawing, so the spelling decides the side as well as the name.
const QStringList sides = {"Left", "Right"};

const QColor ink(0x22, 0x22, 0x22);

// The size is in pixels and not points, so text keeps its proportion to the drawing whatever
// resolution the image reports. DemiBold is the weight of the SemiBold face that loadFonts()
// registers.
QFont labelFont(int pixels, bool bold = false) {
  QFont font(QStringLiteral("Inter"));
  font.setPixelSize(pixels);
  font.setWeight(bold ? QFont::DemiBold : QFont::Normal);
  return font;
}

// A new QImage holds uninitialised pixels, so the fill is needed even for white. Opaque pictures
// use a format without alpha; transparent ones use premultiplied alpha, the form QPainter blends
// in.
QImage canvas(int width, int height, bool transparent) {
  QImage image(width, height, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  image.fill(transparent ? Qt::transparent : Qt::white);
  return image;
}

void startPainter(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
}

// Text centred on `at`, with a white halo so that it reads over the figure.
void label(QPainter& painter, QPointF at, const QString& text, int pixels, bool bold = false, QColor colour = ink) {
  QPainterPath path;
  const QFont font = labelFont(pixels, bold);
  const QFontMetricsF metrics(font);
  // addText() takes the left end of the baseline. Half the advance to the left centres the text
  // across, and half a capital's height down centres capitals and digits vertically on the given
  // point.
  path.addText(at.x() - metrics.horizontalAdvance(text) / 2, at.y() + metrics.capHeight() / 2, font, text);
  painter.save();
  // The pen is centred on the glyph edge, so half its width shows outside: 44 pixel text gets an
  // 8.8 pixel pen and a halo of 4.4 pixels. The fill has to follow the halo, or the pen's inner
  // half would cover the letters.
  painter.setPen(QPen(QColor(255, 255, 255, 230), pixels / 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPath(path);
  painter.restore();
}

// The centre of the text lies 1.3 text heights below the top edge: a 44 pixel title is centred at
// y = 57.2. Both width and size are in the painter's current units, so a scaled painter scales the
// title too.
void title(QPainter& painter, int width, const QString& text, int pixels) {
  label(painter, QPointF(width / 2.0, pixels * 1.3), text, pixels, true);
}

void marker(QPainter& painter, QPointF at, QColor colour, double radius) {
  painter.save();
  painter.setPen(QPen(Qt::white, radius / 3.0));
  painter.setBrush(colour);
  painter.drawEllipse(at, radius, radius);
  painter.restore();
}

QString sideWords(bool left) { return left ? QStringLiteral("left side") : QStringLiteral("right side"); }

// A channel's course and its numbered points; `highlight` (a point number) is drawn larger.
void paintChannel(QPainter& painter, const Channel& channel, Gender gender, bool left, bool labels, int highlight = 0) {
  // These are copies for the right side, mirrored in place for the left one. Labels are placed
  // from the mirrored points, so the lettering itself is not reversed.
  QList<QPointF> course = channelCourse(channel, gender);
  QList<QPointF> points = channelPoints(channel, gender);
  if (left) {
    for (QPointF& p : course) p = mirror(p);
    for (QPointF& p : points) p = mirror(p);
  }
  const QColor colour = channelColour(channel.name);
  painter.save();
  painter.setPen(QPen(colour, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(QPolygonF(course));
  painter.restore();
  // The distance between the first two points stands for the density of the whole course. A course
  // of one point has no distance and takes 100, which counts as sparse.
  const double spacing =
      points.size() > 1 ? std::hypot(points[1].x() - points[0].x(), points[1].y() - points[0].y()) : 100;
  const int pixels = spacing < 34 ? 17 : 21;
  for (int i = 0; i < points.size(); ++i) {
    // Point numbers start at 1, so the default highlight of 0 matches no point. With labels off,
    // the highlighted point is still named.
    const bool emphasised = highlight == i + 1;
    marker(painter, points[i], colour, emphasised ? 16 : 9);
    if (!labels && !emphasised) continue;
    // Beside the course: along the normal of the local direction, alternating on dense courses.
    const QPointF before = points[std::max(0, i - 1)];
    const QPointF after = points[std::min<int>(int(points.size()) - 1, i + 1)];
    // The direction between the neighbours, turned by a quarter: from (100, 100) to (100, 180) it
    // gives (-80, 0), thus a label to the left. The ends of the course use the point itself as the
    // missing neighbour; a single point has length 0 and gets its label to the right.
    QPointF normal(-(after.y() - before.y()), after.x() - before.x());
    const double length = std::hypot(normal.x(), normal.y());
    normal = length > 0 ? normal / length : QPointF(1, 0);
    // With a spacing of 30, points 2, 4, 6 and so on put their labels on the opposite side from 1,
    // 3, 5, which doubles the room between labels on one side. The larger marker and text of an
    // emphasised point need the longer offset of 52.
    const double away = (spacing < 34 && i % 2 == 1 ? -1.0 : 1.0) * (emphasised ? 52 : 34);
    label(painter, points[i] + normal * away, channel.name + QLatin1Char(' ') + QString::number(i + 1),
          emphasised ? 34 : pixels, emphasised);
  }
}

// The transparent form leaves out body and title but keeps the same size and coordinates, so it
// can be laid over the full chart of the same gender and side without shifting.
QImage channelChart(const Channel& channel, Gender gender, Skin skin, bool left, bool transparent) {
  QImage image = canvas(chartSize, chartSize, transparent);
  QPainter painter(&image);
  startPainter(painter);
  if (!transparent) {
    paintBody(painter, channel.view, gender, skin, left);
    title(painter, chartSize,
          channel.title + QStringLiteral(" channel (") + channel.name + QStringLiteral("), ") + sideWords(left), 44);
  }
  paintChannel(painter, channel, gender, left, true);
  return image;
}

// A close-up of one point on the right side of the male figure. The number counts from 1 and must
// not exceed the channel's points, as it is used directly as an index.
QImage anatomyPicture(const Channel& channel, int number) {
  constexpr int size = 1024;
  constexpr double zoom = 2.5;
  const QPointF at = channelPoints(channel, Gender::male)[number - 1];
  QImage image = canvas(size, size, false);
  QPainter painter(&image);
  startPainter(painter);
  painter.save();
  // The calls apply to a position in reverse order: the point moves to the origin, is enlarged 2.5
  // times, then lands at (512, 512). A spot 100 chart units to its right is therefore drawn at x =
  // 762, and the picture shows about 410 chart units across.
  painter.translate(size / 2.0, size / 2.0);
  painter.scale(zoom, zoom);
  painter.translate(-at);
  paintBody(painter, channel.view, Gender::male, Skin::light, false);
  // Drawn while the zoom is active, so the emphasised marker's radius of 16 becomes 40 pixels. The
  // title comes after restore() and keeps its stated size.
  paintChannel(painter, channel, Gender::male, false, false, number);
  painter.restore();
  title(painter, size,
        channel.name + QLatin1Char(' ') + QString::number(number) + QStringLiteral(" · ") + channel.title +
            QStringLiteral(" channel"),
        40);
  return image;
}

// The figure of a chart at half its size, the point marked on it.
QImage extraPointChart(const ExtraPoint& point, Gender gender, Skin skin, bool left) {
  QImage image = canvas(chartSize / 2, chartSize / 2, false);
  QPainter painter(&image);
  startPainter(painter);
  // From here on everything is given in full chart coordinates and comes out at half size: the
  // marker radius of 28 is drawn as 14 pixels and the 76 pixel title as 38.
  painter.scale(0.5, 0.5);
  paintBody(painter, point.view, gender, skin, left);
  QPointF at = chartPoint(point.view, gender, point.at);
  if (left) at = mirror(at);
  marker(painter, at, QColor(0xd0, 0x10, 0x60), 28);
  // The label normally sits 80 units above the point; for a point less than 400 units from the top
  // it goes 90 below.
  label(painter, at + QPointF(0, at.y() < 400 ? 90 : -80), point.name, 64, true);  // clear of the title
  title(painter, chartSize, QStringLiteral("Extra point ") + point.name + QStringLiteral(", ") + sideWords(left), 76);
  return image;
}

QImage musculotendinoChart(const Channel& channel, Gender gender) {
  QImage image = canvas(chartSize, chartSize, false);
  QPainter painter(&image);
  startPainter(painter);
  paintBody(painter, channel.view, gender, Skin::light, false);
  // The broad band is translucent so the body stays visible through it; the thin dashed line drawn
  // afterwards marks the course in its middle.
  QColor band = channelColour(channel.name);
  band.setAlpha(90);
  painter.setPen(QPen(band, 70, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(QPolygonF(channelCourse(channel, gender)));
  painter.setPen(QPen(channelColour(channel.name), 4, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(QPolygonF(channelCourse(channel, gender)));
  title(painter, chartSize, channel.title + QStringLiteral(" musculotendino channel (") + channel.name + ')', 44);
  return image;
}

// Where each organ sits in the torso, in figure units.
QPointF organ(const QString& channel) {
  static const QHash<QString, QPointF> at = {{"LU", {0.05, 0.25}}, {"PC", {0.015, 0.27}}, {"HT", {0.02, 0.28}},
                                             {"SI", {0.0, 0.43}},  {"TE", {0.0, 0.34}},   {"LI", {0.05, 0.44}},
                                             {"SP", {0.05, 0.35}}, {"LR", {0.045, 0.33}}, {"KI", {0.035, 0.4}},
                                             {"BL", {0.0, 0.5}},   {"GB", {0.055, 0.35}}, {"ST", {0.03, 0.34}}};
  // A channel not in the table gets a spot on the midline of the torso. The result is in figure
  // units and has to go through chartPoint() before it is drawn.
  return at.value(channel, QPointF(0.0, 0.35));
}

QImage internalPathwaysChart(const Channel& channel) {
  QImage image = canvas(chartSize, chartSize, false);
  QPainter painter(&image);
  startPainter(painter);
  paintBody(painter, channel.view, Gender::male, Skin::light, false);
  const QColor colour = channelColour(channel.name);
  const QList<QPointF> course = channelCourse(channel, Gender::male);
  painter.setPen(QPen(colour, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(QPolygonF(course));
  const QPointF centre = chartPoint(channel.view, Gender::male, organ(channel.name));
  // The branch to the organ leaves at the middle entry of the course, by index and not by length:
  // with five entries it is the third. The course must have at least one entry.
  const QPointF branch = course[course.size() / 2];
  painter.setPen(QPen(colour, 5, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawLine(branch, centre);
  // The pen is still the dashed one, so the organ's outline is dashed too. Its fill is translucent
  // and leaves the end of the branch visible inside the ellipse.
  painter.setBrush(QColor(colour.red(), colour.green(), colour.blue(), 110));
  painter.drawEllipse(centre, 60, 45);
  label(painter, centre + QPointF(0, -75), channel.title, 34, true);
  title(painter, chartSize,
        channel.title + QStringLiteral(" channel (") + channel.name + QStringLiteral("), internal pathways"), 44);
  return image;
}

// The outline of overlapping shapes drawn in a unit square, in pixels: made there first, so that
// curves keep their detail.
QPainterPath outlineIn(const QTransform& toPixels, const QPainterPath& shapes) {
  QPainterPath path = toPixels.map(shapes);
  // The default odd-even rule would turn places where two shapes overlap into holes. Winding
  // counts them as inside, and it must be set before simplified(), which merges the shapes by the
  // rule in force.
  path.setFillRule(Qt::WindingFill);
  return path.simplified();
}

// Hands and feet, drawn in a unit square (the wrist or heel at the bottom) of a right hand or
// foot seen from the front; the left one is its mirror image.
QPainterPath handOutline() {
  QPainterPath hand;
  // The palm. Fingers and wrist reach into it so that outlineIn() can merge them into one contour:
  // the first finger ends at y = 0.47 while the palm begins at 0.42. A shorter finger would come
  // loose from the hand.
  hand.addRoundedRect(QRectF(0.3, 0.42, 0.4, 0.38), 0.08, 0.08);
  hand.addRect(QRectF(0.34, 0.76, 0.32, 0.24));
  hand.addRoundedRect(QRectF(0.305, 0.13, 0.085, 0.34), 0.04, 0.04);
  hand.addRoundedRect(QRectF(0.405, 0.08, 0.085, 0.38), 0.04, 0.04);
  hand.addRoundedRect(QRectF(0.505, 0.12, 0.085, 0.34), 0.04, 0.04);
  hand.addRoundedRect(QRectF(0.605, 0.22, 0.075, 0.26), 0.037, 0.037);
  QPainterPath thumb;
  // Built around the origin so that it turns about its own middle. The mapping below rotates first
  // and moves second; -35 degrees leans the tip to the left, away from the palm, while the lower
  // end reaches just past the palm's edge at x = 0.3.
  thumb.addRoundedRect(QRectF(-0.0425, -0.15, 0.085, 0.3), 0.04, 0.04);
  hand.addPath(QTransform().translate(0.22, 0.56).rotate(-35).map(thumb));
  return hand;
}

QPainterPath footOutline() {
  QPainterPath foot;
  foot.addEllipse(QPointF(0.5, 0.46), 0.21, 0.18);
  foot.addEllipse(QPointF(0.5, 0.8), 0.14, 0.17);
  // Bridges the front of the sole and the heel. Its width of 0.28 equals the heel's at y = 0.8, so
  // the sides run into the heel without a step.
  foot.addRect(QRectF(0.36, 0.46, 0.28, 0.34));
  // The toes stay clear of the sole and of one another, so they remain separate outlines after
  // merging. The big toe ends at y = 0.285, where the sole below it starts near 0.326.
  foot.addEllipse(QPointF(0.36, 0.22), 0.065, 0.065);
  foot.addEllipse(QPointF(0.47, 0.19), 0.045, 0.045);
  foot.addEllipse(QPointF(0.56, 0.2), 0.042, 0.042);
  foot.addEllipse(QPointF(0.63, 0.24), 0.038, 0.038);
  foot.addEllipse(QPointF(0.69, 0.3), 0.034, 0.034);
  return foot;
}

// Both positions are in the unit square of the right hand or foot, the one handOutline() and
// footOutline() use. Moving a shape there means moving its points here as well.
struct LimbPoint {
  QString channel;
  QPointF source;
  QPointF jingWell;
};

// The measuring points on the hand (hand channels) or the foot (foot channels).
const QList<LimbPoint>& limbPoints() {
  static const QList<LimbPoint> points = {
      {"LU", {0.37, 0.83}, {0.13, 0.45}},  {"PC", {0.5, 0.83}, {0.447, 0.1}},   {"HT", {0.63, 0.83}, {0.612, 0.25}},
      {"SI", {0.69, 0.74}, {0.677, 0.26}}, {"TE", {0.5, 0.93}, {0.585, 0.15}},  {"LI", {0.28, 0.53}, {0.315, 0.16}},
      {"SP", {0.31, 0.45}, {0.305, 0.22}}, {"LR", {0.42, 0.36}, {0.41, 0.2}},   {"KI", {0.37, 0.86}, {0.5, 0.62}},
      {"BL", {0.7, 0.58}, {0.715, 0.29}},  {"GB", {0.64, 0.84}, {0.655, 0.22}}, {"ST", {0.5, 0.5}, {0.49, 0.16}}};
  return points;
}

bool isHandChannelName(const QString& channel) {
  // The index is tested first because a name that is not a channel gives a negative one. Such a
  // name counts as not being a hand channel, so measurementPicture() would draw a foot for it.
  return channelIndexOf(channel) >= 0 && isHandChannel(channelIndexOf(channel));
}

// One hand or foot in `panel`: its measuring points of `jingWell` (or source) points, the one of
// `emphasised` larger and named.
void paintLimb(QPainter& painter, const QRectF& panel, bool foot, Gender gender, Skin skin, bool mirrored,
               bool jingWell, const QString& emphasised) {
  const double slim = gender == Gender::female ? 0.92 : 1.0;
  // Applied to a position from the last call to the first: narrow about the middle, mirror,
  // enlarge to the panel, move into place. For a mirrored female hand, x = 0.13 becomes 0.16 by
  // narrowing and 0.84 by mirroring. Outline and points share this transform, which keeps them
  // together.
  QTransform toPanel;
  toPanel.translate(panel.left(), panel.top());
  toPanel.scale(panel.width(), panel.height());
  if (mirrored) toPanel.translate(1, 0).scale(-1, 1);
  toPanel.translate(0.5, 0).scale(slim, 1).translate(-0.5, 0);
  painter.save();
  painter.setPen(QPen(outlineColour(), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(skinColour(skin));
  painter.drawPath(outlineIn(toPanel, foot ? footOutline() : handOutline()));
  painter.restore();
  for (const LimbPoint& p : limbPoints()) {
    // Skips the channels of the other limb: hand channels when a foot is drawn, foot channels when
    // a hand is.
    if (isHandChannelName(p.channel) == foot) continue;
    const QPointF at = toPanel.map(jingWell ? p.jingWell : p.source);
    const QString name = p.channel + QLatin1Char(' ') + (jingWell ? jingWellPoint(p.channel) : sourcePoint(p.channel));
    // An empty name makes all points of the limb large and labelled; a name that matches no
    // channel makes them all small and unlabelled, which is how jingWellChart() uses it.
    const bool big = emphasised.isEmpty() || p.channel == emphasised;
    marker(painter, at, channelColour(p.channel), big ? panel.width() / 60 : panel.width() / 110);
    if (big) label(painter, at + QPointF(0, -panel.width() / 22), name, int(panel.width() / 28), true);
  }
}

QImage measurementPicture(const QString& channel, Gender gender, const QString& mode, Skin skin) {
  constexpr int size = 1024;
  QImage image = canvas(size, size, false);
  QPainter painter(&image);
  startPainter(painter);
  // Modes other than "JingWell" show the source points, so "Source" and "Screening" give the same
  // drawing under different names.
  const bool jingWell = mode == QLatin1String("JingWell");
  // With this panel the jing-well point of PC on a male hand, (0.447, 0.1) in the unit square,
  // lands at about (470, 188).
  paintLimb(painter, QRectF(112, 100, 800, 880), !isHandChannelName(channel), gender, skin, false, jingWell, channel);
  const QString point = jingWell ? jingWellPoint(channel) : sourcePoint(channel);
  title(painter, size, QStringLiteral("Measure ") + channel + QLatin1Char(' ') + point, 40);
  return image;
}

// The label of a clickable area, as large as fits inside it, centred, on a light box: a click on
// a label lands in the area the chart opens.
void areaLabel(QPainter& painter, const QRectF& area, const QString& text) {
  int pixels = 44;
  // Tries 44 pixels down to 11 and stops at the first size that leaves 8 pixels spare across and 4
  // down. If none does, the loop ends at 10, which is used without a test.
  for (; pixels > 10; --pixels) {
    const QFontMetricsF metrics(labelFont(pixels, true));
    if (metrics.horizontalAdvance(text) <= area.width() - 8 && metrics.height() <= area.height() - 4) break;
  }
  painter.save();
  painter.setPen(QPen(QColor(0x99, 0xAC, 0xC9), 2));
  painter.setBrush(QColor(255, 255, 255, 210));
  painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), 8, 8);
  painter.restore();
  label(painter, area.center(), text, pixels, true);
}

QImage jingWellChart(Gender gender, Skin skin) {
  // Tall enough for the areas of the feet, which reach 2190 pixels down.
  constexpr int width = chartSize, height = 2300;
  QImage image = canvas(width, height, false);
  QPainter painter(&image);
  startPainter(painter);
  const double half = width / 2.0;
  // The points' own markers only; the names are the areas' labels.
  const QString noName = QStringLiteral("-");
  // The unmirrored limb is the right one, so the right hand and foot stand in the left half,
  // matching the order in the title. Panels keep 60 pixels from the edges and the middle, and the
  // feet end at y = 2260, inside the height of 2300.
  paintLimb(painter, QRectF(60, 260, half - 120, 640), false, gender, skin, false, true, noName);
  paintLimb(painter, QRectF(half + 60, 260, half - 120, 640), false, gender, skin, true, true, noName);
  paintLimb(painter, QRectF(60, 1500, half - 120, 760), true, gender, skin, false, true, noName);
  paintLimb(painter, QRectF(half + 60, 1500, half - 120, 760), true, gender, skin, true, true, noName);
  // The areas are requested for this image's width and drawn after the limbs, so their boxes lie
  // on top of outlines and markers.
  for (const auto& [name, area] : jingWellAreas(width)) areaLabel(painter, area, name);
  title(painter, width, QStringLiteral("Jing-well points: right and left hand, right and left foot"), 44);
  return image;
}

// The ear seen from the side, in a unit square; the left ear is the mirror image of the right.
QPointF earSpot(const EarPoint& point, int kind) {
  static const QHash<QString, QPointF> zones = {{"LU", {0.5, 0.6}},   {"LI", {0.56, 0.43}}, {"ST", {0.47, 0.5}},
                                                {"SP", {0.57, 0.52}}, {"HT", {0.5, 0.56}},  {"SI", {0.52, 0.4}},
                                                {"BL", {0.6, 0.37}},  {"KI", {0.64, 0.33}}, {"PC", {0.44, 0.58}},
                                                {"TE", {0.41, 0.63}}, {"GB", {0.63, 0.44}}, {"LR", {0.65, 0.5}}};
  // The two points with fixed labels are settled first, then the remaining point without a
  // channel; what follows can rely on a channel name to look up.
  if (point.label == QLatin1String("Point Zero")) return {0.42, 0.47};
  if (point.label == QLatin1String("Autonomic Point")) return {0.48, 0.25};
  if (point.channel.isEmpty()) return {0.31, 0.56};
  // Kinds 0, 1 and 2 of one channel sit side by side, 0.025 apart: for LU at x = 0.475, 0.5 and
  // 0.525.
  return zones.value(point.channel) + QPointF(0.025 * (kind - 1), 0.0);
}

QImage earChart(const EarPoint& point, int kind, Skin skin, bool left) {
  constexpr int size = 1024;
  QImage image = canvas(size, size, false);
  QPainter painter(&image);
  startPainter(painter);
  QTransform toImage;
  // Maps the unit square to 800 by 880 pixels. "Point Zero" at x = 0.42 lands at 448 on the right
  // ear; on the left one x becomes 0.58 first and lands at 576. Text is placed after mapping and
  // stays readable.
  toImage.translate(112, 90).scale(800, 880);
  if (left) toImage.translate(1, 0).scale(-1, 1);
  QPainterPath ear;
  ear.addEllipse(QPointF(0.52, 0.44), 0.3, 0.38);
  ear.addEllipse(QPointF(0.46, 0.8), 0.16, 0.13);
  painter.setPen(QPen(outlineColour(), 5));
  painter.setBrush(skinColour(skin));
  painter.drawPath(outlineIn(toImage, ear));
  QPainterPath concha;
  concha.addEllipse(QPointF(0.52, 0.54), 0.13, 0.15);
  painter.setBrush(skinColour(skin).darker(115));
  // The concha is a single ellipse with nothing to merge, so it is mapped directly without
  // outlineIn().
  painter.drawPath(toImage.map(concha));
  QPainterPath antihelix;
  antihelix.moveTo(0.36, 0.72);
  antihelix.cubicTo(0.74, 0.7, 0.78, 0.3, 0.46, 0.2);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(outlineColour(), 4, Qt::DashLine));
  painter.drawPath(toImage.map(antihelix));
  const QPointF at = toImage.map(earSpot(point, kind));
  marker(painter, at, QColor(0xd0, 0x10, 0x60), 16);
  label(painter, at + QPointF(0, -44), point.label, 34, true);
  title(painter, size, QStringLiteral("Ear point ") + point.label + QStringLiteral(", ") + sideWords(left), 40);
  return image;
}

QImage energyMovementPicture(const QString& point) {
  constexpr int size = 1024;
  // Splits the name at its first digit: "LU7" gives channel "LU" and number 7. The name is
  // expected to hold a digit.
  const qsizetype digits = point.indexOf(QRegularExpression(QStringLiteral("[0-9]")));
  const QString channel = point.left(digits);
  const int number = point.mid(digits).toInt();
  const Channel* c = findChannel(channel);
  const QColor colour = channelColour(channel);
  QImage image = canvas(size, size, false);
  QPainter painter(&image);
  startPainter(painter);
  title(painter, size, QStringLiteral("Energy movement at ") + channel + QLatin1Char(' ') + QString::number(number),
        40);
  const QPointF centre(size / 2.0, size / 2.0 + 30);
  // Qi flows in from the point before along the channel, gathers at the point and flows on.
  painter.setPen(QPen(colour, 10, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  const QPointF from(130, centre.y() + 160), to(size - 130, centre.y() - 160);
  QPainterPath flow;
  flow.moveTo(from);
  // The two curves meet at the centre with level control points on both sides, so the line passes
  // through without a kink. The second is the first turned by 180 degrees about the centre.
  flow.cubicTo(QPointF(350, centre.y() + 160), QPointF(350, centre.y()), centre);
  flow.cubicTo(QPointF(size - 350, centre.y()), QPointF(size - 350, centre.y() - 160), to);
  painter.drawPath(flow);
  // Fractions of the path's length. Since the two halves are equally long, the arrowheads sit
  // midway along the incoming and the outgoing curve.
  for (double t : {0.25, 0.75}) {
    const QPointF tip = flow.pointAtPercent(t);
    const double angle = flow.angleAtPercent(t) * M_PI / 180.0;
    // angleAtPercent() counts counter-clockwise with y upwards, while y grows downwards in the
    // image, hence the negated sine. The vector points along the flow: the arrow's tip lies 30
    // pixels ahead of the spot and its base 20 behind.
    const QPointF back(std::cos(angle), -std::sin(angle));
    const QPointF side(-back.y(), back.x());
    QPolygonF head;
    head << tip + back * 30 << tip - back * 20 + side * 24 << tip - back * 20 - side * 24;
    painter.setBrush(colour);
    painter.drawPolygon(head);
  }
  painter.setPen(QPen(colour, 6));
  painter.setBrush(QColor(colour.red(), colour.green(), colour.blue(), 60));
  painter.drawEllipse(centre, 120, 120);
  label(painter, centre, channel + QLatin1Char(' ') + QString::number(number), 56, true);
  // The first point of a channel has no predecessor and the last no successor, so that label is
  // left out. For an unknown channel both are, and the rest is still drawn.
  if (c && number > 1)
    label(painter, from + QPointF(0, 60), channel + QLatin1Char(' ') + QString::number(number - 1), 34);
  if (c && number < c->pointCount)
    label(painter, to + QPointF(0, -50), channel + QLatin1Char(' ') + QString::number(number + 1), 34);
  return image;
}

// The spine: vertebrae 0 to 24 from the top (seven cervical, twelve thoracic, five lumbar and the
// sacrum).
QRectF vertebra(int index) {
  const double width = index < 7 ? 130 : index < 19 ? 160 : index < 24 ? 200 : 230;
  // Boxes start 58 pixels apart and are 48 high, leaving gaps of 10. The last, index 24, starts at
  // y = 1482 and ends at 1592, just inside the image height of 1600; a further box or a wider step
  // would need a taller image.
  const double height = index < 24 ? 48 : 110;
  return QRectF(300 - width / 2, 90 + index * 58, width, height);
}

QString vertebraName(int index) {
  // Indexes count from 0 and names from 1 within a region: 6 is C7, 7 is T1, 18 is T12, 19 is L1
  // and 23 is L5. The limits must agree with those in vertebra().
  if (index < 7) return QStringLiteral("C%1").arg(index + 1);
  if (index < 19) return QStringLiteral("T%1").arg(index - 6);
  if (index < 24) return QStringLiteral("L%1").arg(index - 18);
  return QStringLiteral("S");
}

// Background and overlays share this size and the boxes of vertebra(), so an overlay laid on the
// background covers exactly its own vertebra.
constexpr int spineWidth = 600;
constexpr int spineHeight = 1600;

QImage spineBackground() {
  QImage image = canvas(spineWidth, spineHeight, false);
  QPainter painter(&image);
  startPainter(painter);
  title(painter, spineWidth, QStringLiteral("Spine"), 40);
  painter.setPen(QPen(outlineColour(), 4));
  painter.setBrush(QColor(0xee, 0xe6, 0xd6));
  for (int i = 0; i < 25; ++i) {
    painter.drawRoundedRect(vertebra(i), 14, 14);
    label(painter, QPointF(vertebra(i).right() + 50, vertebra(i).center().y()), vertebraName(i), 24);
  }
  return image;
}

// The degree must be 1 to 3, as it selects the colour by degree - 1. The rest of the image stays
// transparent, so several overlays can be stacked on one background.
QImage spineOverlay(int index, int degree) {
  static const QColor colours[] = {QColor(0xf2, 0xc1, 0x1d, 200), QColor(0xf2, 0x84, 0x1d, 210),
                                   QColor(0xd6, 0x27, 0x28, 220)};
  QImage image = canvas(spineWidth, spineHeight, true);
  QPainter painter(&image);
  startPainter(painter);
  painter.setPen(QPen(colours[degree - 1].darker(130), 5));
  painter.setBrush(colours[degree - 1]);
  painter.drawRoundedRect(vertebra(index), 14, 14);
  return image;
}

}  // namespace

// Needs a QGuiApplication to exist already, since it registers the faces in the application's font
// database. The two faces correspond to the two weights labelFont() asks for.
void loadFonts() {
  for (const char* face : {"Regular", "SemiBold"})
    QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/opentype/inter/Inter-%1.otf").arg(QLatin1String(face)));
}

// Building the list draws nothing. The names are the lookup keys, for example
// "ChannelMaleDarkLeft-LU" or "Anatomy-LU1", so a changed word or separator makes a picture
// unfindable under its old name.
QList<PictureJob> pictureJobs() {
  QList<PictureJob> jobs;
  // The closures hold a reference to the channel, not a copy, so the list behind channels() has to
  // outlive the jobs. The same goes for extraPoints() below.
  for (const Channel& c : channels()) {
    for (const GenderName& g : genders) {
      for (const SkinName& s : skins) {
        for (const QString& side : sides)
          jobs << PictureJob{"Channel" + g.word + s.word + side + "-" + c.name,
                             [&c, g, s, side] { return channelChart(c, g.gender, s.skin, side == "Left", false); }};
        // The overlay follows the left side's placement, which is how it is asked for.
        jobs << PictureJob{"Channel" + g.word + s.word + "Transparent-" + c.name,
                           [&c, g, s] { return channelChart(c, g.gender, s.skin, true, true); }};
      }
    }
    for (int n = 1; n <= c.pointCount; ++n)
      jobs << PictureJob{"Anatomy-" + c.name + QString::number(n), [&c, n] { return anatomyPicture(c, n); }};
  }
  for (const ExtraPoint& p : extraPoints())
    for (const GenderName& g : genders)
      for (const SkinName& s : skins)
        for (const QString& side : sides)
          jobs << PictureJob{"ExtraPoints" + g.word + s.word + side + "-" + p.name,
                             [&p, g, s, side] { return extraPointChart(p, g.gender, s.skin, side == "Left"); }};
  // This list is local and gone when the function returns, which is why the ear jobs copy their
  // point instead of referring to it.
  const QList<EarPoint> ears = earPoints();
  QSet<QString> earNames;
  for (int i = 0; i < ears.size(); ++i) {
    // The first three entries get kind 0; after them each run of kChannelCount entries has the
    // next kind. The order of earPoints() therefore decides where earSpot() puts a point.
    const int kind = i < 3 ? 0 : (i - 3) / kChannelCount;  // tonification, luo, sedation
    for (const SkinName& s : skins)
      for (const QString& side : sides) {
        const QString name = "Auriculo" + s.word + side + "_" + earPictureLabel(ears[i].label);
        // Different ear points can lead to the same picture name. The first one in the list
        // supplies the picture and later ones are skipped, so names stay unique among the ear
        // pictures.
        if (earNames.contains(name)) continue;
        earNames.insert(name);
        jobs << PictureJob{name,
                           [point = ears[i], kind, s, side] { return earChart(point, kind, s.skin, side == "Left"); }};
      }
  }
  for (const QString& channel : twelveChannels()) {
    for (const GenderName& g : genders) {
      for (const QString& mode : {QStringLiteral("Source"), QStringLiteral("JingWell"), QStringLiteral("Screening")})
        for (const SkinName& s : skins)
          jobs << PictureJob{"Measurement" + g.word + mode + s.word + "-" + channel,
                             [channel, g, mode, s] { return measurementPicture(channel, g.gender, mode, s.skin); }};
      // The jobs dereference this pointer when they run, so findChannel() must know each name in
      // twelveChannels() and what it points to must last as long as the jobs.
      const Channel* c = findChannel(channel);
      jobs << PictureJob{"Musculotendino" + g.word + "-" + channel,
                         [c, g] { return musculotendinoChart(*c, g.gender); }};
    }
    jobs << PictureJob{"InternalPathways-" + channel, [c = findChannel(channel)] { return internalPathwaysChart(*c); }};
  }
  for (const GenderName& g : genders)
    for (const SkinName& s : skins)
      jobs << PictureJob{"ChartJingWell" + g.word + s.word, [g, s] { return jingWellChart(g.gender, s.skin); }};
  for (const QString& point : energyMovementPoints())
    jobs << PictureJob{"EnergyMovement-" + point, [point] { return energyMovementPicture(point); }};
  // Numbers in the overlay names are padded to two digits: index 7 with degree 2 is "Spine_07_02".
  // The index counts from 0, so that one is T1.
  jobs << PictureJob{"Spine_bg", [] { return spineBackground(); }};
  for (int i = 0; i <= 24; ++i)
    for (int degree = 1; degree <= 3; ++degree)
      jobs << PictureJob{
          QStringLiteral("Spine_%1_%2").arg(i, 2, 10, QLatin1Char('0')).arg(degree, 2, 10, QLatin1Char('0')),
          [i, degree] { return spineOverlay(i, degree); }};
  return jobs;
}

// Builds the complete job list on each call but draws just the match. To render many pictures,
// walk pictureJobs() once instead.
QImage renderPicture(const QString& name) {
  for (const PictureJob& job : pictureJobs())
    if (job.name == name) return job.render();
  return {};
}

QByteArray encodePng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setQuality(50);  // the default compression's size in about two thirds of its time
  if (!writer.write(image)) throw std::runtime_error("Cannot encode a picture as PNG.");
  return bytes;
}

// Positions are not mirrored, so they hold for the right side; a left-side view has to mirror them
// itself.
QList<PointRow> pointRows() {
  QList<PointRow> rows;
  for (const Channel& c : channels()) {
    for (const GenderName& g : genders) {
      const QList<QPointF> points = channelPoints(c, g.gender);
      // The measure paintChannel() uses, with the same limit of 34, so courses with alternating
      // labels are also the ones shown closest. A spacing of 30 gives zoom 300, 40 gives 250, and
      // 60 or more gives 200.
      const double spacing =
          points.size() > 1 ? std::hypot(points[1].x() - points[0].x(), points[1].y() - points[0].y()) : 100;
      for (int i = 0; i < points.size(); ++i) {
        // Dense courses are shown closer.
        const double zoom = spacing < 34 ? 300 : spacing < 60 ? 250 : 200;
        // The name has the form of the chart labels, such as "LU 7". Coordinates are rounded to a
        // tenth of a unit: 123.456 becomes 123.5.
        rows << PointRow{c.name + QLatin1Char(' ') + QString::number(i + 1),
                         g.code,
                         c.name,
                         QStringLiteral("body"),
                         std::round(points[i].x() * 10) / 10,
                         std::round(points[i].y() * 10) / 10,
                         zoom,
                         60.0,
                         60.0};
      }
    }
  }
  return rows;
}

}  // namespace vx::reference_assets
