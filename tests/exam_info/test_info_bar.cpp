// The exam screen's info bar over the simulated probe on virtual time: the probe's status, the
// pressure spring's frame at the window's bounds, the weak-signal bubble that lets a tap through,
// the tap that opens the probe picker with read mode stopped, the dial's size by the screen's
// height, and the text in place of the capture when one of its settings is missing.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QHBoxLayout>
#include <QPainter>
#include <QTest>

#include "providers/new_exam_provider.h"
#include "utils/constants/colors.h"
#include "views/screens/patient/exam/new_eam_info_container.h"
#include "views/screens/patient/exam/new_exam_measurement_graph.h"
#include "views/screens/patient/exam/new_exam_measurement_timer.h"
#include "views/screens/patient/exam/new_exam_reference_image.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/text/app_text.h"

#include "info_fixture.h"

using namespace vx;
using namespace vx::test;
using namespace std::chrono_literals;
using providers::newExamProvider;
using views::AppButton;
using views::AppText;
using views::NewEamInfoContainer;

namespace {

class InfoBar : public InfoTest {
protected:
  // The bar in a window of `size`, once the settings are loaded; with `picture`, beside the
  // reference image of a point (a drawn stand-in of a body picture) as on the exam screen.
  NewEamInfoContainer* open(QSize size = QSize(1280, 720), bool picture = false, bool rightSide = true) {
    bar = new NewEamInfoContainer(context(), ui(), [this] { ++saves; });
    if (!picture) {
      window(bar, size);
    } else {
      auto* row = new QWidget;
      auto* layout = new QHBoxLayout(row);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->addWidget(
          new views::NewExamReferenceImage(samplePicture(), Qt::AlignRight | Qt::AlignVCenter, rightSide, row));
      layout->addWidget(bar);
      window(row, size);
    }
    EXPECT_TRUE(advanceUntil(
        [&] {
          pump();
          return bar->stage() != NewEamInfoContainer::Stage::listsLoading;
        },
        5s));
    pump();
    return bar;
  }
  QString textOf(const QString& name) {
    auto* text = qobject_cast<AppText*>(findNamed(bar, name));
    return text ? text->text() : QStringLiteral("(none)");
  }
  // A press and release at a point of the window, delivered to whatever lies there.
  void tapAt(QPoint windowPoint) {
    QTest::mouseClick(shown->windowHandle(), Qt::LeftButton, {}, windowPoint);
    pump();
  }
  QPoint centreOf(QWidget* w) { return w->mapTo(shown.get(), w->rect().center()); }

  // A hand-like figure with the measuring point marked, wider on its thumb side so that a mirrored
  // picture is told apart.
  static std::shared_ptr<const ReferenceImage> samplePicture() {
    QImage image(300, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xE8, 0xC8, 0xB0));
    painter.setPen(QPen(QColor(0x9A, 0x7A, 0x60), 3));
    painter.drawRoundedRect(QRectF(90, 150, 140, 220), 50, 50);
    for (int i = 0; i < 4; ++i) painter.drawRoundedRect(QRectF(95 + i * 34, 30 + (i % 2) * 15, 30, 150), 15, 15);
    painter.drawRoundedRect(QRectF(20, 200, 90, 40), 20, 20);  // the thumb, on the left
    painter.setBrush(QColor(0xE2, 0x4C, 0x43));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(120, 330), 9, 9);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    ReferenceImage r;
    r.name = QStringLiteral("sample");
    r.image = bytes;
    return std::make_shared<const ReferenceImage>(std::move(r));
  }

  NewEamInfoContainer* bar = nullptr;
  int saves = 0;
};

}  // namespace

// Each case on settings of its own: the level of the source exam's pressure window, and whether
// pressure 0 lies in it.
struct LevelCase {
  const char* level;
  bool framed;
};
class InfoBarLevel : public InfoBar, public testing::WithParamInterface<LevelCase> {};

TEST_P(InfoBarLevel, WithoutAProbeTheStatusIsRedAndTheSpringRestsUnframedUnlessTheWindowHoldsZero) {
  seedPreferences({{"source_measurement_target_pressure", GetParam().level}});
  open();
  ASSERT_EQ(bar->stage(), NewEamInfoContainer::Stage::measuring);
  EXPECT_EQ(textOf("newExam.probeStatus.state"), QStringLiteral("PROBE NOT FOUND"));
  EXPECT_EQ(textOf("newExam.probeStatus.connection"), QStringLiteral("DISCONNECTED"));
  EXPECT_EQ(bar->findChild<AppButton*>("newExam.probeName"), nullptr);
  EXPECT_EQ(bar->springBox()->inputs().pressure, 0);
  EXPECT_EQ(bar->springBox()->framed(), GetParam().framed);
}

