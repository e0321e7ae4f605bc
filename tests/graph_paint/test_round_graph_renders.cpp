// Pixel probes of the round, ratios and musculoskeletal views, drawn for the fixture exam and a
// screening exam in the boxes their callers give (the graph view catalogue writes the PNGs).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QPdfWriter>
#include <cmath>

#include "core/graph/orb_slices.h"
#include "round_graph_fixture.h"
#include "round_graph_views.h"
#include "utils/constants/colors.h"
#include "painting/graph/back_spinal_painter.h"
#include "painting/graph/five_element_painter.h"
#include "painting/graph/orb_circle_graph_painter.h"
#include "painting/graph/orb_circle_layout.h"
#include "painting/graph/orb_score_scale.h"
#include "painting/graph/orb_summary_painter.h"
#include "painting/graph/painter_conventions.h"
#include "painting/graph/ratios_graph_painter.h"
#include "painting/graph/semi_gauge_painter.h"
#include "painting/graph/spine_diagram_layout.h"

using namespace vx;
using namespace vx::graph;

namespace {

// The graph's box on the graphing screen in a 1280 x 720 and a 1920 x 1080 window (below the
// header, tabs and tools, above the bottom bar, less the view's right padding of 40).
const QSizeF kGraphing720(1200, 500);
const QSizeF kGraphing1080(1840, 840);

// Points the asset lookup at the bundled files itself, before decoding, so callers need no set-up
// of their own. The comparison is with "M" alone: whatever else the effective gender holds gives
// the female picture.
QImage bodyPicture(const Patient& patient) {
  test::useBundledAssets();
  return decodeAssetPicture(patient.effectiveGender() == u"M" ? QStringLiteral("assets/images/front_view_male.svg")
                                                              : QStringLiteral("assets/images/front_view_female.svg"),
                            600);
}

// Builds the ring's inputs by position, so the order here must match the struct's fields. The
// exam's orbData is dereferenced unchecked and has to be present.
OrbCirclePainter::Inputs ringOf(const test::AnalysedExam& e, bool expert) {
  const GetOrbGraphData& orb = *e.data->orbData;
  return {buildOrbSliceData(orb), orb.score, expert, bodyPicture(*e.patient)};
}

// The opaque colour that c gives when painted at this opacity on a white canvas: each channel
// becomes c x alpha + (1 - alpha). Red 0x91 = 145 at 0.7 gives 101.5 + 76.5 = 178. The alpha that
// c itself carries plays no part.
QColor overWhite(QColor c, double alpha) {
  return QColor::fromRgbF(c.redF() * alpha + (1 - alpha), c.greenF() * alpha + (1 - alpha),
                          c.blueF() * alpha + (1 - alpha));
}

::testing::AssertionResult near(QColor actual, QColor expected, int tolerance = 6) {
  // The tolerance holds for each channel on its own, not for their sum: with 6, a colour off by 6
  // in red, green and blue still passes, while one off by 7 in red alone fails. Alpha is not
  // compared.
  if (std::abs(actual.red() - expected.red()) <= tolerance &&
      std::abs(actual.green() - expected.green()) <= tolerance &&
      std::abs(actual.blue() - expected.blue()) <= tolerance)
    return ::testing::AssertionSuccess();
  // Both colours go into the message as hex names, so a failed probe shows what was painted as
  // well as what was wanted.
  return ::testing::AssertionFailure() << actual.name().toStdString() << " is not " << expected.name().toStdString();
}

// toPoint() rounds to the nearest pixel, so a probe can land up to half a pixel away in each
// direction. Probes therefore keep a few pixels from edges, and the point has to lie inside the
// image.
QColor at(const QImage& image, QPointF p) { return image.pixelColor(p.toPoint()); }

}  // namespace

