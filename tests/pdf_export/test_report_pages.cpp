// The report's exam pages laid out from a fixture exam: their blocks, sizes and page breaks, the
// canvas's pages for a template, and a whole report exported to PDF and read back.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <set>

#include "pdf_tools.h"
#include "providers/ui_ports.h"
#include "report_fixture.h"
#include "support/run_task.h"
#include "support/screen_harness.h"
#include "support/zone_scope.h"
#include "views/screens/reports/export/pdf_builder.h"
#include "views/screens/reports/export/pdf_capture_wrapper.h"
#include "views/screens/reports/export/pdf_export_override.h"
#include "print/pdf_page_break.h"
#include "views/screens/reports/export/print_content_view.h"
#include "print/print_text.h"
#include "views/screens/reports/pages/report_additional_graphs.h"
#include "views/screens/reports/pages/report_insights.h"
#include "views/screens/reports/pages/report_meridian_balance_graph.h"
#include "views/screens/reports/pages/report_meridian_function.h"
#include "views/screens/reports/pages/report_summary.h"
#include "views/screens/reports/pages/report_understanding_your_balance.h"
#include "views/screens/reports/report_canvas.h"

using namespace vx;
using namespace vx::pdf;
using namespace vx::views::reports;
using namespace vx::test::reports;
namespace tools = vx::test::pdf_tools;
using P = ReportPreset;

namespace {

// The free space asked by the page breaks directly in a column.
std::vector<double> breaksOf(const NodePtr& column) {
  // Looks at direct children only, so a break nested deeper is not listed. A break that asks for
  // no particular space appears as -1, which cannot be mistaken for a real height.
  std::vector<double> out;
  for (const auto& child : column->children())
    if (const auto* b = dynamic_cast<const PdfPageBreak*>(child.get())) out.push_back(b->freeSpace().value_or(-1));
  return out;
}

// A spine set of plain pictures: a background and one overlay per vertebra asked for.
QCoro::Task<SpineImageSet> drawnSpine(QMap<int, int> request) {
  // Encodes a picture of one colour as PNG bytes in memory, so the tests need no image files for
  // the spine.
  const auto png = [](QColor color, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
  };
  SpineImageSet set;
  // The stated width and height have to match this picture. Background and overlays differ in
  // size, 150 x 760 against 40 x 20, and the export test looks for pictures by their sizes.
  set.background = png(QColor(0xDD, 0xE4, 0xEE), QSize(150, 760));
  set.width = 150;
  set.height = 760;
  // Only the keys of the request matter here. The value asked for a vertebra is ignored and each
  // one gets the same red rectangle.
  for (auto it = request.cbegin(); it != request.cend(); ++it) set.overlays[it.key()] = png(Qt::red, QSize(40, 20));
  co_return set;
}

class ReportPagesTest : public ::testing::Test {
protected:
  // Sets a fixed time later than both exams, so texts that depend on the current day come out the
  // same on every run.
  ReportPagesTest() { harness.clock().setNow(TimePoint(std::chrono::seconds(1761921000))); }

  // Declared first because members are built in this order and destroyed in reverse: the zone is
  // in force before the harness exists and until after it is gone.
  test::ZoneScope zone{"America/New_York"};
  test::ScreenHarness harness;
  tools::AssetRoot assets;

  // The fourth argument is the previous exam. Its presence turns on the comparison blocks and the
  // progress text, while the other exam has none and is treated as a baseline.
  const OfficeVisitItem followUp = graphItem("exam-1", "2025-10-06T21:08:00Z", imbalancedExam(), earlierExam());
  const OfficeVisitItem firstScan = graphItem("exam-0", "2025-09-01T15:00:00Z", earlierExam());

  ReportPageContext context(const ReportPreset& t, const OfficeVisitItem& record) {
    auto c = contextOf(inputsOf(t, {record}));
    // The pictures are loaded here to the end, because the page builders are plain calls that take
    // them ready from the context. The spine pictures depend on the exam's own analysis, so they
    // are asked for after the graph data exists.
    c.pictures = test::runTask(loadReportPictures(drawnSpine, {c.graphData->of(record)->treatment}));
    return c;
  }
  // The canvas built from its inputs, its pictures loaded first.
  NodePtr canvas(const ReportCanvasInputs& inputs, std::shared_ptr<ReportGraphData> data) {
    // Waits for the loading to finish and returns the built tree. The caller can keep its own
    // pointer to the same graph data and later read how many analyses were made.
    return test::runTask(ReportCanvas::buildLoaded(inputs, std::move(data), drawnSpine));
  }
};

}  // namespace

