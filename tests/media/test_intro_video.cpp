// The help-video pop-over on a scripted player (loading, keys, the controls bar, the end, a video
// that cannot be played, closing) and the shipped placeholder videos through the real player.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "platform/qt/qt_services.h"
#include "support/child_process.h"
#include "support/event_loop.h"
#include "support/uncaught_errors.h"
#include "support/log_capture.h"
#include "support/run_task.h"
#include "support/screen_test.h"
#include "views/shared/strings/media_strings.h"
#include "views/shared/video/intro_video_popover.h"

namespace vx::test {
namespace {

using platform::fakes::FakeVideoPlayback;
using platform::fakes::FakeVideoPlayer;
using views::IntroVideoPopover;
using namespace std::chrono_literals;
namespace strings = views::strings;

// Hours are dropped and milliseconds are cut off, not rounded: 999ms gives "00:00", and 1h 2min 3s
// gives "02:03", the same text as a plain 2min 3s.
TEST(VideoTimeText, MinutesAndSecondsWithinTheHour) {
  const std::pair<std::chrono::milliseconds, const char*> cases[] = {
      {0ms, "00:00"}, {999ms, "00:00"}, {75s, "01:15"}, {59min + 59s, "59:59"}, {1h + 2min + 3s, "02:03"},
  };
  for (const auto& [d, text] : cases) EXPECT_EQ(IntroVideoPopover::formatDuration(d), text) << d.count();
}

class IntroVideoTest : public ScreenTest {
protected:
  // The cast is unchecked, so it holds only while the services of ScreenTest hand out the fake
  // playback.
  FakeVideoPlayback& playback() { return *static_cast<FakeVideoPlayback*>(services->videoPlayback()); }
  // The newest player, so a test that opens several popovers in turn talks to the current one. A
  // popover must have been created first, since last() needs a non-empty list.
  FakeVideoPlayer& player() { return *playback().players.last(); }
  // The popover gets no parent here, so each test deletes it. The close callback only counts,
  // which leaves the popover alive to be examined after it has asked to close. Set
  // playback().prepare before calling this, because the player is created and starts loading on
  // the way.
  IntroVideoPopover* open(const QString& asset = QStringLiteral("assets/videos/intro_video.mp4")) {
    auto* popover = new IntroVideoPopover(asset, &playback(), [this] { ++closes; });
    showAt(popover, QSize(1000, 720));
    return popover;
  }
  // isVisibleTo takes hidden parents between the widget and root into account, without root itself
  // having to be on screen. A widget that is not found counts as not shown.
  bool shown(QWidget* root, const char* name) {
    auto* w = find(root, QString::fromLatin1(name));
    return w && w->isVisibleTo(root);
  }
  // The label is dereferenced without a check, so it must exist under this name.
  QString text(QWidget* root, const char* name) { return find<QLabel>(root, QString::fromLatin1(name))->text(); }
  // Events are processed after the key so that whatever it queued has happened before the test
  // looks.
  void key(QWidget* w, Qt::Key k) {
    QTest::keyClick(w, k);
    processEvents();
  }
  int closes = 0;
};

TEST_F(IntroVideoTest, KeysDoNothingUntilTheVideoIsLoaded) {
  // Keeps the load pending until releaseLoading(), so the loading state can be examined for as
  // long as needed.
  playback().prepare = [](FakeVideoPlayer& p) { p.holdLoading = true; };
  auto* popover = open();
  EXPECT_TRUE(playback().sources.last().toLocalFile().endsWith("/assets/videos/intro_video.mp4"));
  EXPECT_TRUE(shown(popover, "introVideo.loading"));
  EXPECT_FALSE(shown(popover, "introVideo.controls"));
  // Keys and a click on the card are all tried while loading. The player must neither start nor
  // record a seek, and no input may be saved up for later.
  for (Qt::Key k : {Qt::Key_Space, Qt::Key_Left, Qt::Key_Right}) key(popover, k);
  QTest::mouseClick(find(popover, "introVideo.card"), Qt::LeftButton);
  EXPECT_FALSE(player().playing);
  EXPECT_TRUE(player().seeks.isEmpty());

  player().releaseLoading();
  processEvents();
  EXPECT_FALSE(shown(popover, "introVideo.loading"));
  EXPECT_TRUE(shown(popover, "introVideo.controls"));
  EXPECT_TRUE(player().playing);  // plays once loaded
  // The fake is 75 s long unless prepare sets another length, hence 01:15.
  EXPECT_EQ(text(popover, "introVideo.duration"), "01:15");
  EXPECT_EQ(text(popover, "introVideo.position"), "00:00");
  auto* playPause = find<QAbstractButton>(popover, "introVideo.playPause");
  // The tooltip names what the next press does, not the present state: "pause" while playing,
  // "play" while paused.
  EXPECT_EQ(playPause->toolTip(), strings::pause);
  key(popover, Qt::Key_Space);
  EXPECT_FALSE(player().playing);
  EXPECT_EQ(playPause->toolTip(), strings::play);
  // The keyboard focus is checked only after the first frame has been reported and the events have
  // run.
  player().showFirstFrame();
  processEvents();
  EXPECT_TRUE(find(popover, "introVideo.videoArea")->hasFocus());
  key(find(popover, "introVideo.videoArea"), Qt::Key_Space);  // the keys work from the video area too
  EXPECT_TRUE(player().playing);
  delete popover;
}

// A step is 10 s, held within the video: from 00:04 left gives 0 and not -6 s, from 01:10 right
// gives 75 s and not 80 s. With a length of 0 there is no end to hold to, and going right does
// nothing.
TEST_F(IntroVideoTest, SeekingByKeysAndButtons) {
  struct Case {
    const char* what;
    std::chrono::milliseconds length, at;
    const char* control;  // a key ("Left", "Right") or a button
    // Empty means that no seek at all may happen, which differs from a seek to 0ms.
    std::optional<std::chrono::milliseconds> seek;
  };
  const Case cases[] = {
      {"left at 00:04", 75s, 4s, "Left", 0ms},
      {"left at 00:30", 75s, 30s, "Left", 20s},
      {"right 5 s before the end", 75s, 70s, "Right", 75s},
      {"right in the middle", 75s, 30s, "Right", 40s},
      {"right without a length", 0ms, 3s, "Right", std::nullopt},
      {"rewind at 00:04", 75s, 4s, "introVideo.rewind", 0ms},
      {"forward near the end", 75s, 70s, "introVideo.forward", 75s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set anew in each round before open(), so that the player already has the length of the case
    // when it loads.
    playback().prepare = [&](FakeVideoPlayer& p) { p.length = c.length; };
    auto* popover = open();
    player().playTo(c.at);
    processEvents();
    // Forgets whatever was recorded while loading and moving to the start position, so the list
    // compared below holds only what the control caused.
    player().seeks.clear();
    const QString control = QString::fromLatin1(c.control);
    if (control == "Left") key(popover, Qt::Key_Left);
    else if (control == "Right") key(popover, Qt::Key_Right);
    else QTest::mouseClick(find<QAbstractButton>(popover, control), Qt::LeftButton);
    // Comparing the whole list also catches a control that seeks twice.
    if (c.seek) EXPECT_EQ(player().seeks, QList<std::chrono::milliseconds>{*c.seek});
    else EXPECT_TRUE(player().seeks.isEmpty());
    delete popover;
  }
}

TEST_F(IntroVideoTest, TheSliderFollowsThePositionAndSeeks) {
  auto* popover = open();
  auto* slider = find<QSlider>(popover, "introVideo.slider");
  // The slider counts in milliseconds, so 75 s is 75000 and a position needs no conversion.
  EXPECT_EQ(slider->maximum(), 75000);
  player().playTo(12345ms);
  processEvents();
  EXPECT_EQ(slider->value(), 12345);
  // 12345 ms is cut down to 12 whole seconds for the label, while the slider keeps the exact
  // value.
  EXPECT_EQ(text(popover, "introVideo.position"), "00:12");
  // Qt sends sliderMoved while the handle is held down, not for a plain change of value. Emitting
  // it stands for a drag, and it is this signal that must lead to a seek.
  emit slider->sliderMoved(60500);
  EXPECT_EQ(player().seeks.last(), 60500ms);
  delete popover;

  playback().prepare = [](FakeVideoPlayer& p) { p.length = 0ms; };
  popover = open();
  slider = find<QSlider>(popover, "introVideo.slider");
  // Without a length the range stays 0 to 1 instead of empty, and the slider is disabled so that
  // it cannot be dragged to a meaningless place.
  EXPECT_EQ(slider->maximum(), 1);
  EXPECT_FALSE(slider->isEnabled());
  delete popover;
}

TEST_F(IntroVideoTest, TheEndOfTheVideoShowsBlack) {
  auto* popover = open();
  auto* view = find(popover, "introVideo.view");
  EXPECT_FALSE(popover->showsEnd());
  EXPECT_TRUE(view->isVisibleTo(popover));
  // Reaching the full length is what counts as the end. The view is then hidden, so the area
  // behind it shows.
  player().playTo(75s);
  processEvents();
  EXPECT_TRUE(popover->showsEnd());
  EXPECT_FALSE(view->isVisibleTo(popover));
  const QImage shot = screenshot(popover, "media", "intro_video_ended");
  // The area is mapped into the popover's coordinates because the screenshot is of the whole
  // popover. Its centre is where the view was, so a view that was still painted would be seen
  // there.
  const QRect area(find(popover, "introVideo.videoArea")->mapTo(popover, QPoint(0, 0)),
                   find(popover, "introVideo.videoArea")->size());
  EXPECT_EQ(shot.pixelColor(area.center()), QColor(Qt::black));
  delete popover;
}

TEST_F(IntroVideoTest, TheVideoFitsItsOwnShape) {
  struct Case {
    double aspect;
    double shown;  // the aspect ratio the view is laid out in
  };
  // Zero, a negative number and NaN all fall back to 16:9. NaN needs its own case because every
  // ordered comparison with it is false, so a plain "less than or equal to zero" check would let
  // it through.
  const Case cases[] = {{4.0 / 3.0, 4.0 / 3.0}, {0.0, 16.0 / 9.0}, {std::nan(""), 16.0 / 9.0}, {-2, 16.0 / 9.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    playback().prepare = [&](FakeVideoPlayer& p) { p.aspect = c.aspect; };
    auto* popover = open();
    auto* area = find(popover, "introVideo.videoArea");
    auto* view = find(popover, "introVideo.view");
    // The tolerance allows for whole pixels: 600 wide at 16:9 would be 337.5 high, and 600 / 338
    // is 1.775 instead of 1.778.
    EXPECT_NEAR(double(view->width()) / view->height(), c.shown, 0.01);
    // The view must touch the area in at least one direction, so it is as large as its shape
    // allows.
    EXPECT_TRUE(view->width() == area->width() || view->height() == area->height());
    // QRect::center() rounds down, for example to 299 for a width of 600 starting at 0, so one
    // pixel of difference is allowed.
    EXPECT_LE(std::abs(view->geometry().center().x() - area->width() / 2), 1);  // centred
    delete popover;
  }
}

TEST_F(IntroVideoTest, AVideoThatCannotBePlayedSaysSo) {
  // Must exist before open(), since the failure is logged while the popover loads.
  LogCapture log;
  playback().prepare = [](FakeVideoPlayer& p) { p.loadFailure = QStringLiteral("no decoder"); };
  auto* popover = open(QStringLiteral("assets/videos/new_graph_video.mp4"));
  EXPECT_TRUE(popover->failed());
  EXPECT_FALSE(shown(popover, "introVideo.loading"));  // not an endless spinner
  EXPECT_TRUE(shown(popover, "introVideo.failure"));
  EXPECT_EQ(text(popover, "introVideo.failure"), strings::videoCannotBePlayed);
  EXPECT_EQ(log.count("ERROR: videoController.initialize() error occurs: no decoder"), 1)
      << log.lines.join("\n").toStdString();
  // After a failure the play key has no effect, but the close button must still work, or the user
  // could not leave.
  key(popover, Qt::Key_Space);
  EXPECT_FALSE(player().playing);
  screenshot(popover, "media", "intro_video_failed");
  QTest::mouseClick(find<QAbstractButton>(popover, "introVideo.close"), Qt::LeftButton);
  EXPECT_EQ(closes, 1);
  delete popover;
}

TEST_F(IntroVideoTest, ClosingAndTappingTheCard) {
  auto* popover = open();
  const QRect card = popover->cardGeometry();
  EXPECT_EQ(card.top(), IntroVideoPopover::cardTop);
  // The video plays as soon as it has loaded, so the first click pauses and the second resumes.
  // Neither may close the popover.
  QTest::mouseClick(find(popover, "introVideo.card"), Qt::LeftButton);  // the card toggles playing
  EXPECT_FALSE(player().playing);
  QTest::mouseClick(find(popover, "introVideo.card"), Qt::LeftButton);
  EXPECT_TRUE(player().playing);
  EXPECT_EQ(closes, 0);
  // Ten pixels left of the card at half its height, so the click lands on the popover itself and
  // not on the card.
  QTest::mouseClick(popover, Qt::LeftButton, {}, QPoint(card.left() - 10, card.center().y()));  // the dimmed area
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(player().playing);  // paused on the way out
  // The popover still exists because the callback only counts, so a second request to close can be
  // made. It must not run the callback again.
  QTest::mouseClick(find<QAbstractButton>(popover, "introVideo.close"), Qt::LeftButton);
  EXPECT_EQ(closes, 1);  // once
  for (QAbstractButton* b : popover->findChildren<QAbstractButton*>())
    EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
  delete popover;
}

TEST_F(IntroVideoTest, Screenshot) {
  QWidget window;
  window.setAutoFillBackground(true);
  QPalette p = window.palette();
  p.setColor(QPalette::Window, QColor(0xF4, 0xF7, 0xFB));
  window.setPalette(p);
  // The window owns this popover, so it is not deleted by hand, and the close callback has nothing
  // to do.
  auto* popover = new IntroVideoPopover(
      "assets/videos/intro_video.mp4", &playback(), [] {}, &window);
  auto& fake = player();
  // A flat colour on the fake's widget stands for the video picture, which keeps the screenshot
  // the same on every run.
  fake.widget.setAutoFillBackground(true);
  QPalette vp = fake.widget.palette();
  vp.setColor(QPalette::Window, QColor(0x0F, 0x29, 0x55));
  fake.widget.setPalette(vp);
  fake.playTo(23s);
  showAt(&window, QSize(1000, 720));
  // The window has no layout, so the popover is stretched over it by hand. The card's geometry is
  // read only after the events have run.
  popover->setGeometry(window.rect());
  processEvents();
  harness.expectEveryFocusableNamed(&window);
  const QImage shot = screenshot(&window, "media", "intro_video_popover");
  // The light page under 40 % black.
  const QColor dimmed = shot.pixelColor(20, 20);
  // Black at 40 % leaves 0.6 of each channel: 0xF4 is 244, and 244 * 0.6 = 146.4. The tolerance of
  // 2 covers rounding in the blending.
  EXPECT_NEAR(dimmed.red(), 0xF4 * 0.6, 2);
  EXPECT_NEAR(dimmed.green(), 0xF7 * 0.6, 2);
  EXPECT_NEAR(dimmed.blue(), 0xFB * 0.6, 2);
  // Four pixels below cardTop is white and four above is not, which pins the upper edge of the
  // card.
  EXPECT_EQ(shot.pixelColor(popover->cardGeometry().left() + 4, IntroVideoPopover::cardTop + 4), QColor(Qt::white));
  EXPECT_NE(shot.pixelColor(popover->cardGeometry().left() + 4, IntroVideoPopover::cardTop - 4), QColor(Qt::white));
}

// The shipped placeholder videos through the installed Qt Multimedia. The player runs in a child
// process: the media back end's threads outlive the test, which the leak checker cannot scan at
// exit, so the child runs without it.
QString loadVideo(const QString& path, bool play) {
  // Each way to fail returns its own text, so the parent process can tell from one line how far a
  // file got.
  auto playback = platform::qt::createVideoPlayback();
  if (!playback->isAvailable()) return QStringLiteral("no video playback");
  // Declared after playback and therefore destroyed before it.
  QObject owner;
  platform::VideoPlayer* player = playback->createPlayer(QUrl::fromLocalFile(path), &owner);
  // The real back end loads in real time, so the limit runs on the wall clock.
  const auto state = settleTask(player->initialize(), wallClock(20s));
  if (!state.done) return QStringLiteral("loading did not end");
  if (state.error) return QStringLiteral("failed: ") + QString::fromStdString(describe(state.error));
  if (!player->isInitialized()) return QStringLiteral("not initialised");
  QString result = QStringLiteral("duration %1").arg(player->duration().count());
  if (!play) return result;
  bool framed = false;
  // Connected before play(), or a quick first frame could be missed.
  QObject::connect(player, &platform::VideoPlayer::firstFrameShown, [&] { framed = true; });
  player->view()->resize(480, 270);
  player->view()->show();
  player->play();
  // Both are needed: a position that advances shows that playback runs, and the first frame shows
  // that a picture was decoded.
  const bool moved = spinUntil([&] { return player->position() > 300ms && framed; }, 10000);
  return result + QStringLiteral(" moved %1 framed %2 aspect %3")
                      .arg(moved ? 1 : 0)
                      .arg(framed ? 1 : 0)
                      .arg(player->aspectRatio(), 0, 'f', 3);
}

VX_CHILD_ENTRY(loadVideos) {
  QTextStream out(stdout);
  // The broken file is only loaded. The others are also played.
  for (const QString& path : args)
    out << QFileInfo(path).fileName() << ": " << loadVideo(path, !path.endsWith("broken.mp4")) << "\n";
  // Zero even when a file failed to load, since that is told in the text. A non-zero code
  // therefore means that the child itself went wrong.
  return 0;
}

TEST(PlaceholderVideos, TheInstalledPlayerDecodesThemAndRefusesAFileThatIsNoVideo) {
  QTemporaryDir dir;
  QFile broken(dir.filePath("broken.mp4"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // The name ends in .mp4 but the bytes are no video, so the refusal has to come from reading the
  // content.
  broken.write(QByteArray(4096, 'x'));
  broken.close();
  const QString videos = QStringLiteral(VX_DATA_DIR "/assets/videos/");
  for (const char* f : {"intro_video.mp4", "new_graph_video.mp4"}) {
    ASSERT_TRUE(QFile::exists(videos + f)) << f;
    EXPECT_LT(QFile(videos + f).size(), 400 * 1024) << f;  // small placeholders
  }
  const QByteArray asan = qgetenv("ASAN_OPTIONS");
  // Appended with a colon so that options already set stay in force: "a=1" becomes
  // "a=1:detect_leaks=0". It has to be set before the child starts, because a process receives its
  // environment at the start.
  qputenv("ASAN_OPTIONS", asan + (asan.isEmpty() ? "" : ":") + "detect_leaks=0");
  auto child =
      startChild("loadVideos", {videos + "intro_video.mp4", videos + "new_graph_video.mp4", broken.fileName()});
  // Restored as soon as the child has started, so later tests do not inherit the setting.
  qputenv("ASAN_OPTIONS", asan);
  // qgetenv gives an empty array for an unset variable too, so an empty one is removed instead of
  // being left set to nothing.
  if (asan.isEmpty()) qunsetenv("ASAN_OPTIONS");
  // Longer than the limits inside the child added up: three loads of 20 s and two playbacks of 10
  // s make 80 s.
  ASSERT_EQ(waitForChild(*child, 90000), 0);
  // Keeps only the result lines, so other text on the child's output does not shift the indexes.
  const QStringList lines = QString::fromUtf8(child->readAll()).split('\n').filter(".mp4: ");
  ASSERT_EQ(lines.size(), 3) << lines.join("\n").toStdString();
  EXPECT_EQ(lines[0], "intro_video.mp4: duration 6000 moved 1 framed 1 aspect 1.778");
  EXPECT_EQ(lines[1], "new_graph_video.mp4: duration 5000 moved 1 framed 1 aspect 1.778");
  // Only the start is compared, as the rest is the player's own error text.
  EXPECT_TRUE(lines[2].startsWith("broken.mp4: failed: ")) << lines[2].toStdString();
}

}  // namespace
}  // namespace vx::test
