#include "views/shell/header/main_header.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QToolTip>

#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/fullscreen_provider.h"
#include "providers/new_update_notified_provider.h"
#include "providers/pending_desktop_release_provider.h"
#include "providers/route_names.h"
#include "state/provider_container.h"
#include "utils/after_frame.h"
#include "utils/app_state_globals.h"
#include "utils/constants/colors.h"
#include "utils/round_half_away.h"
#include "utils/spawn.h"
#include "views/router/app_router.h"
#include "views/shared/badges/notification_counter.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/images/clinic_logo_wrapper.h"
#include "views/shared/images/patient_avatar_widget.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"
#include "views/shell/header/header_navigation.h"
#include "views/shell/header/header_strings.h"
#include "views/shell/header/shell_drawer.h"
#include "views/shell/header/svg_icon_button.h"
#include "views/shell/services/desktop_updater.h"
#include "views/shell/services/update_timer.h"

namespace vx::views {
namespace hs = headerStrings;
using providers::DesktopUpdateDownloadPhase;

namespace {

const QString searchIcon = QStringLiteral("assets/svg/header_search_icon.svg");
const QString logIcon = QStringLiteral("assets/svg/header_log_icon.svg");
const QString settingsIcon = QStringLiteral("assets/svg/header_settings_icon.svg");
const QString downloadIcon = QStringLiteral("assets/svg/header_download_icon.svg");
const QString clinicLogoFlag = QStringLiteral("clinic_logo");
constexpr int kIconButtonSide = 23;
constexpr double kBadgeSize = 16;

QWidget* verticalDivider(QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setObjectName(QStringLiteral("header.divider"));
  line->setFixedSize(theme::hairline, MainHeader::barHeight);
  // A plain child widget paints no background by itself; with this flag Qt fills it with the
  // palette's Window colour set below.
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, whiteGreyColor.darker(115));
  line->setPalette(palette);
  return line;
}

// The tappable clinic block: a button without a look of its own around the logo and the names.
class ClinicBlock : public QAbstractButton {
public:
  explicit ClinicBlock(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("header.clinic"));
    setAccessibleName(hs::clinic);
    setFocusPolicy(Qt::NoFocus);
  }

protected:
  // QAbstractButton leaves paintEvent pure virtual, so an override is required even though there
  // is nothing to draw; the logo and the texts are child widgets that paint themselves.
  void paintEvent(QPaintEvent*) override {}
};

