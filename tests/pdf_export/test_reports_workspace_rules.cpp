/*
 * Checks the rules behind the reports workspace through direct function calls. One shared set of
 * visit days is turned into index rows, and those rows then feed the choice of the first row and
 * the toggling of a selection, so row order and positions such as rows[3] matter across three
 * tests. The other tests cover day order, the records fingerprint, the preset picked at the start,
 * help texts, zoom steps, thumbnail keys and sample data. Cases mostly sit in tables walked by one
 * loop.
 */
#include <gtest/gtest.h>

#include "report_fixture.h"
#include "support/zone_scope.h"
#include "utils/manual_clock.h"
#include "views/screens/reports/records_index_rows.h"
#include "views/screens/reports/records_index_selector.h"
#include "views/screens/reports/reports_workspace_rules.h"
#include "views/screens/reports/sample_report_template_data.h"

using namespace vx;
using namespace vx::views::reports;
using namespace vx::test::reports;

namespace {

OfficeVisitItem visitGraph(const QString& uuid, const QString& time) { return graphItem(uuid, time, imbalancedExam()); }

QStringList uuids(const QList<OfficeVisitItem>& items) {
  QStringList out;
  for (const auto& i : items) out << i.uuid;
  return out;
}

// Keeps the order of items(), which the toggle cases rely on: they expect records in the order
// they were put in.
QStringList uuids(const RecordSelection& selection) {
  QStringList out;
  for (const auto& i : selection.items()) out << i.uuid;
  return out;
}

// Each row as "day|uuids" with "*" for a graph row.
QStringList describe(const std::vector<RecordsIndexRow>& rows) {
  QStringList out;
  for (const auto& r : rows) out << r.dayKey + "|" + uuids(r.items).join(",") + (r.isGraphRow ? "*" : "");
  return out;
}

// Four shapes of a day: two graphs with a note, one graph with two other records, graphs alone,
// and a note alone. Days run newest first while the records inside a day run oldest first, so a
// test can tell which of the two orders a rule changes. Adding or moving an entry shifts the row
// positions used below.
const std::vector<VisitDay> days = {
    {"2025-10-30",
     {visitGraph("g1", "2025-10-30T10:00:00Z"), item("n1", "2025-10-30T11:00:00Z"),
      visitGraph("g2", "2025-10-30T15:00:00Z")}},
    {"2025-10-29",
     {visitGraph("g3", "2025-10-29T09:00:00Z"), item("n2", "2025-10-29T09:30:00Z"),
      item("n3", "2025-10-29T09:40:00Z", "treatment plan")}},
    {"2025-10-28", {visitGraph("g4", "2025-10-28T09:00:00Z"), visitGraph("g5", "2025-10-28T10:00:00Z")}},
    {"2025-10-27", {item("n4", "2025-10-27T09:00:00Z")}},
};

}  // namespace

TEST(RecordsIndexRows, RowsPerDay) {
  struct Case {
    bool newestFirst;
    QStringList rows;
  };
  // A day with several graphs gives one row per graph, then one row for its other records; a day
  // with a single graph stays one row. So 2025-10-30 gives three rows and 2025-10-29 gives one.
  // The flag reorders just the graph rows within a day, g2,g1 against g1,g2: the days keep the
  // order they were passed in and the notes row stays last.
  const Case cases[] = {
      {true,
       {"2025-10-30|g2*", "2025-10-30|g1*", "2025-10-30|n1", "2025-10-29|g3,n2,n3", "2025-10-28|g5*", "2025-10-28|g4*",
        "2025-10-27|n4"}},
      {false,
       {"2025-10-30|g1*", "2025-10-30|g2*", "2025-10-30|n1", "2025-10-29|g3,n2,n3", "2025-10-28|g4*", "2025-10-28|g5*",
        "2025-10-27|n4"}},
  };
  for (const auto& c : cases) EXPECT_EQ(describe(buildRecordsIndexRows(days, c.newestFirst)), c.rows);
  const auto rows = buildRecordsIndexRows(days, true);
  EXPECT_EQ(recordsIndexRowTypes(rows[3]), "Graph, Note, Treatment Plan");
  // One day can have several graph rows, so their keys end in the graph's uuid. The row of
  // remaining records has no single uuid to use and ends in a fixed word.
  EXPECT_EQ(recordsIndexRowKey(rows[0]), "2025-10-30|g2");
  EXPECT_EQ(recordsIndexRowKey(rows[2]), "2025-10-30|records");
}

