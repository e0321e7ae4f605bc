/*
 * Plays a help video in a card over a dimmed window. The constructor builds the widgets and hands
 * the player to initializePlayer(), a coroutine that ends by setting either initialized_ or
 * failed_. render() turns those two flags and the player's state into what is visible, so each
 * change of a flag is followed by a call to it. While the video plays, the player's changed signal
 * runs through playerChanged() to render(), which has the controls bar rebuild itself. closing_ is
 * set once, and after that player signals no longer alter the pop-over.
 */
#include "views/shared/video/intro_video_popover.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"
#include "views/shared/icons/kit_icon.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/strings/media_strings.h"
#include "views/shared/theme/motion.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace {

using std::chrono::milliseconds;

constexpr int kCardPadding = 16;
constexpr int kCloseSide = 24;
constexpr int kSmallIcon = 22;
constexpr int kPlayIcon = 30;
constexpr int kBarHeight = 48;
constexpr int kBarGap = 8;
constexpr int kTimeFontSize = 11;

enum class VideoGlyph { close, rewind, forward, play, pause };

// A flat button that draws one glyph, `side` square, under a hand cursor.
class GlyphButton : public QAbstractButton {
public:
  GlyphButton(VideoGlyph glyph, int side, QColor color, const QString& name, QWidget* parent)
      : QAbstractButton(parent), glyph_(glyph), side_(side), color_(color) {
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    // The widget is wider than the glyph by theme::space::sm, which leaves a rim for the hover
    // disc and a larger target to click.
    setFixedSize(side + theme::space::sm, side + theme::space::sm);
    // A focused button would take Space for itself; without focus the key stays with the pop-over,
    // where it means play or pause.
    setFocusPolicy(Qt::NoFocus);
  }
  void setGlyph(VideoGlyph g) {
    glyph_ = g;
    update();
  }
  VideoGlyph glyph() const { return glyph_; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - side_) / 2.0, (height() - side_) / 2.0, side_, side_);
    if (underMouse() && isEnabled()) {
      QColor hover = color_;
      hover.setAlphaF(0.12f);
      p.setPen(Qt::NoPen);
      p.setBrush(hover);
      p.drawEllipse(rect());
    }
    const QColor c = isEnabled() ? color_ : disabledColor;
    // Glyph coordinates are given on a grid of 24 units. With a side of 30, u is 1.25, so each
    // pause bar is 5 wide and 20 high.
    const double u = side_ / 24.0;
    switch (glyph_) {
      case VideoGlyph::close: paintGlyph(p, KitGlyph::clear, box, c); break;
      case VideoGlyph::play: {
        QPainterPath tri;
        tri.moveTo(box.left() + 7 * u, box.top() + 4 * u);
        tri.lineTo(box.left() + 20 * u, box.center().y());
        tri.lineTo(box.left() + 7 * u, box.bottom() - 4 * u);
        tri.closeSubpath();
        p.fillPath(tri, c);
        break;
      }
      case VideoGlyph::pause:
        p.fillRect(QRectF(box.left() + 6 * u, box.top() + 4 * u, 4 * u, 16 * u), c);
        p.fillRect(QRectF(box.left() + 14 * u, box.top() + 4 * u, 4 * u, 16 * u), c);
        break;
      case VideoGlyph::rewind:
      case VideoGlyph::forward: {
        // A round arrow with "10" inside, turning back or on.
        const bool back = glyph_ == VideoGlyph::rewind;
        p.save();
        // The arrow below is drawn for rewind. Forward mirrors it about the box's vertical centre
        // line: x becomes 2 * centre - x, so with the centre at 16 a point at 10 lands at 22.
        if (!back) {
          p.translate(box.center().x() * 2, 0);
          p.scale(-1, 1);
        }
        const QRectF ring = box.adjusted(3 * u, 3 * u, -3 * u, -3 * u);
        p.setPen(QPen(c, 1.8 * u, Qt::SolidLine, Qt::RoundCap));
        // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. The arc
        // starts at 100 degrees and sweeps 290, ending at 30, which leaves a gap of 70 degrees
        // beside the arrow head at the top.
        p.drawArc(ring, 100 * 16, 290 * 16);
        const QPointF tip(ring.center().x() - 1 * u, ring.top());
        QPainterPath head;
        head.moveTo(tip + QPointF(3.5 * u, -3 * u));
        head.lineTo(tip);
        head.lineTo(tip + QPointF(3.5 * u, 3 * u));
        p.drawPath(head);
        // Drops the mirroring before the text is drawn, otherwise the "10" of the forward button
        // would read backwards.
        p.restore();
        QFont f = theme::font(7 * u, 700);
        p.setFont(f);
        p.setPen(c);
        p.drawText(box, Qt::AlignCenter, QStringLiteral("10"));
        break;
      }
    }
  }

