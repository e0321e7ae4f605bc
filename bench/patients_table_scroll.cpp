// The patient list of a large clinic: 1,000 patients on the stand-in, the list scrolled to its
// end one page at a time at 1280 x 720, and then repainted. Timed on the wall clock: each appended
// page (from the scroll that asks for it to the rows in the model: the stand-in's answer on
// loopback, the decoding and the insertion), and each repaint of the list's viewport, taking turns with a
// bare QTableView over the same rows held in memory. The fixture is the patient screens' test
// fixture (virtual time for the debounce, offscreen platform, the bundled fonts). Run by hand.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "wall_figures.h"
#include "patients_fixture.h"
#include "providers/show_patients_list_provider.h"
#include "views/screens/patient/search/patients_table.h"
#include "views/screens/patient/search/patients_table_model.h"

using namespace vx;
using namespace vx::test;
using namespace vx::views;
using namespace vx::bench;

namespace {

constexpr int patientCount = 1000;
constexpr int repaints = 300;

// Repaints each view's viewport `repaints` times, scrolled to the end, each repaint timed on its
// own and the two views taking turns, so that the machine's load falls on both alike.
std::pair<std::vector<double>, std::vector<double>> timeRepaints(QTableView* first, QTableView* second) {
  for (QTableView* view : {first, second}) view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
  QCoreApplication::processEvents();
  std::pair<std::vector<double>, std::vector<double>> out;
  out.first.reserve(repaints);
  out.second.reserve(repaints);
  for (int i = 0; i < repaints; ++i) {
    for (auto [view, times] : {std::pair{first, &out.first}, std::pair{second, &out.second}}) {
      const auto start = Wall::now();
      view->viewport()->repaint();
      times->push_back(msSince(start));
    }
  }
  return out;
}

class PatientsTableBench : public PatientsScreenTest {};

}  // namespace

TEST_F(PatientsTableBench, ScrollToTheEndAndRepaint) {
  for (int i = 0; i < patientCount; ++i)
    putPatient("Pat" + std::to_string(1000 + i), "Many" + std::to_string(i % 37),
               Json{{"dob", "1980-03-04T00:00:00.000000Z"}, {"patient_id", "ID-" + std::to_string(i)}});
  container->notifier(providers::showPatientsListProvider).set(true);
  auto* table = new PatientsTable(context, PatientsTableMode::standard);
  place(table);
  ASSERT_TRUE(settleUntil([&] { return table->model()->firstPageLoaded(); }));
  QTableView* view = table->view();
  PatientsTableModel* model = table->model();

  // Each page: scroll to the end, which asks for the next page, and wait for its rows.
  std::vector<double> pages, inserts;
  Wall::time_point arrived;
  QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, model, [&] { arrived = Wall::now(); });
  while (model->rowCount() < patientCount) {
    const int before = model->rowCount();
    const auto start = Wall::now();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    // The page request waits out the list's debounce on virtual time; the rest is real work.
    const bool grew = settleUntil([&] { return model->rowCount() > before; });
    ASSERT_TRUE(grew) << "stuck at " << before << " rows";
    pages.push_back(msSince(start));
    inserts.push_back(msSince(arrived));
  }
  ASSERT_EQ(model->rowCount(), patientCount);

  // The same rows in memory, in a bare view of the same size.
  QStandardItemModel bare(model->rowCount(), model->columnCount());
  for (int r = 0; r < model->rowCount(); ++r)
    for (int c = 0; c < model->columnCount(); ++c)
      bare.setItem(r, c, new QStandardItem(model->index(r, c).data(Qt::DisplayRole).toString()));
  for (int c = 0; c < model->columnCount(); ++c)
    bare.setHeaderData(c, Qt::Horizontal, model->headerData(c, Qt::Horizontal, Qt::DisplayRole));
  QTableView bareView;
  bareView.setModel(&bare);
  bareView.resize(view->size());
  for (int c = 0; c < model->columnCount(); ++c) bareView.setColumnWidth(c, view->columnWidth(c));
  bareView.show();
  QCoreApplication::processEvents();
  const auto [tablePaints, barePaints] = timeRepaints(view, &bareView);

  std::printf("\nPatient list, %d patients, window %dx%d, list viewport %dx%d, %zu pages appended\n", patientCount,
              window.width(), window.height(), view->viewport()->width(), view->viewport()->height(), pages.size());
  print("appended page (request to rows in the list)", figuresOf(pages), pages.size());
  print("  of which: rows in until the list settled", figuresOf(inserts), inserts.size());
  print("PatientsTable viewport repaint at the end", figuresOf(tablePaints), tablePaints.size());
  print("bare QTableView repaint, same rows", figuresOf(barePaints), barePaints.size());
  const Figures t = figuresOf(tablePaints), b = figuresOf(barePaints);
  std::printf("ratio of the medians to the bare view %.2f (target <= 1.5)\n", t.median / b.median);
  std::printf("target: a repaint under 8 ms: %s (p99 %.3f ms)\n\n", t.p99 < 8.0 ? "met" : "NOT met", t.p99);
  EXPECT_EQ(model->rowCount(), patientCount);
}