TEST_F(ReportPagesTest, AdditionalGraphsBlocksAndTheirBreaks) {
  struct Case {
    const char* name;
    // Pointers to members let a row list its switches as data; templateWith then turns exactly
    // these on.
    std::vector<std::optional<bool> P::*> switches;
    bool previous;
    std::vector<std::pair<QString, double>> blocks;  // name and page-break height
    std::vector<bool> meaning;  // of the O.R.B. blocks, in order
  };
  // A type that serves as the main graph is not repeated as a block, so yin/yang alone gives none.
  // Of the O.R.B. blocks just one carries the meaning card: the summary if present, otherwise
  // expert before simple. For a circle block the card raises the height from 306 to 442.
  // Musculoskeletal drops from 576 to 528 under the heading.
  const std::vector<Case> cases = {
      {"baseline alone", {&P::graphsBaseline}, true, {}, {}},
      {"yin/yang is the main type", {&P::graphsYinYang}, true, {}, {}},
      {"graph changes without a prior exam", {&P::graphsGraphChanges}, false, {}, {}},
      {"graph changes with one", {&P::graphsBaseline, &P::graphsGraphChanges}, true, {{"comparison", 298}}, {}},
      {"the bars beside baseline",
       {&P::graphsBaseline, &P::graphsYinYang, &P::graphsEnergyCycle, &P::graphsByElement},
       false,
       {{"yinYang", 270}, {"horaryBar", 270}, {"fiveElementsBar", 270}},
       {}},
      {"all three O.R.B. blocks",
       {&P::graphsBaseline, &P::graphsOrb, &P::graphsOrbSimple, &P::graphsOrbExpert},
       false,
       {{"orbSummary", 216}, {"orbSimple", 306}, {"orbExpert", 306}},
       {true, false, false}},
      {"simple and expert",
       {&P::graphsBaseline, &P::graphsOrbSimple, &P::graphsOrbExpert},
       false,
       {{"orbSimple", 306}, {"orbExpert", 442}},
       {false, true}},
      {"simple alone", {&P::graphsBaseline, &P::graphsOrbSimple}, false, {{"orbSimple", 442}}, {true}},
      {"round graphs and ratios",
       {&P::graphsBaseline, &P::graphsHorary, &P::graphs5Elements, &P::graphsRatios},
       false,
       {{"horaryRound", 216}, {"fiveElementsRound", 216}, {"ratios", 216}},
       {}},
      {"musculoskeletal after the main graph",
       {&P::graphsBaseline, &P::graphsMusculoskeletal},
       false,
       {{"musculoskeletal", 576}},
       {}},
      {"musculoskeletal under the heading", {&P::graphsMusculoskeletal}, false, {{"musculoskeletal", 528}}, {}},
  };
  for (const Case& c : cases) {
    const ReportPreset t = templateWith(c.switches);
    const OfficeVisitItem& record = c.previous ? followUp : firstScan;
    const auto mainType = ReportCanvas::mainBarGraphType(t);
    // The quick test has to agree with the real block list, or a page would be opened with no
    // graph on it or a graph left out.
    EXPECT_EQ(ReportAdditionalGraphs::hasGraphs(t, record, mainType), !c.blocks.empty()) << c.name;
    // The last argument says that the section heading belongs here, which is so when there is no
    // main graph to stand under it.
    const auto blocks = ReportAdditionalGraphs::blocks(record, context(t, record), mainType, !mainType);
    std::vector<std::pair<QString, double>> got;
    std::vector<bool> meaning;
    for (const auto& b : blocks) {
      got.emplace_back(b.name, b.breakHeight);
      // The prefix selects the summary, simple and expert blocks, so the flags come in block order
      // and other graphs add no entry.
      if (b.name.startsWith("orb")) meaning.push_back(b.meaningCard);
    }
    EXPECT_EQ(got, c.blocks) << c.name;
    EXPECT_EQ(meaning, c.meaning) << c.name;
  }
}