private:
  VideoGlyph glyph_;
  int side_;
  QColor color_;
};

// The lower limit is applied last, so it wins if the limits are ever crossed; std::clamp has no
// defined result in that case.
milliseconds clampTo(milliseconds v, milliseconds lo, milliseconds hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

// Fractions of a second are cut off, negative times count as zero and the minutes start again at
// each hour: 3,725,000 ms is 3725 s, or 62 min 5 s, and gives "02:05".
QString IntroVideoPopover::formatDuration(milliseconds d) {
  const qint64 seconds = std::max<qint64>(0, d.count() / 1000);
  return QStringLiteral("%1:%2")
      .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// ---- the controls bar

VideoControlsBar::VideoControlsBar(platform::VideoPlayer* player, QWidget* parent) : QWidget(parent), player_(player) {
  setObjectName(QStringLiteral("introVideo.controls"));
  setFixedHeight(kBarHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(theme::space::ml, 0, theme::space::l, 0);
  row->setSpacing(kBarGap);
  auto* rewind =
      new GlyphButton(VideoGlyph::rewind, kSmallIcon, primaryColor, QStringLiteral("introVideo.rewind"), this);
  auto* playPause =
      new GlyphButton(VideoGlyph::play, kPlayIcon, secondaryColor, QStringLiteral("introVideo.playPause"), this);
  auto* forward =
      new GlyphButton(VideoGlyph::forward, kSmallIcon, primaryColor, QStringLiteral("introVideo.forward"), this);
  rewind->setAccessibleName(strings::rewind10s);
  rewind->setToolTip(strings::rewind10s);
  forward->setAccessibleName(strings::forward10s);
  forward->setToolTip(strings::forward10s);
  rewind_ = rewind;
  playPause_ = playPause;
  forward_ = forward;
  position_ = new QLabel(this);
  position_->setObjectName(QStringLiteral("introVideo.position"));
  duration_ = new QLabel(this);
  duration_->setObjectName(QStringLiteral("introVideo.duration"));
  for (QLabel* l : {position_, duration_}) l->setFont(theme::font(kTimeFontSize));
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName(QStringLiteral("introVideo.slider"));
  slider_->setAccessibleName(strings::videoPosition);
  row->addWidget(rewind_);
  row->addWidget(playPause_);
  row->addWidget(forward_);
  row->addWidget(position_);
  row->addWidget(slider_, 1);
  row->addWidget(duration_);

  // Counts back from the position on display, not from the player's current one, and stops at the
  // start: from 4 s the target is 0, not -6 s.
  connect(rewind_, &QAbstractButton::clicked, this, [this] {
    if (player_) player_->seekTo(std::max(milliseconds(0), builtPosition_ - IntroVideoPopover::seekStep));
  });
  // Stops at the length of the video: from 95 s in a video of 100 s the target is 100 s, the
  // position at which showsEnd() becomes true.
  connect(forward_, &QAbstractButton::clicked, this, [this] {
    if (player_) player_->seekTo(std::min(player_->duration(), builtPosition_ + IntroVideoPopover::seekStep));
  });
  connect(playPause_, &QAbstractButton::clicked, this, [this] {
    // The bar is also built when there is no player, and the QPointer turns null once the player
    // is deleted, so each handler checks it first.
    if (!player_) return;
    if (player_->isPlaying()) player_->pause();
    else player_->play();
  });
  // sliderMoved comes only while the handle is held down, and rebuild() does not set the value
  // then, so the position it writes during playback does not return here as a seek.
  connect(slider_, &QSlider::sliderMoved, this, [this](int ms) {
    if (player_) player_->seekTo(milliseconds(ms));
  });
  rebuild();
}

void VideoControlsBar::rebuild() {
  if (!player_) return;
  const milliseconds position = player_->position();
  const milliseconds duration = player_->duration();
  builtPosition_ = position;
  const bool playing = player_->isPlaying();
  // The cast holds because the constructor stores nothing but a GlyphButton in playPause_.
  auto* pp = static_cast<GlyphButton*>(playPause_);
  pp->setGlyph(playing ? VideoGlyph::pause : VideoGlyph::play);
  pp->setToolTip(playing ? strings::pause : strings::play);
  pp->setAccessibleName(playing ? strings::pause : strings::play);
  position_->setText(IntroVideoPopover::formatDuration(position));
  duration_->setText(IntroVideoPopover::formatDuration(duration));
  // The slider counts in milliseconds. An unknown length (0) gets the range 0 to 1 and a disabled
  // slider, so it can't be dragged until the length is known.
  const int max = duration.count() > 0 ? int(duration.count()) : 1;
  slider_->setRange(0, max);
  // A handle being dragged stays under the pointer. Otherwise a position beyond the end is held to
  // the range: 10,050 ms of 10,000 puts the handle at 10,000.
  if (!slider_->isSliderDown()) slider_->setValue(int(std::clamp<qint64>(position.count(), 0, max)));
  slider_->setEnabled(duration.count() > 0);
}

void VideoControlsBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(backgroundLightGreyColor);
  p.drawRoundedRect(QRectF(rect()), radius, radius);
}

// ---- the pop-over

IntroVideoPopover::IntroVideoPopover(QString videoAsset, platform::VideoPlayback* playback, std::function<void()> close,
                                     QWidget* parent)
    : QWidget(parent), videoAsset_(std::move(videoAsset)), close_(std::move(close)) {
  setObjectName(QStringLiteral("introVideoPopover"));
  setAccessibleName(QStringLiteral("Help video"));
  setFocusPolicy(Qt::StrongFocus);
  theme::apply(this);

  card_ = new QWidget(this);
  card_->setObjectName(QStringLiteral("introVideo.card"));
  card_->setAutoFillBackground(true);
  QPalette cp = card_->palette();
  cp.setColor(QPalette::Window, Qt::white);
  card_->setPalette(cp);
  // The card has no class of its own, so its mouse releases are caught in eventFilter().
  card_->installEventFilter(this);
  auto* column = new QVBoxLayout(card_);
  column->setContentsMargins(kCardPadding, kCardPadding / 2, kCardPadding, kCardPadding);
  column->setSpacing(kBarGap);
  auto* top = new QHBoxLayout;
  top->addStretch();
  auto* closeButton =
      new GlyphButton(VideoGlyph::close, kCloseSide, slateColor, QStringLiteral("introVideo.close"), card_);
  closeButton->setAccessibleName(strings::closeVideo);
  closeButton->setToolTip(strings::closeVideo);
  closeButton_ = closeButton;
  top->addWidget(closeButton_);
  column->addLayout(top);

  // The load indicator, the failure text and the video area share one place in the column with
  // equal stretch; render() shows exactly one of them at a time.
  loading_ = new LoadIndicator(std::nullopt, card_);
  loading_->setObjectName(QStringLiteral("introVideo.loading"));
  column->addWidget(loading_, 1);
  failure_ = new QLabel(strings::videoCannotBePlayed, card_);
  failure_->setObjectName(QStringLiteral("introVideo.failure"));
  failure_->setAlignment(Qt::AlignCenter);
  failure_->setFont(theme::font(14, 500));
  column->addWidget(failure_, 1);

  videoArea_ = new QWidget(card_);
  videoArea_->setObjectName(QStringLiteral("introVideo.videoArea"));
  videoArea_->setAccessibleName(QStringLiteral("Video"));
  videoArea_->setFocusPolicy(Qt::StrongFocus);
  videoArea_->setAutoFillBackground(true);
  QPalette vp = videoArea_->palette();
  vp.setColor(QPalette::Window, Qt::white);
  videoArea_->setPalette(vp);
  videoArea_->installEventFilter(this);
  column->addWidget(videoArea_, 1);

  connect(closeButton_, &QAbstractButton::clicked, this, &IntroVideoPopover::closePopover);

  // Without a playback service the player stays null. The rest of the constructor still runs, and
  // the card ends up showing the failure text.
  player_ = playback ? playback->createPlayer(QUrl::fromLocalFile(assetFilePath(videoAsset_)), this) : nullptr;
  // Built even for a null player, so render() can use controls_ without a check.
  controls_ = new VideoControlsBar(player_, card_);
  column->addWidget(controls_);
  if (player_) {
    videoView_ = player_->view();
    // The view is put into the video area without a layout; render() works out its geometry from
    // the aspect ratio.
    videoView_->setParent(videoArea_);
    videoView_->setObjectName(QStringLiteral("introVideo.view"));
    connect(player_, &platform::VideoPlayer::changed, this, &IntroVideoPopover::playerChanged);
    // Focus moves to the video area with the first frame. Keys still work, as a plain QWidget
    // ignores them and they travel up to keyPressEvent().
    connect(player_, &platform::VideoPlayer::firstFrameShown, this, [this] {
      if (!closing_) videoArea_->setFocus();
    });
  }

  // The card slides down from four card heights above its place.
  slide_.setDuration(int(motion::pageTransition.count()));
  slide_.setEasingCurve(QEasingCurve::OutCubic);
  slide_.setStartValue(-4.0);
  slide_.setEndValue(0.0);
  connect(&slide_, &QVariantAnimation::valueChanged, this, [this] { layoutCard(); });
  // With motion off the animation never starts, and cardGeometry() then gives the resting place.
  if (motion::enabled()) slide_.start();

  render();
  if (player_) {
    // The coroutine may still be waiting when the pop-over is destroyed, which is why it takes a
    // QPointer and not `this`.
    spawn(initializePlayer(this));
  } else {
    Logger::error(strings::videoInitializeError + QStringLiteral("video playback is not available"));
    failed_ = true;
    render();
  }
}

IntroVideoPopover::~IntroVideoPopover() {
  closing_ = true;
  slide_.stop();
  if (player_) {
    // Signals are cut before the player is deleted, so nothing it emits on its way out reaches a
    // pop-over that is being destroyed.
    disconnect(player_, nullptr, this, nullptr);
    delete player_.data();
  }
}

// Static, because it can outlive the pop-over: after the wait, members may be reached only through
// `self`, and only once it has been checked.
QCoro::Task<> IntroVideoPopover::initializePlayer(QPointer<IntroVideoPopover> self) {
  QPointer<platform::VideoPlayer> player = self->player_;
  QString error;
  // An exception is kept as text and dealt with after the wait, behind the check of `self`. One
  // with an empty message passes the error branch and is left to the isInitialized() test.
  try {
    auto loading = player->initialize();
    co_await loading;
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  // The pop-over may have been closed and deleted during loading; there is then nothing left to
  // update.
  if (!self) co_return;
  if (!error.isEmpty()) {
    Logger::error(strings::videoInitializeError + error);
    // Not an endless spinner: the card says so, and the close cross still works.
    self->failed_ = true;
    self->render();
    co_return;
  }
  self->render();
  // Loading without an exception is not taken as success; the player must also report that it is
  // initialized.
  if (player && player->isInitialized()) {
    self->initialized_ = true;
    // Shows the video area and the controls before playback starts.
    self->render();
    player->play();
  } else {
    Logger::error(strings::videoLoadFailed);
    self->failed_ = true;
    self->render();
  }
}

// Runs for each changed signal, but redraws only when the position or the playing state differs
// from the last one drawn. lastPosition_ and lastPlaying_ hold that state.
void IntroVideoPopover::playerChanged() {
  if (!player_ || closing_) return;
  const milliseconds position = player_->position();
  const bool playing = player_->isPlaying();
  if (position == lastPosition_ && playing == lastPlaying_) return;
  lastPosition_ = position;
  lastPlaying_ = playing;
  render();
}

// The length must be known: with both position and length at 0, the comparison alone would report
// the end before anything had played.
bool IntroVideoPopover::showsEnd() const {
  return initialized_ && player_ && player_->duration().count() > 0 && player_->position() >= player_->duration();
}

// Derives everything from the current state and keeps none of its own, so it may be called
// repeatedly and from any change.
void IntroVideoPopover::render() {
  loading_->setVisible(!initialized_ && !failed_);
  failure_->setVisible(failed_);
  videoArea_->setVisible(initialized_);
  controls_->setVisible(initialized_);
  if (initialized_) controls_->rebuild();
  QPalette vp = videoArea_->palette();
  // At the end the view is hidden below, so this colour is what fills the area.
  vp.setColor(QPalette::Window, showsEnd() ? QColor(Qt::black) : QColor(Qt::white));
  videoArea_->setPalette(vp);
  if (videoView_) {
    videoView_->setVisible(initialized_ && !showsEnd());
    // The video in a box of its own shape, as large as fits, centred.
    double aspect = player_ ? player_->aspectRatio() : 0;
    // The ratio is a divisor below, so zero, negative, infinite and NaN values are replaced by the
    // default.
    if (!std::isfinite(aspect) || aspect <= 0) aspect = defaultAspectRatio;
    const QSize area = videoArea_->size();
    // Tries the full width first and falls back to the full height. An area of 1000 x 400 at 16:9
    // would need a height of 562.5, so the box becomes about 711 x 400, set 144 from the left.
    QSizeF box(area.width(), area.width() / aspect);
    if (box.height() > area.height()) box = QSizeF(area.height() * aspect, area.height());
    videoView_->setGeometry(
        QRect(QPoint(int((area.width() - box.width()) / 2), int((area.height() - box.height()) / 2)), box.toSize()));
  }
}

// The offset is in card heights and counts only while the slide runs. In a 1280 x 720 window the
// card is 1160 x 600; at offset -4 its top is at 60 - 2400 = -2340, at rest it is at 60. Windows
// smaller than the margins give an empty card, not a negative size.
QRect IntroVideoPopover::cardGeometry() const {
  const int h = std::max(0, height() - 2 * cardTop);
  const int w = std::max(0, width() - 2 * cardSideMargin);
  const double offset = slide_.state() == QAbstractAnimation::Running ? slide_.currentValue().toDouble() : 0.0;
  return QRect(cardSideMargin, cardTop + int(offset * h), w, h);
}

void IntroVideoPopover::layoutCard() { card_->setGeometry(cardGeometry()); }

void IntroVideoPopover::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutCard();
}

bool IntroVideoPopover::eventFilter(QObject* watched, QEvent* event) {
  // A new size of the area means a new fit for the video. The event is not consumed here.
  if (watched == videoArea_ && event->type() == QEvent::Resize) render();
  // A tap on the card toggles play and pause.
  if ((watched == card_ || watched == videoArea_) && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // Releases that child widgets ignore arrive here too, so a click on the bar's background also
    // toggles. Consuming the event matters: a release on the video area would otherwise go on to
    // the card and toggle back.
    togglePlay();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void IntroVideoPopover::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), dialogBarrierColor);
}

void IntroVideoPopover::mousePressEvent(QMouseEvent* event) {
  // Presses that the card's contents ignore also travel up to this handler, so the position has to
  // be tested; only those on the dimmed surround close the pop-over.
  if (event->button() == Qt::LeftButton && !card_->geometry().contains(event->position().toPoint())) closePopover();
}

void IntroVideoPopover::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space: togglePlay(); return;
    case Qt::Key_Left: seekBy(-seekStep); return;
    case Qt::Key_Right: seekBy(seekStep); return;
    default: QWidget::keyPressEvent(event);
  }
}

