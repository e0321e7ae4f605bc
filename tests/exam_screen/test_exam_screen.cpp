// The exam screen's top row and dialogs: the mode buttons with their confirmation, the point-set
// switch of screening, the caption and the image alignment of the focused point, and the names a
// screen reader and the outside driver find the controls by.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "providers/new_exam_provider.h"
#include "screen_fixture.h"
#include "exam_flow/exam_screen_layout.h"
#include "exam_flow/measurement_form_model.h"
#include "exam_flow/new_exam_points_order.h"
#include "views/screens/patient/exam/new_exam_confirm_change_mode_popover.h"
#include "views/screens/patient/exam/new_exam_measurement_bottom_bar.h"
#include "views/shared/forms/app_switch_field.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"
#include "views/screens/patient/exam/exam_screen_ui.h"
#include "views/shared/buttons/app_button.h"

using namespace vx;
using namespace vx::test;
using namespace std::chrono_literals;
using providers::ExamMode;
using providers::newExamProvider;

namespace {

// Checks the exam screen's top row, its mode dialogs, the caption, the image alignment and the
// accessible names. Most tests open the screen through start(), act through click(), which also
// runs the due frames, and then compare the provider's state with the form, the focus and the
// dialog on top. The reopened exam and the probe notice prepare their own setup, and the alignment
// test calls a plain function on a state it builds, with no window at all.
class ExamScreen : public ExamScreenTest {
protected:
  void start(std::map<std::string, std::optional<std::string>> preferences = {}) {
    // emplace does not overwrite, so a value passed by the caller wins over these defaults.
    preferences.emplace("source_retest_splits", "never");
    preferences.emplace("source_measurement_order", "pairs");
    seedPreferences(preferences);
    handProbe();
    openPatient();
    loadLists();
    openScreen();
    ASSERT_TRUE(untilMeasuring());
  }
  void frames() {
    clock.advance(50ms);
    pump();
  }
  // Returns void because the fatal ASSERT macros need it. The frames run before returning, so
  // callers can check the outcome on the next line.
  void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
    frames();
  }
  // Reads the container anew on each call. Values needed from before an action have to be copied
  // first.
  const providers::NewExamProviderData& state() { return *container->read(newExamProvider); }
  // The left LU field, where a new or restarted form puts its focus in the given mode.
  QString first(ExamMode mode = ExamMode::source, bool screening = false) {
    return exam::fieldKey(mode, screening, true, QStringLiteral("LU"));
  }
  // Types a value into the focused field.
  void typeValue() {
    // Goes to the field in focus, which makes the form dirty and so makes the next mode change ask
    // first.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("42"));
    frames();
  }
  // Null both when no dialog is open and when the top one is of another kind.
  exam::NewExamConfirmChangeModePopover* changeModeDialog() const {
    return qobject_cast<exam::NewExamConfirmChangeModePopover*>(topDialog());
  }
};

}  // namespace

