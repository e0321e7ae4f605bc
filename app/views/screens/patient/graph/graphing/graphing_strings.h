/*
 * Holds the constant texts and small tables that the graphing code both shows and compares by
 * value. Several strings do double duty: a tab's text decides which modes GraphTypeNavList lists
 * under it, a tool's label is the key for GraphingTools::button, and a tile's label in lower case
 * is the option word that GraphingTreatmentOptions selects by. Rewording one of these therefore
 * changes behaviour or object names as well as the display. The constants are inline, so the
 * source files that include the header share one copy.
 */
#pragma once

// The texts of the graphing workspace: the screen, its tools and graph-type list, the treatment
// options and the suggested-points bar.

#include <QString>
#include <QStringList>

namespace vx::views::graphing::strings {

// The graph tabs, in tab order; a tab's position is the graph-type index of its suggested points.
inline const QString noPointInSlot = QStringLiteral("No point");
// Tab names are compared as text, so a list passed to GraphTypeNavList has to reuse these
// constants; a tab spelled otherwise gets an entry but no modes.
inline const QString baseline = QStringLiteral("Baseline");
inline const QString yinYang = QStringLiteral("Yin/Yang");
inline const QString horary = QStringLiteral("Horary");
inline const QString fiveElements = QStringLiteral("Five Elements");
inline const QString ratios = QStringLiteral("Ratios");
inline const QString musculoskeletal = QStringLiteral("Musculoskeletal");
inline const QString orb = QStringLiteral("O.R.B.");
inline const QString info = QStringLiteral("Info");
// Copies the strings above when it is initialised, so they have to be defined before it. Positions
// count from 0: Baseline is 0, Horary 2, Info 7. Inserting a tab in the middle shifts the index of
// every later one, and with it the match to the suggested points.
inline const QStringList tabs = {baseline, yinYang, horary, fiveElements, ratios, musculoskeletal, orb, info};

// The bar graphs' names in the legend and the bottom bar, where they differ from the tab.
inline const QString energyCycle = QStringLiteral("Energy Cycle");
inline const QString byElement = QStringLiteral("By Element");

// The tenant settings of the modes and of the treatment option.
inline const QString orbModeSetting = QStringLiteral("default_orb_graph_mode");
inline const QString horaryModeSetting = QStringLiteral("default_horary_graph_mode");
inline const QString fiveElementModeSetting = QStringLiteral("default_five_element_graph_mode");
inline const QString measurementScaleSetting = QStringLiteral("measurement_scale");

// The screen.
inline const QString title = QStringLiteral("Graphing");
inline const QString male = QStringLiteral("Male");
inline const QString female = QStringLiteral("Female");
inline const QString genderField = QStringLiteral("graph_gender");
inline const QString noExamTitle = QStringLiteral("No recent exam found");
inline const QString noExamText =
    QStringLiteral("This patient doesn't have any exam. Do you want to create a new one?");
inline const QString patientRecords = QStringLiteral("Patient Records");
inline const QString back = QStringLiteral("Back");
inline const QString zoomLayer = QStringLiteral("End zoom");
inline const QString graphArea = QStringLiteral("Graph");

// The tools.
inline const QString previous = QStringLiteral("Previous");
inline const QString next = QStringLiteral("Next");
inline const QString zoom = QStringLiteral("Zoom");
inline const QString trends = QStringLiteral("Trends");
inline const QString compare = QStringLiteral("Compare");
inline const QString edit = QStringLiteral("Edit");

// The modes in the graph-type list.
inline const QString summary = QStringLiteral("Summary");
inline const QString simple = QStringLiteral("Simple");
inline const QString expert = QStringLiteral("Expert");
inline const QString bar = QStringLiteral("Bar");
inline const QString round = QStringLiteral("Round");

// The suggested-points bar.
inline const QString suggestedPoints = QStringLiteral("Suggested Points");
inline const QString addAll = QStringLiteral("ADD ALL");
inline const QString toTx = QStringLiteral("TO TX");
inline const QString addAllName = QStringLiteral("Add all to today's treatment plan");
inline const QString noSuggestedPoints = QStringLiteral("There are no suggested points for this treatment type.");
// Adjacent literals are joined with nothing between them, so each piece but the last needs its
// trailing space.
inline const QString suggestedIntro = QStringLiteral(
    "These are the currently recommended treatment points. The points in the upper section are considered to be "
    "primary points for the given meridian. The points in the middle section are secondary points. Points in the "
    "lower section are group points that address more than one meridian at a time.");
inline const QString suggestedReasons = QStringLiteral("The suggested points were chosen for the following reasons:");
inline const QString pointsAdded = QStringLiteral("Points added to Today's treatment plan successfully.");
inline const QString noPointsToAdd = QStringLiteral("No points to add to Today's treatment plan.");
inline const QString pointsNotAdded = QStringLiteral("Points could not be added to Today's treatment plan.");

// The treatment options.
inline const QString treatment = QStringLiteral("Treatment");
// Joined to treatment by a line break to make the panel's two-line title; treatmentOptions is the
// one-line form given to the info button.
inline const QString options = QStringLiteral("Options");
inline const QString treatmentOptions = QStringLiteral("Treatment Options");

// Plain data for one tile. The widget of the same name lives in the enclosing vx::views::graphing
// namespace, so code there reaches this type only through strings::.
struct OptionTile {
  // Shown on the tile and also the source of its option word and object name: Back Shu gives the
  // option "back shu" and the name treatmentOptions.backshu.
  QString label;
  QString icon;
};
// The six tiles in display order; a tile's option word is its label in lower case.
inline const OptionTile optionTiles[] = {
    {QStringLiteral("Basic"), QStringLiteral("assets/svg/treatment_options/basic.svg")},
    {QStringLiteral("Advanced"), QStringLiteral("assets/svg/treatment_options/advanced.svg")},
    {QStringLiteral("Expert"), QStringLiteral("assets/svg/treatment_options/expert.svg")},
    {QStringLiteral("Auricular points"), QStringLiteral("assets/svg/treatment_options/auricular_points.svg")},
    {QStringLiteral("Back Shu"), QStringLiteral("assets/svg/treatment_options/back_shu.svg")},
    {QStringLiteral("Divergent"), QStringLiteral("assets/svg/treatment_options/divergent.svg")},
};
// Has to equal the lower-cased label of the fourth tile, Auricular points, because option words
// are compared as text; changing one means changing the other.
inline const QString auricularOption = QStringLiteral("auricular points");

// One entry of the help: treatmentOptionsHelp puts the icon on the left and beside it the title in
// bold, a colon and the text.
struct OptionHelp {
  // Display only, so it may differ from the tile's label, as Back-Shu and Divergent Channels do
  // from Back Shu and Divergent.
  QString title;
  QString icon;
  // Plain text, not markup: treatmentOptionsHelp escapes it before placing it in rich text, so an
  // ampersand appears as typed and a tag would show literally.
  QString text;
  bool tallIcon;  // the ear and back pictures stand taller than the others
};
// Shown top to bottom in this order, which follows optionTiles, though no code here ties the two
// arrays by index.
inline const OptionHelp optionHelp[] = {
    {QStringLiteral("Basic"), QStringLiteral("assets/svg/treatment_options/basic.svg"),
     QStringLiteral("This approach tonifies deficient meridians, sedates excessive meridians, and addresses splits "
                    "using Luo points."),
     false},
    {QStringLiteral("Advanced"), QStringLiteral("assets/svg/treatment_options/advanced.svg"),
     QStringLiteral("This approach enhances the Basic treatment by adding Shen, Ko, and Luo transfers to accomplish "
                    "more, using fewer points. It also includes group treatment points and global pattern treatments"),
     false},
    {QStringLiteral("Expert"), QStringLiteral("assets/svg/treatment_options/expert.svg"),
     QStringLiteral("This approach enhances the Advanced treatment by considering the patient\u2019s prior graph "
                    "patterns and imbalances, in selecting treatment points. It also considers exams of different "
                    "types (Source, Jing-well) performed on the same day."),
     false},
    {QStringLiteral("Auricular"), QStringLiteral("assets/svg/treatment_options/auricular_points.svg"),
     QStringLiteral("This approach recommends auricular points for addressing deficient meridians and splits."), true},
    {QStringLiteral("Back-Shu"), QStringLiteral("assets/svg/treatment_options/back_shu.svg"),
     QStringLiteral("This approach addresses deficient and excessive meridians using back-shu points on the BL "
                    "meridian."),
     true},
    {QStringLiteral("Divergent Channels"), QStringLiteral("assets/svg/treatment_options/divergent.svg"),
     QStringLiteral("This approach addresses Extraordinary Vessel divergences, yin/yang divergences, left/right "
                    "divergences to provide a deep-level, three-dimensional balancing treatment. When these points "
                    "are added to a treatment plan, polarities are denoted by the color of the text naming the point. "
                    "Points in red should be tonified and points in blue should be sedated. Also note which side (L, "
                    "R or both) is recommended. Consider using ion pumping cords for best results."),
     false},
};

}  // namespace vx::views::graphing::strings