// A flat text button of the header in the h2 style; `busy` puts a small spinner in the label's
// place.
AppButton* headerTextButton(const QString& name, const QString& text, bool busy, std::function<void()> onPressed,
                            QWidget* parent) {
  QWidget* child = nullptr;
  if (busy) {
    auto* spinner = new LoadIndicator(2.0);
    spinner->setFixedSize(theme::sizes::header::spinnerSide, theme::sizes::header::spinnerSide);
    child = spinner;
  } else {
    child = AppText::h2(text, {.caseType = AppTextCaseType::none});
  }
  auto* button =
      new AppButton(ButtonType::text, AppButton::Options{.child = child, .onPressed = std::move(onPressed)}, parent);
  button->setObjectName(name);
  // The name stays the same while the spinner replaces the label, so screen readers can still tell
  // which button it is. A busy button is not disabled here; MainHeader::openLastPatient ignores
  // the repeated click.
  button->setAccessibleName(text);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

// ---- PatientMenuButtons ----

PatientMenuButtons::PatientMenuButtons(ScreenContext context, const QString& section, QWidget* parent)
    : QWidget(parent), context_(context), section_(section) {
  // The section is fixed at construction and the marks are never updated afterwards. A change of
  // section reaches the switch because MainHeader has it in the key of its zones and makes a new
  // switch.
  setObjectName(QStringLiteral("header.modules"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::space::xs);
  // This stretch and the one after the loop share the spare width, which keeps the buttons
  // centred.
  row->addStretch();
  for (const PatientModule& module : patientModules()) {
    const QString label = module.label;
    row->addWidget(toolButton(
        module.icon, [ctx = context_, label] { selectModule(ctx, label); }, label));
  }
  row->addStretch();
}

SvgIconButton* PatientMenuButtons::toolButton(const QString& icon, std::function<void()> onPressed,
                                              const QString& label) {
  const bool marked = isModuleMarked(label, section_);
  auto* button = new SvgIconButton(icon, iconSide, marked ? QColor(Qt::white) : slateColor, label, this);
  button->setObjectName(QStringLiteral("header.module.") + label);
  button->setFixedSize(buttonSide, buttonSide);
  // A marked module shows a white icon on a slate ground, an unmarked one a slate icon without a
  // ground.
  button->setLook(marked ? QColor(Qt::white) : slateColor, marked ? std::optional<QColor>(slateColor) : std::nullopt);
  button->setProperty("marked", marked);
  connect(button, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
  return button;
}

// ---- HeaderDesktopUpdateDownloadButton ----

HeaderDesktopUpdateDownloadButton::HeaderDesktopUpdateDownloadButton(ScreenContext context, QWidget* parent)
    : QWidget(parent), context_(context), watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("header.download"));
  // The size has to be fixed before the inner button takes over rect() below, since that button
  // gets no layout and covers the whole widget.
  setFixedSize(sizeHint());
  button_ = new SvgIconButton(downloadIcon, iconSide, slateColor, QString(), this);
  button_->setObjectName(QStringLiteral("header.download.button"));
  button_->setGeometry(rect());
  button_->installEventFilter(this);
  // data_ is read when the click happens, so the installer opened is that of the latest rebuild
  // and not the one known at construction.
  connect(button_, &QAbstractButton::clicked, this, [this] { openDesktopUpdateInstaller(this, data_); });
  spin_.setStartValue(0.0);
  spin_.setEndValue(360.0);
  spin_.setDuration(1200);
  // A loop count of -1 repeats without end; each turn of 360 degrees takes 1.2 seconds and every
  // step repaints the ring.
  spin_.setLoopCount(-1);
  connect(&spin_, &QVariantAnimation::valueChanged, this, [this] { update(); });
  // Comes last because rebuild uses the button and the animation set up above.
  watcher_.rebuildNow();
}

// The extra 8 leave a margin of 4 on each side of the ring, which paintEvent centres.
QSize HeaderDesktopUpdateDownloadButton::sizeHint() const { return QSize(side + 8, side + 8); }

QString HeaderDesktopUpdateDownloadButton::tooltipOf(const providers::DesktopUpdateDownloadData& data) {
  switch (data.phase) {
    case DesktopUpdateDownloadPhase::idle: return {};
    case DesktopUpdateDownloadPhase::ready: return hs::updateReady;
    case DesktopUpdateDownloadPhase::downloading:
      if (data.indeterminate) return hs::downloadingIndeterminate;
      // The progress is a share of one: 0.426 becomes 42.6 and is shown as 43%.
      return hs::downloadingPrefix + QString::number(roundHalfAwayFromZero(data.progress * 100.0)) + QLatin1Char('%');
  }
  return {};
}

void HeaderDesktopUpdateDownloadButton::rebuild() {
  // Keeps a copy of the download state, because painting, the tooltip timer and the click all
  // happen later, outside the watcher's callback.
  data_ = watcher_.watch(providers::desktopUpdateDownloadProvider);
  const bool idle = data_.phase == DesktopUpdateDownloadPhase::idle;
  const bool ready = data_.phase == DesktopUpdateDownloadPhase::ready;
  setVisible(!idle);
  const QString tip = tooltipOf(data_);
  setToolTip(tip);
  button_->setToolTip(tip);
  button_->setAccessibleName(tip.isEmpty() ? hs::updateDownload : tip);
  // An empty path names no installer either.
  button_->setEnabled(ready && data_.installerPath && !data_.installerPath->isEmpty());
  // The animation runs only while the size of the download is unknown. In all other phases it is
  // stopped, so that it causes no repaints for a ring that does not turn.
  if (data_.phase == DesktopUpdateDownloadPhase::downloading && data_.indeterminate) {
    if (spin_.state() != QAbstractAnimation::Running) spin_.start();
  } else {
    spin_.stop();
  }
  if (ready && !badge_) {
    badge_ = new NotificationCounter(1, kBadgeSize, this);
    badge_->setObjectName(QStringLiteral("header.download.badge"));
  } else if (!ready && badge_) {
    delete badge_;
    badge_ = nullptr;
  }
  update();
}

bool HeaderDesktopUpdateDownloadButton::eventFilter(QObject* watched, QEvent* event) {
  if (watched == button_) {
    // The tooltip comes after the pointer rested 400 ms, sooner than the platform's own.
    if (event->type() == QEvent::Enter) {
      // A pending timer is dropped before a new one is set, so quick leaving and entering never
      // leaves two running. An id of 0 means that none is pending.
      clock().cancel(tooltipTimer_);
      tooltipTimer_ = clock().schedule(tooltipDelay, this, [this] {
        tooltipTimer_ = 0;
        // The pointer is checked again when the timer fires, and the text is read at that moment,
        // so a tooltip changed during the wait appears in its current form.
        if (button_->underMouse())
          QToolTip::showText(button_->mapToGlobal(button_->rect().bottomLeft()), toolTip(), button_);
      });
    } else if (event->type() == QEvent::Leave) {
      clock().cancel(tooltipTimer_);
      tooltipTimer_ = 0;
      QToolTip::hideText();
    }
  }
  // The event is only observed: the base class's answer is returned, so the button still gets its
  // own enter and leave handling.
  return QWidget::eventFilter(watched, event);
}

void HeaderDesktopUpdateDownloadButton::paintEvent(QPaintEvent*) {
  if (data_.phase == DesktopUpdateDownloadPhase::idle) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double stroke = 2.5;
  // A pen is centred on its path, so the ring is drawn in by half the stroke, 1.25 on each side,
  // to keep the line within the side length.
  const QRectF ring = QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side)
                          .adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
  p.setPen(QPen(lighterGreyColor, stroke));
  p.drawEllipse(ring);
  QPen pen(progressBarColor, stroke, Qt::SolidLine, Qt::RoundCap);
  p.setPen(pen);
  if (data_.phase == DesktopUpdateDownloadPhase::downloading && data_.indeterminate) {
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. 90 degrees
    // is therefore the top, and subtracting the animation's value turns clockwise: at 90 the
    // quarter arc starts at three o'clock.
    const int start = int((90.0 - spin_.currentValue().toDouble()) * 16);
    p.drawArc(ring, start, -90 * 16);
    return;
  }
  // A finished download fills the ring whatever progress was last reported; otherwise the value is
  // held between 0 and 1 so that the arc cannot exceed a full turn.
  const double share = data_.phase == DesktopUpdateDownloadPhase::ready ? 1.0 : std::clamp(data_.progress, 0.0, 1.0);
  // The negative span runs clockwise from the top: a share of 0.25 gives -1440 sixteenths, an arc
  // from twelve to three o'clock.
  p.drawArc(ring, 90 * 16, -int(share * 360 * 16));
}

