// The new-graph, help-video and intro buttons: what each opens, and how they look.

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QtTest/QTest>

#include "providers/current_patient_provider.h"
#include "providers/graphing_opened_on_provider.h"
#include "state/provider_container.h"
#include "support/screen_test.h"
#include "utils/constants/colors.h"
#include "utils/sqlite/database_settings.h"
#include "views/router/app_router.h"
#include "exam_flow/exam_navigation.h"
#include "views/screens/patient/new_graph_button.h"
#include "support/hook_scope.h"

namespace vx::test {
namespace {

using views::AppRouter;

// Writes down each move as "go" or "push" with the route's name, so a test can tell the two apart.
// The query is not recorded, and there is nothing to pop or to look up.
class RecordingNavigator : public providers::Navigator {
public:
  QStringList moves;
  void goNamed(const QString& name, const providers::RouteQuery&) override { moves << "go " + name; }
  void pushNamed(const QString& name, const providers::RouteQuery&) override { moves << "push " + name; }
  bool pop() override { return false; }
  std::optional<QString> queryParameter(const QString&) const override { return std::nullopt; }
};

class VideoButtonsTest : public ScreenTest {
protected:
  // Held as a member, so the asset root points at the data directory for the whole of each test,
  // including the time in which the buttons read their icons.
  HookScope<std::optional<QString>> assets_{&setAssetBundleRoot, QStringLiteral(VX_DATA_DIR), std::nullopt};
};

TEST_F(VideoButtonsTest, NewGraphStartsAnExamFromItsArea) {
  struct Case {
    std::optional<QString> openedOn;
    QString recorded;
  };
  const Case cases[] = {{std::nullopt, "Patient Records"}, {QStringLiteral("Graphing"), "Graphing"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recorded.toStdString());
    state::ProviderContainer container;
    auto patient = std::make_shared<Patient>();
    patient->id = QStringLiteral("p-1");
    container.notifier(providers::currentPatientProvider).set(patient);
    // An old value is put in first, so a button that failed to write the provider could not pass.
    // Without an area of its own the button must record "Patient Records".
    container.notifier(providers::graphingOpenedOnProvider).set(QStringLiteral("stale"));
    // Declared before the button, which is given a pointer to it, and so destroyed after it.
    RecordingNavigator navigator;
    views::NewGraphButton button(c.openedOn, exam::ExamUi{.navigator = &navigator}, container);
    showAt(&button, button.sizeHint());
    QTest::mouseClick(&button, Qt::LeftButton);
    // The whole list is compared: exactly one move, and a "go" rather than a "push".
    EXPECT_EQ(navigator.moves, QStringList{"go new-exam"});
    EXPECT_EQ(container.read(providers::graphingOpenedOnProvider), c.recorded);
  }
}

TEST_F(VideoButtonsTest, TheVideoButtonsOpenTheirVideo) {
  AppRouter router;
  views::NewGraphVideoButton help(&router);
  views::IntroVideoButton intro(&router);
  QTest::mouseClick(&help, Qt::LeftButton);
  // The new-graph video is named in the query, while the intro video further down is the plain
  // location without one. In both cases the arguments carry the path of the asset.
  EXPECT_EQ(router.location(), "/popover/help-video?video=new-graph");
  const auto arguments = router.current().arguments;
  EXPECT_EQ(arguments.value("video").toString(), "assets/videos/new_graph_video.mp4");
  // Goes back first, so the second button starts from the same place as the first.
  router.pop();
  QTest::mouseClick(&intro, Qt::LeftButton);
  EXPECT_EQ(router.location(), "/popover/help-video");
  EXPECT_EQ(router.current().arguments.value("video").toString(), "assets/videos/intro_video.mp4");
  router.pop();
}

TEST_F(VideoButtonsTest, TheyLookAsTheirKind) {
  AppRouter router;
  state::ProviderContainer container;
  QWidget row;
  row.setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(&row);
  // The empty ExamUi has no navigator, which is enough here because the button is only looked at
  // and not clicked.
  auto* newGraph = new views::NewGraphButton(std::nullopt, exam::ExamUi{}, container, &row);
  auto* help = new views::NewGraphVideoButton(&router, &row);
  auto* intro = new views::IntroVideoButton(&router, &row);
  // The casts give the braced list one common element type. The three different pointer types
  // could not be deduced otherwise.
  for (QWidget* w : {static_cast<QWidget*>(newGraph), static_cast<QWidget*>(help), static_cast<QWidget*>(intro)})
    layout->addWidget(w);
  struct Case {
    views::StackedIconButton* button;
    QString accessible;
    QColor icon;
  };
  const Case cases[] = {{newGraph, "New Graph", QColor::fromRgba(0xFF56667F)},
                        {help, "HELP VIDEO", QColor::fromRgba(0xFF99ACC9)},
                        {intro, "Intro", QColor::fromRgba(0xFF56667F)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accessible.toStdString());
    EXPECT_EQ(c.button->accessibleName(), c.accessible);
    EXPECT_EQ(c.button->cursor().shape(), Qt::PointingHandCursor);
    ASSERT_FALSE(c.button->icon().isNull());  // the asset was read
    // The size is independent of the screen's scale, while the loops below run over the real
    // pixels, of which there are more on a scaled screen.
    EXPECT_EQ(c.button->icon().deviceIndependentSize().toSize(), QSize(23, 23));
    // Every painted pixel of the icon is in its one colour.
    int painted = 0;
    for (int y = 0; y < c.button->icon().height(); ++y)
      for (int x = 0; x < c.button->icon().width(); ++x) {
        const QColor px = c.button->icon().pixelColor(x, y);
        // Half-transparent edge pixels are left out, since their stored colour can be rounded.
        // Only opaque ones must match exactly.
        if (px.alpha() < 255) continue;
        ++painted;
        EXPECT_EQ(px.rgb(), c.icon.rgb());
      }
    // Without this an empty icon would pass, as the loops would have compared nothing.
    EXPECT_GT(painted, 20);
  }
  EXPECT_EQ(help->look().textWeight, 500);
  // The visible text is broken over two lines, but the accessible name checked above has a space
  // there, so it is read as one phrase.
  EXPECT_EQ(help->text(), "HELP\nVIDEO");
  showAt(&row, QSize(300, 80));
  harness.expectEveryFocusableNamed(&row);
  screenshot(&row, "media", "video_buttons");
}

}  // namespace
}  // namespace vx::test
