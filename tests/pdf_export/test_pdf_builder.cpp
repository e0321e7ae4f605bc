// The finished PDF documents: the visit report's pages, chrome, cover merge, print scaling and
// information; delivery as base64, to the printer and to a file; the A4 documents; and the
// failures that deliver nothing. Written files are read back with poppler-utils and qpdf.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <stdexcept>

#include "pdf_tools.h"
#include "providers/ui_ports.h"
#include "support/log_capture.h"
#include "support/run_task.h"
#include "support/screen_harness.h"
#include "support/zone_scope.h"
#include "views/screens/reports/export/pdf_builder.h"
#include "print/pdf_page_break.h"
#include "print/print_text.h"
#include "utils/pdf_texts.h"

using namespace vx::pdf;
namespace tools = vx::test::pdf_tools;
using tools::filled;

namespace {

// Keeps messages in the order they come. Tests compare whole lists, so an extra toast fails them
// just as a missing one does; a test that exports more than once clears the list in between.
class RecordingToasts final : public vx::providers::Toasts {
public:
  QStringList tips, errors;
  void showTips(const QString& message, int) override { tips << message; }
  void showError(const QString& message, int) override { errors << message; }
  void hideCurrent() override {}
};

// A block that fails when it is laid out, as a document whose content cannot be set does.
class FailingNode final : public PrintNode {
public:
  void paint(QPainter&, QPointF, const PaintContext&) const override {}

protected:
  // The text of this exception is what FailuresDeliverNothing expects to get back, wrapped in a
  // PdfExportError.
  QSizeF doLayout(Room) override { throw std::runtime_error("The block could not be laid out"); }
};

// `pages` report pages: a line of text over a grey block that fills most of the body.
PdfContent reportContent(int pages) {
  std::vector<NodePtr> children;
  for (int i = 1; i <= pages; ++i) {
    // Breaks go between the report pages, not before the first or after the last, so `pages`
    // bodies give pages - 1 breaks.
    if (i > 1) children.push_back(pageBreak());
    children.push_back(padded(QMarginsF(0, 0, 0, 0), column({text(QStringLiteral("Report body %1").arg(i)),
                                                             filled(540, 500, QColor(0x80, 0x80, 0x80))})));
  }
  return PdfContent{column(std::move(children)), nullptr};
}

// A cover of `pages` pages of 500 x 700 pt, each with "Cover N" on a red ground.
QByteArray coverPdf(int pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  // At 72 dpi one painter unit is one point, so the 500 x 700 rectangle below covers the page
  // exactly. The zero margins put the painter's origin at the corner of the paper.
  writer.setResolution(72);
  // ExactMatch keeps Qt from replacing the size with a standard one close to it; the tests look
  // for 500 x 700 by number.
  writer.setPageSize(QPageSize(QSizeF(500, 700), QPageSize::Point, QString(), QPageSize::ExactMatch));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter(&writer);
  for (int i = 1; i <= pages; ++i) {
    if (i > 1) writer.newPage();
    painter.fillRect(QRectF(0, 0, 500, 700), QColor(0xE0, 0x40, 0x40));
    painter.drawText(QPointF(40, 60), QStringLiteral("Cover %1").arg(i));
  }
  // Ending the painter makes the writer complete the file, cross-reference table included, before
  // the bytes are returned.
  painter.end();
  return bytes;
}

// The bytes are taken by value, so the coroutine's frame owns them; a reference could dangle by
// the time the export awaits the task.
QCoro::Task<QByteArray> ready(QByteArray bytes) { co_return bytes; }
// Finishes only after the harness clock has moved on by 100 ms, which gives a test time to act
// while the export is still waiting for its cover.
QCoro::Task<QByteArray> coverLater(QByteArray bytes) {
  co_await vx::delay(std::chrono::milliseconds(100));
  co_return bytes;
}

// The value after "Key:" in pdfinfo's output.
QString infoValue(const QString& info, const QString& key) {
  // The key must start the line and be followed by a colon, so "Page size" does not match "Page
  // 1 size". What follows is kept whole, further colons included, as in 2025-10-31T14:30:00Z. A
  // key that is not there gives an empty string.
  for (const QString& line : info.split(QLatin1Char('\n')))
    if (line.startsWith(key + QLatin1Char(':'))) return line.mid(key.size() + 1).trimmed();
  return {};
}

// Runs exports against fake printing and file dialogs under a fixed clock and time zone. The
// members are shared by the helpers and live for one test, so the fakes' lists and the toasts add
// up over the exports of that test.
class PdfBuilderTest : public ::testing::Test {
protected:
  PdfBuilderTest() {
    // Friday, October 31, 2025, 14:30 UTC.
    harness.clock().setNow(vx::TimePoint(std::chrono::seconds(1761921000)));
  }
  // The PDF texts are global configuration. DocumentInformationOfAFixedClock changes two of them,
  // and without this reset the tests after it in the same process would see its values.
  ~PdfBuilderTest() override { vx::config::resetPdfTexts(); }

