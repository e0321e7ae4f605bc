#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include "fault_rules.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/body_reference/image_selector.h"
#include "database_writer.h"
#include "utils/sqlite/database_settings.h"
#include "support/log_capture.h"
#include "graphing_fixture.h"
#include "providers/body_reference_provider.h"
#include "providers/channel_info_popover_provider.h"
#include "providers/current_section_provider.h"
#include "providers/graphing_current_type_provider.h"
#include "providers/route_names.h"
#include "views/screens/patient/graph/painting/point_image_painter.h"
#include "views/screens/patient/graph/popovers/bullet_list.h"
#include "views/screens/patient/graph/popovers/channel_info_popover.h"
#include "views/screens/patient/point/point_image_canvas.h"
#include "views/screens/patient/point/point_preview_popover.h"
#include "views/shared/text/app_text.h"

namespace vx::test {
namespace {

using views::PointImageData;
using views::popovers::ChannelInfoPopover;

// A picture record of 400 by 400 pixels: a 200 by 200 drawing shows it at half size.
PointCoord coordAt(std::optional<double> targetWidth) {
  PointCoord coord;
  // Positions and sizes are in the picture's own pixels; the painter scales them to the drawing.
  coord.center_x = 100;
  coord.center_y = 50;
  coord.target_width = targetWidth;
  coord.target_height = 10;
  // The record has a size but no picture bytes, which is enough to work out the scale. Tests that
  // need something to decode fill in the bytes themselves.
  coord.image = ReferenceImage{.image = std::nullopt, .name = "chart", .extension = "png", .width = 400, .height = 400};
  return coord;
}

TEST(PointImagePainterTest, TheMarkerSitsOnTheTargetAtThePictureScaleWithAWhiteRim) {
  const PointCoord coord = coordAt(20);
  // With no picture given, only the marker is painted, so the pixels below belong to the marker or
  // to the black ground.
  const views::PointImagePainter painter(nullptr, &coord);
  EXPECT_DOUBLE_EQ(views::PointImagePainter::scaleFor(&coord, QSizeF(200, 200)), 0.5);
  const auto marker = painter.marker(QSizeF(200, 200));
  ASSERT_TRUE(marker);
  // The centre lies half a target height below center_y: x is 100 * 0.5 = 50 and y is (50 + 10 /
  // 2) * 0.5 = 27.5. The radius is half the scaled width, 20 * 0.5 / 2 = 5.
  EXPECT_EQ(marker->centre, QPointF(50, 27.5));
  EXPECT_DOUBLE_EQ(marker->radius, 5);

  // Painted eight times larger, so that the rim's outer half is two pixels wide.
  QImage image(1600, 1600, QImage::Format_ARGB32);
  image.fill(Qt::black);
  {
    QPainter p(&image);
    p.scale(8, 8);
    painter.paint(p, QSizeF(200, 200));
  }
  // At eight times the size the centre is at (400, 220) and the radius is 40. So 38 to the right
  // is still green fill, 41 falls in the rim's outer half from 40 to 42, and 50 is past the
  // marker.
  EXPECT_EQ(image.pixelColor(400, 220), QColor(0x00, 0xFF, 0x00));
  EXPECT_EQ(image.pixelColor(400 + 38, 220), QColor(0x00, 0xFF, 0x00));
  const QColor rim = image.pixelColor(400 + 41, 220);
  // The fill has no red and no blue, so high values of both tell the white rim from it. A lower
  // bound is used because the edge may be blended with its surroundings.
  EXPECT_GT(rim.red(), 150) << rim.name().toStdString();
  EXPECT_GT(rim.blue(), 150) << rim.name().toStdString();
  EXPECT_EQ(image.pixelColor(400 + 50, 220), QColor(Qt::black));
}

TEST(PointImagePainterTest, NoTargetWidthDrawsNoMarkerAndNoPictureRecordDrawsUnscaled) {
  const PointCoord coord = coordAt(std::nullopt);
  // Without a width there is no radius, so no marker is returned at all, and paint has to cope
  // with that.
  EXPECT_FALSE(views::PointImagePainter(nullptr, &coord).marker(QSizeF(200, 200)));
  QImage image(200, 200, QImage::Format_ARGB32);
  image.fill(Qt::black);
  {
    QPainter p(&image);
    views::PointImagePainter(nullptr, &coord).paint(p, QSizeF(200, 200));
  }
  // Every fifth pixel each way gives 1,600 samples instead of 40,000, close enough together to hit
  // a marker of the size used above.
  for (int y = 0; y < 200; y += 5)
    for (int x = 0; x < 200; x += 5) ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
  PointCoord bare = coordAt(20);
  bare.image.reset();
  // Without a record there is no picture size to scale by, so the factor is 1 and the marker stays
  // at (100, 50 + 10 / 2).
  EXPECT_DOUBLE_EQ(views::PointImagePainter::scaleFor(&bare, QSizeF(200, 200)), 1);
  EXPECT_EQ(views::PointImagePainter(nullptr, &bare).marker(QSizeF(200, 200))->centre, QPointF(100, 55));
}

TEST(PointPreviewSizeTest, TheCanvasFollowsTheWindow) {
  // Both windows are equally wide, so the drop from 600 to 575 comes from the height alone.
  EXPECT_DOUBLE_EQ(views::PointPreviewPopover::canvasSize(QSize(1600, 900)), 600);
  EXPECT_DOUBLE_EQ(views::PointPreviewPopover::canvasSize(QSize(1600, 700)), 575);
}

class PopoverTest : public GraphingTest {
protected:
  void SetUp() override {
    GraphingTest::SetUp();
    // The build's assets with an image database of our own: the channel pictures the pop-over
    // asks for (the kidney's internal pathways besides), the jing-well chart and two points' charts
    // and places, each picture a small square.
    QList<reference_assets::Picture> pictures;
    // A channel's picture is named after its first point's chart, or after that point when it has
    // no place.
    for (const char* name : {"LU", "PC", "HT", "SI", "TE", "LI", "SP", "LR", "KI", "BL", "GB", "ST"})
      for (const QString& chart : {QString("%1 1"), QString("%1")})
        pictures.append({"ChannelFemaleLightTransparent-" + chart.arg(name), pictureBytes(Qt::darkCyan)});
    for (const char* name :
         {"InternalPathways-KI", "ChartJingWellFemaleLight", "ChannelFemaleLightLeft-LU", "ChannelFemaleLightLeft-KI",
          "Anatomy-KI3", "EnergyMovement-KI3", "EnergyMovement-LU1", "AuriculoLightLeft_Shen_Men"})
      pictures.append({name, pictureBytes(Qt::darkMagenta)});
    // Only these two points get a place on a chart. A channel whose first point is not listed has
    // none, which is why both forms of the channel picture names are stored above.
    const QList<reference_assets::PointRow> points = {{"LU 1", "F", "LU", "body", 100, 100, 100, 20, 20},
                                                      {"KI 3", "F", "KI", "body", 200, 300, 100, 20, 20}};
    // A fatal failure here also skips the test body, so no test runs without its folder.
    ASSERT_TRUE(pictureRoot_.isValid());
    const QDir built(QStringLiteral(VX_DATA_DIR "/assets"));
    QDir root(pictureRoot_.path());
    root.mkpath("assets/database");
    // The other assets are linked rather than copied. The database entry is left out because its
    // folder has just been made here and takes the file written next.
    for (const QString& entry : built.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
      if (entry != "database") QFile::link(built.filePath(entry), root.filePath("assets/" + entry));
    // The key written with and the key set for reading have to be the same, and the path has to
    // match the asset root set below.
    reference_assets::writeImageDatabase(root.filePath("assets/database/Images_DB.dat"), pictureKey, pictures, points);
    setDatabaseKey(pictureKey);
    setAssetBundleRoot(pictureRoot_.path());
    // Comes after the new key and root are set, so that a selector used by an earlier test does
    // not carry its state into this one.
    ImageSelector::resetForTesting();
    // The reference channels; the kidney has one common point.
    standin->defineRelation("meridians", "point-function-to-point-info",
                            {"point-function-to-point-info", "hasMany", "meridian_uuid"});
    // Only the kidney gets a common point, tied to its channel by the id that put returns. The
    // common-point test relies on the lung having none.
    for (const char* name : {"LU", "PC", "HT", "SI", "TE", "LI", "SP", "LR", "KI", "BL", "GB", "ST"}) {
      const std::string id = standin->put("api/landlord", "meridians", Json{{"name", name}, {"point_count", 9}});
      if (std::string(name) == "KI")
        standin->put("api/landlord", "point-function-to-point-info",
                     Json{{"meridian_uuid", id}, {"function_name", "Source Point"}, {"point_name", "KI 3"}});
    }
  }
  // Returns real PNG bytes rather than a placeholder, so the code under test goes through its
  // normal decoding.
  static QByteArray pictureBytes(QColor color) {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
  }
  // The classes and texts of the shown widgets below `root`, for a failure message.
  static std::string shownTexts(QWidget* root) {
    std::string out;
    for (QWidget* w : root->findChildren<QWidget*>())
      if (w->isVisible()) {
        out += std::string(w->metaObject()->className()) + " ";
        if (auto* text = qobject_cast<views::AppText*>(w)) out += text->text().toStdString() + " ";
      }
    return out;
  }
  // The visible widget of that name, or nullptr (a body being replaced stands hidden, the new one
  // shows a moment after it is built).
  static QWidget* visibleNamed(QWidget* root, const QString& name) {
    for (QWidget* widget : root->findChildren<QWidget*>(name))
      if (widget->isVisible()) return widget;
    return nullptr;
  }
  // `channelKnown`: the picture of the channel loads (a name outside the twelve loads none).
  ChannelInfoPopover* openChannelInfo(views::QueryParameters query, bool channelKnown = true) {
    // The route takes the query before it is moved into the pop-over below, so these two steps
    // cannot change places. The route alone builds no widget here, hence the pop-over made by
    // hand.
    router->pushNamed(routes::channelInfo, query);
    auto* popover = new ChannelInfoPopover(screenContext(), std::move(query), window.get());
    popover->setGeometry(window->rect());
    popover->show();
    popover->raise();
    // A QPointer: when a test deletes the pop-over itself this becomes null, and TearDown has
    // nothing left to delete.
    kept_ = popover;
    // The picture in the picture box.
    EXPECT_TRUE(settleUntil([&] {
      // An unknown channel never gets a picture, so waiting for the image would run out; its empty
      // box is awaited instead.
      return visibleNamed(popover, channelKnown ? "channelInfo.image" : "channelInfo.imageBox") != nullptr;
    })) << shownTexts(popover);
    return popover;
  }
  QString title(QWidget* popover) { return find<views::AppText>(popover, "channelInfo.title")->text(); }
  QString channelName(QWidget* popover) { return shown<views::AppText>(popover, "channelInfo.channelName")->text(); }
  QRadioButton* option(QWidget* popover, const QString& status) {
    return shown<QRadioButton>(popover, "channelInfo.status." + status);
  }
  void choose(QWidget* popover, const QString& status) {
    QRadioButton* choice = option(popover, status);
    // This leaves choose only, not the calling test, which goes on with its own checks.
    ASSERT_NE(choice, nullptr);
    // On the indicator: the choice reacts to its indicator and label only.
    QTest::mouseClick(choice, Qt::LeftButton, Qt::NoModifier, QPoint(6, choice->height() / 2));
    settle();
  }
  void press(QWidget* popover, const QString& name) {
    click(shown<QWidget>(popover, name));
    settle();
  }
  // The pop-over goes while the parts it was built on still stand. The selector and the key are
  // not members of the fixture, so they are put back for whichever test runs next.
  void TearDown() override {
    delete kept_.data();
    GraphingTest::TearDown();
    ImageSelector::resetForTesting();
    setDatabaseKey(std::nullopt);
  }
  static inline const QByteArray pictureKey = "popover-test-key";
  // Each test gets its own folder, as each runs on a fresh fixture; it is removed when the fixture
  // object is destroyed, after TearDown.
  QTemporaryDir pictureRoot_;
  QPointer<QWidget> kept_;
};

TEST_F(PopoverTest, ABarTapOpensTheChannelWithItsTextsAndNoQueryShowsTheLung) {
  openScreen();
  {
    // The two states differ on purpose: `state` decides which option is checked, while
    // `measuredState` decides which one is labelled as measured. Here that is Split and Normal.
    auto* popover = openChannelInfo({{"channel", "KI"}, {"measuredState", "Normal"}, {"state", "Split"}});
    EXPECT_EQ(title(popover), "Channel: KI");
    EXPECT_EQ(channelName(popover), "Kidney (KI)");
    auto* functions = shown<views::popovers::BulletList>(popover, "channelInfo.functions");
    EXPECT_EQ(functions->items(),
              QStringList({"Governs growth and development, reproduction, hormones, aging, and fluid metabolism",
                           "Supports the spine, bones, nervous system, and core vitality"}));
    EXPECT_EQ(popover->status(), "split");
    EXPECT_TRUE(option(popover, "split")->isChecked());
    EXPECT_EQ(option(popover, "normal")->text(), "Normal (As measured)");
    // The label is the status, a space and then the note, so an option that was not measured keeps
    // the space at its end.
    EXPECT_EQ(option(popover, "low")->text(), "Low ");
    harness.expectEveryFocusableNamed(popover);
    delete popover;
  }
  // An empty query falls back to the lung with the status normal.
  auto* lung = openChannelInfo({});
  EXPECT_EQ(title(lung), "Channel: LU");
  EXPECT_EQ(channelName(lung), "Lung (LU)");
  EXPECT_EQ(lung->status(), "normal");
}

TEST_F(PopoverTest, InEamModeNormalIsAsMeasuredAndTheChoiceIsSentAsEamState) {
  // Both settings are made before the screen opens, so that the pop-over finds the mode already
  // switched on.
  preferenceValues["treatment_philosophy"] = "eam";
  keyValueStore().setValue("preference_eam_enabled", true);
  openScreen();
  auto* popover = openChannelInfo({{"channel", "LU"}, {"measuredState", "Low"}, {"state", "Normal"}});
  // The query says the channel was measured Low, yet Normal carries the note: in this mode the
  // measured state does not decide the label.
  EXPECT_EQ(option(popover, "normal")->text(), "Normal (As measured)");
  EXPECT_EQ(option(popover, "low")->text(), "Low ");
  choose(popover, "low");
  ASSERT_TRUE(settleUntil([&] { return overridePatches().size() == 1; }));
  const Json body = Json::parse(overridePatches()[0].body)["data"]["attributes"];
  EXPECT_EQ(body["eam_state"], "low");
  EXPECT_FALSE(body.contains("state"));
}

TEST_F(PopoverTest, ClosingRefetchesTheExamOnlyAfterAChangeAndTheReferenceLeavesWithoutOne) {
  openScreen();
  {
    auto* popover = openChannelInfo({{"channel", "LU"}, {"state", "Low"}});
    // Counted after opening, so that fetches made by the screen and the pop-over on their way up
    // do not matter.
    const std::size_t before = examListFetches();
    press(popover, "channelInfo.close");
    // Gives an unwanted fetch time to show up before it is ruled out.
    settle();
    EXPECT_EQ(examListFetches(), before);
    delete popover;
  }
  {
    auto* popover = openChannelInfo({{"channel", "LU"}, {"state", "Low"}});
    choose(popover, "high");
    // The change only counts once the service has accepted it. Closing earlier would test the case
    // without a change.
    ASSERT_TRUE(settleUntil([&] { return popover->hasChanges(); }));
    const std::size_t before = examListFetches();
    press(popover, "channelInfo.close");
    EXPECT_TRUE(settleUntil([&] { return examListFetches() == before + 1; }));
    settle();
    // Checked again after settling, because the wait above ends at the first fetch and would miss
    // a second one.
    EXPECT_EQ(examListFetches(), before + 1);
    delete popover;
  }
  {
    auto* popover = openChannelInfo({{"channel", "KI"}, {"state", "Low"}});
    choose(popover, "high");
    ASSERT_TRUE(settleUntil([&] { return popover->hasChanges(); }));
    const std::size_t before = examListFetches();
    // There is a change here too, yet leaving for the reference does not fetch the exam list; only
    // the close button does.
    press(popover, "channelInfo.goToReference");
    settle();
    EXPECT_EQ(examListFetches(), before);
    EXPECT_EQ(router->location(), "/body-reference?meridian=KI");
    EXPECT_EQ(container->read(providers::currentSectionProvider), "Reference");
  }
}

TEST_F(PopoverTest, SteppingFollowsTheOpenGraphAndWrapsAtBothEnds) {
  openScreen();
  struct Case {
    const char* tab;
    const char* from;
    const char* button;
    const char* to;
  };
  // The order depends on the open graph: from LU the next channel is SP under YinYang but LI under
  // Horary. ST and LR are the last ones there and lead on to LU. The unknown XX has no place in
  // the order, so next enters at LU and previous at ST.
  const Case cases[] = {
      {"YinYang", "LU", "channelInfo.next", "SP"},      {"YinYang", "LU", "channelInfo.previous", "ST"},
      {"YinYang", "ST", "channelInfo.next", "LU"},      {"Horary", "LU", "channelInfo.next", "LI"},
      {"Horary", "LR", "channelInfo.next", "LU"},       {"Baseline", "PC", "channelInfo.previous", "LU"},
      {"Baseline", "XX", "channelInfo.previous", "ST"}, {"Baseline", "XX", "channelInfo.next", "LU"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tab) + " " + c.from + " " + c.button);
    // The tab is chosen before the pop-over opens, since the open graph decides the order of the
    // steps.
    click(find<QWidget>(screen, QString("graphTypeNavList.tab.") + c.tab));
    settle();
    auto* popover = openChannelInfo({{"channel", c.from}, {"state", "Split"}}, QString(c.from) != "XX");
    press(popover, c.button);
    EXPECT_EQ(title(popover), QString("Channel: ") + c.to);
    // The title changes with the press, while the full name may take a moment, so it is awaited.
    // Its short form in brackets tells which channel it belongs to.
    EXPECT_TRUE(settleUntil([&] { return channelName(popover).endsWith(QString("(") + c.to + ")"); }));
    // The status of the channel stepped to is the analysis' one: LU was measured low.
    if (QString(c.to) == "LU") {
      // The pop-over was opened with Split, so "low" also shows that the query's state is not
      // carried over to another channel.
      EXPECT_EQ(popover->status(), "low");
    }
    delete popover;
    settle();
  }
}

TEST_F(PopoverTest, AChosenStatusIsSentAsStateOnceAndAFailurePutsThePreviousBack) {
  openScreen();
  auto* popover = openChannelInfo({{"channel", "LU"}, {"measuredState", "Low"}, {"state", "Low"}});
  EXPECT_EQ(option(popover, "low")->text(), "Low (As measured)");
  // The current option sends nothing.
  choose(popover, "low");
  settle();
  EXPECT_EQ(overridePatches().size(), 0u);
  EXPECT_FALSE(popover->hasChanges());

  choose(popover, "high");
  // The new status shows at once, before the service has answered; hasChanges follows only when
  // the answer is a success.
  EXPECT_EQ(popover->status(), "high");
  ASSERT_TRUE(settleUntil([&] { return popover->hasChanges(); }));
  ASSERT_EQ(overridePatches().size(), 1u);
  // The measured state is sent as the query spelled it, "Low", while the chosen one goes out in
  // the option's lower case, "high".
  EXPECT_EQ(Json::parse(overridePatches()[0].body)["data"]["attributes"],
            (Json{{"meridian", "LU"}, {"original_state", "Low"}, {"state", "high"}}));

  // The service refuses the next one: the status goes back to high, with the reason in a toast.
  standin->setAction("exams", "override-imbalance", [](const standin::CapturedRequest&, const std::string&) {
    return standin::RouteReply{500, Json{{"message", "The override could not be stored."}}};
  });
  // Capturing starts before the refused choice, so that its log line is caught.
  LogCapture log;
  choose(popover, "split");
  // The fallback is the last accepted status, high, and not the measured low.
  ASSERT_TRUE(settleUntil([&] { return popover->status() == "high"; }));
  EXPECT_TRUE(option(popover, "high")->isChecked());
  EXPECT_TRUE(settleUntil([&] { return !toastMessages().isEmpty(); }));
  EXPECT_TRUE(toastMessages().join("\n").contains("The override could not be stored."))
      << toastMessages().join("\n").toStdString();
  EXPECT_TRUE(log.lines.join("\n").contains("Overriding the status of LU")) << log.lines.join("\n").toStdString();
}

TEST_F(PopoverTest, AFailedFirstOverrideLeavesNothingToReloadOnClosing) {
  // Refused from the start, so no override is ever stored and the exam on the service stays as it
  // was.
  standin->setAction("exams", "override-imbalance", [](const standin::CapturedRequest&, const std::string&) {
    return standin::RouteReply{500, Json{{"message", "The override could not be stored."}}};
  });
  openScreen();
  auto* popover = openChannelInfo({{"channel", "LU"}, {"state", "Low"}});
  LogCapture log;
  choose(popover, "normal");
  // Both are awaited: the status goes back to the one opened with, and the toast gives the reason.
  ASSERT_TRUE(settleUntil([&] { return popover->status() == "low" && !toastMessages().isEmpty(); }));
  EXPECT_FALSE(popover->hasChanges());
  const std::size_t before = examListFetches();
  press(popover, "channelInfo.close");
  settle();
  EXPECT_EQ(examListFetches(), before);
}

TEST_F(PopoverTest, AViewTabIsStoredSilentlyAndTheNextOpeningStartsThere) {
  openScreen();
  const auto currentView = [&] {
    const auto state = container->read(providers::channelInfoPopoverProvider);
    // There may be no value yet, or a value holding no record; both read as an empty view name.
    return state.valueOrNull() && *state.valueOrNull() ? (*state.valueOrNull())->currentView : QString();
  };
  const auto preferencePatches = [&] {
    std::vector<standin::CapturedRequest> out;
    // Only changes to preferences count; rfind with position 0 matches at the start of the path
    // alone.
    for (const auto& r : standin->requests())
      if (r.method == "PATCH" && r.path.rfind("/api/v1/preferences/", 0) == 0) out.push_back(r);
    return out;
  };
  {
    auto* popover = openChannelInfo({{"channel", "KI"}});
    EXPECT_EQ(currentView(), "channel");
    // The selected tab does nothing.
    press(popover, "channelInfo.view.channel");
    settle();
    EXPECT_TRUE(preferencePatches().empty());
    press(popover, "channelInfo.view.internal_pathways");
    ASSERT_TRUE(settleUntil([&] { return preferencePatches().size() == 1; }));
    // The stored value is written with a space, unlike the underscore in the button's object name.
    EXPECT_NE(preferencePatches()[0].body.find("internal pathways"), std::string::npos) << preferencePatches()[0].body;
    EXPECT_TRUE(settleUntil([&] { return currentView() == "internal pathways"; }));
    // The channel's picture in that view.
    EXPECT_TRUE(settleUntil([&] {
      // The old and the new image can exist side by side under one name while the body is
      // replaced, so the visible one is looked for by its picture name.
      for (QWidget* image : popover->findChildren<QWidget*>("channelInfo.image"))
        if (image->isVisible() && image->property("pictureName").toString() == "InternalPathways-KI") return true;
      return false;
    }));
    delete popover;
  }
  settle();
  // The query names no view, so the pop-over can only have it from what was stored before.
  auto* again = openChannelInfo({{"channel", "KI"}});
  EXPECT_EQ(currentView(), "internal pathways");
  EXPECT_TRUE(shown<QWidget>(again, "channelInfo.view.internal_pathways"));
}

TEST_F(PopoverTest, ACommonPointIsAddedOnceAndAPlannedOneGivesTheErrorToast) {
  openScreen();
  const auto pointCreates = [&] { return requestsOf("POST", "/api/v1/treatment-plan-points"); };
  {
    // The lung has no common points.
    auto* lung = openChannelInfo({{"channel", "LU"}});
    // With no common points the whole section is left out, rather than shown empty.
    EXPECT_EQ(lung->findChild<QWidget*>("channelInfo.commonPoints"), nullptr);
    delete lung;
    settle();
  }
  auto* popover = openChannelInfo({{"channel", "KI"}});
  ASSERT_TRUE(settleUntil([&] { return popover->findChild<QWidget*>("channelInfo.commonPoint.KI 3") != nullptr; }));
  EXPECT_TRUE(shown<QWidget>(popover, "channelInfo.commonPoints"));
  // Counted before the press, so that points created earlier by the fixture do not matter.
  const std::size_t before = pointCreates();
  press(popover, "channelInfo.commonPoint.KI 3");
  ASSERT_TRUE(settleUntil([&] { return toastMessages().contains("Added KI 3 point to Today's treatment plan."); }))
      << toastMessages().join("\n").toStdString();
  EXPECT_EQ(pointCreates(), before + 1);
  // The button is looked for again once the add is over, because the pop-over may have rebuilt it
  // meanwhile and a press during an add would not test the planned case.
  ASSERT_TRUE(settleUntil([&] { return !popover->adding(); }));
  ASSERT_TRUE(settleUntil([&] { return popover->findChild<QWidget*>("channelInfo.commonPoint.KI 3") != nullptr; }));
  press(popover, "channelInfo.commonPoint.KI 3");
  ASSERT_TRUE(settleUntil([&] {
    return toastMessages().contains("KI 3 point already exists on today's treatment plan.");
  })) << toastMessages().join("\n").toStdString();
  // The count has not moved: the point was found on the plan before a create request was sent.
  EXPECT_EQ(pointCreates(), before + 1);
  EXPECT_FALSE(popover->adding());
}

class PointPreviewTest : public PopoverTest {
protected:
  void SetUp() override {
    PopoverTest::SetUp();
    // The texts of a body point and of an ear point, every section filled.
    for (const char* name : {"KI 3", "Auriculo_Shen Men"})
      standin->put("api/landlord", "point-information",
                   Json{{"point_name", name},
                        {"chinese_name", "Taixi"},
                        {"english_name", "Supreme Stream"},
                        {"location", "Behind the ankle"},
                        {"attributes", "Source point"},
                        {"tcm_actions", "Tonifies the kidney"},
                        {"indications", "Fatigue"},
                        {"cautions", "None known"},
                        {"needle_info", "0.5 cun"}});
  }
  // The titles of the information sections shown, in order.
  static QStringList shownSections(QWidget* popover) {
    QStringList out;
    for (auto* heading : popover->findChildren<views::AppText*>())
      if (heading->isVisible() && heading->objectName().startsWith("pointPreview.section.")) out << heading->text();
    return out;
  }
  views::PointPreviewPopover* openPreview(const views::QueryParameters& query) {
    // Taken before the push, so that an open preview is one page more than this; stillOpen relies
    // on it.
    pagesBefore_ = router->stack().size();
    router->pushNamed(routes::pointPreview, query);
    auto* popover = new views::PointPreviewPopover(screenContext(), query, window.get());
    popover->setGeometry(window->rect());
    popover->show();
    popover->raise();
    kept_ = popover;
    // The first selection has run: the picture, or the reason it cannot show, in the box.
    EXPECT_TRUE(settleUntil([&] {
      // Both parts matter: the selection has to be over, and the box has to hold its result. A
      // failed picture counts too, since points without one are previewed as well.
      return !popover->selecting() && (popover->findChild<QWidget*>("pointImageCanvas") ||
                                       popover->findChild<QWidget*>("pointPreview.imageError"));
    })) << shownTexts(popover);
    settle();
    return popover;
  }
  // The preview is deleted before the wait, so the base's own delete finds a null pointer. The
  // wait has to come before the base tears down what a running look-up still uses.
  void TearDown() override {
    delete kept_.data();
    // A look-up started by a press ends a short while after its picture shows: let it end.
    harness.advance(std::chrono::milliseconds(200));
    settle();
    PopoverTest::TearDown();
  }
  std::vector<standin::CapturedRequest> pointCreates() const { return sent("POST", "/api/v1/treatment-plan-points"); }
  // Needs at least one create request so far, as back() on an empty list is undefined.
  Json lastCreated() const { return Json::parse(pointCreates().back().body)["data"]["attributes"]; }
  // A finished preview takes its page off the router's stack but leaves the widget alive, which is
  // why tests still delete it afterwards.
  bool stillOpen() const { return router->stack().size() == pagesBefore_ + 1; }
  QString selectedMeridian() {
    const auto state = container->read(providers::bodyReferenceProvider);
    // The value, the record and its channel can each be missing; all three cases read as "".
    const auto record = state.valueOrNull() ? *state.valueOrNull() : nullptr;
    return record && record->currentMeridian ? record->currentMeridian->name.value_or(QString()) : QString();
  }
  // The label of the visible button of that name ("" when none shows).
  static QString shownText(QWidget* root, const QString& name) {
    QWidget* button = visibleNamed(root, name);
    auto* label = button ? button->findChild<views::AppText*>() : nullptr;
    return label ? label->text() : QString();
  }
  qsizetype pagesBefore_ = 0;
};

TEST_F(PointPreviewTest, WithoutAQueryLu1IsAddedOnBothSidesAsTreatAndTheNewPointClosesWithItsToast) {
  openScreen();
  auto* popover = openPreview({});
  // An empty query falls back to LU 1, on both sides and with "treat", as the created point shows
  // below.
  EXPECT_EQ(popover->point(), "LU 1");
  EXPECT_FALSE(popover->isExtraPoint());
  EXPECT_EQ(selectedMeridian(), "LU");
  EXPECT_EQ(shownText(popover, "pointPreview.anatomy"), "ANATOMY");
  EXPECT_TRUE(shown<QWidget>(popover, "pointPreview.flip"));
  harness.expectEveryFocusableNamed(popover);
  // The preview does not touch the plan until the press, so this count is the starting point.
  const std::size_t before = pointCreates().size();
  press(popover, "pointPreview.addToTx");
  ASSERT_TRUE(settleUntil([&] { return toastMessages().contains("Added LU 1 point to Today's treatment plan."); }))
      << toastMessages().join("\n").toStdString();
  ASSERT_EQ(pointCreates().size(), before + 1);
  const Json created = lastCreated();
  EXPECT_EQ(created["item_name"], "LU 1");
  EXPECT_EQ(created["item_type"], "body");
  EXPECT_EQ(created["treatment_modality"], "treat");
  EXPECT_EQ(created["left"], true);
  EXPECT_EQ(created["right"], true);
  EXPECT_FALSE(stillOpen());
}

TEST_F(PointPreviewTest, ThePointPicksItsChannelOrIsAnExtraPointWithoutPhotoAnatomyOrFlip) {
  openScreen();
  struct Case {
    const char* point;
    const char* meridian;  // selected; "" none
    bool extra;
  };
  // The demo clinic has no "EX" channel: an extra point selects none and still shows.
  for (const Case& c : {Case{"KI 3", "KI", false}, Case{"XX 1", "", true}, Case{"LU 9a", "", true},
                        Case{"KI 9a", "", true}, Case{"LU", "", true}}) {
    SCOPED_TRACE(c.point);
    auto* popover = openPreview({{"point", c.point}});
    EXPECT_EQ(popover->isExtraPoint(), c.extra);
    if (c.meridian[0]) {
      EXPECT_EQ(selectedMeridian(), c.meridian);
      const auto state = container->read(providers::bodyReferenceProvider);
      // The number is taken from the name too: "KI 3" selects channel KI and point 3.
      EXPECT_EQ((*state.valueOrNull())->pointNumber, 3);
    } else {
      // The selection stays on the first channel, where it starts.
      EXPECT_EQ(selectedMeridian(), "LU");
    }
    EXPECT_EQ(popover->findChild<QWidget*>("pointPreview.anatomy") != nullptr, !c.extra);
    EXPECT_EQ(popover->findChild<QWidget*>("pointPreview.flip") != nullptr, !c.extra);
    EXPECT_TRUE(shown<QWidget>(popover, "pointPreview.addToTx"));
    // Only KI 3 has reference texts; the others' box is empty once the selection is over.
    EXPECT_EQ(visibleNamed(popover, "pointPreview.information.loading"), nullptr);
    EXPECT_EQ(visibleNamed(popover, "pointPreview.title") != nullptr, std::string(c.point) == "KI 3");
    delete popover;
    settle();
  }
}

TEST_F(PointPreviewTest, TheAnatomyViewOffersPhotoAndNoFlipAndAnEarPointNeither) {
  openScreen();
  {
    auto* popover = openPreview({{"point", "KI 3"}});
    ASSERT_TRUE(settleUntil([&] { return visibleNamed(popover, "pointPreview.title") != nullptr; }));
    EXPECT_EQ(static_cast<views::AppText*>(visibleNamed(popover, "pointPreview.title"))->text(),
              "KI 3: Taixi (Supreme Stream)");
    // The sections have their own fixed order, which is not the order of the fields in the stored
    // record.
    EXPECT_EQ(
        shownSections(popover),
        QStringList({"Location:", "TCM actions:", "Indications:", "Attributes:", "Needle Information:", "Cautions:"}));
    // The button names the view it leads to: ANATOMY while the photo shows, PHOTO while the
    // anatomy shows.
    press(popover, "pointPreview.anatomy");
    ASSERT_TRUE(settleUntil([&] { return shownText(popover, "pointPreview.anatomy") == "PHOTO"; }));
    EXPECT_EQ(visibleNamed(popover, "pointPreview.flip"), nullptr);
    press(popover, "pointPreview.anatomy");
    ASSERT_TRUE(settleUntil([&] { return shownText(popover, "pointPreview.anatomy") == "ANATOMY"; }));
    delete popover;
    settle();
  }
  // Only the left side is switched off. The right one is not mentioned and stays on, as the
  // created point confirms.
  auto* ear = openPreview({{"point", "Shen Men"}, {"auricular", "true"}, {"left", "false"}});
  EXPECT_TRUE(ear->isAuricular());
  // An ear point's title has no names, and its texts are the frequency and the attributes.
  ASSERT_TRUE(settleUntil([&] { return visibleNamed(ear, "pointPreview.title") != nullptr; })) << shownTexts(ear);
  // The names are left out but the colon and space stay, although the stored record has both
  // names.
  EXPECT_EQ(static_cast<views::AppText*>(visibleNamed(ear, "pointPreview.title"))->text(), "Shen Men: ");
  EXPECT_EQ(shownSections(ear), QStringList({"Treatment Frequency:", "Attributes:"}));
  EXPECT_EQ(ear->findChild<QWidget*>("pointPreview.anatomy"), nullptr);
  press(ear, "pointPreview.addToTx");
  ASSERT_TRUE(settleUntil([&] { return toastMessages().contains("Added Shen Men point to Today's treatment plan."); }));
  EXPECT_EQ(lastCreated()["item_type"], "ear");
  EXPECT_EQ(lastCreated()["left"], false);
  EXPECT_EQ(lastCreated()["right"], true);
}

TEST_F(PointPreviewTest, ADoublePressAddsOnceAndAPlannedPointKeepsThePreviewOpen) {
  openScreen();
  const std::size_t before = pointCreates().size();
  {
    auto* popover = openPreview({{"point", "KI 3"}, {"treatmentModality", "moxa"}, {"pointReason", "fatigue"}});
    // The second press comes while the first add runs (the button is built anew meanwhile).
    click(shown<QWidget>(popover, "pointPreview.addToTx"));
    // Set within the click itself, before any event runs, so the second press already meets a
    // running add. Using press here would settle in between and let the first add finish.
    EXPECT_TRUE(popover->adding());
    click(shown<QWidget>(popover, "pointPreview.addToTx"));
    ASSERT_TRUE(settleUntil([&] { return toastMessages().contains("Added KI 3 point to Today's treatment plan."); }));
    // Lets a second create request come in, if there is one, before they are counted.
    settle();
    ASSERT_EQ(pointCreates().size(), before + 1);
    EXPECT_EQ(lastCreated()["treatment_modality"], "moxa");
    EXPECT_EQ(lastCreated()["item_reason"], "fatigue");
    EXPECT_FALSE(stillOpen());
    delete popover;
    settle();
  }
  auto* again = openPreview({{"point", "KI 3"}, {"treatmentModality", "moxa"}});
  press(again, "pointPreview.addToTx");
  ASSERT_TRUE(
      settleUntil([&] { return toastMessages().contains("KI 3 point already exists on today's treatment plan."); }));
  EXPECT_EQ(pointCreates().size(), before + 1);
  EXPECT_TRUE(stillOpen());
  EXPECT_FALSE(again->adding());
}

// Both pop-overs over the graphing screen at two window sizes, written into the build's
// screens/popovers folder; every control named in each.
class PopoverScreenshots : public PointPreviewTest {
protected:
  // The order counts: animations first, then the workers' pictures, then the events both leave
  // behind, so that the capture shows a finished pop-over.
  void shoot(QWidget* popover, const QString& name) {
    // The shade's fade and the panel's slide run out on virtual time.
    harness.advance(std::chrono::milliseconds(500));
    harness.settleWorkers();
    settle();
    harness.expectEveryFocusableNamed(popover);
    harness.screenshot(window.get(), QStringLiteral("popovers"), name);
  }
};

TEST_F(PopoverScreenshots, BothPopOversAtEachWindowSize) {
  openScreen();
  for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
    SCOPED_TRACE(size.width());
    // The window is sized before the pop-overs are built, because they take their geometry from it
    // once, on opening.
    harness.showAt(window.get(), size);
    auto* channel = openChannelInfo({{"channel", "KI"}, {"measuredState", "Low"}, {"state", "Split"}});
    shoot(channel, "channel_info");
    delete channel;
    settle();
    auto* preview = openPreview({{"point", "KI 3"}});
    shoot(preview, "point_preview");
    delete preview;
    settle();
  }
}

// A canvas whose look-ups answer a 400 by 400 picture record with its 8 by 8 picture, counted.
class PointCanvasTest : public PopoverTest {
protected:
  std::shared_ptr<PointImageData> canvasData(const QString& side) {
    auto data = std::make_shared<PointImageData>();
    data->currentPoint = "KI 3";
    data->leftRightSelector = side;
    data->canvasSize = QSizeF(100, 100);
    // Counts each call before answering, so `lookups` tells whether the canvas asked again or used
    // what it had. It captures the fixture, which has to outlive the canvas.
    data->lookup = [this](views::PointLookupRequest) -> QCoro::Task<PointCoord> {
      ++lookups;
      PointCoord coord = coordAt(20);
      coord.image->image = pictureBytes(Qt::darkCyan);
      co_return coord;
    };
    return data;
  }
  int lookups = 0;
};

TEST_F(PointCanvasTest, AReportCanvasCapturesOncePerKeyAtFourTimesThePixelsAndReleasesThePicture) {
  auto* canvas = new views::PointImageCanvas(screenContext(), canvasData("Left"), false, false, true, window.get());
  kept_ = canvas;
  canvas->show();
  ASSERT_TRUE(settleUntil([&] { return canvas->shows() == views::PointImageCanvas::Shows::captured; }));
  ASSERT_TRUE(canvas->captured());
  // The canvas is 100 by 100, so four times the pixels each way makes a PNG of 400 by 400.
  const QImage png = QImage::fromData(canvas->captured()->second, "PNG");
  EXPECT_EQ(png.size(), QSize(400, 400));
  EXPECT_EQ(canvas->data()->image, std::nullopt) << "the decoded picture goes once captured";
  EXPECT_EQ(lookups, 1);

  // The next build with the same key shows the PNG again without a look-up.
  canvas->setData(canvasData("Left"));
  settle();
  // Same point, side and size, so the key is unchanged: the stored PNG is kept and the look-up
  // count stays at 1.
  EXPECT_EQ(canvas->shows(), views::PointImageCanvas::Shows::captured);
  EXPECT_EQ(lookups, 1);
  EXPECT_TRUE(canvas->findChild<QWidget*>("pointImageCanvas.captured"));

  // Another side is another key: looked up and captured anew.
  const QString first = canvas->captured()->first;
  canvas->setData(canvasData("Right"));
  // The old capture may still be showing right after setData, so the state alone would end the
  // wait too early; the key has to differ as well.
  ASSERT_TRUE(settleUntil([&] {
    return canvas->shows() == views::PointImageCanvas::Shows::captured && canvas->captured()->first != first;
  }));
  EXPECT_EQ(lookups, 2);
  EXPECT_TRUE(canvas->captured()->first.contains("|Right|"));
}

TEST_F(PointCanvasTest, OnScreenEveryBuildLooksUpAndAPointWithoutPictureShowsTheGreyBox) {
  harness.showAt(window.get(), QSize(1280, 720));
  // The flags differ from the report canvas above: this one draws live and keeps no capture to
  // reuse.
  auto* canvas = new views::PointImageCanvas(screenContext(), canvasData("Left"), true, true, false, window.get());
  kept_ = canvas;
  canvas->show();
  ASSERT_TRUE(settleUntil([&] { return canvas->shows() == views::PointImageCanvas::Shows::canvas; }));
  canvas->setData(canvasData("Left"));
  ASSERT_TRUE(settleUntil([&] { return canvas->shows() == views::PointImageCanvas::Shows::canvas; }));
  // One look-up for the first build and one for the second, although both have the same data.
  EXPECT_EQ(lookups, 2);

  auto bare = canvasData("Left");
  // Answers with an empty record, so there is no picture to draw. It does not count its calls.
  bare->lookup = [](views::PointLookupRequest) -> QCoro::Task<PointCoord> { co_return PointCoord{}; };
  canvas->setData(bare);
  ASSERT_TRUE(settleUntil([&] { return canvas->shows() == views::PointImageCanvas::Shows::empty; }));
  auto* box = shown<QWidget>(canvas, "pointImageCanvas.loading");
  ASSERT_NE(box, nullptr);
  // A pixel near the corner, clear of anything drawn in the middle, so it shows the box's own
  // ground.
  EXPECT_EQ(box->grab().toImage().pixelColor(2, 2), QColor(0xF5, 0xF5, 0xF5));
}

}  // namespace
}  // namespace vx::test
