// The patients table against the stand-in: its pages and where they end, the sort cycle and the
// restart at page 1, the cells of hidden personal data and of missing values, the highlight of the
// open patient through a refresh, a failed first page with its retry, the row gestures (a new exam
// from its cell among them) and the move-graph mode.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "patients_fixture.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/graphing_opened_on_provider.h"
#include "views/router/router_view.h"
#include "providers/patient_search_provider.h"
#include "providers/patient_search_query_provider.h"
#include "utils/app_state_globals.h"
#include "utils/constants/colors.h"
#include "views/screens/patient/search/patients_table.h"
#include "views/shared/alerts/app_alert_dialog.h"
#include "views/shared/images/patient_avatar_widget.h"
#include "views/shared/text/app_text.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;
using standin::FaultStep;

namespace {

// Works on one table at a time: open() sets `table`, and click(), doubleClick(), cellRect(),
// sortButton() and rowOf() use it unchecked, so a test must call open() first. Patients, settings
// and faults that the first page should see have to be put before open() as well, since it waits
// for that page.
class PatientsTableTest : public PatientsScreenTest {
protected:
  PatientsTable* open(PatientsTableMode mode = PatientsTableMode::standard, std::optional<QString> excluded = {},
                      std::function<void(const Patient&)> onSelected = {}) {
    table = new PatientsTable(context, mode, excluded, std::move(onSelected));
    place(table);
    // An error ends the wait just as a loaded page does, so a test can open a table whose first
    // load fails. The check is an EXPECT because the ASSERT macros of gtest return without a value
    // and cannot stand in a function that returns a pointer.
    EXPECT_TRUE(settleUntil([&] { return table->model()->firstPageLoaded() || table->model()->error(); }));
    return table;
  }
  // Counting from 100 keeps the names equally long for up to 900 patients, so they sort as text in
  // the order they were put: a count of 25 gives Pat100 to Pat124.
  void putMany(int count) {
    for (int i = 0; i < count; ++i) putPatient("Pat" + std::to_string(100 + i), "Many");
  }
  // The list is returned by value, so a test that waits for new requests must call this again and
  // compare sizes; a list taken earlier does not grow.
  std::vector<std::string> pageTargets() const { return gets("/api/v1/patients"); }
  // visualRect() answers in viewport coordinates, which is why the mouse events below are sent to
  // viewport() and not to the view.
  QRect cellRect(int row, int column) const { return table->view()->visualRect(table->model()->index(row, column)); }
  void click(int row, int column) {
    QTest::mouseClick(table->view()->viewport(), Qt::LeftButton, {}, cellRect(row, column).center());
  }
  // A double tap as the mouse gives it: a click, then the second press as a double click.
  void doubleClick(int row, int column) {
    click(row, column);
    // The rectangle is asked for again after the first click, so the second press follows the cell
    // if that click moved it.
    QTest::mouseDClick(table->view()->viewport(), Qt::LeftButton, {}, cellRect(row, column).center());
    processEvents();
  }
  static void processEvents() { QCoreApplication::processEvents(); }
  QPushButton* sortButton(const QString& key) { return find<QPushButton>(table, "patientsTable.sort." + key); }
  // Searches the loaded rows only and gives -1 when none has the id. Tests use it instead of fixed
  // row numbers because the order of rows comes from the reply, not from the order in which
  // patients were put.
  int rowOf(const std::string& id) const {
    for (int r = 0; r < table->model()->rowCount(); ++r)
      if (table->model()->patientAt(r)->id == QString::fromStdString(id)) return r;
    return -1;
  }

  PatientsTable* table = nullptr;
};

// The target is decoded first, so "page%5Bsize%5D=20" is found as "page[size]=20". The match is a
// plain substring: "sort=first_name" is not found in "sort=-first_name" because of the minus,
// while a param ending in "=" is found whatever value follows it.
bool hasParam(const std::string& target, const std::string& param) {
  return QUrl::fromPercentEncoding(QByteArray::fromStdString(target)).toStdString().find(param) != std::string::npos;
}

}  // namespace

