// The report template section's decisions without widgets: the order and the custom entries, the
// selection by id, the comparison with the saved snapshot, the delete button's step and the
// preview's template.

#include <gtest/gtest.h>

#include "views/screens/preferences/report_template_section_controller.h"

namespace vx::test {
namespace {

using views::report_template::ReportTemplateSectionController;
using Step = ReportTemplateSectionController::DeleteStep;

// The report switches stay unset, so a test that needs one sets it on the returned value.
ReportPreset preset(std::optional<QString> id, std::optional<QString> name, bool isDefault = false) {
  ReportPreset p;
  p.id = std::move(id);
  p.name = std::move(name);
  p.isDefault = isDefault;
  return p;
}

// The placeholder keeps an entry without a name apart from one whose name is empty.
QStringList names(const QList<ReportPreset>& list) {
  QStringList out;
  for (const auto& p : list) out << p.name.value_or(QStringLiteral("(none)"));
  return out;
}

// Served out of order on purpose. Sorted, the positions are: no name 0, Alpha 1, beta 2, Standard
// Report 3, Zulu 4. The first three are the custom ones, so their entry numbers equal their
// positions.
const QList<ReportPreset> served{preset("b", "beta"), preset("s", "Standard Report", true), preset("a", "Alpha"),
                                 preset("u", std::nullopt), preset("z", "Zulu", true)};

TEST(ReportTemplateController, SortsItsOwnCopyAndMapsTheCustomEntries) {
  const QList<ReportPreset> given = served;
  ReportTemplateSectionController c;
  c.initIndexMaps(given);
  EXPECT_EQ(names(given), names(served)) << "the given list keeps its order";
  // The lower-case "beta" stands before "Standard Report", so the sort ignores case; by character
  // code it would come last.
  EXPECT_EQ(names(c.templates()), (QStringList{"(none)", "Alpha", "beta", "Standard Report", "Zulu"}));
  EXPECT_EQ(names(c.customTemplates()), (QStringList{"(none)", "Alpha", "beta"}));
  // An entry without a name is labelled by its index plus one, so index 0 gives "Template 1".
  EXPECT_EQ(views::report_template::entryLabel(c.customTemplates()[0], 0), "Template 1");
  EXPECT_EQ(views::report_template::entryLabel(c.customTemplates()[2], 2), "beta");
}

TEST(ReportTemplateController, SelectsByIdOrTheFirstCustomTemplate) {
  struct Case {
    const char* name;
    std::optional<QString> id;
    bool patch;
    // Position counts in the whole sorted list, entry only among the custom templates. Selecting
    // the default "z" moves the position to 4 and leaves the entry at 2.
    int position;
    int entry;
  };
  // Entry 2 (beta, position 2) is selected before each case.
  for (const Case& k : {Case{"no id", std::nullopt, false, 0, 2}, Case{"a custom id", QStringLiteral("a"), true, 1, 1},
                        Case{"a default's id", QStringLiteral("z"), true, 4, 2},
                        Case{"an unknown id", QStringLiteral("gone"), false, 2, 2}}) {
    SCOPED_TRACE(k.name);
    ReportTemplateSectionController c;
    c.initIndexMaps(served);
    // Starting from beta makes a call that changes nothing distinguishable from one that falls
    // back to the first template.
    ASSERT_TRUE(c.changeTemplate(2));
    // The return value tells whether the id was found, not whether the selection moved: with no id
    // it is false although the position goes to 0.
    EXPECT_EQ(c.setCurrentIndexFromTemplateId(k.id), k.patch);
    EXPECT_EQ(c.currentPosition(), k.position);
    EXPECT_EQ(c.selectedEntry(), k.entry);
  }
  ReportTemplateSectionController c;
  c.initIndexMaps(served);
  EXPECT_FALSE(c.changeTemplate(std::nullopt));
  EXPECT_FALSE(c.changeTemplate(3)) << "only three custom entries";
  // Refused changes leave the selection alone. The valid entries are 0 to 2.
  EXPECT_EQ(c.currentPosition(), 0);
}

TEST(ReportTemplateController, ComparesTheFormWithTheSnapshotByText) {
  ReportPreset stored = preset("a", "Alpha");
  stored.notes = true;
  ReportTemplateSectionController c;
  // Besides returning the form's values, this stores the snapshot that formChanged compares with.
  const QVariantMap filled = c.fillForm(stored);
  EXPECT_EQ(filled.size(), 28);
  // Without a cover the value is invalid rather than empty. Both read as an empty text, so the
  // empty cover case below is no change.
  EXPECT_FALSE(filled.value(QStringLiteral("cover_page")).isValid());
  struct Case {
    const char* name;
    QString field;
    QVariant value;
    bool changed;
  };
  for (const Case& k : {Case{"the same flag", "notes", true, false}, Case{"a flag changed", "photos", true, true},
                        Case{"no cover as an empty text", "cover_page", QString(), false},
                        Case{"a cover chosen", "cover_page", QStringLiteral("c1"), true},
                        Case{"the drop-down and the name", "template", 3, false},
                        Case{"a field the snapshot lacks", "extra", false, true}}) {
    SCOPED_TRACE(k.name);
    QVariantMap form = filled;
    // A field missing from the form and a retyped name must not count as changes, or the cases
    // that expect none would fail.
    form.remove(QStringLiteral("graphs_graph_changes"));
    form.insert(QStringLiteral("name"), QStringLiteral("typed"));
    // Inserted last, so that the case's own field is in the form whatever was removed or typed
    // before.
    form.insert(k.field, k.value);
    EXPECT_EQ(c.formChanged(form), k.changed);
  }
}

TEST(ReportTemplateController, TheDeleteStepAndThePreviewTemplate) {
  ReportTemplateSectionController c;
  c.initIndexMaps({preset("s", "Standard Report", true)});
  EXPECT_EQ(c.deleteStep(), Step::nothing);
  c.initIndexMaps({preset(std::nullopt, "Unsaved")});
  // Without an id the first template is selected, here the unsaved one. Having no id, it can only
  // lead to the warning.
  c.setCurrentIndexFromTemplateId(std::nullopt);
  EXPECT_EQ(c.deleteStep(), Step::warn);
  c.initIndexMaps({preset("a", "Alpha")});
  EXPECT_EQ(c.deleteStep(), Step::confirm);

  ReportPreset stored = preset("a", "Alpha");
  stored.graphsGraphChanges = true;
  stored.attachment = Attachment();
  stored.attachment->id = QStringLiteral("c1");
  c.fillForm(stored);
  // Both flags are changed after the form was filled: one goes from unset to on, the other from on
  // to cleared.
  c.setFlag(QStringLiteral("graphs_ratios"), true);
  c.setFlag(QStringLiteral("graphs_graph_changes"), std::nullopt);
  const ReportPreset shown = c.previewTemplate();
  // The preview's template carries the switches only; the cover is asked for separately below.
  EXPECT_FALSE(shown.id || shown.name || shown.attachment);
  // The fallbacks in this check and the next are the wrong answers, so a flag left unset fails
  // instead of passing by chance.
  EXPECT_TRUE(shown.graphsRatios.value_or(false));
  EXPECT_FALSE(shown.graphsGraphChanges.value_or(true)) << "a cleared value counts as off";
  ASSERT_TRUE(c.cover());
  EXPECT_EQ(c.cover()->id, "c1");
}

}  // namespace
}  // namespace vx::test
