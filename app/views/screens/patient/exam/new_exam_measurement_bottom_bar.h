#pragma once

#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include <qcoro/qcorotask.h>

#include "utils/subscription.h"
#include "utils/after_frame.h"
#include "exam_flow/exam_ui.h"
#include "views/shared/context/screen_context.h"
#include "views/shared/forms/app_form.h"

class QGridLayout;
class QLineEdit;
class QStackedLayout;

namespace vx::views {
class AppButton;
class AppSwitchField;
class AppText;
class AppTextField;
}  // namespace vx::views

namespace vx::exam {

class MeasurementBarController;
class MeasurementFormModel;

// The lower part of the exam screen: the LEFT and RIGHT rows of reading fields under the
// channels of the mode, RESTART GRAPH, the help video's place and SAVE, and in screening the
// switch between the source and the Jing-Well point set. It shows the bar controller's form:
// typing goes into the form through its typing rule, the form's focus is the keyboard focus,
// Tab asks the form where to go next, Enter saves, and focus that leaves the form comes back to
// the field being measured.
class NewExamMeasurementBottomBar : public QWidget {
  Q_OBJECT
public:
  // `save` is the exam screen's save.
  NewExamMeasurementBottomBar(const views::ScreenContext& context, ExamUi ui, MeasurementBarController& controller,
                              std::function<QCoro::Task<>()> save, QWidget* parent = nullptr);
  ~NewExamMeasurementBottomBar() override;

  // The text shown in place of the bar while a setting it needs is missing; empty otherwise.
  QString missingPreferenceText() const;
  // The editor of a field key, or nullptr.
  QLineEdit* editor(const QString& key) const;
  views::AppButton* saveButton() const { return save_; }
  views::AppButton* restartButton() const { return restart_; }
  // Where the help video button goes.
  QWidget* helpVideoSlot() const { return helpVideoSlot_; }
  // The point-set switch (screening only), else nullptr.
  views::AppSwitchField* pointSetSwitch() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  class FieldGrid;

  void buildFields();
  void buildPointSet();
  void showField(const QString& key);
  void onQtFocusChanged(QWidget* old, QWidget* now);
  void refreshButtons();
  void refreshPreferences();
  void focusEditor(const QString& key);
  void returnFocus();
  void pressRestart();
  void pressSave();
  void moveFocus(bool next);
  void fitFieldFonts();
  bool fullScale() const;

  views::ScreenContext context_;
  ExamUi ui_;
  MeasurementBarController& controller_;
  MeasurementFormModel& form_;
  std::function<QCoro::Task<>()> save_callback_;
  views::AppForm kitForm_;
  SubscriptionPtr state_;
  SubscriptionPtr preferences_;
  FrameRequest buttonsFrame_;
  FrameRequest preferencesFrame_;

  QStackedLayout* stack_ = nullptr;
  views::AppText* missing_ = nullptr;
  QWidget* content_ = nullptr;
  FieldGrid* grid_ = nullptr;
  QGridLayout* gridLayout_ = nullptr;
  QWidget* pointSetColumn_ = nullptr;
  QPointer<views::AppSwitchField> pointSet_;
  views::AppButton* restart_ = nullptr;
  views::AppButton* save_ = nullptr;
  QWidget* helpVideoSlot_ = nullptr;
  QMap<QString, QPointer<views::AppTextField>> fields_;
  QList<QWidget*> gridItems_;
  bool syncing_ = false;
  bool refocusPending_ = false;
};

}  // namespace vx::exam