TEST_F(PatientsTableTest, AFullPageAsksForTheNextNearTheEndAndAShortPageEndsTheList) {
  // With a page size of 20, 25 patients make one full page and a second one of 5, which covers
  // both the "ask for more" and the "list has ended" case.
  putMany(25);
  open();
  ASSERT_EQ(table->model()->rowCount(), 20);
  ASSERT_EQ(pageTargets().size(), 1u);
  EXPECT_TRUE(hasParam(pageTargets()[0], "page[size]=20"));
  EXPECT_TRUE(hasParam(pageTargets()[0], "sort=-last_opened_at"));
  EXPECT_TRUE(hasParam(pageTargets()[0], "filter[name_search]="));

  // Only the scroll changes between the two counts, so the growth from 20 to 25 rows comes from
  // nearing the end of the list.
  table->view()->scrollToBottom();
  ASSERT_TRUE(settleUntil([&] { return table->model()->rowCount() == 25; }));
  ASSERT_EQ(pageTargets().size(), 2u);
  EXPECT_TRUE(hasParam(pageTargets()[1], "page[number]=2"));

  // Five rows are fewer than the page size: nothing more is asked for.
  table->view()->scrollToBottom();
  // The test clock is moved on before settling so that work held back by a short delay falls due
  // as well; a count read at once would prove nothing about a late request.
  clock.advance(std::chrono::seconds(1));
  harness.settle();  // a request it sent would be answered by now
  EXPECT_EQ(pageTargets().size(), 2u);
  // An empty next page key is how the model marks the end of the list.
  EXPECT_FALSE(table->model()->nextPageKey());
}

TEST_F(PatientsTableTest, ARefreshAnnouncesItsFetchOnceTheRowsAreReset) {
  putMany(3);
  open();
  PatientsTableModel* model = table->model();
  // True only between modelAboutToBeReset and modelReset, so each announcement can record whether
  // it came in the middle of a reset.
  bool resetting = false;
  struct Seen {
    bool duringReset;
    bool fetching;
    int rows;
  };
  std::vector<Seen> seen;
  QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, table, [&] { resetting = true; });
  QObject::connect(model, &QAbstractItemModel::modelReset, table, [&] { resetting = false; });
  // Row count and fetching state are copied at the moment of the signal. Reading the model after
  // the refresh would show only its last state, not what a listener saw.
  QObject::connect(model, &PatientsTableModel::listStateChanged, table, [&] {
    seen.push_back({resetting, model->isFetching(), model->rowCount()});
  });
  model->refresh();
  // Nothing is waited for between refresh() and this check, so the first announcement has to come
  // from within the call itself. It must already report the fetch and the emptied rows: fetching
  // true, 0 rows.
  ASSERT_FALSE(seen.empty());
  for (const Seen& s : seen) EXPECT_FALSE(s.duringReset) << "a listener must not read a model being reset";
  EXPECT_TRUE(seen.front().fetching);
  EXPECT_EQ(seen.front().rows, 0);
  // Both conditions are needed: the rows may be back while the model still counts as fetching, and
  // the last announcement checked below must be the one that ends the fetch.
  ASSERT_TRUE(settleUntil([&] { return model->rowCount() == 3 && !model->isFetching(); }));
  EXPECT_FALSE(seen.back().fetching) << "the page that came back is announced";
  EXPECT_EQ(seen.back().rows, 3);
}

