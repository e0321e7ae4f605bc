#pragma once

// The bar at the top of every working page after login: the clinic, the open patient, the
// module switch, and the buttons of the global search, the recent patients, the log viewer, the
// update download and the settings.

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <optional>

#include "data_layer/models/patient.h"
#include "providers/attachment_provider.h"
#include "providers/desktop_update_download_provider.h"
#include "state/provider_watcher.h"
#include "utils/clock.h"
#include "views/shared/context/screen_context.h"

class QHBoxLayout;

namespace vx::views {

class ClinicLogoWrapper;
class SvgIconButton;
class AppText;
class StateSlot;

// The module switch: five round buttons in one row, the open module marked.
class PatientMenuButtons : public QWidget {
  Q_OBJECT
public:
  static constexpr int buttonSide = 44;
  static constexpr int iconSide = 23;

  PatientMenuButtons(ScreenContext context, const QString& section, QWidget* parent = nullptr);
  // One module button: the icon, the action, the label as tooltip and accessible name; marked
  // when the label is the open module.
  SvgIconButton* toolButton(const QString& icon, std::function<void()> onPressed, const QString& label);

private:
  ScreenContext context_;
  QString section_;
};

// The state of the installer's download: nothing while idle; a round progress (full once
// ready, spinning without a size) under a download button that opens the finished installer.
class HeaderDesktopUpdateDownloadButton : public QWidget {
  Q_OBJECT
public:
  static constexpr int side = 24;
  static constexpr int iconSide = 22;
  static constexpr std::chrono::milliseconds tooltipDelay{400};

  HeaderDesktopUpdateDownloadButton(ScreenContext context, QWidget* parent = nullptr);

  // The tooltip of a download state (empty while idle).
  static QString tooltipOf(const providers::DesktopUpdateDownloadData& data);
  SvgIconButton* button() const { return button_; }
  const providers::DesktopUpdateDownloadData& shown() const { return data_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void rebuild();

  ScreenContext context_;
  providers::DesktopUpdateDownloadData data_;
  SvgIconButton* button_ = nullptr;
  QWidget* badge_ = nullptr;
  QVariantAnimation spin_;
  Clock::TimerId tooltipTimer_ = 0;  // on the application clock, while the pointer rests
  state::ProviderWatcher watcher_;
};

class MainHeader : public QWidget {
  Q_OBJECT
public:
  static constexpr int barHeight = 60;
  static constexpr int hiddenTapsForLog = 10;

  MainHeader(ScreenContext context, QWidget* parent = nullptr);

  int tapCount() const { return tapCount_; }
  bool fetchingLastPatient() const { return fetching_; }
  // The clinic block's text and logo size as shown.
  QString clinicName() const;
  int logoSize() const { return logoSize_; }

  // Taps on the clinic block: they reveal the log-viewer button at 10, and the next hides it.
  void tapClinicBlock();
  // "LAST PATIENT".
  void openLastPatient();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void rebuild();
  QWidget* buildBar();
  void renderClinic(const QString& clinicName, const std::optional<QString>& logoUri, const QString& logoKey);
  QWidget* zones(const std::shared_ptr<const Patient>& patient, const QString& section, bool badge);
  QWidget* patientZone(const std::shared_ptr<const Patient>& patient, const QString& section, QWidget* parent);
  QWidget* rightZone(bool patientOpen, const QString& section, bool badge, QWidget* parent);

  ScreenContext context_;
  int tapCount_ = 0;
  bool fetching_ = false;
  int logoSize_ = 46;
  QString logoKey_;
  providers::AttachmentRecord lastLogo_;
  StateSlot* slot_ = nullptr;  // the bar, or the spinner or error until the window's full-screen state is known
  QWidget* bar_ = nullptr;
  QHBoxLayout* barLayout_ = nullptr;
  QWidget* clinicBlock_ = nullptr;
  QHBoxLayout* clinicLayout_ = nullptr;
  QPointer<ClinicLogoWrapper> logo_;
  QWidget* clinicText_ = nullptr;
  StateSlot* zones_ = nullptr;  // the patient and right zones, made again when what they show changed
  state::ProviderWatcher watcher_;
};

}  // namespace vx::views
