#pragma once

// The pop-over that plays a help video shipped with the application: the window dimmed, a white
// card sliding in 60 below the top with a close cross, the video fitted in its own shape and the
// controls bar (10 s back, play/pause, 10 s on, position, slider, length). Space, Left and Right
// play/pause and seek. A video that cannot be loaded shows "This video cannot be played." (and
// the error goes to the log); only the close cross works then.

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <chrono>
#include <functional>

#include <qcoro/qcorotask.h>

#include "platform/video_playback.h"
#include "providers/route_names.h"

class QLabel;
class QSlider;
class QAbstractButton;

namespace vx::views {

class LoadIndicator;
class VideoControlsBar;

class IntroVideoPopover : public QWidget {
  Q_OBJECT
public:
  // The see-through route that shows the pop-over, and its query parameter choosing the video.
  static inline const QString& route = routes::helpVideo;
  static inline const QString videoParameter = QStringLiteral("video");
  static inline const QString newGraphVideo = QStringLiteral("new-graph");
  static constexpr int cardTop = 60;
  static constexpr int cardSideMargin = 60;
  static constexpr std::chrono::milliseconds seekStep{10000};
  static constexpr double defaultAspectRatio = 1.7777777777777777;

  // `videoAsset` is an asset path ("assets/videos/intro_video.mp4"); `close` leaves the route.
  IntroVideoPopover(QString videoAsset, platform::VideoPlayback* playback, std::function<void()> close,
                    QWidget* parent = nullptr);
  ~IntroVideoPopover() override;

  const QString& videoAsset() const { return videoAsset_; }
  platform::VideoPlayer* player() const { return player_; }
  bool failed() const { return failed_; }
  QRect cardGeometry() const;
  // The video area as laid out: the video, or black once the video reached its end.
  bool showsEnd() const;
  // Closes as the close cross does.
  void closePopover();

  // The time text: whole minutes within the hour and seconds, "mm:ss".
  static QString formatDuration(std::chrono::milliseconds d);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  static QCoro::Task<> initializePlayer(QPointer<IntroVideoPopover> self);
  void playerChanged();
  void render();
  void layoutCard();
  void togglePlay();
  void seekBy(std::chrono::milliseconds step);

  QString videoAsset_;
  std::function<void()> close_;
  QPointer<platform::VideoPlayer> player_;
  bool initialized_ = false;
  bool failed_ = false;
  bool closing_ = false;
  std::chrono::milliseconds lastPosition_{0};
  bool lastPlaying_ = false;
  QVariantAnimation slide_;

  QWidget* card_;
  QAbstractButton* closeButton_;
  LoadIndicator* loading_;
  QLabel* failure_;
  QWidget* videoArea_;
  QWidget* videoView_ = nullptr;
  VideoControlsBar* controls_;
};

// The controls under the video. Its buttons work from the position the bar last showed.
class VideoControlsBar : public QWidget {
  Q_OBJECT
public:
  static constexpr int radius = 14;
  VideoControlsBar(platform::VideoPlayer* player, QWidget* parent);
  // Shows the player's position, length and playing state.
  void rebuild();
  std::chrono::milliseconds builtPosition() const { return builtPosition_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPointer<platform::VideoPlayer> player_;
  std::chrono::milliseconds builtPosition_{0};
  QAbstractButton* rewind_;
  QAbstractButton* playPause_;
  QAbstractButton* forward_;
  QLabel* position_;
  QSlider* slider_;
  QLabel* duration_;
};

}  // namespace vx::views
