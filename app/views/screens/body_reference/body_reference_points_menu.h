#pragma once

// The POINTS menu of the reference screen: the meridians beside the points of the current
// meridian (its numbers, its point functions or the extra points), each point row with a control
// that puts the point into today's plan or takes it out. While a custom protocol is being edited
// the custom protocol editor stands around the lists: its name above, its points and buttons
// below.

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/treatment_plan.h"
#include "providers/data/body_reference_provider_data.h"
#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"

class QVBoxLayout;

namespace vx::views {
class AppForm;
class AppTextField;
class StateSlot;
}  // namespace vx::views

namespace vx::views::body_reference {

class MenuList;

class BodyReferencePointsMenu : public QWidget {
  Q_OBJECT
public:
  static constexpr int pointColumnWidth = 165;

  // `meridian`: the route's "meridian" parameter, opened once when nothing is chosen yet.
  BodyReferencePointsMenu(ScreenContext context, std::optional<QString> meridian, QWidget* parent = nullptr);
  ~BodyReferencePointsMenu() override;

  const QStringList& pending() const { return pending_; }

  // The stored point number of row `index` of a point-number list and back: on "KI" and "PC"
  // row 1 is the measuring-point row (-1) and the numbered rows shift by one.
  static int storedPointNumberFromListIndex(int index, bool special);
  static int listIndexFromStoredPointNumber(int number, bool special);
  // Whether `plan` holds the point `label` of that kind (body or not).
  static bool isPointInTx(bool bodyPoint, const QString& label, const TreatmentPlan* plan);
  static QString _togglingTxPointKey(const QString& label, bool bodyPoint);

  // The editor's Save and Cancel, and the removal of a listed point.
  void saveProtocol();
  void cancelEditing();
  void removeListedPoint(const QString& label);
  void selectListedPoint(const QString& label);

private:
  void rebuild();
  QWidget* buildContent();
  void render(const providers::BodyReferenceProviderData& data, const TreatmentPlan* plan);
  void meridiansWidget(const providers::BodyReferenceProviderData& data);
  void pointsWidget(const providers::BodyReferenceProviderData& data, const TreatmentPlan* plan);
  void functionsWidget(const providers::BodyReferenceProviderData& data, const TreatmentPlan* plan);
  void extraPointsWidget(const providers::BodyReferenceProviderData& data, const TreatmentPlan* plan);
  void renderEditor(const providers::BodyReferenceProviderData& data);
  QWidget* planControl(bool highlighted, bool bodyPoint, const QString& label, const TreatmentPlan* plan);
  void togglePointInTx(const QString& label);
  void applyListIndex(int index);
  void selectFunction(int index);
  void selectExtraPoint(int index);
  void selectMeridianAt(int index);
  void askDelete();
  static QCoro::Task<> runToggle(QPointer<BodyReferencePointsMenu> self, QString label, bool bodyPoint, bool inPlan);
  static QCoro::Task<> runSave(QPointer<BodyReferencePointsMenu> self, QString name);
  static QCoro::Task<> runDelete(QPointer<BodyReferencePointsMenu> self, QString name);

  ScreenContext context_;
  std::optional<QString> meridianParameter_;
  bool parameterApplied_ = false;
  state::ProviderWatcher watcher_;
  StateSlot* slot_ = nullptr;
  QWidget* content_ = nullptr;
  QWidget* editorHeader_ = nullptr;
  QWidget* editorFooter_ = nullptr;
  QWidget* switchHolder_ = nullptr;
  QWidget* pointHeading_ = nullptr;
  MenuList* meridians_ = nullptr;
  MenuList* points_ = nullptr;
  MenuList* conditionPoints_ = nullptr;
  QPointer<AppForm> nameForm_;
  AppTextField* nameField_ = nullptr;
  const void* editorOf_ = nullptr;
  std::optional<bool> switchShows_;
  providers::BodyReferenceState record_;
  std::optional<QString> patientId_;
  QStringList pending_;
};

}  // namespace vx::views::body_reference
