/*
 * Loads the images the report graphs need, then wraps each graph painter in a node that draws into
 * the room its page gives it. loadReportPictures has to finish first, because the node builders
 * take pictures from its result and load nothing themselves. Each builder copies its inputs into a
 * paint callback. filledPicture lets a graph take the whole box, while fittedPicture adds centring
 * and shrinking for graphs with a natural size. Spine images travel under a key computed from the
 * analysis, both when stored and when looked up.
 */
#include "views/screens/reports/graphs/report_graph_pictures.h"

#include <QPainter>
#include <cmath>

#include <qcoro/qcorofuture.h>

#include "core/graph/orb_slices.h"
#include "painting/graph/five_element_layout.h"
#include "painting/graph/five_element_painter.h"
#include "painting/graph/orb_circle_graph_painter.h"
#include "painting/graph/orb_circle_layout.h"
#include "painting/graph/orb_summary_painter.h"
#include "painting/graph/ratios_graph_painter.h"
#include "views/screens/reports/export/pdf_export_override.h"
#include "views/screens/reports/pages/report_meridian_function.h"
#include "views/shared/images/image_painter.h"

namespace vx::views::reports {

using namespace vx::pdf;

namespace {

// The path is taken by value so that it stays alive in the coroutine while the load is suspended.
// On failure the result is a null image, and the caller goes on with the next asset.
QCoro::Task<QImage> loadAsset(QString path) {
  QImage image;
  try {
    auto future = getCachedAssetImage(path);
    image = co_await future;
  } catch (...) {
    // A picture that cannot be read leaves its place empty.
  }
  co_return image;
}

// A picture drawn at its natural size and shrunk (never grown) to fit its room, centred.
NodePtr fittedPicture(QSizeF natural, std::function<void(QPainter&, const QRectF&)> paint, QString key) {
  return filledPicture(
      [natural, paint = std::move(paint)](QPainter& p, const QRectF& box) {
        // A natural size with no width or height would divide by zero below; the box then stays
        // white from filledPicture.
        if (natural.isEmpty()) return;
        // The 1.0 keeps the picture from growing. A 225 x 300 picture in a 200 x 200 box has
        // ratios 0.89 and 0.67, so it is shown 150 x 200, moved 25 to the right and 0 down.
        const double scale = std::min({1.0, box.width() / natural.width(), box.height() / natural.height()});
        const QSizeF shown = natural * scale;
        p.save();
        p.translate(box.left() + (box.width() - shown.width()) / 2, box.top() + (box.height() - shown.height()) / 2);
        p.scale(scale, scale);
        // The callback draws at the origin in natural units; the translation and scale above place
        // the result in the box.
        paint(p, QRectF(QPointF(0, 0), natural));
        p.restore();
      },
      std::move(key));
}

// Decodes the image bytes once, so the paint callbacks work with ready images.
graph::SpinePictures spinePicturesOf(const SpineImageSet& set, const QMap<int, int>& request) {
  graph::SpinePictures pictures;
  if (set.background) {
    pictures.background = QImage::fromData(*set.background);
    // The size is set only when the set carries both numbers; otherwise it keeps its default.
    if (set.width && set.height) pictures.backgroundSize = QSizeF(*set.width, *set.height);
  }
  // Only the keys of the request matter here. QMap iterates them in ascending order, so the
  // overlays are collected in that order, and a requested one that the set lacks is skipped.
  for (auto it = request.cbegin(); it != request.cend(); ++it)
    if (const auto overlay = set.overlays.find(it.key()); overlay != set.overlays.end())
      pictures.overlays.push_back(QImage::fromData(*overlay));
  return pictures;
}

}  // namespace

// The images are awaited one after another. The loader and the analyses are taken by value because
// the coroutine still uses them after it has been suspended.
QCoro::Task<ReportPictures> loadReportPictures(providers::SpineLoader spineLoader,
                                               std::vector<std::shared_ptr<const Treatment>> analyses) {
  ReportPictures out;
  out.bars.hand = co_await loadAsset(QStringLiteral("assets/svg/hand.svg"));
  out.bars.foot = co_await loadAsset(QStringLiteral("assets/svg/foot.svg"));
  out.bars.yin = co_await loadAsset(QStringLiteral("assets/svg/yin.svg"));
  out.bars.yang = co_await loadAsset(QStringLiteral("assets/svg/yang.svg"));
  out.horary.crossForeground = co_await loadAsset(QStringLiteral("assets/svg/horary_cross_foregound.svg"));
  out.horary.crossBackground = co_await loadAsset(QStringLiteral("assets/svg/horary_cross_background.svg"));
  out.bell = co_await loadAsset(QStringLiteral("assets/svg/orb_score.svg"));
  out.marker = co_await loadAsset(QStringLiteral("assets/svg/orb_marker.svg"));
  out.star = co_await loadAsset(QStringLiteral("assets/images/five_element_star.svg"));
  out.bodyFemale = co_await loadAsset(QStringLiteral("assets/images/front_view_female.svg"));
  out.bodyMale = co_await loadAsset(QStringLiteral("assets/images/front_view_male.svg"));
  auto illustration = ReportMeridianFunction::_loadBodyImage();
  out.illustration = co_await illustration;
  // With no loader the spines map stays empty, and spinePicture then shows its message.
  if (spineLoader) {
    for (const auto& analysis : analyses) {
      if (!analysis) continue;
      const auto rows = graph::BackSpinalRows::of(*analysis);
      const QString key = rows.overlayRequestKey();
      // Analyses that ask for the same overlays share one entry, so their images are requested
      // once. A failed request also leaves an entry and is not repeated for a later analysis with
      // the same key.
      if (out.spines.count(key)) continue;
      try {
        auto task = spineLoader(rows.overlayRequest);
        const SpineImageSet set = co_await std::move(task);
        out.spines[key] = spinePicturesOf(set, rows.overlayRequest);
      } catch (...) {
        // Without its pictures the spine piece draws its message.
        out.spines[key] = {};
      }
    }
  }
  co_return out;
}

// Falls back to 200 when the setting is missing or is not a number: "150" gives 150, "abc" gives
// 200. A parsed value is not range checked, so a zero or negative one is returned as it is.
double reportMeasurementScale(const TenantPreferences& preferences) {
  const auto text = settingText(preferences, QStringLiteral("measurement_scale"));
  bool number = false;
  const double value = text ? text->toDouble(&number) : 0;
  return number ? value : 200;
}

// The member pointer lets one function serve each kind of bar data in the builder.
std::shared_ptr<const GetBarData> sharedBarData(const std::shared_ptr<const GraphDataBuilder>& builder,
                                                const std::optional<GetBarData> GraphDataBuilder::*member) {
  if (!builder || !((*builder).*member)) return nullptr;
  // This shared_ptr points at the value inside the optional but owns the builder. The bars are not
  // copied, and the builder lives for as long as a picture still holds them.
  return std::shared_ptr<const GetBarData>(builder, &*((*builder).*member));
}

// The node asks for the full width and an unbounded height, so it must be placed where the height
// is limited, for instance as the flexible child of a column with a fixed height.
NodePtr filledPicture(std::function<void(QPainter&, const QRectF&)> paint, QString key) {
  return std::make_shared<PdfExportOverride>([](double width) { return QSizeF(width, unbounded); },
                                             [paint = std::move(paint)](QPainter& p, const QRectF& box) {
                                               p.save();
                                               p.setRenderHint(QPainter::Antialiasing);
                                               p.setRenderHint(QPainter::SmoothPixmapTransform);
                                               // The white fill comes before the graph, so a
                                               // callback that draws nothing still leaves a plain
                                               // white area.
                                               p.fillRect(box, Qt::white);
                                               paint(p, box);
                                               p.restore();
                                             },
                                             std::move(key));
}

// The inputs are captured by value, so the node does not depend on the caller's pictures or data
// pointer staying alive.
NodePtr barGraphPicture(graph::GraphType type, std::shared_ptr<const GetBarData> data, bool screening,
                        double measurementScale, const ReportPictures& pictures, QString key) {
  graph::BarGraphInputs in;
  in.screening = screening;
  in.customGraphSize = graph::GraphSize::mini;
  in.barData = std::move(data);
  in.measurementScale = measurementScale;
  in.pictures = pictures.bars;
  in.print.print = true;
  return filledPicture(
      [type, in](QPainter& p, const QRectF& box) {
        // Without data the painter is not called and the box stays white.
        if (in.barData) graph::BarGraphView::paint(type, p, box, in);
      },
      std::move(key));
}

NodePtr orbSummaryPicture(const GetOrbGraphData& orb, const Patient& patient, bool screening,
                          const ReportPictures& pictures, QString key) {
  graph::OrbSummaryPainter::Inputs in;
  in.score = orb.score;
  in.rating = orb.rating;
  in.firstName = patient.firstName.value_or(QString());
  in.fullName = patient.fullName();
  in.forPrint = true;
  in.reportTemplate = true;
  in.screening = screening;
  in.bellPicture = pictures.bell;
  in.markerPicture = pictures.marker;
  // The report layout's column is 225 wide; it is shrunk to the card when it needs more height.
  static constexpr double columnWidth = 225;
  // The height depends on the inputs, so they have to be complete before this call. Anything set
  // later would be painted but not measured.
  const QSizeF natural = graph::OrbSummaryPainter::columnSize(in, columnWidth);
  return fittedPicture(
      QSizeF(columnWidth, natural.height()),
      [in](QPainter& p, const QRectF& box) { graph::OrbSummaryPainter::paint(p, box, in); }, std::move(key));
}

// The slice data is computed when the node is built, so the callback does not refer back to the
// orb data or the patient.
NodePtr orbCirclePicture(const GetOrbGraphData& orb, const Patient& patient, bool expert,
                         const ReportPictures& pictures, QString key) {
  const graph::OrbCircleGraphPainter::Inputs in{
      {buildOrbSliceData(orb), orb.score, expert, pictures.bodyFor(patient.effectiveGender())}, true};
  return filledPicture([in](QPainter& p, const QRectF& box) { graph::OrbCircleGraphPainter::paint(p, box, in); },
                       std::move(key));
}

NodePtr ratiosPicture(const Treatment& analysis, const Patient& patient, const ReportPictures& pictures, QString key) {
  const graph::RatiosGraphPainter::Inputs in{graph::RatiosValues::of(analysis), false, true, true,
                                             pictures.bodyFor(patient.effectiveGender())};
  // Measured from the same inputs that the callback paints with, so the fitted frame matches the
  // drawing.
  const QSizeF natural = graph::RatiosGraphPainter::geometry(in, std::nullopt, std::nullopt).size;
  return fittedPicture(
      natural, [in](QPainter& p, const QRectF& box) { graph::RatiosGraphPainter::paint(p, box, in); }, std::move(key));
}

NodePtr fiveElementsPicture(const GetBarData& byElement, const ReportPictures& pictures, QString key) {
  const auto in = graph::FiveElementGraphPainter::from(byElement, graph::GraphSize::medium, true, pictures.star);
  // The drawing is square, so this one side gives both its width and its height, and fittedPicture
  // shrinks it evenly.
  const double side = graph::FiveElementGraphDimensions::fixed(true).imageSize;
  return fittedPicture(
      QSizeF(side, side), [in](QPainter& p, const QRectF& box) { graph::FiveElementGraphPainter::paint(p, box, in); },
      std::move(key));
}

// The callback shares ownership of the bar data. With null data the room is still reserved and
// stays white.
NodePtr horaryPicture(std::shared_ptr<const GetBarData> horary, double measurementScale, const ReportPictures& pictures,
                      QString key) {
  const graph::HoraryGraph::Inputs in{graph::GraphSize::medium, false, std::move(horary), measurementScale,
                                      pictures.horary};
  const double side = graph::HoraryGraph::drawingSide(graph::HoraryGraphDimensions::smallSet());
  return fittedPicture(
      QSizeF(side, side),
      [in](QPainter& p, const QRectF& box) {
        if (in.barData) graph::HoraryGraph::paint(p, box, in);
      },
      std::move(key));
}

// Unlike filledPicture, this node reports a definite height, so it can stand in a column without
// being the flexible child. The analysis must be among those given to loadReportPictures for its
// images to be found.
NodePtr spinePicture(const Treatment& analysis, const ReportPictures& pictures, double spineHeight, QString key) {
  graph::BackSpinalGraphPainter::Inputs in;
  in.part = graph::BackSpinalReportPart::spine;
  in.report = true;
  in.rows = graph::BackSpinalRows::of(analysis);
  // The key is derived from the rows in the same way as at loading time; a different derivation
  // would miss the stored images.
  if (const auto found = pictures.spines.find(in.rows.overlayRequestKey()); found != pictures.spines.end())
    in.pictures = found->second;
  in.reportSpineHeight = spineHeight;
  // A null background covers several cases alike: no loader, no entry for the key, a failed
  // request, a set without a background, or bytes that could not be decoded.
  if (in.pictures.background.isNull()) in.message = QStringLiteral("Spine images could not be loaded from Images_DB.");
  return std::make_shared<PdfExportOverride>([spineHeight](double width) { return QSizeF(width, spineHeight); },
                                             [in](QPainter& p, const QRectF& box) {
                                               p.save();
                                               p.setRenderHint(QPainter::Antialiasing);
                                               p.setRenderHint(QPainter::SmoothPixmapTransform);
                                               p.fillRect(box, Qt::white);
                                               graph::BackSpinalGraphPainter::paint(p, box, in);
                                               p.restore();
                                             },
                                             std::move(key));
}

// Builds one text column beside the spine. Its height follows from its rows and the width offered,
// unlike the spine piece, whose height is given. No capture key is passed.
NodePtr spineColumnPicture(const Treatment& analysis, graph::BackSpinalReportPart part) {
  using Column = graph::BackSpinalColumnsPainter::Column;
  graph::BackSpinalGraphPainter::Inputs in;
  in.part = part;
  in.report = true;
  in.rows = graph::BackSpinalRows::of(analysis);
  // Any part other than channels is measured as the muscles column.
  const Column column = part == graph::BackSpinalReportPart::channels ? Column::channels : Column::muscles;
  // The report insets: 16 left of the channels, 8 left and right and 4 above and below the muscles.
  const double insetH = 16;
  const double insetV = column == Column::muscles ? 8 : 0;
  const auto rows = in.rows;
  return std::make_shared<PdfExportOverride>(
      [rows, column, insetH, insetV](double width) {
        // The rows are measured at the width left inside the insets: 300 offered means 284 for the
        // text. The lower limit of 0 keeps a width under 16 from turning negative. Rounding up
        // avoids losing a fraction of the last row: a muscles height of 120.3 becomes 121 + 8 =
        // 129.
        return QSizeF(width, std::ceil(graph::BackSpinalColumnsPainter::height(rows, column, true,
                                                                               std::max(width - insetH, 0.0))) +
                                 insetV);
      },
      [in](QPainter& p, const QRectF& box) {
        // No white background is filled here, so whatever lies beneath the column shows through
        // where the painter leaves it free.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        graph::BackSpinalGraphPainter::paint(p, box, in);
        p.restore();
      });
}

}  // namespace vx::views::reports
