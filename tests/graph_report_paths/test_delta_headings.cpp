// Headings of the read-only delta view: a heading line keeps its heading's size and weight unless
// one of its spans sets its own, and the Info tab's "Graph Findings" shows as a heading.

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "graph_view_fixture.h"
#include "support/zone_scope.h"
#include "views/screens/patient/graph/views/info_graph.h"
#include "views/shared/quill_editor/widgets/quill_delta_renderer.h"

namespace vx::test {
namespace {

namespace quill = views::quill;

TEST(DeltaHeadings, AHeadingLineKeepsItsSizeAndWeightUnlessASpanSetsItsOwn) {
  // One line per case, the heading attribute on the whole line (text and line break), as the
  // findings page writes its headings.
  struct Case {
    const char* line;
    int pixelSize;
    QFont::Weight weight;
  } cases[] = {
      {R"({"insert":"Graph Findings\n","attributes":{"header":1}})", 18, QFont::Bold},
      {R"({"insert":"Second\n","attributes":{"header":2}})", 16, QFont::Bold},
      {R"({"insert":"Third\n","attributes":{"header":3}})", 16, QFont::Normal},
      {R"({"insert":"Fourth\n","attributes":{"header":4}})", 16, QFont::Normal},
      // Spans that set their own size or weight win over the heading; "large" is 1.5 of the
      // base size, not of the heading's.
      {R"({"insert":"Sized","attributes":{"size":"large"}},{"insert":"\n","attributes":{"header":1}})", 24,
       QFont::Bold},
      {R"({"insert":"Thin","attributes":{"bold":false}},{"insert":"\n","attributes":{"header":1}})", 18, QFont::Normal},
      {R"({"insert":"Numbered","attributes":{"size":"20"}},{"insert":"\n","attributes":{"header":3}})", 20,
       QFont::Normal},
      // Lines without a heading take the base style, bold only where a span is.
      {R"({"insert":"Body\n"})", 16, QFont::Normal},
      {R"({"insert":"Strong","attributes":{"bold":true}},{"insert":"\n"})", 16, QFont::Bold},
  };
  for (const bool selectable : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.line) + (selectable ? " (selectable)" : ""));
      quill::QuillDeltaRenderer view(QStringLiteral("[%1]").arg(QLatin1String(c.line)), selectable);
      ASSERT_FALSE(view.fallback());
      QTextCursor cursor(view.document());
      cursor.setPosition(1);
      EXPECT_EQ(cursor.charFormat().font().pixelSize(), c.pixelSize);
      EXPECT_EQ(cursor.charFormat().font().weight(), c.weight);
    }
  }
  // A heading's list mark is drawn at the heading's size, the following line at the base size.
  quill::QuillDeltaRenderer list(
      QStringLiteral(R"([{"insert":"Point"},{"insert":"\n","attributes":{"header":1,"list":"bullet"}},)"
                     R"({"insert":"After"},{"insert":"\n"}])"),
      false);
  QTextCursor mark(list.document());
  mark.setPosition(1);
  EXPECT_EQ(mark.charFormat().font().pixelSize(), 18);
  QTextCursor after(list.document()->lastBlock());
  after.movePosition(QTextCursor::NextCharacter);
  EXPECT_EQ(after.block().text(), "After");
  EXPECT_EQ(after.charFormat().font().pixelSize(), 16);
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

TEST_F(InfoHeadingTest, TheInfoTabShowsGraphFindingsAsAHeading) {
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
  EXPECT_EQ(cursor.charFormat().font().pixelSize(), 18);
  EXPECT_EQ(cursor.charFormat().font().weight(), QFont::Bold);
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
