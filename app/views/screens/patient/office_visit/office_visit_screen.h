#pragma once

// The office-visit history of the current patient (route "office-visit"): the title with the
// search field, the Intro and New Graph buttons, the search summary, then the chief complaints
// and the visit days, five at a time as the page scrolls, filtered by the search with its
// matches highlighted. The title bar of the day under the page's top edge stays pinned there.

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_layer/models/exam.h"
#include "state/provider_watcher.h"
#include "utils/clock.h"
#include "views/shared/context/screen_context.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace vx {
class ConnectionRecoveryObserver;
}

namespace vx::views {

class InteractsWithOfficeVisitData;
class OfficeVisitAnalyses;
class OfficeVisitDayContainer;
class RecordSearchHighlight;
class StateSlot;
class AppText;

class OfficeVisitScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int searchDebounceMs = 250;
  static constexpr int endOfScrollDistance = 100;

  explicit OfficeVisitScreen(ScreenContext context, ConnectionRecoveryObserver* recovery = nullptr,
                             QWidget* parent = nullptr);
  ~OfficeVisitScreen() override;

  InteractsWithOfficeVisitData& data() const { return *data_; }
  QLineEdit* searchField() const { return search_; }
  QScrollArea* scrollArea() const { return scroll_; }
  // The shown days, in order.
  QList<OfficeVisitDayContainer*> days() const;
  // The pinned title bar's day key (none while no bar is pinned).
  std::optional<QString> pinnedDay() const;
  OfficeVisitAnalyses* analyses() const { return analyses_.get(); }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  void render();
  void renderSummary();
  void renderBody();
  void updatePinnedBar();
  void onScrolled(int value);
  void onSearchChanged(const QString& text);
  void clearSearch();
  void focusSearch();
  void escape();
  void resetSearchForPatientChange(const std::optional<QString>& patientId);
  void jumpToTop();
  QWidget* buildHistory();
  static QCoro::Task<> startTask(QPointer<OfficeVisitScreen> self);
  // Fetches the patient with its chief complaints when they were never loaded.
  static QCoro::Task<> loadChiefComplaints(QPointer<OfficeVisitScreen> self);
  // The preload before a retry: a lost connection is ignored, any other error is reported and the
  // history loads all the same.
  static QCoro::Task<> preloadChiefComplaints(QPointer<OfficeVisitScreen> self);

  ScreenContext context_;
  InteractsWithOfficeVisitData* data_ = nullptr;
  state::ProviderWatcher watcher_;
  AppText* title_ = nullptr;
  QLineEdit* search_ = nullptr;
  QAction* clearAction_ = nullptr;
  QWidget* summary_ = nullptr;
  AppText* summaryText_ = nullptr;
  StateSlot* body_ = nullptr;
  QPointer<RecordSearchHighlight> highlight_;
  QPointer<QScrollArea> scroll_;
  QPointer<QWidget> content_;
  QPointer<QWidget> complaints_;
  QPointer<QWidget> emptyHost_;
  QPointer<QWidget> emptyState_;
  QString emptyKey_;
  QPointer<QWidget> daysHost_;
  QPointer<QWidget> spinner_;
  QPointer<QWidget> errorHost_;
  QPointer<QWidget> errorView_;
  QPointer<QWidget> pinned_;
  std::optional<QString> pinnedDay_;
  QList<QPointer<OfficeVisitDayContainer>> days_;
  // What the shown days were built from: the entries' version, the search terms and the inputs.
  struct Shown {
    int version = -1;
    QStringList terms;
    const OfficeVisitAnalyses* analyses = nullptr;
    QString dateFormat;
    bool operator==(const Shown&) const = default;
  } shown_;
  std::unique_ptr<OfficeVisitAnalyses> analyses_;
  std::vector<std::shared_ptr<const Exam>> allExams_;
  int allExamsVersion_ = -1;
  QString dateFormat_;
  std::optional<Clock::TimerId> searchDebounce_;
  std::optional<QString> lastPatientId_;
  bool seenPatient_ = false;
};

}  // namespace vx::views
