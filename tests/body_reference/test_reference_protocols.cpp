// The PROTOCOLS menu and the custom protocol editor on the stand-in.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "providers/body_reference_provider.h"
#include "reference_screen_fixture.h"
#include "support/uncaught_errors.h"
#include "views/screens/body_reference/body_reference_protocols_menu.h"
#include "views/screens/body_reference/body_reference_widgets.h"

using namespace vx::test;
using vx::views::body_reference::BodyReferenceProtocolsMenu;
using vx::views::body_reference::MenuRow;

namespace {

// Every test starts from the same two stored protocols. Asthma has primary, secondary and
// conditional points, while Headache has primary points only and null for the other two lists.
class ReferenceProtocols : public ReferenceScreenTest {
protected:
  void SetUp() override {
    ReferenceScreenTest::SetUp();
    // Conditional entries are divided by "|", and each one puts its label before "@" and its
    // points after it. KI 3 and LU 9 are repeated here from the other lists on purpose of the
    // once-only check below, and LR 1 occurs in this entry alone, which the search test relies on.
    putProtocol("Asthma", "LU 9, LU 1", "KI 3", "Cold hands@KI 3, LR 1|Night cough@LU 9");
    putProtocol("Headache", "LR 3", nullptr, nullptr);
  }
  void openProtocols() {
    openScreen({1280, 720});
    clickAndSettle(QStringLiteral("bodyReference.tab.PROTOCOLS"),
                   [&] { return isShown(QStringLiteral("bodyReference.protocol.Asthma")); });
  }
  // Gives the labels of the top-level rows only: rows for groups and points carry " - " in their
  // object names and are left out. A protocol with " - " in its own name would be left out as
  // well. The rows are not sorted here, so comparing the result also checks their order.
  QStringList listedProtocols() {
    QStringList shownKeys;
    for (auto* row : shown(QStringLiteral("bodyReference.protocols.list"))->findChildren<MenuRow*>())
      if (row->isVisibleTo(window.get()) && !row->objectName().contains(QStringLiteral(" - ")))
        shownKeys << row->label();
    return shownKeys;
  }
  // The predicate is false at all times, so settling cannot end early on it. Use this where no
  // single widget marks the end of the change.
  void tap(const QString& key) {
    click(shown(QStringLiteral("bodyReference.protocol.") + key));
    settleOnFrames([] { return false; });
  }
  // A failed ASSERT in this helper returns from the helper only; the calling test carries on.
  void type(const QString& name, const QString& text) {
    auto* edit = shown<QLineEdit>(name);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // The old text has to go first, or a second call in the same test would add to it: "HEAD"
    // after "lu 9" would search for "lu 9HEAD".
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    harness.processEvents();
  }
};

TEST_F(ReferenceProtocols, TheSearchMatchesConditionsAndPointsInAnyCase) {
  openProtocols();
  EXPECT_EQ(listedProtocols(), (QStringList{"Asthma", "Headache"}));
  // Lower case finds the stored "LU 9". Headache holds just LR 3, so it drops out.
  type(QStringLiteral("search"), QStringLiteral("lu 9"));
  EXPECT_EQ(listedProtocols(), (QStringList{"Asthma"}));
  type(QStringLiteral("search"), QStringLiteral("HEAD"));
  EXPECT_EQ(listedProtocols(), (QStringList{"Headache"}));
  type(QStringLiteral("search"), QStringLiteral("lr 1"));  // only inside a conditional entry
  EXPECT_EQ(listedProtocols(), (QStringList{"Asthma"}));
}

TEST_F(ReferenceProtocols, AProtocolsAddIconSendsEachPointOncePrimaryFirst) {
  openProtocols();
  click(shown(QStringLiteral("bodyReference.protocol.add.Asthma")));
  // The toast comes after the service has replied, so the request is complete by the time its body
  // is read.
  ASSERT_TRUE(settleUntil([&] {
    return toastMessages().contains(QStringLiteral("Points added to Today's treatment plan successfully."));
  }));
  const std::string path = "/api/v1/treatment-plans/" + planId() + "/vx-actions/add-points";
  const auto bodies = attributesSent("POST", path);
  ASSERT_EQ(bodies.size(), 1u);
  std::vector<std::string> names;
  // The fallback values differ from the expected ones, so a field missing from the request fails
  // its check.
  for (const vx::Json& point : bodies[0].value("treatment-points", vx::Json::array())) {
    names.push_back(point.value("item_name", ""));
    EXPECT_EQ(point.value("item_type", ""), "body");
    EXPECT_EQ(point.value("treatment_modality", ""), "treat");
    EXPECT_EQ(point.value("left", false), true);
    EXPECT_EQ(point.value("right", false), true);
  }
  // The lists joined in order are LU 9, LU 1, then KI 3, then KI 3, LR 1, then LU 9. The second KI
  // 3 and the second LU 9 are dropped, which leaves four names.
  EXPECT_EQ(names, (std::vector<std::string>{"LU 9", "LU 1", "KI 3", "LR 1"})) << bodies[0].dump();
}

TEST_F(ReferenceProtocols, NoToastWhenTheServiceAddedNothing) {
  openProtocols();
  const std::string path = "/api/v1/treatment-plans/" + planId() + "/vx-actions/add-points";
  // The reply is a success by its status but lists no added point, so the toast has to depend on
  // the content of the reply. The script must be in place before the click.
  standin->scriptFaults("POST", path, {vx::standin::FaultStep::reply(200, R"({"data":[]})")});
  click(shown(QStringLiteral("bodyReference.protocol.add.Headache")));
  // Waiting for the request and then settling gives a wrong toast time to appear; checking
  // straight after the click could pass too early.
  ASSERT_TRUE(spin([&] { return sent("POST", path).size() == 1; }));
  settleOnFrames([] { return false; });
  EXPECT_FALSE(toastMessages().contains(QStringLiteral("Points added to Today's treatment plan successfully.")))
      << toastMessages().join('|').toStdString();
}

TEST_F(ReferenceProtocols, GroupsOpenIntoPointsAndTheSecondaryGroupKeepsThePicture) {
  openProtocols();
  tap(QStringLiteral("Asthma"));
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.protocol.Asthma - Cold hands@KI 3, LR 1")));
  // The object name keeps the whole raw entry, points included, while the label shows only the
  // part before "@".
  EXPECT_EQ(shown<MenuRow>(QStringLiteral("bodyReference.protocol.Asthma - Cold hands@KI 3, LR 1"))->label(),
            "Cold hands");
  tap(QStringLiteral("Asthma - Primary Points"));
  // A point's row is named by its full path of protocol, group and point, so LU 9 can appear under
  // several groups without a clash of names.
  click(shown(QStringLiteral("bodyReference.protocol.Asthma - Primary Points - LU 9")));
  ASSERT_TRUE(settleOnPoint(QStringLiteral("LU 9")));
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.canvas")));
  // Opening this group leaves LU 9 selected, so the canvas has to stay where the prompt would
  // otherwise return.
  tap(QStringLiteral("Asthma - Secondary Points"));
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.canvas")));
  // The primary group brings the prompt back.
  tap(QStringLiteral("Asthma - Primary Points"));
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.prompt")));
  screenshot(QStringLiteral("reference_protocols"));
}

TEST_F(ReferenceProtocols, TheEditorSavesANamedProtocolWithItsPoints) {
  openProtocols();
  clickAndSettle(QStringLiteral("bodyReference.protocols.addNew"),
                 [&] { return isShown(QStringLiteral("bodyReference.editor.save")); });
  // Editing hides the tabs and today's plan; a new protocol has no delete icon.
  EXPECT_FALSE(isShown(QStringLiteral("bodyReference.tabs")));
  EXPECT_FALSE(isShown(QStringLiteral("bodyReference.right")));
  EXPECT_FALSE(isShown(QStringLiteral("bodyReference.editor.delete")));
  // With the name already filled in, the refusal below can only come from the missing points.
  type(QStringLiteral("custom_protocol_name"), QStringLiteral("Knee"));
  // No points: the toast, nothing sent.
  click(shown(QStringLiteral("bodyReference.editor.save")));
  EXPECT_TRUE(toastMessages().contains(QStringLiteral("Please add at least one point to the custom protocol.")));
  EXPECT_TRUE(sent("POST", "/api/v1/custom-protocols").empty());
  clickAndSettle(QStringLiteral("bodyReference.meridian.LU"),
                 [&] { return isShown(QStringLiteral("bodyReference.point.9")); });
  click(shown(QStringLiteral("bodyReference.point.9")));
  ASSERT_TRUE(settleOnPoint(QStringLiteral("LU 9")));
  // While editing, the bar's plan control goes to the protocol, not today's plan.
  clickAndSettle(QStringLiteral("bodyReference.actions.protocolAdd"),
                 [&] { return isShown(QStringLiteral("bodyReference.editor.point.LU 9")); });
  // An empty plan shows that the click changed the protocol alone.
  EXPECT_TRUE(plannedPoints().empty());
  screenshot(QStringLiteral("reference_editor"));
  click(shown(QStringLiteral("bodyReference.editor.save")));
  ASSERT_TRUE(settleUntil(
      [&] { return toastMessages().contains(QStringLiteral("Custom protocol Knee saved successfully.")); }));
  const auto bodies = attributesSent("POST", "/api/v1/custom-protocols");
  // The refused first attempt sent nothing, so exactly one request is expected after both clicks
  // on save.
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0].value("name", ""), "Knee");
  EXPECT_EQ(bodies[0]["point_names"], vx::Json::array({"LU 9"}));
  // The list keeps each text that was shown, while the flag below gives the present state. One
  // entry means that the refused attempt did not open the loading view.
  EXPECT_EQ(loading.shown, QStringList{"Loading..."});
  EXPECT_FALSE(loading.visible);
  // Listed among the protocols in code-unit order ("Asthma", "Headache", "Knee").
  ASSERT_TRUE(settleUntil([&] { return isShown(QStringLiteral("bodyReference.protocol.Knee")); }));
  EXPECT_EQ(listedProtocols(), (QStringList{"Asthma", "Headache", "Knee"}));
}

