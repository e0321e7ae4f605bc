// The printed views: every view the reports print, painted by the same calls on A4 pages of a
// PDF, read back with Qt Pdf.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <map>
#include <set>

#include "graph_view_catalogue.h"

using namespace vx::graph;
using namespace vx::test::graph_views;

namespace {

// The images a PDF embeds, by pixel size, leaving out the soft masks that carry their alpha.
std::multiset<std::pair<int, int>> embeddedImages(const QByteArray& pdf) {
  static const QRegularExpression object(QStringLiteral(R"((\d+) 0 obj\s*<<((?:(?!endobj).)*?)>>\s*stream)"),
                                         QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression mask(QStringLiteral(R"(/SMask (\d+) 0 R)"));
  static const QRegularExpression width(QStringLiteral(R"(/Width (\d+))"));
  static const QRegularExpression height(QStringLiteral(R"(/Height (\d+))"));
  const QString text = QString::fromLatin1(pdf);
  std::map<QString, std::pair<int, int>> images;
  std::set<QString> masks;
  for (auto it = object.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    const QString dictionary = m.captured(2);
    if (!dictionary.contains(QLatin1String("/Subtype /Image"))) continue;
    images[m.captured(1)] = {width.match(dictionary).captured(1).toInt(), height.match(dictionary).captured(1).toInt()};
    if (const auto s = mask.match(dictionary); s.hasMatch()) masks.insert(s.captured(1));
  }
  std::multiset<std::pair<int, int>> out;
  for (const auto& [id, size] : images)
    if (!masks.count(id)) out.insert(size);
  return out;
}

}  // namespace

TEST(GraphPdf, PrintedViewsKeepTheirTextAndEmbedOnlyThePictures) {
  loadGraphFonts();
  const GraphExam fixture = fixtureExam();
  const GraphExam screening = screeningExam();
  const QByteArray pdf = printViews({&fixture, &screening});
  ASSERT_FALSE(pdf.isEmpty());

  const QDir dir(QStringLiteral(VX_SCREENS_DIR "/graph"));
  ASSERT_TRUE(dir.mkpath(QStringLiteral(".")));
  const QString path = dir.filePath(QStringLiteral("printed_views.pdf"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
  }
  QPdfDocument document;
  ASSERT_EQ(document.load(path), QPdfDocument::Error::None);
  ASSERT_GE(document.pageCount(), 2);
  QString text;
  for (int page = 0; page < document.pageCount(); ++page) {
    text += document.getAllText(page).text() + QLatin1Char('\n');
    const QSizeF points = document.pagePointSize(page);
    EXPECT_NEAR(points.width(), 595, 1);
    EXPECT_NEAR(points.height(), 842, 1);
    document.render(page, (points * 1.5).toSize())
        .save(dir.filePath(QStringLiteral("printed_views_page%1.png").arg(page + 1)));
  }
  // Every printed view's texts, for each exam.
  for (const GraphExam* exam : {&fixture, &screening}) {
    for (const GraphViewEntry& view : graphViews()) {
      if (!view.printSize) continue;
      for (const QString& word : view.printedTexts(*exam))
        EXPECT_TRUE(text.contains(word)) << view.name.toStdString() << " " << exam->name.toStdString() << ": "
                                         << word.toStdString();
    }
  }

  // Only the pictures are images, each once however often it is drawn; bars, lines, bands and text
  // stay vector.
  std::multiset<std::pair<int, int>> expected;
  std::set<qint64> seen;
  for (const GraphViewEntry& view : graphViews()) {
    if (!view.printSize) continue;
    for (const QImage& image : view.printedPictures()) {
      ASSERT_FALSE(image.isNull()) << view.name.toStdString();
      if (seen.insert(image.cacheKey()).second) expected.insert({image.width(), image.height()});
    }
  }
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(embeddedImages(pdf), expected);
}