TEST_F(ReportPagesTest, AdditionalGraphsOpenUnderTheHeadingWithoutAMainGraph) {
  const auto onlySpine = templateWith({&P::graphsMusculoskeletal});
  const auto spine = ReportAdditionalGraphs::build(firstScan, context(onlySpine, firstScan), std::nullopt, true);
  // The first break covers title, gap and block together: 72 + 12 + 528 = 612, a full page. The
  // heading therefore cannot be left behind on the page before its graph.
  EXPECT_EQ(breaksOf(spine), std::vector<double>{612});
  // Sizes are known only after layout, so this has to come before the height checks. The unbounded
  // height lets the column show its natural size.
  spine->layout(Room{540, unbounded});
  // Stops the test if the structure changed, since the next lines reach for children by index.
  ASSERT_EQ(spine->children().size(), 4u);  // break, section title, gap, block
  EXPECT_TRUE(textsOf(spine->children()[1]).contains("Your Meridian Balance Graph"));
  EXPECT_EQ(spine->children()[2]->size().height(), 12);
  // The drawn block may be lower than the space its break reserves but never higher, or it would
  // not fit in the room kept for it.
  EXPECT_LE(spine->children()[3]->size().height(), 528);

  const auto ratiosFirst = ReportAdditionalGraphs::build(
      firstScan, context(templateWith({&P::graphsRatios, &P::graphsHorary}), firstScan), std::nullopt, true);
  // 72 + 12 + 216 for the first block; the next one asks for its own height.
  EXPECT_EQ(breaksOf(ratiosFirst), (std::vector<double>{300, 216}));

  // With no block to show, the heading is dropped as well although it was asked for, and the
  // result takes up no space.
  const auto none = ReportAdditionalGraphs::build(firstScan, context(templateWith({}), firstScan), std::nullopt, true);
  EXPECT_EQ(none->layout(Room{540, unbounded}), QSizeF(0, 0));
}

TEST_F(ReportPagesTest, FullPagesAreExactly612High) {
  const ReportPreset t = everyExamSwitch();
  // Both exams are laid out because their texts differ: one compares with a previous exam and the
  // other has none. The page height must not depend on that.
  for (const OfficeVisitItem* record : {&followUp, &firstScan}) {
    const auto c = context(t, *record);
    const std::vector<std::pair<const char*, NodePtr>> pages = {
        {"summary", ReportSummary::build(*record, c)},
        {"balance", ReportUnderstandingYourBalance::build(*record, c)},
        {"balance graph", ReportMeridianBalanceGraph::build(*record, c, ReportBarGraphType::baseline)},
        {"insights", ReportInsights::build(*record, c)},
    };
    // Besides checking the height, this loop lays out the pages. The size of the progress box read
    // below exists only because of it.
    for (const auto& [name, page] : pages) EXPECT_EQ(page->layout(Room{540, unbounded}).height(), 612) << name;
    // The progress box closes the balance page at 72 whatever its text.
    const auto balance = pages[1].second;
    // The page has an outer node whose first child is the column; the progress box is the last
    // entry of that column.
    const auto column = balance->children().front();
    EXPECT_EQ(column->children().back()->size().height(), 72);
    EXPECT_TRUE(
        textsOf(balance).contains(record == &followUp ? "TRACKING YOUR PROGRESS" : "YOUR BASELINE FOR BETTER CARE"));
  }
}

TEST_F(ReportPagesTest, LongObservationsShrinkInsideTheirBox) {
  // Eight findings that each wrap are higher than the box of 90, which forces the text to be
  // scaled down.
  QStringList findings;
  for (int i = 0; i < 8; ++i)
    findings << QStringLiteral(
                    "\u2022 A long finding that wraps over more than one line of the observations box, "
                    "number %1 of eight, so that the column is higher than the box.")
                    .arg(i + 1);
  const auto box = ReportMeridianBalanceGraph::_keyObservations(findings);
  EXPECT_EQ(box->layout(Room{540, unbounded}).height(), 90);
  // Starts at zero so that a tree without any scaling node fails the first check below instead of
  // passing unnoticed.
  double scale = 0;
  visitTree(box, [&](const NodePtr& node) {
    if (const auto* s = dynamic_cast<const ScaleDownNode*>(node.get())) scale = s->scale();
  });
  EXPECT_GT(scale, 0);
  EXPECT_LT(scale, 1);
  // The opposite case: a text that fits keeps the scale 1 and is not enlarged to fill the box.
  const auto shortBox = ReportMeridianBalanceGraph::_keyObservations({"\u2022 One."});
  shortBox->layout(Room{540, unbounded});
  visitTree(shortBox, [&](const NodePtr& node) {
    if (const auto* s = dynamic_cast<const ScaleDownNode*>(node.get())) {
      EXPECT_EQ(s->scale(), 1);
    }
  });
}