TEST_F(ReferenceProtocols, AFailedSaveKeepsTheEditorOpenAndClosesTheLoadingView) {
  openProtocols();
  clickAndSettle(QStringLiteral("bodyReference.protocols.addNew"),
                 [&] { return isShown(QStringLiteral("bodyReference.editor.save")); });
  type(QStringLiteral("custom_protocol_name"), QStringLiteral("Knee"));
  // The point goes in through the provider, so this test needs no meridian or picture before it
  // can save.
  container->notifier(vx::providers::bodyReferenceProvider).toggleCustomProtocolPoint(QStringLiteral("LU 9"));
  settleOnFrames([&] { return isShown(QStringLiteral("bodyReference.editor.point.LU 9")); });
  standin->scriptFaults("POST", "/api/v1/custom-protocols",
                        {vx::standin::FaultStep::reply(500, R"({"message":"Boom"})")});
  // The failed save surfaces as an uncaught error. This collector must exist before the click, and
  // the wait below uses it as the sign that the save has ended.
  CapturedErrors errors;
  click(shown(QStringLiteral("bodyReference.editor.save")));
  ASSERT_TRUE(settleUntil([&] { return !errors.errors.empty(); }));
  EXPECT_FALSE(loading.visible);
  // The editor and its point are still there after the error, so the user's entries can be saved
  // again.
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.editor.save")));
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.editor.point.LU 9")));
}

