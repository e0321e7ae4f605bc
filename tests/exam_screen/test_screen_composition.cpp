// The exam screen with the info bar and the reference image in their places: a point touched with
// the probe is accepted once (one capture for the whole screen), and the screen rendered at the
// window sizes it is used at, with its dialogs.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

#include "providers/extensions/reference_image_source.h"
#include "providers/new_exam_provider.h"
#include "screen_fixture.h"
#include "exam_flow/measurement_form_model.h"
#include "exam_flow/new_exam_flow.h"
#include "exam_flow/new_exam_points_order.h"
#include "views/screens/patient/exam/new_eam_info_container.h"
#include "views/screens/patient/exam/new_exam_measurement_bottom_bar.h"
#include "views/screens/patient/exam/new_exam_measurement_timer.h"
#include "views/screens/patient/exam/new_exam_reference_image.h"
#include "views/shared/buttons/app_button.h"

using namespace vx;
using namespace vx::test;
using namespace std::chrono_literals;
using providers::ExamMode;
using providers::newExamProvider;

namespace {

// Pictures of our own for the screenshots: an open hand whose thumb points right, with the
// point marked and the picture's name written under it, so a mirrored picture shows as such.
class DrawnImages final : public providers::ReferenceImageSource {
public:
  QCoro::Task<ReferenceImage> load(QString name) const override {
    QImage picture(600, 800, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(170, 330, 260, 330), 90, 90);
    for (int f = 0; f < 4; ++f)
      hand.addRoundedRect(QRectF(180 + f * 62, 110 + (f == 1 || f == 2 ? 0 : 40), 56, 280), 28, 28);
    hand.addRoundedRect(QRectF(400, 380, 190, 60), 30, 30);
    hand.setFillRule(Qt::WindingFill);
    painter.fillPath(hand, QColor(0xCE, 0xAA, 0x96));
    painter.setBrush(QColor(0xE2, 0x4C, 0x43));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(380, 620), 16, 16);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, 700, 600, 80), Qt::AlignCenter, name);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    ReferenceImage image;
    image.name = name;
    image.extension = QStringLiteral("png");
    image.image = bytes;
    co_return image;
  }
};

class ScreenComposition : public ExamScreenTest {
protected:
  void prepare(const char* retest) {
    seedPreferences({{"source_retest_splits", retest},
                     {"source_measurement_order", "pairs"},
                     {"measurement_scale", "200"},
                     {"source_measurement_method_timed_seconds", "0"}});
    probe = handProbe();
    openPatient();
    loadLists();
  }
  void measureAt(QSize size) {
    openScreen(std::nullopt, size);
    ASSERT_TRUE(untilMeasuring());
    ASSERT_TRUE(runUntil([&] { return probe->readModeOn(); }, 5s));
  }
  QString key(const char* channel, bool left) {
    return exam::fieldKey(ExamMode::source, false, left, QString::fromLatin1(channel));
  }

  probe::SimulatedProbe* probe = nullptr;
};

}  // namespace

TEST_F(ScreenComposition, ATouchedPointIsAcceptedOnceAndTheFocusMovesOneField) {
  prepare("never");
  measureAt(QSize(1280, 720));
  auto* info = find<views::NewEamInfoContainer>(QStringLiteral("newExam.infoBar"));
  ASSERT_NE(info, nullptr);
  const int chimesBefore = chimes(*probe, 5);
  touch(*probe, 88, 120, 3200ms);
  ASSERT_TRUE(runUntil([&] { return screenForm()->focusedKey() == key("LU", false); }, 5s));
  advance(3s);
  EXPECT_EQ(chimes(*probe, 5), chimesBefore + 1);
  EXPECT_EQ(editor(key("LU", true))->text(), QStringLiteral("88"));
  EXPECT_EQ(screenForm()->focusedKey(), key("LU", false));
  ASSERT_NE(info->timer(), nullptr);
  EXPECT_EQ(&info->timer()->capture(), screen->flow().capture());
}

TEST_F(ScreenComposition, ScreenshotsOfTheMeasuringScreenAndItsDialogs) {
  DrawnImages drawn;
  images.drawer = &drawn;  // the container's source draws these pictures from here on
  prepare("ask");
  for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
    SCOPED_TRACE(size.width());
    measureAt(size);
    // Source: the first point measured, the second being taken.
    touch(*probe, 88, 120, 3200ms);
    ASSERT_TRUE(runUntil([&] { return screenForm()->focusedKey() == key("LU", false); }, 5s));
    for (int i = 0; i < 8; ++i) probe->sendReading(70 + i, 120), clock.advance(100ms);
    // The picture is decoded on a worker; until it is, the first point's (left, mirrored) shows.
    ASSERT_TRUE(advanceUntil(
        [&] {
          harness.settleWorkers();
          const auto* image = screen->findChild<views::NewExamReferenceImage*>();
          return image && !image->shownPicture().isNull() && image->shownOnRightSide();
        },
        5s, 50ms));
    screenshot(QStringLiteral("source_measuring"));

    // A full form with splits in LU and KI asks whether to measure them again.
    for (const QString& k : screenForm()->fieldKeys()) {
      const bool lowLu = k == key("LU", true);
      const bool lowKi = k == key("KI", false);
      screenForm()->setFieldValue(
          k,
          QString::number(lowLu || lowKi
                              ? 40
                              : (k.contains(QStringLiteral("_LU_")) || k.contains(QStringLiteral("_KI_")) ? 120 : 80)));
    }
    QTest::mouseClick(screen->bottomBar()->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(runUntil([&] { return pump(), topDialog() != nullptr; }, 5s));
    screenshot(QStringLiteral("retest_alert"));
    QTest::mouseClick(find(QStringLiteral("appAlert.cancel")), Qt::LeftButton);
    pump();

    // Screening on Jing-Well points.
    openScreen(std::nullopt, size);
    ASSERT_TRUE(untilMeasuring());
    QTest::mouseClick(screen->modeButton(ExamMode::jingWell), Qt::LeftButton);
    clock.advance(50ms);
    pump();
    QTest::mouseClick(screen->modeButton(ExamMode::screening), Qt::LeftButton);
    ASSERT_TRUE(runUntil([&] { return pump(), container->read(newExamProvider)->onScreeningMode; }, 2s));
    for (int i = 0; i < 8; ++i) probe->sendReading(60 + 3 * i, 120), clock.advance(100ms);
    advanceUntil([&] { return pump(), !screen->findChild<views::NewExamReferenceImage*>()->shownPicture().isNull(); },
                 5s, 50ms);
    screenshot(QStringLiteral("jing_well_screening"));

    // The restart confirmation over a filled form.
    screenForm()->setFieldValue(screenForm()->fieldKeys().first(), QStringLiteral("55"));
    clock.advance(50ms);
    pump();
    QTest::mouseClick(screen->bottomBar()->restartButton(), Qt::LeftButton);
    pump();
    ASSERT_NE(topDialog(), nullptr);
    screenshot(QStringLiteral("restart_dialog"));
    QTest::mouseClick(find(QStringLiteral("restartDialog.continue")), Qt::LeftButton);
    pump();
  }
}
