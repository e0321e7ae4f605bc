// A visit with every care switch exported to PDF and read back: the pages in order, the pictures
// as rasters, and the pages looked at through pdftoppm and the screen's sheet.
#include <gtest/gtest.h>

#include <QDir>

#include "care_fixture.h"
#include "pdf_tools.h"
#include "providers/ui_ports.h"
#include "report_fixture.h"
#include "support/run_task.h"
#include "support/screen_harness.h"
#include "support/zone_scope.h"
#include "views/screens/reports/export/pdf_builder.h"
#include "views/screens/reports/export/print_content_view.h"
#include "views/screens/reports/export/veltrix_pdf_export.h"
#include "views/screens/reports/report_canvas.h"

using namespace vx;
using namespace vx::pdf;
using namespace vx::views::reports;
using namespace vx::test::reports;
namespace tools = vx::test::pdf_tools;

namespace {

// One flat colour, so that the sheet test can find the photo by an exact pixel match.
QImage drawnPhoto() {
  QImage photo(400, 300, QImage::Format_RGB32);
  photo.fill(QColor(0x6A, 0x8C, 0xAF));
  return photo;
}

CareLoaders fakeLoaders() {
  CareLoaders loaders;
  // The url is taken by value and so lives in the coroutine's own frame, and the lambda captures
  // nothing that could go out of scope. The exception is kept in the task and comes out where the
  // task is awaited, as a failing load would.
  loaders.photo = [](QString url, QSize) -> QCoro::Task<std::optional<QImage>> {
    if (url.endsWith("photo-broken")) throw std::runtime_error("no such file");
    co_return drawnPhoto();
  };
  loaders.pointLookup = drawnPointLookup();
  return loaders;
}

// Fixes what a report's dates depend on: the time zone and the current time. Members are built in
// declaration order, so the zone is set before the harness starts, and they are torn down in
// reverse.
class CareExportTest : public ::testing::Test {
protected:
  // This is 14:30 UTC on October 31, 2025, or 10:30 in New York, later than the records dated in
  // this fixture.
  CareExportTest() { harness.clock().setNow(TimePoint(std::chrono::seconds(1761921000))); }

  test::ZoneScope zone{"America/New_York"};
  test::ScreenHarness harness;
  tools::AssetRoot assets;

  // Builds the inputs for a visit with two plans a day apart and a photo that cannot be loaded.
  // Without an order the preference is left out altogether, which exercises the default, newest
  // first.
  ReportCanvasInputs visit(std::optional<QString> order = std::nullopt) {
    auto records = visitRecords("2025-10-30T16:00:00Z");
    records.push_back(item("photo-cloud", "2025-10-30T16:30:00Z", "patient image"));
    // The end of this name is what makes the loader in fakeLoaders throw.
    records.push_back(item("photo-broken", "2025-10-30T16:40:00Z", "patient image"));
    records.push_back(fullPlan("plan-a", "2025-10-30T15:00:00Z"));
    // The older plan's points have other names, so that no two pictures share a key.
    auto older = fullPlan("plan-b", "2025-10-29T15:00:00Z");
    older.data["points"] = Json::array(
        {pointRow("KI 3", "tonify", "B", "body", true, true), pointRow("HT 7", "treat", "L", "ear", true, false)});
    records.push_back(older);
    auto inputs = inputsOf(everyCareSwitch(), records);
    if (order) {
      Preference p;
      p.name = QStringLiteral("reports_order");
      p.value = *order;
      inputs.preferences[QStringLiteral("reports_order")] = p;
    }
    return inputs;
  }

  // Runs the whole export: the canvas is registered as a frame on the delegate, the frame is
  // turned into PdfContent, and the request built from it yields the PDF as base64 text. Returns
  // the path of the kept file.
  QString exported(const ReportCanvasInputs& inputs, const QString& name) {
    const auto data = std::make_shared<ReportGraphData>(false, inputs.patient, inputs.preferences);
    auto delegate = std::make_shared<providers::ExportDelegate>(PdfBuilder::reportPage());
    // Declared in this scope so that it outlives both tasks run below.
    QObject owner;
    // Inputs and data are captured by value, so the callback stays valid whenever the delegate
    // calls it.
    ReportCanvas::registerFrame(*delegate, &owner, [inputs, data] {
      return ReportCanvas::Source{inputs, data, {}, fakeLoaders()};
    });
    const PdfContent content = test::runTask(veltrixExportToPdfWidget(delegate, ReportCanvas::frameId));
    // Holds for the broken photo too: a picture that fails to load must not leave a warning in the
    // run.
    EXPECT_TRUE(content.run->warnings().isEmpty()) << content.run->warnings().join("; ").toStdString();
    SilentToasts toasts;
    QObject view;
    ReportPdfRequest request;
    request.patientDisplayName = QStringLiteral("Ada Lovelace");
    request.content = content;
    request.email = true;
    const auto result =
        test::runTask(PdfBuilder::exportPdfReport(PdfViewContext{&view, &toasts, nullptr}, std::move(request)));
    // A result without base64 becomes empty bytes here, so the failure shows up later, when the
    // file is read.
    return tools::keep(QByteArray::fromBase64(result.base64.value_or(QString()).toLatin1()), name);
  }
};

// Whether the texts appear in this order in `all`.
void expectInOrder(const QString& all, const QStringList& texts) {
  // The search resumes after the previous hit, so a text listed twice, such as "Treatment Plan",
  // needs two occurrences. A missing text leaves the position alone, and the texts after it are
  // still checked.
  qsizetype at = 0;
  for (const QString& t : texts) {
    const qsizetype found = all.indexOf(t, at);
    EXPECT_GE(found, 0) << "not found in order: " << t.toStdString();
    if (found >= 0) at = found + t.size();
  }
}

}  // namespace