TEST_F(ReferenceProtocols, AListedExtraPointIsShownWithoutMovingTheMeridian) {
  openProtocols();
  clickAndSettle(QStringLiteral("bodyReference.protocols.addNew"),
                 [&] { return isShown(QStringLiteral("bodyReference.editor.save")); });
  auto& notifier = container->notifier(vx::providers::bodyReferenceProvider);
  // The order matters: with Yintang first and LU 9 second, removing Yintang leaves LU 9 as the
  // first remaining point.
  notifier.toggleCustomProtocolPoint(QStringLiteral("Yintang"));
  notifier.toggleCustomProtocolPoint(QStringLiteral("LU 9"));
  settleOnFrames([&] { return isShown(QStringLiteral("bodyReference.editor.point.Yintang")); });
  click(shown(QStringLiteral("bodyReference.editor.point.Yintang")));
  ASSERT_TRUE(settleOnPoint(QStringLiteral("Yintang")));
  // Removing one of several selects the first that remains; the last one brings the prompt back.
  click(shown(QStringLiteral("bodyReference.editor.remove.Yintang")));
  ASSERT_TRUE(settleOnPoint(QStringLiteral("LU 9")));
  click(shown(QStringLiteral("bodyReference.editor.remove.LU 9")));
  ASSERT_TRUE(settleUntil([&] { return isShown(QStringLiteral("bodyReference.prompt")); }));
}

TEST(ReferenceProtocolsMenu, PlanEntriesKeepTheFirstOfEachPoint) {
  // The second LU 9 is dropped and the order of first appearance is kept. Each entry joins the
  // point, its type, the modality, an empty field and two true flags with "|".
  EXPECT_EQ(BodyReferenceProtocolsMenu::planEntries({"LU 9", "KI 3", "LU 9"}),
            (QStringList{"LU 9|body|treat||true|true", "KI 3|body|treat||true|true"}));
}

}  // namespace