// ---- MainHeader ----

MainHeader::MainHeader(ScreenContext context, QWidget* parent)
    : QWidget(parent), context_(context), watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("mainHeader"));
  setFixedHeight(barHeight);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  slot_ = new StateSlot(this);
  outer->addWidget(slot_);
  // The periodic update check starts once this header's first frame is drawn.
  afterFirstPaint(this, [this] { watcher_.notifier(updateTimerProvider).start(); });
  // The first rebuild needs slot_, which therefore has to exist by now.
  watcher_.rebuildNow();
}

void MainHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, lightSkyBlueColor);
  gradient.setColorAt(1, whiteGreyColor);
  p.fillRect(rect(), gradient);
}

QString MainHeader::clinicName() const {
  // The name is read back from the label shown, found by its object name. The result is empty
  // before the bar is built and whenever renderClinic left the label out.
  auto* name = clinicText_ ? clinicText_->findChild<AppText*>(QStringLiteral("header.clinicName")) : nullptr;
  return name ? name->sourceText() : QString();
}

void MainHeader::tapClinicBlock() {
  // Counted from zero, tap number hiddenTapsForLog makes rightZone add the log button. The next
  // tap sets the count back to zero and the button disappears, after which the same number of taps
  // is needed again.
  tapCount_ = tapCount_ >= hiddenTapsForLog ? 0 : tapCount_ + 1;
  watcher_.rebuildNow();
}

