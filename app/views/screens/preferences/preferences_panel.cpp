/*
 * Shows the settings as a white panel that slides in over a darkened page, with the list of
 * sections on the left and the open section on the right. rebuild() is the hub: it runs for the
 * first time at the end of the constructor, again when a watched provider changes and after a
 * change of section, and it refreshes the header, the updater cell, the list and the section view.
 * Leaving goes through selectSection or closePreferences, which check for unsaved work and a
 * playing probe tone before changeSection or closePopover acts. Questions and saves finish later,
 * so they hold a guarded pointer to the panel.
 */
#include "views/screens/preferences/preferences_panel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "platform/package_info.h"
#include "platform/platform_services.h"
#include "providers/current_exam_id_provider.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/desktop_update_download_provider.h"
#include "providers/global_search_provider.h"
#include "providers/new_exam_provider.h"
#include "providers/office_visit_needs_refresh_provider.h"
#include "providers/on_begin_treatment_screen_provider.h"
#include "providers/pending_desktop_release_provider.h"
#include "providers/playing_probe_tone_pref_provider.h"
#include "providers/route_names.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/router/app_router.h"
#include "views/screens/account/do_logout.h"
#include "views/screens/preferences/parts/preference_icon_button.h"
#include "views/screens/preferences/preferences_account_section.h"
#include "views/screens/preferences/preferences_channel_analysis_section.h"
#include "views/screens/preferences/preferences_cover_pages_section.h"
#include "views/screens/preferences/preferences_devices_section.h"
#include "views/screens/preferences/preferences_graphing_section.h"
#include "views/screens/preferences/preferences_measurement_section.h"
#include "views/screens/preferences/preferences_public_directory_section.h"
#include "views/screens/preferences/preferences_records_section.h"
#include "views/screens/preferences/preferences_report_template_section.h"
#include "views/screens/preferences/preferences_screening_mode_section.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/screens/preferences/preferences_treatment_section.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/badges/notification_counter.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/buttons/info_button.h"
#include "views/shared/loading/skeleton_loader.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/motion.h"
#include "views/shared/theme/theme.h"
#include "views/shell/services/desktop_updater.h"

namespace vx::views {
namespace ps = preferences_strings;

namespace {

const QColor scrimColor = dialogBarrierColor;  // 40 % black
// The panel's light: white at 30 % where it meets the panel, fading out over 10 pixels, 2 pixels
// lower than the panel.
constexpr int glowAlpha = 77;
constexpr int glowReach = 10;
constexpr int glowOffsetY = 2;

// The address the account help sends clinics to; a setting, with the product's own as default.
QString supportEmailAddress() {
  // A variable that is unset or holds nothing but spaces counts as not configured.
  const QString configured = qEnvironmentVariable("VX_SUPPORT_EMAIL").trimmed();
  return configured.isEmpty() ? QStringLiteral("support@veltrix-cs.com") : configured;
}

QString titleCase(const QString& text) { return AppText::_applyCaps(text, AppTextCaseType::titleCase); }

// A section whose settings come with a later version of the application.
class ComingSoonSection : public PreferencesSection {
public:
  // setPreferences is not overridden, so the map the panel hands over goes to the base class.
  ComingSoonSection(const ScreenContext& context, const QString& name, QWidget* parent)
      : PreferencesSection(context, parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(theme::space::xl, theme::space::xxxxl, theme::space::xl, theme::space::xl);
    auto* text = AppText::body(ps::comingSoon, {.textAlign = Qt::AlignHCenter}, this);
    text->setObjectName(QStringLiteral("preferences.comingSoon"));
    text->setAccessibleName(titleCase(name) + QStringLiteral(": ") + ps::comingSoon);
    column->addWidget(text);
    column->addStretch();
  }
};

// The column of section buttons, with the light grey line along its right edge: the sections'
// rules, as wide as the window less this column, fit beside it.
class SectionList : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(QRectF(width() - 1.5, 0, 1.5, height()), lightGreyColor);
  }
};

