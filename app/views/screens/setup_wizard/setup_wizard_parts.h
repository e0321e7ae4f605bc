#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <functional>

#include "utils/clock.h"

namespace vx::views {

class AppText;
class AppButton;

// The close icon at the top right of the wizard's screens: closes the application's window
// through the window manager. Hand cursor; a screen reader reads "Close application".
class SetupCloseButton : public QAbstractButton {
  Q_OBJECT
public:
  static constexpr int iconSize = 18;
  static constexpr int edgeGap = 15;

  explicit SetupCloseButton(QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(iconSize, iconSize); }
  // Keeps the icon 15 px from the top and right edges of its parent.
  void place();

protected:
  void paintEvent(QPaintEvent* event) override;
};

// A message of the wizard with "Retry": the text centred, a gap of 16 and the primary button,
// 24 px of margin on every side.
class SetupSupportMessage : public QWidget {
  Q_OBJECT
public:
  SetupSupportMessage(const QString& message, std::function<void()> onRetry, QWidget* parent = nullptr);
  AppText* message() const { return message_; }
  AppButton* retryButton() const { return retry_; }

private:
  AppText* message_;
  AppButton* retry_;
};

// A step name followed by 0 to 3 full stops, one more every 450 ms and back to none after three;
// caption text at weight 500, centred.
class SetupStepNameWithDots : public QWidget {
  Q_OBJECT
public:
  static constexpr milliseconds dotInterval{450};

  explicit SetupStepNameWithDots(const QString& stepName, QWidget* parent = nullptr);
  ~SetupStepNameWithDots() override;
  void setStepName(const QString& stepName);
  QString shownText() const;
  int dots() const { return dots_; }

private:
  void tick();
  void showText();

  QString stepName_;
  AppText* text_;
  int dots_ = 0;
  Clock::TimerId timer_ = 0;
};

}  // namespace vx::views
