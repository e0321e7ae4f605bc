#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "core/analysis_errors.h"
#include "core/graph/normelle.h"

using vx::Normelle;
using vx::ReadingMap;

namespace {

ReadingMap allReadings(int value) {
  ReadingMap map;
  map.values.fill(value);
  return map;
}

}  // namespace

// Every coefficient of the tables, compared with the published coefficient tables kept as a
// fixture ("| L-LU | 0.23003 / -0.001318855 | ..." rows under a "| point | "f10" | ..." header).
TEST(Normelle, CoefficientsMatchThePublishedTables) {
  QFile file(QStringLiteral(VX_CORE_FIXTURES "/normalisation_coefficients.md"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
  const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');

  const Normelle normelle;
  QStringList groups;
  int checked = 0;
  const QRegularExpression row(R"(^\| ([LR])-([A-Z]{2}) \|)");
  for (const QString& line : lines) {
    QStringList cells = line.split('|');
    if (cells.size() < 3) continue;
    cells = cells.mid(1, cells.size() - 2);
    for (QString& c : cells) c = c.trimmed();
    if (cells[0] == "point") {
      groups.clear();
      for (int i = 1; i < cells.size(); ++i) groups << QString(cells[i]).remove('"');
      continue;
    }
    const auto match = row.match(line);
    if (!match.hasMatch()) continue;
    const QString prefix = match.captured(1).toLower() + "_" + match.captured(2).toLower();
    ASSERT_EQ(cells.size() - 1, groups.size()) << line.toStdString();
    for (int g = 0; g < groups.size(); ++g) {
      const QStringList pair = cells[g + 1].split('/');
      ASSERT_EQ(pair.size(), 2) << line.toStdString();
      bool okInt = false, okAdj = false;
      const double intercept = pair[0].trimmed().toDouble(&okInt);
      const double slope = pair[1].trimmed().toDouble(&okAdj);
      ASSERT_TRUE(okInt && okAdj) << line.toStdString();
      const auto gotInt = normelle.coefficient(groups[g], prefix + "_int");
      const auto gotAdj = normelle.coefficient(groups[g], prefix + "_adj");
      ASSERT_TRUE(gotInt && gotAdj) << groups[g].toStdString() << " " << prefix.toStdString();
      EXPECT_EQ(*gotInt, intercept) << groups[g].toStdString() << " " << prefix.toStdString() << "_int";
      EXPECT_EQ(*gotAdj, slope) << groups[g].toStdString() << " " << prefix.toStdString() << "_adj";
      checked += 2;
    }
  }
  EXPECT_EQ(checked, 14 * 48);
  for (const QString& key : Normelle::groupKeys())
    EXPECT_TRUE(normelle.coefficient(key, u"r_st_adj")) << key.toStdString();
  EXPECT_FALSE(normelle.coefficient(u"f11", u"l_lu_int"));
  EXPECT_FALSE(normelle.coefficient(u"f10", u"l_xx_int"));
  EXPECT_FALSE(normelle.coefficient(u"f10", u"L_LU_int"));
  EXPECT_FALSE(normelle.coefficient(u"f10", u"l_lu_abc"));
}

TEST(Normelle, WorkedExamples) {
  const Normelle normelle;
  // Group f10, L-LU 100 at level 100: c = 0.0981445, r = 90.18555.
  ReadingMap hundred = allReadings(100);
  normelle.processExamValues(hundred, "5", "F");
  EXPECT_EQ(hundred.at(vx::LU, 0), 90);
  // Group m43, R-ST 100 at level 100.
  ReadingMap male = allReadings(100);
  normelle.processExamValues(male, "43", "M");
  EXPECT_EQ(male.at(vx::ST, 1), 102);

  // Every point uses the level taken before any reading changed: the same map with L-LU
  // changed alone gives the same R-ST.
  ReadingMap level = allReadings(100);
  normelle.processExamValues(level, "43", "m");
  EXPECT_EQ(level.at(vx::ST, 1), 102);

  const auto f10 = [&](const char* key) { return *normelle.coefficient(u"f10", QString::fromLatin1(key)); };
  // Below 6 is held to 6 (r about -6.05); above 200 to 200 (r about 207.2).
  EXPECT_EQ(Normelle::performNormelleCalc(3, f10("l_lu_int"), f10("l_lu_adj"), 60), 6);
  EXPECT_EQ(Normelle::performNormelleCalc(200, f10("l_st_int"), f10("l_st_adj"), 150), 200);
  EXPECT_EQ(Normelle::performNormelleCalc(100, f10("l_lu_int"), f10("l_lu_adj"), 100), 90);
  // Rounding half away from zero: 6.5 gives 7.
  EXPECT_EQ(Normelle::performNormelleCalc(7, 0.5, 0.0, 1.0), 7);
  EXPECT_EQ(Normelle::performNormelleCalc(7, 0.5, 0.0, 1.0 + 1e-12), 6);
}

TEST(Normelle, LevelIsTheMeanOfAllTwentyFourReadings) {
  const Normelle normelle;
  // Readings summing to 1440 (level 60) with L-LU 3: the clamp example through the whole map.
  ReadingMap map = allReadings(62);
  map.at(vx::LU, 0) = 3;
  map.at(vx::ST, 1) = 73;
  normelle.processExamValues(map, "10", "F");
  EXPECT_EQ(map.at(vx::LU, 0), 6);
}

TEST(Normelle, AgeBands) {
  // L-LU at level 100 for women: f10 90, f20 86, f62 82, f150 81.
  struct Case {
    const char* age;
    int expected;
  };
  const Case cases[] = {{"10", 90}, {"11", 86},  {"-3", 90},  {"0", 90},    {"62", 82},
                        {"63", 81}, {"150", 81}, {"400", 81}, {"20.9", 86}, {"10.5", 90}};
  const Normelle normelle;
  for (const auto& c : cases) {
    ReadingMap map = allReadings(100);
    normelle.processExamValues(map, c.age, "F");
    EXPECT_EQ(map.at(vx::LU, 0), c.expected) << c.age;
  }
  EXPECT_EQ(Normelle::groupIndex(43, u"f"), 3);
  EXPECT_EQ(Normelle::groupIndex(44, u"F"), 4);
  EXPECT_EQ(Normelle::groupIndex(70, u"M"), 13);
}

TEST(Normelle, UnknownGenderOrAgeTextFails) {
  const Normelle normelle;
  ReadingMap map = allReadings(100);
  EXPECT_THROW(normelle.processExamValues(map, "40", "X"), vx::MissingValueError);
  EXPECT_THROW(normelle.processExamValues(map, "forty", "F"), vx::NumberFormatError);
  EXPECT_EQ(map.values, allReadings(100).values);  // nothing changed by a failed call
}
