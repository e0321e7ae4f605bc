#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>

#include "exam_flow/exam_ui.h"
#include "exam_flow/exam_voice_prompts.h"
#include "views/shared/context/screen_context.h"
#include "views/shared/overlays/card.h"

namespace vx::exam {

// One of the exam's alerts (its texts, buttons, icon and callbacks) as the kit's alert over the
// window of `context`.
void showExamAppAlert(const QWidget* context, providers::AppAlertRequest alert);

// What the exam's logic asks of the user interface in one window: the UI ports of the context it
// was first asked with, the exam's own dialogs on the window's dialog layer, and the voice prompts
// on the application's player. One lives per window (a child of it), because work of an exam may
// end after its screen went: a probe-name dialog closes itself, a save moves on to the graphing
// screen.
class KitExamUi : public QObject {
  Q_OBJECT
public:
  // The one of `anchor`'s window, made the first time it is asked for.
  static KitExamUi& of(const views::ScreenContext& context, QWidget* anchor);

  ExamUi ui();

private:
  KitExamUi(const views::ScreenContext& context, QWidget* window);

  class Dialogs;
  class NameDialogs;

  providers::UiPorts ports_;
  std::unique_ptr<Dialogs> dialogs_;
  std::unique_ptr<NameDialogs> nameDialogs_;
  std::unique_ptr<ExamVoicePrompts> prompts_;

public:
  ~KitExamUi() override;
};

// The "Probe not found!" notice: closed by a click anywhere or by Escape.
class ProbeNotFoundNotice : public views::Card {
  Q_OBJECT
public:
  explicit ProbeNotFoundNotice(QWidget* parent = nullptr);
  QSize sizeHint() const override;

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void dismiss();
};

}  // namespace vx::exam