  // With the zone fixed, the date in the titles and the time zone of the creation date don't
  // depend on the machine that runs the tests.
  vx::test::ZoneScope zone{"UTC"};
  vx::test::ScreenHarness harness;
  tools::AssetRoot assets;
  RecordingToasts toasts;
  // Stands for the screen that asked for the export. The context hands out a plain pointer to it,
  // and AClosedViewGetsNothingBack destroys a view of its own to play a closed screen.
  std::unique_ptr<QObject> view = std::make_unique<QObject>();
  QTemporaryDir folder;

  vx::platform::fakes::FakePrinting& printer() {
    // The cast is not checked. It holds as long as the harness has installed the fake services,
    // and the same goes for files().
    return *static_cast<vx::platform::fakes::FakePrinting*>(vx::platform::services()->printing());
  }
  vx::platform::fakes::FakeFileSelection& files() {
    return *static_cast<vx::platform::fakes::FakeFileSelection*>(vx::platform::services()->fileSelection());
  }
  PdfViewContext context() { return PdfViewContext{view.get(), &toasts, nullptr}; }

  ReportPdfRequest report(int pages, std::optional<QByteArray> cover = std::nullopt) {
    ReportPdfRequest request;
    request.patientDisplayName = QStringLiteral("Ada Lovelace");
    request.content = reportContent(pages);
    // The cover travels as a task, which cannot be copied. A request is therefore moved into the
    // export, and a test that exports again builds a new one.
    if (cover) request.coverPage = ready(*cover);
    return request;
  }
  // The report e-mailed: its bytes.
  QByteArray emailed(ReportPdfRequest request) {
    request.email = true;
    const PdfDeliveryResult result = vx::test::runTask(PdfBuilder::exportPdfReport(context(), std::move(request)));
    // This is an EXPECT because the ASSERT macros can't be used in a function that returns a
    // value.
    EXPECT_EQ(result.delivery, PdfDelivery::base64);
    // Without a base64 value the result is an empty array, so a failed export shows up in the
    // caller's checks on the document.
    return QByteArray::fromBase64(result.base64.value_or(QString()).toLatin1());
  }
  // Runs the task to its end and turns the outcome into one comparable string. An exception of
  // another type gets the prefix "other: ", so a test that expects a plain message also proves
  // that it came as a PdfExportError.
  QString failureOf(QCoro::Task<PdfDeliveryResult> task) {
    auto state = vx::test::settleTask(std::move(task));
    if (!state.error) return QStringLiteral("(delivered)");
    try {
      std::rethrow_exception(state.error);
    } catch (const PdfExportError& e) {
      return e.text();
    } catch (const std::exception& e) {
      return QStringLiteral("other: ") + QString::fromUtf8(e.what());
    }
  }
};

TEST_F(PdfBuilderTest, ReportPagesCountAfterTheCoverPagesInFront) {
  const QString path = tools::keep(emailed(report(3, coverPdf(2))), QStringLiteral("report_with_cover"));
  // Given a page range, pdfinfo prints a size line for each page in it. The page number is
  // right-aligned, hence the four spaces in "Page    1 size".
  const QString info = vx::test::runPdfTool(
      QStringLiteral("pdfinfo"),
      {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("5"), path});
  EXPECT_EQ(infoValue(info, QStringLiteral("Pages")), "5");
  EXPECT_EQ(infoValue(info, QStringLiteral("Page    1 size")), "500 x 700 pts");
  EXPECT_EQ(infoValue(info, QStringLiteral("Page    2 size")), "500 x 700 pts");
  for (int page = 3; page <= 5; ++page)
    EXPECT_EQ(infoValue(info, QStringLiteral("Page    %1 size").arg(page)), "612 x 792 pts (letter)") << page;

  const QStringList pages = tools::text(path).split(QLatin1Char('\f'));
  // pdftotext ends a page with a form feed, so five pages may leave an empty sixth piece; the
  // check asks for at least five.
  ASSERT_GE(pages.size(), 5);
  for (int cover = 0; cover < 2; ++cover) {
    EXPECT_TRUE(pages[cover].contains(QStringLiteral("Cover %1").arg(cover + 1))) << pages[cover].toStdString();
    // The word "Page" appears in the footer of report pages, so finding it on a cover page would
    // mean that the chrome was drawn there too.
    EXPECT_FALSE(pages[cover].contains(QStringLiteral("Page"))) << pages[cover].toStdString();
    EXPECT_FALSE(pages[cover].contains(QStringLiteral("Veltrix Clinical Suite")));
  }
  for (int n = 1; n <= 3; ++n) {
    // The two cover pages take indexes 0 and 1, so report page n is at n + 1, while its footer
    // still counts from 1 and leaves the covers out of the total.
    const QString& page = pages[n + 1];
    EXPECT_TRUE(page.contains(QStringLiteral("Page %1 of 3").arg(n))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Report body %1").arg(n))) << page.toStdString();
    // simplified() turns line ends and runs of spaces into single spaces, so the footer compares
    // as one line however pdftotext lays it out.
    EXPECT_TRUE(page.simplified().contains(QStringLiteral("Veltrix Clinical Suite | ") + vx::config::reportTagline() +
                                           QStringLiteral(" Page %1 of 3").arg(n)))
        << page.toStdString();
  }
  const QString check = vx::test::runPdfTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
  EXPECT_TRUE(check.contains(QStringLiteral("No syntax or stream encoding errors found"))) << check.toStdString();
  EXPECT_TRUE(files().askedGroups.isEmpty());  // e-mail opens no dialog
  EXPECT_TRUE(printer().printed.isEmpty());
}

TEST_F(PdfBuilderTest, DocumentInformationOfAFixedClock) {
  // Both texts must be set before the export. The second one comes back in the Producer entry, in
  // parentheses after the author's name.
  vx::config::setPdfKeywords(QStringLiteral("veltrix.example"));
  vx::config::setPdfLibraryReference(QStringLiteral("QPdfWriter and qpdf"));
  const QString path = tools::keep(emailed(report(1)), QStringLiteral("report_info"));
  const QString info = vx::test::runPdfTool(QStringLiteral("pdfinfo"), {QStringLiteral("-isodates"), path});
  EXPECT_EQ(infoValue(info, QStringLiteral("Title")), "Veltrix Report for Ada Lovelace Friday, October 31, 2025");
  EXPECT_EQ(infoValue(info, QStringLiteral("Subject")), "Veltrix Report");
  EXPECT_EQ(infoValue(info, QStringLiteral("Author")), "Veltrix CS");
  EXPECT_EQ(infoValue(info, QStringLiteral("Creator")), "Veltrix Clinical Suite");
  EXPECT_EQ(infoValue(info, QStringLiteral("Keywords")), "veltrix.example");
  EXPECT_EQ(infoValue(info, QStringLiteral("Producer")), "Veltrix CS (QPdfWriter and qpdf)");
  EXPECT_EQ(infoValue(info, QStringLiteral("CreationDate")), "2025-10-31T14:30:00Z");
  EXPECT_EQ(infoValue(info, QStringLiteral("Page size")), "612 x 792 pts (letter)");
}

TEST_F(PdfBuilderTest, DocumentStreamsAreDeflatedAtLevelThree) {
  const QString path = tools::keep(emailed(report(1)), QStringLiteral("report_deflate"));
  const vx::Json json = tools::qpdfJson(path);
  int deflated = 0;
  // In qpdf's JSON the first element of "qpdf" describes the file and the second maps object names
  // to objects.
  for (const auto& [key, object] : json["qpdf"][1].items()) {
    if (!object.contains("stream")) continue;
    const auto& dict = object["stream"]["dict"];
    // JPEG images carry their own compression and are left as they are. A stream without a filter
    // yields an empty string here and fails the next check.
    if (dict.value("/Subtype", "") == "/Image" && dict.value("/Filter", "") == "/DCTDecode") continue;
    EXPECT_EQ(dict.value("/Filter", ""), "/FlateDecode") << key;
    ++deflated;
  }
  // Guards against a pass by default: had the loop met no stream at all, none of the checks above
  // would have run.
  EXPECT_GT(deflated, 0);
}

TEST_F(PdfBuilderTest, PrintingShrinksReportPagesOverAnEmptyStripAndKeepsTheCover) {
  ReportPdfRequest request = report(1, coverPdf(1));
  request.print = true;
  const PdfDeliveryResult result = vx::test::runTask(PdfBuilder::exportPdfReport(context(), std::move(request)));
  EXPECT_EQ(result.delivery, PdfDelivery::printer);
  ASSERT_EQ(printer().printed.size(), 1);
  EXPECT_EQ(printer().jobNames, QStringList{"Veltrix Report for Ada Lovelace Friday, October 31, 2025"});
  EXPECT_EQ(toasts.tips,
            QStringList{"PDF 'Veltrix Report for Ada Lovelace Friday, October 31, 2025' printed successfully."});
  // The printed document has the cover as page 1 and the report as page 2, which is why the two
  // renders below use those numbers.
  const QString path = tools::keep(printer().printed.front(), QStringLiteral("report_printed"));

  // The border inside the margins (18, 36, 594, 774 unscaled) drawn through translate · scale.
  const QImage page = tools::render(path, 2, 72);
  ASSERT_EQ(page.size(), QSize(612, 792));
  // The page is scaled to 740 of its 792 pt, which leaves 52 pt free at the bottom, and dx centres
  // it. With s = 0.934 and dx = 20.1 the border's left edge goes from 18 to 20.1 + 16.8 = 36.9 and
  // its top from 36 to 33.6.
  const double s = 740.0 / 792.0, dx = 612 * (1 - s) / 2;
  const QRect ink = vx::test::inkBounds(page, page.rect());
  EXPECT_NEAR(ink.left(), dx + 18 * s, 1.0);
  // The tolerance is wider on the right and at the bottom, because QRect counts its last pixel
  // there, one less than the edge.
  EXPECT_NEAR(ink.right(), dx + 594 * s, 1.5);
  EXPECT_NEAR(ink.top(), 36 * s, 1.0);
  EXPECT_NEAR(ink.bottom(), 774 * s, 1.5);
  EXPECT_TRUE(vx::test::inkBounds(page, QRect(0, 792 - 52, 612, 52)).isEmpty());

  // The cover page is the cover as it was.
  const QString coverPath = tools::keep(coverPdf(1), QStringLiteral("cover_alone"));
  const QImage cover = tools::render(path, 1, 72);
  EXPECT_EQ(cover.size(), QSize(500, 700));
  // The comparison is pixel by pixel, so a cover that was scaled, moved or given a footer would
  // fail.
  EXPECT_EQ(cover, tools::render(coverPath, 1, 72));

  // A cancelled print dialog: nothing delivered, no toast.
  printer().answer = false;
  toasts.tips.clear();
  request = report(1);
  request.print = true;
  EXPECT_EQ(vx::test::runTask(PdfBuilder::exportPdfReport(context(), std::move(request))).delivery, PdfDelivery::none);
  // The fake records a document even when its answer is no, so the count goes up to 2 although the
  // result says that nothing was delivered.
  EXPECT_EQ(printer().printed.size(), 2);
  EXPECT_TRUE(toasts.tips.isEmpty());
}

// A link's rectangle is an annotation stored apart from the page's drawing. Scaling the drawing
// alone would leave the clickable area at its old place, so the rectangles of the unscaled and the
// printed document are compared.
TEST_F(PdfBuilderTest, PrintedLinksMoveWithTheirText) {
  const auto linked = [] {
    ReportPdfRequest request;
    request.patientDisplayName = QStringLiteral("Ada Lovelace");
    request.content = PdfContent{
        column({richText({{QStringLiteral("Read the guide"), {}, QStringLiteral("https://example.org/guide")}})}),
        nullptr};
    return request;
  };
  const std::vector<tools::Link> plain = tools::links(tools::keep(emailed(linked()), QStringLiteral("report_link")));
  ReportPdfRequest request = linked();
  request.print = true;
  vx::test::runTask(PdfBuilder::exportPdfReport(context(), std::move(request)));
  ASSERT_EQ(printer().printed.size(), 1);
  const std::vector<tools::Link> printed =
      tools::links(tools::keep(printer().printed.front(), QStringLiteral("report_link_printed")));
  ASSERT_EQ(plain.size(), 1u);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed.front().uri, "https://example.org/guide");
  // PDF coordinates: x' = dx + s x, y' = 52 + s y.
  const double s = 740.0 / 792.0, dx = 612 * (1 - s) / 2;
  const QRectF& a = plain.front().rect;
  const QRectF& b = printed.front().rect;
  EXPECT_NEAR(b.left(), dx + s * a.left(), 0.5);
  EXPECT_NEAR(b.right(), dx + s * a.right(), 0.5);
  EXPECT_NEAR(b.top(), 52 + s * a.top(), 0.5);
  EXPECT_NEAR(b.bottom(), 52 + s * a.bottom(), 0.5);
}

TEST_F(PdfBuilderTest, HeaderShowsWhatTheDirectoryEntryHolds) {
  vx::PublicDirectoryEntry full;
  full.businessName = QStringLiteral("Harbour Acupuncture");
  full.streetAddress1 = QStringLiteral("12 Quay Street");
  full.city = QStringLiteral("Bristol");
  full.phone = QStringLiteral("0117 496 0000");
  vx::PublicDirectoryEntry noPhone = full;
  // A copy without the phone, so the "full" and "no_phone" cases differ in that one field.
  noPhone.phone.reset();
  struct Case {
    const char* name;
    std::optional<vx::PublicDirectoryEntry> entry;
    QStringList shown, absent;
  } cases[] = {
      {"none", std::nullopt, {}, {"Harbour", "Quay", "0117"}},
      {"full", full, {"Harbour Acupuncture", "12 Quay Street, Bristol", "0117 496 0000"}, {}},
      {"no_phone", noPhone, {"Harbour Acupuncture", "12 Quay Street, Bristol"}, {"0117"}},
  };
  for (const Case& c : cases) {
    ReportPdfRequest request = report(1);
    request.directoryEntry = c.entry;
    const QString path = tools::keep(emailed(std::move(request)), QStringLiteral("report_header_") + c.name);
    // The header band: the top 108 pt of the page.
    const QString band = vx::test::runPdfTool(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-x"), QStringLiteral("0"), QStringLiteral("-y"), QStringLiteral("0"), QStringLiteral("-W"),
         QStringLiteral("612"), QStringLiteral("-H"), QStringLiteral("108"), path, QStringLiteral("-")});
    QStringList lines;
    for (const QString& line : band.split(QLatin1Char('\n')))
      if (!line.trimmed().isEmpty() && line != QStringLiteral("\f")) lines << line.trimmed();
    // The whole list is compared, so a blank entry field must not leave a stray line or comma:
    // street and city alone give "12 Quay Street, Bristol". Without an entry the band must hold no
    // text at all.
    EXPECT_EQ(lines, c.shown) << c.name;
    for (const QString& word : c.absent) EXPECT_FALSE(band.contains(word)) << c.name;
  }
}

