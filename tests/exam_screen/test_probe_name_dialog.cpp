// The probe-name dialog on the window's dialog layer: a name the probe advertises is shown as it
// is written (never as markup), a refused name keeps the dialog open with its field marked, and a
// saved name closes it with its toast.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "screen_fixture.h"
#include "views/screens/patient/exam/exam_screen_ui.h"
#include "exam_flow/probe_name_dialog.h"
#include "views/screens/patient/exam/update_probe_name_dialog.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"

using namespace vx;
using namespace vx::test;
using namespace std::chrono_literals;

namespace {

// Tags that a rich-text label would swallow: if a view read this as markup, its plain text would
// no longer equal this string.
const QString kMarkupName = QStringLiteral("<b>Room</b> <img src=x>");

class ProbeNameDialogView : public ExamScreenTest {
protected:
  void SetUp() override {
    ExamScreenTest::SetUp();
    seedPreferences();
    loadLists();
    probe::SimulatedProbe::Setup setup;
    setup.remoteId = QStringLiteral("AA:00:00:00:00:07");
    setup.advertisedName = QStringLiteral("Sorvane T7|T7000777");
    setup.friendlyName = kMarkupName;
    setup.serialNumber = QStringLiteral("T7000777");
    central().addProbe(setup);
    automaticProbe().setAdvertising(false);
    ASSERT_TRUE(connectDriverTo(setup.remoteId));
    window->resize(1280, 720);
    window->show();
    exam::ExamUi dialogUi = ui();
    const views::ScreenContext context{.container = container.get(), .loading = loading, .dialogs = dialogs};
    // Just the name dialogs come from the real kit, built over the window and its dialog layer;
    // the rest of `dialogUi` stays as the fixture's `ui()` gave it.
    dialogUi.nameDialogs = exam::KitExamUi::of(context, window.get()).ui().nameDialogs;
    exam::showUpdateProbeNameDialog(dialogUi, *container, Probe(), setup.remoteId, manager(), false);
    pump();
    // The cast gives null both when no dialog is on top and when it is of another type. A failed
    // assertion in SetUp also keeps the test body from running with a null `view`.
    view = qobject_cast<exam::UpdateProbeNameDialog*>(topDialog());
    ASSERT_NE(view, nullptr);
  }
  void typeName(const QString& name) {
    QLineEdit* edit = view->field()->lineEdit();
    // The old text is cleared and the new one typed through key events, since `setText()` would
    // not emit `textEdited` the way a user's typing does.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, name);
    pump();
  }

  exam::UpdateProbeNameDialog* view = nullptr;
};

}  // namespace

TEST_F(ProbeNameDialogView, ShowsTheAdvertisedNameAsWritten) {
  EXPECT_EQ(view->titleView()->sourceText(), QStringLiteral("Add Probe ") + kMarkupName);
  EXPECT_EQ(view->titleView()->text(), QStringLiteral("Add Probe ") + kMarkupName);
  EXPECT_EQ(view->field()->lineEdit()->text(), kMarkupName);
  EXPECT_EQ(dialogs->topOptions().barrierDismissible, false);
  screenshot(QStringLiteral("probe_name_dialog"));
}

TEST_F(ProbeNameDialogView, ARefusedNameKeepsItOpenAndASavedOneClosesIt) {
  // Twenty letters, one more than the 19 the field accepts.
  typeName(QString(20, QLatin1Char('n')));
  QTest::mouseClick(view->saveButton(), Qt::LeftButton);
  // Time in which a wrongly accepted name could close the dialog. The next check is fatal because
  // the lines after it go on using `view`.
  advance(3s);
  ASSERT_EQ(topDialog(), view);
  EXPECT_EQ(view->field()->fieldState()->errorText(),
            QStringLiteral("Value must have a length less than or equal to 19"));

  typeName(QStringLiteral("Front desk"));
  QTest::mouseClick(view->saveButton(), Qt::LeftButton);
  // The comma operator pumps events before every look at the top dialog, so the save can make
  // progress while waiting.
  ASSERT_TRUE(runUntil([&] { return pump(), topDialog() == nullptr; }, 10s));
  EXPECT_TRUE(toasts.tips().contains(QStringLiteral("Probe 'Front desk' added successfully.")));
  EXPECT_EQ(manager()->devices().value(QStringLiteral("AA:00:00:00:00:07"))->friendlyName,
            QStringLiteral("Front desk"));
}
