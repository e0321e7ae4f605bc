#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace vx::graph {

// The widths of the O.R.B. summary: the bell picture's width x (b = x / 300 scales the marker
// and the strip), the width the explanatory texts wrap to, and whether the column is scaled down
// to the available width.
struct OrbSummaryWidths {
  double pictureWidth = 300;
  std::optional<double> textWidth;
  bool scaleDownToFit = false;

  static OrbSummaryWidths of(bool forPrint, bool hasReportTemplate, std::optional<double> availableWidth);
  double b() const { return pictureWidth / 300; }
};

// How far the marker under the bell picture sits from the picture's left edge: 2.55 b per score
// point, without a limit.
inline double orbMarkerOffset(double score, double b) { return 2.55 * score * b; }

// The summary column of the O.R.B. view (modes summary and bell): an explanatory header on the
// graphing screen, the score in the print layout, the bell picture with its marker (and the zone
// ruler in print), the score line with its rating, and the report texts.
class OrbSummaryPainter {
public:
  struct Inputs {
    int score = 0;
    QString rating;  // "TYPICAL", ...
    bool showDetails = false;  // the graphing screen's explanatory header
    QString firstName;  // of the patient, for the header's title
    QString fullName;  // the anonymous nickname, else first, middle and last name
    bool forPrint = false;  // the report's O.R.B. score block
    bool reportTemplate = false;  // PDF text styles and the report texts
    bool screening = false;  // the exam is a screening exam (report texts)
    QImage bellPicture;  // "assets/svg/orb_score.svg", decoded
    QImage markerPicture;  // the upward triangle marker, decoded
    bool operator==(const Inputs&) const = default;
  };

  // The column's own size when laid out for a box `available` wide (before any scaling).
  static QSizeF columnSize(const Inputs& in, double available);
  // Where paint() puts the picture block in `rect`: the bell with its marker and the score lines
  // under it (the ruler in print), which the PDF export captures as one picture.
  static QRectF pictureBlockRect(const Inputs& in, const QRectF& rect);
  // What paint() draws: the whole column, only the picture block, or all but the picture block.
  enum class Items { all, pictureBlock, outsidePictureBlock };
  static void paint(QPainter& p, const QRectF& rect, const Inputs& in, Items items = Items::all);
};

// The zone ruler under the bell picture in the print layout: a line along the top and five ticks
// at the quarters.
struct _OrbZoneScalePainter {
  static void paint(QPainter& p, const QRectF& rect);
};

}  // namespace vx::graph
