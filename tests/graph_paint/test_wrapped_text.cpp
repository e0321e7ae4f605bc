#include <gtest/gtest.h>

#include "round_graph_fixture.h"
#include "painting/graph/painter_conventions.h"
#include "painting/graph/wrapped_text.h"

using namespace vx;
using namespace vx::graph;

TEST(WrappedText, BreaksAtBlanksWithinTheWidth) {
  test::useBundledAssets();
  const QString words = QStringLiteral("The Overall Resonance Balance score represents your meridian balance.");
  const double size = 16;
  const double full = textWidth(words, size, 400);
  struct Case {
    std::optional<double> width;
    int minLines, maxLines;
  };
  const Case cases[] = {{std::nullopt, 1, 1}, {full + 1, 1, 1}, {full / 2, 2, 3}, {full / 4, 4, 6}};
  for (const Case& c : cases) {
    const WrappedText t({{words, size, 400, Qt::black}}, c.width, 1.5);
    EXPECT_GE(t.lineCount(), c.minLines) << c.width.value_or(-1);
    EXPECT_LE(t.lineCount(), c.maxLines) << c.width.value_or(-1);
    // The blank that ends a line takes no room.
    EXPECT_LE(t.width(), c.width.value_or(full) + 1e-6);
    EXPECT_DOUBLE_EQ(t.height(), t.lineCount() * 1.5 * size);
  }
  // A word wider than the width stands alone on its line rather than being cut.
  const WrappedText narrow({{QStringLiteral("Sacrospinalis, SCM"), size, 400, Qt::black}}, 10.0);
  EXPECT_EQ(narrow.lineCount(), 2);
  // Line breaks of the text are kept, an ending one gives an empty last line; runs of other
  // weights join the same lines.
  const WrappedText lines(
      {{QStringLiteral("first\nsecond\n"), size, 400, Qt::black}, {QStringLiteral("third"), size, 700, Qt::black}},
      std::nullopt);
  EXPECT_EQ(lines.lineCount(), 3);
  EXPECT_DOUBLE_EQ(lines.width(), std::max({textWidth(QStringLiteral("first"), size, 400),
                                            textWidth(QStringLiteral("second"), size, 400),
                                            textWidth(QStringLiteral("third"), size, 700)}));
}