TEST_F(CareExportTest, VisitWithEveryCareSwitch) {
  const QString path = exported(visit(), "report_care_pages");
  const QString all = tools::text(path);
  expectInOrder(all, {"Patient Report", "Visits Summary", "OFFICE VISIT DATES", "Oct 29 \u2013 Oct 30, 2025",
                      "2 treatment plans", "3 photos", "without a new meridian scan.",
                      // The newest plan first.
                      "Treatment Plan", "October 30, 2025", "Modality: Acupuncture And Moxibustion", "Total Points: 5",
                      "Master Osc. Point", "Expanded Care", "Reason: Practitioner Selected", "Homecare",
                      "Category: Stretching", "Treatment Points at Home", "Treatment Plan Notes",
                      "Review in two weeks.", "Dietary Recommendations", "TCM Patterns", "Liver Qi Stagnation",
                      "General Guidelines:", "Celery", "Treatment Plan", "October 29, 2025", "Dietary Recommendations",
                      "Visit Notes", "October 30, 2025", "Notes", "First visit note.", "Second paragraph.",
                      "Attachments", "intake-form.pdf", "Chief Complaints", "Lower back pain", "Photos",
                      "Posture, side view.", "Locations", "Location Indication Points: 2", "1. Sharp pain"});
  // One 700 x 700 raster per home point of each plan (LU 9 and Master Oscillation Point, shared
  // by key within a plan), one per loaded photo, none for the photo that failed.
  int points = 0, photos = 0;
  for (const auto& image : vx::test::pdfImageList(path)) {
    // Soft masks are listed as entries of their own and would otherwise be counted as pictures.
    if (image.type != "image") continue;
    if (image.width == 700 && image.height == 700) ++points;
    if (image.height == 600) ++photos;
  }
  // Two plans with two home points each make 4 rasters. A point shown twice within one plan adds
  // none.
  EXPECT_EQ(points, 4);
  // The summary text counts 3 photos, but the one that failed to load has no raster.
  EXPECT_EQ(photos, 2);
  // Each page's text ends with a form feed, so their number is the page count. The pages rendered
  // below are saved to be looked at; nothing is asserted on them.
  const int pages = int(all.count(QLatin1Char('\f')));
  for (int p = 1; p <= pages; ++p)
    tools::render(path, p, 110)
        .save(QDir(QStringLiteral(VX_SCREENS_DIR "/pdf_export")).filePath(QStringLiteral("report_care_%1.png").arg(p)));
}

// Reverses the default order through the preference. The sentences looked for contain the plan's
// date, because the heading "Treatment Plan" is the same for both plans and could not tell them
// apart.
TEST_F(CareExportTest, OldestFirstPutsTheOlderPlanFirst) {
  const QString all = tools::text(exported(visit(QStringLiteral("oldest")), "report_care_oldest"));
  expectInOrder(all, {"Points and care chosen on October 29, 2025", "Foods and patterns chosen on October 29, 2025",
                      "Points and care chosen on October 30, 2025", "Visit Notes"});
}

TEST_F(CareExportTest, CarePagesOnTheScreenSheet) {
  const auto inputs = visit();
  const auto data = std::make_shared<ReportGraphData>(false, inputs.patient, inputs.preferences);
  // Builds the same content without the PDF steps. The task finishes before the view gets the
  // tree, so the pictures are already loaded when the sheet is drawn.
  const auto root = test::runTask(ReportCanvas::buildLoaded(inputs, data, {}, fakeLoaders()));
  PrintContentView view;
  view.setContent(root, 540);
  EXPECT_GT(view.sheetSize().height(), 6 * 612);
  // Despite its name this covers the full size hint, so the image holds the sheet from top to
  // bottom.
  const QRect top(0, 0, view.sizeHint().width(), view.sizeHint().height());
  QImage image(top.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  view.render(&image, QPoint(), QRegion(top));
  image.save(QDir(QStringLiteral(VX_SCREENS_DIR "/pdf_export")).filePath("report_care_sheet.png"));
  // The sheet shows the loaded pictures, not grey boxes: the drawn photo's colour is on it.
  bool photoShown = false;
  // Looking at every second pixel in both directions is enough, since any 2 x 2 patch of the photo
  // contains a sampled point. The scan stops at the first match.
  for (int y = 0; y < image.height() && !photoShown; y += 2)
    for (int x = 0; x < image.width() && !photoShown; x += 2)
      photoShown = image.pixelColor(x, y) == QColor(0x6A, 0x8C, 0xAF);
  EXPECT_TRUE(photoShown);
}