TEST_F(PdfBuilderTest, ClinicLogoThatDoesNotDecodeIsLeftOut) {
  vx::test::LogCapture log;
  ReportPdfRequest request = report(1);
  request.clinicLogo = QByteArray("not a picture");
  const QString path = tools::keep(emailed(std::move(request)), QStringLiteral("report_bad_logo"));
  // The undecodable logo costs one error line in the log and nothing else; the document is still
  // delivered with its page count.
  ASSERT_EQ(log.lines.size(), 1);
  EXPECT_TRUE(log.lines.front().startsWith(QStringLiteral("ERROR: Failed to decode clinic logo for PDF: ")))
      << log.lines.front().toStdString();
  EXPECT_TRUE(tools::text(path).contains(QStringLiteral("Page 1 of 1")));
}

TEST_F(PdfBuilderTest, SavedFilesGetThePdfSuffixAndTheToast) {
  struct Case {
    QString chosen, written;
  } cases[] = {{QStringLiteral("x"), QStringLiteral("x.pdf")},
               {QStringLiteral("X.PDF"), QStringLiteral("X.PDF")},
               {QStringLiteral("notes.txt"), QStringLiteral("notes.txt.pdf")}};
  // The suffix is matched without regard to case, so X.PDF stays as it is. Another extension is
  // kept and .pdf is added after it, which turns notes.txt into notes.txt.pdf.
  for (const Case& c : cases) {
    toasts.tips.clear();
    files().nextSave = folder.filePath(c.chosen);
    const PdfDeliveryResult result = vx::test::runTask(PdfBuilder::exportPdfReport(context(), report(1)));
    EXPECT_EQ(result.delivery, PdfDelivery::file);
    const QString written = folder.filePath(c.written);
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << written.toStdString();
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
    EXPECT_EQ(toasts.tips, QStringList{"Report saved to '" + written + "' successfully."});
  }
  // The fake dialog has collected one entry for each of the three exports by now; the first stands
  // for them, as all were asked with the same title.
  EXPECT_EQ(files().suggestedNames.front(), "Veltrix Report for Ada Lovelace Friday, October 31, 2025.pdf");
  EXPECT_EQ(files().askedGroups.front().size(), 1);
  EXPECT_EQ(files().askedGroups.front().front().extensions, QStringList{"pdf"});

  // A cancelled dialog writes nothing and tells nothing.
  const QStringList before = QDir(folder.path()).entryList(QDir::Files);
  // An empty path plays the user closing the dialog.
  files().nextSave.clear();
  toasts.tips.clear();
  EXPECT_EQ(vx::test::runTask(PdfBuilder::exportPdfReport(context(), report(1))).delivery, PdfDelivery::none);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), before);
  EXPECT_TRUE(toasts.tips.isEmpty());
}

