#include "views/shared/text/text_view.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "views/shared/theme/scale_of.h"

namespace vx::views {
namespace {

constexpr double unbounded = 1e6;
const QString ellipsis = QString(QChar(0x2026));

// The text as QTextLayout takes it: "\n" becomes the line separator, which keeps every index.
QString layoutText(const QString& text) {
  QString out = text;
  out.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return out;
}

QList<QTextLayout::FormatRange> formatsOf(const QList<TextView::Span>& spans, double scale, int from = 0,
                                          int to = INT_MAX) {
  QList<QTextLayout::FormatRange> formats;
  for (const TextView::Span& span : spans) {
    const int start = std::max(span.start, from);
    const int end = std::min(span.end, to);
    if (end <= start) continue;
    formats << QTextLayout::FormatRange{start - from, end - start, span.style.charFormat(scale)};
  }
  return formats;
}

}  // namespace

struct TextView::Laid {
  std::unique_ptr<QTextLayout> layout;
  int lines = 0;
  bool truncated = false;
  double height = 0;
  double naturalWidth = 0;
  // With an ellipsis, what the last kept line shows instead: its text cut to fit, then "...".
  std::unique_ptr<QTextLayout> elided;
};

TextView::TextView(QWidget* parent) : QWidget(parent) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

double TextView::textScale() const { return theme::designScaleOf(this).textScale(); }

QFont TextView::drawnFont() const { return style_.font(textScale()); }

const TextView::Laid& TextView::lay(double width) const {
  const double scale = textScale();
  Kept& kept = width >= unbounded ? natural_ : wrapped_;
  if (!kept.laid || kept.width != width || kept.scale != scale) kept = Kept{width, scale, layAfresh(width, scale)};
  return *kept.laid;
}

std::shared_ptr<TextView::Laid> TextView::layAfresh(double width, double scale) const {
  auto made = std::make_shared<Laid>();
  Laid& laid = *made;
  const QFont font = style_.font(scale);
  const QString shown = layoutText(text_);
  laid.layout = std::make_unique<QTextLayout>(shown, font);
  laid.layout->setFormats(formatsOf(spans_, scale));
  QTextOption option(alignment_ & Qt::AlignHorizontal_Mask);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  laid.layout->setTextOption(option);

  // An ellipsis without a line limit keeps the text on one line.
  std::optional<int> limit = maxLines_;
  if (!limit && overflow_ == TextOverflow::ellipsis) limit = 1;
  const double fontPixels = font.pixelSize();

  double y = 0;
  laid.layout->beginLayout();
  for (;;) {
    QTextLine line = laid.layout->createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    const double natural = line.ascent() + line.descent();
    const double box = style_.height ? fontPixels * *style_.height : natural;
    // Extra line height goes above and below the glyphs in the ratio of ascent to descent.
    const double offset = natural > 0 ? (box - natural) * line.ascent() / natural : 0;
    line.setPosition(QPointF(0, y + offset));
    y += box;
    laid.naturalWidth = std::max(laid.naturalWidth, line.naturalTextWidth());
    ++laid.lines;
    if (limit && laid.lines == *limit) {
      laid.truncated = line.textStart() + line.textLength() < shown.size();
      break;
    }
  }
  laid.layout->endLayout();
  laid.height = y;

  if (laid.truncated && overflow_ == TextOverflow::ellipsis) {
    const QTextLine last = laid.layout->lineAt(laid.lines - 1);
    const int start = last.textStart();
    QString kept = shown.mid(start, last.textLength());
    while (!kept.isEmpty() && (kept.back().isSpace() || kept.back() == QChar::LineSeparator)) kept.chop(1);
    const QFontMetricsF metrics(font);
    QString cut = kept + ellipsis;
    if (metrics.horizontalAdvance(cut) > width) cut = metrics.elidedText(kept, Qt::ElideRight, width);
    laid.elided = std::make_unique<QTextLayout>(cut, font);
    laid.elided->setFormats(formatsOf(spans_, scale, start, start + int(cut.size()) - 1));
    laid.elided->setTextOption(option);
    laid.elided->beginLayout();
    QTextLine line = laid.elided->createLine();
    line.setLineWidth(width);
    line.setPosition(last.position());
    laid.elided->endLayout();
  }
  return made;
}

int TextView::lineCountFor(int width) const { return lay(width).lines; }
bool TextView::isTruncatedAt(int width) const { return lay(width).truncated; }

QSize TextView::sizeHint() const {
  const Laid& laid = lay(unbounded);
  return QSize(int(std::ceil(laid.naturalWidth)), int(std::ceil(laid.height)));
}

QSize TextView::minimumSizeHint() const {
  const QFontMetricsF metrics(drawnFont());
  double widest = 0;
  if (maxLines_ || overflow_ == TextOverflow::ellipsis) {
    widest = metrics.horizontalAdvance(ellipsis);
  } else {
    for (const QString& word : QString(text_).replace(QLatin1Char('\n'), QLatin1Char(' ')).split(QLatin1Char(' ')))
      widest = std::max(widest, metrics.horizontalAdvance(word));
  }
  // Its height comes from heightForWidth; the least it needs is its unwrapped height.
  const QSize natural = sizeHint();
  return QSize(std::min(int(std::ceil(widest)), natural.width()), natural.height());
}

int TextView::heightForWidth(int width) const {
  const double scale = textScale();
  if (measured_.width != width || measured_.scale != scale) {
    // Text whose every line fits the width breaks as it does unbounded: the natural layout's
    // height holds without laying the text out again for each width a layout asks about.
    const Laid& natural = lay(unbounded);
    const Laid& laid = natural.naturalWidth <= width ? natural : lay(std::max(width, 1));
    measured_ = Measured{width, scale, int(std::ceil(laid.height))};
  }
  return measured_.height;
}

void TextView::setShown(const QString& text, QList<Span> spans) {
  if (text == text_ && spans == spans_) return;
  text_ = text;
  spans_ = std::move(spans);
  setAccessibleName(text_);
  changed();
}

void TextView::setTextStyle(const TextStyle& style) {
  if (style == style_) return;
  style_ = style;
  changed();
}

void TextView::setTextAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  changed();
}