TEST(RoundGraphRenders, OrbCircle) {
  struct Box {
    const char* name;
    QSizeF size;
    bool forPrint;
  };
  const Box boxes[] = {{"graphing_1280x720", kGraphing720, false},
                       {"graphing_1920x1080", kGraphing1080, false},
                       {"drawer", QSizeF(520, 360), false},
                       {"compact", QSizeF(390, 300), false},
                       {"mini", QSizeF(500, 300), true}};
  // Every exam is drawn in simple and expert mode in all five boxes, because the ring's fill
  // depends on the mode while the scale's place depends only on the box.
  for (const auto& e : test::bothExams())
    for (bool expert : {false, true})
      for (const Box& b : boxes) {
        const OrbCircleGraphPainter::Inputs in{ringOf(e, expert), b.forPrint};
        const QImage image =
            test::render(b.size, [&](QPainter& p, const QRectF& r) { OrbCircleGraphPainter::paint(p, r, in); });
        // The hub's fill shows, and the scale's gradient reaches its green top and red bottom.
        EXPECT_GT(test::countNear(image, orbColor.hub, 2), 0) << b.name;
        // The probes find the scale through the layout class instead of fixed coordinates, so they
        // follow the box. The bar's middle is 14 from the scale's left edge when compact,
        // otherwise 26 times the factor: at k = 0.75 that is 19.5.
        const auto layout = OrbCircleLayout::fromBox(b.size.width(), b.size.height());
        const QRectF scale = layout.scaleRect(QRectF(QPointF(0, 0), b.size));
        const double barMiddle = scale.left() + (layout.compact ? 14 : 26 * layout.k);
        // Six pixels in from the end keeps the probe off the bar's edge, but the gradient has
        // already moved on a little there, hence the tolerance of 14 instead of the default 6.
        EXPECT_TRUE(near(at(image, {barMiddle, scale.top() + 6}), QColor(0x5B8C5E), 14)) << b.name;
        EXPECT_TRUE(near(at(image, {barMiddle, scale.bottom() - 6}), QColor(0xE24C43), 14)) << b.name;
      }
}

TEST(RoundGraphProbes, OrbSlicesFillAndColour) {
  // Twelve slices of known colours, a 400 x 400 canvas without the body picture.
  std::vector<OrbSliceData> slices(12);
  // Slice 3 alone gets a balance below the drawn minimum; the others get one half. The two colours
  // differ clearly, so a probe tells which of them a mode has used.
  for (int i = 0; i < 12; ++i)
    slices[i] = {QStringLiteral("S%1").arg(i), i == 3 ? 0.02 : 0.5, QColor(0x91C292), QColor(0x456EB5)};
  // At 400 the large constants apply: the outer radius is 0.40 x 400 = 160 and the hub's 0.22 x
  // 160 = 35.2, which leaves a band 124.8 wide for the slices.
  const auto g = OrbRingGeometry::of(QSizeF(400, 400));
  // Maps a slice and a fraction of the band between hub and rim to a canvas point on the slice's
  // middle line, clear of the dividers. Slice 0 starts at the top, so its middle is at -90 + 15 =
  // -75 degrees; fraction 0.9 lies 35.2 + 0.9 x 124.8 = 147.5 from the centre.
  const auto pointIn = [&](int slice, double fraction) {
    const double a = 2 * M_PI / 12;
    return polarPoint(g.centre, g.hubRadius + fraction * (g.outerRadius - g.hubRadius), slice * a - M_PI / 2 + a / 2);
  };
  // The null body picture matters: with a figure behind the ring, the unfilled parts would not be
  // plain white and the blended colours would be off.
  const auto draw = [&](bool expert) {
    return test::render(QSizeF(400, 400), [&](QPainter& p, const QRectF& r) {
      OrbCirclePainter::paint(p, r, {slices, 57, expert, QImage()});
    });
  };
  const QImage simple = draw(false);
  // Simple: every slice full, in its score colour at 70 %.
  EXPECT_TRUE(near(at(simple, pointIn(3, 0.9)), overWhite(QColor(0x91C292), 0.7)));
  // Slices 3 and 0 must look the same here although their balances are 0.02 and 0.5, which shows
  // that simple mode ignores the balance.
  EXPECT_TRUE(near(at(simple, pointIn(0, 0.9)), overWhite(QColor(0x91C292), 0.7)));
  const QImage expert = draw(true);
  // Expert: filled to the balance in the state colour; 0.02 is drawn as 0.08.
  EXPECT_TRUE(near(at(expert, pointIn(0, 0.45)), overWhite(QColor(0x456EB5), 0.7)));
  // Together with the probe at 0.45 this brackets the edge of a fill of 0.5: coloured just inside
  // it, bare canvas just outside.
  EXPECT_TRUE(near(at(expert, pointIn(0, 0.6)), Qt::white));
  // 0.04 lies between the real balance of 0.02 and the drawn minimum of 0.08, so this point is
  // coloured only if the minimum is applied. The next probe, at 0.2, shows that the fill does not
  // run on.
  EXPECT_TRUE(near(at(expert, pointIn(3, 0.04)), overWhite(QColor(0x456EB5), 0.7)));
  EXPECT_TRUE(near(at(expert, pointIn(3, 0.2)), Qt::white));
  // The hub: its fill above the texts, the score in black below its middle.
  EXPECT_TRUE(near(at(expert, g.centre + QPointF(0, -0.75 * g.hubRadius)), orbColor.hub, 2));
  const double r0 = g.hubRadius;
  // Looks only at the lower half of the hub, 35 wide and 18 high, where the score stands. Asking
  // for more than ten dark pixels keeps a few dark edge pixels from passing as the digits.
  EXPECT_GT(test::countNear(expert, Qt::black, 30, QRectF(g.centre.x() - r0 / 2, g.centre.y(), r0, r0 / 2).toRect()),
            10);
}