INSTANTIATE_TEST_SUITE_P(Levels, InfoBarLevel,
                         testing::Values(LevelCase{"mid", false}, LevelCase{"low", false},
                                         LevelCase{"whatever", true}));

TEST_F(InfoBar, AConnectedProbeShowsItsNameAsWrittenItsConnectionAndTheBatteryWithTheBolt) {
  seedPreferences();
  probe::SimulatedProbe::Setup setup;
  setup.remoteId = QStringLiteral("AA:00:00:00:00:31");
  setup.serialNumber = QStringLiteral("T7000331");
  setup.advertisedName = QStringLiteral("Sorvane T7|T7000331");
  // A probe in range may advertise any name: it is shown as text, never as markup.
  setup.friendlyName = QStringLiteral("<b>Room</b> &amp; <i>3</i>");
  probe::SimulatedProbe* probe = central().addProbe(setup);
  connectDriverTo(setup.remoteId);
  open();

  auto* button = bar->findChild<AppButton*>("newExam.probeName");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(textOf("newExam.probeName.label"), setup.friendlyName);
  EXPECT_EQ(button->accessibleName(), setup.friendlyName);
  EXPECT_EQ(textOf("newExam.probeStatus.connection"), QStringLiteral("CONNECTED"));
  for (QAbstractButton* control : bar->findChildren<QAbstractButton*>())
    EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();

  struct Case {
    int level;
    bool charging;
  };
  for (const Case c : {Case{100, true}, Case{37, false}, Case{0, true}}) {
    SCOPED_TRACE(c.level);
    probe->setPower(c.level, c.charging);
    passTime(200ms);
    EXPECT_EQ(textOf("newExam.battery.level"), QStringLiteral("Battery: %1%").arg(c.level));
    EXPECT_EQ(bar->findChild<QWidget*>("newExam.battery.charging") != nullptr, c.charging);
  }
}

TEST_F(InfoBar, TheSpringIsFramedGreenWithThePressureAtEitherBound) {
  seedPreferences({{"source_measurement_target_pressure", "mid"}});  // 80 to 200
  probe::SimulatedProbe* probe = connectedProbe();
  open();
  struct Case {
    int pressure;
    bool framed;
  };
  for (const Case c : {Case{79, false}, Case{80, true}, Case{150, true}, Case{200, true}, Case{201, false}}) {
    SCOPED_TRACE(c.pressure);
    probe->sendReading(300, c.pressure);
    passTime(100ms);
    EXPECT_EQ(bar->springBox()->inputs().pressure, c.pressure);
    EXPECT_EQ(bar->springBox()->framed(), c.framed);
    // The frame is drawn at the box's edge only while framed; the layout keeps its room otherwise.
    QImage box(bar->springBox()->size(), QImage::Format_ARGB32);
    box.fill(Qt::white);
    bar->springBox()->render(&box);
    const QColor edge = box.pixelColor(box.width() / 2, 1);
    EXPECT_EQ(edge == QColor(0x5B, 0x8C, 0x5E), c.framed) << edge.name().toStdString();
  }
  // A jing-well exam judges against the jing-well level ("low": 10 to 150).
  setPreference("jing_well_measurement_target_pressure", "low");
  container->notifier(newExamProvider).selectMode(providers::ExamMode::jingWell);
  probe->sendReading(300, 160);
  passTime(100ms);
  EXPECT_EQ(bar->springBox()->inputs().high, 150);
  EXPECT_FALSE(bar->springBox()->framed());
}

