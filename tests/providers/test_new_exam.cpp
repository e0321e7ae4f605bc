// The exam screen's state: the record and its copies, the reading windows and their last logical
// values, field keys, reference images and voice prompts from fixture databases, loading a saved
// exam and restarting.

#include <gtest/gtest.h>

#include <QFuture>
#include <QPromise>
#include <QRegularExpression>

#include <qcoro/qcorofuture.h>

#include "body_reference_support.h"
#include "core/body_reference/image_selector.h"
#include "core/body_reference/reference_data_error.h"
#include "core/body_reference/sound_selector.h"
#include "login_provider_test.h"
#include "platform/fakes/fake_platform_services.h"
#include "providers/extensions/reference_image_source.h"
#include "providers/new_exam_provider.h"
#include "support/zone_scope.h"

using namespace vx;
using namespace vx::test;
using providers::ExamMode;
using providers::newExamProvider;
using providers::NewExamProviderData;
using reference_assets::Picture;
using reference_assets::Recording;

namespace {

// Loads through the image database; the load of `gatedName` first waits until open() is called.
class GatedImageSource final : public providers::ReferenceImageSource {
public:
  // The promise is started here and finished by open(). Finishing completes its future for a load
  // that is already waiting, and a later load of the gated name goes through at once.
  explicit GatedImageSource(QString gated) : gatedName(std::move(gated)) { gate.start(); }
  void open() { gate.finish(); }
  // The name is taken by value, so it lives in the coroutine's frame and is still valid after the
  // wait on the gate. Names other than the gated one skip the wait, which lets a later load
  // overtake an earlier one.
  QCoro::Task<ReferenceImage> load(QString name) const override {
    if (name == gatedName) {
      QFuture<void> opened = gate.future();
      co_await opened;
    }
    // The selector is a local of the coroutine, so it stays alive until the read awaited below has
    // ended.
    ImageSelector selector;
    auto read = selector.getReferenceImage(name);
    co_return co_await std::move(read);
  }
  QString gatedName;
  mutable QPromise<void> gate;
};

// Stands in for the exam screen's form.
class RecordingForm final : public providers::MeasurementForm {
public:
  // Resets and focus moves in the order they arrive, which lets a test check the sequence as well
  // as the calls.
  QStringList calls;
  void reset() override { calls << "reset"; }
  // The left LU field comes first; it is the field a restart is expected to focus.
  QStringList fieldKeys() const override { return {"ExamMode.source_LU_hand_left", "ExamMode.source_LU_hand_right"}; }
  void focusField(const QString& key) override { calls << "focus " + key; }
  // This form holds no values: reads give none and writes are dropped, so values a test finds
  // after a restart come from the record.
  std::optional<QString> fieldValue(const QString&) const override { return std::nullopt; }
  void setFieldValue(const QString&, const std::optional<QString>&) override {}
  bool validate() override { return true; }
};

// Each test works on picture and sound databases of its own in a temporary directory, with local
// log lines and remote logs captured. The provider's state is read through data() and changed
// through exam(), both on the container of the base fixture.
class NewExam : public LoginProviderTest {
protected:
  void SetUp() override {
    LoginProviderTest::SetUp();
    ASSERT_TRUE(assets.isValid());
    openReferenceDatabases(assets.path(), &remote);
    log = std::make_unique<LogCapture>();
    // The two pictures differ in size as well as in name, so a width of 4 shows that the LU
    // picture was the one loaded.
    writeImageFixture(assets.path(), {Picture{"MeasurementFemaleJingWellLight-LU", smallPng(4, 3)},
                                      Picture{"MeasurementMaleSourceDark-HT", smallPng(5, 2)}});
    // Each recording has its own bytes, and the player is checked by the source made from them,
    // which tells exactly which recording was chosen.
    writeSoundFixture(assets.path(), {Recording{"LH5", "RIFF-lh5"}, Recording{"RLU9", "RIFF-rlu9"},
                                      Recording{"BEGINNING_EXAM_L_LU9", "RIFF-begin-lu9"}});
  }
  // The databases are closed before the temporary directory goes: that is a member, removed when
  // the fixture is destroyed, which comes after TearDown.
  void TearDown() override {
    log.reset();
    closeReferenceDatabases();
    LoginProviderTest::TearDown();
  }

  providers::NewExam& exam() { return container->notifier(newExamProvider); }
  providers::NewExamState data() { return container->read(newExamProvider); }
  platform::fakes::FakeAudioPlayback& player() {
    // The cast is not checked at run time; it relies on the services of the fixture holding the
    // fake player.
    return *static_cast<platform::fakes::FakeAudioPlayback*>(services->audioPlayback());
  }

