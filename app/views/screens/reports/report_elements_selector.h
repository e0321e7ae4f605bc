#pragma once

// The report elements column of the reports workspace: "REPORT ELEMENTS", the cover page
// drop-down, the built-in templates and the clinic's own ("Custom Templates"), each with its help
// text and, for a custom one, its edit button, and "CREATE NEW TEMPLATE". While a screening exam
// is selected a warning stands in place of the lists. It holds no state: every choice goes back
// through the callbacks.

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "data_layer/models/attachment.h"
#include "data_layer/models/report_preset.h"

class QVBoxLayout;

namespace vx::views {
class AppDropdownField;
class AppForm;
}  // namespace vx::views

namespace vx::views::reports {

class ReportElementsSelector : public QWidget {
  Q_OBJECT
public:
  static constexpr int gap = 10;
  static constexpr int listGap = 25;
  static constexpr int headingGap = 30;
  static constexpr int coverWidth = 180;
  static constexpr int rowPadding = 10;
  static constexpr int iconSize = 17;
  static constexpr int iconGap = 5;

  struct Inputs {
    QList<ReportPreset> templates{};
    QList<Attachment> coverPages{};
    std::optional<ReportPreset> selectedTemplate{};
    std::optional<Attachment> selectedCover{};
    bool isScreening = false;
    bool operator==(const Inputs&) const = default;
  };
  struct Callbacks {
    std::function<void(const ReportPreset&)> onTemplate{};
    std::function<void(std::optional<Attachment>)> onCover{};
    std::function<void(std::optional<QString>)> onEditTemplate{};
  };

  ReportElementsSelector(Callbacks callbacks, QWidget* parent = nullptr);

  // Builds the column again when anything it shows changed.
  void setInputs(Inputs inputs);

  // The cover options: none as "None", then every cover page with an id other than "remove".
  static QList<std::pair<std::optional<QString>, QString>> coverOptions(const QList<Attachment>& coverPages);

private:
  void rebuild();
  QWidget* _buildPresetItem(const ReportPreset& preset, bool divider, QWidget* parent);
  QWidget* content(QWidget* parent);
  void chooseCover(const QVariant& id);

  Callbacks callbacks_;
  Inputs inputs_;
  bool built_ = false;
  std::optional<QString> shownCover_;
  AppForm* form_ = nullptr;
  AppDropdownField* cover_ = nullptr;
  QVBoxLayout* coverSlot_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* bodyLayout_ = nullptr;
};

}  // namespace vx::views::reports
