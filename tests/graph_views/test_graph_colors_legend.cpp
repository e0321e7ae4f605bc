// The colour legend over the graphs: its caption and delivery line, the EAM switch by the tenant's
// treatment philosophy and the machine's flag, the overridden-imbalances button and the compact
// form; screenshots of the bar views with their legends.

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "graph_view_fixture.h"
#include "providers/eam_enabled_provider.h"
#include "utils/app_preference.h"
#include "views/shared/markdown/markdown_escape.h"
#include "views/screens/patient/graph/views/bar_graph.h"
#include "views/screens/patient/graph/views/graph_colors_legend.h"
#include "views/shared/buttons/info_button.h"
#include "utils/formatters/date_formatter.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/markdown/markdown_view.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"

namespace vx::test {
namespace {

using graph::GraphSize;
using graph::GraphType;
using views::AppText;
using views::graphs::GraphColorsLegend;

// Builds colour legends and bar views inside the fixture's window and checks their texts, switch
// and buttons through object names and accessors. The helpers return only after the event loop has
// run until the loaded settings show and the workers are settled, so the tests can look at the
// widgets at once. Preferences have to be seeded before the first widget is built, since the
// switch place is chosen from them. Tests of overrides also seed those before opening the exam,
// because the analysis handed to the legend comes from the shown exam.
class LegendTest : public GraphViewTest {
protected:
  GraphColorsLegend* legend(std::shared_ptr<const Exam> exam, std::shared_ptr<const Treatment> treatment,
                            bool compact = false, bool delivery = false) {
    auto* view = new GraphColorsLegend(context(),
                                       {.exam = std::move(exam),
                                        .compact = compact,
                                        .showHeader = true,
                                        .graphName = QStringLiteral("Baseline"),
                                        .treatment = std::move(treatment),
                                        .showDeliveryInfo = delivery},
                                       window.get());
    view->setGeometry(0, 0, 1200, 160);
    view->show();
    window->show();
    // A load indicator holds the switch place until the settings arrive. The cast of a null place
    // is null too, so the compact form, which has no such place, ends the wait at once.
    spin([view] { return !qobject_cast<views::LoadIndicator*>(view->switchPlace()); }, 3000);
    harness.settleWorkers();
    return view;
  }
  static QString textOf(QWidget* root, const char* name) {
    auto* text = root->findChild<AppText*>(QString::fromLatin1(name));
    return text ? text->sourceText() : QStringLiteral("<none>");
  }
  QString markdownOf(views::InfoButton* button) {
    // Adds a modal host only when the window has none, so repeated calls share one. The caller can
    // find the same host in the window to close the pop-up again.
    if (!window->findChild<views::ModalHost*>()) {
      auto* host = new views::ModalHost(new QWidget(window.get()), window.get());
      host->setGeometry(window->rect());
      host->show();
    }
    button->openPopup();
    spin([button] { return button->popup() && button->popup()->findChild<views::MarkdownView*>(); }, 3000);
    auto* md = button->popup() ? button->popup()->findChild<views::MarkdownView*>() : nullptr;
    return md ? md->markdown() : QStringLiteral("<none>");
  }
  views::graphs::BarGraph* barView(GraphType type, const std::shared_ptr<const GraphDataBuilder>& d) {
    // Any type other than the first three falls through to the element bars. The chosen bars must
    // be present in the analysis; they are copied below, so the view holds its own data.
    const GetBarData& bars = type == GraphType::baseline      ? *d->baselineData
                             : type == GraphType::yinYang     ? *d->yinYangData
                             : type == GraphType::energyCycle ? *d->energyCycleData
                                                              : *d->byElementData;
    auto* view = new views::graphs::BarGraph(type, context(),
                                             {.exam = d->treatment->exam,
                                              .customGraphSize = GraphSize::responsiveOnGraphingScreen,
                                              .showLegend = true,
                                              .interactive = true,
                                              .barData = std::make_shared<GetBarData>(bars)},
                                             window.get());
    view->setGeometry(window->rect());
    view->show();
    window->show();
    spin([view] { return view->shown() == views::graphs::BarGraph::Shown::content; });
    // Without this a screenshot could be taken before the pictures are in.
    harness.settleWorkers();  // the header pictures arrive from the worker
    return view;
  }
};

TEST_F(LegendTest, TheCaptionNamesTheMethodAndDateAndTheDeliveryLineItsChannel) {
  seedPreferences();
  struct Case {
    std::optional<QString> method;
    std::optional<QString> via;
    bool delivered;
    const char* caption;
    const char* delivery;  // "" when no line
  } cases[] = {
      {QStringLiteral("jing_well"), QStringLiteral("email"), true, "Jing-Well Points", "Delivered via email on: "},
      {std::nullopt, std::nullopt, true, "Unknown Points", "Delivered on: "},
      {QStringLiteral("source"), QStringLiteral("email"), false, "Source Points", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    auto exam = std::make_shared<Exam>();
    exam->method = c.method;
    exam->createdAt = Timestamp::parse(QStringLiteral("2024-03-05T15:30:00Z"));
    exam->deliveredVia = c.via;
    // The third case has a channel but no delivery date and expects no line: the date decides
    // whether the line appears, the channel only how it is worded.
    if (c.delivered) exam->deliveredAt = Timestamp::parse(QStringLiteral("2024-03-06T09:15:00Z"));
    auto* view = legend(exam, nullptr, false, true);
    EXPECT_EQ(textOf(view, "graphLegend.caption"), c.caption);
    EXPECT_EQ(textOf(view, "graphLegend.date"),
              DateHelper::toHuman(*exam->createdAt, DateFormatterType::complete, true));
    if (*c.delivery) {
      EXPECT_EQ(
          view->findChild<AppText*>("graphLegend.delivery")->sourceText(),
          QString::fromLatin1(c.delivery) + DateHelper::toHuman(*exam->deliveredAt, DateFormatterType::complete, true));
    } else {
      EXPECT_FALSE(view->findChild<AppText*>("graphLegend.delivery"));
    }
    delete view;
  }
  // Without the delivery flag the line stays away even for a delivered exam.
  auto exam = std::make_shared<Exam>();
  // Only the date is set here, so the missing flag is the one thing that can hold the line back.
  exam->deliveredAt = Timestamp::parse(QStringLiteral("2024-03-06T09:15:00Z"));
  auto* quiet = legend(exam, nullptr, false, false);
  EXPECT_FALSE(quiet->findChild<AppText*>("graphLegend.delivery"));
}

TEST_F(LegendTest, TheSwitchPlaceFollowsTheTreatmentPhilosophy) {
  struct Case {
    std::optional<std::string> philosophy;
    const char* place;
  } cases[] = {{"traditional", "graphLegend.noSwitch"},
               {std::nullopt, "graphLegend.noPhilosophy"},
               {"eam", "graphLegend.eamSwitch"}};
  std::string seeded;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    // Empties the store first, so that the philosophy of the previous case cannot remain beside
    // the new one or stand in for the one left out.
    standin->store().clear();
    seedPreferences({{"treatment_philosophy", c.philosophy}});
    // A container keeps the settings it has loaded; a new one makes the legend read those just
    // seeded.
    container = std::make_unique<state::ProviderContainer>();
    auto* view = legend(std::make_shared<Exam>(), nullptr);
    ASSERT_TRUE(view->switchPlace());
    EXPECT_EQ(view->switchPlace()->objectName(), c.place);
    if (!c.philosophy) {
      EXPECT_EQ(qobject_cast<AppText*>(view->switchPlace())->sourceText(), "No preference treatment_philosophy found");
    }
    // An empty optional never equals the text, so the case without a philosophy skips this check.
    if (c.philosophy == "traditional") {
      EXPECT_EQ(view->switchPlace()->width(), 20);
    }
    // The key and the help button stay whatever the switch shows.
    EXPECT_TRUE(view->findChild<QWidget*>("stateKey.SPLIT"));
    EXPECT_TRUE(view->helpButton());
    delete view;
  }
}

TEST_F(LegendTest, TheSwitchShowsTheFlagTheAnalysisReadsAndOnePressTurnsBothOn) {
  seedPreferences({{"treatment_philosophy", "eam"}});
  openExam();
  // The optional is false only when empty, so a stored "off" would fail here as well: the test has
  // to begin with no value at all.
  ASSERT_FALSE(AppPreference::get(prefs::eamEnabled)) << "never stored on this machine";
  auto* view = legend(analyse(false)->treatment->exam, nullptr);
  ASSERT_TRUE(view->eamSwitch());
  EXPECT_FALSE(view->eamSwitch()->isOn());
  // The provider turns the absent value into a plain false, which is what the analysis takes.
  const bool flag = run(container->future(providers::eamEnabledProvider));
  EXPECT_FALSE(analyse(flag)->treatment->eamMode);
  screenshot(QStringLiteral("legend_eam_off"));

  QTest::mouseClick(view->eamSwitch(), Qt::LeftButton);
  // The switch is looked up again on each round and checked for null, so the wait does not rely on
  // the widget that was pressed still being there.
  ASSERT_TRUE(spin([&] { return view->eamSwitch() && view->eamSwitch()->isOn(); }, 3000));
  EXPECT_EQ(AppPreference::get(prefs::eamEnabled), std::optional<bool>(true));
  // Reads the provider again instead of reusing `flag`, which still holds the value from before
  // the press.
  EXPECT_TRUE(analyse(run(container->future(providers::eamEnabledProvider)))->treatment->eamMode);
  screenshot(QStringLiteral("legend_eam_on"));
}

TEST_F(LegendTest, OverriddenChannelsAreListedEscapedAndTheCompactFormHasNoHeader) {
  seedPreferences();
  seedOverride("LU", "normal", std::nullopt, "Low");
  openExam();
  const auto d = analyse(false);
  auto* view = legend(d->treatment->exam, d->treatment);
  ASSERT_TRUE(view->overridesButton());
  // The first state is the original one of the seeded override, the second its replacement, shown
  // capitalised although it is stored as "normal".
  EXPECT_EQ(markdownOf(view->overridesButton()), "- LU meridian changed from Low to Normal\n");
  screenshot(QStringLiteral("legend_overrides"));
  // Closed through its host, so the pop-up does not stay open over the rest of the test.
  window->findChild<views::ModalHost*>()->close(view->overridesButton()->popup());

  // Without overrides no button; the compact form never shows a header, a switch or the button.
  auto bare = std::make_shared<Exam>(*d->treatment->exam);
  // Works on a copy, because the analysis above shares its exam and still needs the overrides for
  // the compact legend.
  bare->imbalanceOverrides.reset();
  // The legend also gets a treatment, so the changed exam needs its own analysis; the earlier one
  // still carries the override.
  const GraphDataBuilder unchanged(false, bare, d->treatment->patient, preferences());
  auto* plain = legend(bare, unchanged.treatment);
  EXPECT_FALSE(plain->overridesButton());
  // Takes the exam and treatment that produced the button above, so its absence can only come from
  // the compact flag.
  auto* compact = legend(d->treatment->exam, d->treatment, true);
  EXPECT_FALSE(compact->switchPlace());
  EXPECT_FALSE(compact->overridesButton());
  EXPECT_FALSE(compact->findChild<AppText*>("graphLegend.caption"));
  EXPECT_TRUE(compact->helpButton());
  EXPECT_TRUE(compact->findChild<QWidget*>("stateKey.LOW"));

  struct Escape {
    const char* in;
    const char* out;
  } escapes[] = {{"High", "High"}, {"Lo*w*", "Lo\\*w\\*"}, {"[x](y)", "\\[x\\]\\(y\\)"}, {"_a_ #1", "\\_a\\_ \\#1"}};
  // Characters with a meaning in markdown get a backslash and plain words stay as they are.
  // Unescaped, the stars in the second sample would turn into emphasis in the list.
  for (const Escape& e : escapes) EXPECT_EQ(views::escapeMarkdown(QString::fromLatin1(e.in)), e.out);
}

TEST_F(LegendTest, ScreenshotsOfTheBarViewsWithTheirLegends) {
  seedPreferences();
  seedOverride("LU", "normal", std::nullopt, "Low");
  openExam();
  const auto d = analyse(false);
  for (const auto& [type, name] :
       {std::pair{GraphType::baseline, "baseline"}, std::pair{GraphType::yinYang, "yin_yang"},
        std::pair{GraphType::energyCycle, "energy_cycle"}, std::pair{GraphType::byElement, "by_element"}}) {
    auto* view = barView(type, d);
    ASSERT_TRUE(view->legend());
    EXPECT_EQ(view->legend()->fields().graphName, views::graphs::BarGraph::graphName(type));
    const QImage shot = screenshot(QString::fromLatin1(name));
    // The bars are drawn across the view, and the legend in its own place.
    const QRect box = rectIn(view, window.get());
    // The view fills the 1280 wide window, so the ink has to span more than 640; a blank drawing
    // or one squeezed into a corner fails.
    EXPECT_GT(inkBounds(shot, box).width(), box.width() / 2) << name;
    ASSERT_TRUE(view->legend()->isVisible()) << name;
    // Visibility and size are checked before the ink, so a failure tells a hidden or collapsed
    // legend from one that was laid out but not painted.
    const QRect legendBox = rectIn(view->legend(), window.get());
    ASSERT_FALSE(legendBox.isEmpty()) << name;
    EXPECT_FALSE(inkBounds(shot, legendBox).isEmpty()) << name << ": the legend is drawn";
    delete view;
  }
}

}  // namespace
}  // namespace vx::test