void IntroVideoPopover::togglePlay() {
  // While loading or after a failure, clicks and Space do nothing.
  if (!initialized_ || !player_) return;
  if (player_->isPlaying()) player_->pause();
  else player_->play();
}

// Used by the arrow keys; unlike the bar's buttons it starts from the player's current position.
void IntroVideoPopover::seekBy(milliseconds step) {
  if (!initialized_ || !player_) return;
  const milliseconds duration = player_->duration();
  if (step.count() > 0) {
    // With an unknown length the upper limit would be 0, and a step forward would jump to the
    // start.
    if (duration.count() <= 0) return;
    player_->seekTo(clampTo(player_->position() + step, milliseconds(0), duration));
  } else {
    player_->seekTo(std::max(milliseconds(0), player_->position() + step));
  }
}

// Reached from the close cross, from a press outside the card and from callers; closing_ lets only
// the first call through, so close_ runs at most once.
void IntroVideoPopover::closePopover() {
  if (closing_) return;
  closing_ = true;
  if (initialized_ && player_) player_->pause();
  if (motion::enabled()) {
    // If the card is still sliding in, it turns round where it is and start() has no effect; a
    // finished slide runs again from its end value.
    slide_.setDirection(QAbstractAnimation::Backward);
    slide_.start();
  }
  // Stays last: the callback leaves the route, which may destroy the pop-over, so no member is
  // used after it.
  if (close_) close_();
}

}  // namespace vx::views
