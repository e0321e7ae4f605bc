#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/graph/graph_data_builder.h"
#include "data_layer/models/library.h"
#include "data_layer/models/treatment_plan.h"
#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"

class QLabel;
class QVBoxLayout;

namespace vx::views {
class AppDropdownField;
class AppForm;
class AppText;
class AppTextField;
class StateSlot;
}  // namespace vx::views

namespace vx::views::library {

// The clinic's custom treatment library for the open patient: every item (narrowed to a category
// and by a search text) on the left, the items the analysis of the patient's newest exam
// recommends on the right, each card adding its item to today's plan for the office visit or as
// home care, or opening it in the editor.
class CustomLibraryScreen : public QWidget {
  Q_OBJECT
public:
  explicit CustomLibraryScreen(const ScreenContext& context, QWidget* parent = nullptr);
  ~CustomLibraryScreen() override;

  const QString& searchText() const { return search_; }
  int chosenCategory() const { return chosen_; }
  // The items shown in each list, in order.
  const QList<LibraryItem>& listed() const { return listed_; }
  const QList<LibraryItem>& recommended() const { return recommended_; }

  // One item card: title and category, the channel line (recommended list) or the description's
  // first line, the description, the two plan boxes and "See More...".
  QWidget* libraryItem(const LibraryItem& item, const Library& category,
                       const QList<TreatmentPlanRecommendation>& recommendations, bool recommendedList,
                       const QString& patientId);

private:
  struct Inputs {
    const void* categories = nullptr;
    const void* plan = nullptr;
    const void* treatment = nullptr;
    QString search;
    int chosen = -1;
    int generation = 0;
    bool operator==(const Inputs&) const = default;
  };

  void rebuild();
  QWidget* buildMain();
  void renderLists(const QList<Library>& categories, const TreatmentPlan& plan, const GraphDataBuilder& analysis,
                   const QString& patientId);
  void fillColumn(QVBoxLayout* column, const QList<LibraryItem>& items,
                  const QList<TreatmentPlanRecommendation>& recommendations, bool recommendedList,
                  const QString& patientId);
  void goBack();
  // Toggles the plan's entry, not awaited; after a failure the boxes show the plan again.
  static QCoro::Task<> toggle(QPointer<CustomLibraryScreen> self, state::ProviderContainer* container,
                              QString patientId, QString itemId, std::optional<bool> atHome,
                              std::optional<bool> inOffice);

  ScreenContext context_;
  state::ProviderWatcher watcher_;
  StateSlot* slot_;
  QWidget* main_ = nullptr;
  AppForm* form_ = nullptr;
  AppTextField* searchField_ = nullptr;
  AppDropdownField* categoriesField_ = nullptr;
  AppText* listedCount_ = nullptr;
  QVBoxLayout* listedColumn_ = nullptr;
  QVBoxLayout* recommendedColumn_ = nullptr;
  QString search_;
  int chosen_ = -1;
  QList<LibraryItem> listed_;
  QList<LibraryItem> recommended_;
  Inputs shownInputs_;
  int generation_ = 0;
};

}  // namespace vx::views::library
