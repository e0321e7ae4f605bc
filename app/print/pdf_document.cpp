/*
 * Work happens in two phases: addMultiPage measures and lays out a section, and save later paints
 * the stored result. The header and a sample footer are measured to find the body rectangle, the
 * padded blocks go through paginate, and the pages it returns are kept with the section. Nodes are
 * shared and carry their laid-out size between the phases, so laying one out at another width in
 * between would make the stored offsets stale. Offsets count in points from the top of the body.
 */
#include "print/pdf_document.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <deque>

#include "print/pdf_page_break.h"
#include "utils/sqlite/logger.h"

namespace vx::pdf {

namespace {

// The room between two blocks of a flattened column: dropped at the top of a page.
class BlockGap : public SpacerNode {
public:
  // A type of its own lets paginate tell column gaps from ordinary spacers, which keep their
  // height at a page top.
  explicit BlockGap(double height) : SpacerNode(0, height) {}
};

// Recursion opens nested columns in place: a column with gap 10 holding A and a column with gap 4
// holding B and C gives A, 10, B, 4, C.
void flattenInto(const NodePtr& node, std::vector<NodePtr>& out) {
  const auto* columnNode = dynamic_cast<const ColumnNode*>(node.get());
  if (!columnNode) {
    out.push_back(node);
    return;
  }
  bool first = true;
  for (const NodePtr& child : columnNode->children()) {
    if (!first && columnNode->gap() > 0) out.push_back(std::make_shared<BlockGap>(columnNode->gap()));
    first = false;
    flattenInto(child, out);
  }
}

QString number(double value) { return QString::number(value, 'f', 1); }

}  // namespace

NodePtr blockGap(double height) { return std::make_shared<BlockGap>(height); }

std::vector<NodePtr> multiPageChildren(const std::vector<NodePtr>& blocks, const QMarginsF& padding) {
  std::vector<NodePtr> out;
  out.reserve(blocks.size());
  for (const NodePtr& block : blocks) {
    // Page breaks stay unwrapped because paginate recognises them by their own type.
    if (!padding.isNull() && !dynamic_cast<const PdfPageBreak*>(block.get())) out.push_back(padded(padding, block));
    else out.push_back(block);
  }
  return out;
}

std::vector<NodePtr> topLevelBlocks(const NodePtr& content) {
  std::vector<NodePtr> out;
  if (content) flattenInto(content, out);
  return out;
}

Pagination paginate(const std::vector<NodePtr>& blocks, double width, double bodyHeight) {
  Pagination out;
  // One page exists from the start, so place has a page to add to and empty input still counts as
  // one page.
  out.pages.emplace_back();
  double y = 0;
  const auto newPage = [&] {
    out.pages.emplace_back();
    y = 0;
  };
  // The node must already be laid out, since its size moves y on.
  const auto place = [&](const NodePtr& node) {
    out.pages.back().blocks.push_back({node, y});
    y += node->size().height();
  };
  std::deque<NodePtr> queue(blocks.begin(), blocks.end());
  while (!queue.empty()) {
    NodePtr block = queue.front();
    queue.pop_front();
    if (!block) continue;
    if (const auto* pageBreak = dynamic_cast<const PdfPageBreak*>(block.get())) {
      // A break at the top of a page has nothing to push on: no blank page.
      if (y > 0 && pageBreak->breaksWith(bodyHeight - y)) newPage();
      continue;
    }
    if (dynamic_cast<const BlockGap*>(block.get()) && y == 0) continue;
    // Unbounded height yields the natural height, which is then compared with the room left.
    const QSizeF size = block->layout(Room{width, unbounded});
    const double left = bodyHeight - y;
    const bool breaks = block->containsPageBreak();
    if (size.height() <= left && !breaks) {
      place(block);
      continue;
    }
    // With a body of 700 and y at 500, a block of 300 is split at 200; the tail goes to the front
    // of the queue and is measured afresh on the next page, ahead of later blocks.
    if (auto part = block->split(left)) {
      place(part->head);
      queue.push_front(part->tail);
      newPage();
      continue;
    }
    // Reached by a block that holds a page break but did not split: it fits, so it stays whole.
    if (size.height() <= left) {
      place(block);
      continue;
    }
    // The retry starts at y = 0 and cannot come back here, so a block moves on at most once.
    if (y > 0) {
      newPage();
      queue.push_front(block);
      continue;
    }
    // Not even a fresh page holds it and it cannot be split: shrunk to the body, nothing cut.
    const QString warning = QStringLiteral(
                                "A printed block of %1 x %2 pt does not fit a page body of %3 pt: "
                                "drawn scaled down to fit")
                                .arg(number(size.width()), number(size.height()), number(bodyHeight));
    out.warnings << warning;
    Logger::warn(warning);
    auto shrunk = std::make_shared<ScaleDownNode>(block, width);
    shrunk->layout(Room{width, bodyHeight});
    place(shrunk);
  }
  // A break or split can open a page that nothing follows; the sole page is kept even when empty.
  if (out.pages.size() > 1 && out.pages.back().blocks.empty()) out.pages.pop_back();
  return out;
}

PdfDocument::PdfDocument(Info info) : info_(std::move(info)) {}

void PdfDocument::addMultiPage(MultiPageSection section) {
  const QSizeF page = section.format.pageSize.size(QPageSize::Point);
  const QMarginsF& m = section.format.margins;
  QRectF inside(QPointF(m.left(), m.top()), QPointF(page.width() - m.right(), page.height() - m.bottom()));
  const double headerHeight = section.header ? section.header->layout(Room{inside.width(), unbounded}).height() : 0;
  double footerHeight = 0;
  // The height measured for page 1 of 1 is reserved on every page, so footers should not grow with
  // the page number.
  if (section.footer)
    if (const NodePtr probe = section.footer(1, 1))
      footerHeight = probe->layout(Room{inside.width(), unbounded}).height();
  // On a page 842 high with margins of 40, a header of 30 and a footer of 20, the body runs from
  // 70 to 782.
  const QRectF body = inside.adjusted(0, headerHeight, 0, -footerHeight);

  // Taken before the section is moved from below, as paginate runs after that move.
  const std::vector<NodePtr> blocks = multiPageChildren(section.blocks, section.blockPadding);
  Section laid{std::move(section), body, paginate(blocks, body.width(), body.height())};
  warnings_ << laid.pagination.warnings;
  sections_.push_back(std::move(laid));
}

int PdfDocument::pageCount() const {
  int count = 0;
  for (const Section& s : sections_) count += int(s.pagination.pages.size());
  return count;
}

QByteArray PdfDocument::save(CaptureImages* captures) const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    // At 72 dpi one device unit is one point, so layout coordinates need no scaling.
    writer.setResolution(72);
    writer.setTitle(info_.title);
    writer.setCreator(info_.creator);
    if (!sections_.empty()) writer.setPageSize(sections_.front().section.format.pageSize);
    // The section's margins are already part of the body position; writer margins would add to
    // them.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    QPainter painter(&writer);
    CaptureImages own;
    const PaintContext context{true, captures ? captures : &own};
    bool first = true;
    for (const Section& s : sections_) {
      const MultiPageSection& section = s.section;
      const int count = int(s.pagination.pages.size());
      const QMarginsF& m = section.format.margins;
      const QSizeF page = section.format.pageSize.size(QPageSize::Point);
      const QRectF inside(QPointF(m.left(), m.top()), QPointF(page.width() - m.right(), page.height() - m.bottom()));
      for (int i = 0; i < count; ++i) {
        if (!first) {
          // The size applies to pages begun afterwards, so it is set before newPage; the first
          // page begins with the painter.
          writer.setPageSize(section.format.pageSize);
          writer.newPage();
        }
        first = false;
        painter.save();
        painter.setTransform(section.pageTransform);
        if (section.background) {
          painter.save();
          section.background(painter, inside);
          painter.restore();
        }
        if (section.header) section.header->paint(painter, inside.topLeft(), context);
        for (const PlacedBlock& block : s.pagination.pages[size_t(i)].blocks)
          block.node->paint(painter, s.body.topLeft() + QPointF(0, block.y), context);
        if (section.footer) {
          // Numbers and count are per section, so numbering restarts at 1 in the next one.
          if (const NodePtr footer = section.footer(i + 1, count)) {
            footer->layout(Room{inside.width(), unbounded});
            footer->paint(painter, QPointF(inside.left(), s.body.bottom()), context);
          }
        }
        painter.restore();
      }
    }
    // Ending the painter completes the file, which must happen before the bytes are returned.
    painter.end();
  }
  return bytes;
}

}  // namespace vx::pdf