TEST(RoundGraphProbes, ScoreCaretHeldAtTheScaleEnds) {
  struct Case {
    int score;
    bool atTop;
  };
  // Each score outside the range is paired with the end it must be held at: 120 with 100, and -4
  // with 0. Without the limit the caret for 120 would leave the image and neither corner would
  // show it.
  for (const Case& c : {Case{120, true}, Case{100, true}, Case{-4, false}, Case{0, false}}) {
    const QImage image = test::render(QSizeF(142, 400), [&](QPainter& p, const QRectF& r) {
      _OrbScoreScale::paint(p, r, {static_cast<double>(c.score), false, 1, false});
    });
    // Two strips at the left edge, 8 wide and 12 high, cover rows 0 to 11 and 388 to 399 of the
    // 400. At either end half of the caret hangs over the edge, so the strips need only catch the
    // half that remains.
    const int top = test::countNear(image, Qt::black, 40, QRect(0, 0, 8, 12));
    const int bottom = test::countNear(image, Qt::black, 40, QRect(0, 388, 8, 12));
    EXPECT_EQ(top > 0, c.atTop) << c.score;
    // Both strips are checked for every score, so a caret at the wrong end fails, as does one
    // drawn at both.
    EXPECT_EQ(bottom > 0, !c.atTop) << c.score;
  }
}

