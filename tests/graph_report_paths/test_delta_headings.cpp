// Headings of the read-only delta view: every span sets its own size and weight, so a heading
// line shows its text at the size and weight of its spans (the base 16 and 400 on screen without
// inline attributes) and the heading's size and weight show only in a list prefix; the Info tab's
// "Graph Findings" follows the same rule.

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "graph_view_fixture.h"
#include "support/zone_scope.h"
#include "views/screens/patient/graph/views/info_graph.h"
#include "views/shared/quill_editor/widgets/delta_renderer_for_pdf.h"
#include "views/shared/quill_editor/widgets/quill_delta_renderer.h"

namespace vx::test {
namespace {

namespace quill = views::quill;

TEST(DeltaHeadings, AHeadingLineShowsItsSpansSizeAndWeightInBothScreenViews) {
  // One line per case, the heading attribute on the whole line (text and line break), as the
  // findings page writes its headings.
  struct Case {
    const char* line;
    int pixelSize;
    QFont::Weight weight;
  } cases[] = {
      {R"({"insert":"Graph Findings\n","attributes":{"header":1}})", 16, QFont::Normal},
      {R"({"insert":"Second\n","attributes":{"header":2}})", 16, QFont::Normal},
      {R"({"insert":"Third\n","attributes":{"header":3}})", 16, QFont::Normal},
      // Spans that set their own size or weight show them; "large" is 1.5 of the base size.
      {R"({"insert":"Sized","attributes":{"size":"large"}},{"insert":"\n","attributes":{"header":1}})", 24,
       QFont::Normal},
      {R"({"insert":"Strong","attributes":{"bold":true}},{"insert":"\n","attributes":{"header":1}})", 16, QFont::Bold},
      {R"({"insert":"Numbered","attributes":{"size":"20"}},{"insert":"\n","attributes":{"header":3}})", 20,
       QFont::Normal},
      {R"({"insert":"Body\n"})", 16, QFont::Normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const QString json = QStringLiteral("[%1]").arg(QLatin1String(c.line));
    quill::QuillDeltaRenderer selectable(json, true);
    ASSERT_EQ(selectable.shown(), quill::QuillDeltaRenderer::Shown::selectableDelta);
    QTextCursor cursor(selectable.document());
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().font().pixelSize(), c.pixelSize);
    EXPECT_EQ(cursor.charFormat().font().weight(), c.weight);

    quill::QuillDeltaRenderer painted(json, false);
    ASSERT_TRUE(painted.columnRenderer());
    const auto& line = painted.columnRenderer()->lines().front();
    EXPECT_EQ(line.spans.front().style.size, c.pixelSize);
    EXPECT_EQ(line.spans.front().style.weight, c.weight);
  }
  // A heading's list prefix takes the heading's size and weight; the next line's the base.
  quill::QuillDeltaRenderer list(
      QStringLiteral(R"([{"insert":"Point"},{"insert":"\n","attributes":{"header":1,"list":"bullet"}},)"
                     R"({"insert":"More"},{"insert":"\n","attributes":{"list":"bullet"}}])"),
      false);
  ASSERT_TRUE(list.columnRenderer());
  const auto& lines = list.columnRenderer()->lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].prefixStyle.size, 12);
  EXPECT_EQ(lines[0].prefixStyle.weight, 700);
  EXPECT_EQ(lines[1].prefixStyle.size, 16);
  EXPECT_EQ(lines[1].prefixStyle.weight, 400);
}

class InfoHeadingTest : public GraphViewTest {
protected:
  void SetUp() override {
    GraphViewTest::SetUp();
    standin->setPlainRoute("GET", "meridian-information", [](const standin::CapturedRequest&, const std::string&) {
      Json reply = Json::object();
      reply["0"] = Json{
          {"uuid", "1"}, {"meridian_abbrev", "HT"}, {"imbalance_sign", "+"}, {"text", "Plain words about the heart."}};
      return standin::RouteReply{200, reply};
    });
  }
  ZoneScope utc{"UTC"};
};

TEST_F(InfoHeadingTest, TheInfoTabShowsGraphFindingsInTheSizeAndWeightOfItsSpans) {
  seedPreferences();
  const auto exam = openExam();
  auto* view = new views::graphs::InfoGraph(context(), exam, window.get());
  view->setGeometry(window->rect());
  view->show();
  window->show();
  ASSERT_TRUE(spin([&] { return view->shown() == views::graphs::InfoGraph::Shown::content; }));
  const QTextDocument* document = view->renderer()->document();
  const QTextBlock heading = document->firstBlock();
  ASSERT_EQ(heading.text(), "Graph Findings");
  QTextCursor cursor(heading);
  cursor.setPosition(heading.position() + 1);
  EXPECT_EQ(cursor.charFormat().font().pixelSize(), 16);
  EXPECT_EQ(cursor.charFormat().font().weight(), QFont::Normal);
  // The lines under it are body text.
  const QTextBlock body = heading.next().next();
  ASSERT_TRUE(body.isValid());
  QTextCursor line(body);
  line.setPosition(body.position() + 1);
  EXPECT_EQ(line.charFormat().font().pixelSize(), 16) << body.text().toStdString();
  EXPECT_FALSE(screenshot(QStringLiteral("info_heading")).isNull());
}

}  // namespace
}  // namespace vx::test
