// The databases the build makes, here with a test key in an asset folder of the test build:
// encrypted, readable through DatabaseHelper from "assets/database/", and holding every picture,
// coordinate and prompt the application asks for.

#include <QFileInfo>
#include <QImageReader>
#include <QSet>

#include "body_reference_support.h"
#include "support/sqlcipher_tool.h"
#include "core/body_reference/jing_well_areas.h"
#include "core/graph/channels.h"
#include "core/treatment_derivation/point_tables.h"

using namespace vx;
using namespace vx::test;

namespace {

// Comes from the build's definitions, so that the tests open the files with the key they were made
// with.
const QByteArray generatedKey = VX_GENERATED_KEY;

class GeneratedDatabasesTest : public ReferenceTest {
protected:
  void SetUp() override {
    ReferenceTest::SetUp();
    // Set after the base's SetUp and before any helper is opened, so that the generated files are
    // the ones read.
    setAssetBundleRoot(QStringLiteral(VX_GENERATED_ASSETS));
    setDatabaseKey(generatedKey);
  }
  static QString file(const char* name) { return QStringLiteral(VX_GENERATED_ASSETS "/assets/database/") + name; }
  // Takes over the opening task and runs it to its end. A table that cannot be read gives an empty
  // set, so the callers' checks fail by name. The set drops duplicates, so its size counts
  // distinct names.
  QSet<QString> names(QCoro::Task<DatabaseHelper> open, const QString& table) {
    DatabaseHelper helper = run(std::move(open));
    QSet<QString> out;
    for (const QVariantMap& row : helper.readRows(table, {}).value_or(QList<QVariantMap>{}))
      out << row.value("name").toString();
    return out;
  }
};

// Every picture name the application asks for.
QStringList expectedPictures() {
  // Channels with their number of points. The sum is checked below, so a mistyped count is
  // reported here rather than as a puzzling missing picture.
  const QList<QPair<QString, int>> channels = {{"LU", 11}, {"PC", 9},  {"HT", 9},  {"SI", 19}, {"TE", 23},
                                               {"LI", 20}, {"SP", 21}, {"LR", 14}, {"KI", 27}, {"BL", 67},
                                               {"GB", 44}, {"ST", 45}, {"CV", 24}, {"GV", 28}};
  const QStringList genders{"Male", "Female"}, themes{"Dark", "Light"}, sides{"Left", "Right"};
  QStringList out;
  int points = 0;
  for (const auto& [channel, count] : channels) {
    points += count;
    for (const QString& g : genders)
      for (const QString& t : themes) {
        // Per channel this makes eight sided charts and four transparent ones, 12 in all, or 168
        // for the 14 channels.
        for (const QString& s : sides) out << "Channel" + g + t + s + "-" + channel;
        out << "Channel" + g + t + "Transparent-" + channel;
      }
    // Picture names have no space between channel and number: "Anatomy-LU9", whereas the
    // coordinates use "LU 9".
    for (int n = 1; n <= count; ++n) out << "Anatomy-" + channel + QString::number(n);
  }
  EXPECT_EQ(points, 361);
  for (const QString& channel : channelOrder) {
    for (const QString& g : genders) {
      for (const char* mode : {"Source", "JingWell", "Screening"})
        for (const QString& t : themes) out << "Measurement" + g + QLatin1String(mode) + t + "-" + channel;
      out << "Musculotendino" + g + "-" + channel;
    }
    out << "InternalPathways-" + channel;
  }
  for (const QString& g : genders)
    for (const QString& t : themes) out << "ChartJingWell" + g + t;
  QStringList earNames{"Point_Zero", "Autonomic_Point", "Master_Oscillation"};
  // The labels are copied before the change because replace() works in place: "LR 2" becomes
  // "LR_2". With the three fixed names, the total checked later calls for 39 ear names.
  for (const auto* table : {&point_tables::tonification, &point_tables::luo, &point_tables::sedation})
    for (const QString& label : *table) earNames << QString(label).replace(' ', '_');
  for (const QString& t : themes)
    for (const QString& s : sides)
      for (const QString& ear : earNames) out << "Auriculo" + t + s + "_" + ear;
  for (const QString& g : genders)
    for (const QString& t : themes)
      for (const QString& s : sides) out << "ExtraPoints" + g + t + s + "-Yintang";
  for (const char* p : {"BL58", "BL65", "BL67", "CV3", "GB13", "GB22", "GB37", "GB38", "GB43", "HT3", "HT5", "HT7",
                        "HT9",  "KI1",  "KI3",  "KI4", "KI7",  "LI11", "LI2",  "LI6",  "LR2",  "LR4", "LR5", "LR8",
                        "LU10", "LU5",  "LU7",  "LU9", "PC3",  "PC6",  "PC7",  "PC9",  "SI13", "SI3", "SI7", "SI8",
                        "SP1",  "SP2",  "SP4",  "SP5", "ST3",  "ST40", "ST41", "ST45", "TE10", "TE3", "TE5"})
    out << QStringLiteral("EnergyMovement-") + p;
  out << "Spine_bg";
  // Levels are padded to two digits, as in Spine_07_02. 25 levels by three degrees are 75
  // pictures, and the background makes 76.
  for (int i = 0; i <= 24; ++i)
    for (const char* degree : {"01", "02", "03"})
      out << QStringLiteral("Spine_%1_%2").arg(i, 2, 10, QLatin1Char('0')).arg(degree);
  return out;
}

QStringList expectedPrompts() {
  QStringList out;
  const QStringList source{"LU9", "PC7", "HT7", "SI4", "TE4", "LI4", "SP3", "LR3", "KI3", "BL64", "GB40", "ST42"};
  const QStringList jingWell{"LU11", "LI1", "PC9", "TE1", "HT9", "SI1", "SP1", "LR1", "ST45", "GB44", "KIP", "BL67"};
  // 24 points on two sides give 48 names, and the six below bring the list to 54.
  for (const char* side : {"L", "R"})
    for (const QString& point : source + jingWell) out << QLatin1String(side) + point;
  out << "BEGINNING_EXAM_L_H1"
      << "BEGINNING_EXAM_L_LU11"
      << "BEGINNING_EXAM_L_LU9"
      << "EXAM_COMPLETE"
      << "REMEASURE_SPLITS"
      << "VOLUME_TEST";
  return out;
}

TEST_F(GeneratedDatabasesTest, BothFilesAreEncryptedWithTheKey) {
  for (const char* name : {"Images_DB.dat", "snddb.dat"}) {
    SCOPED_TRACE(name);
    QFile f(file(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The length is given explicitly so that the closing zero byte belongs to the 16 compared; a
    // plain SQLite file starts with exactly these.
    EXPECT_NE(f.read(16), QByteArray("SQLite format 3\0", 16));
    // Where the command line tool is not installed, the header check above is all that is tested.
    if (!QFileInfo::exists("/usr/bin/sqlcipher")) continue;
    const QString table = QString(name) == "snddb.dat" ? "sound" : "PointCoords";
    EXPECT_TRUE(
        vx::test::runSqlcipherTool(file(name), "PRAGMA key = '" + generatedKey + "';\n.tables\n").contains(table));
    // A missing table name alone would also fit a tool that printed nothing, so the error text is
    // checked as well.
    const QString withoutKey = vx::test::runSqlcipherTool(file(name), ".tables\n");
    EXPECT_FALSE(withoutKey.contains(table));
    EXPECT_TRUE(withoutKey.contains("not a database")) << withoutKey.toStdString();
  }
}

TEST_F(GeneratedDatabasesTest, HoldEveryPictureAsPngWithChartsTwoThousandFortyEightWide) {
  const QSet<QString> stored = names(ImageSelector::getDatabaseHelper(), "Images");
  const QStringList expected = expectedPictures();
  // The terms follow the order of the blocks in expectedPictures and add up to 1000. This guards
  // the expected list itself; the database may hold further pictures.
  EXPECT_EQ(expected.size(), 2 * 2 * 2 * 14 + 2 * 2 * 14 + 361 + 144 + 24 + 12 + 4 + 4 * 39 + 8 + 47 + 76);
  for (const QString& name : expected) EXPECT_TRUE(stored.contains(name)) << name.toStdString();

  DatabaseHelper helper = run(ImageSelector::getDatabaseHelper());
  const auto rows = helper.readRows("Images", {});
  ASSERT_TRUE(rows);
  // Goes through every stored row, not just the expected names, so an extra picture must be a PNG
  // too.
  for (const QVariantMap& row : *rows) {
    const QString name = row.value("name").toString();
    QByteArray bytes = row.value("image").toByteArray();
    ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n")) << name.toStdString();
    EXPECT_EQ(row.value("extension"), "png");
    if (name.startsWith("Channel") || name.startsWith("ChartJingWell")) {
      QBuffer buffer(&bytes);
      // Reads the size from the picture's header, without decoding the full chart.
      QImageReader reader(&buffer, "png");
      EXPECT_EQ(reader.size().width(), 2048) << name.toStdString();
      // Every clickable area of the jing-well chart lies on its picture.
      if (name.startsWith("ChartJingWell")) {
        // The areas are computed from the width alone, so this also proves that the picture is
        // tall enough for them.
        for (const auto& [point, area] : vx::jingWellAreas(reader.size().width()))
          EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(reader.size())).contains(area)) << point.toStdString();
      }
    }
  }
}

TEST_F(GeneratedDatabasesTest, EveryPointSitsOnItsChartAndLeftPointsOnTheMirror) {
  DatabaseHelper helper = run(ImageSelector::getDatabaseHelper());
  const auto rows = helper.readRows("PointCoords", {});
  ASSERT_TRUE(rows);
  // Twice the 361 points that expectedPictures sums up, 722 rows.
  EXPECT_EQ(rows->size(), 2 * 361);
  for (const QVariantMap& row : *rows) {
    const double x = row.value("center_x").toDouble(), y = row.value("center_y").toDouble();
    EXPECT_TRUE(x > 0 && x < 2048 && y > 0 && y < 2048) << row.value("point_name").toString().toStdString();
    // The part before the space: "LU 5" has to refer to the base image "LU".
    EXPECT_EQ(row.value("base_image_name"), row.value("point_name").toString().section(' ', 0, 0));
    EXPECT_GT(row.value("zoom_level").toDouble(), 100);
  }
  // The stored centre is the middle of the point's mark on the chart of either side.
  const ImageSelector selector;
  for (const char* side : {"Right", "Left"}) {
    SCOPED_TRACE(side);
    // The same point is asked for on both sides, so the returned centre has to fit the picture
    // returned with it.
    const PointCoord coord = run(selector.selectPoint("F", false, side, "LU 5", false, "Dark", false));
    ASSERT_TRUE(coord.image && coord.image->image);
    EXPECT_EQ(coord.image->name, QStringLiteral("ChannelFemaleDark%1-LU").arg(side));
    const QImage chart = QImage::fromData(*coord.image->image);
    // Checks coordinate and drawing together: a left chart with the right side's centre would be
    // sampled at a different spot. Rounding picks the nearest pixel for a fractional centre.
    const QColor mark = chart.pixelColor(int(std::lround(*coord.center_x)), int(std::lround(*coord.center_y)));
    EXPECT_EQ(mark, QColor(0x1f, 0x77, 0xb4));
  }
}

TEST_F(GeneratedDatabasesTest, HoldEveryPromptAsWav) {
  const QSet<QString> stored = names(SoundSelector::getDatabaseHelper(), "sound");
  const QStringList expected = expectedPrompts();
  EXPECT_EQ(expected.size(), 54);
  // Equal sizes, together with finding each expected name below, mean that there is no prompt
  // beyond the list.
  EXPECT_EQ(stored.size(), expected.size());
  const SoundSelector selector;
  for (const QString& name : expected) {
    SCOPED_TRACE(name.toStdString());
    const ReferenceSound sound = run(selector.getSound(name));
    ASSERT_TRUE(sound.data);
    // A WAV file starts with "RIFF", then four bytes of length, then "WAVE" at offset 8.
    EXPECT_TRUE(sound.data->startsWith("RIFF"));
    EXPECT_EQ(sound.data->mid(8, 4), "WAVE");
  }
}

}  // namespace