TEST_F(PdfBuilderTest, SuggestedNameReplacesWhatAFileNameCannotHold) {
  ReportPdfRequest request = report(1);
  request.patientDisplayName = QStringLiteral("A/B \\:*?\"<>|\tC");
  request.print = true;
  vx::test::runTask(PdfBuilder::exportPdfReport(context(), std::move(request)));
  // A print job's name is no file name, so it keeps the title unchanged, slash and tab included.
  EXPECT_EQ(printer().jobNames.front(), "Veltrix Report for A/B \\:*?\"<>|\tC Friday, October 31, 2025");
  // Characters are replaced one for one and not as a run: the backslash, colon, star, question
  // mark, quote, angle brackets, bar and tab give nine underscores.
  EXPECT_EQ(PdfBuilder::suggestedFileName(printer().jobNames.front()),
            "Veltrix Report for A_B _________C Friday, October 31, 2025.pdf");
  request = report(1);
  request.patientDisplayName = QStringLiteral("A/B");
  // Cancelling the dialog is enough here, since the name is suggested before the user answers.
  files().nextSave.clear();
  vx::test::runTask(PdfBuilder::exportPdfReport(context(), std::move(request)));
  EXPECT_EQ(files().suggestedNames.back(), "Veltrix Report for A_B Friday, October 31, 2025.pdf");
}