  ZoneScope zone{"Europe/Berlin"};
  QTemporaryDir assets;
  RecordingRemoteLogs remote;
  std::unique_ptr<LogCapture> log;
};

// Sets the name and the two readings and leaves the other fields at their defaults, so two
// channels made from the same arguments compare equal.
Meridian channel(const char* name, int left, int right) {
  Meridian m;
  m.name = name;
  m.left = left;
  m.right = right;
  return m;
}

}  // namespace

TEST_F(NewExam, AFreshRecordCopiesKeepTheHandlesAndAnotherBuildGivesNewOnes) {
  const auto fresh = data();
  EXPECT_EQ(fresh->currentMode, ExamMode::source);
  EXPECT_TRUE(fresh->beginningExam);
  EXPECT_FALSE(fresh->onScreeningMode);
  EXPECT_EQ(fresh->probeVolume, 50);
  EXPECT_EQ(fresh->voiceVolume, 50);
  EXPECT_TRUE(fresh->measurementValues.isEmpty() && fresh->pressureValues.isEmpty());
  EXPECT_TRUE(fresh->meridiansToRetest.isEmpty());
  EXPECT_FALSE(fresh->inputFieldValues.has_value());
  ASSERT_TRUE(fresh->formKey && fresh->meridiansFocusNode);

  // Copies share the handles: lists built separately with equal elements compare equal.
  exam().setMeridiansToRetest({channel("LU", 80, 40)});
  const auto first = data();
  exam().setMeridiansToRetest({channel("LU", 80, 40)});
  const auto second = data();
  // The first comparison is between two records as objects, the next one between their contents.
  // Two equal retest lists were set one after the other, so the objects differ and the contents do
  // not.
  EXPECT_NE(first, second);  // a new record each time
  EXPECT_EQ(*first, *second);
  // Records that compare equal must hash equal, or a hash container would treat them as different
  // keys.
  EXPECT_EQ(qHash(*first), qHash(*second));
  EXPECT_EQ(second->formKey, fresh->formKey);

  // Field values: none and an empty map differ.
  NewExamProviderData emptyMap = second->copy();
  emptyMap.inputFieldValues = providers::InputFieldValues();
  EXPECT_FALSE(emptyMap == *second);

  // Opening an exam screen invalidates the provider: new handles, so no longer equal.
  container->invalidate(newExamProvider);
  const auto rebuilt = data();
  EXPECT_NE(rebuilt->formKey, fresh->formKey);
  EXPECT_NE(rebuilt->meridiansFocusNode, fresh->meridiansFocusNode);
  // The rebuilt record is back at the starting values, but the handles take part in the comparison
  // and are new.
  EXPECT_FALSE(*rebuilt == *fresh);
}

TEST_F(NewExam, EveryCallPublishesANewRecordAndTheFixedFieldsStay) {
  int changes = 0;
  const auto keep = count(newExamProvider, changes);
  // The second call sets the value that is already there and still publishes, so three calls give
  // three changes. A listener can't take a change as a sign that some value differs.
  exam().setIsLastField(false);
  exam().setIsLastField(false);
  exam().setShowingDevicesPreferences(std::nullopt);
  EXPECT_EQ(changes, 3);
  EXPECT_FALSE(data()->showingDevicesPreferences.has_value());
  EXPECT_EQ(data()->probeVolume, 50);
  EXPECT_EQ(data()->millisecondsElapsedOnMeasurement, 0);
  EXPECT_FALSE(data()->currentProbe);
}

// Both windows hold 33 entries. After 34 samples the first one is gone: 2 to 34 remain of the
// readings and 102 to 134 of the pressures.
TEST_F(NewExam, A34thSampleDropsTheOldest) {
  QList<int> expected;
  for (int sample = 1; sample <= 34; ++sample) {
    exam().appendMeasurementValue(sample);
    exam().appendPressureValue(100 + sample);
    // Sample 1 is left out of the expected list because the 34th pushes it out.
    if (sample >= 2) expected << sample;
  }
  EXPECT_EQ(data()->measurementValues, expected);
  ASSERT_EQ(data()->pressureValues.size(), 33);
  EXPECT_EQ(data()->pressureValues.first(), 102);
  EXPECT_EQ(data()->pressureValues.last(), 134);
}

