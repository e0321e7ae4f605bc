// The system clipboard's reads for pasting: Markdown, and the HTML of a copied web page file.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "platform/qt/qt_services.h"

using namespace vx::platform;

namespace {

// Returns the file's local URL. The QFile closes as it goes out of scope, so the content is on
// disk before a test reads it. EXPECT is used because ASSERT needs a function that returns void.
QUrl writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
  QFile file(dir.filePath(name));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
  return QUrl::fromLocalFile(file.fileName());
}

// The clipboard takes ownership of the data, so the tests create it with new and do not delete it.
void put(QMimeData* data) { QGuiApplication::clipboard()->setMimeData(data); }

}  // namespace

TEST(QtClipboard, ReadsTheFirstCopiedHtmlFileAndMarkdown) {
  QTemporaryDir dir;
  const QUrl notes = writeFile(dir, QStringLiteral("notes.txt"), "not a page");
  const QUrl page = writeFile(dir, QStringLiteral("page.HTM"), "<p>caf\xc3\xa9</p>");
  const QUrl other = writeFile(dir, QStringLiteral("other.html"), "<p>second</p>");
  std::unique_ptr<Clipboard> clipboard = qt::createClipboard();

  auto* files = new QMimeData;
  // The page stands third: the result shows that a text file and a remote address are passed over,
  // that an upper-case suffix counts, and that other.html is not reached.
  files->setUrls({notes, QUrl(QStringLiteral("https://example.com/remote.html")), page, other});
  put(files);
  EXPECT_EQ(clipboard->copiedFileHtml(), QStringLiteral("<p>café</p>"));
  EXPECT_TRUE(clipboard->markdown().isEmpty());

  auto* textOnly = new QMimeData;
  textOnly->setUrls({notes});
  put(textOnly);
  EXPECT_TRUE(clipboard->copiedFileHtml().isEmpty());

  auto* markdown = new QMimeData;
  // The Markdown goes in as UTF-8 bytes beside a different plain text, so each read must pick its
  // own format.
  markdown->setData(QStringLiteral("text/markdown"), "**b** \xc3\xa9");
  markdown->setText(QStringLiteral("b é"));
  put(markdown);
  EXPECT_EQ(clipboard->markdown(), QStringLiteral("**b** é"));
  EXPECT_EQ(clipboard->text(), QStringLiteral("b é"));
  EXPECT_TRUE(clipboard->copiedFileHtml().isEmpty());
}