TEST_F(PdfBuilderTest, FailuresDeliverNothing) {
  vx::test::LogCapture log;
  // The dialog would accept this path, so if report.pdf does not exist at the end it is because
  // the failed exports stopped before writing it.
  files().nextSave = folder.filePath(QStringLiteral("report.pdf"));
  // The document cannot be laid out.
  ReportPdfRequest broken = report(1);
  // A good block comes first, so the failure happens in the middle of a document and not at its
  // start.
  broken.content = PdfContent{column({text(QStringLiteral("Before")), std::make_shared<FailingNode>()}), nullptr};
  EXPECT_EQ(failureOf(PdfBuilder::exportPdfReport(context(), std::move(broken))), "The block could not be laid out");
  EXPECT_TRUE(log.lines.contains(QStringLiteral("ERROR: The block could not be laid out")));
  PdfContent brokenA4{column({std::make_shared<FailingNode>()}), nullptr};
  EXPECT_EQ(failureOf(PdfBuilder::exportPdfReference(context(), std::move(brokenA4), true)),
            "The block could not be laid out");
  // Covers that are no PDF.
  EXPECT_EQ(failureOf(PdfBuilder::exportPdfReport(context(), report(1, QByteArray("plain text")))),
            "The cover page is not a PDF file");
  // These bytes open like a PDF and so get past the check that refused "plain text", but they
  // can't be parsed. The end of the message is the parser's own, which is why the test compares
  // just its beginning.
  const QString refused = failureOf(PdfBuilder::exportPdfReport(context(), report(1, QByteArray("%PDF-1.4 cover"))));
  EXPECT_TRUE(refused.startsWith(QStringLiteral("The cover page could not be read as a PDF: ")))
      << refused.toStdString();
  // A file that cannot be written.
  files().nextSave = folder.filePath(QStringLiteral("missing/report.pdf"));
  // The folder "missing" does not exist in the temporary directory, so this export gets through
  // layout and dialog and fails at the file.
  const QString unwritten = failureOf(PdfBuilder::exportPdfReport(context(), report(1)));
  EXPECT_TRUE(unwritten.startsWith("Could not save '" + folder.filePath(QStringLiteral("missing/report.pdf")) + "'"))
      << unwritten.toStdString();

  EXPECT_TRUE(printer().printed.isEmpty());
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("report.pdf"))));
  EXPECT_TRUE(toasts.tips.isEmpty());
}