TEST_F(PatientsTableTest, TheNameTitleCyclesAscendingDescendingAndDefaultEachFromPageOne) {
  putMany(3);
  open();
  // The order of the steps matters, because each click continues from the sort left by the one
  // before: default to ascending, ascending to descending, descending back to the default
  // "-last_opened_at".
  const struct {
    std::string sort;
    QString title;
    bool bold;
  } steps[] = {
      {"sort=first_name", "Name ▲ ", true},
      {"sort=-first_name", "Name  ▼", true},
      {"sort=-last_opened_at", "Name  ", false},
  };
  for (const auto& step : steps) {
    // The three rows are there before the click too, so waiting for the row count alone would
    // succeed at once. The request count taken here makes the wait demand a new fetch.
    const std::size_t before = pageTargets().size();
    sortButton("first_name")->click();
    ASSERT_TRUE(settleUntil([&] { return pageTargets().size() > before && table->model()->rowCount() == 3; }));
    const std::string target = pageTargets().back();
    EXPECT_TRUE(hasParam(target, step.sort)) << target;
    EXPECT_TRUE(hasParam(target, "page[number]=1")) << target;
    EXPECT_EQ(sortButton("first_name")->text(), step.title);
    EXPECT_EQ(sortButton("first_name")->font().bold(), step.bold);
  }
  // Tapping another column does not carry on the cycle of the current one: going from "first_name"
  // to "dob" starts at "dob", ascending, without a minus.
  EXPECT_EQ(nextSortColumn("dob", "first_name"), "dob");
}

TEST_F(PatientsTableTest, HiddenPersonalDataShowsTheNicknameAndAgeAndItsEditWarns) {
  // Three records cover the cases: one with a nickname, whose personal data is hidden, one with
  // the optional values missing, and one with all of them filled.
  const std::string hidden =
      putPatient("Secret", "Name", Json{{"anonymous_nickname", "Blue Fox"}, {"dob", "1990-01-01T00:00:00.000000Z"}});
  const std::string bare = putPatient("Bare", "Record", Json{{"dob", nullptr}});
  const std::string full = putPatient("Full", "Record",
                                      Json{{"dob", "1980-03-04T00:00:00.000000Z"},
                                           {"patient_id", "<b>X-1</b>"},
                                           {"custom", "Gold"},
                                           {"last_opened_at", "2024-05-06T07:08:00.000000Z"}});
  // The exam refers to the full record through patient_uuid, which is what makes its graphs cell
  // "1" while the bare record shows "0".
  standin->put("api/v1", "exams", Json{{"patient_uuid", full}});
  open();
  auto* model = table->model();
  const int h = rowOf(hidden), b = rowOf(bare), f = rowOf(full);
  ASSERT_GE(h, 0);
  const Patient& hiddenPatient = *model->patientAt(h);
  EXPECT_EQ(model->data(model->index(h, PatientsTableModel::name), Qt::DisplayRole), "Blue Fox");
  // The expected age is asked from the record and not written as a number, so the test holds in
  // any year.
  EXPECT_EQ(model->data(model->index(h, PatientsTableModel::birthdate), Qt::DisplayRole),
            "Age: " + QString::number(hiddenPatient.age()));
  // Missing values give an empty string in these four columns, not a placeholder. The graphs
  // column checked next is the exception: no exams is a real count and shows "0".
  for (int column : {PatientsTableModel::birthdate, PatientsTableModel::lastEdit, PatientsTableModel::patientId,
                     PatientsTableModel::custom})
    EXPECT_EQ(model->data(model->index(b, column), Qt::DisplayRole), QString()) << column;
  EXPECT_EQ(model->data(model->index(b, PatientsTableModel::graphs), Qt::DisplayRole), "0");
  EXPECT_EQ(model->data(model->index(f, PatientsTableModel::birthdate), Qt::DisplayRole), "1980-03-04");
  EXPECT_EQ(model->data(model->index(f, PatientsTableModel::lastEdit), Qt::DisplayRole), "2024-05-06 at 07:08");
  EXPECT_EQ(model->data(model->index(f, PatientsTableModel::graphs), Qt::DisplayRole), "1");
  // The model hands out the id with its tags untouched; it neither strips nor escapes them.
  EXPECT_EQ(model->data(model->index(f, PatientsTableModel::patientId), Qt::DisplayRole), "<b>X-1</b>");
  EXPECT_EQ(find<QPushButton>(table, "patientsTable.sort.custom")->text(), "Insurance  ");

  // For a hidden record the edit cell must stop at the warning: no patient becomes the current one
  // and the router stack keeps its single entry.
  click(h, PatientsTableModel::edit);
  ASSERT_TRUE(topAlert());
  EXPECT_EQ(topAlert()->titleView()->text(), "Protected Health Information Hidden");
  EXPECT_FALSE(container->read(providers::currentPatientProvider)->id);
  EXPECT_EQ(router.stack().size(), 1);

  topAlert()->cancelButton()->click();
  // The same cell on a record without a nickname goes straight to the form and makes that patient
  // current, which shows that the warning depends on the record and not on the column.
  click(f, PatientsTableModel::edit);
  EXPECT_EQ(container->read(providers::currentPatientProvider)->id, QString::fromStdString(full));
  EXPECT_EQ(currentRoute(), "patient-form");
}

