#pragma once

// The visit drawer's "CHIEF COMPLAINT" tab: the patient's complaints on the left (the resolved
// ones on request, the query's "chief-complaint" chosen first) and one complaint in a form of
// thirteen fields on the right, created or updated on the server. A save that fails validation
// or on the server keeps the form with its edits, also when another complaint was asked for.

#include <QAbstractButton>
#include <QPointer>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/patient.h"
#include "state/provider_watcher.h"
#include "utils/constants/colors.h"
#include "views/screens/drawers/visit_tab.h"

class QScrollArea;
class QVBoxLayout;

namespace vx::views {

class AppCheckboxField;
class AppForm;
class AppSliderField;
class AppText;

// A row of the complaint list: the name, washed dark while chosen, over a hairline.
class ComplaintRow : public QAbstractButton {
  Q_OBJECT
public:
  static inline const QColor selectedColor = slateColor;
  static inline const QColor lineColor = secondaryColor;
  ComplaintRow(const QString& text, bool selected, QWidget* parent = nullptr);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  AppText* label_;
  bool selected_;
};

class TodaysVisitPopoverChiefComplaint : public VisitTab {
  Q_OBJECT
public:
  static constexpr int listWidth = 170;
  static constexpr int fieldWidth = 250;
  static constexpr int labelWidth = 200;
  static constexpr int sliderWidth = 400;
  static constexpr int maxTextLength = 1024;
  static constexpr int maxRating = 10;
  static inline const QColor ruleColor = disabledColor;
  // The eleven text fields, in the form's order.
  static const QStringList& textFields();

  TodaysVisitPopoverChiefComplaint(VisitTabContext context, QWidget* parent = nullptr);

  // Validates and saves the form's complaint; true once saved (then, with `closeAfter`, the
  // drawer leaves), false when the form refused or the server failed (the form keeps its values).
  static QCoro::Task<bool> submitForm(QPointer<TodaysVisitPopoverChiefComplaint> self, bool closeAfter);
  // Loads the form with `complaint` (an empty form for none); no unsaved changes after.
  void fillForm(const std::optional<PatientChiefComplaint>& complaint);
  // What follows a save: the toast, then with `closeAfter` the drawer leaves.
  void navigateNext(bool closeAfter);

  // A tap on the row of the complaint at `index` of the patient's list; none: a new complaint.
  void requestComplaint(std::optional<int> index);

  std::optional<int> selectedIndex() const { return selectedIndex_; }
  bool showResolved() const { return showResolved_; }
  AppForm* form() const { return tab().form; }

private:
  static QCoro::Task<> storeComplaint(QPointer<TodaysVisitPopoverChiefComplaint> self, QVariantMap values,
                                      bool closeAfter);
  static QCoro::Task<> saveThenSelect(QPointer<TodaysVisitPopoverChiefComplaint> self, std::optional<int> index);
  void rebuild();
  QWidget* buildForm(QWidget* parent);
  void renderList();
  void select(std::optional<int> index);

  state::ProviderWatcher watcher_;
  AppForm* resolvedForm_;
  QList<PatientChiefComplaint> complaints_;
  bool complaintsLoaded_ = false;
  std::optional<int> selectedIndex_;
  std::optional<QString> preselectedComplaintId_;
  bool showResolved_ = false;
  QWidget* list_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  AppCheckboxField* resolvedBox_ = nullptr;
  QScrollArea* scroll_ = nullptr;
};

}  // namespace vx::views
