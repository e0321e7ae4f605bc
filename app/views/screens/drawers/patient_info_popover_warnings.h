#pragma once

// The patient's warnings as rich text, in a dialog the barrier does not close. "Save" stores a
// changed text (null for an empty one) as the patient's "warnings" only and closes once the
// service took it; a failure shows the error and keeps the dialog with the text.

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "views/shared/context/screen_context.h"

namespace vx::views {

namespace quill {
class QuillCanvas;
class QuillController;
}  // namespace quill

class PatientInfoPopoverWarnings : public QWidget {
  Q_OBJECT
public:
  static constexpr int contentWidth = 600;
  static constexpr int contentHeight = 350;

  explicit PatientInfoPopoverWarnings(ScreenContext context, QWidget* parent = nullptr);
  ~PatientInfoPopoverWarnings() override;

  // Opens the dialog over the window.
  static PatientInfoPopoverWarnings* open(const ScreenContext& context);
  // True when the dialog closed (nothing to store, or stored).
  static QCoro::Task<bool> save(QPointer<PatientInfoPopoverWarnings> self);
  void close();
  quill::QuillController* controller() const { return controller_.get(); }

private:
  ScreenContext context_;
  std::unique_ptr<quill::QuillController> controller_;
  std::optional<QString> loaded_;
  quill::QuillCanvas* editor_ = nullptr;
  bool saving_ = false;
};

}  // namespace vx::views
