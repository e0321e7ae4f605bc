#pragma once

// The "REPORT PREVIEW" column: the title with the sort order (or a note), the zoom and expand
// tools, and the body: a spinner while the templates load, a message when nothing is selected or
// nothing is included, else the report as one continuous Letter-wide sheet (cover page, page
// header, the report's pages, page footer), dimmed under a spinner while a change settles.
//
// The sheet is laid out once, 612 points wide, one logical pixel per point; it is shown scaled to
// its width from tiles kept at the shown scale, each painted with only the part of the sheet it
// shows, so scrolling lays out and paints no page again and zooming lays out nothing and paints
// only the visible bands. The zoom is kept per machine.

#include <QAbstractButton>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

#include "data_layer/models/attachment.h"
#include "print/print_node.h"

class QScrollArea;
class QStackedLayout;
class QHBoxLayout;
class QVBoxLayout;

namespace vx::views {
class AppDropdownField;
class AppForm;
class AppText;
class LoadIndicator;
}  // namespace vx::views

namespace vx::views::reports {

// The sheet: header, report and footer inside a white bordered page, laid out once and drawn from
// tiles at the shown scale.
class ReportSheetView : public QWidget {
  Q_OBJECT
public:
  static constexpr double sheetWidth = 612;
  static constexpr int tileHeight = 256;
  static constexpr std::size_t maxTiles = 96;

  explicit ReportSheetView(QWidget* parent = nullptr);

  void setContent(pdf::NodePtr header, pdf::NodePtr report, pdf::NodePtr footer);
  void setScale(double scale);
  double scale() const { return scale_; }
  // The sheet's size in points.
  QSizeF sheetSize() const { return sheet_; }
  // How many times the sheet was laid out, and how many tiles were painted.
  int recordings() const { return recordings_; }
  int tilesDrawn() const { return tilesDrawn_; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  const QPixmap& tile(int index);

  pdf::NodePtr page_;
  QSizeF sheet_;
  double scale_ = 1;
  int recordings_ = 0;
  int tilesDrawn_ = 0;
  std::map<int, QPixmap> tiles_;
};

// A tool button of the preview: one of our drawn glyphs, in slate or greyed when unavailable.
class ReportToolButton : public QAbstractButton {
  Q_OBJECT
public:
  enum class Glyph { zoomOut, zoomIn, expand, restore };
  static constexpr int side = 30;
  static constexpr int iconSide = 16;

  ReportToolButton(Glyph glyph, const QString& tip, QWidget* parent = nullptr);
  void setGlyph(Glyph glyph, const QString& tip);
  QSize sizeHint() const override { return QSize(side, side); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Glyph glyph_;
};

class ReportPreviewPane : public QWidget {
  Q_OBJECT
public:
  static constexpr int gap = 10;
  static constexpr int sortWidth = 140;
  static constexpr int percentWidth = 44;
  static constexpr int toolGap = 6;
  static constexpr int bodyPadding = 20;
  static constexpr int coverGap = 12;

  struct Inputs {
    std::optional<QString> sortOrder{};
    std::optional<QString> infoMessage{};
    std::optional<Attachment> coverAttachment{};
    bool hasSelection = false;
    bool hasContent = false;
    bool isUpdating = false;
    bool isLoading = false;
    pdf::NodePtr reportView{};
    pdf::NodePtr pageHeader{};
    bool isExpanded = false;
  };
  struct Callbacks {
    std::function<void(QString)> onSortOrder{};
    std::function<void()> onToggleExpanded{};
  };

  ReportPreviewPane(Callbacks callbacks, QWidget* parent = nullptr);

  // Shows the inputs; the sheet is laid out again only for another report view or header.
  void setInputs(Inputs inputs);

  double zoom() const { return zoom_; }
  void setZoom(double zoom);
  bool zoomAvailable() const;
  ReportSheetView* sheet() const { return sheet_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void showBody();
  void placeSheet();
  void showTools();
  void showSortOrder();

  Callbacks callbacks_;
  Inputs inputs_;
  double zoom_ = 1;
  AppForm* form_ = nullptr;
  QHBoxLayout* headerRow_ = nullptr;
  QWidget* sortBox_ = nullptr;
  AppDropdownField* sort_ = nullptr;
  std::optional<QString> shownSort_;
  AppText* info_ = nullptr;
  ReportToolButton* zoomOut_ = nullptr;
  ReportToolButton* zoomIn_ = nullptr;
  QAbstractButton* percent_ = nullptr;
  ReportToolButton* expand_ = nullptr;
  QWidget* body_ = nullptr;
  QStackedLayout* bodyStack_ = nullptr;
  LoadIndicator* loading_ = nullptr;
  AppText* message_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* holder_ = nullptr;
  QVBoxLayout* holderLayout_ = nullptr;
  QWidget* cover_ = nullptr;
  std::optional<QString> shownCoverId_;
  int shownCoverWidth_ = 0;
  ReportSheetView* sheet_ = nullptr;
  QWidget* overlay_ = nullptr;
};

}  // namespace vx::views::reports