// The white panel: drawn by itself, so that the dark layer does not show through. It covers all it
// is given, so a control repainting in it repaints nothing beneath.
class PanelSurface : public QWidget {
public:
  explicit PanelSurface(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("preferences.panel"));
    // The attribute promises Qt that paintEvent fills the whole widget. A paintEvent that left a
    // part out, such as rounded corners, would leave old pixels standing there.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
  }
};

}  // namespace

// The order here is the order of the buttons. The names also serve as keys in helpText and
// makeSection and in the buttons' properties, so a new section needs an entry here and a branch in
// both of those.
const QStringList& PreferencesPanel::sectionNames() {
  static const QStringList names{ps::account,         ps::records,       ps::publicDirectory, ps::measurement,
                                 ps::graphing,        ps::treatment,     ps::reportTemplate,  ps::coverPages,
                                 ps::channelAnalysis, ps::screeningMode, ps::devices};
  return names;
}

QString PreferencesPanel::helpText(const QString& section) {
  // arg() replaces all occurrences of %1 at once, so the single address fills both the visible
  // text and the mailto target.
  if (section == ps::account)
    return QStringLiteral(
               "In this account screen you will see your clinic's account e-mail address. To have it changed, "
               "write to [%1](mailto:%1).\n\n"
               "Here you also set the e-mail address your reports are sent from, and the clinic logo: use the "
               "**Change Logo** button to the right to upload a new one.\n\n"
               "The clinic name and phone are managed in the Public Directory section.\n\n"
               "User logins and passwords are managed here too. A user name is needed to log in, and it marks "
               "which user entered new information. Delete a user with the trash icon.")
        .arg(supportEmailAddress());
  if (section == ps::records)
    return QStringLiteral(
        "**For General Settings** tick or untick each setting to switch it on or off for the whole clinic.\n\n"
        "The custom field is an extra line of the patient file whose title you choose, for example "
        "\"Occupation\".\n\n"
        "The skin tone default decides whether the body images of the exam screen start with the light or the "
        "dark skin tone.");
  if (section == ps::publicDirectory)
    return QStringLiteral(
        "The practice details you enter here are published in the public practitioner directory. The "
        "practitioner name, clinic name and phone are also used on your patient reports.");
  if (section == ps::measurement)
    return QStringLiteral(
        "These settings decide how an exam is taken. Source and Jing-well exams have settings of their own.\n\n"
        "**Measurement Order:** the order in which the points are measured.\n\n"
        "**Pairs vs Anatomical:** measure each point on both sides in turn, or go along the body.\n\n"
        "**Calculations:** how the normal band is worked out from the readings.\n\n"
        "**Normal Range** the width of the band around the mean that counts as normal.\n\n"
        "**Split Value** the difference between left and right that counts as a split.\n\n"
        "**Retest Splits:** whether split channels are offered for measuring again.\n\n"
        "**Increment:** the step by which the values above change.\n\n"
        "**Measurement Time:** how long a timed reading lasts.\n\n"
        "**Target Pressure:** the probe pressure a reading is taken at.");
  if (section == ps::graphing)
    return QStringLiteral(
        "These Graphing Settings allow you to adjust the following settings on the Graph screen:\n\n"
        "**Scale:** draw the graphs on the 100 or on the 200 point scale.\n\n"
        "**Colors:** show the channel states in the traditional colours, or in the colours of the low-channel "
        "treatment option.");
  if (section == ps::treatment)
    return QStringLiteral(
        "Choose whether treatment points are illustrated by a photo or by an anatomical drawing by default, and "
        "which treatment methods are offered for notes during a treatment.");
  if (section == ps::reportTemplate)
    return QStringLiteral(
        "Report templates decide which pages and graphs a patient report holds.\n\n"
        "Press \"+\" to create a template, then choose its pages, its graphs and its cover page.\n\n"
        "The preview to the right shows sample content only.\n\n"
        "Reports themselves are made from the patient record.");
  if (section == ps::coverPages)
    return QStringLiteral(
        "Add, name, delete and view the clinic's cover pages here, and set the one used by default.\n\n"
        "**A cover page must be saved as a PDF file before it is added.**\n\n"
        "Cover pages are put in front of a report when the report is created.");
  if (section == ps::channelAnalysis)
    return QStringLiteral(
        "These are the channel texts shown in the information graph. Edit them for each channel and type of "
        "imbalance (split, excessive, low). **Restore Defaults** puts the selected text back to the one "
        "Veltrix provides.");
  if (section == ps::screeningMode)
    return QStringLiteral(
        "A screening exam measures the hand points only, for public demonstrations. The text you set here is "
        "shown only in the screening graph report.");
  if (section == ps::devices)
    return QStringLiteral(
        "The clinic's probes are listed here, each with its name and ID number, and when and by which user it "
        "was last used. You can edit the name of each probe.");
  // A name without a branch gets an empty help text.
  return {};
}

