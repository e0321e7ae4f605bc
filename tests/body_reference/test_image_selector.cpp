/*
 * Checks how a point request becomes coordinates plus a picture, and how the resulting records
 * pass through JSON. The selector tests run on a small store of pictures and coordinate rows that
 * the fixture writes before each test, and two helpers run one request to its end and hand back
 * the record. A request goes from point name to row, from row to picture name, and from there to
 * bytes and size, so many cases assert the picture name that comes out. Failures arrive as typed
 * exceptions, compared by message where the wording matters. The JSON test at the end uses neither
 * fixture nor store.
 */
#include <QImageReader>

#include "body_reference_support.h"
#include "core/analysis_errors.h"
#include "core/body_reference/reference_data_error.h"
#include "pictures.h"

using namespace vx;
using namespace vx::test;
using reference_assets::Picture;
using reference_assets::PointRow;

namespace {

class ImageSelectorTest : public ReferenceTest {
protected:
  void SetUp() override {
    ReferenceTest::SetUp();
    // Every picture a case below asks for, small; and the coordinate rows, numbers stored the
    // ways a database may hold them.
    QList<Picture> pictures;
    // Each name must match the name a case expects to the letter. What is absent counts too: no
    // male channel chart exists in the Light theme, and the missing-picture case depends on that.
    for (const char* name :
         {"ChannelMaleDarkLeft-LU", "ChannelMaleDarkRight-LU", "ChannelMaleDarkRight-XX 1", "ChannelMaleDarkRight-BAD",
          "AuriculoLightLeft_Master_Oscillation", "MeasurementFemaleJingWellDark-KI", "Anatomy-LU9",
          "ExtraPointsMaleLightRight-Yintang", "ChannelFemaleDarkTransparent-LU"})
      pictures << Picture{name, smallPng(8, 6)};
    pictures << Picture{"Small", smallPng(37, 23)}
             << Picture{"Photo", encoded(QImage(40, 30, QImage::Format_RGB32), "JPG"), "jpg"}
             << Picture{"Corrupt", smallPng(37, 23).left(60)};
    // The fifth to seventh values come back as center_x, center_y and zoom_level. "NO X" leaves
    // center_x null and "TEXT X" stores text there, so one row tests a missing value and the other
    // a wrong type.
    writeImages(pictures, {PointRow{"LU 9", "M", "LU", "body", 500, 700.5, 200, 60, 60},
                           PointRow{"NO X", "M", "BAD", "body", {}, 10, 100, 0, 0},
                           PointRow{"TEXT X", "M", "BAD", "body", "500px", 10, 100, 0, 0}});
  }

