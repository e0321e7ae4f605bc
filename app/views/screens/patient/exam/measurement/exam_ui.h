#pragma once

// What the exam's logic needs of the user interface. The exam screen's widgets, the router and the
// kit's toast, loading and dialog layers implement these small interfaces; tests give recording
// fakes. Everything is called on the UI thread; none of the calls waits for the user.

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "providers/data/new_exam_provider_data.h"
#include "providers/extensions/probe_firmware_alert_host.h"
#include "providers/ui_ports.h"

namespace vx::exam {

using RouteQuery = providers::RouteQuery;

// The exam moves, toasts and loads through the application's ports.
using ExamNavigator = providers::Navigator;
using ExamToasts = providers::Toasts;
using ExamLoadingOverlay = providers::Loading;

// The kit's alerts and the exam's own dialogs.
class ExamAlerts : public providers::Alerts {
public:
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

// A form that shows the server's messages on its fields.
class FieldErrors {
public:
  virtual ~FieldErrors() = default;
  // False when the form has no field of that name.
  virtual bool setFieldError(const QString& field, const QString& message) = 0;
};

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

// The user interface of one exam screen (nothing owned). Every member is set by whoever builds
// the screen.
struct ExamUi {
  ExamNavigator* navigator = nullptr;
  ExamToasts* toasts = nullptr;
  ExamLoadingOverlay* loading = nullptr;
  ExamAlerts* alerts = nullptr;
  VoicePrompts* prompts = nullptr;
  ProbeNameDialogHost* nameDialogs = nullptr;
};

}  // namespace vx::exam