TEST_F(PdfBuilderTest, AClosedViewGetsNothingBack) {
  // The view closes while the cover is still on its way.
  for (const bool email : {true, false}) {
    // The loop uses a view of its own because it has to be destroyed while the export is running.
    auto delayed = std::make_unique<QObject>();
    ReportPdfRequest request = report(1);
    request.coverPage = coverLater(coverPdf(1));
    request.email = email;
    auto state = vx::test::startTask(
        PdfBuilder::exportPdfReport(PdfViewContext{delayed.get(), &toasts, nullptr}, std::move(request)));
    // The export must still be waiting for the cover here. Were it finished already, destroying
    // the view would prove nothing.
    EXPECT_FALSE(state->done);
    // The view has to go before the clock moves on: the advance is what lets the cover arrive and
    // the export resume.
    delayed.reset();
    harness.advance(std::chrono::milliseconds(100));
    vx::test::waitForTask(state);
    // A closed view is a quiet outcome, with neither an exception nor bytes.
    EXPECT_FALSE(state->error);
    EXPECT_EQ(state->value->delivery, PdfDelivery::none);
    EXPECT_FALSE(state->value->base64);
  }
  EXPECT_TRUE(files().askedGroups.isEmpty());
  EXPECT_TRUE(toasts.tips.isEmpty());
}