TEST_F(ReportPagesTest, CanvasPagesForATemplate) {
  const auto keysOf = [&](const ReportPreset& t, std::vector<OfficeVisitItem> records) {
    const auto inputs = inputsOf(t, std::move(records));
    auto data = std::make_shared<ReportGraphData>(false, inputs.patient, inputs.preferences);
    QStringList keys;
    // The page list is asked for with no pictures loaded, so the keys depend on the template and
    // the records alone.
    for (const auto& page : ReportCanvas::pages(inputs, data, {})) keys << page.key;
    return keys;
  };
  // A visit without exam data. It adds no page beside an exam, and on its own it leaves the report
  // with the scan summary empty.
  const auto note = item("note-1", "2025-10-06T22:00:00Z");
  const auto summaryOnly = templateWith({&P::scanSummary});
  EXPECT_EQ(keysOf(summaryOnly, {followUp, note}), QStringList{"scan-summary"});
  EXPECT_TRUE(ReportCanvas::hasContent(summaryOnly, inputsOf(summaryOnly, {followUp}).selectedRecords, {}));
  EXPECT_TRUE(keysOf(summaryOnly, {note}).isEmpty());
  EXPECT_FALSE(ReportCanvas::hasContent(summaryOnly, inputsOf(summaryOnly, {note}).selectedRecords, {}));
  // An exam alone is not enough for content: with every switch off there is nothing to print, and
  // the key list below is empty too.
  EXPECT_FALSE(ReportCanvas::hasContent(templateWith({}), inputsOf(summaryOnly, {followUp}).selectedRecords, {}));
  EXPECT_TRUE(keysOf(templateWith({}), {followUp}).isEmpty());
  EXPECT_EQ(keysOf(everyExamSwitch(), {followUp}),
            QStringList({"scan-summary", "understanding-your-balance", "meridian-balance-graph", "additional-graphs",
                         "meridian-function", "insights"}));
  // Only the earliest exam of the report gets exam pages; without a scan summary the visit
  // summary opens the report.
  EXPECT_EQ(keysOf(templateWith({&P::graphsMusculoskeletal}), {followUp, firstScan}),
            QStringList({"visit-summary", "additional-graphs"}));

  // One page break before every page but the first, keyed by the page after it.
  const auto inputs = inputsOf(everyExamSwitch(), {followUp});
  const auto data = std::make_shared<ReportGraphData>(false, inputs.patient, inputs.preferences);
  const auto root = canvas(inputs, data);
  QStringList breaks;
  for (const auto& child : root->children())
    if (const auto* b = dynamic_cast<const PdfPageBreak*>(child.get())) {
      // Breaks between pages ask for no free space, in contrast to those between the additional
      // graphs, which name the height of what follows.
      EXPECT_FALSE(b->freeSpace());
      breaks << b->key();
    }
  EXPECT_EQ(breaks,
            QStringList({"page-break:understanding-your-balance", "page-break:meridian-balance-graph",
                         "page-break:additional-graphs", "page-break:meridian-function", "page-break:insights"}));
  // The exam and its previous exam, each analysed once for all the pages.
  EXPECT_EQ(data->builds(), 2);
}