void MainHeader::openLastPatient() {
  // One fetch at a time: fetching_ is set before the coroutine starts and cleared only when it
  // ends, and the rebuild in between puts the spinner into the button.
  if (fetching_) return;
  fetching_ = true;
  watcher_.rebuildNow();
  struct Run {
    // A static function is used so that all it needs lies in the coroutine's own frame. The header
    // may be destroyed during the fetch, so it is held through a QPointer and not through this.
    static QCoro::Task<> go(QPointer<MainHeader> self, ScreenContext context) {
      std::exception_ptr failure;
      try {
        // The views:: prefix is needed, since the member function of the same name would otherwise
        // hide the free one.
        auto fetch = views::openLastPatient(context, QPointer<QObject>(self.data()));
        co_await fetch;
      } catch (...) {
        failure = std::current_exception();
      }
      // Runs after success and failure alike, so an error cannot leave the spinner in place. The
      // exception is kept until this is done and only then passed on to spawn.
      if (self) {
        self->fetching_ = false;
        self->watcher_.rebuildNow();
      }
      if (failure) std::rethrow_exception(failure);
    }
  };
  spawn(Run::go(QPointer<MainHeader>(this), context_));
}

void MainHeader::rebuild() {
  // Watched so that the update check and its announcement flag live while a header is shown.
  watcher_.watch(updateTimerProvider);
  watcher_.watch(providers::newUpdateNotifiedProvider);
  const auto fullscreen = watcher_.watch(providers::fullscreenProvider);
  const auto patient = watcher_.watch(providers::currentPatientProvider);
  const QString section = watcher_.watch(providers::currentSectionProvider);
  const auto settings = watcher_.watch(providers::databasePreferencesProvider);
  const auto logo = watcher_.watch(providers::attachmentProvider(clinicLogoFlag));
  const auto pending = watcher_.watch(providers::pendingDesktopReleaseProvider);
  const auto download = watcher_.watch(providers::desktopUpdateDownloadProvider);

  // The bar waits for the window's first full-screen state.
  const auto standIn = [](QWidget* view) {
    view->setObjectName(QStringLiteral("header.standIn"));
    return view;
  };
  if (!slot_->showAsyncState(
          context_, fullscreen,
          {.loading = [&] { return standIn(asyncLoadingView()); },
           .error = [&](const std::exception_ptr& error) { return standIn(asyncErrorView(context_, error)); },
           .valueOverError = true}))
    return;
  // Has to precede renderClinic and zones_->show, which use the clinic block and the zone slot
  // created in buildBar.
  slot_->showData([this] { return buildBar(); });

  QString clinic;
  if (settings.valueOrNull() && *settings.valueOrNull())
    clinic = settingText(**settings.valueOrNull(), QStringLiteral("clinic_name")).value_or(QString()).trimmed();
  // The last logo received is kept, so it stays on screen while the provider is loading again, has
  // failed or holds no logo.
  if (logo.valueOrNull() && *logo.valueOrNull()) lastLogo_ = *logo.valueOrNull();
  std::optional<QString> logoUri;
  QString logoKey;
  if (lastLogo_ && lastLogo_->id) {
    logoUri = retrieveUploadsUrl() + QLatin1Char('/') + *lastLogo_->id;
    // The update time is part of the key, so an attachment replaced under the same id, and thus
    // the same address, still counts as a new logo.
    logoKey = *logoUri + QLatin1Char('@') + (lastLogo_->updatedAt ? lastLogo_->updatedAt->toString() : QString());
  }
  renderClinic(clinic == hs::productName ? QString() : clinic, logoUri, logoKey);

  // After a patient is closed the provider holds an empty Patient, so a non-null pointer alone
  // does not mean that one is open.
  const bool patientOpen = patient && patient->id.has_value();
  // The settings badge announces a pending release only while no download is under way; from then
  // on the download button shows the state.
  const bool badge = pending != nullptr && download.phase == DesktopUpdateDownloadPhase::idle;
  // The zones are made again only when what they show changed: the download's progress, for one,
  // is the download button's own business.
  const QString zonesKey =
      QStringList{QString::number(quintptr(patient.get())),
                  section,
                  QString::number(quintptr(settings.valueOrNull() ? settings.valueOrNull()->get() : nullptr)),
                  QString::number(settings.hasError()),
                  QString::number(badge),
                  QString::number(fetching_),
                  QString::number(tapCount_)}
          .join(QLatin1Char('|'));
  zones_->show(zonesKey, [&] { return zones(patientOpen ? patient : nullptr, section, badge); });
}