TEST_F(InfoBar, ATapOnTheColumnTheNameOrTheWeakSignalBubbleOpensThePickerWithReadModeStopped) {
  seedPreferences();
  probe::SimulatedProbe* probe = connectedProbe();
  open();
  auto device = manager()->devices().value(probe->remoteId());
  ASSERT_TRUE(device);

  // The bubble comes once the average of the last five samples (one every 4 s) is below -90.
  probe->setRssi(-95);
  ASSERT_TRUE(advanceUntil(
      [&] {
        pump();
        return device->isLowSignal;
      },
      40s, 1000ms));
  pump();
  ASSERT_TRUE(bar->bubble()->isVisible());
  EXPECT_EQ(bar->bubble()->geometry().top(), 8);
  EXPECT_EQ(bar->width() - bar->bubble()->geometry().right() - 1, 8);

  const std::vector<std::pair<const char*, std::function<QPoint()>>> taps = {
      {"bubble", [&] { return centreOf(bar->bubble()); }},
      {"name", [&] { return centreOf(bar->findChild<AppButton*>("newExam.probeName")); }},
      {"chart", [&] { return centreOf(bar->chart()); }},
  };
  for (const auto& [what, where] : taps) {
    SCOPED_TRACE(what);
    runVirtual(manager()->startReadMode());
    container->notifier(newExamProvider).setConnectingToDeviceId(QStringLiteral("left over"));
    container->notifier(newExamProvider).setIsProbesListPopover(false);
    navigator.moves.clear();
    tapAt(where());
    EXPECT_EQ(navigator.moves, QStringList{"push popover/probes-list"});
    const auto state = container->read(newExamProvider);
    EXPECT_TRUE(state->isProbesListPopover);
    EXPECT_EQ(state->connectingToDeviceId, std::nullopt);
    passTime(300ms);
    EXPECT_FALSE(probe->readModeOn());
  }

  probe->setRssi(-60);
  ASSERT_TRUE(advanceUntil(
      [&] {
        pump();
        return !device->isLowSignal;
      },
      40s, 1000ms));
  pump();
  EXPECT_FALSE(bar->bubble()->isVisible());
}

struct DialCase {
  QSize window;
  const char* seconds;
  bool dial;
  int box, radius;
};
class InfoBarDial : public InfoBar, public testing::WithParamInterface<DialCase> {};

