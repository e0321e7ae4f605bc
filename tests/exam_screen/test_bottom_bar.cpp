// The exam screen's bottom bar driven with real keys and clicks: Tab through the measuring order
// and the splits being retested, the typing rule of the fields, the focus coming back to the
// measured field, the values coming back after the probe picker, SAVE and RESTART GRAPH.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "providers/new_exam_provider.h"
#include "screen_fixture.h"
#include "exam_flow/measurement_form_model.h"
#include "exam_flow/new_exam_flow.h"
#include "exam_flow/new_exam_points_order.h"
#include "views/screens/patient/exam/new_exam_confirm_restart_exam_popover.h"
#include "views/screens/patient/exam/new_exam_measurement_bottom_bar.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/overlays/modal_host.h"

using namespace vx;
using namespace vx::test;
using namespace std::chrono_literals;
using providers::ExamMode;
using providers::newExamProvider;

namespace {

// Drives the exam screen's bottom bar with synthetic Qt key and mouse events while a simulated
// probe is connected. Each test seeds preferences, attaches the probe, opens the patient and
// lists, then opens the screen and waits until it measures, because the focus checks need a
// focused form. The same move is usually read from several places: the form model, the widget
// holding keyboard focus and the exam provider. Time passes only when a test advances the clock or
// runs until a condition holds; pump() delivers due events without moving it.
QString sourceKey(const char* channel, bool left, bool screening = false) {
  return exam::fieldKey(ExamMode::source, screening, left, QString::fromLatin1(channel));
}

class BottomBar : public ExamScreenTest {
protected:
  void start(const char* order = "pairs", const char* scale = "100") {
    seedPreferences(
        {{"source_measurement_order", order}, {"measurement_scale", scale}, {"source_retest_splits", "never"}});
    probe = handProbe();
    openPatient();
    loadLists();
    openScreen();
    ASSERT_TRUE(untilMeasuring());
  }
  // Moves the focus through the form model instead of a click. The pump lets the keyboard focus
  // follow before the next key is sent.
  void focus(const QString& key) {
    screenForm()->focusField(key);
    pump();
  }
  // Sends the key to whichever widget holds the keyboard focus, not to a named field, so a lost
  // focus shows up in the test. Some widget must have the focus when this is called.
  void tab() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    pump();
  }
  // Lets the screen's frames run.
  void frames() {
    // The time moves first and the events are delivered after it, so what became due within the 50
    // ms has run on return.
    clock.advance(50ms);
    pump();
  }
  QString focusedKey() const { return screenForm()->focusedKey().value_or(QString()); }
  // The editor is checked first: with no editor and no focused widget, both sides of the
  // comparison would be null and count as focused.
  bool keyboardFocusOn(const QString& key) const { return editor(key) && QApplication::focusWidget() == editor(key); }
  // Looked up on each call, since the screen has no bar while the probe picker is shown.
  exam::NewExamMeasurementBottomBar* bar() const { return screen->bottomBar(); }

  // Set by start() only; tests that call handProbe() themselves leave it null.
  probe::SimulatedProbe* probe = nullptr;
};

}  // namespace

// In "pairs" order the right side of a point follows its left side. In "anatomical" order one hand
// is finished first: left LI, the last hand point, leads to right LU, and right LI leads on to
// left SP.
TEST_F(BottomBar, TabMovesThroughTheMeasuringOrderOfTheOrderSetting) {
  struct Case {
    const char* order;
    QString from;
    QString to;
  };
  const Case cases[] = {
      {"pairs", sourceKey("LU", true), sourceKey("LU", false)},
      {"anatomical", sourceKey("LI", true), sourceKey("LU", false)},
      {"anatomical", sourceKey("LI", false), sourceKey("SP", true)},
  };
  seedPreferences({{"source_retest_splits", "never"}});
  handProbe();
  openPatient();
  loadLists();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.order) + " " + c.from.toStdString());
    // Changed before openScreen(), so that the screen opened for this case starts with its order.
    setPreference("source_measurement_order", c.order);
    openScreen();
    ASSERT_TRUE(untilMeasuring());
    focus(c.from);
    ASSERT_TRUE(keyboardFocusOn(c.from));
    tab();
    EXPECT_EQ(focusedKey(), c.to);
    EXPECT_TRUE(keyboardFocusOn(c.to));
    // The provider must name the same field as the form and the keyboard focus, not lag one Tab
    // behind.
    EXPECT_EQ(container->read(newExamProvider)->currentTextfield, c.to);
  }
}

