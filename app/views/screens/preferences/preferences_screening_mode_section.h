#pragma once

// The screening mode section: the rich text that reports show for screening exams, stored on
// "Save". The editor starts from the stored text each time the section opens and keeps unsaved
// edits while it stays open.

#include <QPointer>
#include <memory>

#include "views/screens/preferences/preferences_section.h"

namespace vx::views {

namespace quill {
class QuillCanvas;
class QuillController;
}  // namespace quill

class PreferencesScreeningModeSection : public PreferencesSection {
  Q_OBJECT
public:
  explicit PreferencesScreeningModeSection(const ScreenContext& context, QWidget* parent = nullptr);
  ~PreferencesScreeningModeSection() override;
  void setPreferences(const DatabasePreferencesMap& preferences) override;
  quill::QuillController* controller() const { return controller_.get(); }
  // "Save": the editor's document as delta JSON into "screening_mode".
  void save();

private:
  std::unique_ptr<quill::QuillController> controller_;
  quill::QuillCanvas* canvas_ = nullptr;
  bool loaded_ = false;
};

}  // namespace vx::views
