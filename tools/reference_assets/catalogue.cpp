/*
 * Holds the fixed tables of channels, measuring points and extra points, and derives the ear
 * points and the voice prompts from such tables. The larger tables are built on first use and
 * returned by reference, so references and pointers into them stay valid until the program ends.
 * The prompts combine twelveChannels() with the two measuring point lookups, while the ear points
 * pair the shared point tables with channelOrder by index. Positions are in figure units and
 * become pixels only when the figure code maps them.
 */
#include "catalogue.h"

#include <QHash>
#include <QRegularExpression>

#include "core/treatment_derivation/point_tables.h"

namespace vx::reference_assets {
namespace {

// Turns plain number pairs into points, so that the tables below can be written as nested braces.
QList<QPointF> course(std::initializer_list<std::pair<double, double>> points) {
  QList<QPointF> out;
  for (const auto& [x, y] : points) out << QPointF(x, y);
  return out;
}

}  // namespace

// The course entries are corners of a line, not the points themselves: LU has 11 points but five
// corners, and the drawing code spaces the points along the line. A course needs at least two
// corners for that. The order runs from point 1 to the last point, so reversing a course would
// renumber its points. On the side view a negative x lies behind the centre line, as in parts of
// GB.
const QList<Channel>& channels() {
  static const QList<Channel> all = {
      {"LU", "Lung", 11, View::front,
       course({{0.105, 0.19}, {0.125, 0.24}, {0.14, 0.36}, {0.158, 0.49}, {0.163, 0.56}})},
      {"PC", "Pericardium", 9, View::front,
       course({{0.085, 0.27}, {0.118, 0.27}, {0.133, 0.36}, {0.155, 0.49}, {0.17, 0.58}})},
      {"HT", "Heart", 9, View::front, course({{0.103, 0.23}, {0.125, 0.36}, {0.148, 0.49}, {0.158, 0.575}})},
      {"SI", "Small Intestine", 19, View::back,
       course({{0.19, 0.575}, {0.178, 0.49}, {0.158, 0.36}, {0.12, 0.2}, {0.08, 0.21}, {0.04, 0.13}, {0.048, 0.075}})},
      {"TE", "Triple Energizer", 23, View::back,
       course({{0.185, 0.578},
               {0.174, 0.49},
               {0.152, 0.36},
               {0.122, 0.19},
               {0.05, 0.135},
               {0.056, 0.07},
               {0.046, 0.045}})},
      {"LI", "Large Intestine", 20, View::front,
       course({{0.176, 0.575}, {0.17, 0.49}, {0.15, 0.36}, {0.118, 0.18}, {0.05, 0.14}, {0.012, 0.078}})},
      {"SP", "Spleen", 21, View::front,
       course({{0.02, 0.99},
               {0.02, 0.925},
               {0.03, 0.8},
               {0.03, 0.72},
               {0.045, 0.58},
               {0.075, 0.42},
               {0.095, 0.24},
               {0.092, 0.3}})},
      {"LR", "Liver", 14, View::front,
       course({{0.026, 0.99}, {0.032, 0.95}, {0.03, 0.82}, {0.028, 0.72}, {0.03, 0.56}, {0.05, 0.5}, {0.07, 0.33}})},
      {"KI", "Kidney", 27, View::front,
       course({{0.035, 0.99},
               {0.02, 0.93},
               {0.025, 0.8},
               {0.025, 0.72},
               {0.025, 0.56},
               {0.012, 0.5},
               {0.012, 0.36},
               {0.03, 0.27},
               {0.03, 0.18}})},
      {"BL", "Bladder", 67, View::back,
       course({{0.012, 0.03},
               {0.015, 0.01},
               {0.02, 0.1},
               {0.03, 0.16},
               {0.03, 0.46},
               {0.015, 0.52},
               {0.05, 0.55},
               {0.045, 0.72},
               {0.05, 0.82},
               {0.055, 0.93},
               {0.07, 0.985}})},
      {"GB", "Gallbladder", 44, View::side,
       course({{0.045, 0.06},
               {0.0, 0.07},
               {-0.03, 0.03},
               {-0.045, 0.09},
               {-0.01, 0.17},
               {0.0, 0.35},
               {-0.02, 0.5},
               {0.0, 0.62},
               {0.0, 0.72},
               {0.0, 0.9},
               {0.07, 0.985}})},
      {"ST", "Stomach", 45, View::front,
       course({{0.02, 0.06},
               {0.04, 0.1},
               {0.03, 0.14},
               {0.06, 0.19},
               {0.06, 0.27},
               {0.035, 0.4},
               {0.06, 0.52},
               {0.07, 0.62},
               {0.055, 0.72},
               {0.055, 0.92},
               {0.045, 0.99}})},
      {"CV", "Conception Vessel", 24, View::front, course({{0.0, 0.53}, {0.0, 0.115}})},
      {"GV", "Governing Vessel", 28, View::back, course({{0.0, 0.52}, {0.0, 0.13}, {0.0, 0.004}})},
  };
  return all;
}

// Compares names exactly, case included, and gives nullptr for an unknown name. The pointer leads
// into the static list of channels(), so the caller must not delete it.
const Channel* findChannel(const QString& name) {
  for (const Channel& c : channels())
    if (c.name == name) return &c;
  return nullptr;
}

// Follows channelOrder rather than the list in channels(), so CV and GV are left out.
QStringList twelveChannels() {
  QStringList out;
  for (const QString& c : channelOrder) out << c;
  return out;
}

// Gives an empty string for a channel outside the twelve, such as CV.
QString sourcePoint(const QString& channel) {
  static const QHash<QString, QString> points = {{"LU", "9"}, {"PC", "7"},  {"HT", "7"},  {"SI", "4"},
                                                 {"TE", "4"}, {"LI", "4"},  {"SP", "3"},  {"LR", "3"},
                                                 {"KI", "3"}, {"BL", "64"}, {"GB", "40"}, {"ST", "42"}};
  return points.value(channel);
}

// The result is text because KI has "P" instead of a number; a caller that wants a number must
// check that the conversion worked, as prompts() does.
QString jingWellPoint(const QString& channel) {
  static const QHash<QString, QString> points = {{"LU", "11"}, {"PC", "9"},  {"HT", "9"},  {"SI", "1"},
                                                 {"TE", "1"},  {"LI", "1"},  {"SP", "1"},  {"LR", "1"},
                                                 {"KI", "P"},  {"BL", "67"}, {"GB", "44"}, {"ST", "45"}};
  return points.value(channel);
}

// Places use the same figure units as the channel courses, on the outline named by the entry's
// view. On the side view a positive x is towards the face, so Taiyang at 0.04 lies in front of the
// centre line and Anmian at -0.02 behind it.
const QList<ExtraPoint>& extraPoints() {
  static const QList<ExtraPoint> all = {
      {"Yintang", View::front, {0.0, 0.055}},     {"Taiyang", View::side, {0.04, 0.055}},
      {"Sishencong", View::back, {0.015, 0.012}}, {"Anmian", View::side, {-0.02, 0.085}},
      {"Bitong", View::front, {0.015, 0.075}},    {"Dingchuan", View::back, {0.02, 0.145}},
      {"Huatuojiaji", View::back, {0.02, 0.3}},   {"Yaoyan", View::back, {0.05, 0.45}},
      {"Zigong", View::front, {0.045, 0.47}},     {"Xiyan", View::front, {0.035, 0.71}},
      {"Lanwei", View::front, {0.06, 0.78}},      {"Dannang", View::side, {0.0, 0.76}},
      {"Baxie", View::front, {0.17, 0.555}},      {"Bafeng", View::front, {0.045, 0.985}},
      {"Shixuan", View::front, {0.185, 0.58}},    {"Sifeng", View::front, {0.175, 0.56}},
  };
  return all;
}

// Entry i of a point table belongs to channelOrder[i], so the tables and that array must keep the
// same order. Duplicates are kept: a point found in two tables comes out twice.
QList<EarPoint> earPoints() {
  QList<EarPoint> out = {{"Point Zero", {}}, {"Autonomic Point", {}}, {"Master Osc. Point", {}}};
  // The loop goes over addresses, which avoids copying the tables.
  for (const auto* table : {&point_tables::tonification, &point_tables::luo, &point_tables::sedation})
    for (int i = 0; i < kChannelCount; ++i) out << EarPoint{(*table)[i], channelOrder[i]};
  return out;
}

// "LU 9" becomes "LU_9" and "Autonomic Point" becomes "Autonomic_Point"; only the master
// oscillation label also loses its "_Point".
QString earPictureLabel(const QString& label) {
  QString p = label;
  p.replace(QLatin1Char(' '), QLatin1Char('_'));
  // The blanks are already underscores here, so the tests look for that form. "Master_Osc._Point"
  // first becomes "Master_Oscillation_Point", then "Master_Oscillation"; a label already spelled
  // out ends up the same.
  if (p.contains(QLatin1String("Master_Oscillation")) || p.contains(QLatin1String("Master_Osc."))) {
    p.replace(QLatin1String("Master_Osc."), QLatin1String("Master_Oscillation"));
    p.remove(QLatin1String("_Point"));
  }
  return p;
}

// These names have no blank between channel and number, unlike the ear labels. They stand in text
// order, so LU10 comes before LU5.
QStringList energyMovementPoints() {
  return {"BL58", "BL65", "BL67", "CV3", "GB13", "GB22", "GB37", "GB38", "GB43", "HT3", "HT5", "HT7",
          "HT9",  "KI1",  "KI3",  "KI4", "KI7",  "LI11", "LI2",  "LI6",  "LR2",  "LR4", "LR5", "LR8",
          "LU10", "LU5",  "LU7",  "LU9", "PC3",  "PC6",  "PC7",  "PC9",  "SI13", "SI3", "SI7", "SI8",
          "SP1",  "SP2",  "SP4",  "SP5", "ST3",  "ST40", "ST41", "ST45", "TE10", "TE3", "TE5"};
}

// Gives two methods times two sides times twelve channels, 48 prompts, then three exam openings
// and three single messages, 54 in all. The names must stay unique, because the sound table
// refuses a second row with the same name.
QList<Prompt> prompts() {
  // Letters are spoken one by one ("L U 9"); the prompt names follow the exam's point texts
  // (side letter, channel, number; "H" for the heart points 1 to 6).
  const auto spell = [](const QString& letters) {
    QStringList out;
    for (QChar c : letters) out << QString(c);
    return out.join(QLatin1Char(' '));
  };
  QList<Prompt> out;
  // Both lookups have the same signature, so one loop can call either through its address.
  for (const auto& pointOf : {&sourcePoint, &jingWellPoint}) {
    for (const QString& side : {QStringLiteral("L"), QStringLiteral("R")}) {
      for (const QString& channel : twelveChannels()) {
        const QString number = pointOf(channel);
        // A failed conversion gives 0, which would pass the test for 6 or less; the flag keeps a
        // lettered point such as "P" from being taken for a low number.
        bool isNumber = false;
        const int n = number.toInt(&isNumber);
        const QString spoken = channel == QLatin1String("HT") && isNumber && n <= 6 ? QStringLiteral("H") : channel;
        // For the left side, LU and "9" give the name "LLU9" and the words "Left. L U 9."; KI and
        // "P" give "LKIP" and "Left. K I P."
        out << Prompt{side + spoken + number,
                      (side == QLatin1String("L") ? QStringLiteral("Left. ") : QStringLiteral("Right. ")) +
                          spell(spoken) + QLatin1Char(' ') + number + QLatin1Char('.')};
      }
    }
  }
  // Splits the name into letters and digits: "LU11" gives "LU" and "11", spoken as "Beginning the
  // exam. Left. L U 11." The copies are needed because remove() changes the string it is called
  // on.
  for (const QString& point : {QStringLiteral("H1"), QStringLiteral("LU11"), QStringLiteral("LU9")}) {
    const QString letters = QString(point).remove(QRegularExpression(QStringLiteral("[0-9]")));
    const QString number = QString(point).remove(QRegularExpression(QStringLiteral("[A-Z]")));
    out << Prompt{QStringLiteral("BEGINNING_EXAM_L_") + point,
                  QStringLiteral("Beginning the exam. Left. ") + spell(letters) + QLatin1Char(' ') + number + '.'};
  }
  out << Prompt{"EXAM_COMPLETE", "The exam is complete."} << Prompt{"REMEASURE_SPLITS", "Measure the splits again."}
      << Prompt{"VOLUME_TEST", "Volume test."};
  return out;
}

}  // namespace vx::reference_assets