// Up to ten samples the last one counts and the pressures are ignored. With eleven, the pressures
// are searched for the first fall of 15 between neighbours, and the reading at the position just
// before the fall is taken. Without such a fall the last sample counts again.
TEST_F(NewExam, TheLastLogicalValueIsTheSampleBeforeTheFirstFallOf15) {
  struct Case {
    const char* name;
    QList<int> readings;
    QList<int> pressures;
    int resistance;
  };
  const QList<int> eleven = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  // In the third case the falls are 10, 14 and 15. The last is from 76 to 61, positions 2 to 3, so
  // the reading at position 2 counts, which is 12. In the fourth the falls are 10, 14 and 14, so
  // the last reading, 20, stands. The second case falls by 30 twice, but ten samples are too few
  // for the search.
  const Case cases[] = {
      {"no samples", {}, {}, 0},
      {"ten samples: the last, whatever the pressures", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {90, 60, 30}, 10},
      {"eleven samples, falls of 10, 14, 15", eleven, {100, 90, 76, 61, 61}, 12},
      {"eleven samples, the largest fall 14", eleven, {100, 90, 76, 62, 62}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Samples pile up in the provider from call to call, so both windows are emptied before each
    // case.
    exam().clearMeasurementValues();
    exam().clearPressureValues();
    for (int r : c.readings) exam().appendMeasurementValue(r);
    for (int p : c.pressures) exam().appendPressureValue(p);
    EXPECT_EQ(exam().getLastLogicalResistanceReading(std::nullopt, false, true), c.resistance);
  }

  // 151 from the device: halved without full scale, remainder dropped.
  EXPECT_EQ(exam().getLastLogicalResistanceReading(151, true, false), 75);
  EXPECT_EQ(exam().getLastLogicalResistanceReading(151, true, true), 151);
  EXPECT_EQ(exam().getLastLogicalResistanceReading(std::nullopt, true, true), 0);
}

TEST_F(NewExam, TheGoodPressureRangeIncludesBothBounds) {
  for (const auto& [pressure, good] : {std::pair{19, false}, {20, true}, {40, true}, {41, false}}) {
    // With one pressure in the window, that pressure is the one the range check and the last
    // logical reading see.
    exam().clearPressureValues();
    exam().appendPressureValue(pressure);
    EXPECT_EQ(exam().isInGoodPressureRange(20, 40), good) << pressure;
    EXPECT_EQ(exam().getLastLogicalPressureReading(), pressure);
  }
}

TEST_F(NewExam, FieldKeysAndTheirChannelInEveryMode) {
  // A key is made of the mode, the channel, hand or foot, and the side, joined by underscores.
  // Hand or foot follows from the channel: LU and HT give hand, GB and ST give foot. The first
  // argument is true for left.
  EXPECT_EQ(exam().getInputfieldName(true, "LU"), "ExamMode.source_LU_hand_left");
  EXPECT_EQ(exam().getInputfieldName(false, "GB"), "ExamMode.source_GB_foot_right");
  exam().selectMode(ExamMode::jingWell);
  EXPECT_EQ(exam().getInputfieldName(false, "ST"), "ExamMode.jingWell_ST_foot_right");
  exam().selectMode(ExamMode::source);
  // Screening adds a prefix and keeps the mode behind it, so the same field has different keys in
  // and out of screening.
  exam().setScreeningMode(true);
  const QString screening = exam().getInputfieldName(false, "HT");
  EXPECT_EQ(screening, "screening_ExamMode.source_HT_hand_right");

  // The channel comes back from every key, the screening prefix taken off first.
  EXPECT_EQ(providers::NewExam::getMeridianNameFromInputFieldKey(screening), "HT");
  EXPECT_EQ(providers::NewExam::getMeridianNameFromInputFieldKey("ExamMode.jingWell_ST_foot_right"), "ST");
  // A key without an underscore has no channel part and gives an empty name, not an error.
  EXPECT_EQ(providers::NewExam::getMeridianNameFromInputFieldKey("nounderscore"), "");
}

TEST_F(NewExam, FieldValuesGoIntoANewMapAndTheRetestListShifts) {
  const auto before = data();
  exam().setInputFieldValue("ExamMode.source_LU_hand_left", "80");
  // A field without a value is stored as an entry of its own, which differs from a key that is not
  // in the map.
  exam().setInputFieldValue("ExamMode.source_LU_hand_right", std::nullopt);
  // The record taken before the two calls still has no map, so a holder of an older record doesn't
  // see later input.
  EXPECT_FALSE(before->inputFieldValues.has_value());
  const providers::InputFieldValues expected = {{"ExamMode.source_LU_hand_left", "80"},
                                                {"ExamMode.source_LU_hand_right", std::nullopt}};
  EXPECT_EQ(data()->inputFieldValues, expected);

  exam().setMeridiansToRetest({channel("LU", 80, 40), channel("KI", 30, 70)});
  // The shift takes off the first channel and returns what is left, not the channel taken off. The
  // same remainder is in the record afterwards.
  const QList<Meridian> rest = exam().shiftMeridiansToRetest();
  ASSERT_EQ(rest.size(), 1);
  EXPECT_EQ(rest.first().name, "KI");
  EXPECT_EQ(data()->meridiansToRetest, rest);
}

TEST_F(NewExam, PromptsOfPointTextsAndNamesPlayOnThePlayer) {
  struct Case {
    const char* text;
    bool beginning;
    const char* bytes;
  };
  // A point text has the form side|channel|point. "R|LU|9" plays RLU9, or BEGINNING_EXAM_L_LU9 at
  // the beginning of an exam, and "L|HT|5" shortens to LH5. "LH5" has no separators and is used as
  // a name as it stands.
  for (const Case& c : {Case{"L|HT|5", false, "RIFF-lh5"}, Case{"R|LU|9", true, "RIFF-begin-lu9"},
                        Case{"R|LU|9", false, "RIFF-rlu9"}, Case{"LH5", false, "RIFF-lh5"}}) {
    SCOPED_TRACE(c.text);
    // The fake player keeps what it has played, so the list is emptied to leave just this case's
    // prompt.
    player().played.clear();
    run(exam().selectSound(c.text, &player(), c.beginning));
    EXPECT_EQ(player().played, QStringList{SoundSelector::urlSourceFromBytes(c.bytes)});
  }
  // HT becomes H for points 3 and 1 but stays HT for point 7. The beginning form says L even for a
  // text on the right side. "R|KI|P" keeps its plain name although the flag is set.
  EXPECT_EQ(providers::NewExam::soundName("L|HT|3", false), "LH3");
  EXPECT_EQ(providers::NewExam::soundName("R|HT|1", true), "BEGINNING_EXAM_L_H1");
  EXPECT_EQ(providers::NewExam::soundName("L|HT|7", false), "LHT7");
  EXPECT_EQ(providers::NewExam::soundName("R|KI|P", true), "RKIP");
}

TEST_F(NewExam, AMissingPromptIsAWarningLocallyAndRemotelyNeverAFailure) {
  // The fixture has no recording for RKIP. The call still completes normally, so a caller learns
  // of the missing prompt from the logs and not from an exception.
  EXPECT_NO_THROW(run(exam().selectSound("R|KI|P", &player())));
  EXPECT_TRUE(player().calls.isEmpty());
  // Exactly one warning line is expected, with the derived name RKIP and not the text that was
  // passed in.
  EXPECT_EQ(log->lines.filter(QRegularExpression("^WARN: ")),
            QStringList{"WARN: selectSound failed for 'RKIP': No sound 'RKIP' found."});
  ASSERT_EQ(remote.logs.size(), 1);
  EXPECT_EQ(remote.logs.first().description, "selectSound failed for 'RKIP': No sound 'RKIP' found.");
  // The remote log carries a stack along with the same message.
  EXPECT_FALSE(remote.logs.first().stack.value_or(QString()).isEmpty());
}

TEST_F(NewExam, TheImageOfTheModeGenderAndSkinToneIsStoredWithTheSide) {
  // The mode is part of the picture's name, so it must be chosen before the image: jingWell, "F",
  // "light" and "LU" give MeasurementFemaleJingWellLight-LU.
  exam().selectMode(ExamMode::jingWell);
  run(exam().selectImage("LU", "F", "light", true));
  ASSERT_TRUE(data()->referenceImage);
  EXPECT_EQ(data()->referenceImage->name, "MeasurementFemaleJingWellLight-LU");
  EXPECT_EQ(data()->referenceImage->width, 4);
  EXPECT_TRUE(data()->onRightSide);

  // A missing picture reaches the caller and changes nothing.
  const auto before = data();
  std::string text;
  EXPECT_TRUE(as<ReferenceDataError>(failure(exam().selectImage("LU", "M", "dark", false)), &text));
  EXPECT_EQ(text, "No image 'MeasurementMaleJingWellDark-LU' found.");
  // This compares the record object itself, so nothing was published. The side stays right
  // although the failed call asked for the other one.
  EXPECT_EQ(data(), before);
}

TEST_F(NewExam, OfTwoOverlappingImageLoadsOnlyTheSecondIsStored) {
  // Holds back the LU picture, the one the first load asks for, until open() is called.
  GatedImageSource source("MeasurementFemaleJingWellLight-LU");
  overrideProviders({state::overrideWith(providers::referenceImageSourceProvider, &source)});
  int changes = 0;
  const auto keep = count(newExamProvider, changes);
  // Each load takes its picture's name from the mode at the time of its call. The later switch to
  // source therefore doesn't redirect the first load, which stays at the gate.
  exam().selectMode(ExamMode::jingWell);
  const auto first = start(exam().selectImage("LU", "F", "light", false));
  exam().selectMode(ExamMode::source);
  // The mode changes publish records of their own, so the count starts again here and covers just
  // the image stores.
  changes = 0;
  const auto second = start(exam().selectImage("HT", "M", "dark", true));
  waitFor(second);
  ASSERT_FALSE(second->error);
  // The second load has ended while the first still waits, which is the order this test needs: the
  // older result arrives last.
  EXPECT_FALSE(first->done);
  source.open();
  waitFor(first);
  // The overtaken load ends without an error, so its caller can't tell from the outcome that the
  // picture was dropped.
  ASSERT_FALSE(first->error);

  ASSERT_TRUE(data()->referenceImage);
  EXPECT_EQ(data()->referenceImage->name, "MeasurementMaleSourceDark-HT");
  EXPECT_TRUE(data()->onRightSide);
  EXPECT_EQ(changes, 1);  // the first image was dropped, not stored and replaced
}

TEST_F(NewExam, ASavedExamGivesItsModeAndScreeningFlag) {
  const std::string jingWell =
      standin->put("api/v1", "exams", Json{{"method", "jing_well"}, {"llu", 80}, {"patient_uuid", "p-1"}});
  const std::string source = standin->put("api/v1", "exams", Json{{"method", "source"}, {"screening_mode", true}});

  // Switched on first, so the false found below must come from loading an exam saved without the
  // flag and can't be a leftover start value.
  exam().setScreeningMode(true);
  run(exam().setExam(QString::fromStdString(jingWell)));
  EXPECT_EQ(data()->currentMode, ExamMode::jingWell);
  EXPECT_FALSE(data()->onScreeningMode);
  ASSERT_TRUE(data()->currentExam);
  EXPECT_EQ(data()->currentExam->llu, 80);
  const auto request = standin->lastRequest();
  EXPECT_EQ(request->path, "/api/v1/exams/" + jingWell);
  // The exam is fetched by its id alone, without asking for related records.
  EXPECT_FALSE(request->param("include"));

  run(exam().setExam(QString::fromStdString(source)));
  EXPECT_EQ(data()->currentMode, ExamMode::source);
  EXPECT_TRUE(data()->onScreeningMode);

  // A failed fetch reaches the caller and changes nothing.
  const auto before = data();
  EXPECT_TRUE(failure(exam().setExam("missing")));
  // The same record object is still in place: the mode and the flag of the exam loaded before stay
  // as they were.
  EXPECT_EQ(data(), before);
}

TEST_F(NewExam, RestartResetsTheFormAndKeepsPressuresValuesAndRetests) {
  RecordingForm form;
  // The provider reaches the form through the key in its record, so attaching the form here is
  // what lets restartExam() call it.
  data()->formKey->attach(&form);
  exam().appendMeasurementValue(120);
  exam().appendPressureValue(30);
  exam().setInputFieldValue("ExamMode.source_LU_hand_left", "60");
  exam().setMeridiansToRetest({channel("LU", 80, 40)});
  // This flag and the next are moved away from the values a restart gives them, so the checks
  // below would notice a restart that left them alone.
  exam().setRetestingSplits();
  exam().setBeginningExam(false);

  exam().restartExam();
  // The reset must come before the focus, and the focus goes to the first field.
  EXPECT_EQ(form.calls, (QStringList{"reset", "focus ExamMode.source_LU_hand_left"}));
  const auto after = data();
  EXPECT_TRUE(after->beginningExam);
  EXPECT_FALSE(after->retestingSplits);
  EXPECT_TRUE(after->measurementValues.isEmpty());
  // A restart empties the resistance samples only; the pressure window, the field values and the
  // retest list carry over into the new record.
  EXPECT_EQ(after->pressureValues, QList<int>{30});
  EXPECT_EQ(after->inputFieldValues->at("ExamMode.source_LU_hand_left"), "60");
  EXPECT_EQ(after->meridiansToRetest.size(), 1);
  // The form is a local of this test, so it is detached before it goes out of scope; the key would
  // otherwise still refer to it.
  data()->formKey->detach(&form);

  // Without an attached form only the record changes.
  EXPECT_NO_THROW(exam().restartExam());
}