QWidget* MainHeader::buildBar() {
  bar_ = new QWidget;
  bar_->setObjectName(QStringLiteral("header.bar"));
  barLayout_ = new QHBoxLayout(bar_);
  barLayout_->setContentsMargins(theme::space::m, theme::space::s, theme::space::s, theme::space::s);
  barLayout_->setSpacing(theme::space::m);
  auto* block = new ClinicBlock(bar_);
  clinicBlock_ = block;
  connect(block, &QAbstractButton::clicked, this, &MainHeader::tapClinicBlock);
  clinicLayout_ = new QHBoxLayout(block);
  clinicLayout_->setContentsMargins(0, 0, 0, 0);
  clinicLayout_->setSpacing(theme::space::m);
  barLayout_->addWidget(block);
  zones_ = new StateSlot(bar_);
  // The stretch gives the zones all the width that the clinic block leaves free.
  barLayout_->addWidget(zones_, 1);
  return bar_;
}

QWidget* MainHeader::zones(const std::shared_ptr<const Patient>& patient, const QString& section, bool badge) {
  auto* zones = new QWidget;
  auto* row = new QHBoxLayout(zones);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(barLayout_->spacing());
  if (patient) row->addWidget(patientZone(patient, section, zones));
  row->addWidget(rightZone(patient != nullptr, section, badge, zones), 1);
  return zones;
}

void MainHeader::renderClinic(const QString& clinicName, const std::optional<QString>& logoUri,
                              const QString& logoKey) {
  // With neither a clinic name nor a logo of its own, the block shows the larger mark of 46;
  // either one brings it down to 36.
  const int size = !clinicName.isEmpty() || logoUri ? 36 : 46;
  // Most rebuilds, such as one after a tap, change neither key nor size, and the logo widget is
  // then kept so that its image is not loaded again.
  if (!logo_ || logoKey != logoKey_ || size != logoSize_) {
    // A replaced logo has another key, so it loads afresh.
    delete logo_.data();
    logo_ = new ClinicLogoWrapper(logoUri, size, clinicBlock_);
    logo_->setObjectName(QStringLiteral("header.logo"));
    // Position 0 keeps the logo to the left of the text, which from an earlier pass may still be
    // in the layout.
    clinicLayout_->insertWidget(0, logo_);
    logo_->show();
    logoKey_ = logoKey;
    logoSize_ = size;
  }
  // Unlike the logo, the text column is made anew on every pass. It is added at the end, which
  // puts it after the logo.
  delete clinicText_;
  clinicText_ = new QWidget(clinicBlock_);
  clinicText_->setMaximumWidth(theme::sizes::header::clinicTextMaxWidth);
  auto* column = new QVBoxLayout(clinicText_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addStretch();
  auto* brand = AppText::h2(hs::brand, {.caseType = AppTextCaseType::none}, clinicText_);
  brand->setObjectName(QStringLiteral("header.brand"));
  column->addWidget(brand);
  if (!clinicName.isEmpty()) {
    auto* name =
        AppText::body(clinicName, {.fontWeight = 500, .maxLines = 1, .overflow = TextOverflow::ellipsis}, clinicText_);
    name->setObjectName(QStringLiteral("header.clinicName"));
    column->addWidget(name);
  }
  column->addStretch();
  clinicLayout_->addWidget(clinicText_);
  clinicText_->show();
  clinicBlock_->setAccessibleName(clinicName.isEmpty() ? hs::brand : hs::brand + QLatin1Char(' ') + clinicName);
}

QWidget* MainHeader::patientZone(const std::shared_ptr<const Patient>& patient, const QString& section,
                                 QWidget* parent) {
  auto* zone = new QWidget(parent);
  zone->setObjectName(QStringLiteral("header.patientZone"));
  auto* row = new QHBoxLayout(zone);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::space::m);
  if (section != section::selectPatient) row->addWidget(verticalDivider(zone));

  auto* content = new QWidget;
  auto* inner = new QHBoxLayout(content);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(theme::space::m);
  inner->addWidget(new PatientAvatarWidget(*patient, 45, nullptr, content));
  // Read without watching, since rebuild already watches the settings and has their address and
  // error state in the zones' key; a change therefore makes this zone anew.
  const auto settings = watcher_.read(providers::databasePreferencesProvider);
  // Set before the settings are examined, so the button has an accessible name even if they are
  // loading or have failed. While they load, the zone shows only the avatar and the close button.
  QString shownName = patient->displayName();
  if (settings.hasError()) {
    inner->addWidget(new ServerErrorMessage(context_, settings.error(), {}, content));
  } else if (settings.valueOrNull() && *settings.valueOrNull()) {
    // The setting is stored as text, and only exactly "true" adds the age, as in "Name — 42".
    if (settingText(**settings.valueOrNull(), QStringLiteral("display_current_patient_age")) == QStringLiteral("true"))
      shownName += hs::ageSeparator + QString::number(patient->age());
    auto* name = AppText::h3(shownName, {.fontWeight = 500, .caseType = AppTextCaseType::none}, content);
    name->setObjectName(QStringLiteral("header.patientName"));
    inner->addWidget(name, 0, Qt::AlignVCenter);
  }
  // Sits inside the content of the patient button but has its own action: it closes the patient,
  // while the surrounding button opens the patient's details.
  auto* close = new DrawerCloseButton(errorColor, content);
  close->setObjectName(QStringLiteral("header.closePatient"));
  close->setAccessibleName(hs::closePatient);
  close->setToolTip(hs::closePatient);
  connect(close, &QAbstractButton::clicked, this, [ctx = context_] { closeCurrentPatient(ctx); });
  inner->addWidget(close);

  auto* button = new AppButton(
      ButtonType::transparent,
      AppButton::Options{.child = content, .onPressed = [ctx = context_] { openRoute(ctx, routes::patientInfo); }},
      zone);
  button->setObjectName(QStringLiteral("header.patient"));
  button->setAccessibleName(shownName);
  button->setCursor(Qt::PointingHandCursor);
  row->addWidget(button);
  return zone;
}