// Screening is a flag beside the current mode and not a mode of its own: pressing it on a
// Jing-Well form keeps jingWell and sets the flag, and pressing Source clears the flag.
TEST_F(ExamScreen, TheModeButtonsSwitchAtOnceOnAnEmptyFormAndAskFirstOnAFilledOne) {
  start();
  struct Case {
    ExamMode button;
    bool filled;
    const char* answer;  // the dialog's button, none when no dialog is expected
    ExamMode mode;
    bool screening;
  };
  // The rows form a chain on one screen, each starting from the state the previous one left, so
  // they cannot be reordered freely. For instance, row four declines and stays on source without
  // screening, and row five then accepts and reaches source with screening.
  const Case cases[] = {
      {ExamMode::jingWell, false, nullptr, ExamMode::jingWell, false},
      {ExamMode::screening, false, nullptr, ExamMode::jingWell, true},
      {ExamMode::source, false, nullptr, ExamMode::source, false},
      {ExamMode::screening, true, "changeMode.continue", ExamMode::source, false},
      {ExamMode::screening, true, "changeMode.switch", ExamMode::source, true},
      {ExamMode::source, true, "changeMode.switch", ExamMode::source, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(exam::NewExamConfirmChangeModePopover::modeWord(c.button).toStdString() + (c.answer ? c.answer : ""));
    // Copied before the click, to show that an open dialog has changed nothing yet.
    const bool wasScreening = state().onScreeningMode;
    const ExamMode wasMode = state().currentMode;
    if (c.filled) typeValue();
    const QString focusedBefore = screenForm()->focusedKey().value_or(QString());
    click(screen->modeButton(c.button));
    if (c.answer) {
      ASSERT_NE(changeModeDialog(), nullptr);
      EXPECT_EQ(changeModeDialog()->mode(), c.button);
      // A mode button asks without keeping screening; the point-set switch opens the same dialog
      // with this flag set.
      EXPECT_FALSE(changeModeDialog()->keepScreeningMode());
      // The user has to answer with a button, as a click on the barrier must not count as one.
      EXPECT_EQ(dialogs->topOptions().barrierDismissible, false);
      EXPECT_EQ(state().currentMode, wasMode);
      EXPECT_EQ(state().onScreeningMode, wasScreening);
      click(find(QString::fromLatin1(c.answer)));
      EXPECT_EQ(topDialog(), nullptr);
    } else {
      EXPECT_EQ(topDialog(), nullptr);
    }
    EXPECT_EQ(state().currentMode, c.mode);
    EXPECT_EQ(state().onScreeningMode, c.screening);
    // The form starts again when no question was asked or when the answer was to switch. Only
    // "changeMode.continue" keeps the entries and the focus.
    const bool restarted = !c.answer || QString::fromLatin1(c.answer) == QStringLiteral("changeMode.switch");
    if (restarted) {
      EXPECT_FALSE(screenForm()->isDirty());
      EXPECT_EQ(screenForm()->focusedKey(), first(c.mode, c.screening));
      EXPECT_EQ(QApplication::focusWidget(), editor(first(c.mode, c.screening)));
    } else {
      EXPECT_TRUE(screenForm()->isDirty());
      EXPECT_EQ(screenForm()->focusedKey(), focusedBefore);
    }
    // The active button is drawn bold, the others regular.
    for (ExamMode m : {ExamMode::source, ExamMode::jingWell, ExamMode::screening})
      EXPECT_EQ(screen->modeButton(m)->font().weight(),
                m == exam::activeModeButton(state()) ? QFont::Bold : QFont::Normal);
  }
}

TEST_F(ExamScreen, TheChangeModeDialogSaysWhatItDoes) {
  start();
  typeValue();
  click(screen->modeButton(ExamMode::jingWell));
  ASSERT_NE(changeModeDialog(), nullptr);
  EXPECT_EQ(changeModeDialog()->titleView()->sourceText(), QStringLiteral("Switch Graph Type"));
  // Fatal, because the lines below index both buttons.
  ASSERT_EQ(changeModeDialog()->buttons().size(), 2);
  EXPECT_EQ(changeModeDialog()->buttons()[0]->objectName(), QStringLiteral("changeMode.continue"));
  EXPECT_EQ(changeModeDialog()->buttons()[1]->objectName(), QStringLiteral("changeMode.switch"));
  // The switch throws away the readings entered so far, hence the destructive style on that
  // button.
  EXPECT_EQ(changeModeDialog()->buttons()[1]->type(), views::ButtonType::destructive);
  // A click beside it leaves it open.
  QTest::mouseClick(static_cast<QWidget*>(dialogs), Qt::LeftButton, Qt::KeyboardModifiers(), QPoint(5, 5));
  frames();
  EXPECT_NE(changeModeDialog(), nullptr);
  EXPECT_EQ(exam::NewExamConfirmChangeModePopover::modeWord(ExamMode::jingWell), QStringLiteral("Jing-Well"));
  screenshot(QStringLiteral("change_mode_dialog"));
}

// The switch selects which point set is screened, unchecked for source and checked for Jing-Well,
// while the screening flag stays on throughout.
TEST_F(ExamScreen, ThePointSetSwitchOfScreeningChangesThePointsAndKeepsScreening) {
  start();
  click(screen->modeButton(ExamMode::screening));
  ASSERT_TRUE(state().onScreeningMode);
  views::AppSwitchField* pointSet = screen->bottomBar()->pointSetSwitch();
  ASSERT_NE(pointSet, nullptr);
  EXPECT_EQ(pointSet->objectName(), QStringLiteral("screening_points"));
  EXPECT_FALSE(pointSet->track()->isChecked());

  // An empty form switches at once and starts again with the opening prompt.
  click(pointSet->track());
  EXPECT_EQ(state().currentMode, ExamMode::jingWell);
  EXPECT_TRUE(state().onScreeningMode);
  EXPECT_EQ(screenForm()->focusedKey(), first(ExamMode::jingWell, true));

  // A filled form asks first; the point set changes only on "Switch Type".
  typeValue();
  click(pointSet->track());
  ASSERT_NE(changeModeDialog(), nullptr);
  // The dialog carries the mode to change to, not the current one: the form is on Jing-Well and
  // the switch leads back to source.
  EXPECT_EQ(changeModeDialog()->mode(), ExamMode::source);
  EXPECT_TRUE(changeModeDialog()->keepScreeningMode());
  // The click on the track alone must not change the mode; that waits for the answer.
  EXPECT_EQ(state().currentMode, ExamMode::jingWell);
  click(find(QStringLiteral("changeMode.switch")));
  EXPECT_EQ(state().currentMode, ExamMode::source);
  EXPECT_TRUE(state().onScreeningMode);
  EXPECT_FALSE(screenForm()->isDirty());
  // Fetched again after the restart instead of relying on the earlier pointer, so the check reads
  // the switch the bar holds now. It must be unchecked again to match the source points.
  pointSet = screen->bottomBar()->pointSetSwitch();
  ASSERT_NE(pointSet, nullptr);
  EXPECT_FALSE(pointSet->track()->isChecked());
  EXPECT_EQ(QApplication::focusWidget(), editor(first(ExamMode::source, true)));
}

TEST_F(ExamScreen, TheCaptionNamesTheFocusedPoint) {
  start();
  struct Case {
    bool left;
    const char* channel;
    const char* caption;
  };
  for (const Case& c : {Case{true, "LU", "Left Hand - LU 9"}, Case{false, "KI", "Right Foot - KI 3"},
                        Case{false, "SI", "Right Hand - SI 4"}}) {
    screenForm()->focusField(exam::fieldKey(ExamMode::source, false, c.left, QString::fromLatin1(c.channel)));
    // The caption may follow the focus with a delay, so it is awaited for up to 2 s, and the text
    // last shown is printed on failure.
    ASSERT_TRUE(runUntil([&] { return pump(), screen->caption() == QString::fromLatin1(c.caption); }, 2s))
        << screen->caption().toStdString();
  }
}

// The table fixes which input counts when. With no field focused the image sits centre right, and
// Jing-Well gives top centre even for SI and BL, which differ in source mode. In source mode the
// channel decides, and gender matters for TE: centre left for "F", centre right for "M".
TEST(ExamImageAlignment, FollowsTheModeThePointAndTheGender) {
  struct Case {
    std::optional<ExamMode> mode;  // none: no field focused
    const char* channel;
    bool left;
    const char* gender;
    Qt::Alignment alignment;
  };
  const Qt::Alignment centreRight = Qt::AlignRight | Qt::AlignVCenter;
  const Qt::Alignment centreLeft = Qt::AlignLeft | Qt::AlignVCenter;
  const Qt::Alignment topCentre = Qt::AlignTop | Qt::AlignHCenter;
  const Qt::Alignment topLeft = Qt::AlignTop | Qt::AlignLeft;
  const Case cases[] = {
      {std::nullopt, "LU", true, "M", centreRight},      {ExamMode::jingWell, "SI", true, "M", topCentre},
      {ExamMode::jingWell, "BL", false, "F", topCentre}, {ExamMode::source, "SI", false, "M", centreLeft},
      {ExamMode::source, "TE", true, "F", centreLeft},   {ExamMode::source, "TE", true, "M", centreRight},
      {ExamMode::source, "LU", true, "F", centreRight},  {ExamMode::source, "ST", true, "M", topCentre},
      {ExamMode::source, "KI", false, "M", topCentre},   {ExamMode::source, "BL", true, "M", topLeft},
      {ExamMode::source, "GB", false, "F", topLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.channel) + " " + c.gender);
    // A fresh state for each case, so that no focused field carries over from the previous row.
    providers::NewExamProviderData state;
    state.currentMode = c.mode.value_or(ExamMode::source);
    // Without a mode the text field stays unset, which is what stands for no focus; the source
    // mode set above does not matter then.
    if (c.mode) state.currentTextfield = exam::fieldKey(*c.mode, false, c.left, QString::fromLatin1(c.channel));
    EXPECT_EQ(exam::referenceImageAlignment(state, QString::fromLatin1(c.gender)), c.alignment);
  }
  // Screening keys carry a prefix; the channel is still found.
  providers::NewExamProviderData screening;
  screening.onScreeningMode = true;
  screening.currentTextfield = exam::fieldKey(ExamMode::source, true, true, QStringLiteral("SI"));
  // SI needs no gender, so the result is the same centre left as in the table when none is known.
  EXPECT_EQ(exam::referenceImageAlignment(screening, std::nullopt), centreLeft);
}

