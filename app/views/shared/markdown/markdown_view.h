#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "views/shared/text/app_text_style.h"

class QTextDocument;

namespace vx::views {

// `text` with every emoji short code (":name:", the name of lower-case letters, digits, "_", "+"
// or "-") that names a known emoji replaced by it; unknown names stay as written.
QString withEmoji(const QString& text);

// A read-only Markdown text in the GitHub dialect, after the emoji pass, drawn in a base style
// (navy body text unless given) times the root view's text scale and `scale`, its paragraphs
// aligned by `alignment`. It wraps to its width; a screen reader reads its plain text.
class MarkdownView : public QWidget {
  Q_OBJECT
public:
  MarkdownView(const QString& markdown, QWidget* parent = nullptr, double scale = 1.0,
               Qt::Alignment alignment = Qt::AlignLeading, TextStyle base = AppTextStyle::body());
  ~MarkdownView() override;

  const QString& markdown() const { return markdown_; }
  QString plainText() const;
  Qt::Alignment alignment() const { return alignment_; }
  // The body font the document is drawn in here.
  QFont drawnFont() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void rebuild();

  QString markdown_;
  double scale_;
  Qt::Alignment alignment_;
  TextStyle base_;
  std::unique_ptr<QTextDocument> document_;
};

}  // namespace vx::views