TEST_F(PatientsTableTest, TheOpenPatientStaysHighlightedWhenANewCountRestartsTheList) {
  putMany(2);
  open();
  click(1, PatientsTableModel::name);
  // The id is remembered because the row number loses its meaning once the list restarts.
  const QString chosen = *table->model()->patientAt(1)->id;
  EXPECT_EQ(container->read(providers::currentPatientProvider)->id, chosen);
  processEvents();
  auto background = [&](int row) {
    return table->model()->data(table->model()->index(row, 0), Qt::BackgroundRole).value<QColor>();
  };
  // The expected colour goes through the same setAlphaF(0.5) step on a QColor, so it can be
  // compared for exact equality without rounding a channel by hand.
  QColor highlight = secondaryColor;
  highlight.setAlphaF(0.5);
  EXPECT_EQ(background(1), highlight);
  EXPECT_NE(background(0), highlight);

  // A reload with the same count keeps the rows; another count restarts at page 1.
  const std::size_t before = pageTargets().size();
  container->invalidate(providers::patientSearchProvider);
  // One GET follows the invalidation, and the count is read again after settling: with the number
  // of patients still 2, nothing further may be asked for.
  ASSERT_TRUE(settleUntil([&] { return pageTargets().size() == before + 1; }));
  harness.settle();  // a request it sent would be answered by now
  EXPECT_EQ(pageTargets().size(), before + 1);
  // The default sort is by last opening, newest first, so this late date aims at the top of the
  // list and may push the chosen patient down. The highlight must follow the id, not row 1.
  putPatient("Newest", "Added", Json{{"last_opened_at", "2030-01-01T00:00:00.000000Z"}});
  container->invalidate(providers::patientSearchProvider);
  // Waiting for the fetch to end as well as for 3 rows keeps the lookup below away from a list
  // that is still changing.
  ASSERT_TRUE(settleUntil([&] { return table->model()->rowCount() == 3 && !table->model()->isFetching(); }));
  const int row = [&] {
    for (int r = 0; r < 3; ++r)
      if (table->model()->patientAt(r)->id == chosen) return r;
    return -1;
  }();
  ASSERT_GE(row, 0);
  processEvents();
  EXPECT_EQ(background(row), highlight);
}

TEST_F(PatientsTableTest, AFailedFirstPageShowsTheErrorAndRetryLoadsIt) {
  putMany(2);
  const FaultStep serverError = FaultStep::reply(500, R"({"message":"Server Error"})", "application/vnd.api+json");
  // Five failures are scripted, not one, so that up to four repeats of the first request would
  // fail too and the table ends in its error state.
  standin->scriptFaults("GET", "/api/v1/patients", std::vector<FaultStep>(5, serverError));
  open();
  ASSERT_TRUE(table->model()->error());
  auto* error = find<QWidget>(table, "patientsTable.error");
  EXPECT_TRUE(error->isVisible());
  // A failed load also leaves zero rows, so this makes sure that it is not presented as an empty
  // patient list.
  EXPECT_FALSE(find<QWidget>(table, "patientsTable.empty")->isVisible());
  auto* text = find<QLabel>(table, "patientsTable.errorText");
  EXPECT_TRUE(text->text().contains("Server Error")) << text->text().toStdString();

  // Faults that were not used up have to go before the retry, or the retry could meet one of them.
  standin->clearFaults();
  find<QPushButton>(table, "patientsTable.retry")->click();
  ASSERT_TRUE(settleUntil([&] { return table->model()->rowCount() == 2; }));
  EXPECT_TRUE(table->view()->isVisible());
  // `error` is the widget found before the retry, so the same widget must have been hidden.
  EXPECT_FALSE(error->isVisible());
}