TEST(RoundGraphRenders, OrbSummary) {
  struct Box {
    const char* name;
    QSizeF size;
    bool showDetails, forPrint, report;
  };
  const Box boxes[] = {{"graphing_1280x720", kGraphing720, true, false, false},
                       {"graphing_1920x1080", kGraphing1080, true, false, false},
                       {"compare", QSizeF(560, 520), false, false, true},
                       {"mini", QSizeF(300, 440), false, true, true}};
  test::useBundledAssets();
  // Decoded once, after the bundled assets are set up, and shared by all the renderings below. The
  // null checks end the test here; otherwise a picture that failed to load would only show up
  // later as a missing colour.
  const QImage bell = decodeAssetPicture(QStringLiteral("assets/svg/orb_score.svg"), 900);
  const QImage marker = decodeAssetPicture(QStringLiteral("assets/svg/orb_marker.svg"), 150);
  ASSERT_FALSE(bell.isNull());
  ASSERT_FALSE(marker.isNull());
  for (const auto& e : test::bothExams())
    for (const Box& b : boxes) {
      const auto& orb = *e.data->orbData;
      // Filled by position, with several booleans in a row: swapping two of them would still
      // compile. A patient without a first name gives an empty string, and an exam without a
      // screening mode counts as not screening.
      const OrbSummaryPainter::Inputs in{orb.score,
                                         orb.rating,
                                         b.showDetails,
                                         e.patient->firstName.value_or(QString()),
                                         e.patient->fullName(),
                                         b.forPrint,
                                         b.report,
                                         e.exam->screeningMode.value_or(false),
                                         bell,
                                         marker};
      const QImage image =
          test::render(b.size, [&](QPainter& p, const QRectF& r) { OrbSummaryPainter::paint(p, r, in); });
      // The bell's zones show.
      EXPECT_GT(test::countNear(image, QColor(0x5B8C5E), 4), 0) << b.name;
    }
}

TEST(OrbSummaryPainter, ReportTextsOfAScreeningExam) {
  // Printed into a PDF and read back: a screening exam gets the screening texts and no sentence
  // naming its score's range; another exam the opposite.
  struct Case {
    bool screening;
    bool talkToPractitioner, scoreSentence;
  };
  // Each text is expected in one case and ruled out in the other, so a painter that printed both,
  // or neither, would fail.
  for (const Case& c : {Case{true, true, false}, Case{false, false, true}}) {
    const OrbSummaryPainter::Inputs in{57, "TYPICAL", false, {}, {}, true, true, c.screening, {}, {}};
    const QString path = QDir::temp().filePath(QStringLiteral("orb_summary_probe.pdf"));
    {
      // The inner block ends the painter first and then the writer, in reverse order of
      // declaration. The PDF is complete only after that, so the file must not be loaded inside
      // the block.
      QPdfWriter writer(path);
      // At 72 dots per inch one painter unit is one point, so the 500 x 700 rectangle is about 6.9
      // x 9.7 inches on the page.
      writer.setResolution(72);
      QPainter p(&writer);
      test::useBundledAssets();
      OrbSummaryPainter::paint(p, QRectF(0, 0, 500, 700), in);
    }
    QPdfDocument document;
    ASSERT_EQ(document.load(path), QPdfDocument::Error::None);
    // simplified() turns line breaks and runs of spaces into single spaces. Without it a sentence
    // wrapped over two lines would not be found by contains().
    const QString text = document.getAllText(0).text().simplified();
    EXPECT_EQ(text.contains(QStringLiteral("Talk to your practitioner about appropriate steps for your care.")),
              c.talkToPractitioner);
    EXPECT_EQ(text.contains(QStringLiteral("Your O.R.B. Score is 57, placing you in the \"TYPICAL\" score range.")),
              c.scoreSentence);
    EXPECT_TRUE(text.contains(QStringLiteral("Overall Balance Score")));
    QFile::remove(path);
  }
}

