#pragma once

// Reading written PDFs back with poppler-utils.

#include <QString>
#include <QStringList>
#include <vector>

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