// A missing section, or a name that is not in the list, opens the account section, so
// selectedSection_ starts out as a valid name.
PreferencesPanel::PreferencesPanel(const ScreenContext& context, std::optional<QString> section, QWidget* parent)
    : QWidget(parent),
      context_(context),
      selectedSection_(section && sectionNames().contains(*section) ? *section : ps::account),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("PreferencesPanel"));
  // The page paints a translucent layer itself; a background filled in by Qt beforehand would hide
  // the screen below.
  setAttribute(Qt::WA_NoSystemBackground);
  // rebuild() writes to the title, the updater cell and the body slot, so these have to exist
  // before the first pass at the end of the constructor.
  buildUi();
  // With motion switched off no animation is made, and closePopover tests slide_ for that reason.
  if (motion::enabled()) {
    slide_ = new QVariantAnimation(this);
    slide_->setObjectName(QStringLiteral("preferences.slide"));
    slide_->setDuration(int(motion::pageTransition.count()));
    slide_->setStartValue(slideWidths);
    slide_->setEndValue(0.0);
    // Set before the animation starts, so that a layout pass in between places the panel at the
    // start of the slide and not at its resting place.
    slideOffset_ = slideWidths;
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      slideOffset_ = value.toDouble();
      placePanel();
    });
    slide_->start();
  }
  watcher_.rebuildNow();
}

PreferencesPanel::~PreferencesPanel() = default;

void PreferencesPanel::buildUi() {
  panel_ = new PanelSurface(this);
  // The filter keeps clicks on the panel from counting as clicks on the dark layer; see
  // eventFilter.
  panel_->installEventFilter(this);

  auto* column = new QVBoxLayout(panel_);
  column->setContentsMargins(0, theme::space::ml, 0, 0);
  column->setSpacing(theme::space::sm);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(0, 0, theme::space::l, 0);
  header->setSpacing(0);
  auto* title = AppText::h2(ps::settings, {.textAlign = Qt::AlignCenter}, panel_);
  title->setObjectName(QStringLiteral("preferences.title"));
  // As wide as the list beneath it, so the section's title starts to the right of the list.
  title->setFixedWidth(listWidth);
  header->addWidget(title);
  header->addSpacing(theme::space::xxxl);
  titleRow_ = new QHBoxLayout;
  titleRow_->setSpacing(theme::space::sPlus);
  sectionTitle_ = AppText::h2(QString(), {}, panel_);
  sectionTitle_->setObjectName(QStringLiteral("preferences.sectionTitle"));
  titleRow_->addWidget(sectionTitle_);
  titleRow_->addStretch();
  header->addLayout(titleRow_, 1);
  updaterCell_ = new QWidget(panel_);
  updaterCell_->setObjectName(QStringLiteral("preferences.updater"));
  auto* updater = new QHBoxLayout(updaterCell_);
  updater->setContentsMargins(0, 0, theme::space::ml, 0);
  updater->setSpacing(theme::space::m);
  header->addWidget(updaterCell_, 2);
  auto* close = new PreferenceIconButton(PreferenceGlyph::close, 20, secondaryColor, ps::closeSettings, panel_);
  close->setObjectName(QStringLiteral("preferences.close"));
  connect(close, &QAbstractButton::clicked, this, [this] { closePreferences(); });
  header->addWidget(close, 0, Qt::AlignVCenter);
  column->addLayout(header);

  // The header stands outside this slot, so the close button is there even while the preferences
  // load or fail to.
  body_ = new StateSlot(panel_);
  body_->setObjectName(QStringLiteral("preferences.body"));
  column->addWidget(body_, 1);
}

