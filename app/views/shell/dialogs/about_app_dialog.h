#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "views/shell/dialogs/info_card_dialog.h"

namespace vx::views {

class AppButton;
class AppText;

// The About dialog, 360 wide: the logo, the maker's lines (the copyright's last year from the
// clock when it is built), "Credits" and "Close", and at the bottom the maker's picture and the
// version with its build number. A click outside does not close it; "Close" gives the window back
// to the login size after the next frame while nobody is logged in.
class AboutAppDialog : public InfoCardDialog {
  Q_OBJECT
public:
  static constexpr int dialogWidth = 360;

  AboutAppDialog(ScreenContext context, QString version, QString buildNumber, QWidget* parent = nullptr);
  AppButton* creditsButton() const { return credits_; }
  AppButton* closeButton() const { return close_; }
  AppText* versionLine() const { return version_; }
  AppText* copyrightLine() const { return copyright_; }

private:
  AppButton* credits_;
  AppButton* close_;
  AppText* version_;
  AppText* copyright_;
};

// "Version " and the version, " (", the build number and ")".
QString aboutVersionText(const QString& version, const QString& buildNumber);
// The current year of the application clock, in local time.
int currentYear();

// Opens About over the window `view` is in, completing when it closes. While nobody is logged in
// the window first takes the About size (800 x 600, centred). Nothing opens when `view` is no
// longer shown.
QCoro::Task<> showAboutAppDialog(ScreenContext context, QPointer<QWidget> view);

}  // namespace vx::views
