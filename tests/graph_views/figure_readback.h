#pragma once

// The figures of an analysed exam read back from print: every graph painted by the views'
// painters at the graphing screen's size onto the pages of one PDF, and the texts found on those
// pages compared with the analysis.

#include <QPdfDocument>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/graph/graph_data_builder.h"

class QPainter;
class QRectF;
class QWidget;

namespace vx::test {

// The whitespace-separated words of a text.
QStringList words(const QString& text);

// Paints each page into a PDF of pages `pageSize` points large (72 dpi) and writes it to
// `path`; false when the file cannot be written.
bool writePdf(const QString& path, QSizeF pageSize,
              const std::vector<std::function<void(QPainter&, const QRectF&)>>& pages);
// One page holding `widget` as it renders itself at its size.
bool writeWidgetPdf(const QString& path, QWidget& widget);

// The baseline, yin/yang, energy-cycle and by-element bar graphs, the expert O.R.B. ring and the
// full ratios graph of `analysis`, one page each, drawn in the graphing screen's area of a
// 1280 x 720 window; written to `path`.
bool writeFigurePdf(const QString& path, const GraphDataBuilder& analysis);

// Checks the pages of writeFigurePdf against the analysis: each bar value and the three level
// labels of every bar graph, the yin and yang levels, the element averages, the hub's score
// (`storedScore`, the exam's stored O.R.B. score, which must also be the analysis's) and the ratio
// texts. Failures are reported through gtest.
void expectFiguresEqualAnalysis(const QPdfDocument& document, const GraphDataBuilder& analysis, int storedScore);

// Expects each of `expected` among the words of page `page`, each one once.
void expectWords(const QPdfDocument& document, int page, const QStringList& expected, const char* what);

}  // namespace vx::test
