#pragma once

// The buttons of the patient screens that start a new exam ("New Graph") and play the help video
// of that action ("HELP VIDEO"), and the "Intro" button that plays the introduction video.

#include <QPointer>
#include <optional>

#include "exam_flow/exam_ui.h"
#include "views/shared/buttons/stacked_icon_button.h"

namespace vx::state {
class ProviderContainer;
}

namespace vx::views {

class AppRouter;

class NewGraphButton : public StackedIconButton {
  Q_OBJECT
public:
  // `openedOn` names the area the exam is started from ("Graphing" on the graphing workspace),
  // none elsewhere.
  NewGraphButton(std::optional<QString> openedOn, exam::ExamUi ui, state::ProviderContainer& container,
                 QWidget* parent = nullptr);
  const std::optional<QString>& openedOn() const { return openedOn_; }

private:
  std::optional<QString> openedOn_;
  exam::ExamUi ui_;
  state::ProviderContainer& container_;
};

// Opens the help-video pop-over with the new-graph video.
class NewGraphVideoButton : public StackedIconButton {
  Q_OBJECT
public:
  explicit NewGraphVideoButton(AppRouter* router, QWidget* parent = nullptr);

private:
  QPointer<AppRouter> router_;
};

// Opens the help-video pop-over with the introduction video.
class IntroVideoButton : public StackedIconButton {
  Q_OBJECT
public:
  explicit IntroVideoButton(AppRouter* router, QWidget* parent = nullptr);

private:
  QPointer<AppRouter> router_;
};

}  // namespace vx::views