TEST_F(ExamScreen, EveryControlHasANameForScreenReaders) {
  start();
  struct Case {
    const char* objectName;
    const char* accessibleName;
  };
  // The object names carry mode, channel, limb and side for the driver, whereas the accessible
  // names give what is read aloud: side, channel and point number, such as "Left LU 9".
  const Case cases[] = {
      {"ExamMode.source_LU_hand_left", "Left LU 9"},
      {"ExamMode.source_KI_foot_right", "Right KI 3"},
      {"ExamMode.source_ST_foot_left", "Left ST 42"},
      {"newExam.mode.Source", "Source"},
      {"newExam.mode.Jing-Well", "Jing-Well"},
      {"newExam.mode.Screening", "Screening"},
      {"bottomBar.save", "SAVE"},
      {"bottomBar.restartGraph", "RESTART GRAPH"},
      {"volume.probe.slider", "Probe volume"},
      {"volume.voice.slider", "Voice volume"},
      {"newExam.back", "Back"},
  };
  for (const Case& c : cases) {
    QWidget* w = find(QString::fromLatin1(c.objectName));
    // Fatal, since the widget is dereferenced on the next line.
    ASSERT_NE(w, nullptr) << c.objectName;
    EXPECT_EQ(w->accessibleName(), QString::fromLatin1(c.accessibleName)) << c.objectName;
  }
  for (const char* icon : {"volume.probe.icon", "volume.voice.icon"})
    EXPECT_TRUE(find(QString::fromLatin1(icon))->accessibleName().startsWith(QStringLiteral("Volume"))) << icon;
  // Every field of the form is named "Left" or "Right" and its point.
  for (const QString& key : screenForm()->fieldKeys()) {
    const QString name = editor(key)->accessibleName();
    EXPECT_TRUE(name.startsWith(QStringLiteral("Left ")) || name.startsWith(QStringLiteral("Right ")))
        << key.toStdString();
  }
}