TEST_F(PatientsTableTest, ADoubleTapOpensThePatientAndRecordsIt) {
  const std::string id = putPatient("Open", "Me");
  open();
  doubleClick(0, PatientsTableModel::name);
  EXPECT_EQ(currentRoute(), "office-visit");
  EXPECT_EQ(container->read(providers::currentSectionProvider), section::patientRecords);
  // The route and the section are checked right after the gesture, but recording the visit is a
  // request of its own and has to be waited for.
  ASSERT_TRUE(settleUntil([&] { return !sent("POST", "/recent-patients").empty(); }));
  EXPECT_EQ(sent("POST", "/recent-patients")[0].jsonBody(), Json({{"patient_uuid", id}}));
}

TEST_F(PatientsTableTest, ANewGraphTapOpensThePatientAndStartsAnExamFromThePatientRecords) {
  // A second patient makes the row matter: the tap must open the patient of its own row, not
  // simply the only one there.
  putPatient("Other", "Patient");
  const std::string id = putPatient("Graph", "Me");
  // Set to a different section beforehand, so that finding patientRecords at the end proves the
  // tap wrote it.
  container->notifier(providers::graphingOpenedOnProvider).set(section::graphing);
  open();
  click(rowOf(id), PatientsTableModel::newGraph);
  EXPECT_EQ(currentRoute(), "new-exam");
  // The route has changed while the stack still holds one entry, so the exam was not piled on top
  // of the search.
  EXPECT_EQ(router.stack().size(), 1);
  ASSERT_TRUE(container->read(providers::currentPatientProvider));
  EXPECT_EQ(container->read(providers::currentPatientProvider)->id, QString::fromStdString(id));
  EXPECT_EQ(container->read(providers::currentSectionProvider), section::newExam);
  EXPECT_EQ(container->read(providers::graphingOpenedOnProvider), section::patientRecords);
  ASSERT_TRUE(settleUntil([&] { return !sent("POST", "/recent-patients").empty(); }));
  EXPECT_EQ(sent("POST", "/recent-patients")[0].jsonBody(), Json({{"patient_uuid", id}}));
}

TEST_F(PatientsTableTest, MoveGraphModeHidesTheOwnerAndHandsOverTheTappedPatient) {
  const std::string owner = putPatient("Owner", "Of Graph");
  const std::string other = putPatient("Other", "Patient");
  QStringList selected;
  open(PatientsTableMode::moveGraph, QString::fromStdString(owner),
       [&](const Patient& p) { selected << p.id.value_or(""); });
  EXPECT_EQ(table->model()->columnCount(), 6);
  EXPECT_FALSE(table->findChild<QPushButton*>("patientsTable.sort.edit"));
  // The owner is hidden in the view but stays in the model. That is why rowOf() still finds it,
  // and row numbers must not be adjusted for the missing line.
  EXPECT_TRUE(table->view()->isRowHidden(rowOf(owner)));
  click(rowOf(other), 0);
  // A single click hands the patient over exactly once. After the double click only the first
  // entry is checked, so the test sets no rule for how often a double tap reports.
  EXPECT_EQ(selected.size(), 1);
  doubleClick(rowOf(other), 0);
  EXPECT_EQ(selected.value(0), QString::fromStdString(other));
  // In this mode a tap only calls the callback: neither the current patient nor the route may
  // change, even on a double tap.
  EXPECT_FALSE(container->read(providers::currentPatientProvider)->id);
  EXPECT_EQ(router.stack().size(), 1);
}