TEST(RecordsIndexRows, InitialRow) {
  const auto rows = buildRecordsIndexRows(days, true);
  struct Case {
    std::optional<QString> date, exam;
    std::optional<QString> row;  // its uuids
  };
  // The exam is tried first, then the date, and with neither of them the most recent day decides.
  // An exam that shares its row brings the whole row along.
  const Case cases[] = {
      {std::nullopt, std::nullopt, "g2"},  // the newest graph of the most recent day
      {std::nullopt, "g1", "g1"},  // only that graph's row
      {std::nullopt, "n2", "g3,n2,n3"},  // the whole day
      {"2025-10-28", std::nullopt, "g5"},
      {"2025-10-27", std::nullopt, "n4"},
      {"2025-10-01", std::nullopt, std::nullopt},  // a date without rows: nothing
      {"2025-10-29", "missing", "g3,n2,n3"},  // an unknown exam falls back to the date
  };
  for (const auto& c : cases) {
    const auto row = initialRecordsIndexRow(rows, c.date, c.exam);
    EXPECT_EQ(row ? std::optional(uuids(row->items).join(",")) : std::nullopt, c.row)
        << c.date.value_or("-").toStdString() << " " << c.exam.value_or("-").toStdString();
  }
  // Keys that do not parse are passed over for the most recent day.
  std::vector<VisitDay> odd = {{"someday", {item("x", "2025-10-31T09:00:00Z")}}, days[3]};
  // The record under "someday" is from 2025-10-31, later than the other day, yet 2025-10-27 wins:
  // the day's key decides, not the times of its records.
  EXPECT_EQ(_mostRecentDayKey(buildRecordsIndexRows(odd, true)), "2025-10-27");
  EXPECT_EQ(initialRecordsIndexRow({}, std::nullopt, std::nullopt), std::nullopt);
}

