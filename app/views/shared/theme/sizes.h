#pragma once

// The sizes that belong to one widget of one screen area, in logical pixels at the design size:
// what a screen fixes for itself and the spacing scale (theme.h) has no step for. A screen names
// its size here rather than writing a number.
namespace vx::views::theme::sizes {

// The begin-treatment screen.
namespace beginTreatment {
inline constexpr int topSpace = 100;
}  // namespace beginTreatment

// The body reference screen and its charts.
namespace bodyReference {
inline constexpr int chartHeaderRowHeight = 60;
inline constexpr int chartTapHeight = 30;
inline constexpr int chartTopMargin = 50;
inline constexpr int pointDotSide = 18;
inline constexpr int rightColumnLeftMargin = 9;
inline constexpr int tabHeight = 32;
}  // namespace bodyReference

// The camera window.
namespace camera {
inline constexpr int buttonMinHeight = 36;
}  // namespace camera

// The chief complaint list.
namespace chiefComplaints {
inline constexpr int listEndHeight = 8;
}  // namespace chiefComplaints

// The cover page preview and its large view.
namespace coverPage {
inline constexpr int expandButtonSide = 25;
inline constexpr int largeViewerHeightInset = 150;
inline constexpr int largeViewerMinHeight = 200;
inline constexpr int largeViewerWidth = 750;
inline constexpr int previewHeight = 400;
}  // namespace coverPage

// The exam screens.
namespace exam {
inline constexpr int probeSpinnerSide = 16;
}  // namespace exam

// Form fields.
namespace forms {
inline constexpr int datePickerChevronSide = 28;
}  // namespace forms

// The graphing workspace: bottom bar, pop-overs, legend.
namespace graphing {
inline constexpr int bottomBarIconWidth = 17;
inline constexpr int channelInfoAddIconSide = 15;
inline constexpr int channelInfoRingSide = 13;
inline constexpr int legendKeyGap = 20;
}  // namespace graphing

// The header and its drawers.
namespace header {
inline constexpr int clinicTextMaxWidth = 240;
inline constexpr int recentPatientNameWidth = 150;
inline constexpr int searchDateWidth = 90;
inline constexpr int searchResultSpacing = 14;
inline constexpr int searchSourceWidth = 100;
inline constexpr int spinnerSide = 20;
}  // namespace header

// The library screens.
namespace library {
inline constexpr int editorMinHeight = 160;
}  // namespace library

// The logging drawer.
namespace loggingDrawer {
inline constexpr int areaHeightInset = 200;
inline constexpr int areaMaxWidth = 1250;
inline constexpr int areaWidthInset = 320;
inline constexpr int headerButtonMinHeight = 32;
inline constexpr int iconSide = 24;
inline constexpr int searchMaxWidth = 1050;
inline constexpr int sideMargin = 26;
}  // namespace loggingDrawer

// The user login screen.
namespace login {
inline constexpr int passwordRowIndent = 110;
}  // namespace login

// The patient form.
namespace patientForm {
inline constexpr int avatarCloseSide = 28;
inline constexpr int skinSwatchSide = 22;
}  // namespace patientForm

// The patient search screen.
namespace patientSearch {
inline constexpr int privacyAlertWidth = 400;
inline constexpr int topSpace = 100;
}  // namespace patientSearch

// The point preview pop-over.
namespace point {
inline constexpr int previewBottomSpace = 35;
}  // namespace point

// The preferences panel and its sections.
namespace preferences {
inline constexpr int accountActionWidth = 60;
inline constexpr int coverPageActionWidth = 70;
inline constexpr int coverPagesListMaxWidth = 300;
inline constexpr int dialogTopMargin = 18;
inline constexpr int instituteLogoWidth = 25;
inline constexpr int recordSwatchSide = 30;
inline constexpr int upgradeBarHeight = 6;
}  // namespace preferences

// The route placeholders.
namespace router {
inline constexpr int placeholderBodyMinWidth = 320;
}  // namespace router

// The side tabs.
namespace sideTabs {
inline constexpr int subButtonIndent = 18;
}  // namespace sideTabs

// The start page.
namespace splash {
inline constexpr int logoSpace = 50;
}  // namespace splash

// The paginated tables.
namespace tables {
inline constexpr int footerHeight = 56;
inline constexpr int pageButtonSide = 32;
}  // namespace tables

// The upload canvases.
namespace upload {
inline constexpr int imageCanvasMinHeight = 120;
}  // namespace upload

// The visit drawers (today's visit, files).
namespace visitDrawer {
inline constexpr int complaintFieldRightMargin = 150;
inline constexpr int complaintRowVerticalMargin = 13;
inline constexpr int complaintRuleHeightInset = 116;
inline constexpr int photoEditorHeight = 150;
}  // namespace visitDrawer

}  // namespace vx::views::theme::sizes
