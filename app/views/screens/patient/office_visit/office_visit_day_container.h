#pragma once

// One day of the office-visit history: its title bar (the day's date and the baseline thumbnail
// of its first graph), then every entry with its title, its created and updated lines, the
// remove button and the entry's drawer, which opens the matching side drawer when tapped.

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_layer/models/exam.h"
#include "data_layer/models/office_visit.h"
#include "data_layer/models/patient.h"
#include "utils/timestamp.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

class OfficeVisitAnalyses;

// What a day and its entries are drawn with.
struct OfficeVisitDayInputs {
  OfficeVisitAnalyses* analyses = nullptr;  // also the preferences and the EAM flag
  std::shared_ptr<const Patient> patient{};
  QString dateFormat;
  const std::vector<std::shared_ptr<const Exam>>* allExams = nullptr;
};

// The drawer of one entry by its kind; taps open the matching side drawer or the graphing
// workspace for the entry's day.
class OfficeVisitItemDrawer : public QWidget {
  Q_OBJECT
public:
  OfficeVisitItemDrawer(const ScreenContext& context, const OfficeVisitItem& item, const OfficeVisitDayInputs& inputs,
                        QWidget* parent = nullptr);

  // What a tap on the drawer does (nothing for a "mugshot", a "treatment plan" and unknown kinds).
  void tap();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  ScreenContext context_;
  OfficeVisitItem item_;
};

class OfficeVisitDayContainer : public QWidget {
  Q_OBJECT
public:
  OfficeVisitDayContainer(const ScreenContext& context, std::pair<QString, QList<OfficeVisitItem>> dayEntry,
                          const OfficeVisitDayInputs& inputs, int dayIndex, QWidget* parent = nullptr);

  const QString& dayKey() const { return dayEntry_.first; }
  int dayIndex() const { return dayIndex_; }
  // The day's title bar (the sticky header pins a copy of it).
  QWidget* titleBar() const { return titleBar_; }
  // A new title bar of this day, for the pinned header.
  QWidget* makeTitleBar(QWidget* parent) const;

  // The day key as a local date, and whether it is today's.
  static Timestamp dayOf(const QString& key);
  static bool isToday(const QString& key);
  // An entry's title line: the graph's method and O.R.B. score for a graph with exam data.
  static QString displayTitle(const OfficeVisitItem& item, OfficeVisitAnalyses& analyses);
  // "Created: <time> by <name>" ("Created: <time> " without a creator), "Updated: ..." likewise.
  static QString createdLine(const OfficeVisitItem& item, const QString& dateFormat);
  static QString updatedLine(const OfficeVisitItem& item, const QString& dateFormat);

  // Asks, then deletes the entry's record and opens a fresh history.
  void deleteEntry(const OfficeVisitItem& item);

private:
  QWidget* entryView(const OfficeVisitItem& item);
  static QCoro::Task<> deleteTask(ScreenContext context, OfficeVisitItem item, std::shared_ptr<const Patient> patient);

  ScreenContext context_;
  std::pair<QString, QList<OfficeVisitItem>> dayEntry_;
  OfficeVisitDayInputs inputs_;
  int dayIndex_;
  QWidget* titleBar_ = nullptr;
};

// Opens the graphing workspace for the exam of that id (the section "Graphing").
void openGraphingFor(const ScreenContext& context, const QString& examId);
// Sets the visit drawers' day to the local calendar day of `createdAt`.
void setVisitDateFrom(const ScreenContext& context, const Timestamp& createdAt);

}  // namespace vx::views
