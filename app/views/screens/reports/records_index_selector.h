#pragma once

// The records index column of the reports workspace: "RECORDS INDEX" with "De-select all", the
// patient's visit days as rows that select or de-select their records, and the hint under them.
// In a bounded height the rows scroll and are built as they come into view. A graph row shows
// the graph's baseline thumbnail, drawn once per version of the record, patient, EAM flag and
// tenant settings and kept in one cache of the process (200 thumbnails, the oldest dropped first).

#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data_layer/models/patient.h"
#include "data_layer/models/preference.h"
#include "utils/sqlite/bounded_cache.h"
#include "views/screens/reports/records_index_rows.h"
#include "views/shared/context/screen_context.h"

class QScrollArea;
class QVBoxLayout;

namespace vx::views {
class AppButton;
class AppText;
class OfficeVisitAnalyses;
}  // namespace vx::views

namespace vx::views::reports {

// The baseline thumbnail of a graph record, drawn once per cache key.
class _CachedBaselineThumbnail : public QWidget {
  Q_OBJECT
public:
  static constexpr int maxWidth = 150;
  // The narrowest it becomes when the row lacks room.
  static constexpr int minWidth = 60;
  static constexpr std::size_t cacheSize = 200;
  using Cache = BoundedCache<QString, QPixmap>;

  _CachedBaselineThumbnail(const ScreenContext& context, OfficeVisitAnalyses& analyses, const OfficeVisitItem& item,
                           std::shared_ptr<const Patient> patient, const TenantPreferences& preferences,
                           std::optional<bool> eamFlag, QWidget* parent = nullptr);

  // The record's uuid, its update time in whole milliseconds, the patient's id, the EAM flag and
  // every tenant setting as name=value, joined by "|".
  static QString _cacheKey(const OfficeVisitItem& item, const Patient* patient, const TenantPreferences& preferences,
                           std::optional<bool> eamFlag);
  // The thumbnails of the process.
  static Cache& _thumbnails();
  // How many thumbnails were drawn (cache misses) in this process.
  static int drawn();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPixmap picture_;
  QSize natural_;
};

class RecordsIndexSelector : public QWidget {
  Q_OBJECT
public:
  static constexpr int rowPadding = 10;
  static constexpr int thumbnailGap = 3;
  static constexpr int gap = 10;
  // Rows built beyond the visible ones, in pixels below the viewport.
  static constexpr int buildAhead = 200;

  struct Inputs {
    std::vector<VisitDay> visitDays{};
    RecordSelection selection{};
    bool newestFirst = true;
    TenantPreferences preferences{};
    std::optional<bool> eamFlag{};
    bool loading = false;
  };
  struct Callbacks {
    std::function<void(RecordSelection)> onChanged{};
    std::function<void(const RecordsIndexGraphConflict&)> onGraphConflict{};
  };

  RecordsIndexSelector(const ScreenContext& context, Callbacks callbacks, QWidget* parent = nullptr);
  ~RecordsIndexSelector() override;

  // Rebuilds the rows when the days, their order, the settings or the flag changed; otherwise
  // only shows which rows are selected.
  void setInputs(Inputs inputs);
  void toggleRow(const RecordsIndexRow& row);

  const std::vector<RecordsIndexRow>& rows() const { return rows_; }
  // How many row widgets exist now.
  int builtRows() const { return int(rowWidgets_.size()); }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuildRows();
  void buildVisibleRows();
  QWidget* _buildRow(const RecordsIndexRow& row);
  void showSelection();

  ScreenContext context_;
  Callbacks callbacks_;
  Inputs inputs_;
  std::vector<RecordsIndexRow> rows_;
  std::vector<QAbstractButton*> rowWidgets_;
  std::unique_ptr<OfficeVisitAnalyses> analyses_;
  AppButton* deselectAll_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
  AppText* status_ = nullptr;
  QWidget* progress_ = nullptr;
  bool built_ = false;
};

}  // namespace vx::views::reports