TEST_F(PdfBuilderTest, A4DocumentsCountTheirPagesAtTheFoot) {
  // One page.
  auto one = vx::test::runTask(PdfBuilder::exportPdfCompare(
      context(), PdfContent{column({text(QStringLiteral("Compared"))}), nullptr}, false, true));
  const QString onePath = tools::keep(QByteArray::fromBase64(one.base64->toLatin1()), QStringLiteral("compare_one"));
  const QString info = vx::test::runPdfTool(QStringLiteral("pdfinfo"), {onePath});
  EXPECT_EQ(infoValue(info, QStringLiteral("Pages")), "1");
  EXPECT_EQ(infoValue(info, QStringLiteral("Page size")), "595.28 x 841.89 pts (A4)");
  EXPECT_EQ(infoValue(info, QStringLiteral("Title")), "Veltrix Compare");
  EXPECT_EQ(infoValue(info, QStringLiteral("Subject")), "Veltrix Compare");
  // The whole text of the page is compared, so a report header or footer on these documents would
  // fail the test.
  EXPECT_EQ(tools::text(onePath).simplified(), "Compared Page 1 of 1");

  // A break inside a padding, unpadded blocks, the count centred at the foot; base64 wins over print.
  PdfContent two{column({text(QStringLiteral("First")), padded(QMarginsF(5, 5, 5, 5), padded({}, pageBreak())),
                         text(QStringLiteral("Second"))}),
                 nullptr};
  auto both = vx::test::runTask(PdfBuilder::exportPdfReference(context(), std::move(two), true, true));
  EXPECT_EQ(both.delivery, PdfDelivery::base64);
  EXPECT_TRUE(printer().printed.isEmpty());
  const QString twoPath = tools::keep(QByteArray::fromBase64(both.base64->toLatin1()), QStringLiteral("reference_two"));
  const QStringList pages = tools::text(twoPath).split(QLatin1Char('\f'));
  ASSERT_GE(pages.size(), 2);
  EXPECT_EQ(pages[0].simplified(), "First Page 1 of 2");
  EXPECT_EQ(pages[1].simplified(), "Second Page 2 of 2");
  const QImage page = tools::render(twoPath, 1, 72);
  // At 72 dpi pixels are points. Looking at the top 400 rows keeps the page count at the foot out
  // of the measured ink.
  const QRect body = vx::test::inkBounds(page, QRect(0, 0, page.width(), 400));
  EXPECT_NEAR(body.left(), 30, 1.5);  // the margin only: no padding around blocks
  const QRect foot = vx::test::inkBounds(page, QRect(0, 760, page.width(), page.height() - 760));
  // Half of the 595 pt width is 297.5, where the middle of the page count must lie.
  EXPECT_NEAR((foot.left() + foot.right()) / 2.0, 595.0 / 2, 2.0);
  EXPECT_GT(foot.top(), 800);

  // Saving: the kind word.
  files().nextSave = folder.filePath(QStringLiteral("ref"));
  vx::test::runTask(
      PdfBuilder::exportPdfReference(context(), PdfContent{column({text(QStringLiteral("Chart"))}), nullptr}));
  // The toast starts with the kind of document, "Reference" here and "Report" in the test of saved
  // files.
  EXPECT_EQ(toasts.tips,
            QStringList{"Reference saved to '" + folder.filePath(QStringLiteral("ref.pdf")) + "' successfully."});
  EXPECT_EQ(files().suggestedNames.back(), "Veltrix Reference.pdf");
}