QWidget* PreferencesPanel::buildBody() {
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("preferences.sections"));
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  auto* list = new SectionList(body);
  list->setObjectName(QStringLiteral("preferences.list"));
  list->setFixedWidth(listWidth);
  auto* listColumn = new QVBoxLayout(list);
  listColumn->setContentsMargins(0, 0, 0, theme::space::l);
  listColumn->setSpacing(0);
  // The old buttons belong to the body that is being replaced; keeping them would leave renderList
  // with dangling pointers.
  sectionButtons_.clear();
  for (const QString& name : sectionNames()) {
    // The open section's label is bold: both weights are made, one shows.
    auto* labels = new QWidget;
    auto* stack = new QStackedLayout(labels);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(AppText::h3(name, {.fontWeight = 400, .textAlign = Qt::AlignCenter}));
    stack->addWidget(AppText::h3(name, {.fontWeight = 700, .textAlign = Qt::AlignCenter}));
    // The labels cover the button, and without this they would take the clicks meant for it.
    labels->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* button =
        new AppButton(ButtonType::text, {.child = labels, .onPressed = [this, name] { selectSection(name); }}, list);
    button->setObjectName(QStringLiteral("preferences.section.") + QString(name).replace(QLatin1Char(' '), '_'));
    button->setAccessibleName(titleCase(name));
    button->setFixedWidth(listWidth);
    // renderList compares this with the open section. It is the plain name, whereas the object
    // name has its spaces replaced by underscores.
    button->setProperty("sectionName", name);
    listColumn->addWidget(button);
    sectionButtons_ << button;
  }
  listColumn->addStretch();
  // The coroutine gets a guarded pointer and its own copy of the context, because logging out may
  // take the panel away while it runs.
  auto* switchUsers = new AppButton(
      ButtonType::destructive,
      {.text = ps::switchUsers,
       .onPressed = [this] { spawn(PreferencesPanel::switchUsers(QPointer<PreferencesPanel>(this), context_)); }},
      list);
  switchUsers->setObjectName(QStringLiteral("preferences.switchUsers"));
  switchUsers->setAccessibleName(ps::switchUsers);
  listColumn->addWidget(switchUsers, 0, Qt::AlignHCenter);
  row->addWidget(list);

  auto* host = new QWidget(body);
  host->setObjectName(QStringLiteral("preferences.sectionHost"));
  // The member is the layout; showSection reaches the host widget through its parentWidget().
  sectionHost_ = new QVBoxLayout(host);
  sectionHost_->setContentsMargins(0, 0, 0, 0);
  sectionHost_->setSpacing(0);
  row->addWidget(host, 1);
  return body;
}

