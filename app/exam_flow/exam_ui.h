#pragma once

// What the exam's logic needs of the user interface: the application's UI ports (moves, toasts,
// alerts, the loading view) and the exam's own voice prompts, dialogs and probe-name dialogs. The
// exam screen's widgets implement the exam's own parts; tests give recording fakes. Everything is
// called on the UI thread; none of the calls waits for the user.

#include <QString>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "providers/data/new_exam_provider_data.h"
#include "providers/external_validation.h"
#include "providers/ui_ports.h"

namespace vx::exam {

// The exam's own dialogs.
class ExamDialogs {
public:
  virtual ~ExamDialogs() = default;
  // The overlay "Probe not found!" without buttons.
  virtual void showProbeNotFound() = 0;
  // The confirmation before the exam switches to `mode`, not dismissible by a tap outside;
  // "Switch Type" runs `onSwitch`.
  virtual void showChangeModeConfirmation(providers::ExamMode mode, bool keepScreeningMode,
                                          std::function<void()> onSwitch) = 0;
};

// The voice prompts of the exam: a point text ("L|LU|9") or a prompt name ("EXAM_COMPLETE").
class VoicePrompts {
public:
  virtual ~VoicePrompts() = default;
  // Never fails: a prompt that cannot be played is logged.
  virtual QCoro::Task<> play(QString pointOrPrompt, bool beginningExam = false) = 0;
};

using providers::FieldErrors;

class ProbeNameDialog;

// Shows the probe-name dialog (see probe_name_dialog.h) over the root navigator.
class ProbeNameDialogHost {
public:
  virtual ~ProbeNameDialogHost() = default;
  // Whether the root navigator has a page to open dialogs on.
  virtual bool hasRootContext() const = 0;
  // Opens the dialog, which cannot be dismissed by a tap outside; it stays open until close.
  virtual void open(std::shared_ptr<ProbeNameDialog> dialog) = 0;
  virtual void close(const ProbeNameDialog& dialog) = 0;
};

// The user interface of one exam screen (nothing owned): the application's ports, in the order of
// providers::UiPorts, then the exam's own parts. Every member is set by whoever builds the screen.
struct ExamUi {
  providers::Navigator* navigator = nullptr;
  providers::Toasts* toasts = nullptr;
  providers::Alerts* alerts = nullptr;
  providers::Loading* loading = nullptr;
  ExamDialogs* dialogs = nullptr;
  VoicePrompts* prompts = nullptr;
  ProbeNameDialogHost* nameDialogs = nullptr;

  providers::UiPorts ports() const { return {navigator, toasts, alerts, loading}; }
};

}  // namespace vx::exam