TEST(PdfBuilderBlocks, BreaksAreLiftedAndColumnsOpened) {
  tools::AssetRoot assets;  // the text nodes measure with the bundled faces
  // The nodes are kept in variables because the checks below compare pointers: flattening must
  // hand back these very nodes and not copies.
  const NodePtr a = text(QStringLiteral("a")), b = text(QStringLiteral("b")), c = text(QStringLiteral("c"));
  const NodePtr lifted = pageBreak(120);
  BoxStyle card;
  // The fill gives the box something to paint, so it has to stay in one piece.
  card.fill = Qt::red;
  const NodePtr decorated = box(card, column({c}));
  const NodePtr nestedBreak = padded(QMarginsF(1, 1, 1, 1), column({pageBreak()}));
  // Plain wrappers disappear: the paddings around `lifted`, and the sizing, padding and column
  // around b. The decorated box comes out whole with c inside, and so does the padding whose break
  // lies within a column.
  const std::vector<NodePtr> blocks = PdfBuilder::flattenColumns(
      {column({a, padded(QMarginsF(2, 2, 2, 2), padded({}, lifted)),
               sized(540, 300, padded(QMarginsF(4, 0, 4, 0), column({b}))), decorated, nestedBreak})});
  EXPECT_EQ(blocks, (std::vector<NodePtr>{a, lifted, b, decorated, nestedBreak}));

  // Column gaps stay as room between the opened blocks.
  const std::vector<NodePtr> gapped = PdfBuilder::flattenColumns({column({a, b}, 8)});
  ASSERT_EQ(gapped.size(), 3u);
  // The gap of 8 becomes a block of that height between a and b, so opening the column does not
  // move them closer together.
  EXPECT_EQ(gapped[1]->layout(Room{540, unbounded}).height(), 8);

  // Blocks are wrapped in the side margins, but a break is passed through bare, as the very same
  // node.
  const std::vector<NodePtr> padded = PdfBuilder::_multiPageChildren({a, lifted}, QMarginsF(18, 0, 18, 0));
  EXPECT_EQ(padded[1], lifted);
  // A room of 576 less 18 on both sides leaves 540 for the text, so the wrapped block is the text
  // as laid out in 540 plus 36.
  EXPECT_EQ(padded[0]->layout(Room{576, unbounded}).width(), a->layout(Room{540, unbounded}).width() + 36);
}

}  // namespace