// Patient and section decide the contents together. An open patient outside the search gets the
// module switch and a divider; the search without a patient gets the last and recent patient
// buttons. The two remaining combinations show just the icon buttons.
QWidget* MainHeader::rightZone(bool patientOpen, const QString& section, bool badge, QWidget* parent) {
  auto* zone = new QWidget(parent);
  zone->setObjectName(QStringLiteral("header.right"));
  auto* row = new QHBoxLayout(zone);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(theme::space::sm);
  row->addStretch();
  const bool onSearch = section == section::selectPatient;
  if (patientOpen && !onSearch) row->addWidget(new PatientMenuButtons(context_, section, zone));
  if (onSearch && !patientOpen) {
    QPointer<MainHeader> self(this);
    row->addWidget(headerTextButton(
        QStringLiteral("header.lastPatient"), hs::lastPatient, fetching_,
        [self] {
          if (self) self->openLastPatient();
        },
        zone));
    row->addWidget(headerTextButton(
        QStringLiteral("header.recentPatients"), hs::recentPatients, false,
        [ctx = context_] { openRoute(ctx, routes::recentPatients); }, zone));
  }
  if (patientOpen && !onSearch) row->addWidget(verticalDivider(zone));

  auto iconButton = [&](const QString& name, const QString& icon, const QString& label, const QString& route) {
    auto* button = new SvgIconButton(icon, kIconButtonSide, slateColor, label, zone);
    button->setObjectName(name);
    button->setFixedSize(kIconButtonSide + theme::space::m, kIconButtonSide + theme::space::m);
    // The outer lambda may capture by reference because it is used only within this call, but the
    // click handler outlives it and so needs its own copies of context and route.
    connect(button, &QAbstractButton::clicked, this, [ctx = context_, route] { openRoute(ctx, route); });
    row->addWidget(button);
    return button;
  };
  iconButton(QStringLiteral("header.search"), searchIcon, hs::searchButton, routes::globalSearch);
  if (tapCount_ == hiddenTapsForLog)
    iconButton(QStringLiteral("header.log"), logIcon, hs::logButton, routes::loggingDrawer);
  row->addWidget(new HeaderDesktopUpdateDownloadButton(context_, zone));
  auto* settings = iconButton(QStringLiteral("header.settings"), settingsIcon, hs::settingsButton, routes::preferences);
  if (badge) {
    // The counter is a child of the settings button and in no layout, so it lies over the icon and
    // goes away together with the button when the zones are remade.
    auto* counter = new NotificationCounter(1, kBadgeSize, settings);
    counter->setObjectName(QStringLiteral("header.settings.badge"));
  }
  return zone;
}

}  // namespace vx::views
