#pragma once

// What the report template section decides, without widgets: the clinic's templates in the order
// the section shows them (its own sorted copy; the provider's list keeps the service's order), the
// custom templates and where each stands in that copy, the selected template, the flag states and
// the cover page of the form, the snapshot the form is compared with, and the template the sample
// preview shows.

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <array>
#include <optional>

#include "data_layer/models/attachment.h"
#include "data_layer/models/report_preset.h"

namespace vx::views::report_template {

// One checkbox of the form: its label, its form field and the template's switch.
struct ContentFlag {
  QString label;
  QString field;
  std::optional<bool> ReportPreset::*flag;
};

// The form's switches in the order of the form, the one without a checkbox
// ("graphs_graph_changes") last.
inline constexpr int flagCount = 27;
const std::array<ContentFlag, flagCount>& contentFlags();
inline const QString graphChangesField = QStringLiteral("graphs_graph_changes");

// A group of checkboxes under its heading; a group of two columns has a second list (and, for
// the treatments, a heading over each column).
struct FlagGroup {
  QString heading;
  QStringList first;
  QStringList second;
  QString firstHeading;
  QString secondHeading;
};
const QList<FlagGroup>& flagGroups();

inline const QString templateField = QStringLiteral("template");
inline const QString nameField = QStringLiteral("name");
inline const QString coverField = QStringLiteral("cover_page");

// The text a form value is compared by: "null" for none, a null value or an empty text.
QString textForm(const QVariant& value);

// The label of a drop-down entry: the name, else "Template " and the entry's place from 1.
QString entryLabel(const ReportPreset& preset, int entry);
// A cover page's shown name: its description, else its file name, else "Cover Page".
QString coverLabel(const Attachment& cover);

class ReportTemplateSectionController {
public:
  // The templates as the section orders them, and the custom ones among them.
  const QList<ReportPreset>& templates() const { return templates_; }
  QList<ReportPreset> customTemplates() const;
  bool customEmpty() const { return indexMap_.isEmpty(); }
  int currentPosition() const { return currentPosition_; }
  int selectedEntry() const { return selectedEntry_; }
  // The template at the current position, if it lies inside the list.
  const ReportPreset* currentTemplate() const;

  // Sorts a copy of `list` by name (lower-cased, code-unit order; no name counts as empty) and
  // maps each custom template's place to its place in that copy.
  void initIndexMaps(const QList<ReportPreset>& list);
  // Takes in what the provider publishes without moving anything: each template of the sorted
  // copy becomes the provider's record of the same id (a new name, saved switches).
  void refresh(const QList<ReportPreset>& list);
  // None: the first custom template becomes current (the selected entry stays). An id of the
  // list: it becomes current and the selected entry is the first custom entry with that id; true
  // then, when the form's "template" field is to show that entry. An unknown id changes nothing.
  bool setCurrentIndexFromTemplateId(const std::optional<QString>& id);
  // A drop-down entry chosen: false for none or an entry that is not mapped; otherwise the
  // current position and the selected entry follow it, and true when a template stands there.
  bool changeTemplate(const std::optional<int>& entry);
  void selectEntry(int entry) { selectedEntry_ = entry; }

  // What the delete button does: nothing while there is no custom template, the warning while
  // no template with an id stands at the current position, else the confirmation.
  enum class DeleteStep { nothing, warn, confirm };
  DeleteStep deleteStep() const;

  // Takes the template's switches and cover page, and gives the form's values for them (28
  // entries), which also become the snapshot.
  QVariantMap fillForm(const ReportPreset& preset);
  // Whether any form field but "template" and "name" differs from the snapshot (none for a field
  // missing from it).
  bool formChanged(const QVariantMap& formValues) const;
  const QVariantMap& snapshot() const { return snapshot_; }

  // A checkbox changed (none counts as off), and the cover page chosen (none for "None").
  void setFlag(const QString& field, std::optional<bool> on);
  bool flag(const QString& field) const { return flags_.value(field, false); }
  void setCover(std::optional<Attachment> cover) { cover_ = std::move(cover); }
  const std::optional<Attachment>& cover() const { return cover_; }
  // A template of defaults with the flag states: no id, name or cover page.
  ReportPreset previewTemplate() const;

private:
  QList<ReportPreset> templates_;
  QList<int> indexMap_;
  int currentPosition_ = 0;
  int selectedEntry_ = 0;
  QMap<QString, bool> flags_;
  std::optional<Attachment> cover_;
  QVariantMap snapshot_;
};

}  // namespace vx::views::report_template
