// The action bar under the reference picture, the point information drawer and the reference
// PDF through the fake file and print services.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include "pdf_tools.h"
#include "platform/fakes/fake_platform_services.h"
#include "providers/body_reference_export_delegate_provider.h"
#include "providers/body_reference_loading_provider.h"
#include "providers/body_reference_provider.h"
#include "providers/run_add_to_cart_animation_provider.h"
#include "reference_screen_fixture.h"
#include "support/uncaught_errors.h"
#include "views/screens/reports/export/veltrix_pdf_export.h"
#include "views/screens/body_reference/body_reference_actions.h"
#include "views/screens/body_reference/body_reference_image_canvas.h"
#include "views/screens/body_reference/body_reference_point_info_popover.h"
#include "views/shell/app_layout/side_icon.h"

using namespace vx::test;
using vx::views::body_reference::BodyReferenceActions;
using vx::views::body_reference::BodyReferenceImageCanvas;
using vx::views::body_reference::BodyReferencePointInfoPopover;

namespace {

// Base for the action tests: it brings the screen to a selected point and gives access to the fake
// print and file services. Each test gets its own fixture, so files, print jobs and the plan do
// not carry over.
class ReferenceActions : public ReferenceScreenTest {
protected:
  // Waits for each stage before the next click, since the point entries exist only once the
  // meridian is open. The final ASSERT leaves only this helper, not the calling test.
  void chooseLu9(QSize size = {1280, 720}) {
    openScreen(size);
    clickAndSettle(QStringLiteral("bodyReference.meridian.LU"),
                   [&] { return isShown(QStringLiteral("bodyReference.point.9")); });
    click(shown(QStringLiteral("bodyReference.point.9")));
    ASSERT_TRUE(settleOnPoint(QStringLiteral("LU 9")));
  }
  // The page frame's fly-to-plan animation, ending at once.
  void registerFlight() {
    container->notifier(vx::providers::runAddToCartAnimationProvider)
        .set(std::make_shared<const vx::providers::AddToCartAnimation>(
            [](const QString&) -> QCoro::Task<> { co_return; }));
  }
  BodyReferenceActions* bar() { return shown<BodyReferenceActions>(QStringLiteral("bodyReference.actions")); }
  // The cast is unchecked, so it holds only while the fixture's services are built from the fakes.
  // The same goes for the file selection below.
  vx::platform::fakes::FakePrinting& printer() {
    return *static_cast<vx::platform::fakes::FakePrinting*>(services->printing());
  }
  vx::platform::fakes::FakeFileSelection& files() {
    return *static_cast<vx::platform::fakes::FakeFileSelection*>(services->fileSelection());
  }
  // The PDF and print buttons appear only after the printer icon is clicked, so this has to run
  // before either of them is used.
  void openPrintRow() {
    clickAndSettle(QStringLiteral("bodyReference.actions.printer"),
                   [&] { return isShown(QStringLiteral("bodyReference.print.pdf")); });
  }
  // Removed with its contents when the fixture goes, so anything worth looking at later must be
  // copied out during the test.
  QTemporaryDir folder;
};

TEST_F(ReferenceActions, TheBarIsEmptyInChartsAndBeforeAProtocolPoint) {
  // The icons are checked as present first; otherwise their absence in the other tabs would prove
  // nothing.
  chooseLu9();
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.actions.info")));
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.actions.anatomy")));
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.actions.flip")));
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.actions.add")));
  for (const char* tab : {"bodyReference.tab.CHARTS", "bodyReference.tab.PROTOCOLS"}) {
    clickAndSettle(QString::fromLatin1(tab), [&] { return !isShown(QStringLiteral("bodyReference.actions.info")); });
    EXPECT_FALSE(isShown(QStringLiteral("bodyReference.actions.printer"))) << tab;
  }
}

TEST_F(ReferenceActions, AddAndRemoveTodaysPointWithTheirToasts) {
  chooseLu9();
  // Before the page frame hands its animation over, a tap does nothing.
  click(shown(QStringLiteral("bodyReference.actions.add")));
  // The condition never holds, so this waits out its full allowance. Checking the plan straight
  // after the click could pass merely because a late add had not arrived yet.
  settleOnFrames([] { return false; });
  EXPECT_TRUE(plannedPoints().empty());
  registerFlight();
  click(shown(QStringLiteral("bodyReference.actions.add")));
  // Add and remove take each other's place, so the appearance of one button is the signal that the
  // plan has changed and may be read.
  ASSERT_TRUE(settleUntil([&] { return isShown(QStringLiteral("bodyReference.actions.remove")); }));
  EXPECT_EQ(plannedPoints(), std::vector<std::string>{"LU 9"});
  EXPECT_TRUE(toastMessages().contains(QStringLiteral("Point LU 9 added to Today's treatment plan.")));
  EXPECT_TRUE(isShown(QStringLiteral("bodyReference.beginTreatment")));
  screenshot(QStringLiteral("reference_point_planned"));
  click(shown(QStringLiteral("bodyReference.actions.remove")));
  ASSERT_TRUE(settleUntil([&] { return isShown(QStringLiteral("bodyReference.actions.add")); }));
  EXPECT_TRUE(plannedPoints().empty());
  EXPECT_TRUE(toastMessages().contains(QStringLiteral("Point LU 9 removed from Today's treatment plan.")));
}

TEST_F(ReferenceActions, TheDrawerShowsThePointAndCloseHandsItBackAtTheScreensSize) {
  chooseLu9({1920, 1080});
  click(shown(QStringLiteral("bodyReference.actions.info")));
  ASSERT_FALSE(router->stack().empty());
  // The click only pushes a route in this setup. The drawer widget is therefore built by hand
  // below.
  EXPECT_EQ(router->stack().back().location.name, "popover/body-reference-point-info");
  // The drawer over the screen, as the router would lay it.
  auto* drawer = new BodyReferencePointInfoPopover(screenContext(), window.get());
  drawer->setGeometry(window->rect());
  drawer->show();
  // The selection for the drawer's own canvas: half the window wide, 200 less than it high.
  const auto drawerCanvas = drawer->findChild<BodyReferenceImageCanvas*>(QStringLiteral("bodyReference.canvas"));
  ASSERT_NE(drawerCanvas, nullptr);
  // 1920 / 2 = 960 wide and 1080 - 200 = 880 high.
  EXPECT_EQ(drawerCanvas->size(), QSize(960, 880));
  // The square chart is fitted to the shorter edge, 880, and the stored zoom is a percentage, so
  // 200 would mean a factor of 2.
  const double s = 880.0 / chartSide, zoom = lu9Zoom / 100;
  // The point belongs in the middle of the canvas, at x = 480. Its x is mirrored as chartSide -
  // lu9X, then scaled by fit and zoom, and the shift is what remains. Label, transform and loading
  // flag are awaited together because they need not settle in the same frame.
  ASSERT_TRUE(settleUntil([&] {
    return drawer->findChild<QWidget*>(QStringLiteral("pointInfo.label.Location:")) &&
           std::abs(drawerCanvas->viewTransform().dx() - (480 - (chartSide - lu9X) * s * zoom)) < 1e-3 &&
           !container->read(vx::providers::bodyReferenceLoadingProvider);
  })) << drawerCanvas->viewTransform().dx();
  EXPECT_TRUE(isShown(QStringLiteral("bodyReferencePointInfo.heading")));
  EXPECT_TRUE(isShown(QStringLiteral("pointInfo.label.Chinese Name:")));
  EXPECT_TRUE(isShown(QStringLiteral("pointInfo.label.English Name:")));
  EXPECT_TRUE(isShown(QStringLiteral("pointInfo.label.Cautions:")));
  EXPECT_FALSE(isShown(QStringLiteral("pointInfo.label.Indications:")));  // no text, no label
  screenshot(QStringLiteral("reference_drawer"));
  click(shown(QStringLiteral("bodyReferencePointInfo.close")));
  // Closing must recompute the placement for the screen's own canvas: 1920 - 610 = 1310 by 1080 -
  // 106 = 974, so the fit now uses 974 and the centre is (655, 487). With the drawer's 880 still
  // in use, the point would sit off centre.
  const double w = 1920 - 610, h = 1080 - 106, back = std::min(w, h) / chartSide;
  ASSERT_TRUE(settleUntil([&] {
    const QTransform t = shown<BodyReferenceImageCanvas>(QStringLiteral("bodyReference.canvas"))->viewTransform();
    return std::abs(t.dx() - (w / 2 - (chartSide - lu9X) * back * zoom)) < 1e-3 &&
           !container->read(vx::providers::bodyReferenceLoadingProvider);
  }));
  EXPECT_NEAR(shown<BodyReferenceImageCanvas>(QStringLiteral("bodyReference.canvas"))->viewTransform().dy(),
              h / 2 - lu9Y * back * zoom, 1e-3);
  // The test built the drawer, so it also deletes it. This relies on the close click leaving the
  // widget alive.
  delete drawer;
}

TEST_F(ReferenceActions, TheReferencePdfIsSavedAndPrinted) {
  chooseLu9();
  openPrintRow();
  screenshot(QStringLiteral("reference_print_row"));
  ASSERT_TRUE(folder.isValid());
  // Has to be set before the click, since the fake file dialog answers with this path.
  files().nextSave = folder.filePath(QStringLiteral("reference.pdf"));
  click(shown(QStringLiteral("bodyReference.print.pdf")));
  // The file can exist before the export has finished with it, so the busy flag is awaited as
  // well.
  ASSERT_TRUE(settleUntil([&] { return QFile::exists(files().nextSave) && !bar()->busy(); }));
  EXPECT_EQ(files().suggestedNames, QStringList{"Veltrix Reference.pdf"});
  const QString path = files().nextSave;
  // Title, page count and paper size are read by an outside tool, which must be installed where
  // the tests run.
  const QString info = runPdfTool(QStringLiteral("pdfinfo"), {path});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Veltrix Reference\\n"))))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
  const QString text = pdf_tools::text(path).simplified();
  EXPECT_TRUE(text.contains(QStringLiteral("LU 9: Taiyuan (Source point of LU)"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Location:"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1"))) << text.toStdString();
  for (const QString& font : pdfFontNames(path, 1, 1))
    EXPECT_TRUE(font.startsWith(QStringLiteral("Inter"))) << font.toStdString();
  // Exactly one picture, and square at 700 by 700 pixels, whatever the shape of the canvas on
  // screen.
  const auto images = pdfImageList(path);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].width, 700);
  EXPECT_EQ(images[0].height, 700);
  // Copies the document out of the temporary folder and renders its page next to the copy, so both
  // can be looked at after the run.
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QString kept = pdf_tools::keep(written.readAll(), QStringLiteral("reference_lu9"));
  pdf_tools::render(kept, 1, 72).save(QFileInfo(kept).dir().filePath(QStringLiteral("reference_lu9_page1.png")));

  // The print row is still open from the save. The job list must then hold a single entry, which
  // also shows that saving sent nothing to the printer.
  click(shown(QStringLiteral("bodyReference.print.print")));
  ASSERT_TRUE(settleUntil([&] { return printer().jobNames.size() == 1 && !bar()->busy(); }));
  EXPECT_EQ(printer().jobNames, QStringList{"Veltrix Reference"});
}

