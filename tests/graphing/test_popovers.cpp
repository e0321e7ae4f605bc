#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include "fault_rules.h"
#include "graphing_fixture.h"
#include "providers/channel_info_popover_provider.h"
#include "providers/current_section_provider.h"
#include "providers/graphing_current_type_provider.h"
#include "providers/route_names.h"
#include "views/screens/patient/graph/painting/point_image_painter.h"
#include "views/screens/patient/graph/popovers/bullet_list.h"
#include "views/screens/patient/graph/popovers/channel_info_popover.h"
#include "views/screens/patient/point/point_preview_popover.h"
#include "views/shared/text/app_text.h"

namespace vx::test {
namespace {

using views::popovers::ChannelInfoPopover;

// A picture record of 400 by 400 pixels: a 200 by 200 drawing shows it at half size.
PointCoord coordAt(std::optional<double> targetWidth) {
  PointCoord coord;
  coord.center_x = 100;
  coord.center_y = 50;
  coord.target_width = targetWidth;
  coord.target_height = 10;
  coord.image = ReferenceImage{.image = std::nullopt, .name = "chart", .extension = "png", .width = 400, .height = 400};
  return coord;
}

TEST(PointImagePainterTest, TheMarkerSitsOnTheTargetAtThePictureScaleWithAWhiteRim) {
  const PointCoord coord = coordAt(20);
  const views::PointImagePainter painter(nullptr, &coord);
  EXPECT_DOUBLE_EQ(views::PointImagePainter::scaleFor(&coord, QSizeF(200, 200)), 0.5);
  const auto marker = painter.marker(QSizeF(200, 200));
  ASSERT_TRUE(marker);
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
  EXPECT_EQ(image.pixelColor(400, 220), QColor(0x00, 0xFF, 0x00));
  EXPECT_EQ(image.pixelColor(400 + 38, 220), QColor(0x00, 0xFF, 0x00));
  const QColor rim = image.pixelColor(400 + 41, 220);
  EXPECT_GT(rim.red(), 150) << rim.name().toStdString();
  EXPECT_GT(rim.blue(), 150) << rim.name().toStdString();
  EXPECT_EQ(image.pixelColor(400 + 50, 220), QColor(Qt::black));
}

TEST(PointImagePainterTest, NoTargetWidthDrawsNoMarkerAndNoPictureRecordDrawsUnscaled) {
  const PointCoord coord = coordAt(std::nullopt);
  EXPECT_FALSE(views::PointImagePainter(nullptr, &coord).marker(QSizeF(200, 200)));
  QImage image(200, 200, QImage::Format_ARGB32);
  image.fill(Qt::black);
  {
    QPainter p(&image);
    views::PointImagePainter(nullptr, &coord).paint(p, QSizeF(200, 200));
  }
  for (int y = 0; y < 200; y += 5)
    for (int x = 0; x < 200; x += 5) ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
  PointCoord bare = coordAt(20);
  bare.image.reset();
  EXPECT_DOUBLE_EQ(views::PointImagePainter::scaleFor(&bare, QSizeF(200, 200)), 1);
  EXPECT_EQ(views::PointImagePainter(nullptr, &bare).marker(QSizeF(200, 200))->centre, QPointF(100, 55));
}

TEST(PointPreviewSizeTest, TheCanvasFollowsTheWindow) {
  EXPECT_DOUBLE_EQ(views::PointPreviewPopover::canvasSize(QSize(1600, 900)), 600);
  EXPECT_DOUBLE_EQ(views::PointPreviewPopover::canvasSize(QSize(1600, 700)), 575);
}

class PopoverTest : public GraphingTest {
protected:
  void SetUp() override {
    GraphingTest::SetUp();
    // The reference channels; the kidney has one common point.
    standin->defineRelation("meridians", "point-function-to-point-info",
                            {"point-function-to-point-info", "hasMany", "meridian_uuid"});
    for (const char* name : {"LU", "PC", "HT", "SI", "TE", "LI", "SP", "LR", "KI", "BL", "GB", "ST"}) {
      const std::string id = standin->put("api/landlord", "meridians", Json{{"name", name}, {"point_count", 9}});
      if (std::string(name) == "KI")
        standin->put("api/landlord", "point-function-to-point-info",
                     Json{{"meridian_uuid", id}, {"function_name", "Source Point"}, {"point_name", "KI 3"}});
    }
  }
  ChannelInfoPopover* openChannelInfo(views::QueryParameters query) {
    router->pushNamed(routes::channelInfo, query);
    auto* popover = new ChannelInfoPopover(screenContext(), std::move(query), window.get());
    popover->setGeometry(window->rect());
    popover->show();
    popover->raise();
    kept_ = popover;
    // The picture, or the text of a picture the image database lacks, in the picture box.
    EXPECT_TRUE(settleUntil([&] {
      return popover->findChild<QWidget*>("channelInfo.image") ||
             popover->findChild<QWidget*>("channelInfo.imageError");
    })) <<
        [&] {
          std::string out;
          for (QWidget* w : popover->findChildren<QWidget*>())
            if (w->isVisible())
              out += std::string(w->metaObject()->className()) + " " +
                     (qobject_cast<views::AppText*>(w) ? qobject_cast<views::AppText*>(w)->text().toStdString() : "") +
                     " ";
          return out;
        }();
    return popover;
  }
  QString title(QWidget* popover) { return find<views::AppText>(popover, "channelInfo.title")->text(); }
  QString channelName(QWidget* popover) { return shown<views::AppText>(popover, "channelInfo.channelName")->text(); }
  QRadioButton* option(QWidget* popover, const QString& status) {
    return shown<QRadioButton>(popover, "channelInfo.status." + status);
  }
  void choose(QWidget* popover, const QString& status) {
    QRadioButton* choice = option(popover, status);
    ASSERT_NE(choice, nullptr);
    // On the indicator: the choice reacts to its indicator and label only.
    QTest::mouseClick(choice, Qt::LeftButton, Qt::NoModifier, QPoint(6, choice->height() / 2));
    settle();
  }
  void press(QWidget* popover, const QString& name) {
    click(shown<QWidget>(popover, name));
    settle();
  }
  void TearDown() override {
    delete kept_.data();
    GraphingTest::TearDown();
  }
  QPointer<QWidget> kept_;
};

TEST_F(PopoverTest, ABarTapOpensTheChannelWithItsTextsAndNoQueryShowsTheLung) {
  openScreen();
  {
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
    EXPECT_EQ(option(popover, "low")->text(), "Low ");
    harness.expectEveryFocusableNamed(popover);
    delete popover;
  }
  auto* lung = openChannelInfo({});
  EXPECT_EQ(title(lung), "Channel: LU");
  EXPECT_EQ(channelName(lung), "Lung (LU)");
  EXPECT_EQ(lung->status(), "normal");
}

TEST_F(PopoverTest, InEamModeNormalIsAsMeasuredAndTheChoiceIsSentAsEamState) {
  preferenceValues["treatment_philosophy"] = "eam";
  keyValueStore().setValue("preference_eam_enabled", true);
  openScreen();
  auto* popover = openChannelInfo({{"channel", "LU"}, {"measuredState", "Low"}, {"state", "Normal"}});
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
    const std::size_t before = examListFetches();
    press(popover, "channelInfo.close");
    settle();
    EXPECT_EQ(examListFetches(), before);
    delete popover;
  }
  {
    auto* popover = openChannelInfo({{"channel", "LU"}, {"state", "Low"}});
    choose(popover, "high");
    ASSERT_TRUE(settleUntil([&] { return popover->hasChanges(); }));
    const std::size_t before = examListFetches();
    press(popover, "channelInfo.close");
    EXPECT_TRUE(settleUntil([&] { return examListFetches() == before + 1; }));
    settle();
    EXPECT_EQ(examListFetches(), before + 1);
    delete popover;
  }
  {
    auto* popover = openChannelInfo({{"channel", "KI"}, {"state", "Low"}});
    choose(popover, "high");
    ASSERT_TRUE(settleUntil([&] { return popover->hasChanges(); }));
    const std::size_t before = examListFetches();
    press(popover, "channelInfo.goToReference");
    settle();
    EXPECT_EQ(examListFetches(), before);
    EXPECT_EQ(router->location(), "/body-reference?meridian=KI");
    EXPECT_EQ(container->read(providers::currentSectionProvider), "Reference");
  }
}

}  // namespace
}  // namespace vx::test
