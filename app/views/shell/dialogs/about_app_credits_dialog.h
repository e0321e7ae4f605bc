#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "views/shell/dialogs/info_card_dialog.h"

class QScrollArea;

namespace vx::views {

class AppButton;

// The Credits dialog, 360 wide: the logo, the maker's slogan, the version, a framed scrolling box
// with the three credit sections and the disclaimer, the copyright notice and "Close". A click
// outside closes it; the window keeps its size and place.
class AboutAppCreditsDialog : public InfoCardDialog {
  Q_OBJECT
public:
  static constexpr int dialogWidth = 360;
  static constexpr int boxHeight = 280;

  AboutAppCreditsDialog(ScreenContext context, QString version, QString buildNumber, QWidget* parent = nullptr);
  AppButton* closeButton() const { return close_; }
  QScrollArea* scrollArea() const { return scroll_; }

private:
  AppButton* close_;
  QScrollArea* scroll_;
};

// Opens Credits over the window `view` is in, completing when it closes. Nothing opens when
// `view` is no longer shown.
QCoro::Task<> showAboutAppCreditsDialog(ScreenContext context, QPointer<QWidget> view);

}  // namespace vx::views
