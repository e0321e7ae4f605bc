/*
 * Builds the reference charts of acupuncture points and finds them by name. makeCharts fills an
 * ordered list of names and chart data, charts() keeps the one copy made at its first call, and
 * chart() searches that copy and hands out a pointer into it. Callers share the same read-only
 * data, so a chart has to be complete when makeCharts returns. The name is the lookup key; a
 * title, where given, is separate text.
 */
#include "utils/constants/globals.h"

namespace vx {
namespace {

using Rows = QList<std::pair<QString, QStringList>>;

// Each chart sets just the members it needs, in the order title, rowCount, headers, rows.
// Designated initialisers must follow the declaration order, and members left out keep their
// defaults. A row pairs a label with its list of point texts.
QList<std::pair<QString, AppChartData>> makeCharts() {
  QList<std::pair<QString, AppChartData>> charts;
  // The first header belongs to the row's label and the other two to its points in order, so "TE
  // 8" is the Group Luo of "3 Arm Yang". "GB 35/GB 39" is a single text naming two points, which
  // keeps the list at two entries.
  charts.append({QStringLiteral("Group Points"),
                 {.rowCount = 4,
                  .headers = QStringList{"Group", "Group Luo", "Muscle Meridian"},
                  .rows = Rows{{"3 Arm Yang", {"TE 8", "GB 13"}},
                               {"3 Arm Yin", {"PC 5", "GB 22"}},
                               {"3 Leg Yang", {"GB 35/GB 39", "SI 18/ST 3"}},
                               {"3 Leg Yin", {"SP 6", "CV 3"}}}}});
  // Registered with default data, so looking it up gives a non-null pointer, unlike an unknown
  // name.
  charts.append({QStringLiteral("Jing-Well"), {}});
  // rowCount is set by hand and is not the number of entries: it is 4 for the eight here, and 5
  // for the ten of "Windows Of The Sky".
  charts.append({QStringLiteral("Influential Points"),
                 {.rowCount = 4,
                  .rows = Rows{{"Zang", {"LR 13"}},
                               {"Fu", {"CV 12"}},
                               {"Qi", {"CV 17"}},
                               {"Blood", {"BL 17"}},
                               {"Sinews", {"GB 34"}},
                               {"Vessels", {"LU 9"}},
                               {"Bones", {"BL 11"}},
                               {"Marrow", {"GB 39"}}}}});
  // Lookup needs "Four Seas"; asking chart() for the title "The Four Seas" gives null. The point
  // lists run from two to four texts, and a text may carry a remark, as in "ST 30 (upper point)".
  charts.append({QStringLiteral("Four Seas"),
                 {.title = QStringLiteral("The Four Seas"),
                  .rowCount = 4,
                  .rows = Rows{{"Sea of Qi", {"ST 9", "CV 17", "GV 15", "GV 14"}},
                               {"Sea of Blood", {"BL 11", "ST 37", "ST 38"}},
                               {"Sea of Water And Grain", {"ST 30 (upper point)", "ST 36 (lower point)"}},
                               {"Sea of Marrow", {"GV 20", "GV 16"}}}}});
  charts.append({QStringLiteral("Windows Of The Sky"),
                 {.title = QStringLiteral("Windows Of The Sky Points"),
                  .rowCount = 5,
                  .rows = Rows{{"Renying", {"ST 9"}},
                               {"Futu", {"LI 18"}},
                               {"Tianyou", {"TE 16"}},
                               {"Tianzhu", {"BL 10"}},
                               {"Tianfu", {"LU 3"}},
                               {"Tiantu", {"CV 22"}},
                               {"Tianchuang", {"SI 16"}},
                               {"Tiarong", {"SI 17"}},
                               {"Fengfu", {"GV 16"}},
                               {"Tianchi", {"PC 1"}}}}});
  // Commas are part of a label: "Heart, Chest, and Epigastrium" is one entry.
  charts.append({QStringLiteral("Command Points"),
                 {.rowCount = 3,
                  .rows = Rows{{"Abdomen", {"ST 36"}},
                               {"Lumbar Region", {"BL 40"}},
                               {"Head and Posterior Neck", {"LU 7"}},
                               {"Face and Mouth", {"LI 4"}},
                               {"Heart, Chest, and Epigastrium", {"PC 6"}},
                               {"Fainting and Collapse", {"GV 25"}}}}});
  // The eight vessels form four pairs with master and coupled point swapped: Ren Mai has LU 7 and
  // KI 6, Yinqiao Mai KI 6 and LU 7. A change to one row therefore needs the mirrored change in
  // its partner.
  charts.append({QStringLiteral("Confluent Points"),
                 {.rowCount = 8,
                  .headers = QStringList{"Extraordinary Vessel", "Master Point", "Coupled Point"},
                  .rows = Rows{{"Ren Mai (Conception Vessel)", {"LU 7", "KI 6"}},
                               {"Du Mai (Governing Vessel)", {"SI 3", "BL 62"}},
                               {"Chong Mai (Thrusting Vessel)", {"SP 4", "PC 6"}},
                               {"Dai Mai (Girdle Vessel)", {"GB 41", "TE 5"}},
                               {"Yinqiao Mai (Yin Heel Vessel)", {"KI 6", "LU 7"}},
                               {"Yangqiao Mai (Yang Heel Vessel)", {"BL 62", "SI 3"}},
                               {"Yinwei Mai (Yin Linking Vessel)", {"PC 6", "SP 4"}},
                               {"Yangwei Mai (Yang Linking Vessel)", {"TE 5", "GB 41"}}}}});
  charts.append({QStringLiteral("Horary"), {}});
  charts.append({QStringLiteral("5 Elements Yin Points"), {}});
  charts.append({QStringLiteral("5 Elements Yang Points"), {}});
  // The labels are in alphabetical order by hand, as nothing here sorts them; a new entry has to
  // be put in its place. Lists hold one to five points, and a point may recur under several
  // labels, as LU 9 does under "Pulse" and "Throat".
  charts.append({QStringLiteral("Cardinal Points"),
                 {.rowCount = 25,
                  .rows = Rows{{"Abdomen, Lower", {"SP 6", "CV 6"}},
                               {"Abdomen, Upper", {"ST 36", "CV 12"}},
                               {"Anxiety With Palpitations", {"HT 7"}},
                               {"Arm", {"LI 11", "TE 5"}},
                               {"Blood & Blood Chemistry", {"BL 17"}},
                               {"Blood Pressure", {"LR 3"}},
                               {"Blood Sugar (diabetes)", {"SP 10"}},
                               {"Blood Vessels", {"LU 9"}},
                               {"Bone Marrow", {"GB 39"}},
                               {"Bones", {"BL 11"}},
                               {"Cerebral Disorders", {"GB 20", "GV 20"}},
                               {"Chest & Digestion", {"PC 6"}},
                               {"Ear", {"TE 5", "LI 4"}},
                               {"Emotions", {"HT 7"}},
                               {"Endocrine System", {"CV 5"}},
                               {"Energy, Deficient", {"CV 6", "ST 36"}},
                               {"Energy, Excess", {"GV 14"}},
                               {"Energy, Master", {"ST 36"}},
                               {"Face & Head", {"LI 4"}},
                               {"Fever", {"LI 11"}},
                               {"Hand", {"TE 5"}},
                               {"Immune System", {"GV 4"}},
                               {"Low back, Sacrum & Leg", {"BL 54"}},
                               {"Lymphatics", {"LR 2"}},
                               {"Malpositioned Fetus", {"BL 67"}},
                               {"Master Associated (Shu)", {"KI 27"}},
                               {"Master Luo", {"SP 21"}},
                               {"Memory, Mental, Cerebral", {"GV 20", "LI 4", "GB 20"}},
                               {"Motion Sickness", {"PC 6"}},
                               {"Muscles & Tendons", {"GB 34"}},
                               {"Neck", {"LU 7", "TE 5"}},
                               {"Nervous System", {"LR 3"}},
                               {"Nervous System, Parasympathetic", {"ST 36", "SP 6"}},
                               {"Nervous System, Sympathetic", {"GV 20"}},
                               {"Neurological Confusion", {"KI 27"}},
                               {"Organs, Fu (Yang)", {"CV 12"}},
                               {"Organs, Sexual", {"SP 6"}},
                               {"Pulse", {"LU 9"}},
                               {"Respiration Center", {"CV 17"}},
                               {"Respiratory System", {"LU 5"}},
                               {"Scapula", {"SI 11"}},
                               {"Shoulder", {"ST 38", "ST 37", "SI 11"}},
                               {"Skin", {"GV 20", "LU 9", "LU 11", "LI 11", "SP 6"}},
                               {"Throat", {"LU 9"}},
                               {"Unconsciousness", {"GV 26"}},
                               {"Upper back, Leg & Foot", {"BL 60"}},
                               {"Weakness & Pain, General", {"SP 21"}}}}});
  return charts;
}

}  // namespace

const QList<std::pair<QString, AppChartData>>& AppConstant::charts() {
  // Built once, even if several threads make the first call together, and not changed afterwards,
  // so pointers into it stay good until the program's statics are destroyed.
  static const QList<std::pair<QString, AppChartData>> all = makeCharts();
  return all;
}

const AppChartData* AppConstant::chart(const QString& name) {
  // The binding must stay a reference: with a copy, &data would point at a loop variable that is
  // gone after the return. The comparison is exact, including case, and the first match wins if a
  // name is repeated.
  for (const auto& [key, data] : charts())
    if (key == name) return &data;
  return nullptr;
}

}  // namespace vx