void PreferencesPanel::rebuild() {
  const auto prefs = watcher_.watch(providers::databasePreferencesProvider);
  // The values are not used here. Watching brings a rebuild when one of them changes;
  // renderUpdater and the methods for selecting and closing read the current values themselves.
  watcher_.watch(providers::playingProbeTonePrefProvider);
  watcher_.watch(providers::currentSectionProvider);
  watcher_.watch(providers::newExamProvider);
  watcher_.watch(providers::officeVisitNeedsRefreshProvider);
  watcher_.watch(providers::onBeginTreatmentScreenProvider);
  watcher_.watch(providers::pendingDesktopReleaseProvider);
  watcher_.watch(providers::desktopUpdateDownloadProvider);
  // Header and updater come before the check of the preferences, so they are up to date in the
  // loading and error states as well.
  renderHeader();
  renderUpdater();
  const auto skeleton = [] {
    auto* placeholder = new SkeletonLoader({.type = SkeletonType::translucent});
    placeholder->setObjectName(QStringLiteral("preferences.skeleton"));
    placeholder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return placeholder;
  };
  // Loading and error both show the skeleton, and the method stops there: without data there is
  // nothing to hand to a section.
  if (!body_->showAsyncState(context_, prefs,
                             {.loading = skeleton,
                              .error = [skeleton](const std::exception_ptr&) { return skeleton(); },
                              .reloadOverError = true}))
    return;
  // buildBody fills sectionButtons_ and sectionHost_, which the next two calls work on, so this
  // has to come first.
  body_->showData([this] { return buildBody(); });
  renderList();
  showSection();
  // The open section gets the map on each pass that has data, even when it was another provider
  // that changed. Sections must therefore accept the same map repeatedly.
  if (sectionView_) sectionView_->setPreferences(*prefs.valueOrNull());
}

void PreferencesPanel::renderHeader() {
  sectionTitle_->setText(selectedSection_);
  // Passes are frequent and mostly leave the section as it is. Keeping the button then avoids
  // replacing it while the user may be working with it.
  if (help_ && help_->property("sectionName").toString() == selectedSection_) return;
  delete help_;
  help_ =
      new InfoButton({.title = selectedSection_.toUpper(), .text = helpText(selectedSection_), .iconSize = 17}, panel_);
  help_->setObjectName(QStringLiteral("preferences.help"));
  help_->setProperty("sectionName", selectedSection_);
  help_->setAccessibleName(ps::helpOf + titleCase(selectedSection_));
  // Index 1 is the place between the title and the stretch, which keeps the button next to the
  // text.
  titleRow_->insertWidget(1, help_, 0, Qt::AlignVCenter);
}