  PointCoord select(const QString& gender, bool isExtra, const QString& side, const QString& point, bool anatomy,
                    const QString& theme, bool withEmptyPoint, SelectPointOptions options = {}) {
    return run(ImageSelector().selectPoint(gender, isExtra, side, point, anatomy, theme, withEmptyPoint, options));
  }
  ReferenceImage image(const QString& name) { return run(ImageSelector().getReferenceImage(name)); }
};

TEST_F(ImageSelectorTest, AnEmptyPointNameSendsNoQueryAndGivesAnEmptyPlacement) {
  const DatabaseHelper helper = run(ImageSelector::getDatabaseHelper());
  countQueries(helper, "PointCoords");
  // Comparing with a default-built PointCoord covers all compared fields at once, the picture
  // included. The query count is read before the second lookup, which would raise it.
  EXPECT_EQ(select("M", false, "Right", "", false, "Dark", false), PointCoord{});
  EXPECT_EQ(queries(), 0);
  select("M", false, "Right", "LU 9", false, "Dark", false);
  EXPECT_EQ(queries(), 1);  // the counter sees a lookup when there is one
}

TEST_F(ImageSelectorTest, PlacesAStoredPointOnTheChartOfItsSide) {
  struct Case {
    QString side;
    double centerX;
    QString picture;
  };
  // The stored center_x belongs to the right-hand chart. The left one mirrors it across a width of
  // 2048, so 500 becomes 2048 - 500 = 1548, while center_y stays 700.5 on both sides.
  for (const Case& c : {Case{"Left", 1548, "ChannelMaleDarkLeft-LU"}, Case{"Right", 500, "ChannelMaleDarkRight-LU"}}) {
    SCOPED_TRACE(c.side.toStdString());
    const PointCoord coord = select("M", false, c.side, "LU 9", false, "Dark", false);
    EXPECT_EQ(coord.center_x, c.centerX);
    EXPECT_EQ(coord.center_y, 700.5);
    EXPECT_EQ(coord.zoom_level, 200.0);
    EXPECT_EQ(coord.point_name, "LU 9");
    // The chart is named after the row's base name and not after the point, which is how "LU 9"
    // ends up on the "-LU" picture.
    EXPECT_EQ(coord.base_image_name, "LU");
    ASSERT_TRUE(coord.image);
    EXPECT_EQ(coord.image->name, c.picture);
    // 8 is the real width of the stored PNG; the 2048 used for mirroring is a separate coordinate
    // width and must not leak in here.
    EXPECT_EQ(coord.image->width, 8.0);
  }
  EXPECT_TRUE(log->lines.isEmpty()) << log->lines.join('\n').toStdString();
}

// Without a row the point's own name stands in as base name, so the picture name ends in "-XX 1".
// point_name stays unset, which lets a caller tell this fallback from a stored point. The message
// goes to the local log alone.
TEST_F(ImageSelectorTest, APointWithoutARowGetsTheDefaultsAndOneLocalErrorLine) {
  const PointCoord coord = select("M", false, "Right", "XX 1", false, "Dark", false);
  EXPECT_EQ(coord.base_image_name, "XX 1");
  EXPECT_EQ(coord.gender, "M");
  EXPECT_EQ(coord.center_x, 0.0);
  EXPECT_EQ(coord.center_y, 0.0);
  EXPECT_EQ(coord.zoom_level, 100.0);
  EXPECT_EQ(coord.target_width, 0.0);
  EXPECT_EQ(coord.target_height, 0.0);
  EXPECT_EQ(coord.point_name, std::nullopt);
  ASSERT_TRUE(coord.image);
  EXPECT_EQ(coord.image->name, "ChannelMaleDarkRight-XX 1");
  EXPECT_EQ(log->lines, QStringList{"ERROR: No point 'XX 1' found. Gender: 'M'. Falling back to no point logic."});
  EXPECT_TRUE(remote.logs.isEmpty());
}

TEST_F(ImageSelectorTest, ChoosesTheEarAnatomyExtraMeasurementAndOverlayPictures) {
  struct Case {
    const char* what;
    QString gender, side, point, theme;
    bool isExtra, anatomy;
    SelectPointOptions options;
    QString picture;
  };
  // The expected names show which inputs count in each branch. The ear picture ignores gender, the
  // anatomy picture keeps only the point name without its space, and the overlay puts
  // "Transparent" where the side would stand. KI has the extra, anatomy and overlay flags all set,
  // so its branch has to be decided before those three.
  const Case cases[] = {
      {"ear point",
       "M",
       "Left",
       "Master Osc. Point",
       "Light",
       false,
       false,
       {.isAuricular = true},
       "AuriculoLightLeft_Master_Oscillation"},
      {"KI whatever the flags",
       "F",
       "Left",
       "KI",
       "Dark",
       true,
       true,
       {.transparentImage = true},
       "MeasurementFemaleJingWellDark-KI"},
      {"anatomy", "M", "Right", "LU 9", "Dark", false, true, {}, "Anatomy-LU9"},
      {"extra point", "M", "Right", "Yintang", "Light", true, false, {}, "ExtraPointsMaleLightRight-Yintang"},
      {"overlay",
       "F",
       "Left",
       "LU",
       "Dark",
       false,
       false,
       {.transparentImage = true},
       "ChannelFemaleDarkTransparent-LU"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PointCoord coord = select(c.gender, c.isExtra, c.side, c.point, c.anatomy, c.theme, false, c.options);
    ASSERT_TRUE(coord.image);
    EXPECT_EQ(coord.image->name, c.picture);
  }
  // Ear and extra points look no coordinates up; the defaults stand, mirrored on the left.
  EXPECT_EQ(select("M", false, "Left", "Master Osc. Point", false, "Light", false, {.isAuricular = true}).center_x,
            2048.0);
}

TEST_F(ImageSelectorTest, AMissingPictureFailsTheRequest) {
  EXPECT_EQ(failureOf<ReferenceDataError>([&] { image("Nowhere"); }), "No image 'Nowhere' found.");
  // The row for LU 9 exists and its Dark chart is stored, but the Light one is not. The request
  // has to fail and not fall back to the other theme.
  EXPECT_EQ(failureOf<ReferenceDataError>([&] { select("M", false, "Right", "LU 9", false, "Light", false); }),
            "No image 'ChannelMaleLightRight-LU' found.");
}

TEST_F(ImageSelectorTest, ACoordinateThatIsMissingOrNotANumberFailsInsteadOfPlacingThePoint) {
  // Mirroring subtracts from center_x, so the left side cannot do without it. No left-hand BAD
  // picture is stored either, so this error type also shows that the placement fails before the
  // picture is looked up.
  EXPECT_EQ(failureOf<MissingValueError>([&] { select("M", false, "Left", "NO X", false, "Dark", false); }),
            "Point 'NO X' (gender 'M') has no center_x to place it on the left side.");
  // On the right side nothing needs the missing value.
  EXPECT_EQ(select("M", false, "Right", "NO X", false, "Dark", false).center_x, std::nullopt);
  // Text in a number column is refused on both sides, even on the right, where no arithmetic is
  // done with it. Only the exception type is fixed, not its wording.
  for (const char* side : {"Left", "Right"}) {
    SCOPED_TRACE(side);
    EXPECT_FALSE(failureOf<JsonTypeError>([&] { select("M", false, side, "TEXT X", false, "Dark", false); }).isEmpty());
  }
}

TEST_F(ImageSelectorTest, MeasuresTheFirstFrameAndReportsTheDecodersError) {
  EXPECT_EQ(image("Small").width, 37.0);
  EXPECT_EQ(image("Small").height, 23.0);
  const ReferenceImage photo = image("Photo");
  EXPECT_EQ(photo.width, 40.0);
  EXPECT_EQ(photo.height, 30.0);
  EXPECT_EQ(photo.extension, "jpg");

  // The same 60 bytes as the stored "Corrupt" picture: the PNG signature and header chunk survive,
  // the pixel data does not. Decoding them here gives the expected message from the Qt in use,
  // with no text written into the test.
  QByteArray corrupt = smallPng(37, 23).left(60);
  QBuffer buffer(&corrupt);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // The read has to come first, because the reader has no decoding error to report until a read
  // has failed.
  ASSERT_TRUE(reader.read().isNull());
  EXPECT_EQ(failureOf<ReferenceDataError>([&] { image("Corrupt"); }), reader.errorString());
}

// An unopenable store gives the same message as an unknown picture. If the failed open were
// remembered, the second request would still fail after the file is back.
TEST_F(ImageSelectorTest, AFailedOpenIsTriedAgainByTheNextRequest) {
  const QString file = QDir(databaseFolder()).filePath("Images_DB.dat");
  ASSERT_TRUE(QFile::rename(file, file + ".away"));
  EXPECT_EQ(failureOf<ReferenceDataError>([&] { image("Small"); }), "No image 'Small' found.");
  ASSERT_TRUE(QFile::rename(file + ".away", file));
  EXPECT_EQ(image("Small").width, 37.0);
}

TEST(ReferenceRecords, JsonCarriesBytesAsNumbersAndReadsStoredNumbersAsReals) {
  // The explicit length 3 is needed because the data starts with a zero byte, which would end a
  // plain C string at once. The byte 0xff must come out as 255 and not as a negative number.
  const ReferenceImage picture{QByteArray("\x00\x7f\xff", 3), "Spine_bg", "png", 600, 1600};
  const Json json = picture.toJson();
  EXPECT_EQ(json.dump(), R"({"image":[0,127,255],"name":"Spine_bg","extension":"png"})");
  ReferenceImage back = ReferenceImage::fromJson(json);
  EXPECT_EQ(back.image, picture.image);
  EXPECT_EQ(back.width, std::nullopt);  // the size is not part of the JSON

  // 500 is written as an integer and has to be read as the real 500.0. A null "image" inside the
  // picture means no bytes, while the picture record itself is still there.
  const PointCoord coord = PointCoord::fromJson(json::parse(std::string_view(
      R"({"point_name":"LU 9","center_x":500,"zoom_level":150.5,"image":{"image":null,"name":"x","extension":"png"}})")));
  EXPECT_EQ(coord.center_x, 500.0);
  EXPECT_EQ(coord.zoom_level, 150.5);
  ASSERT_TRUE(coord.image);
  EXPECT_EQ(coord.image->image, std::nullopt);
  EXPECT_EQ(PointCoord::fromJson(coord.toJson()), coord);
  // Bytes travel only as an array of numbers, so a string in their place is a type error and not
  // something to decode.
  EXPECT_THROW(ReferenceImage::fromJson(json::parse(std::string_view(R"({"image":"AAE=","name":"x"})"))),
               JsonTypeError);
}

}  // namespace
