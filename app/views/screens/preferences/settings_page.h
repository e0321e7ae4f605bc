#pragma once

// What the settings panel asks of a section that holds edits until they are saved (the report
// template editor): whether it has unsaved changes, and to apply them. The panel asks before it
// leaves the section or closes; the section never drives the panel.

#include <qcoro/qcorotask.h>

namespace vx::views {

class SettingsPage {
public:
  virtual ~SettingsPage() = default;
  virtual bool hasUnsavedChanges() const = 0;
  // Saves the changes; done when the save is (a failed save leaves them unsaved).
  virtual QCoro::Task<> apply() = 0;
};

}  // namespace vx::views