TEST_F(ReportPagesTest, ScreeningExamShowsItsAboutTextAndOnlyHandChannels) {
  // One reading per channel in analysis order. The six hand channels get values and the six foot
  // channels stay at 0. The same list serves both sides, so no left/right difference is added.
  const std::array<int, 12> low = {40, 150, 40, 150, 40, 150, 0, 0, 0, 0, 0, 0};
  const auto screening = graphItem("screen-1", "2025-10-06T15:00:00Z", examAttributes(low, low, "source", true));
  const auto c = context(everyExamSwitch(), screening);
  const QStringList summary = textsOf(ReportSummary::build(screening, c));
  EXPECT_TRUE(std::any_of(summary.begin(), summary.end(), [](const QString& s) {
    return s.startsWith("This report summarizes a brief Veltrix screening scan.");
  }));
  const QStringList function = textsOf(ReportMeridianFunction::build(screening, c));
  QStringList cards;
  // Card titles have the form "LU (High)", so the first two characters are the channel code. Texts
  // that lack the bracketed ending are skipped.
  for (const QString& s : function)
    if (s.contains(" (") && s.endsWith(")")) cards << s.left(2);
  // Without this the loop below would pass on an empty list and prove nothing.
  EXPECT_FALSE(cards.isEmpty());
  for (const QString& channel : cards)
    EXPECT_TRUE(QStringList({"LU", "PC", "HT", "SI", "TE", "LI"}).contains(channel)) << channel.toStdString();
}

TEST_F(ReportPagesTest, FollowUpReportExportedToPdf) {
  // The added note is a visit without an exam, so the exam pages still come from the one
  // follow-up.
  auto inputs = inputsOf(everyExamSwitch(), {followUp, item("note-1", "2025-10-06T22:00:00Z")});
  PublicDirectoryEntry entry;
  entry.registrationName = QStringLiteral("Dr. Grace Hopper");
  entry.businessName = QStringLiteral("Harbour Acupuncture");
  inputs.directoryEntry = entry;
  const auto data = std::make_shared<ReportGraphData>(false, inputs.patient, inputs.preferences);
  auto delegate = std::make_shared<providers::ExportDelegate>(PdfBuilder::reportPage());
  QObject owner;
  // The source is captured by value, yet the copied pointer still refers to the same graph data.
  // The analysis read further down is therefore the one the exported pages used.
  ReportCanvas::registerFrame(*delegate, &owner, [inputs, data] {
    return ReportCanvas::Source{inputs, data, drawnSpine};
  });
  const PdfContent content = test::runTask(veltrixExportToPdfWidget(delegate, ReportCanvas::frameId));
  // No capture or painted picture shares its key with another.
  EXPECT_TRUE(content.run->warnings().isEmpty()) << content.run->warnings().join("; ").toStdString();
  // The body picture must be registered exactly once under its key, even though the report draws
  // it within a larger page.
  EXPECT_EQ(content.run->keyCount(ReportMeridianFunction::bodyKey), 1);

  SilentToasts toasts;
  QObject view;
  ReportPdfRequest request;
  request.patientDisplayName = QStringLiteral("Ada Lovelace");
  request.content = content;
  request.directoryEntry = entry;
  // Asking for email makes the export return the document as base64, so the test needs no printer
  // or file dialog and can pass null services.
  request.email = true;
  const auto result =
      test::runTask(PdfBuilder::exportPdfReport(PdfViewContext{&view, &toasts, nullptr}, std::move(request)));
  // A missing result becomes empty bytes instead of a crash, and the checks on the page texts then
  // report the failure.
  const QString path =
      tools::keep(QByteArray::fromBase64(result.base64.value_or(QString()).toLatin1()), "report_exam_pages");

  // The pages in order, found in the text of consecutive pages.
  const QStringList pages = tools::text(path).split(QLatin1Char('\f'));
  const QStringList expected = {"Meridian Balance Report",
                                "Scan Summary",
                                "Understanding Your Balance",
                                "TRACKING YOUR PROGRESS",
                                "Your Meridian Balance Graph",
                                "in this scan",
                                "Prior Visit:",
                                "Musculoskeletal",
                                "Your Meridian Function",
                                "What This Means for Your Care"};
  // The index only moves forward, which is what tests the order. It is not advanced after a match,
  // so two headings may share a page. A heading that is not found drives it to the end, and all
  // later ones fail with it.
  int page = 0;
  for (const QString& heading : expected) {
    while (page < pages.size() && !pages[page].contains(heading)) ++page;
    EXPECT_LT(page, pages.size()) << "not found in order: " << heading.toStdString();
  }
  // One card per imbalanced channel of the analysis.
  const auto analysis = data->of(followUp)->treatment;
  const QString all = pages.join(QString());
  for (const auto& channel : analysis->meridians) {
    const QString title = channel->name + " (" + channel->state + ")";
    // Checks both directions: an imbalanced channel must have its card title in the text, and a
    // Normal channel must not have one.
    EXPECT_EQ(all.contains(title), channel->state != u"Normal") << title.toStdString();
  }
  // Only Inter, and as pictures only the graphs' named pictures, the spine set and the
  // illustration at twice its 144 x 158.4 points.
  for (const QString& font : vx::test::pdfFontNames(path, 1, int(pages.size())))
    EXPECT_TRUE(font.startsWith("Inter")) << font.toStdString();
  // Loads the same pictures again just to learn their sizes, since the PDF's image list is
  // compared by width and height and not by name.
  const ReportPictures pictures = test::runTask(loadReportPictures(drawnSpine, {analysis}));
  // Twice 158.4 is 316.8, which becomes 317 whole pixels.
  std::set<std::pair<int, int>> named = {{288, 317}};  // the illustration at twice its points
  for (const QImage* image : {&pictures.bars.hand, &pictures.bars.foot, &pictures.bars.yin, &pictures.bars.yang,
                              &pictures.horary.crossForeground, &pictures.horary.crossBackground, &pictures.bell,
                              &pictures.marker, &pictures.star, &pictures.bodyFemale})
    named.insert({image->width(), image->height()});
  for (const auto& [request, spine] : pictures.spines) {
    named.insert({spine.background.width(), spine.background.height()});
    for (const QImage& overlay : spine.overlays) named.insert({overlay.width(), overlay.height()});
  }
  const QImage logo(QStringLiteral(VX_DATA_DIR "/") + PdfBuilder::productLogoAsset);
  named.insert({logo.width(), logo.height()});
  int illustrations = 0;
  // An embedded picture whose size is not in the set fails here, for instance a piece of a page
  // stored as an image where text or vector drawing is expected.
  for (const auto& image : vx::test::pdfImageList(path)) {
    if (image.type != "image") continue;
    if (image.width == 288 && image.height == 317) ++illustrations;
    EXPECT_TRUE(named.count({image.width, image.height}))
        << image.width << "x" << image.height << " on page " << image.page;
  }
  // The illustration has to be present and may not be embedded a second time.
  EXPECT_EQ(illustrations, 1);
  // The split leaves one more element after the last form feed, so the number of pages is one less
  // than the size of the list.
  for (int p = 1; p <= int(pages.size()) - 1; ++p)
    tools::render(path, p, 110)
        .save(QDir(QStringLiteral(VX_SCREENS_DIR "/pdf_export"))
                  .filePath(QStringLiteral("report_exam_pages_%1.png").arg(p)));
}

