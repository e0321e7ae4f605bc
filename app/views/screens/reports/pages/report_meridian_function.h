#pragma once

#include <QFuture>
#include <QImage>

#include "data_layer/models/office_visit.h"
#include "print/print_node.h"
#include "views/screens/reports/pages/report_page_context.h"

namespace vx::views::reports {

// What acupuncture meridians are, the body illustration, and one card per imbalanced channel with
// the clinic's text. As high as it needs: the cards may run over several pages.
struct ReportMeridianFunction {
  static inline const QString bodyAsset = QStringLiteral("assets/images/body-meridian-function.png");
  static inline const QString bodyKey = QStringLiteral("report-meridian-function-body");

  // The run's load of the illustration, started on the first call; a load that fails gives a null
  // image, and nothing is loaded again.
  static QFuture<QImage> _loadBodyImage();
  // The illustration once the run's load has finished (null before, or when it failed).
  static QImage _decodedBodyImage();

  static pdf::NodePtr _whatAreMeridiansBox();
  // The explanation, the analysis heading and lead-in, and the illustration area (144 x 158.4):
  // the picture fitted in it as a plain capture, or an empty box of that size without one.
  static pdf::NodePtr _introAndAnalysisWithBody(const QImage& body);
  static pdf::NodePtr build(const OfficeVisitItem& item, const ReportPageContext& context);
};

}  // namespace vx::views::reports