// Does not use start(), because the exam must be in the service before the screen opens with its
// id.
TEST_F(ExamScreen, AReopenedExamShowsItsValuesWithoutRestartAndKeepsItsMode) {
  seedPreferences({{"source_measurement_order", "pairs"}, {"measurement_scale", "100"}});
  handProbe();
  openPatient();
  loadLists();
  Json readings = {{"method", "jing_well"}, {"screening_mode", false}, {"patient_uuid", patientId}};
  for (const char* r : {"llu", "rlu", "lpc", "rpc", "lht", "rht", "lsi", "rsi", "lte", "rte", "lli", "rli",
                        "lsp", "rsp", "llr", "rlr", "lki", "rki", "lbl", "rbl", "lgb", "rgb", "lst", "rst"})
    readings[r] = 80;
  // Set after the loop, which also writes llu. On the "100" scale a stored value is shown halved:
  // 137 / 2 = 68.5 appears as 68, while the other readings of 80 would appear as 40.
  readings["llu"] = 137;
  const std::string examId = standin->put("api/v1", "exams", readings);
  openScreen(QString::fromStdString(examId));
  const QString llu = exam::fieldKey(ExamMode::jingWell, false, true, QStringLiteral("LU"));
  // The editor is tested before its text is read, as the Jing-Well form exists only once the exam
  // has loaded.
  ASSERT_TRUE(runUntil([&] { return pump(), editor(llu) && editor(llu)->text() == QStringLiteral("68"); }, 30s));
  frames();
  EXPECT_FALSE(screen->bottomBar()->restartButton()->isVisible());
  click(screen->modeButton(ExamMode::source));
  // The press is refused outright: no question, no change of mode, only the error toast.
  EXPECT_EQ(topDialog(), nullptr);
  EXPECT_EQ(state().currentMode, ExamMode::jingWell);
  EXPECT_TRUE(
      toasts.errors().contains(QStringLiteral("You cannot change the mode of an exam that has already been created.")));
}

TEST_F(ExamScreen, TheProbeNotFoundNoticeClosesOnAClickOrEscape) {
  // This test never calls openScreen(), so it has to size and show the window itself before a
  // dialog can receive keys or clicks.
  window->resize(1280, 720);
  window->show();
  const views::ScreenContext context{.container = container.get(), .loading = loading, .dialogs = dialogs};
  exam::ExamDialogs* kitDialogs = exam::KitExamUi::of(context, window.get()).ui().dialogs;
  // The notice is opened again for each way of closing it, so the second pass also shows that it
  // can reappear after being closed.
  for (bool byKey : {true, false}) {
    kitDialogs->showProbeNotFound();
    pump();
    QWidget* notice = topDialog();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->accessibleName(), QStringLiteral("Probe not found!"));
    if (byKey) QTest::keyClick(notice, Qt::Key_Escape);
    else QTest::mouseClick(notice, Qt::LeftButton);
    // Lets the closing be delivered before the layer is expected to be empty.
    pump();
    EXPECT_EQ(topDialog(), nullptr);
  }
}