TEST_F(ReportPagesTest, CanvasOnTheScreenSheetAtTwoZooms) {
  const auto inputs = inputsOf(everyExamSwitch(), {followUp});
  const auto data = std::make_shared<ReportGraphData>(false, inputs.patient, inputs.preferences);
  PrintContentView view;
  view.setContent(canvas(inputs, data), 540);
  // Six exam pages lie below each other on one sheet, so the height must exceed five full pages, 5
  // x 612 = 3060.
  EXPECT_GT(view.sheetSize().height(), 5 * 612);
  for (const double zoom : {1.0, 2.0}) {
    view.setZoom(zoom);
    // The first two pages.
    const QRect top(0, 0, view.sizeHint().width(), int(1240 * zoom));
    QImage image(top.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before the view paints over it.
    image.fill(Qt::white);
    view.render(&image, QPoint(), QRegion(top));
    image.save(QDir(QStringLiteral(VX_SCREENS_DIR "/pdf_export"))
                   .filePath(QStringLiteral("report_canvas_zoom%1.png").arg(zoom)));
    // The width follows the zoom and is rounded up, 540 at zoom 1 and 1080 at zoom 2, so that the
    // right edge is not cut off.
    EXPECT_EQ(view.sizeHint().width(), int(std::ceil(540 * zoom)));
  }
  // Changing the zoom and painting twice must reuse one recording of the content rather than lay
  // the report out again for each zoom.
  EXPECT_EQ(view.recordings(), 1);
}