TEST(OrbSummaryWidths, FromTheAvailableWidth) {
  struct Case {
    bool forPrint, report;
    std::optional<double> width;
    double picture;
    std::optional<double> text;
    bool scaled;
  };
  // The scaled rows fit a picture of 0.45 of the width held within 300 to 640, and a text of 0.75
  // of it held within 420 to 900: 1000 gives 450 and 750, 2000 gives 900 cut to 640 and 1500 cut
  // to 900. In reports the picture is fixed, which the width of 2000 shows by having no effect.
  const Case cases[] = {
      {false, false, 500, 300, 420, true},  // 225 raised to 300; min(500, 420)
      {false, false, 2000, 640, 900, true},
      {false, false, 1000, 450, 750, true},
      {false, false, std::nullopt, 300, std::nullopt, false},
      {false, true, 2000, 300, std::nullopt, false},
      {true, true, 2000, 225, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const auto w = OrbSummaryWidths::of(c.forPrint, c.report, c.width);
    EXPECT_EQ(w.pictureWidth, c.picture) << c.width.value_or(-1);
    EXPECT_EQ(w.textWidth, c.text) << c.width.value_or(-1);
    EXPECT_EQ(w.scaleDownToFit, c.scaled) << c.width.value_or(-1);
  }
  // The marker moves 2.55 b per point from the picture's left edge, past 100 without a limit.
  EXPECT_DOUBLE_EQ(orbMarkerOffset(0, 1), 0);
  EXPECT_DOUBLE_EQ(orbMarkerOffset(100, 1), 255);
  // The factor is the picture's width over 300, so for the widest picture a score of 100 lies at
  // 255 x 640 / 300 = 544.
  EXPECT_DOUBLE_EQ(orbMarkerOffset(100, 640.0 / 300), 255 * 640.0 / 300);
  EXPECT_DOUBLE_EQ(orbMarkerOffset(130, 1), 331.5);
}

namespace {

// The middle of a channel's ring segment on the circles' canvas.
QPointF segmentMiddle(const QString& channel, QSizeF canvas) {
  // Walks each element's ring from its start angle, adding up the sweeps until the channel turns
  // up. A sweep is a fraction of a full turn, so 0.25 would be 90 degrees. The start moves on only
  // after the comparison, so a match still has its own start angle.
  const double r = fiveElementCircleRadius(std::min(canvas.width(), canvas.height()));
  for (int i = 0; i < 5; ++i) {
    const FiveElement& e = fiveElements()[i];
    double start = e.angleDegrees * M_PI / 180 + e.ringStartOffset;
    for (const auto& s : e.segments) {
      const double sweep = s.sweep * 2 * M_PI;
      if (s.channel == channel) return polarPoint(fiveElementCentre(i, canvas), r, start + sweep / 2);
      start += sweep;
    }
  }
  // An unknown channel gives the point (0, 0), the canvas's corner, so a misspelt name shows up as
  // a wrong colour and not as an error of its own.
  return {};
}

}  // namespace

TEST(RoundGraphRenders, FiveElements) {
  struct Size {
    const char* name;
    GraphSize size;
    bool half;
    QSizeF box;
  };
  const Size sizes[] = {{"graphing_1280x720", GraphSize::responsiveOnGraphingScreen, false, kGraphing720},
                        {"graphing_1920x1080", GraphSize::responsiveOnGraphingScreen, false, kGraphing1080},
                        {"medium", GraphSize::medium, false, QSizeF(600, 600)},
                        {"half", GraphSize::medium, true, QSizeF(300, 300)}};
  test::useBundledAssets();
  const QImage star = decodeAssetPicture(QStringLiteral("assets/images/five_element_star.svg"), 1200);
  ASSERT_FALSE(star.isNull());
  for (const auto& e : test::bothExams())
    for (const Size& s : sizes) {
      // The states and averages are taken from the exam once per view. The star is the same
      // decoded picture each time, so only size, half flag and exam differ between renderings.
      const auto in = FiveElementGraphPainter::from(*e.data->byElementData, s.size, s.half, star);
      const QImage image =
          test::render(s.box, [&](QPainter& p, const QRectF& r) { FiveElementGraphPainter::paint(p, r, in); });
      // Each element circle's colour shows.
      for (const QColor c : {fiveElementColor.fire, fiveElementColor.earth, fiveElementColor.metal,
                             fiveElementColor.water, fiveElementColor.wood})
        EXPECT_GT(test::countNear(image, c, 3), 0) << s.name << " " << c.name().toStdString();
    }
}

TEST(RoundGraphProbes, FiveElementRingsFollowTheStatesAndNewInputsRepaint) {
  // The fixture exam with and without EAM: the EAM analysis forces channels to Normal, so the
  // drawing of the first must not stand for the second.
  const auto plain = test::fixtureExam(false);
  const auto eam = test::fixtureExam(true);
  const auto before = FiveElementGraphPainter::from(*plain.data->byElementData, GraphSize::medium, false, {});
  const auto after = FiveElementGraphPainter::from(*eam.data->byElementData, GraphSize::medium, false, {});
  // A precondition for the rest: if both analyses gave the same states, a repaint between them
  // would prove nothing, so the test stops here.
  ASSERT_NE(before.states, after.states) << "the fixture exam has imbalances EAM forces to Normal";
  EXPECT_TRUE(needsRepaint(before, after));
  // The second inputs are built afresh from the same data. They are a different object with equal
  // contents, so this holds only if the comparison goes by value; otherwise every rebuild would
  // cause a repaint.
  EXPECT_FALSE(
      needsRepaint(before, FiveElementGraphPainter::from(*plain.data->byElementData, GraphSize::medium, false, {})));
  // A gender change normalises the readings differently: new averages, a new drawing.
  const auto male =
      FiveElementGraphPainter::from(*test::fixtureExam(false, "M").data->byElementData, GraphSize::medium, false, {});
  EXPECT_TRUE(needsRepaint(before, male));

  // Every ring segment shows its channel's state colour, before and after.
  for (const auto* in : {&before, &after}) {
    const QImage image = test::render(QSizeF(565, 565),
                                      [&](QPainter& p, const QRectF& r) { FiveElementGraphPainter::paint(p, r, *in); });
    // segmentMiddle works on the 348 x 348 canvas of the circles, which sits centred in the 565
    // image, so each probe is shifted by (565 - 348) / 2 = 108.5 both ways.
    const QPointF canvasOrigin((565 - 348) / 2.0, (565 - 348) / 2.0);
    for (int c = 0; c < 12; ++c) {
      // The states are indexed in channelOrder, so the name used to find the segment and the index
      // used for its colour must come from the same c.
      const QPointF mid = canvasOrigin + segmentMiddle(channelOrder[c], QSizeF(348, 348));
      EXPECT_TRUE(near(at(image, mid), fiveElementStateColor(in->states[c]), 8)) << channelOrder[c].toStdString();
    }
  }
}

TEST(FiveElementGraphPainter, AbsentAverageShowsZero) {
  const auto e = test::fixtureExam();
  GetBarData data(200, 4, e.data->treatment);
  // Only two of the five elements are present; the other three must come out as 0 in the order
  // fire, earth, metal, water, wood. The averages count as computed, so that these hand-set
  // entries are the ones shown.
  data.elementAverages = {{QStringLiteral("Fire"), 81}, {QStringLiteral("Wood"), 64}};
  data.averagesComputed = true;
  const auto in = FiveElementGraphPainter::from(data, GraphSize::medium, true, {});
  EXPECT_EQ(in.averages, (std::array<int, 5>{81, 0, 0, 0, 64}));
  EXPECT_EQ(FiveElementGraphDimensions::forView(GraphSize::medium, false, 900, 600).imageSize, 565);
  // The half view is 565 / 2 = 282.5 even when the responsive size is asked for, so the half flag
  // wins over the box.
  EXPECT_EQ(FiveElementGraphDimensions::forView(GraphSize::responsiveOnGraphingScreen, true, 900, 600).imageSize,
            282.5);
  EXPECT_EQ(FiveElementGraphDimensions::forView(GraphSize::responsiveOnGraphingScreen, false, 900, 600).imageSize, 600);
}

TEST(RoundGraphRenders, Ratios) {
  struct Layout {
    const char* name;
    bool fullSize, compact;
    std::optional<QSizeF> box;  // none: the graph's own size
  };
  const Layout layouts[] = {{"graphing_1280x720", true, false, kGraphing720},
                            {"graphing_1920x1080", true, false, kGraphing1080},
                            {"medium", false, false, std::nullopt},
                            {"compact", false, true, std::nullopt}};
  for (const auto& e : test::bothExams())
    for (const Layout& l : layouts) {
      // The compact flag is passed twice, so the compact layout is also the one drawn as a report
      // template. That is why the navy check below expects no navy for it alone.
      RatiosGraphPainter::Inputs in{RatiosValues::of(*e.data->treatment), l.fullSize, l.compact, l.compact,
                                    bodyPicture(*e.patient)};
      // Layouts without a box ask the painter for its own size with both bounds left open, and are
      // then drawn into exactly that size.
      const QSizeF size = l.box.value_or(RatiosGraphPainter::geometry(in, std::nullopt, std::nullopt).size);
      const QImage image =
          test::render(size, [&](QPainter& p, const QRectF& r) { RatiosGraphPainter::paint(p, r, in); });
      EXPECT_GT(test::countNear(image, ratiosColor.marker, 10), 0) << l.name;  // the "+" marker
      // The balance texts in dark navy on screen, in black with a report template.
      const int navy = test::countNear(image, AppColor::graphing().text, 10);
      EXPECT_EQ(navy > 0, !in.reportTemplate) << l.name;
    }
}

TEST(RoundGraphProbes, GaugeNeedles) {
  struct Case {
    double value;
    double angle;  // where the needle must point
  };
  // The axis from 0 to 200 covers the upper half circle from left to right, so the angle is pi +
  // value / 200 x pi: 88 gives pi + 0.44 pi, a little left of upright. 260 is held at 200 and
  // points right.
  const Case cases[] = {{100, -M_PI / 2}, {200, 0}, {0, M_PI}, {88, M_PI + 0.44 * M_PI}, {260, 0}};
  for (const Case& c : cases) {
    const QRectF square(0, 0, 200, 200);
    // All texts are empty and the scale labels are off, so no lettering can fall on a probe.
    const SemiGauge gauge{QString(), c.value, QString(), QString(), QString(), false, ratiosColor.qiLevelStops};
    const QImage image = test::render(QSizeF(200, 200), [&](QPainter& p, const QRectF&) {
      paintSemiGauge(p, square, gauge, RatiosGraphPainter::gaugeStyle(_RatiosLayout::full));
    });
    const auto g = SemiGaugeGeometry::of(square);
    // At 0.45 of the axis radius the point is well inside the coloured band, where the needle is
    // the only thing drawn.
    EXPECT_TRUE(near(at(image, polarPoint(g.centre, 0.45 * g.axisRadius, c.angle)), ratiosColor.grey, 20)) << c.value;
    // Nowhere else: a quarter turn away the needle is absent.
    EXPECT_TRUE(near(at(image, polarPoint(g.centre, 0.45 * g.axisRadius, c.angle + M_PI / 2)), Qt::white, 20))
        << c.value;
  }
  // The qi-level band is green from 60 to 120 (a third to three fifths along it).
  EXPECT_EQ(colorAlongStops(ratiosColor.qiLevelStops, 0.45).rgb(), QColor(0x4C8D56).rgb());
  // rgb() drops the alpha, so these two checks compare the hue alone. The stability check below
  // uses rgba() because its stops also differ in opacity.
  EXPECT_EQ(colorAlongStops(ratiosColor.qiLevelStops, 0.1).rgb(), QColor(0x396DBD).rgb());
  // A repeated stop makes a sharp change: white just after 0.4 on the stability band.
  EXPECT_EQ(colorAlongStops(ratiosColor.stabilityStops, 0.4).rgba(), QColor(Qt::white).rgba());
  // 0.39 is nine tenths of the way from a stop at 0.3 to the one at 0.4, while the alpha falls
  // from 0.4 to 0.05: 0.4 - 0.35 x 0.9 = 0.085. Just before the sharp change the old colour must
  // still be fading.
  EXPECT_NEAR(colorAlongStops(ratiosColor.stabilityStops, 0.39).alphaF(), 0.4 + (0.05 - 0.4) * 0.9, 0.01);
}

TEST(RoundGraphRenders, Musculoskeletal) {
  for (const auto& e : test::bothExams()) {
    const BackSpinalRows rows = BackSpinalRows::of(*e.data->treatment);
    SpinePictures pictures{test::graph_views::spineBackground(), QSizeF(300, 800), {}};
    // One overlay is added for each entry requested by the rows, with its number held at 3 at
    // most.
    for (auto it = rows.overlayRequest.cbegin(); it != rows.overlayRequest.cend(); ++it)
      pictures.overlays.push_back(test::graph_views::spineOverlay(it.key(), std::min(it.value(), 3)));
    struct View {
      const char* name;
      BackSpinalReportPart part;
      bool report;
      QSizeF box;
    };
    const View views[] = {{"graphing_1280x720", BackSpinalReportPart::full, false, kGraphing720},
                          {"graphing_1920x1080", BackSpinalReportPart::full, false, kGraphing1080},
                          {"drawer", BackSpinalReportPart::full, false, QSizeF(900, 520)},
                          {"report_spine", BackSpinalReportPart::spine, true, QSizeF(300, 378)},
                          {"report_channels", BackSpinalReportPart::channels, true, QSizeF(300, 420)},
                          {"report_muscles", BackSpinalReportPart::muscles, true, QSizeF(300, 420)}};
    for (const View& v : views) {
      const BackSpinalGraphPainter::Inputs in{v.part, v.report, rows, pictures, 378, 0, std::nullopt};
      const QImage image =
          test::render(v.box, [&](QPainter& p, const QRectF& r) { BackSpinalGraphPainter::paint(p, r, in); });
      if (showsSpine(v.part)) {
        // The left half of the background shows; its dark right half never does.
        const QRectF spine = v.part == BackSpinalReportPart::full
                                 ? BackSpinalGraphPainter::fullLayout(QRectF(QPointF(0, 0), v.box)).spine
                                 : QRectF(0, 0, v.box.width(), 378);
        // The layout is worked out again with the text sizes and weight used for the labels, 10 in
        // a report and 16 on screen. If these differed from the painter's, the picture would be
        // looked for in the wrong place.
        const auto layout =
            SpineDiagramLayout::of(spine.width(), spine.height(), QSizeF(300, 800), v.report, v.report ? 10 : 16,
                                   [](const QString& t, double size) { return textWidth(t, size, 600); });
        // The layout counts from the spine area's own corner, hence the shift. toAlignedRect()
        // rounds outwards, so the count of dark pixels, which must be exactly 0, takes in the
        // picture's border as well.
        const QRect picture = layout.picture.translated(spine.topLeft()).toAlignedRect();
        EXPECT_GT(test::countNear(image, QColor(0xee, 0xe6, 0xd6), 3, picture), 0) << v.name;
        EXPECT_EQ(test::countNear(image, QColor(0x30, 0x30, 0x30), 3, picture), 0) << v.name;
        // The overlays mark the affected vertebrae.
        BackSpinalGraphPainter::Inputs bare = in;
        bare.pictures.overlays.clear();
        // The same view is drawn again without overlays. The images must differ when there are
        // affected rows and be identical when there are none, so the overlays have to be the only
        // source of a difference.
        const QImage unmarked =
            test::render(v.box, [&](QPainter& p, const QRectF& r) { BackSpinalGraphPainter::paint(p, r, bare); });
        EXPECT_EQ(image != unmarked, !rows.rows.empty()) << v.name;
      }
    }
  }
}
