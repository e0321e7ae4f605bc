/*
 * Cuts a channel's rich text into paragraphs and builds the printed cards that show them.
 * ReportInfoGraph picks a text for each channel it shows, ReportMeridianCardFlow measures the
 * built card and puts a page break in front, and ReportMeridianCard turns the blocks from
 * sliceQuillDeltaIntoBlocks into rich-text nodes. The slicer walks the operations and feeds
 * BlockCutter, which closes a block at each newline or embedded object. Sliced texts are kept in
 * one cache shared by the slicer's callers.
 */
#include "views/screens/reports/components/report_meridian_cards.h"

#include <memory>

#include "painting/print_specs/pdf_styles.h"
#include "utils/json.h"
#include "print/pdf_page_break.h"
#include "views/screens/reports/export/report_rich_text.h"
#include "utils/sqlite/bounded_cache.h"
#include "views/screens/reports/components/report_blocks.h"
#include "views/screens/reports/report_strings.h"
#include "rich_text/delta_helpers.h"

namespace vx::views::reports {

using namespace vx::pdf;

ReportMeridianStatusVisual reportMeridianStatusVisual(const QString& state) {
  const QString s = state.toLower();
  if (s == u"high") return {reportColor.high, QStringLiteral("assets/svg/report_arrow_up_icon.svg")};
  if (s == u"low") return {reportColor.low, QStringLiteral("assets/svg/report_arrow_down_icon.svg")};
  if (s == u"split") return {reportColor.split, QStringLiteral("assets/svg/report_split_icon.svg")};
  return {reportColor.normal, QStringLiteral("assets/svg/report_target_icon.svg")};
}

namespace {

BoundedCache<QString, QStringList>& quillBlocksCache() {
  static BoundedCache<QString, QStringList> cache(500);
  return cache;
}

// Leaves out empty or non-object attributes, so a missing set passed as Json() adds no key.
Json operation(const Json& insert, const Json& attributes) {
  Json op = Json::object();
  op["insert"] = insert;
  if (attributes.is_object() && !attributes.empty()) op["attributes"] = attributes;
  return op;
}

// Collects operations into the open block; close turns that block into JSON text and starts the
// next.
class BlockCutter {
public:
  void append(const Json& insert, const Json& attributes) { current_.push_back(operation(insert, attributes)); }
  void close() {
    // The open block is empty here when the text ended with a newline; without this test there
    // would be no last operation to look at.
    if (current_.empty()) return;
    const Json& last = current_.back()["insert"];
    // A block ends with a newline, so one is added after an embedded object or a last line without
    // one.
    if (!(last.is_string() && QString::fromStdString(last.get<std::string>()).endsWith(QLatin1Char('\n'))))
      current_.push_back(operation("\n", Json()));
    blocks_ << json::dump(current_);
    current_ = Json::array();
  }
  const QStringList& blocks() const { return blocks_; }

private:
  Json current_ = Json::array();
  QStringList blocks_;
};

QStringList singleBlock(const QString& description) {
  Json block = Json::array();
  block.push_back(operation((description + QLatin1Char('\n')).toStdString(), Json()));
  return {json::dump(block)};
}

}  // namespace

QStringList _sliceQuillDeltaIntoBlocks(const QString& description) {
  try {
    // A newline escaped twice, stored as two backslashes and n, becomes the JSON newline escape;
    // otherwise parsing would give a visible backslash and n, and no cut would be made there.
    const QString repaired = QString(description).replace(QStringLiteral("\\\\n"), QStringLiteral("\\n"));
    const Json operations = quill::documentDelta(json::parse(repaired.toUtf8()));
    BlockCutter cutter;
    for (const Json& op : operations) {
      if (!op.is_object() || !op.contains("insert")) continue;
      const Json attributes = op.contains("attributes") ? op["attributes"] : Json();
      const Json& insert = op["insert"];
      if (insert.is_object()) {
        cutter.append(insert, attributes);
        cutter.close();
        continue;
      }
      // An insert that is neither an object nor a string throws here, and the catch turns the
      // whole description into a single block.
      const QString text = QString::fromStdString(insert.get<std::string>());
      if (text == u"\n") {
        cutter.append(insert, attributes);
        cutter.close();
      } else if (text.contains(QLatin1Char('\n'))) {
        const QStringList pieces = text.split(QLatin1Char('\n'));
        for (int i = 0; i < pieces.size(); ++i) {
          if (!pieces[i].isEmpty()) cutter.append(pieces[i].toStdString(), attributes);
          if (i + 1 < pieces.size()) {
            // "a\nb\n" splits into a, b and an empty piece: the first newline goes without
            // attributes, the last one keeps them.
            cutter.append("\n", i + 2 == pieces.size() ? attributes : Json());
            cutter.close();
          }
        }
      } else {
        cutter.append(insert, attributes);
      }
    }
    // Text after the last newline is still open here.
    cutter.close();
    if (cutter.blocks().isEmpty()) return singleBlock(description);
    return cutter.blocks();
  } catch (...) {
    return singleBlock(description);
  }
}

QStringList sliceQuillDeltaIntoBlocks(const std::optional<QString>& description) {
  if (!description || description->trimmed().isEmpty()) return {};
  return quillBlocksCache().putIfAbsent(*description, [&] { return _sliceQuillDeltaIntoBlocks(*description); });
}

std::size_t _quillBlocksCacheSize() { return quillBlocksCache().size(); }

NodePtr ReportMeridianCard::build(const QString& abbreviation, const QString& state,
                                  const std::optional<QString>& text) {
  const auto visual = reportMeridianStatusVisual(state);
  std::vector<NodePtr> children;
  children.push_back(row(
      {{circleIcon(visual.icon, 20, print::PrintingSpace::iconCircle, reportColor.white, std::nullopt, visual.color)},
       {hgap(10)},
       {padded(QMarginsF(0, 3, 0, 0),
               reportLine(abbreviation + QStringLiteral(" (") + state + QStringLiteral(")"), reportBold(12))),
        1}},
      0, MainAxis::start, CrossAxis::start));
  const QStringList blocks = sliceQuillDeltaIntoBlocks(text);
  if (!blocks.isEmpty()) children.push_back(spacer(10));
  for (const QString& block : blocks) {
    // The first paragraph starts 11 below the heading row, from the 10 above and this 1.
    children.push_back(spacer(1));
    children.push_back(reportRichText(json::parse(block.toUtf8()), print::PdfStyles::paragraph()));
  }
  return reportCard(column(std::move(children), 0, CrossAxis::stretch), QMarginsF(5, 3, 5, 3), std::nullopt,
                    std::nullopt, reportColor.white);
}

NodePtr ReportMeridianCardFlow::build(const QString& abbreviation, const QString& state,
                                      const std::optional<QString>& text, double width) {
  const auto card = ReportMeridianCard::build(abbreviation, state, text);
  // The card's real height at the width it is printed at decides where it may start.
  const double height = card->layout(Room{width, unbounded}).height();
  // A card 200 high asks for 80; one that measures 0 asks for the fixed 72.
  const double freeSpace = height > 0 ? 0.4 * height : unmeasuredFreeSpace;
  return column({pageBreak(freeSpace), card}, 0, CrossAxis::stretch);
}

NodePtr ReportInfoGraph::build(const graphs::OrderedMap<Meridian>& meridians,
                               const graphs::OrderedMap<reference::MeridianInformation>& meridianInformations,
                               const graphs::OrderedMap<QString>& deltas, double width) {
  std::vector<NodePtr> cards;
  for (const auto& [abbreviation, meridian] : meridians.entries) {
    const auto* information = meridianInformations.find(abbreviation);
    // A channel without an entry is skipped even if deltas holds a text for it.
    if (!information) continue;
    std::optional<QString> text = information->text;
    // A delta replaces the entry's text even when it is empty, which leaves a card with its
    // heading alone.
    if (const auto* delta = deltas.find(abbreviation)) text = *delta;
    // The gap goes in front of a card, not after it, so skipped channels leave no double space.
    if (!cards.empty()) cards.push_back(spacer(10));
    cards.push_back(ReportMeridianCardFlow::build(abbreviation, meridian.state, text, width));
  }
  if (cards.empty()) return reportLine(text::noDysfunction, reportText(10));
  return column(std::move(cards), 0, CrossAxis::stretch);
}

}  // namespace vx::views::reports