void TextView::setMaxLines(std::optional<int> lines) {
  maxLines_ = lines;
  changed();
}

void TextView::setOverflow(TextOverflow overflow) {
  overflow_ = overflow;
  changed();
}

void TextView::changed() {
  measured_ = Measured{};
  natural_ = Kept{};
  wrapped_ = Kept{};
  updateGeometry();
  update();
}

bool TextView::event(QEvent* event) {
  if (event->type() == theme::textScaleChangeEvent() || event->type() == QEvent::ParentChange) changed();
  return QWidget::event(event);
}

void TextView::paintEvent(QPaintEvent*) {
  const Laid& laid = lay(width());
  const bool fade = laid.truncated && overflow_ == TextOverflow::fade;
  QImage faded;
  QPainter direct(this);
  if (fade) {
    faded = QImage(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    faded.setDevicePixelRatio(devicePixelRatioF());
    faded.fill(Qt::transparent);
  }
  QPainter imagePainter;
  if (fade) imagePainter.begin(&faded);
  QPainter& p = fade ? imagePainter : direct;
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(style_.resolvedColor());

  if (laid.elided) {
    for (int i = 0; i < laid.lines - 1; ++i) laid.layout->lineAt(i).draw(&p, QPointF());
    laid.elided->draw(&p, QPointF());
  } else {
    laid.layout->draw(&p, QPointF());
  }

  if (fade) {
    // One line: the end of the line fades over the width of an ellipsis; more lines: the last
    // line fades downwards.
    const QTextLine last = laid.layout->lineAt(laid.lines - 1);
    QLinearGradient gradient;
    if (laid.lines == 1) {
      const double fadeWidth = QFontMetricsF(drawnFont()).horizontalAdvance(ellipsis);
      gradient = QLinearGradient(width() - fadeWidth, 0, width(), 0);
    } else {
      gradient = QLinearGradient(0, last.y(), 0, last.y() + last.height());
    }
    gradient.setColorAt(0, Qt::black);
    gradient.setColorAt(1, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.fillRect(rect(), gradient);
    p.end();
    direct.drawImage(0, 0, faded);
  }
}

}  // namespace vx::views