TEST_F(PatientsTableTest, WithPhotosTheNameCellShowsTheAvatarBesideThePlainName) {
  // Clearing the store removes what was there before, settings included, so it must come first.
  // The settings are then put again and exactly two patients are in the list.
  standin->store().clear();
  putSetting("custom_field_name", nullptr);
  putSetting("show_photos_in_patient_list", "true");
  putPatient("<i>Ada</i>", "Lovelace");
  putPatient("Ben", "Okafor");
  open();
  ASSERT_EQ(table->model()->rowCount(), 2);
  // indexWidget() gives null for a cell that the view paints itself, so a non-null result shows
  // that the photo setting put a real widget there.
  QWidget* cell = table->view()->indexWidget(table->model()->index(0, PatientsTableModel::name));
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->findChild<PatientAvatarWidget*>());
  QStringList names;
  for (auto* label : table->view()->findChildren<QLabel*>()) {
    // Only labels in plain text format are collected. A label that could read the tags as markup
    // would be left out, and the comparison below would fail.
    if (label->textFormat() == Qt::PlainText && label->text().contains("Lovelace")) names << label->text();
  }
  EXPECT_EQ(names, QStringList{"<i>Ada</i> Lovelace"}) << "a name is never read as markup";
  // A null custom_field_name falls back to the title "Custom".
  EXPECT_EQ(find<QPushButton>(table, "patientsTable.sort.custom")->text(), "Custom  ");
  screenshot(&window, "table_with_photos");
  harness.expectEveryFocusableNamed(table);
}

// A name wider than its cell is drawn cut with "…"; the cell keeps the whole name as its text,
// tooltip and accessible name. At 1280 the usual names fit whole beside their photos.
TEST_F(PatientsTableTest, ANameThatDoesNotFitEndsInAnEllipsisAndStaysWholeForTheReader) {
  standin->store().clear();
  putSetting("custom_field_name", nullptr);
  putSetting("show_photos_in_patient_list", "true");
  const QString longName = "Maximiliana-Josephine Vandenberghe-Oyelaran";
  putPatient("Ada", "Lovelace");
  putPatient("Ben", "Okafor");
  putPatient("Chiara", "Rossi");
  putPatient("Maximiliana-Josephine", "Vandenberghe-Oyelaran");
  open();
  ASSERT_EQ(table->model()->rowCount(), 4);
  for (const int width : {1280, 1000}) {
    SCOPED_TRACE(width);
    window.resize(width, 720);
    // The new size is passed down by hand from the outside in. The table takes its geometry from
    // routerView, so routerView must have been resized before it.
    for (auto* layer : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) layer->setGeometry(window.rect());
    routerView->setGeometry(window.rect());
    table->setGeometry(routerView->rect());
    processEvents();
    // Labels are kept by their text because the row of each patient is not what is being tested.
    QMap<QString, QLabel*> labels;
    for (int row = 0; row < 4; ++row) {
      QWidget* cell = table->view()->indexWidget(table->model()->index(row, PatientsTableModel::name));
      ASSERT_TRUE(cell);
      auto* label = cell->findChild<QLabel*>();
      ASSERT_TRUE(label);
      // text() must still return the whole name although the label draws it shortened, so tooltip
      // and accessible name are both compared with it.
      EXPECT_EQ(label->toolTip(), label->text());
      EXPECT_EQ(label->accessibleName(), label->text());
      labels[label->text()] = label;
    }
    ASSERT_TRUE(labels.contains(longName));
    // Measures the whole text against the room inside the label, so it tells whether the drawn
    // name has to be cut, whatever text() returns.
    const auto fits = [](QLabel* l) {
      return l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width();
    };
    EXPECT_FALSE(fits(labels[longName]));
    // The usual names have to fit at the wider size only; at 1000 they may be cut, while the long
    // name must be cut at both.
    if (width == 1280) {
      for (const QString& name : {QString("Ada Lovelace"), QString("Ben Okafor"), QString("Chiara Rossi")})
        EXPECT_TRUE(fits(labels[name])) << name.toStdString();
    }
    screenshot(&window, "table_long_name");
  }
  // Without photos the cells are the view's own, cut by the view with "…": the whole text is the
  // tooltip.
  const QModelIndex name = table->model()->index(3, PatientsTableModel::name);
  EXPECT_EQ(table->model()->data(name, Qt::ToolTipRole).toString(), longName);
  EXPECT_EQ(table->view()->textElideMode(), Qt::ElideRight);
}
