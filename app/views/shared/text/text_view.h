#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "views/shared/text/app_text_style.h"

namespace vx::views {

// A read-only, non-interactive text drawn in one style, with optional stretches in styles of
// their own: what the kit's text views are made of. It wraps at word boundaries to its width,
// breaks lines at "\n", may stop after a number of lines with an overflow rule, and draws its
// sizes times the text scale of the root view it is shown in. It takes no mouse cursor of its
// own. A screen reader reads the text as shown.
class TextView : public QWidget {
  Q_OBJECT
public:
  // The stretch [start, end) of the text, in UTF-16 units, drawn with `style` over the view's.
  struct Span {
    int start = 0;
    int end = 0;
    TextStyle style;
    bool operator==(const Span&) const = default;
  };

  explicit TextView(QWidget* parent = nullptr);

  // The text as shown.
  const QString& text() const { return text_; }
  const TextStyle& style() const { return style_; }
  const QList<Span>& spans() const { return spans_; }
  Qt::Alignment alignment() const { return alignment_; }
  std::optional<int> maxLines() const { return maxLines_; }
  TextOverflow overflow() const { return overflow_; }

  // The font the text is drawn in here, the text scale applied.
  QFont drawnFont() const;
  // How many lines are drawn at `width` logical pixels.
  int lineCountFor(int width) const;
  // Whether text is left out at `width`: more lines than may be drawn.
  bool isTruncatedAt(int width) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

protected:
  void setShown(const QString& text, QList<Span> spans = {});
  void setTextStyle(const TextStyle& style);
  void setTextAlignment(Qt::Alignment alignment);
  void setMaxLines(std::optional<int> lines);
  void setOverflow(TextOverflow overflow);

  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  struct Laid;
  // The text laid out at `width` at the current text scale, kept until the text, its look or
  // the scale changes: layouts measure and paints draw the same lines many times over.
  const Laid& lay(double width) const;
  std::shared_ptr<Laid> layAfresh(double width, double scale) const;
  double textScale() const;
  void changed();

  QString text_;
  QList<Span> spans_;
  TextStyle style_;
  Qt::Alignment alignment_ = Qt::AlignLeading;
  std::optional<int> maxLines_;
  TextOverflow overflow_ = TextOverflow::clip;
  // The last height measured, for a width and text scale; layouts ask for it many times.
  struct Measured {
    int width = -1;
    double scale = 0;
    int height = 0;
  };
  mutable Measured measured_;
  // One laid-out text for the unbounded width (the size hints) and one for the last other width.
  struct Kept {
    double width = -1;
    double scale = 0;
    std::shared_ptr<Laid> laid;
  };
  mutable Kept natural_;
  mutable Kept wrapped_;
};

}  // namespace vx::views
