/*
 * Wraps the painters of the round graphs, the ratios and the spine as catalogue entries, which a
 * caller can size, paint and check without knowing the painter. In each entry boxSize and paint
 * start from the same exam and render, so the box measured is the box the painter fills. The small
 * helpers above the entries turn that pair into a painter's inputs. On the graphing screen a view
 * takes the whole area it is given; elsewhere its painter, its layout or a fixed height decides.
 * Pictures are made at first use and kept in statics, so what is drawn and what printedPictures
 * lists share the same image data.
 */
#include "round_graph_views.h"

#include <map>

#include "core/graph/orb_slices.h"
#include "painting/graph/back_spinal_painter.h"
#include "painting/graph/five_element_painter.h"
#include "painting/graph/orb_circle_graph_painter.h"
#include "painting/graph/orb_circle_layout.h"
#include "painting/graph/orb_summary_painter.h"
#include "painting/graph/painter_conventions.h"
#include "painting/graph/ratios_graph_painter.h"

namespace vx::test::graph_views {

using namespace vx::graph;

namespace {

QImage asset(const char* path, int longSide) {
  return decodePictureFile(QStringLiteral(VX_DATA_DIR "/") + QLatin1String(path), longSide);
}

// The pictures, decoded once, so that every drawing of one is the same image.
struct RoundPictures {
  QImage frontMale = asset("assets/images/front_view_male.svg", 600);
  QImage frontFemale = asset("assets/images/front_view_female.svg", 600);
  QImage star = asset("assets/images/five_element_star.svg", 1130);
  QImage bell = asset("assets/svg/orb_score.svg", 900);
  QImage marker = asset("assets/svg/orb_marker.svg", 150);
};
const RoundPictures& roundPictures() {
  static const RoundPictures p;
  return p;
}

// An exam without a patient counts as "F", which gives it the female figure.
QString genderOf(const GraphExam& e) { return e.patient ? e.patient->effectiveGender() : QStringLiteral("F"); }
// Any gender other than "M" gets the female figure. The reference points into the static pictures,
// not into the exam, so it stays valid when the exam passed in is a temporary.
const QImage& bodyOf(const GraphExam& e) {
  return genderOf(e) == u"M" ? roundPictures().frontMale : roundPictures().frontFemale;
}

// Gathers the background and one overlay for each vertebra the rows ask for. The count is capped
// at 3 here because spineOverlay() caches by the level it is given: without the cap, counts of 3
// and 5 would make two separate images that look alike.
SpinePictures spinePictures(const BackSpinalRows& rows) {
  SpinePictures s{spineBackground(), QSizeF(spineBackground().size()), {}};
  for (auto it = rows.overlayRequest.cbegin(); it != rows.overlayRequest.cend(); ++it)
    s.overlays.push_back(spineOverlay(it.key(), std::min(it.value(), 3)));
  return s;
}

// The boxes are centred on x = 75, the middle of the 150-wide half that is shown. They start 28
// apart and are 23 high, which leaves gaps of 5. The last one, index 24, is 60 high: it starts at
// 55 + 24 * 28 = 727 and ends at 787, still inside the 800.
QRectF vertebraBox(int index) {
  const double width = index < 7 ? 35 : index < 19 ? 45 : index < 24 ? 55 : 60;
  const double height = index < 24 ? 23 : 60;
  return {75 - width / 2, 55 + index * 28.0, width, height};
}
// This one test separates the views that follow their parent's area from those that set their own
// size.
bool onGraphingScreen(const Render& r) { return r.size == GraphSize::responsiveOnGraphingScreen; }

// --- O.R.B. ---

OrbCircleGraphPainter::Inputs circleInputs(const GraphExam& e, bool expert, const Render& r) {
  // The exam's data must already hold its O.R.B. results, as the pointer is followed without a
  // check.
  const GetOrbGraphData& orb = *e.data->orbData;
  return {{buildOrbSliceData(orb), orb.score, expert, bodyOf(e)}, r.print};
}

// Makes both O.R.B. circle entries, which differ only in their name and the expert flag.
GraphViewEntry orbCircleView(const char* name, bool expert) {
  GraphViewEntry entry;
  entry.name = QLatin1String(name);
  entry.sizes = {GraphSize::responsiveOnGraphingScreen, GraphSize::medium, GraphSize::compare, GraphSize::mini};
  entry.printSize = GraphSize::mini;
  entry.boxSize = [](const GraphExam&, const Render& r) {
    if (onGraphingScreen(r)) return r.area;
    // Only the width of the area counts here; the layout works out the height from it.
    return OrbCircleLayout::fromBox(r.area.width(), std::nullopt).size();
  };
  // The flag is captured by value because the entry outlives this call.
  entry.paint = [expert](QPainter& p, const QRectF& box, const GraphExam& e, const Render& r) {
    OrbCircleGraphPainter::paint(p, box, circleInputs(e, expert, r));
  };
  entry.printedTexts = [](const GraphExam& e) {
    return QStringList{QStringLiteral("O.R.B."), QString::number(e.data->orbData->score)};
  };
  entry.printedPictures = [] { return std::vector<QImage>{bodyOf(fixtureExam()), bodyOf(screeningExam())}; };
  return entry;
}

// Both the measuring and the painting of the summary use these inputs, so a field that changes the
// text also changes the height reserved for it. Without a patient the names keep their defaults.
OrbSummaryPainter::Inputs summaryInputs(const GraphExam& e, const Render& r) {
  const GetOrbGraphData& orb = *e.data->orbData;
  OrbSummaryPainter::Inputs in;
  in.score = orb.score;
  in.rating = orb.rating;
  in.showDetails = onGraphingScreen(r);
  if (e.patient) {
    in.firstName = e.patient->firstName.value_or(QString());
    in.fullName = e.patient->fullName();
  }
  in.forPrint = r.print;
  // The compare popover passes an empty report template; the reports pass theirs.
  in.reportTemplate = r.print || r.size == GraphSize::compare;
  // An exam with no screening mode set counts as a full exam; the summary's printedTexts makes the
  // same choice.
  in.screening = e.exam->screeningMode.value_or(false);
  in.bellPicture = roundPictures().bell;
  in.markerPicture = roundPictures().marker;
  return in;
}

// --- Five elements: the graphing screen follows its box; the drawer, the compare popover and the
// reports draw it at half size. ---

FiveElementGraphPainter::Inputs fiveElementInputs(const GraphExam& e, const Render& r) {
  return FiveElementGraphPainter::from(*e.byElement, r.size, !onGraphingScreen(r), roundPictures().star);
}

// --- Ratios: full on the graphing screen, medium in the drawer and the compare popover, compact
// in the report block. ---

RatiosGraphPainter::Inputs ratiosInputs(const GraphExam& e, const Render& r) {
  return {RatiosValues::of(*e.data->treatment), onGraphingScreen(r), r.print, r.print || r.size == GraphSize::compare,
          bodyOf(e)};
}

// --- Musculoskeletal: the spine beside the columns on screen, in a box 520 high in the drawer;
// in reports the three pieces one after another. ---

constexpr double kReportSpineHeight = 378;

BackSpinalGraphPainter::Inputs spinalInputs(const GraphExam& e, const Render& r, BackSpinalReportPart part) {
  const BackSpinalRows rows = BackSpinalRows::of(*e.data->treatment);
  // The pictures are chosen from the same rows that are passed on, so the marked vertebrae match
  // the listed ones.
  return {part, r.print, rows, spinePictures(rows), kReportSpineHeight, 0, std::nullopt};
}

// The width is that of the column itself, so callers take the 16 of side space off the piece's
// width first.
double reportColumnHeight(const GraphExam& e, BackSpinalColumnsPainter::Column column, double width) {
  return BackSpinalColumnsPainter::height(BackSpinalRows::of(*e.data->treatment), column, true, width);
}

}  // namespace

const QImage& spineBackground() {
  static const QImage image = [] {
    // The background is opaque; the overlays have an alpha channel so that it shows through them.
    QImage i(300, 800, QImage::Format_RGB32);
    i.fill(Qt::white);
    QPainter p(&i);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x8a, 0x7f, 0x6e), 2));
    p.setBrush(QColor(0xee, 0xe6, 0xd6));
    for (int v = 0; v < 25; ++v) p.drawRoundedRect(vertebraBox(v), 6, 6);
    // The right half holds what the graph never shows.
    p.fillRect(QRectF(150, 0, 150, 800), QColor(0x30, 0x30, 0x30));
    return i;
  }();
  return image;
}
const QImage& spineOverlay(int vertebra, int level) {
  static std::map<std::pair<int, int>, QImage> cache;
  // A new key first gets a null image, which the test below takes as not drawn yet. References
  // into a std::map stay valid as entries are added, so images handed out earlier are not
  // disturbed.
  auto& image = cache[{vertebra, level}];
  if (image.isNull()) {
    image = QImage(300, 800, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colors[] = {QColor(0xf2, 0xc1, 0x1d, 200), QColor(0xf2, 0x84, 0x1d, 210),
                             QColor(0xd6, 0x27, 0x28, 220)};
    p.setPen(Qt::NoPen);
    // Level 1 takes the first colour and level 3 the last. Values outside that range use the
    // nearest one, so the index stays within the array.
    p.setBrush(colors[std::clamp(level, 1, 3) - 1]);
    p.drawRoundedRect(vertebraBox(vertebra), 6, 6);
  }
  return image;
}

GraphViewEntry orbSimpleView() { return orbCircleView("orb_simple", false); }
GraphViewEntry orbExpertView() { return orbCircleView("orb_expert", true); }

GraphViewEntry orbSummaryView() {
  GraphViewEntry entry;
  entry.name = QStringLiteral("orb_summary");
  entry.sizes = {GraphSize::responsiveOnGraphingScreen, GraphSize::compare, GraphSize::mini};
  entry.printSize = GraphSize::mini;
  entry.boxSize = [](const GraphExam& e, const Render& r) {
    if (onGraphingScreen(r)) return r.area;
    // Only the height of the column is used: the box spans the full width of the area, even where
    // the column is narrower.
    const QSizeF column = OrbSummaryPainter::columnSize(summaryInputs(e, r), r.area.width());
    return QSizeF(r.area.width(), column.height());
  };
  entry.paint = [](QPainter& p, const QRectF& box, const GraphExam& e, const Render& r) {
    OrbSummaryPainter::paint(p, box, summaryInputs(e, r));
  };
  entry.printedTexts = [](const GraphExam& e) {
    const GetOrbGraphData& orb = *e.data->orbData;
    QStringList texts{QString::number(orb.score), orb.rating, QStringLiteral("Overall Balance Score")};
    // A screening exam prints advice in place of the score sentence. With a score of 62, a full
    // exam must give both "62" and "Your O.R.B. Score is 62".
    if (e.exam->screeningMode.value_or(false))
      texts << QStringLiteral("Talk to your practitioner about appropriate steps for your care.");
    else texts << QStringLiteral("Your O.R.B. Score is ") + QString::number(orb.score);
    return texts;
  };
  entry.printedPictures = [] { return std::vector<QImage>{roundPictures().bell, roundPictures().marker}; };
  return entry;
}

GraphViewEntry fiveElementsView() {
  GraphViewEntry entry;
  entry.name = QStringLiteral("five_elements");
  entry.sizes = {GraphSize::responsiveOnGraphingScreen, GraphSize::medium, GraphSize::mini};
  entry.printSize = GraphSize::mini;
  entry.boxSize = [](const GraphExam&, const Render& r) {
    if (onGraphingScreen(r)) return r.area;
    // The side depends on the size alone, not on the area. The true stands for the half-size
    // drawing and must agree with fiveElementInputs(), which passes the same value for each render
    // that gets this far.
    const double side = FiveElementGraphDimensions::forView(r.size, true, std::nullopt, std::nullopt).imageSize;
    return QSizeF(side, side);
  };
  entry.paint = [](QPainter& p, const QRectF& box, const GraphExam& e, const Render& r) {
    FiveElementGraphPainter::paint(p, box, fiveElementInputs(e, r));
  };
  entry.printedTexts = [](const GraphExam& e) {
    QStringList texts{QStringLiteral("TE"), QStringLiteral("LR")};
    // The averages are expected just as QString::number writes them, so a change in how the
    // painter formats them has to be made here too.
    for (const char* element : {"Fire", "Earth", "Metal", "Water", "Wood"})
      texts << QString::number(e.byElement->elementAverage(QLatin1String(element)));
    return texts;
  };
  entry.printedPictures = [] { return std::vector<QImage>{roundPictures().star}; };
  return entry;
}

GraphViewEntry ratiosView() {
  GraphViewEntry entry;
  entry.name = QStringLiteral("ratios");
  entry.sizes = {GraphSize::responsiveOnGraphingScreen, GraphSize::medium, GraphSize::compare, GraphSize::mini};
  entry.printSize = GraphSize::mini;
  entry.boxSize = [](const GraphExam& e, const Render& r) {
    if (onGraphingScreen(r)) return r.area;
    // No width or height limit is passed, so the area plays no part and the inputs alone set the
    // size.
    return RatiosGraphPainter::geometry(ratiosInputs(e, r), std::nullopt, std::nullopt).size;
  };
  entry.paint = [](QPainter& p, const QRectF& box, const GraphExam& e, const Render& r) {
    RatiosGraphPainter::paint(p, box, ratiosInputs(e, r));
  };
  entry.printedTexts = [](const GraphExam& e) {
    const RatiosValues v = RatiosValues::of(*e.data->treatment);
    // The first two texts include their figures, such as "QI LEVEL: 87%"; the two balance texts
    // are looked for by their label only.
    return QStringList{QStringLiteral("QI LEVEL: ") + QString::number(v.qiLevel) + QLatin1Char('%'),
                       QStringLiteral("STABILITY: ") + QString::number(v.stability) + QStringLiteral("/100"),
                       QStringLiteral("UPPER/LOWER BALANCE: "), QStringLiteral("LEFT/RIGHT BALANCE: ")};
  };
  entry.printedPictures = [] { return std::vector<QImage>{bodyOf(fixtureExam()), bodyOf(screeningExam())}; };
  return entry;
}

GraphViewEntry musculoskeletalView() {
  using C = BackSpinalColumnsPainter::Column;
  GraphViewEntry entry;
  entry.name = QStringLiteral("musculoskeletal");
  entry.sizes = {GraphSize::responsiveOnGraphingScreen, GraphSize::medium, GraphSize::mini};
  entry.printSize = GraphSize::mini;
  entry.boxSize = [](const GraphExam& e, const Render& r) {
    if (onGraphingScreen(r)) return r.area;
    if (!r.print) return QSizeF(r.area.width(), 520);
    const double w = r.area.width();
    // The sum must match the pieces that paint stacks. With channels 120 high and muscles 90, the
    // box is 378 + 120 + 90 + 8 = 596 high.
    return QSizeF(w, kReportSpineHeight + reportColumnHeight(e, C::channels, w - 16) +
                         reportColumnHeight(e, C::muscles, w - 16) + 8);
  };
  entry.paint = [](QPainter& p, const QRectF& box, const GraphExam& e, const Render& r) {
    if (!r.print) {
      BackSpinalGraphPainter::paint(p, box, spinalInputs(e, r, BackSpinalReportPart::full));
      return;
    }
    // The report's three pieces: the spine, then the channels and the muscles columns.
    const double w = box.width();
    // This must be the same measurement as in boxSize, or the channels piece would take too much
    // or too little of the box.
    const double channels = reportColumnHeight(e, C::channels, w - 16);
    QRectF piece(box.left(), box.top(), w, kReportSpineHeight);
    BackSpinalGraphPainter::paint(p, piece, spinalInputs(e, r, BackSpinalReportPart::spine));
    // Each piece starts at the bottom of the one before it, so the order of these steps matters.
    piece = QRectF(box.left(), piece.bottom(), w, channels);
    BackSpinalGraphPainter::paint(p, piece, spinalInputs(e, r, BackSpinalReportPart::channels));
    // The last piece takes whatever is left, which includes the spare 8: in a box 596 high with
    // channels of 120 it runs from 498 to 596.
    piece = QRectF(box.left(), piece.bottom(), w, box.bottom() - piece.bottom());
    BackSpinalGraphPainter::paint(p, piece, spinalInputs(e, r, BackSpinalReportPart::muscles));
  };
  entry.printedTexts = [](const GraphExam& e) {
    QStringList texts{QStringLiteral("Associated Channels"), QStringLiteral("Associated Muscles"),
                      QStringLiteral("Coccyx")};
    const BackSpinalRows rows = BackSpinalRows::of(*e.data->treatment);
    // An exam with no imbalance has no rows and no muscles, so both lists are checked before their
    // first entry is read. With only LI high, the texts added are "C6:" and "Hamstrings", the
    // first name in its muscle list.
    if (!rows.rows.empty()) texts << rows.rows.front().label() + QStringLiteral(":");
    if (!rows.muscles.empty()) texts << rows.muscles.front().muscles.section(QLatin1Char(','), 0, 0);
    return texts;
  };
  entry.printedPictures = [] {
    std::vector<QImage> pictures{spineBackground()};
    // The overlays depend on the exam, so those of both sample exams are listed. One that both
    // exams use appears twice, as the same cached image.
    for (const GraphExam& e : {fixtureExam(), screeningExam()}) {
      const SpinePictures s = spinePictures(BackSpinalRows::of(*e.data->treatment));
      pictures.insert(pictures.end(), s.overlays.begin(), s.overlays.end());
    }
    return pictures;
  };
  return entry;
}

}  // namespace vx::test::graph_views