// Pairs alternates left and right for each point while anatomical takes all left points before the
// right ones, yet both finish on right LI.
TEST_F(BottomBar, ScreeningEndsAtTheRightSixthHandPointInEitherOrder) {
  seedPreferences({{"source_retest_splits", "never"}});
  handProbe();
  openPatient();
  loadLists();
  for (const char* order : {"pairs", "anatomical"}) {
    SCOPED_TRACE(order);
    setPreference("source_measurement_order", order);
    openScreen();
    ASSERT_TRUE(untilMeasuring());
    QTest::mouseClick(screen->modeButton(ExamMode::screening), Qt::LeftButton);
    // The comma expression pumps events at every step before testing the focus; without it the
    // widget focus could not catch up with the mode switch.
    ASSERT_TRUE(runUntil([&] { return pump(), keyboardFocusOn(sourceKey("LU", true, true)); }, 2s));
    EXPECT_EQ(screenForm()->fields().size(), 12);
    // Twelve fields need eleven Tabs. The flag is read before each Tab, so it is checked on fields
    // one to eleven and must turn true only on the twelfth.
    for (int i = 0; i < 11; ++i) {
      EXPECT_FALSE(container->read(newExamProvider)->isLastField) << focusedKey().toStdString();
      tab();
    }
    EXPECT_EQ(focusedKey(), sourceKey("LI", false, true));
    EXPECT_TRUE(keyboardFocusOn(sourceKey("LI", false, true)));
    EXPECT_TRUE(container->read(newExamProvider)->isLastField);
  }
}

// Each split contributes one field, here the side with the lower reading: left LU (40 against 120)
// and right KI (40 against 120). The second Tab wraps from KI back to LU, where pairs order would
// have gone to right LU first.
TEST_F(BottomBar, DuringARetestTabGoesFromSplitToSplit) {
  start();
  Meridian lu, ki;
  lu.name = QStringLiteral("LU");
  lu.left = 40;
  lu.right = 120;
  ki.name = QStringLiteral("KI");
  ki.left = 120;
  ki.right = 40;
  auto& state = container->notifier(newExamProvider);
  state.setMeridiansToRetest({lu, ki});
  state.setRetestingSplits();
  focus(sourceKey("LU", true));
  for (const QString& next : {sourceKey("KI", false), sourceKey("LU", true)}) {
    tab();
    EXPECT_EQ(focusedKey(), next);
    EXPECT_TRUE(keyboardFocusOn(next));
  }
}

// The rule acts on each key, and a refused key leaves the text as it was. On scale 100, "1" and
// "15" are kept but the 0 would make 150; "100" equals the limit and is kept, and a fourth digit
// is refused. In "7x4" only the letter is dropped, so the 4 still lands.
TEST_F(BottomBar, TypingFollowsTheScaleAndTakesThreeDigitsAtMost) {
  struct Case {
    const char* scale;
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {{"100", "150", "15"},
                        {"200", "150", "150"},
                        {"200", "1999", "199"},
                        {"100", "1000", "100"},
                        {"100", "7x4", "74"}};
  seedPreferences({{"source_retest_splits", "never"}});
  handProbe();
  openPatient();
  loadLists();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scale) + " " + c.typed);
    setPreference("measurement_scale", c.scale);
    openScreen();
    ASSERT_TRUE(untilMeasuring());
    const QString first = sourceKey("LU", true);
    QTest::keyClicks(editor(first), QString::fromLatin1(c.typed));
    pump();
    EXPECT_EQ(editor(first)->text(), QString::fromLatin1(c.kept));
    EXPECT_EQ(screenForm()->fieldValue(first), QString::fromLatin1(c.kept));
  }
}

TEST_F(BottomBar, FocusThatLeavesTheFormComesBackWithoutPreparingThePointAgain) {
  start();
  const QString first = sourceKey("LU", true);
  // Preparing the point must be over before the counts are taken, or its own prompt and probe
  // writes would look like a second preparation.
  ASSERT_TRUE(runUntil(
      [&] { return probe->readModeOn() && prompts.played.contains(QStringLiteral("L|LU|9 (beginning)")); }, 5s));
  const qsizetype promptsBefore = prompts.played.size();
  const qsizetype imagesBefore = images.names.size();
  const qsizetype writesBefore = probe->writes().size();

  QTest::mouseClick(bar()->saveButton(), Qt::LeftButton);
  bar()->restartButton()->setFocus(Qt::TabFocusReason);
  // Proves that the focus really left the form; otherwise the checks below would pass without
  // anything having come back.
  ASSERT_EQ(QApplication::focusWidget(), bar()->restartButton());
  advance(200ms);
  pump();
  EXPECT_TRUE(keyboardFocusOn(first));
  EXPECT_EQ(focusedKey(), first);
  // Unchanged counts show that the focus returned without a new prompt, reference image or probe
  // command.
  EXPECT_EQ(prompts.played.size(), promptsBefore);
  EXPECT_EQ(images.names.size(), imagesBefore);
  EXPECT_EQ(probe->writes().size(), writesBefore);
  EXPECT_TRUE(probe->readModeOn());
}

