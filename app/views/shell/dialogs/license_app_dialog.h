#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include <qcoro/qcorotask.h>

#include "views/shell/dialogs/info_card_dialog.h"

class QScrollArea;

namespace vx::views {

class AppButton;

// The texts of the agreement dialog.
namespace strings {
inline const QString eulaTagline = QStringLiteral("Meridian measurement and treatment planning for acupuncture");
inline const QString eulaLicenseAgreement = QStringLiteral("License Agreement");
inline const QString eulaReadCarefully = QStringLiteral("Please Read Carefully");
inline const QString eulaIAgree = QStringLiteral("I Agree");
inline const QString eulaAccept = QStringLiteral("Accept");
inline const QString eulaClose = QStringLiteral("Close");
inline const QString eulaAcceptFailedLog = QStringLiteral("[LicenseAppDialog] Accepting the agreement failed: ");
}  // namespace strings

// The agreement's "I Agree": a compact checkbox and its label in one row. It shows the value it
// is given; a press anywhere on the row, or Space, hands the opposite value to `onChanged`. While
// disabled it does nothing and its label is dimmed.
class EulaAgreementCheckbox : public QAbstractButton {
  Q_OBJECT
public:
  static constexpr int boxSize = 14;
  static constexpr int labelGap = 6;
  static constexpr double disabledLabelOpacity = 0.45;

  EulaAgreementCheckbox(bool checked, bool enabled, std::function<void(bool)> onChanged, QWidget* parent = nullptr);
  void show(bool checked, bool enabled);

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override {}

private:
  std::function<void(bool)> onChanged_;
  bool showing_ = false;
};

// The end-user agreement in a dialog 550 wide. Read mode shows it with "Close". Must-accept mode
// has no way out but acceptance: "I Agree" unlocks once the user has scrolled to within 24
// logical pixels of the end (at once when the text fits), and "Accept" records the acceptance of
// version "1.1" and closes. A refused acceptance is toasted and logged; the dialog stays, the box
// still checked. Closing gives the window back to the login size while nobody is logged in.
class LicenseAppDialog : public InfoCardDialog {
  Q_OBJECT
public:
  // Records the acceptance with the cloud service and on the clinic's record; the tenant-info
  // provider of the context's container unless told otherwise.
  using AcceptEula = std::function<QCoro::Task<>()>;
  // Builds the agreement's views (the product's agreement unless told otherwise).
  using Content = std::function<QList<QWidget*>()>;

  static constexpr int dialogWidth = 550;
  static constexpr int boxHeight = 400;
  static constexpr double endTolerance = 24;
  static constexpr std::chrono::milliseconds closePause{200};

  LicenseAppDialog(ScreenContext context, bool mustAcceptEulaToContinue, AcceptEula acceptEula = {},
                   Content content = {}, QWidget* parent = nullptr);

  bool mustAcceptEulaToContinue() const { return mustAccept_; }
  bool reachedEnd() const { return reachedEnd_; }
  bool agreed() const { return agreed_; }
  bool submitting() const { return submitting_; }
  QScrollArea* scrollArea() const { return scroll_; }
  // Must-accept mode only (else nullptr).
  EulaAgreementCheckbox* checkbox() const { return checkbox_; }
  AppButton* acceptButton() const { return accept_; }
  // Read mode only (else nullptr).
  AppButton* closeButton() const { return close_; }

private:
  void render();
  void _onScroll();
  void _updateScrollEndState();
  void setAgreed(bool agreed);
  static QCoro::Task<> _acceptEula(QPointer<LicenseAppDialog> self);
  static QCoro::Task<> _closeDialog(QPointer<LicenseAppDialog> self);

  bool mustAccept_;
  AcceptEula acceptEula_;
  QScrollArea* scroll_ = nullptr;
  EulaAgreementCheckbox* checkbox_ = nullptr;
  AppButton* accept_ = nullptr;
  AppButton* close_ = nullptr;
  bool reachedEnd_ = false;
  bool agreed_ = false;
  bool submitting_ = false;
};

// The page of the route "license": opens the agreement dialog over the page beneath once it is
// shown, and leaves the route when the dialog closes.
class LicenseAppPage : public QWidget {
  Q_OBJECT
public:
  LicenseAppPage(const ScreenContext& context, bool mustAcceptEulaToContinue, QWidget* parent = nullptr);

protected:
  void showEvent(QShowEvent* event) override;

private:
  static QCoro::Task<> run(QPointer<LicenseAppPage> self);

  ScreenContext context_;
  bool mustAccept_;
  bool opened_ = false;
};

// Opens the agreement over the window `view` is in and completes when it closes. While nobody is
// logged in the window first takes the dialog's size (800 x 720, centred). Nothing opens when
// `view` is no longer shown by then. A click outside the dialog does not close it.
QCoro::Task<> showLicenseAppDialog(ScreenContext context, QPointer<QWidget> view, bool mustAcceptEulaToContinue = false,
                                   LicenseAppDialog::AcceptEula acceptEula = {});

}  // namespace vx::views
