#pragma once

#include <QString>
#include <QStringList>
#include <QHash>
#include <QTextBrowser>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "painting/print_specs/print_text_style.h"
#include "utils/json.h"
#include "print/print_node.h"

class QTextDocument;

namespace vx {
class ReportPreset;
}

namespace vx::views::quill {

class DeltaRendererForPdf;

// One line of a delta: the block attributes of the "\n" that ends it (none for lines ended by an
// embed or the last one) and its text runs with their inline attributes.
struct DeltaSpan {
  QString text;
  Json attributes = Json::object();
};
struct DeltaLine {
  Json blockAttributes = Json::object();
  std::vector<DeltaSpan> spans;
};
// The lines of a delta's operations, in order.
std::vector<DeltaLine> deltaLines(const Json& operations);

// Printed content painted on screen at the widget's width, as tall as the content: the column of
// a delta's lines, or a report renderer's content.
class DeltaPaintedView : public QWidget {
  Q_OBJECT
public:
  explicit DeltaPaintedView(pdf::NodePtr node, QWidget* parent = nullptr);
  const pdf::NodePtr& node() const { return node_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  pdf::NodePtr node_;
};

// Read-only text the user selects with the mouse or the keyboard, as tall as its document at its
// width. The keyboard's copy goes through copySelection; the standard context menu stays.
class SelectableRichText : public QTextBrowser {
  Q_OBJECT
public:
  explicit SelectableRichText(QWidget* parent = nullptr);

  // The selection as last changed, [start, end) in document positions; starts collapsed at 0.
  int selectionStart() const { return selectionStart_; }
  int selectionEnd() const { return selectionEnd_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

protected:
  // Copies [start, end) of the document; called only for a selection that is not collapsed.
  virtual void copySelection(int start, int end) = 0;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  int selectionStart_ = 0;
  int selectionEnd_ = 0;
  // Heights by width, as the layouts around ask them again and again; cleared when the document or
  // the font changes.
  mutable QHash<int, int> heights_;
};

// The selectable view of a parsed delta: its lines without list prefixes, quote bars or
// alignment, one block per line, so that positions are those of the parsed document. A click on
// a link opens it with launchQuillLink; the keyboard's copy writes the parsed document's slice
// and text to the rich clipboard.
class SelectableDeltaView : public SelectableRichText {
  Q_OBJECT
public:
  SelectableDeltaView(const QTextDocument& parsed, const Json& operations, const print::PrintTextStyle& base,
                      const QStringList& terms, QWidget* parent = nullptr);

protected:
  void copySelection(int start, int end) override;

private:
  const QTextDocument& parsed_;
};

// The selectable view of a text that is not a delta: the text in the base style with the search
// terms marked; the keyboard's copy writes the selected stretch as a one-insert delta.
class SelectablePlainText : public SelectableRichText {
  Q_OBJECT
public:
  SelectablePlainText(const QString& text, const print::PrintTextStyle& base, const QStringList& terms,
                      QWidget* parent = nullptr);

protected:
  void copySelection(int start, int end) override;

private:
  QString text_;
};

// A text that is not selectable, the search terms marked (the kit's HighlightedText).
QWidget* highlightedPlainText(const QString& text, const QStringList& terms, QWidget* parent);

// A read-only view of a stored delta text, drawn line by line from the delta's attributes; a text
// that is not a delta document shows as plain text. On screen the base is the kit's h2 text and
// the terms of the nearest RecordSearchHighlight are marked; `selectable` lets the user select
// and copy rich text (without list prefixes, quote bars or alignment), otherwise the lines are
// painted with their prefixes and bars. With a report preset it shows the report's content: the
// paragraph style, report sizes, no marks, links labelled for the PDF export (pdfNode()).
class QuillDeltaRenderer : public QWidget {
  Q_OBJECT
public:
  enum class Shown { nothing, reportHost, selectableDelta, paintedDelta, highlightedPlain, selectablePlain };

  QuillDeltaRenderer(const std::optional<QString>& deltaJson, bool selectable, QWidget* parent = nullptr);
  QuillDeltaRenderer(const std::optional<QString>& deltaJson, bool selectable,
                     std::shared_ptr<const ReportPreset> reportPreset, QWidget* parent = nullptr);
  ~QuillDeltaRenderer() override;

  // Shows another text; it is parsed only when it differs from the one shown.
  void setDeltaJson(const std::optional<QString>& deltaJson);
  const std::optional<QString>& deltaJson() const { return deltaJson_; }
  // The text of a plain-text fallback, or none when the text was a delta document (or none).
  const std::optional<QString>& fallback() const { return fallback_; }
  const Json& operations() const { return operations_; }
  // How many times a text was parsed.
  int parseCount() const { return parses_; }

  Shown shown() const { return shown_; }
  QWidget* view() const { return view_; }
  // The search terms the view was built with (none in report mode).
  const QStringList& terms() const { return terms_; }
  // The painted column of a non-selectable screen renderer with operations (null otherwise).
  const DeltaRendererForPdf* columnRenderer() const { return column_.get(); }
  // The document of a selectable view (null otherwise).
  QTextDocument* document() const;
  Qt::TextInteractionFlags textInteractionFlags() const;
  // Report mode: the content for a report page (none on screen).
  pdf::NodePtr pdfNode() const;

protected:
  bool event(QEvent* event) override;

private:
  void parse();
  void rebuildView();
  void syncAccessibleName();
  bool report() const { return reportPreset_ != nullptr; }

  std::optional<QString> deltaJson_;
  bool selectable_;
  std::shared_ptr<const ReportPreset> reportPreset_;
  bool parsed_ = false;
  int parses_ = 0;
  Json operations_ = Json::array();
  std::unique_ptr<QTextDocument> document_;
  std::optional<QString> fallback_;
  Shown shown_ = Shown::nothing;
  QWidget* view_ = nullptr;
  QStringList terms_;
  std::unique_ptr<DeltaRendererForPdf> column_;
};

}  // namespace vx::views::quill
