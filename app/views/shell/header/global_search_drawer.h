#pragma once

// The search over every record of the clinic (route "global-search"): the search field, and the
// hits grouped by patient; picking a hit opens its record. The text and the last result live
// for the whole run, so reopening shows the previous search.

#include <QStringList>
#include <optional>

#include "data_layer/models/global_search.h"
#include "state/provider_watcher.h"
#include "views/shared/context/screen_context.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/quill_editor/widgets/quill_delta_renderer.h"
#include "views/shared/text/record_search_highlight.h"
#include "views/shell/header/shell_drawer.h"

namespace vx::views {

class AppTextField;

// The context of a hit: its stored rich text as the selectable read-only renderer, inside the
// search's terms so that the renderer marks them.
class SearchSnippet : public RecordSearchHighlight {
  Q_OBJECT
public:
  SearchSnippet(const std::optional<QString>& context, const QStringList& terms, QWidget* parent = nullptr);
  quill::QuillDeltaRenderer* renderer() const { return renderer_; }
  // The text shown, without the highlighting.
  QString plainText() const;
  // The highlighted stretches, [start, end) in UTF-16 units of plainText().
  QList<std::pair<int, int>> highlighted() const;
  Qt::TextInteractionFlags textInteractionFlags() const;

private:
  quill::QuillDeltaRenderer* renderer_;
};

class GlobalSearchDrawer : public ShellDrawer {
  Q_OBJECT
public:
  static constexpr int maxPanelWidth = 1200;
  static constexpr int panelTop = 60;
  static constexpr int sideMargin = 50;
  static constexpr int fieldWidth = 500;

  explicit GlobalSearchDrawer(ScreenContext context, QWidget* parent = nullptr);

  AppTextField* field() const { return field_; }

private:
  void rebuild();
  QWidget* results(const vx::GlobalSearch& found, QWidget* parent);
  QWidget* patientEntry(const QString& patientId, const GlobalSearchSuggestion& suggestion, const QStringList& terms,
                        QWidget* parent);

  ScreenContext context_;
  AppForm form_;
  AppTextField* field_ = nullptr;
  QWidget* resultHolder_ = nullptr;
  QWidget* resultArea_ = nullptr;
  std::optional<QString> patientWhenBuilt_;
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views
