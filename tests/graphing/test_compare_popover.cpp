/*
 * Exercises the pop-over that compares a patient's exams: choosing them in the list, showing them
 * side by side in each graph type, and printing or mailing the result. `openCompare` puts the
 * pop-over over the graphing screen and returns after the first selection stands; tests then click
 * its boxes and buttons or call its methods directly. Exports run asynchronously, so `exportBusy`
 * is what the tests wait on, and the result is read from the fake printer or from the mail dialog
 * opened in the window. The pop-over is built on the screen's context and is therefore deleted
 * before the screen.
 */
#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QTest>

#include "graphing_fixture.h"
#include "platform/platform_services.h"
#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/graphing_current_type_provider.h"
#include "providers/route_names.h"
#include "views/router/route_table.h"
#include "views/screens/patient/graph/popovers/compare_popover.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_checkbox_field.h"
#include "views/shared/overlays/modal_host.h"
#include "data_layer/cloud/cloud_access.h"
#include "views/screens/drawers/send_report_email_popover.h"

namespace vx::test {
namespace {

using views::popovers::ComparePopover;

class ComparePopoverTest : public GraphingTest {
protected:
  // The graphing screen on the newest exam, the pop-over over it with `ids` from its route, and
  // the opening run (the analyses and the first selection).
  ComparePopover* openCompare(QStringList ids = {}, QSize size = {1280, 720}) {
    openScreen("none", size);
    // Some tests call `openCompare` several times in one window; the host belongs to the window
    // and is made only for the first of them.
    if (!window->findChild<views::ModalHost*>()) {
      auto* host = new views::ModalHost(new QWidget(window.get()), window.get());
      host->setGeometry(window->rect());
      host->show();
    }
    // The test builds the pop-over itself, but the route is pushed all the same, so that leaving
    // the pop-over has an entry to pop.
    router->pushNamed(routes::compare);
    popover = new ComparePopover(screenContext(), std::move(ids), window.get());
    popover->setGeometry(window->rect());
    popover->show();
    popover->raise();
    // EXPECT and not ASSERT, because this function returns a value. Analyses and selection are
    // both waited for, as clicks on the boxes need the list to be filled.
    EXPECT_TRUE(settleUntil([&] {
      const auto* state = popover->listState();
      return state && !state->analyses.empty() && !state->selectedIds.isEmpty();
    }));
    return popover;
  }
  QStringList selected() const { return popover->listState()->selectedIds; }
  // The compared exams, top to bottom.
  QStringList comparedIds() {
    // The order is the one in which `findChildren` meets the blocks; their positions are not read.
    // Hidden blocks are left out, and "compare.block.7" gives "7".
    QStringList ids;
    for (auto* block : popover->findChildren<QWidget*>()) {
      const QString name = block->objectName();
      if (name.startsWith("compare.block.") && block->isVisible()) ids << name.mid(QString("compare.block.").size());
    }
    return ids;
  }
  // Returns null without failing the test, since some tests expect the button not to show. `press`
  // is the variant that fails.
  QWidget* shownButton(const QString& name) {
    for (auto* b : popover->findChildren<views::AppButton*>(name))
      if (b->isVisible()) return b;
    return nullptr;
  }
  void press(const QString& name) {
    QWidget* button = shownButton(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    click(button);
    settle();
  }
  QAbstractButton* box(const std::string& id) {
    return find<views::AppCheckboxField>(popover, QString::fromStdString("compare.check." + id))->checkbox();
  }
  // The cast is unchecked and holds only while the fake platform services are installed.
  platform::fakes::FakePrinting& printer() {
    return *static_cast<platform::fakes::FakePrinting*>(platform::services()->printing());
  }
  // The pop-over goes first, while the screen and container it was built on still stand. If it is
  // gone already, the QPointer is null and the delete does nothing.
  void TearDown() override {
    delete popover.data();
    GraphingTest::TearDown();
  }
  QPointer<ComparePopover> popover;
};

TEST(CompareRouteTest, TheExamsParameterKeepsTrimmedNonEmptyIds) {
  EXPECT_EQ(views::compareExamIds(QString(" a, ,b")), QStringList({"a", "b"}));
  EXPECT_TRUE(views::compareExamIds(std::nullopt).isEmpty());
}

TEST(CompareRouteTest, ThePanelIs1800FromAWindowOf2000AndElse90Percent) {
  // The panel touches the right and bottom edges: 200 + 1800 = 2000 and 60 + 1140 = 1200. The two
  // width rules meet here, as 90 percent of 2000 is 1800 too; at 1600 they give 1440.
  EXPECT_EQ(ComparePopover::placement(QSize(2000, 1200)), QRect(200, 60, 1800, 1140));
  EXPECT_EQ(ComparePopover::placement(QSize(1600, 900)).width(), 1440);
}

TEST_F(ComparePopoverTest, OneExamIsTickedAndCompareNeverShows) {
  openCompare();
  EXPECT_EQ(selected(), QStringList({QString::fromStdString(examId)}));
  EXPECT_TRUE(box(examId)->isChecked());
  EXPECT_FALSE(popover->listState()->comparing);
  EXPECT_EQ(shownButton("compare.compare"), nullptr);
  harness.expectEveryFocusableNamed(popover);
}

TEST_F(ComparePopoverTest, RouteIdsOpenTheComparisonOnlyWhenTwoOrMoreDistinctListedIdsRemain) {
  seedOlderExams();
  const QString newest = QString::fromStdString(examId);
  // `olderIds` runs from the oldest, so index 0 is the oldest exam and index 1 the middle one.
  const QString older = QString::fromStdString(olderIds[0]);
  const QString middle = QString::fromStdString(olderIds[1]);
  struct Case {
    const char* what;
    QStringList ids;
    bool comparing;
    QStringList shown;  // the compared exams, or the selection of the list
  };
  // The ids of the route do not set the order: given oldest first, they are shown newest first.
  // When fewer than two distinct known ids remain they are dropped altogether, so even the one
  // valid id is not ticked and the newest exam is.
  const std::vector<Case> cases = {
      {"two valid ids, oldest first", {older, middle}, true, {middle, older}},
      {"one valid id", {older}, false, {newest}},
      {"one id twice", {older, older}, false, {newest}},
      {"an unknown id beside a valid one", {older, "unknown"}, false, {newest}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openCompare(c.ids);
    EXPECT_EQ(popover->listState()->comparing, c.comparing);
    EXPECT_EQ(c.comparing ? comparedIds() : selected(), c.shown);
    // Both go before the next case so that it starts from a fresh screen, the pop-over before the
    // screen it stands on.
    delete popover.data();
    delete screen.data();
  }
}

TEST_F(ComparePopoverTest, TickedInAnyOrderTheExamsAreComparedNewestFirst) {
  seedOlderExams();
  openCompare();
  click(box(examId));  // the newest, ticked on opening, off again
  ASSERT_TRUE(selected().isEmpty());
  EXPECT_EQ(shownButton("compare.compare"), nullptr);
  // Ticked as oldest, newest, middle. The expected order of newest, middle, oldest is neither this
  // one nor its reverse, so only sorting can give it.
  for (const std::string& id : {olderIds[0], examId, olderIds[1]}) click(box(id));
  EXPECT_EQ(selected().size(), 3);
  press("compare.compare");
  ASSERT_TRUE(popover->listState()->comparing);
  EXPECT_EQ(comparedIds(), QStringList({QString::fromStdString(examId), QString::fromStdString(olderIds[1]),
                                        QString::fromStdString(olderIds[0])}));
  // COMPARE again: back to the list with the selection kept.
  press("compare.compare");
  EXPECT_FALSE(popover->listState()->comparing);
  EXPECT_EQ(selected().size(), 3);
  EXPECT_TRUE(box(olderIds[0])->isChecked());
}

TEST_F(ComparePopoverTest, ATapOnARowTogglesItOnceAndItsBoxFollows) {
  seedOlderExams();
  openCompare();
  const QString id = QString::fromStdString(olderIds[1]);
  QWidget* row = find(popover, "compare.row." + id);
  // A point near the right end of the row. The click is sent to the row widget itself, so it is
  // the row's handling that changes the tick, and a toggle done twice would leave the selection as
  // it was.
  const QPoint onInfo(row->width() - 20, row->height() / 2);
  QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, onInfo);
  settle();
  EXPECT_EQ(selected(), QStringList({QString::fromStdString(examId), id}));
  EXPECT_TRUE(box(olderIds[1])->isChecked());
  QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, onInfo);
  settle();
  EXPECT_EQ(selected(), QStringList({QString::fromStdString(examId)}));
  EXPECT_FALSE(box(olderIds[1])->isChecked());
}

TEST_F(ComparePopoverTest, AStoredBellModeDrawsTheBellAndAChosenModeIsStoredSilently) {
  seedOlderExams();
  // Has to be set before the screen opens, since `openScreen` seeds the settings from this map.
  preferenceValues["default_orb_graph_mode"] = "bell";
  openCompare({QString::fromStdString(examId), QString::fromStdString(olderIds[0])});
  EXPECT_EQ(popover->listState()->orbMode, graph::OrbGraphMode::bell);
  popover->chooseGraphType("O.R.B.");
  settle();
  // The widget's name carries mode and exam, so finding it proves that the bell was drawn for this
  // exam.
  EXPECT_NE(popover->findChild<QWidget*>(QString::fromStdString("graph-orb bell-" + examId)), nullptr);
  // Counted from here, so that earlier PATCH requests do not matter.
  const std::size_t patches = sent("PATCH").size();
  popover->chooseOrbMode(graph::OrbGraphMode::simple);
  ASSERT_TRUE(settleUntil([&] { return sent("PATCH").size() == patches + 1; }));
  EXPECT_NE(sent("PATCH").back().body.find("\"simple\""), std::string::npos) << sent("PATCH").back().body;
  EXPECT_NE(popover->findChild<QWidget*>(QString::fromStdString("graph-orb simple-" + examId)), nullptr);
  EXPECT_EQ(popover->listState()->graphType, "O.R.B.");  // the silent store keeps the list state
}

TEST_F(ComparePopoverTest, ATapOnAComparedOrbGraphOpensThatExamInThatTypeOnTheGraphingScreen) {
  seedOlderExams();
  openCompare({QString::fromStdString(examId), QString::fromStdString(olderIds[0])});
  popover->chooseGraphType("O.R.B.");
  settle();
  // The tap has three effects checked below: the graph type, the application's current exam, and
  // one route less on the stack.
  const std::size_t depth = router->stack().size();
  click(find(popover, QString::fromStdString("compare.block." + olderIds[0])));
  EXPECT_EQ(container->read(providers::graphingCurrentTypeProvider), "O.R.B.");
  EXPECT_EQ(container->read(providers::currentExamIdProvider), QString::fromStdString(olderIds[0]));
  EXPECT_EQ(router->stack().size(), depth - 1);
}

TEST_F(ComparePopoverTest, PrintTwiceQuicklyPrintsOnceAndAFailedExportLeavesPrintWorking) {
  seedOlderExams();
  openCompare({QString::fromStdString(examId), QString::fromStdString(olderIds[0])});
  printer().printed.clear();
  // Both calls run without a turn of the event loop between them, so the second one meets the
  // export of the first.
  popover->print();
  popover->print();
  ASSERT_TRUE(settleUntil([&] { return !popover->exportBusy(); }));
  EXPECT_EQ(printer().printed.size(), 1);
  EXPECT_EQ(printer().jobNames.value(0), "Veltrix Compare");

  // Nothing left to export: the failure shows and the flag clears.
  popover->toggleSelected(QString::fromStdString(examId), false);
  // With these two out the selection is empty. The third exam, not selected so far, is brought in
  // by the same call further down.
  popover->toggleSelected(QString::fromStdString(olderIds[0]), false);
  popover->print();
  ASSERT_TRUE(settleUntil([&] { return toastMessages().contains("No children found"); }));
  EXPECT_FALSE(popover->exportBusy());
  popover->toggleSelected(QString::fromStdString(olderIds[1]), false);
  popover->print();
  // Two in total: the first document and this one. The failed export in between printed nothing.
  ASSERT_TRUE(settleUntil([&] { return printer().printed.size() == 2; }));
}

TEST_F(ComparePopoverTest, EmailOpensTheMailDialogWithTheComparisonsPdf) {
  seedOlderExams();
  openCompare({QString::fromStdString(examId), QString::fromStdString(olderIds[0])});
  press("compare.email");
  ASSERT_TRUE(settleUntil([&] { return !popover->exportBusy(); }));
  settle();
  const auto dialogs = window->findChildren<views::SendReportEmailPopover*>();
  ASSERT_EQ(dialogs.size(), 1);
  EXPECT_EQ(dialogs[0]->report().type, "compare");
  // The report travels as Base64 text; decoded, a PDF file begins with "%PDF".
  EXPECT_TRUE(QByteArray::fromBase64(dialogs[0]->report().base64Report.toLatin1()).startsWith("%PDF"));
}

TEST_F(ComparePopoverTest, EmailPressedAgainDuringAnExportSendsOneComparison) {
  seedOlderExams();
  openCompare({QString::fromStdString(examId), QString::fromStdString(olderIds[0])});
  popover->email();
  // Shows that the export is still running; otherwise the next two calls would not test being
  // refused.
  ASSERT_TRUE(popover->exportBusy());
  popover->email();
  popover->print();
  ASSERT_TRUE(settleUntil([&] { return !popover->exportBusy(); }));
  settle();
  EXPECT_EQ(window->findChildren<views::SendReportEmailPopover*>().size(), 1);
  // The print was asked for during the mail export, so it is dropped and not queued: no job
  // follows once the export ends.
  EXPECT_TRUE(printer().printed.isEmpty());
}

TEST_F(ComparePopoverTest, ClosedDuringAnExportNeitherPrintsNorOpensTheMailDialog) {
  seedOlderExams();
  openCompare({QString::fromStdString(examId), QString::fromStdString(olderIds[0])});
  printer().printed.clear();
  popover->print();
  // The closing has to fall into a running export, or the test would prove nothing.
  ASSERT_TRUE(popover->exportBusy());
  popover->closePopover();
  settleUntil([&] { return !popover->exportBusy(); });
  // Gives a late result the chance to print or to open the dialog before both are checked to be
  // absent.
  settle();
  EXPECT_TRUE(printer().printed.isEmpty());
  EXPECT_TRUE(window->findChildren<views::SendReportEmailPopover*>().isEmpty());
}

TEST_F(ComparePopoverTest, AFailedGenderSaveInTheComparisonPutsTheGenderBackAndSaysWhy) {
  {  // the patient's graphs take a gender
    // Changed in the service's store before the screen opens, so the application loads the patient
    // with these values. `update` writes the changed record back.
    auto record = standin->store().find("api/v1", "patients", patientId);
    record->attributes["show_gender_options"] = "Y";
    record->attributes["gender_selection_on_graphs"] = "Y";
    standin->store().update(*record);
  }
  seedOlderExams();
  openCompare({QString::fromStdString(examId), QString::fromStdString(olderIds[0])});
  auto* track = find<QAbstractButton>(popover, "compare.gender.track");
  ASSERT_TRUE(track->isChecked());  // "F"
  // Holds the patient from before the click, for comparison after the save has failed.
  const auto before = container->read(providers::currentPatientProvider);
  // One scripted step: the save of this patient is answered with a server error.
  standin->scriptFaults("PATCH", "/api/v1/patients/" + patientId,
                        {standin::FaultStep::reply(500, R"({"message":"Server Error"})")});
  click(track);
  ASSERT_TRUE(settleUntil([&] { return !toastMessages().isEmpty(); }));
  // The change of gender can take the comparison down for a while, so wait until it stands again
  // before looking for the switch.
  settleUntil([&] { return popover->listState() && popover->listState()->comparing; });
  EXPECT_EQ(container->read(providers::currentPatientProvider)->effectiveGender(), before->effectiveGender());
  // Looked up again, because the switch clicked above may have been replaced.
  EXPECT_TRUE(find<QAbstractButton>(popover, "compare.gender.track")->isChecked());
}

// The comparison of two exams printed in each graph type: A4 pages titled "Veltrix Compare" with
// each exam's caption and the page count; each document written into the build's
// screens/graphing folder.
TEST_F(ComparePopoverTest, TheComparisonPrintsOnA4WithTheCaptionsInEveryGraphType) {
  seedOlderExams();
  openCompare({QString::fromStdString(examId), QString::fromStdString(olderIds[0])});
  // The exams are listed newest first. Index 0 is the newest and index 2 the oldest, which are the
  // two compared here.
  const QString caption = ComparePopover::caption(*popover->exams().at(0));
  EXPECT_TRUE(caption.endsWith(" - Source Points")) << caption.toStdString();
  // Creates the missing parent folders too; without the folder the file below could not be opened.
  QDir().mkpath(VX_SCREENS_DIR "/graphing");
  for (const QString type :
       {"Baseline", "Yin/Yang", "Horary", "Five Elements", "Ratios", "Musculoskeletal", "O.R.B."}) {
    SCOPED_TRACE(type.toStdString());
    popover->chooseGraphType(type);
    settle();
    // Emptied for each type, so that printed[0] is the document of this type.
    printer().printed.clear();
    popover->print();
    ASSERT_TRUE(settleUntil([&] { return !popover->exportBusy(); }));
    ASSERT_EQ(printer().printed.size(), 1);
    const QByteArray bytes = printer().printed[0];
    // A slash would name a folder, so it is removed along with spaces and dots: "Yin/Yang" is
    // written to compare_YinYang.pdf and "O.R.B." to compare_ORB.pdf.
    QFile out(
        QString(VX_SCREENS_DIR "/graphing/compare_%1.pdf").arg(QString(type).remove('/').remove(' ').remove('.')));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Declared after the buffer and so destroyed before it: the document reads from the buffer and
    // must not outlive it.
    QPdfDocument document;
    document.load(&buffer);
    ASSERT_GE(document.pageCount(), 1);
    // A4 is 210 by 297 mm, which is 595.28 by 841.89 points at 72 to the inch; half a point is
    // allowed for rounding.
    EXPECT_NEAR(document.pagePointSize(0).width(), 595.28, 0.5);
    EXPECT_NEAR(document.pagePointSize(0).height(), 841.89, 0.5);
    EXPECT_EQ(document.metaData(QPdfDocument::MetaDataField::Title).toString(), "Veltrix Compare");
    QString text;
    // Text of every page, because the second exam's caption may stand on a later one.
    for (int page = 0; page < document.pageCount(); ++page) text += document.getAllText(page).text() + "\n";
    EXPECT_TRUE(text.contains(caption)) << text.toStdString();
    EXPECT_TRUE(text.contains(ComparePopover::caption(*popover->exams().at(2)))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString("Page 1 of %1").arg(document.pageCount()))) << text.toStdString();
  }
}

// The list and the comparisons at the three window sizes, written into the build's
// screens/graphing folder; every control named in each.
TEST_F(ComparePopoverTest, Screenshots) {
  seedOlderExams();
  // The 2000 px window gets the panel of 1800 px, the other two get 90 percent of their width.
  for (const QSize size : {QSize(1280, 720), QSize(2000, 1200), QSize(840, 699)}) {
    openCompare({}, size);
    // The second tick beside the newest exam; the compare button pressed below needs two.
    click(box(olderIds[1]));
    // The shade's fade and the panel's slide run out on virtual time.
    harness.advance(std::chrono::milliseconds(500));
    harness.settleWorkers();
    settle();
    // Checks the whole window, so the screen under the pop-over is included.
    harness.expectEveryFocusableNamed(window.get());
    harness.screenshot(window.get(), "graphing", "compare_list");
    press("compare.compare");
    for (const QString type : {"Baseline", "Horary", "Musculoskeletal", "O.R.B."}) {
      popover->chooseGraphType(type);
      harness.advance(std::chrono::milliseconds(500));
      harness.settleWorkers();
      settle();
      harness.expectEveryFocusableNamed(window.get());
      harness.screenshot(window.get(), "graphing", "compare_" + QString(type).remove('.').toLower());
    }
    // The next size opens a new screen and pop-over, so both of this turn are removed, in the same
    // order as in the teardown.
    delete popover.data();
    delete screen.data();
  }
}

}  // namespace
}  // namespace vx::test
