#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include "core/analysis_support.h"
#include "painting/graph/back_spinal_painter.h"
#include "painting/graph/back_spinal_tables.h"
#include "painting/graph/spine_diagram_layout.h"

using namespace vx;
using namespace vx::graph;

namespace {

std::shared_ptr<Treatment> analysisWith(std::initializer_list<std::pair<int, const char*>> states) {
  auto t = test::treatmentAll(100);
  for (int c = 0; c < kChannelCount; ++c) test::setState(*t, c, state::Normal);
  for (const auto& [channel, s] : states) test::setState(*t, channel, QString::fromLatin1(s));
  return t;
}

std::vector<QString> labelsOf(const BackSpinalRows& r) {
  std::vector<QString> out;
  for (const auto& row : r.rows) out.push_back(row.label());
  return out;
}

}  // namespace

TEST(BackSpinalRows, WhatTheImbalancesSelect) {
  struct Case {
    const char* name;
    std::shared_ptr<Treatment> analysis;
    std::vector<QString> rows;
    QString request;
    std::vector<QString> muscles;
  };
  auto missing = analysisWith({{LI, "High"}});
  missing->meridians.erase(missing->meridians.begin() + BL);  // a missing record counts as Normal
  auto stateless = analysisWith({});
  stateless->meridians[HT]->state.clear();  // so does a record without a state
  const Case cases[] = {
      {"all normal", analysisWith({}), {}, "", {}},
      {"LI high",
       analysisWith({{LI, "High"}}),
       {"C6", "C7", "L2", "L3", "L4", "L5"},
       "5:1,6:1,20:1,21:1,22:1,23:1",
       {"LI"}},
      {"BL, SI and TE",
       analysisWith({{BL, "Low"}, {SI, "Split"}, {TE, "High"}}),
       {"C1", "C2", "C3", "C4", "C6", "C7", "T2", "T3", "T10", "T11", "T12", "L1", "L5", "Sacrum"},
       "0:1,1:1,2:1,3:1,5:2,6:2,8:1,9:1,16:1,17:1,18:1,19:1,23:1,24:3",
       {"SI", "TE", "BL"}},
      {"missing record", missing, {"C6", "C7", "L2", "L3", "L4", "L5"}, "5:1,6:1,20:1,21:1,22:1,23:1", {"LI"}},
      {"empty state", stateless, {}, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = BackSpinalRows::of(*c.analysis);
    EXPECT_EQ(labelsOf(r), c.rows);
    EXPECT_EQ(r.overlayRequestKey(), c.request);
    std::vector<QString> muscles;
    for (const auto& m : r.muscles) muscles.push_back(m.channel);
    EXPECT_EQ(muscles, c.muscles);
  }
}

TEST(BackSpinalRows, RowContents) {
  const auto li = BackSpinalRows::of(*analysisWith({{LI, "High"}}));
  ASSERT_FALSE(li.rows.empty());
  const auto& c6 = li.rows.front();
  EXPECT_EQ(c6.index, 5);
  using P = std::pair<QString, QString>;
  EXPECT_EQ(c6.channels,
            (std::vector<P>{{"LU", "Normal"}, {"HT", "Normal"}, {"SI", "Normal"}, {"TE", "Normal"}, {"LI", "High"}}));
  EXPECT_EQ(li.muscles.front().muscles, "Hamstrings, Quadratus Lumborum, Tensor Fascia Lata");

  const auto sacrum = BackSpinalRows::of(*analysisWith({{BL, "Low"}, {SI, "Split"}, {TE, "High"}})).rows.back();
  EXPECT_EQ(sacrum.name, "Coccyx");
  EXPECT_EQ(sacrum.label(), "Sacrum");
  EXPECT_EQ(sacrum.count, 3);
  EXPECT_EQ(sacrum.channels, (std::vector<P>{{"SI", "Split"}, {"TE", "High"}, {"BL", "Low"}}));

  EXPECT_EQ(_colorForState("High").rgba(), 0xFFE24C43);
  EXPECT_EQ(_colorForState("Low").rgba(), 0xFF456EB5);
  EXPECT_EQ(_colorForState("Split").rgba(), 0xFF9775A9);
  EXPECT_EQ(_colorForState("Normal").rgba(), 0xDD000000u);
  // The graph's load key names the part by its text form: no two parts share one.
  const QStringList parts{toString(BackSpinalReportPart::full), toString(BackSpinalReportPart::spine),
                          toString(BackSpinalReportPart::channels), toString(BackSpinalReportPart::muscles)};
  EXPECT_EQ(QSet<QString>(parts.begin(), parts.end()).size(), 4) << parts.join(' ').toStdString();
  // The column parts never need the spine pictures; a report spine without a height is 420 high.
  EXPECT_TRUE(showsSpine(BackSpinalReportPart::full) && showsSpine(BackSpinalReportPart::spine));
  EXPECT_FALSE(showsSpine(BackSpinalReportPart::channels) || showsSpine(BackSpinalReportPart::muscles));
  EXPECT_EQ(BackSpinalGraphPainter::reportSpineHeight({}), 420);
}

TEST(SpineDiagramLayout, PictureAndLabels) {
  const auto measure = [](const QString& text, double size) { return 0.6 * size * text.size(); };
  // A 600 x 1600 background shows its left half, 300 x 1600: in a 482 x 640 box it is fitted to
  // 120 x 640 and centred in the 400-wide picture box.
  const auto screen = SpineDiagramLayout::of(482, 640, QSizeF(600, 1600), false, 16, measure);
  EXPECT_EQ(screen.picture, QRectF(140, 0, 120, 640));
  EXPECT_DOUBLE_EQ(screen.labelFontSize, 16);
  EXPECT_DOUBLE_EQ(screen.s, 1);
  EXPECT_DOUBLE_EQ(screen.rowHeight, 20);
  EXPECT_DOUBLE_EQ(screen.labelColumnWidth, 62);  // wider than "Coccyx" at 16 (57.6, rounded up 58)
  EXPECT_DOUBLE_EQ(screen.labelColumnX, 140 + 120 + 48);
  ASSERT_EQ(screen.labels.size(), 16u);
  const auto& c1 = screen.labels.front();
  EXPECT_DOUBLE_EQ(c1.leader.left(), 140 + 0.822 * 120);
  EXPECT_DOUBLE_EQ(c1.leader.top(), 0.08 * 640 - 10);
  EXPECT_DOUBLE_EQ(c1.leader.right(), 308);
  EXPECT_DOUBLE_EQ(c1.textBox.left(), 308);

  // A report 378 high: the picture at the top-left, the print size of 10 stays within 9 .. 10.
  const auto report = SpineDiagramLayout::of(300, 378, QSizeF(600, 1600), true, 10, measure);
  EXPECT_EQ(report.picture.topLeft(), QPointF(0, 0));
  EXPECT_DOUBLE_EQ(report.picture.height(), 378);
  EXPECT_DOUBLE_EQ(report.labelFontSize, 9);  // 10 x 378 / 640 = 5.9, raised to 9
  EXPECT_DOUBLE_EQ(report.rowHeight, 13);
  EXPECT_DOUBLE_EQ(report.s, 0.5625);

  // Unbounded height: 420; no picture size: a 1 x 1 source.
  const auto square = SpineDiagramLayout::of(182, std::nullopt, std::nullopt, false, 16, measure);
  EXPECT_EQ(square.picture, QRectF(0, 160, 100, 100));
}

TEST(SpineDiagramLayout, NarrowWidthKeepsLabelsInside) {
  const auto measure = [](const QString& text, double size) { return 0.6 * size * text.size(); };
  // 60 wide: no room for the picture; the labels at the 9 minimum, their column moved left so
  // that it ends 4 inside the width.
  const auto narrow = SpineDiagramLayout::of(60, 640, QSizeF(600, 1600), false, 16, measure);
  EXPECT_DOUBLE_EQ(narrow.labelFontSize, 9);
  EXPECT_DOUBLE_EQ(narrow.labelColumnX, 60 - 62 * 9 / 16.0 - 4);
  for (const auto& label : narrow.labels) {
    EXPECT_GE(label.leader.width(), 0) << label.text.toStdString();
    EXPECT_LE(label.textBox.right(), 60 - 4 + 1e-9) << label.text.toStdString();
  }
  EXPECT_FALSE(SpineDiagramLayout::leaderLine(QRectF(10, 0, 0, 20)));
  EXPECT_EQ(SpineDiagramLayout::leaderLine(QRectF(10, 0, 30, 20)), std::pair(QPointF(11, 10), QPointF(38, 10)));
}
