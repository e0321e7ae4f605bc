#pragma once

// Flowing printed content onto pages and writing them as a PDF: top-level blocks go onto pages of
// a body height one below the other; a page break starts a new page unless its free space is
// left; a block that does not fit splits (columns and boxes between children, text between
// lines) or moves to the next page; a block no page holds splits when it can and is otherwise
// shrunk to the body, with a warning, so nothing is cut. Pages are counted before any is painted,
// so a footer can say "of N".

#include <QByteArray>
#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <functional>
#include <vector>

#include "painting/print_specs/page_format.h"
#include "print/print_node.h"

class QPainter;

namespace vx::pdf {

struct PlacedBlock {
  NodePtr node;
  double y = 0;
};
struct PageContent {
  std::vector<PlacedBlock> blocks;
};
struct Pagination {
  std::vector<PageContent> pages;
  QStringList warnings;
};

// The room between two blocks of an opened column: dropped at the top of a page.
NodePtr blockGap(double height);

// The blocks with every block except a page break wrapped in `padding`.
std::vector<NodePtr> multiPageChildren(const std::vector<NodePtr>& blocks, const QMarginsF& padding);

// The blocks a tree flows as: the children of columns at any depth, in order, with the columns'
// gaps between them; page breaks among them stay blocks of their own.
std::vector<NodePtr> topLevelBlocks(const NodePtr& content);

// Flows `blocks` onto pages `width` wide with `bodyHeight` of room each. Warnings name what had
// to be shrunk (and are logged).
Pagination paginate(const std::vector<NodePtr>& blocks, double width, double bodyHeight);

// Pages of one format: the body flowed between a header and a footer drawn on every page, inside
// the page margins, over a background.
struct MultiPageSection {
  print::PageFormat format;
  std::vector<NodePtr> blocks;
  QMarginsF blockPadding = {};  // around each block that is not a page break
  NodePtr header = nullptr;
  std::function<NodePtr(int pageNumber, int pageCount)> footer = nullptr;  // page numbers from 1
  std::function<void(QPainter&, const QRectF& insideMargins)> background = nullptr;
  // Applied to everything drawn on each page (in points, from the page's top left corner).
  QTransform pageTransform = QTransform();
};

class PdfDocument {
public:
  struct Info {
    QString title;
    QString creator;
  };
  explicit PdfDocument(Info info = {});

  // Lays the section's pages out now (counted, not yet painted).
  void addMultiPage(MultiPageSection section);
  int pageCount() const;
  const QStringList& warnings() const { return warnings_; }
  // Paints every page and returns the file; captures draw from (and fill) `captures`.
  QByteArray save(CaptureImages* captures = nullptr) const;

private:
  struct Section {
    MultiPageSection section;
    QRectF body;  // on the page, in points
    Pagination pagination;
  };
  Info info_;
  std::vector<Section> sections_;
  QStringList warnings_;
};

}  // namespace vx::pdf