void PreferencesPanel::renderUpdater() {
  // Either the services or the package information can be absent; both cases end in an empty
  // version and so in an empty cell.
  const auto* package = platform::services() ? platform::services()->packageInfo() : nullptr;
  const QString version = package ? package->version() : QString();
  const auto pending = context_.container->read(providers::pendingDesktopReleaseProvider);
  const auto download = context_.container->read(providers::desktopUpdateDownloadProvider);
  const bool known = pending != nullptr;
  using Phase = providers::DesktopUpdateDownloadPhase;
  // A known release sets the starting point, and the phase of the download then overrides it. A
  // running download takes away the badge and the press; a finished one changes the label and
  // drops the badge but keeps the button type.
  QString label = known ? ps::newUpdateAvailable : ps::checkForUpdates;
  ButtonType type = known ? ButtonType::primary : ButtonType::text;
  bool badge = known;
  bool enabled = true;
  if (download.phase == Phase::downloading) {
    label = ps::downloadingUpdate;
    type = ButtonType::text;
    badge = false;
    enabled = false;
  } else if (download.phase == Phase::ready) {
    label = ps::installUpdate;
    badge = false;
  }
  // The key joins what decides the look of the cell. With version 2.1, a badge and an enabled
  // button it reads "2.1|label|type|1|1". As long as it stays the same the widgets are kept, so
  // rebuilds for other reasons do not replace a button under the pointer.
  const QString key =
      QStringList{version, label, toString(type), QString::number(badge), QString::number(enabled)}.join(
          QLatin1Char('|'));
  if (key == updaterKey_) return;
  // Stored before the exit for an empty version: when the version arrives the key differs, and the
  // cell is filled then.
  updaterKey_ = key;
  auto* row = static_cast<QHBoxLayout*>(updaterCell_->layout());
  // Deleting a layout item does not delete its widget, so both are deleted, the widget first
  // because it is reached through the item.
  while (QLayoutItem* item = row->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // Until the platform reported the version the cell stays empty.
  if (version.isEmpty()) return;
  row->addStretch();
  auto* caption = AppText::body(
      ps::versionPrefix + version + QStringLiteral(" (") + package->buildNumber() + QLatin1Char(')'), {}, updaterCell_);
  caption->setObjectName(QStringLiteral("preferences.version"));
  row->addWidget(caption, 0, Qt::AlignVCenter);
  const bool install = download.phase == Phase::ready;
  // During a download the button gets an empty function, so there is nothing to call. `install` is
  // fixed when the button is made; that suffices, because reaching the ready phase changes the
  // label and with it the key.
  auto* button = new AppButton(type,
                               {.text = label,
                                .onPressed = enabled ? std::function<void()>([this, install] {
                                  if (install) {
                                    // The download is read again at the press, so the installer
                                    // gets the current state and not the one from when the button
                                    // was built.
                                    openDesktopUpdateInstaller(
                                        this, context_.container->read(providers::desktopUpdateDownloadProvider));
                                    return;
                                  }
                                  spawn(checkForUpdates(context_.container, this, true, true));
                                })
                                                     : std::function<void()>()},
                               updaterCell_);
  button->setObjectName(QStringLiteral("preferences.updateButton"));
  button->setAccessibleName(label);
  row->addWidget(button, 0, Qt::AlignVCenter);
  if (badge) {
    // The badge is a child of the button and goes away with it when the cell is cleared.
    auto* counter = new NotificationCounter(1, 20, button);
    counter->setObjectName(QStringLiteral("preferences.updateBadge"));
  }
}

void PreferencesPanel::renderList() {
  // The indexes follow the order in which buildBody stacks the labels: 0 is the regular weight, 1
  // the bold one.
  for (AppButton* button : sectionButtons_)
    if (auto* stack = button->findChild<QStackedLayout*>())
      stack->setCurrentIndex(button->property("sectionName").toString() == selectedSection_ ? 1 : 0);
}

PreferencesSection* PreferencesPanel::makeSection(const QString& name, QWidget* parent) {
  if (name == ps::account) return new PreferencesAccountSection(context_, parent);
  if (name == ps::records) return new PreferencesRecordsSection(context_, parent);
  if (name == ps::publicDirectory) return new PreferencesPublicDirectorySection(context_, parent);
  if (name == ps::graphing) return new PreferencesGraphingSection(context_, parent);
  if (name == ps::treatment) return new PreferencesTreatmentSection(context_, parent);
  if (name == ps::coverPages) return new PreferencesCoverPagesSection(context_, parent);
  if (name == ps::reportTemplate) {
    auto* section = new PreferencesReportTemplateSection(context_, parent);
    // This section can close the panel by itself. The signal goes straight to closePopover, past
    // the question about unsaved changes.
    connect(section, &PreferencesReportTemplateSection::doneWithOpenedTemplate, this, &PreferencesPanel::closePopover);
    return section;
  }
  if (name == ps::channelAnalysis) return new PreferencesChannelAnalysisSection(context_, parent);
  if (name == ps::screeningMode) return new PreferencesScreeningModeSection(context_, parent);
  if (name == ps::measurement) return new PreferencesMeasurementSection(context_, parent);
  if (name == ps::devices) return new PreferencesDevicesSection(context_, parent);
  // Catches a name that is listed in sectionNames but has no branch above.
  return new ComingSoonSection(context_, name, parent);
}

void PreferencesPanel::showSection() {
  // An open section is kept over a rebuild, and with it whatever the user has entered there. The
  // name alone is not enough for this test: if the view was destroyed along with an old body, it
  // has to be made again for the same section.
  if (!sectionHost_ || (sectionView_ && shownSection_ == selectedSection_)) return;
  delete sectionView_;
  shownSection_ = selectedSection_;
  sectionView_ = makeSection(selectedSection_, sectionHost_->parentWidget());
  sectionView_->setObjectName(QStringLiteral("preferences.view.") +
                              QString(selectedSection_).replace(QLatin1Char(' '), '_'));
  sectionHost_->addWidget(sectionView_);
  // The host is usually visible already, and a widget added to a visible parent needs an explicit
  // show.
  sectionView_->show();
}

void PreferencesPanel::selectSection(const QString& name) {
  // A click on the open section must not rebuild it, and a name outside the list has no view of
  // its own.
  if (name == selectedSection_ || !sectionNames().contains(name)) return;
  // While the probe tone plays, the section stays where it is.
  if (context_.container->read(providers::playingProbeTonePrefProvider)) return;
  // Among the sections, the report templates are the one that asks before a change to another
  // section. Closing the panel asks on whichever page has unsaved changes.
  if (selectedSection_ == ps::reportTemplate && hasUnsavedChanges()) {
    askUnsaved([this, name] { changeSection(name); });
    return;
  }
  changeSection(name);
}

void PreferencesPanel::askUnsaved(std::function<void()> then) {
  // `then` runs on this panel, which the alert may outlive.
  QPointer<PreferencesPanel> self(this);
  const auto guarded = [self, then] {
    if (self) then();
  };
  // The alert gets two ways to go on: `guarded` alone continues without saving, the second one
  // saves first. Both end in the same guarded step.
  showUnsavedChangesAlert(this, guarded, [self, guarded] {
    if (self) spawn(saveThen(self, guarded));
  });
}

void PreferencesPanel::changeSection(const QString& name) {
  selectedSection_ = name;
  // A page registered by the section being left must not answer for the next one, so it is cleared
  // before the new view is made.
  registeredPage_ = nullptr;
  // selectedSection_ is a plain member and not a provider, so no watcher notices the change and
  // the pass is started by hand.
  rebuild();
}

SettingsPage* PreferencesPanel::page() const {
  // A registered page takes precedence over the section view. Without one, the view itself counts
  // if it is a SettingsPage; otherwise the result is null, and the callers treat that as nothing
  // to save.
  if (registeredPage_) return registeredPage_;
  return dynamic_cast<SettingsPage*>(sectionView_.data());
}

bool PreferencesPanel::hasUnsavedChanges() const {
  const SettingsPage* open = page();
  return open && open->hasUnsavedChanges();
}

QCoro::Task<> PreferencesPanel::saveChanges() {
  SettingsPage* open = page();
  if (!open) co_return;
  // Completes when the page has applied its changes, so a caller that awaits this can go on with
  // the saved state.
  auto applying = open->apply();
  co_await applying;
}

QCoro::Task<> PreferencesPanel::saveThen(QPointer<PreferencesPanel> self, std::function<void()> then) {
  if (!self) co_return;
  auto saving = self->saveChanges();
  co_await saving;
  // The panel may have gone during the save. That is covered by `then`, which askUnsaved has
  // wrapped in a check of its own. An exception from the save leaves the coroutine before this
  // line, so the panel neither closes nor changes section.
  then();
}

void PreferencesPanel::closePreferences() {
  if (hasUnsavedChanges()) {
    askUnsaved([this] { closePopover(); });
    return;
  }
  auto& container = *context_.container;
  // As with a change of section, a playing tone holds the panel open.
  if (container.read(providers::playingProbeTonePrefProvider)) return;
  // When the settings were opened over a new exam, the exam is told that the device preferences
  // are no longer shown. With a previously connected device the flag goes back to having no value,
  // without one it becomes false.
  if (container.read(providers::currentSectionProvider) == ps::newExamArea) {
    const auto exam = container.read(providers::newExamProvider);
    auto& notifier = container.notifier(providers::newExamProvider);
    if (exam && exam->prevConnectedDeviceId) notifier.setShowingDevicesPreferences(std::nullopt);
    else notifier.setShowingDevicesPreferences(false);
  }
  closePopover();
}

void PreferencesPanel::closePopover() {
  // The page can still receive clicks while it slides out; a second pass would pop the route below
  // it as well.
  if (closed_) return;
  closed_ = true;
  auto& container = *context_.container;
  AppRouter* router = context_.router;
  // The visit is opened again if three things hold together: the patient records are the current
  // area, the visit is marked for a refresh, and the treatment screen is not being begun.
  const bool reopenVisit = container.read(providers::currentSectionProvider) == ps::patientRecordsArea &&
                           container.read(providers::officeVisitNeedsRefreshProvider) &&
                           !container.read(providers::onBeginTreatmentScreenProvider);
  // The mark is taken off before the visit is pushed, so one change leads to one reopening.
  if (reopenVisit) container.notifier(providers::officeVisitNeedsRefreshProvider).set(false);
  if (slide_) {
    // Played backwards, the opening slide takes the panel out to the right. If it is still sliding
    // in, start() has no effect and the movement turns round from where it is.
    slide_->setDirection(QAbstractAnimation::Backward);
    slide_->start();
  }
  if (!router) return;
  // The pop has to come before the push: the other way round it would remove the visit just opened
  // and leave the settings standing.
  router->pop();
  if (reopenVisit && context_.ui.navigator) context_.ui.navigator->pushNamed(routes::officeVisit);
}

// Static, with the context by value, so the steps after the logout do not touch the panel.
QCoro::Task<> PreferencesPanel::switchUsers(QPointer<PreferencesPanel> self, ScreenContext context) {
  auto logout = doLogout(context, QPointer<QWidget>(self.data()), false, false, std::nullopt, ps::loggedOut);
  co_await logout;
  // Nothing of the previous user's work survives, whether the panel is still there or not.
  context.container->invalidate(providers::currentExamIdProvider);
  context.container->invalidate(providers::globalSearchProvider);
  context.container->invalidate(providers::currentPatientProvider);
}

// The offset counts in panel widths: at 0.25 a panel 1200 pixels wide stands 300 pixels to the
// right, at 0 it is in place. A page lower than topOffset gives a height of 0, not a negative one.
void PreferencesPanel::placePanel() {
  QRect place(0, topOffset, width(), std::max(0, height() - topOffset));
  place.translate(int(slideOffset_ * place.width()), 0);
  panel_->setGeometry(place);
}

void PreferencesPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Placing by a fraction of the width keeps the slide in step when the window changes size
  // halfway through.
  placePanel();
}

void PreferencesPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), scrimColor);
  // The panel's soft light on the dark layer, a little below it and fading outwards. It is painted
  // here rather than as a graphics effect of the panel: an effect draws the whole panel again, and
  // blurs it, whenever any control in it repaints (a section's spinner did so at every frame).
  const QRect lit = panel_->geometry().translated(0, glowOffsetY);
  // One outline for each pixel of distance, drawn from the outside in. The square makes the light
  // drop quickly: 77 gives an alpha of 63 at ring 1, 22 at ring 5 and 0 at ring 10.
  for (int ring = glowReach; ring > 0; --ring) {
    const double fade = 1.0 - double(ring) / (glowReach + 1);
    QColor glow = whiteColor;
    glow.setAlpha(int(glowAlpha * fade * fade));
    p.setPen(QPen(glow, 1));
    p.setBrush(Qt::NoBrush);
    // drawRect with a one pixel pen reaches one pixel past the rectangle on the right and at the
    // bottom, hence ring - 1 there. For a panel on pixels 0 to 99, ring 1 draws at -1 and at 100,
    // directly outside it on both sides.
    p.drawRect(lit.adjusted(-ring, -ring, ring - 1, ring - 1));
  }
}

void PreferencesPanel::mousePressEvent(QMouseEvent* event) {
  // What reaches the page itself fell on the dark layer.
  if (event->button() == Qt::LeftButton) {
    event->accept();
    // A click beside the panel takes the same way out as the close button, with the same checks.
    closePreferences();
  }
}

// A plain widget ignores a mouse press, and Qt then passes it on to the parent, which here is the
// page whose mousePressEvent closes the settings. Returning true ends the event at the panel.
bool PreferencesPanel::eventFilter(QObject* watched, QEvent* event) {
  // A click on the panel that no control took does nothing; it never reaches the dark layer.
  if (watched == panel_ && event->type() == QEvent::MouseButtonPress) return true;
  return QWidget::eventFilter(watched, event);
}

}  // namespace vx::views