TEST_F(ReferenceActions, AFailedExportClearsTheBusyFlagAndReachesTheErrorHandler) {
  chooseLu9();
  openPrintRow();
  // A frame of the same id whose content fails to build.
  QObject owner;
  // Registered once the screen is up, so that this builder is the one found under the id. The
  // owner is a local object and has to outlive the export.
  const auto delegate = container->read(vx::providers::bodyReferenceExportDelegateProvider);
  vx::pdf::registerPdfFrame(*delegate, QStringLiteral("reference-pdf"), &owner,
                            [](std::shared_ptr<vx::pdf::VeltrixExportInstance>) -> QCoro::Task<vx::pdf::NodePtr> {
                              // The co_return after the throw is never reached, but it makes the
                              // lambda a coroutine. The exception is then carried by the task and
                              // surfaces where the export awaits it, as a real layout failure
                              // would.
                              throw std::runtime_error("layout failed");
                              co_return vx::pdf::NodePtr();
                            });
  // Must exist before the click, or the error would reach the handler with nobody collecting it.
  CapturedErrors errors;
  click(shown(QStringLiteral("bodyReference.print.pdf")));
  ASSERT_TRUE(settleUntil([&] { return !errors.errors.empty(); }));
  EXPECT_EQ(describe(errors.errors.front()), "layout failed");
  // Checked without another wait: by the time the error is reported, both the bar and the button's
  // spinner must already be reset.
  EXPECT_FALSE(bar()->busy());
  EXPECT_FALSE(shown<vx::views::SideIcon>(QStringLiteral("bodyReference.print.pdf"))->loading());
}

}  // namespace
