#pragma once

// One treatment plan as the drawer, the reference screen and the office-visit history show it:
// the modality, the table of its points (name, type, sides, office, home, and the remove icon
// while editable), its custom treatments, its diet and its notes. Editable, the cells change
// today's plan in place; in the history a plan of an earlier day offers REPEAT TREATMENT for its
// points, custom treatments and diet, and a plan of today opens the treatment plan drawer.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/graph/graph_data_builder.h"
#include "data_layer/models/treatment_plan.h"
#include "views/router/route_table.h"
#include "views/shared/context/screen_context.h"

class QVBoxLayout;

namespace vx::views {

class AppText;

class TreatmentPlanTable : public QWidget {
  Q_OBJECT
public:
  static constexpr int cellHeight = 40;
  static constexpr int arrowGap = 10;
  static constexpr int headerTextSize = 14;
  static constexpr int compactHeaderTextSize = 11;
  static constexpr int nameTextSize = 16;
  static constexpr int compactNameTextSize = 10;
  static constexpr int compactTypeTextSize = 10;
  static constexpr int arrowWidth = 23;
  static constexpr int compactArrowWidth = 15;
  static constexpr int checkWidth = 20;
  static constexpr int compactCheckWidth = 15;
  static constexpr int removeSide = 20;
  static constexpr int compactRemoveSide = 16;

  struct Fields {
    std::shared_ptr<const TreatmentPlan> treatmentPlan;
    bool readOnly = false;
    bool showCustomTreatments = false;
    bool compact = false;
    std::shared_ptr<const GraphDataBuilder> graphDataBuilder{};
  };

  // The repeatable sections, by the word the service takes.
  enum class Section { points, customTreatments, food };

  TreatmentPlanTable(ScreenContext context, Fields fields, QWidget* parent = nullptr);

  // Shows another plan. When only the marks of its points differ from the shown one (a side,
  // office or home toggled), the rows are marked again in place; otherwise the table is built
  // again.
  void setTreatmentPlan(std::shared_ptr<const TreatmentPlan> plan);
  const Fields& fields() const { return fields_; }
  // A plan of today shown in the history leads into the treatment plan drawer.
  bool opensDrawer() const;
  // The query of the point preview of a point.
  static QueryParameters pointPreviewQuery(const TreatmentPlanPoint& point);
  static QString sectionWord(Section section);

  // Asks, then repeats that section of the shown plan onto today's plan.
  void askRepeat(Section section);
  // Whether a change of that point is on its way to the service (its row takes no other change
  // meanwhile).
  bool isSaving(const QString& pointId) const { return saving_.contains(pointId); }

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void build();
  bool onlyMarksDiffer(const TreatmentPlan& shown, const TreatmentPlan& next) const;
  // Whether the rows shown are those of the points of `plan`, in its order.
  bool rowsShow(const TreatmentPlan& plan) const;
  void markRows();
  void markRowsOrBuild();
  struct RowMarks;
  void markRow(const RowMarks& row, const TreatmentPlanPoint& point) const;
  QWidget* buildPointsTable(const TreatmentPlan& plan);
  QWidget* buildRow(int index, const TreatmentPlanPoint& point, bool latest);
  QWidget* _customTableRow(const QList<QWidget*>& cells, const QString& rowKey, bool latest,
                           std::optional<QColor> backgroundColor);
  QWidget* repeatRow(Section section, QWidget* title);
  void openDrawer(const std::optional<QString>& tab);
  enum class Edit { leftSide, rightSide, office, home, remove };
  void edit(Edit edit, qsizetype index);
  static QCoro::Task<> saveToggle(QPointer<TreatmentPlanTable> self, ScreenContext context, QString patientId,
                                  QString pointId, Edit edit, qsizetype index);

  ScreenContext context_;
  Fields fields_;
  QVBoxLayout* column_ = nullptr;
  QWidget* content_ = nullptr;
  QSet<QString> saving_;
  // The controls of each row that show a point's marks, in the order of the rows, and the total,
  // for marking again in place.
  struct RowMarks {
    QString pointId;
    QString name;
    std::array<QWidget*, 2> sides{};
    std::array<QWidget*, 2> checks{};
    QWidget* row = nullptr;
  };
  QList<RowMarks> marks_;
  AppText* total_ = nullptr;
};

}  // namespace vx::views
