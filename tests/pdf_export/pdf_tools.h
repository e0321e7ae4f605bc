#pragma once

// Reading written PDFs back the way a reader sees them: poppler-utils (pdftotext, pdfimages,
// pdffonts, pdftoppm) and qpdf's JSON view.

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "utils/json.h"
#include "print/print_node.h"

namespace vx::test {

// The standard output of `program` run on `args`; fails the test when it cannot run or fails.
QString runPdfTool(const QString& program, const QStringList& args);

// The font names pdffonts lists for the pages first ... last (1-based), subset tags removed.
QStringList pdfFontNames(const QString& pdf, int first, int last);

// One line of `pdfimages -list`.
struct PdfImageEntry {
  int page = 0;
  QString type;  // "image" or "smask"
  int width = 0, height = 0;
  QString color;  // "rgb", "gray", ...
  QString encoding;  // "image" (raw, Flate), "jpeg", ...
};
std::vector<PdfImageEntry> pdfImageList(const QString& pdf);

}  // namespace vx::test

// Written documents kept in the build's screens folder under a name, to look at, and read back.
namespace vx::test::pdf_tools {

// While it lives, the application's assets (the Inter faces, the icons) are read from the build's
// data folder.
struct AssetRoot {
  AssetRoot();
  ~AssetRoot();
  AssetRoot(const AssetRoot&) = delete;
  AssetRoot& operator=(const AssetRoot&) = delete;
};

// A block of `w` x `h` points filled with `color`.
vx::pdf::NodePtr filled(double w, double h, QColor color);

// Writes `pdf` to screens/pdf_export/<name>.pdf and returns the path.
QString keep(const QByteArray& pdf, const QString& name);
// The text of the document (pdftotext -layout off), pages separated by form feeds.
QString text(const QString& path);
// qpdf --json of the file.
Json qpdfJson(const QString& path);
// The link annotations of every page: their address and rectangle.
struct Link {
  QString uri;
  QRectF rect;  // PDF coordinates
};
std::vector<Link> links(const QString& path);
// Page `page` (from 1) rendered by pdftoppm at `dpi`.
QImage render(const QString& path, int page, int dpi = 72);

}  // namespace vx::test::pdf_tools