// A toggle answers with one of two outcomes, a new selection or a graph conflict, because a second
// graph is not added to a selection that already has one. The caller's selection is const here, so
// the result has to be taken from the returned value.
TEST(RecordsIndexRows, Toggles) {
  const auto rows = buildRecordsIndexRows(days, true);
  const auto& g2 = rows[0];
  const auto& g1 = rows[1];
  const auto& notes = rows[2];
  const auto& dayWithGraph = rows[3];
  const RecordSelection withG2(g2.items);
  struct Case {
    const char* name;
    RecordSelection selection;
    // Points into rows, which must stay alive and unchanged while the cases run.
    const RecordsIndexRow* row;
    QStringList selected;  // after a toggle
    std::optional<std::pair<QString, QString>> conflict;
  };
  // Holds n2 out of the row g3,n2,n3. Toggling that row keeps n2 and appends what is missing,
  // hence n2,g3,n3; it deselects a row only once the whole row is selected.
  RecordSelection partly;
  partly.put(dayWithGraph.items[1]);
  const Case cases[] = {
      {"select into an empty selection", {}, &g2, {"g2"}, std::nullopt},
      {"another graph conflicts", withG2, &g1, {}, std::pair<QString, QString>{"g2", "g1"}},
      {"a day's row with a graph conflicts although it holds notes",
       withG2,
       &dayWithGraph,
       {},
       std::pair<QString, QString>{"g2", "g3"}},
      {"a notes row adds its records", withG2, &notes, {"g2", "n1"}, std::nullopt},
      {"the selected graph's row deselects it", withG2, &g2, {}, std::nullopt},
      {"a partly selected row selects the rest", partly, &dayWithGraph, {"n2", "g3", "n3"}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto result = toggleRecordsIndexRow(c.selection, *c.row);
    if (c.conflict) {
      // get_if gives null when the variant holds the other outcome, and the ASSERT then leaves the
      // test before the pointer is read.
      const auto* conflict = std::get_if<RecordsIndexGraphConflict>(&result);
      ASSERT_TRUE(conflict) << c.name;
      EXPECT_EQ(conflict->selectedExamId, c.conflict->first) << c.name;
      EXPECT_EQ(conflict->rowExamId, c.conflict->second) << c.name;
    } else {
      const auto* toggled = std::get_if<RecordsIndexToggled>(&result);
      ASSERT_TRUE(toggled) << c.name;
      EXPECT_EQ(uuids(toggled->selection), c.selected) << c.name;
    }
  }
  EXPECT_FALSE(isRecordsIndexRowSelected(partly, dayWithGraph));
  // A row without records does not count as selected, although a plain "all its records are
  // selected" would hold for it.
  EXPECT_FALSE(isRecordsIndexRowSelected(withG2, RecordsIndexRow{}));
}

TEST(ReportsWorkspaceRules, OrderedVisitsOnOneKey) {
  const std::vector<VisitDay> mixed = {
      {"2025-10-02", {}}, {"zeta", {}}, {"2024-12-31", {}}, {"alpha", {}}, {"2025-10-10", {}}};
  auto keys = [](const std::vector<VisitDay>& list) {
    QStringList out;
    for (const auto& d : list) out << d.first;
    return out;
  };
  struct Case {
    QString order;
    QStringList keys;
  };
  // Keys that are dates come before other words in both directions, and each group is sorted
  // within itself. The newest order is therefore not the oldest one reversed, which would put zeta
  // and alpha on top.
  const Case cases[] = {
      {"oldest", {"2024-12-31", "2025-10-02", "2025-10-10", "alpha", "zeta"}},
      {"newest", {"2025-10-10", "2025-10-02", "2024-12-31", "zeta", "alpha"}},
      // Any other word lists the newest first, as the canvas and the notes page read it.
      {"sideways", {"2025-10-10", "2025-10-02", "2024-12-31", "zeta", "alpha"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(keys(ReportsWorkspaceRules::_orderedVisits(mixed, c.order)), c.keys) << c.order.toStdString();
  EXPECT_TRUE(ReportsWorkspaceRules::_orderedVisits(std::nullopt, "newest").empty());
  EXPECT_TRUE(ReportsWorkspaceRules::newestFirst("sideways"));
  EXPECT_FALSE(ReportsWorkspaceRules::newestFirst("oldest"));
  EXPECT_EQ(ReportsWorkspaceRules::reportsOrder({}), "newest");
}

TEST(ReportsWorkspaceRules, FingerprintToTheMillisecond) {
  // 400 microseconds past the second, so a and b differ in time but share the millisecond
  // 1761818400000.
  OfficeVisitItem a = item("a", "2025-10-30T10:00:00.000400Z");
  OfficeVisitItem b = item("b", "2025-10-30T10:00:00Z");
  const std::vector<VisitDay> one = {{"2025-10-30", {a, b}}, {"2025-10-29", {}}};
  const QString print = ReportsWorkspaceRules::_recordsContentFingerprint(one);
  // A day without records still leaves its key and colon, so adding or dropping an empty day
  // changes the fingerprint too.
  EXPECT_EQ(print, "2025-10-30:a@1761818400000,b@1761818400000|2025-10-29:");
  // Below a millisecond: the same; a millisecond later: another.
  a.updatedAt = Timestamp::parse(QStringLiteral("2025-10-30T10:00:00.000900Z"));
  // 900 microseconds would round up to the next millisecond; the equal fingerprint shows that the
  // rest is cut off.
  EXPECT_EQ(ReportsWorkspaceRules::_recordsContentFingerprint({{"2025-10-30", {a, b}}, {"2025-10-29", {}}}), print);
  a.updatedAt = Timestamp::parse(QStringLiteral("2025-10-30T10:00:00.001Z"));
  EXPECT_NE(ReportsWorkspaceRules::_recordsContentFingerprint({{"2025-10-30", {a, b}}, {"2025-10-29", {}}}), print);
}

TEST(ReportsWorkspaceRules, InitialPreset) {
  auto preset = [](const char* id, const char* name, bool isDefault, std::optional<const char*> used = std::nullopt) {
    ReportPreset p;
    p.id = QString::fromLatin1(id);
    p.name = QString::fromLatin1(name);
    p.isDefault = isDefault;
    if (used) p.lastUsedAt = Timestamp::parse(QString::fromLatin1(*used));
    return p;
  };
  const auto custom = preset("c", "Mine", false);
  const auto standard = preset("s", "Standard Report", true);
  const auto screening = preset("sc", "Screening Report", true);
  struct Case {
    QList<ReportPreset> list;
    std::optional<QString> id;
  };
  // The latest use wins, even over the standard preset: u2 on 3 October beats u1 on 1 October.
  // With no use recorded the standard preset is taken, wherever it stands in the list. The
  // screening preset gets no such preference although it is marked default as well, so the first
  // entry, c, is chosen.
  const Case cases[] = {
      {{}, std::nullopt},
      {{custom, standard}, "s"},
      {{custom, screening}, "c"},
      {{standard, preset("u1", "A", false, "2025-10-01T00:00:00Z"), preset("u2", "B", false, "2025-10-03T00:00:00Z")},
       "u2"},
      // On equal times the earlier one wins.
      {{preset("u1", "A", false, "2025-10-03T00:00:00Z"), preset("u2", "B", false, "2025-10-03T00:00:00Z")}, "u1"},
  };
  for (const auto& c : cases) {
    const auto chosen = ReportsWorkspaceRules::_initialPreset(c.list);
    EXPECT_EQ(chosen ? chosen->id : std::nullopt, c.id);
  }
}

TEST(ReportsWorkspaceRules, ScreeningCoversAndDescriptions) {
  RecordSelection selection;
  selection.put(item("n", "2025-10-30T10:00:00Z"));
  EXPECT_FALSE(ReportsWorkspaceRules::_isScreeningSelection(selection));
  // One screening graph is enough, even with an ordinary note selected beside it.
  selection.put(graphItem("g", "2025-10-30T10:00:00Z", examAttributes({}, {}, "source", true)));
  EXPECT_TRUE(ReportsWorkspaceRules::_isScreeningSelection(selection));

  Attachment removed;
  removed.id = QStringLiteral("remove");
  Attachment bare;
  bare.id = QStringLiteral("c1");
  // The id "remove" marks a cover that was taken away, so it counts as no cover, just like an
  // attachment that was never filled in.
  EXPECT_EQ(ReportsWorkspaceRules::validCover(removed), std::nullopt);
  EXPECT_EQ(ReportsWorkspaceRules::validCover(Attachment()), std::nullopt);
  EXPECT_EQ(ReportsWorkspaceRules::coverLabel(bare), "Cover Page");

  ReportPreset empty;
  EXPECT_EQ(ReportsWorkspaceRules::helpText(empty), "It includes (if applicable):\n\n");
  ReportPreset some =
      templateWith({&ReportPreset::graphsBaseline, &ReportPreset::notes, &ReportPreset::graphsOrbSimple});
  some.description = QStringLiteral("For follow-ups.");
  some.attachment = removed;
  // The removed cover and the graphsOrbSimple flag add no line, though both are set on the preset.
  EXPECT_EQ(ReportsWorkspaceRules::helpText(some),
            "For follow-ups.\n\nIt includes (if applicable):\n\n- Baseline Graph\n- Notes\n");
  bare.description = QStringLiteral("Clinic cover");
  some.attachment = bare;
  EXPECT_EQ(ReportsWorkspaceRules::_getReportTemplateDescItems(some),
            "- Cover Page: Clinic cover\n- Baseline Graph\n- Notes\n");
}

TEST(ReportZoomSteps, LevelsAndSheet) {
  struct Case {
    double zoom;
    std::optional<double> out, in;
    QString percent;
  };
  // A zoom between two steps moves to its nearest neighbours, so 1.1 goes to 1.0 or 1.25. At
  // either end there is no further step and the answer is empty.
  const Case cases[] = {
      {1.0, 0.75, 1.25, "100%"},
      {0.5, std::nullopt, 0.75, "50%"},
      {3.0, 2.5, std::nullopt, "300%"},
      {1.1, 1.0, 1.25, "110%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReportZoom::out(c.zoom), c.out) << c.zoom;
    EXPECT_EQ(ReportZoom::in(c.zoom), c.in) << c.zoom;
    EXPECT_EQ(ReportZoom::percent(c.zoom), c.percent);
  }
  EXPECT_EQ(ReportZoom::clamp(5), 3.0);
  EXPECT_EQ(ReportZoom::clamp(0.2), 0.5);
  struct Sheet {
    double body, zoom, sheet, area;
  };
  // 20 is taken off the body and the rest is scaled: (400 - 20) * 2.0 = 760. In a wide body the
  // sheet stops at 612 while the area keeps the full 980. A body of 10 would give a negative width
  // and ends at 0.
  const Sheet sheets[] = {{400, 1.0, 380, 380}, {400, 2.0, 760, 760}, {1000, 1.0, 612, 980}, {10, 1.0, 0, 0}};
  for (const auto& s : sheets) {
    const auto layout = ReportZoom::layout(s.body, s.zoom);
    EXPECT_DOUBLE_EQ(layout.sheet, s.sheet) << s.body << " " << s.zoom;
    EXPECT_DOUBLE_EQ(layout.area, s.area) << s.body << " " << s.zoom;
  }
}

TEST(CachedBaselineThumbnail, KeyAndTheTwoHundredFirstDropsTheFirst) {
  OfficeVisitItem g = visitGraph("g1", "2025-10-30T10:00:00Z");
  TenantPreferences prefs;
  Preference p;
  p.name = QStringLiteral("reports_order");
  p.value = QStringLiteral("oldest");
  prefs[QStringLiteral("reports_order")] = p;
  // A preference without a value is written as null in the key instead of being left out.
  prefs[QStringLiteral("unset")] = std::nullopt;
  const auto patient = vx::test::reports::patient();
  EXPECT_EQ(_CachedBaselineThumbnail::_cacheKey(g, patient.get(), prefs, true),
            "g1|1761818400000|patient-1|true|reports_order=oldest|unset=null");

  // The cache is shared, so it may already hold other thumbnails. That does not disturb the
  // counts: after 201 new keys the last 200 remain, whatever was there before.
  auto& cache = _CachedBaselineThumbnail::_thumbnails();
  for (int i = 0; i < 201; ++i) cache.putIfAbsent(QStringLiteral("drop-test-%1").arg(i), [] { return QPixmap(); });
  EXPECT_EQ(cache.size(), 200u);
  EXPECT_FALSE(cache.contains("drop-test-0"));
  EXPECT_TRUE(cache.contains("drop-test-1"));
  EXPECT_TRUE(cache.contains("drop-test-200"));
}

TEST(SampleReportTemplateData, YesterdayOnTheLocalClock) {
  struct Case {
    const char* zone;
    const char* now;
    const char* day;
  };
  // 03:30 UTC on 1 November is still 31 October in New York.
  const Case cases[] = {{"UTC", "2025-11-01T03:30:00Z", "2025-10-31"},
                        {"America/New_York", "2025-11-01T03:30:00Z", "2025-10-30"},
                        {"Asia/Tokyo", "2025-11-01T15:30:00Z", "2025-11-01"}};
  for (const auto& c : cases) {
    // The zone and the clock must be set before the sample is built, since its day is worked out
    // from both. In Tokyo 15:30 UTC is already 00:30 on 2 November, which makes yesterday 1
    // November.
    vx::test::ZoneScope zone(c.zone);
    ManualClock clock;
    ManualClock::Scope scope(clock);
    clock.setNow(Timestamp::parse(QString::fromLatin1(c.now)).toUtc());
    const auto visits = sampleReportTemplateOfficeVisits();
    ASSERT_EQ(visits.size(), 1u) << c.zone;
    EXPECT_EQ(visits.begin()->first, QString::fromLatin1(c.day)) << c.zone;
    const auto& items = visits.begin()->second;
    // Stops here on a wrong count, because the checks below index into the list.
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items.back().type, "graph");
    // Only the day follows the clock; the time of day is the same UTC time in each zone.
    EXPECT_EQ(items.back().createdAt.toString(), QString::fromLatin1(c.day) + "T17:26:08.000Z");
    EXPECT_EQ(items[1].uuid, "patient-image-sample.png");
    // The previous exam keeps this fixed date in all three cases and does not move with the clock.
    EXPECT_EQ(items.back().data["previous_exam"]["created_at"], "2025-10-31T21:21:58.000000Z");
  }
  const auto patient = sampleReportTemplatePatient();
  EXPECT_EQ(patient->fullRealName(), "Example Patient");
}
