/*
 * Checks how a stored recording gets from its name to the player: the bytes are read, the player
 * is stopped, and the sound is handed over as a base64 data URL. The fixture writes the recordings
 * before each test, and play() runs the task to its end, so the recorded player calls are complete
 * when they are checked. Missing or empty data throws before the player is touched, while a player
 * that refuses leads only to a logged warning.
 */
#include <QRegularExpression>

#include "body_reference_support.h"
#include "core/body_reference/reference_data_error.h"
#include "generate.h"
#include "platform/qt/qt_services.h"

using namespace vx;
using namespace vx::test;
using reference_assets::Recording;

namespace {

class SoundSelectorTest : public ReferenceTest {
protected:
  void SetUp() override {
    ReferenceTest::SetUp();
    // "EMPTY" is stored with no bytes, which is a different failure from a name that is not stored
    // and has its own message.
    writeSounds({Recording{"LLU9", prompt}, Recording{"RKIP", QByteArray("RIFF-other")}, Recording{"EMPTY", {}}});
  }
  void play(const QString& name, platform::AudioPlayback* on) { run(SoundSelector().playSound(name, on)); }
  QStringList warnings() const { return log->lines.filter(QRegularExpression("^WARN: ")); }

  const QByteArray prompt = reference_assets::speak("Left. L U 9.");
};

TEST_F(SoundSelectorTest, PlaysThePromptFromItsBytesAfterStoppingThePlayer) {
  ASSERT_TRUE(prompt.startsWith("RIFF"));
  play("LLU9", &player());
  EXPECT_EQ(player().calls, (QStringList{"stop", "play"}));
  ASSERT_EQ(player().played.size(), 1);
  const QString source = player().played.first();
  ASSERT_TRUE(source.startsWith("data:application/octet-stream;base64,"));
  // Everything after the first comma is the payload; decoding it must give back the stored bytes
  // unchanged.
  EXPECT_EQ(QByteArray::fromBase64(source.section(',', 1).toLatin1()), prompt);
  EXPECT_EQ(run(SoundSelector().getSound("LLU9")).data, prompt);
}

TEST_F(SoundSelectorTest, TwoPromptsStopThePlayerBeforeEachStart) {
  play("LLU9", &player());
  play("RKIP", &player());
  EXPECT_EQ(player().calls, (QStringList{"stop", "play", "stop", "play"}));
  EXPECT_EQ(player().played.last(), SoundSelector::urlSourceFromBytes("RIFF-other"));
}

TEST_F(SoundSelectorTest, AMissingOrEmptyPromptFailsAndTouchesNoPlayer) {
  EXPECT_EQ(failureOf<ReferenceDataError>([&] { play("LXX1", &player()); }), "No sound 'LXX1' found.");
  EXPECT_EQ(failureOf<ReferenceDataError>([&] { play("EMPTY", &player()); }), "No sound 'EMPTY' found!!");
  EXPECT_TRUE(player().calls.isEmpty());
}

TEST_F(SoundSelectorTest, ARefusingPlayerGivesOneWarningAndNoFailure) {
  player().refuseWith = "the device refused";
  EXPECT_NO_THROW(play("LLU9", &player()));
  EXPECT_EQ(warnings(), QStringList{"WARN: Audio playback failed for sound 'LLU9': the device refused"});
  ASSERT_EQ(remote.logs.size(), 1);  // stored remotely too, with the stack
  EXPECT_EQ(remote.logs.first().description, "Audio playback failed for sound 'LLU9': the device refused");
  EXPECT_FALSE(remote.logs.first().stack.value_or(QString()).isEmpty());
}

TEST_F(SoundSelectorTest, WithoutAnAudioDeviceTheRealPlayerFailsIntoTheWarning) {
  auto audio = platform::qt::createAudioPlayback();
  // This path needs a machine without sound output, so the test is skipped elsewhere.
  if (audio->isAvailable()) GTEST_SKIP() << "this machine has an audio output";
  EXPECT_NO_THROW(play("LLU9", audio.get()));
  ASSERT_EQ(warnings().size(), 1);
  // Only the start is compared, because the reason after it comes from the platform.
  EXPECT_TRUE(warnings().first().startsWith("WARN: Audio playback failed for sound 'LLU9': "))
      << warnings().first().toStdString();
}

}  // namespace
