#pragma once

#include <QPointer>
#include <QWidget>

#include "exam_flow/exam_ui.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

// The exam entry's navigation and toasts on a screen's router and toast layer, for the screens
// that start a new exam.
class ScreenExamUi final : public providers::Navigator, public providers::Toasts {
public:
  ScreenExamUi(ScreenContext context, QWidget* view) : context_(context), view_(view) {}

  void goNamed(const QString& name, const providers::RouteQuery& query = {}) override;
  void pushNamed(const QString& name, const providers::RouteQuery& query = {}) override;
  bool pop() override;
  std::optional<QString> queryParameter(const QString& key) const override;
  void showTips(const QString& message, int seconds = 3) override;
  void showError(const QString& message, int seconds = 4) override;
  void hideCurrent() override;

  exam::ExamUi ui() { return exam::ExamUi{.navigator = this, .toasts = this}; }

private:
  ScreenContext context_;
  QPointer<QWidget> view_;
};

}  // namespace vx::views