TEST_F(BottomBar, FieldsLeftBeforeThePickerShowTheirValuesHalfASecondAfterItsReturn) {
  start("pairs", "200");
  const QString first = sourceKey("LU", true);
  QTest::keyClicks(editor(first), QStringLiteral("61"));
  // Tab leaves the first field, so its value belongs to a field that is no longer focused when the
  // probe goes away.
  tab();
  ASSERT_EQ(focusedKey(), sourceKey("LU", false));

  runVirtual(manager()->disconnectDevice());
  // The flow changes to the picker first; the pump after it lets the widgets follow before the bar
  // is expected to be gone.
  ASSERT_TRUE(runUntil([&] { return screen->flow().body() == exam::NewExamFlow::Body::picker; }, 2s));
  pump();
  EXPECT_EQ(screen->bottomBar(), nullptr);
  // The returned bar is looked at within one step of its return, before read mode (which may take
  // longer on a loaded machine) is waited for.
  ASSERT_TRUE(runUntil([&] { return pump(), screen->bottomBar() != nullptr; }, 20s));
  EXPECT_TRUE(editor(first)->text().isEmpty());
  ASSERT_TRUE(runUntil([&] { return pump(), probe->readModeOn(); }, 20s));
  // Just past the half second after which the values are written back.
  advance(600ms);
  pump();
  EXPECT_EQ(editor(first)->text(), QStringLiteral("61"));
}

// Dimming is only a look: the buttons still receive the press, and the form decides whether
// anything happens. One entry is enough to allow a restart, while saving needs every field filled.
TEST_F(BottomBar, SaveAndRestartAreDimmedUntilTheFormAllowsThemAndStillTakePresses) {
  start();
  auto* save = bar()->saveButton();
  auto* restart = bar()->restartButton();
  EXPECT_TRUE(save->isDimmed());
  EXPECT_TRUE(restart->isDimmed());
  EXPECT_TRUE(restart->isVisible());

  // Nothing changed: a press of RESTART GRAPH asks nothing.
  QTest::mouseClick(restart, Qt::LeftButton);
  pump();
  EXPECT_EQ(topDialog(), nullptr);

  const QString first = sourceKey("LU", true);
  QTest::keyClicks(editor(first), QStringLiteral("50"));
  frames();
  EXPECT_FALSE(restart->isDimmed());
  EXPECT_TRUE(save->isDimmed());
  // SAVE with empty fields does nothing.
  QTest::mouseClick(save, Qt::LeftButton);
  // Gives a wrongly started save time to reach the service, and lets the focus return to the
  // field.
  advance(1s);
  EXPECT_TRUE(examPosts().empty());
  EXPECT_EQ(focusedKey(), first);

  for (const QString& key : screenForm()->fieldKeys()) screenForm()->setFieldValue(key, QStringLiteral("40"));
  frames();
  EXPECT_FALSE(save->isDimmed());
  QTest::mouseClick(save, Qt::LeftButton);
  ASSERT_TRUE(runUntil([&] { return navigated("go graphing"); }, 10s));
  // Exactly one, so the earlier press with empty fields did not post later either.
  ASSERT_EQ(examPosts().size(), 1u);
  EXPECT_EQ(attribute(examPosts()[0], "llu"), 80);  // the "100" scale stores twice the value
}

// Return in a single field saves the whole form, with one post and the same move to the graph as
// the SAVE button.
TEST_F(BottomBar, EnterInAFieldSaves) {
  start();
  for (const QString& key : screenForm()->fieldKeys()) screenForm()->setFieldValue(key, QStringLiteral("40"));
  QTest::keyClick(editor(sourceKey("LU", true)), Qt::Key_Return);
  ASSERT_TRUE(runUntil([&] { return navigated("go graphing"); }, 10s));
  EXPECT_EQ(examPosts().size(), 1u);
}

TEST_F(BottomBar, ARestartIsConfirmedOrLeftAlone) {
  start();
  const QString first = sourceKey("LU", true);
  const QString second = sourceKey("LU", false);
  QTest::keyClicks(editor(first), QStringLiteral("50"));
  tab();
  QTest::keyClicks(editor(second), QStringLiteral("45"));
  pump();

  struct Case {
    const char* button;
    bool restarts;
  };
  // The order matters: both answers that leave the form alone come first, because the restart
  // clears the values they check.
  for (const Case& c : {Case{"restartDialog.continue", false}, Case{"restartDialog.close", false},
                        Case{"restartDialog.restart", true}}) {
    SCOPED_TRACE(c.button);
    QTest::mouseClick(bar()->restartButton(), Qt::LeftButton);
    pump();
    auto* dialog = qobject_cast<exam::NewExamConfirmRestartExamPopover*>(topDialog());
    ASSERT_NE(dialog, nullptr);
    // A click beside the dialog does not close it.
    QTest::mouseClick(static_cast<QWidget*>(dialogs), Qt::LeftButton, Qt::KeyboardModifiers(), QPoint(5, 5));
    pump();
    ASSERT_EQ(topDialog(), dialog);
    QTest::mouseClick(find(QString::fromLatin1(c.button)), Qt::LeftButton);
    frames();
    pump();
    EXPECT_EQ(topDialog(), nullptr);
    if (c.restarts) {
      EXPECT_FALSE(screenForm()->isDirty());
      EXPECT_TRUE(editor(first)->text().isEmpty());
      EXPECT_TRUE(keyboardFocusOn(first));
    } else {
      EXPECT_EQ(editor(first)->text(), QStringLiteral("50"));
      EXPECT_EQ(editor(second)->text(), QStringLiteral("45"));
      // The dialog took the focus from the second field, so declining hands it back there, while a
      // restart begins again at the first.
      EXPECT_TRUE(keyboardFocusOn(second));
    }
  }
}