TEST_P(InfoBarDial, TheDialIsEightyOnATallScreenFortyOtherwiseAndAbsentWithoutACountdown) {
  const DialCase& c = GetParam();
  seedPreferences({{"source_measurement_method_timed_seconds", c.seconds}});
  open(c.window);
  ASSERT_NE(bar->timer(), nullptr);
  EXPECT_EQ(bar->timer()->dialShown(), c.dial);
  EXPECT_EQ(bar->timer()->dialBoxSize(), c.box);
  EXPECT_EQ(bar->timer()->sliceRadius(), c.radius);
  // The view leaves room for the slices, which reach past a small dial's box.
  EXPECT_GE(bar->timer()->height(), c.dial ? 2 * c.radius : 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, InfoBarDial,
                         testing::Values(DialCase{{1280, 720}, "5", true, 40, 25},
                                         DialCase{{1920, 1080}, "5", true, 80, 40},
                                         DialCase{{1280, 751}, "5", true, 80, 40},
                                         DialCase{{1280, 750}, "5", true, 40, 25},
                                         DialCase{{1920, 1080}, "0", false, 80, 40}));

TEST_F(InfoBar, TheDigitsAndTheDialFollowTheTouchAndTheChartMovesOverAHundredAndFiftyMilliseconds) {
  seedPreferences({{"measurement_scale", "100"}, {"source_measurement_method_timed_seconds", "5"}});
  probe::SimulatedProbe* probe = connectedProbe();
  open(QSize(1920, 1080), true, false);
  for (int i = 0; i < 25; ++i) {
    probe->sendReading(137, 120);
    passTime(100ms);
  }
  EXPECT_EQ(bar->timer()->digits(), QStringLiteral("68"));  // half of 137 on the "100" scale
  // 2.4 s of the 5 s countdown have passed since the first reading: the dial is about half grey.
  passTime(150ms);
  EXPECT_NEAR(bar->timer()->drawnProgress(), 48, 3);

  // Two newer readings wait off the chart; the third brings the first of them on, rising from
  // the height of the point before it.
  const auto chart = bar->chart();
  for (int i = 0; i < 2; ++i) {
    probe->sendReading(180, 120);
    passTime(200ms);
  }
  EXPECT_EQ(chart->drawnPoints().last().y(), 137);
  probe->sendReading(180, 120);
  passTime(16ms);
  const QList<QPointF> target = chart->targetPoints();
  ASSERT_EQ(target.size(), 26);  // 28 readings less the two newest
  EXPECT_EQ(target.last(), QPointF(25, 180));
  passTime(50ms);
  const double rising = chart->drawnPoints().last().y();
  EXPECT_GT(rising, 137);
  EXPECT_LT(rising, 180);
  passTime(100ms);
  EXPECT_EQ(chart->drawnPoints(), target);
  EXPECT_EQ(bar->timer()->digits(), QStringLiteral("90"));
  screenshot(shown.get(), QStringLiteral("info_bar_measuring"));
}

struct MissingCase {
  const char* setting;
  providers::ExamMode mode;
};
class InfoBarMissing : public InfoBar, public testing::WithParamInterface<MissingCase> {};

TEST_P(InfoBarMissing, AMissingCaptureSettingIsNamedInPlaceOfTheCapture) {
  seedPreferences({{GetParam().setting, std::nullopt}});
  container->notifier(newExamProvider).selectMode(GetParam().mode);
  open();
  EXPECT_EQ(bar->stage(), NewEamInfoContainer::Stage::missingSetting);
  EXPECT_EQ(bar->timer(), nullptr);
  EXPECT_EQ(textOf("newExam.missingSetting"), QStringLiteral("No preference %1 found").arg(GetParam().setting));
  // The other mode has its own countdown: switching to it brings the capture.
  if (QString::fromLatin1(GetParam().setting) != QStringLiteral("measurement_scale")) {
    container->notifier(newExamProvider)
        .selectMode(GetParam().mode == providers::ExamMode::source ? providers::ExamMode::jingWell
                                                                   : providers::ExamMode::source);
    pump();
    EXPECT_EQ(bar->stage(), NewEamInfoContainer::Stage::measuring);
    EXPECT_NE(bar->timer(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, InfoBarMissing,
    testing::Values(MissingCase{"measurement_scale", providers::ExamMode::source},
                    MissingCase{"source_measurement_method_timed_seconds", providers::ExamMode::source},
                    MissingCase{"jing_well_measurement_method_timed_seconds", providers::ExamMode::jingWell}));

TEST_F(InfoBar, ScreenshotsWithoutAProbeAndWithAWeakSignal) {
  seedPreferences();
  open(QSize(1280, 720), true, true);
  const QImage noProbe = screenshot(shown.get(), QStringLiteral("info_bar_no_probe"));
  // Without a probe the bar says so, and shows no weak-signal bubble.
  EXPECT_EQ(textOf("newExam.probeStatus.state"), QStringLiteral("PROBE NOT FOUND"));
  EXPECT_EQ(textOf("newExam.probeStatus.connection"), QStringLiteral("DISCONNECTED"));
  for (const char* name : {"newExam.probeStatus.state", "newExam.probeStatus.connection"}) {
    QWidget* text = findNamed(bar, QString::fromLatin1(name));
    ASSERT_TRUE(text && text->isVisible()) << name;
    EXPECT_FALSE(inkBounds(noProbe, rectIn(text, shown.get())).isEmpty()) << name << " is drawn";
  }
  EXPECT_FALSE(bar->bubble()->isVisible());
  shown.reset();
  pump();

  probe::SimulatedProbe* probe = connectedProbe();
  probe->setPower(100, true);
  probe->setRssi(-97);
  open(QSize(1280, 720), true, true);
  auto device = manager()->devices().value(probe->remoteId());
  ASSERT_TRUE(advanceUntil(
      [&] {
        pump();
        return device->isLowSignal;
      },
      40s, 1000ms));
  pump();
  const QImage weak = screenshot(shown.get(), QStringLiteral("info_bar_weak_signal"));
  // With a weak signal the connected probe's bar shows the bubble over its corner.
  EXPECT_EQ(textOf("newExam.probeStatus.connection"), QStringLiteral("CONNECTED"));
  ASSERT_TRUE(bar->bubble()->isVisible());
  const QRect bubble = rectIn(bar->bubble(), shown.get());
  EXPECT_TRUE(rectIn(bar, shown.get()).contains(bubble));
  EXPECT_GT(inkBounds(weak, bubble).width(), bubble.width() / 2) << "the bubble is drawn";
  EXPECT_GT(pixelsNear(weak, bubble, errorRedColor, 40), 50) << "its warning in red";
}
