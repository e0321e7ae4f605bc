#include <gtest/gtest.h>

#include "views/screens/library/library_rules.h"
#include "views/shared/files/upload_size_check.h"

namespace vx::test {
namespace {

using namespace views::library;

LibraryItem item(const char* id, const char* title, std::optional<QString> channel, std::optional<QString> imbalance,
                 std::optional<QString> description = std::nullopt) {
  LibraryItem i;
  i.id = QString::fromLatin1(id);
  i.title = QString::fromLatin1(title);
  i.channel = std::move(channel);
  i.imbalance = std::move(imbalance);
  i.description = std::move(description);
  return i;
}

Library category(const char* id, std::optional<QString> name, QList<LibraryItem> items) {
  Library c;
  c.id = QString::fromLatin1(id);
  c.name = std::move(name);
  for (LibraryItem& i : items) i.libraryUuid = c.id;
  c.items = std::move(items);
  return c;
}

QStringList ids(const QList<LibraryItem>& items) {
  QStringList out;
  for (const LibraryItem& i : items) out << i.id.value_or(QString());
  return out;
}

const QString bold =
    QStringLiteral(R"([{"insert":"Warm "},{"insert":"soup","attributes":{"bold":true}},{"insert":"\n"}])");

// The recommendations go channel by channel (LU before HT before ST whatever the list order),
// take only items whose channel and imbalance match a non-normal state, and follow the category.
TEST(LibraryRules, RecommendationsFollowTheChannelOrderAndTheStates) {
  const QList<Library> library = {
      category("c1", QStringLiteral("Default"),
               {item("st", "Stomach", "ST", "split"), item("ht", "Heart", "HT", "High"),
                item("lu-normal", "Lung normal", "LU", "normal"), item("lu-none", "Lung none", "LU", std::nullopt)}),
      category("c2", QStringLiteral("Herbs"), {item("lu", "Lung", "lu", "LOW"), item("ki", "Kidney", "KI", "low")})};
  const AnalysisChannelStates states = {{"ST", "Split"}, {"HT", "High"}, {"LU", "Low"}, {"KI", "Normal"}};
  const QList<LibraryItem> all = listedItems(library, -1, {});
  EXPECT_EQ(ids(recommendedItems(states, all, std::nullopt)), (QStringList{"lu", "ht", "st"}));
  // One category: its items only, in both lists.
  const QList<LibraryItem> first = listedItems(library, 0, {});
  EXPECT_EQ(ids(first), (QStringList{"st", "ht", "lu-normal", "lu-none"}));
  EXPECT_EQ(ids(recommendedItems(states, first, QStringLiteral("c1"))), (QStringList{"ht", "st"}));
  EXPECT_EQ(ids(recommendedItems(states, listedItems(library, 1, {}), QStringLiteral("c2"))), (QStringList{"lu"}));
  // Every channel normal: nothing.
  EXPECT_TRUE(recommendedItems({{"LU", "Normal"}, {"ST", "Normal"}}, all, std::nullopt).isEmpty());
  // Each item is linked to a light copy of its category.
  ASSERT_TRUE(all.front().library.has_value());
  EXPECT_EQ((*all.front().library)->name, QStringLiteral("Default"));
  EXPECT_FALSE((*all.front().library)->items.has_value());
}

// Both screens search the text of a description, never its stored JSON; the editor also the
// category's name.
TEST(LibraryRules, SearchLooksAtTheTextNotTheStoredJson) {
  const QList<Library> library = {
      category("c1", QStringLiteral("Herbs"),
               {item("a", "Tea", std::nullopt, std::nullopt, bold),
                item("b", "Rest", std::nullopt, std::nullopt, QStringLiteral("not json"))})};
  struct Case {
    const char* search;
    QStringList listed;
    QStringList edited;
  };
  for (const Case& c : {Case{"insert", {}, {}}, Case{"bold", {}, {}}, Case{"SOUP", {"a"}, {"a"}},
                        Case{"rest", {"b"}, {"b"}}, Case{"json", {"b"}, {"b"}}, Case{"herbs", {}, {"b", "a"}}}) {
    SCOPED_TRACE(c.search);
    EXPECT_EQ(ids(listedItems(library, -1, QString::fromLatin1(c.search))), c.listed);
    QStringList edited;
    for (const ItemGroup& g : editorGroups(library, QString::fromLatin1(c.search))) edited << ids(g.items);
    EXPECT_EQ(edited, c.edited);
  }
}

// The card's first line never throws: a record that is no delta, an empty list or one beginning
// with an embed shows the first line of its text, or nothing.
TEST(LibraryRules, TheFirstLineOfAnyDescription) {
  struct Case {
    std::optional<QString> description;
    QString line;
  };
  const Case cases[] = {
      {bold, QStringLiteral("Warm ")},
      {QStringLiteral(R"([{"insert":"One\ntwo\n"}])"), QStringLiteral("One")},
      {QStringLiteral(R"([{"insert":"One\\ntwo\\n"}])"), QStringLiteral("One")},
      {QStringLiteral("plain words\nmore"), QStringLiteral("plain words")},
      {QStringLiteral("[]"), QString()},
      {QStringLiteral(R"([{"insert":{"image":"x.png"}},{"insert":"after\n"}])"), QStringLiteral("after")},
      {std::nullopt, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description.value_or("none").toStdString());
    EXPECT_EQ(descriptionFirstLine(c.description), c.line);
  }
}

// The editor's order: categories by name and items by title ignoring case; the next selection
// after a deletion follows it; the groups open at first leave out the first "herbs".
TEST(LibraryRules, EditorOrderNextSelectionAndOpenGroups) {
  const QList<Library> library = {
      category("z", QStringLiteral("acupressure"), {item("z2", "beta", {}, {}), item("z1", "Alpha", {}, {})}),
      category("h", QStringLiteral("HERBS"), {item("h1", "Tea", {}, {})}), category("h2", QStringLiteral("herbs"), {}),
      category("d", QStringLiteral("Default"), {item("d1", "Rest", {}, {})})};
  QStringList order;
  for (const ItemGroup& g : editorGroups(library, {})) order << g.categoryId + ":" + ids(g.items).join(',');
  EXPECT_EQ(order, (QStringList{"z:z1,z2", "d:d1", "h:h1"}));
  EXPECT_EQ(nextSelectionAfterDelete(library, "z1"), QStringLiteral("z2"));
  EXPECT_EQ(nextSelectionAfterDelete(library, "z2"), QStringLiteral("z1"));
  EXPECT_EQ(nextSelectionAfterDelete({category("only", QStringLiteral("x"), {item("o", "One", {}, {})})}, "o"),
            std::nullopt);
  EXPECT_EQ(initialOpenCategories(library), (QSet<QString>{"z", "h2", "d"}));
}

TEST(LibraryRules, SelectionLine) {
  EXPECT_EQ(selectionLine("SI", "split"), QStringLiteral("You have selected Small Intestine Split"));
  EXPECT_EQ(selectionLine("LU", "low"), QStringLiteral("You have selected Lung Low"));
  EXPECT_EQ(selectionLine("xx", "high"), QStringLiteral("You have selected Xx High"));
}

// The 5 MB rule on the base64 text, and the size as the refusal writes it.
TEST(UploadSizeCheck, FiveMegabytesPassAndTheSizeIsWrittenShort) {
  struct Case {
    qsizetype length;
    bool passes;
    const char* text;
  };
  for (const Case& c : {Case{6'673'333, true, "5.0"}, Case{6'673'334, false, "5.01"}, Case{9'333'334, false, "7.0"},
                        Case{1'333'334, true, "1.0"}}) {
    SCOPED_TRACE(c.length);
    const double size = views::uploadMegabytes(c.length);
    EXPECT_EQ(size <= views::maxUploadMegabytes, c.passes);
    EXPECT_EQ(views::uploadSizeText(size), QString::fromLatin1(c.text));
  }
  EXPECT_EQ(views::fileTooLargeMessage(5.01),
            QStringLiteral("Sorry, the maximum file size allowed is 5MB. The file you selected is too large (5.01MB). "
                           "Please select a smaller file."));
}

}  // namespace
}  // namespace vx::test
