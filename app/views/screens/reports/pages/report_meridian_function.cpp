/*
 * Builds the section that explains meridians and lists the cards of the affected channels, with a
 * body picture beside the explanation. The picture is loaded asynchronously once per run and kept
 * in a function-local static, while build itself never waits: it uses whatever picture is there at
 * that moment. Code that wants the picture from this load therefore has to let _loadBodyImage
 * finish before calling build.
 */
#include "views/screens/reports/pages/report_meridian_function.h"

#include <QCoreApplication>

#include "views/screens/reports/export/pdf_capture_wrapper.h"
#include "views/screens/patient/office_visit/office_visit_exam_utils.h"
#include "views/screens/reports/components/report_blocks.h"
#include "views/screens/reports/components/report_meridian_cards.h"
#include "views/screens/reports/components/report_page_chrome.h"
#include "views/screens/reports/report_strings.h"
#include "views/shared/images/image_painter.h"

namespace vx::views::reports {

using namespace vx::pdf;

namespace {

// A static inside a function, so the image is created on first use and lives until the program
// ends.
QImage& decodedBody() {
  static QImage image;
  return image;
}

}  // namespace

QFuture<QImage> ReportMeridianFunction::_loadBodyImage() {
  static std::optional<QFuture<QImage>> load;
  if (!load) {
    // Both handlers run in the application object's thread. The picture is stored before the
    // returned future finishes, so a caller that waits for the future then finds it through
    // _decodedBodyImage. After a failure the stored image simply stays null.
    load = getUiImage(bodyAsset)
               .then(QCoreApplication::instance(),
                     [](QImage image) {
                       decodedBody() = image;
                       return image;
                     })
               .onFailed(QCoreApplication::instance(), [] { return QImage(); });
  }
  return *load;
}

QImage ReportMeridianFunction::_decodedBodyImage() { return decodedBody(); }

NodePtr ReportMeridianFunction::_whatAreMeridiansBox() {
  return reportCard(column({reportLine(text::meridiansHeading, reportBold(11.5)), spacer(3),
                            reportLine(text::meridiansText, reportText(10, 400, {}, 1.25))},
                           0, CrossAxis::stretch),
                    QMarginsF(10, 5, 10, 5));
}

NodePtr ReportMeridianFunction::_introAndAnalysisWithBody(const QImage& body) {
  const QSizeF area = print::PrintingElements::meridianBodyIllustration().logicalPixels();
  const auto left = column({_whatAreMeridiansBox(), spacer(10), reportLine(text::analysisHeading, reportBold(11.5)),
                            spacer(3), reportLine(text::analysisLeadIn, reportText(10))},
                           0, CrossAxis::stretch);
  // The empty box has the picture's size, so the text on the left wraps at the same width with or
  // without a picture.
  NodePtr picture = sized(area.width(), area.height());
  if (!body.isNull())
    picture = PdfCaptureWrapper::plain(bodyKey,
                                       std::make_shared<ImageNode>(body, area.width(), area.height(), Qt::AlignCenter));
  return row({{left, 1}, {hgap(print::PrintingSpace::lg)}, {picture}}, 0, MainAxis::start, CrossAxis::start);
}

NodePtr ReportMeridianFunction::build(const OfficeVisitItem& item, const ReportPageContext& context) {
  const Exam exam = OfficeVisitExamUtils::examFromGraphItem(item);
  const auto builder = context.graphData->of(item);
  // Both analyses are required: without either one the result is an empty node and not even the
  // title is printed. The check has to stay ahead of the dereference below.
  if (!builder->baselineData || !builder->yinYangData) return sized(0, 0);
  const auto data = graphs::calculateInfoGraphMeridiansData(*builder->baselineData, context.meridianInformations, exam);
  // A picture supplied by the context wins over the one from the run's own load. If both are null,
  // the area stays blank.
  const QImage body = context.pictures.illustration.isNull() ? _decodedBodyImage() : context.pictures.illustration;
  const double width = print::PrintingElementPageSpecs::standard().contentSize().width();
  return column({ReportSectionTitle::build(text::functionTitle, text::functionSubtitle), spacer(12),
                 _introAndAnalysisWithBody(body), spacer(10),
                 ReportInfoGraph::build(data.meridians, data.meridianInformations, data.deltas, width)},
                0, CrossAxis::stretch);
}

}  // namespace vx::views::reports
