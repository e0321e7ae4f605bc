/*
 * Shows one content at a time, chosen by a key: loading, an error, a heading for a missing
 * setting, the hidden layout with the search field, or the shown layout with the patients table.
 * The query, the reveal flag and the clinic's settings live in providers; handlers write to them,
 * the watcher runs rebuild(), and new content is made only when the key changes. The list is
 * revealed by setting one flag, from the switch or from a submitted search. Where the privacy
 * alert is asked first, its Continue callback sets the flag and then closes the alert.
 */
#include "views/screens/patient/search/patient_search_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "providers/background_calls.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/patient_actions.h"
#include "providers/patient_search_provider.h"
#include "providers/patient_search_query_provider.h"
#include "providers/route_names.h"
#include "providers/show_patients_list_provider.h"
#include "providers/tenant_info_provider.h"
#include "utils/app_state_globals.h"
#include "utils/spawn.h"
#include "views/router/app_router.h"
#include "views/screens/patient/search/patient_search_strings.h"
#include "views/screens/patient/search/patients_table.h"
#include "views/screens/patient/search/silent_update_check.h"
#include "views/shared/badges/logo.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_checkbox_field.h"
#include "views/shared/forms/app_switch_field.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"

namespace vx::views {

namespace pss = patientSearchStrings;

namespace {

// A key in the clinic's settings map. It decides whether the privacy alert is asked, and neither
// layout is built while it is missing.
const QString bypassSetting = QStringLiteral("bypass_privacy_warning_alert");
// PatientsTable reads the same key, so the switch on this screen also changes the rows there.
const QString photosSetting = QStringLiteral("show_photos_in_patient_list");

// The flag of a setting: none when the setting is missing, else whether its value is "true".
std::optional<bool> flagOf(const TenantPreferences& settings, const QString& name) {
  // Missing and off are kept apart: without the bypass setting the screen builds no layout, while
  // an off value only means that the alert is asked.
  if (!settings.contains(name)) return std::nullopt;
  return settingText(settings, name) == QStringLiteral("true");
}

// The plain text format keeps QLabel from guessing at rich text, so markup in a text is shown as
// written.
QLabel* plainLabel(const QString& text, QWidget* parent, double size = theme::bodyFontSize, int weight = 400) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(theme::font(size, weight));
  return label;
}

// The setting's name is part of the object name, so the headings of two missing settings can be
// told apart.
QLabel* missingHeading(const QString& setting, QWidget* parent) {
  auto* label = plainLabel(missingPreferenceText(setting), parent, theme::headingFontSize, 500);
  label->setAlignment(Qt::AlignCenter);
  label->setObjectName(QStringLiteral("patientSearch.missing.") + setting);
  return label;
}

// Stores the flag as the text that flagOf() reads back. The write is not awaited; it is handed to
// startLogged() with a label that names the setting.
void writeSetting(state::ProviderContainer& container, const QString& name, bool on) {
  providers::startLogged(container.notifier(providers::databasePreferencesProvider)
                             .updateValue(name, on ? QStringLiteral("true") : QStringLiteral("false")),
                         QStringLiteral("Saving the setting ") + name);
}

void expireNicknames() {
  providers::startLogged(providers::expireAnonymousNicknames(), QStringLiteral("Expiring anonymous nicknames"));
}

}  // namespace

// ---- ByPassPrivacyAlertView

ByPassPrivacyAlertView::ByPassPrivacyAlertView(ScreenContext context, std::function<void()> onContinue, QWidget* parent)
    : Card(parent, Look{.radius = theme::cardRadius, .edgeToEdge = true}),
      context_(context),
      onContinue_(std::move(onContinue)),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  // The fixed parts are built once in this constructor; only the content of settingArea_ changes
  // later, through rebuild().
  setObjectName(QStringLiteral("privacyAlert"));
  setAccessibleName(pss::pleaseNote);
  setFixedWidth(theme::sizes::patientSearch::privacyAlertWidth);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(theme::cardPadding, theme::cardPadding, theme::cardPadding, theme::cardPadding);
  layout->setSpacing(theme::cardSpacing);
  auto* titleRow = new QHBoxLayout;
  auto* title = plainLabel(pss::pleaseNote, this, theme::bodyFontSize + 4, 600);
  title->setObjectName(QStringLiteral("privacyAlert.title"));
  titleRow->addWidget(title, 1);
  auto* closeButton = new QPushButton(QStringLiteral("✕"), this);
  closeButton->setFlat(true);
  closeButton->setObjectName(QStringLiteral("privacyAlert.close"));
  closeButton->setAccessibleName(QStringLiteral("Close"));
  // The cross and Cancel close the alert without running onContinue_, so the list stays hidden.
  connect(closeButton, &QPushButton::clicked, this, &ByPassPrivacyAlertView::close);
  titleRow->addWidget(closeButton);
  layout->addLayout(titleRow);
  auto* text = plainLabel(pss::privacyText, this);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignJustify);
  layout->addWidget(text);
  auto* buttons = new QHBoxLayout;
  auto* cancel = new AppButton(ButtonType::secondary, {.text = pss::cancel, .onPressed = [this] { close(); }}, this);
  cancel->setObjectName(QStringLiteral("privacyAlert.cancel"));
  cancel->setAccessibleName(pss::cancel);
  auto* proceed = new AppButton(ButtonType::primary,
                                {.text = pss::continueLabel,
                                 .onPressed =
                                     [this] {
                                       // Continue does not close the alert itself. The callback
                                       // given to open() has to do that after its own work, as
                                       // both callers in this file do.
                                       if (onContinue_) onContinue_();
                                     }},
                                this);
  proceed->setObjectName(QStringLiteral("privacyAlert.continue"));
  proceed->setAccessibleName(pss::continueLabel);
  buttons->addWidget(cancel);
  buttons->addWidget(proceed);
  layout->addLayout(buttons);
  // An empty holder keeps the place below the buttons, so that nothing, an error view or the
  // checkbox can take turns there without touching the rest of the layout.
  settingArea_ = new QWidget(this);
  settingArea_->setLayout(new QVBoxLayout);
  settingArea_->layout()->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(settingArea_);
  // Runs last because rebuild() puts its view into settingArea_, which has to exist by then.
  watcher_.rebuildNow();
}

// The alert is returned so that the caller can keep it in a QPointer and close it from its own
// callback.
ByPassPrivacyAlertView* ByPassPrivacyAlertView::open(ScreenContext context, std::function<void()> onContinue) {
  auto* alert = new ByPassPrivacyAlertView(context, std::move(onContinue));
  if (context.dialogs) context.dialogs->open(alert, {.barrierDismissible = false});
  return alert;
}

void ByPassPrivacyAlertView::close() {
  if (context_.dialogs) context_.dialogs->close(this);
}

// Runs when the settings change, including the change that the checkbox itself causes, and swaps
// the view only when the state number differs.
void ByPassPrivacyAlertView::rebuild() {
  const auto prefs = watcher_.watch(providers::databasePreferencesProvider);
  // 0: loading (nothing), 1: failed, 2: the checkbox. The checkbox is made once.
  const int state = prefs.hasValue() ? 2 : prefs.hasError() ? 1 : 0;
  // shownState_ starts at -1, so the first run gets past this test even with state 0. Later a tick
  // changes the settings but leaves the state at 2, and the return keeps the box from being
  // deleted while the user works with it.
  if (state == shownState_) return;
  shownState_ = state;
  delete settingView_;
  settingView_ = nullptr;
  if (state == 1) settingView_ = asyncErrorView(context_, prefs.error(), settingArea_);
  if (state == 2) {
    // A missing setting starts the box unticked.
    const bool ticked = flagOf(**prefs.valueOrNull(), bypassSetting).value_or(false);
    auto* box = new AppCheckboxField(
        &form_,
        {.name = QStringLiteral("show_privacy_warning"),
         .label = pss::bypassLabel,
         .initialValue = ticked,
         .onChanged = [container = context_.container](bool on) { writeSetting(*container, bypassSetting, on); }},
        settingArea_);
    box->setObjectName(QStringLiteral("privacyAlert.bypass"));
    box->checkbox()->setAccessibleName(pss::bypassLabel);
    settingView_ = box;
  }
  if (settingView_) settingArea_->layout()->addWidget(settingView_);
}

// ---- TogglePatientTable

TogglePatientTable::TogglePatientTable(ScreenContext context, bool shown, std::optional<bool> bypass, QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Without the setting it is not known whether the alert must be asked, so no switch is offered,
  // only the heading that names the setting.
  if (!bypass) {
    layout->addWidget(missingHeading(bypassSetting, this));
    return;
  }
  auto* container = context.container;
  auto* field = new AppSwitchField(&form_,
                                   {.name = QStringLiteral("show_patients"),
                                    .initialValue = shown,
                                    .offText = pss::hidePatients,
                                    .onText = pss::showPatients,
                                    .switchSize = SwitchSize::large,
                                    .beforeChange =
                                        [context, container, bypass = *bypass](bool next) {
                                          // Hiding needs no consent and a bypass skips it, so in
                                          // both cases the flag is set at once and the switch may
                                          // move. With the bypass off, next = false ends here and
                                          // next = true goes on to the alert.
                                          if (!next || bypass) {
                                            container->notifier(providers::showPatientsListProvider).set(next);
                                            return true;
                                          }
                                          // Held back until the alert's Continue; the list then shows with the switch
                                          // on.
                                          auto alert = std::make_shared<QPointer<ByPassPrivacyAlertView>>();
                                          *alert = ByPassPrivacyAlertView::open(context, [container, alert] {
                                            // The pointer is shared because this callback is made
                                            // before open() has returned the alert. The QPointer
                                            // is null if the alert has been destroyed in the
                                            // meantime.
                                            container->notifier(providers::showPatientsListProvider).set(true);
                                            if (*alert) (*alert)->close();
                                          });
                                          // Returning false keeps the switch off for now. After
                                          // Continue the flag moves the screen from its hidden to
                                          // its shown key, and buildShown() makes a new switch
                                          // that starts on.
                                          return false;
                                        }},
                                   this);
  field->setObjectName(QStringLiteral("patientSearch.showPatients"));
  field->track()->setAccessibleName(pss::showPatients);
  layout->addStretch(1);
  layout->addWidget(field);
  layout->addStretch(1);
}

// ---- PatientSearchScreen

PatientSearchScreen::PatientSearchScreen(ScreenContext context, std::optional<QString> reset, QWidget* parent)
    : QWidget(parent),
      context_(context),
      reset_(std::move(reset)),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("patientSearch"));
  setAutoFillBackground(true);
  layout_ = new QVBoxLayout(this);
  // Builds the first content; layout_ has to exist because rebuild() adds to it.
  watcher_.rebuildNow();
}

PatientSearchScreen::~PatientSearchScreen() = default;

// Picks a key and a maker for the current state, then replaces the content only if the key is new.
// A search result that arrives while the user types does not alter the key, so the field keeps its
// cursor and text and only the count line is written anew.
void PatientSearchScreen::rebuild() {
  const auto tenant = watcher_.watch(providers::tenantInfoProvider);
  const auto prefs = watcher_.watch(providers::databasePreferencesProvider);
  const bool shown = watcher_.watch(providers::showPatientsListProvider);
  // The value is not used here. The watch makes rebuild() run when the search changes, so that
  // renderCounts() can read the new result.
  watcher_.watch(providers::patientSearchProvider);

  QString key;
  std::function<QWidget*()> make;
  if (!tenant.hasValue() || !prefs.hasValue()) {
    // When both have failed, the tenant's error is the one shown.
    const auto* failed = tenant.hasError() ? &tenant.error() : prefs.hasError() ? &prefs.error() : nullptr;
    // An error waits until neither provider is loading: with a failed tenant fetch and settings
    // still on their way, the loading view stays.
    if (failed && !(tenant.isLoading() || prefs.isLoading())) {
      key = QStringLiteral("error");
      const std::exception_ptr error = *failed;
      make = [this, error] { return asyncErrorView(context_, error, this); };
    } else {
      key = QStringLiteral("loading");
      make = [this] { return asyncLoadingView(this); };
    }
  } else {
    // Both providers have a value in this branch, which the double dereference relies on.
    const TenantPreferences& settings = **prefs.valueOrNull();
    const std::optional<bool> bypass = flagOf(settings, bypassSetting);
    const std::optional<bool> photos = flagOf(settings, photosSetting);
    // Either layout needs the bypass setting. A missing photos setting matters only to the shown
    // layout, and buildShown() deals with it.
    if (!bypass) {
      key = QStringLiteral("missing");
      make = [this] { return missingHeading(bypassSetting, this); };
    } else if (!shown) {
      // The bypass value is part of the key because the page's handlers capture it: going from
      // "hidden|0" to "hidden|1" makes a new page whose GO button skips the alert.
      key = QStringLiteral("hidden|") + (*bypass ? "1" : "0");
      make = [this, b = *bypass] { return buildHidden(b); };
    } else {
      // Bypass on with photos off gives "shown|10", and a missing photos setting gives "shown|1-".
      // A change of the photos setting therefore changes the key, and the page is built again with
      // its table.
      key = QStringLiteral("shown|") + (*bypass ? "1" : "0") + (photos ? (*photos ? "1" : "0") : "-");
      make = [this, b = *bypass, photos] { return buildShown(b, photos.has_value(), photos.value_or(false)); };
    }
  }
  if (key != contentKey_) {
    // Has to be worked out before contentKey_ is overwritten. It is true on entering the hidden
    // layout from another state, such as loading or shown, and false when only the bypass value
    // changes within it.
    const bool hiddenBuilt =
        key.startsWith(QStringLiteral("hidden")) && !contentKey_.startsWith(QStringLiteral("hidden"));
    contentKey_ = key;
    // The labels in the list belong to the old page and make() adds those of the new one, so the
    // list is emptied between the two.
    countLines_.clear();
    // deleteLater() puts the deletion off until control is back in the event loop, so a handler on
    // the old page that may still be running keeps its widget.
    if (content_) content_->deleteLater();
    content_ = make();
    layout_->addWidget(content_);
    if (hiddenBuilt) afterHiddenBuilt();
  }
  // Comes after the content, since the count label of a new page starts without text.
  renderCounts();
}

// Runs each time the hidden layout is entered, so hiding the list again repeats the expiry, the
// reset if reset_ was given, and the update check.
void PatientSearchScreen::afterHiddenBuilt() {
  expireNicknames();
  QPointer<PatientSearchScreen> self(this);
  // After the frame: the reset of the open patient, then the quiet update check.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    auto& container = *self->context_.container;
    // Only the presence of a value counts, not its text. The section is set back to patient
    // selection together with the patient.
    if (self->reset_) {
      container.invalidate(providers::currentPatientProvider);
      container.notifier(providers::currentSectionProvider).set(section::selectPatient);
    }
    runSilentUpdateCheck(self->context_, self);
  });
}

// Makes the label without parent and text: the caller puts it on its page, and renderCounts()
// fills it through the list of guarded pointers.
QWidget* PatientSearchScreen::countLine() {
  auto* label = plainLabel(QString(), nullptr, theme::bodyFontSize, 500);
  label->setObjectName(QStringLiteral("patientSearch.count"));
  countLines_.append(label);
  return label;
}

void PatientSearchScreen::renderCounts() {
  const auto search = context_.container->read(providers::patientSearchProvider);
  QString text;
  // A search that failed found nothing out: no count stands over the list's error until the
  // search answers again.
  if (search.isLoading()) text = pss::searching;
  else if (search.hasError()) text.clear();
  else if (!search.valueOrNull() || !*search.valueOrNull()) text = pss::noneFound;
  else {
    // The word follows the number: 1 gives "1 Patient Found", while 0 and 12 give "0 Patients
    // Found" and "12 Patients Found".
    const qint64 count = (*search.valueOrNull())->totalResources;
    text = QString::number(count) + QLatin1Char(' ') + (count == 1 ? pss::patientWord : pss::patientsWord) +
           pss::foundSuffix;
  }
  for (const auto& line : countLines_)
    if (line) {
      line->setText(text);
      line->setAccessibleName(text);
    }
}

// Lays out the page that names no patients. GO and Enter both end in onSubmit(), which may open a
// single match or reveal the list.
QWidget* PatientSearchScreen::buildHidden(bool bypass) {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->addStretch(1);
  auto* logo = new Logo(50, page);
  column->addWidget(logo, 0, Qt::AlignHCenter);
  column->addSpacing(theme::cardPadding);
  auto* heading = plainLabel(pss::selectHeading, page, theme::headingFontSize, 500);
  heading->setAlignment(Qt::AlignCenter);
  column->addWidget(heading);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* searchColumn = new QVBoxLayout;
  auto* container = context_.container;
  // The start text comes from the query's provider, so a search typed in one layout is still there
  // when the other is built. Each change is written straight back to that provider.
  auto* field = new AppTextField(
      &form_,
      {.name = QStringLiteral("patient_search"),
       .initialValue = container->read(providers::patientSearchQueryProvider),
       .labelText = pss::searchPlaceholder,
       .width = 400,
       .onChanged =
           [container](const QString& text) { container->notifier(providers::patientSearchQueryProvider).set(text); },
       .onSubmitted = [this, bypass](const QString&) { onSubmit(bypass); }},
      page);
  field->setObjectName(QStringLiteral("patientSearch.field"));
  field->editor()->setAccessibleName(pss::searchPlaceholder);
  searchColumn->addWidget(field);
  QWidget* count = countLine();
  // The page becomes the owner, so the label is deleted with it, which also nulls its entry in
  // countLines_.
  count->setParent(page);
  searchColumn->addWidget(count);
  row->addLayout(searchColumn);
  auto* go =
      new AppButton(ButtonType::primary, {.text = pss::go, .onPressed = [this, bypass] { onSubmit(bypass); }}, page);
  go->setObjectName(QStringLiteral("patientSearch.go"));
  go->setAccessibleName(pss::go);
  row->addWidget(go, 0, Qt::AlignTop);
  row->addStretch(1);
  column->addLayout(row);
  auto* orRow = new QHBoxLayout;
  orRow->addStretch(1);
  orRow->addWidget(plainLabel(pss::orWord, page));
  auto* add = new AppButton(ButtonType::secondary,
                            {.text = pss::addPatientHidden, .onPressed = [this] { addPatient(); }}, page);
  add->setObjectName(QStringLiteral("patientSearch.add"));
  add->setAccessibleName(pss::addPatientHidden);
  orRow->addWidget(add);
  orRow->addStretch(1);
  column->addLayout(orRow);
  column->addSpacing(theme::cardPadding);
  // Starts off, to match the flag that led to this layout.
  column->addWidget(new TogglePatientTable(context_, false, bypass, page));
  column->addStretch(1);
  // Fixed space below the second stretch lifts the centred block by half that height.
  column->addSpacing(theme::sizes::patientSearch::topSpace);
  return page;
}

QWidget* PatientSearchScreen::buildShown(bool bypass, bool photosKnown, bool photos) {
  // Stands before the early return, so a missing photos setting does not skip the expiry.
  expireNicknames();
  // The table needs the photos setting too, so without it only the heading appears, with no field
  // and no switch.
  if (!photosKnown) return missingHeading(photosSetting, this);
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  auto* searchColumn = new QVBoxLayout;
  auto* container = context_.container;
  // This field has no submit handler, unlike the one in the hidden layout: the list is already
  // open and follows the query.
  auto* field = new AppTextField(&form_,
                                 {.name = QStringLiteral("patient_search_table"),
                                  .initialValue = container->read(providers::patientSearchQueryProvider),
                                  .labelText = pss::searchPlaceholder,
                                  .width = 300,
                                  .onChanged =
                                      [container](const QString& text) {
                                        // Clearing the search always hides the list again.
                                        if (text.isEmpty())
                                          container->notifier(providers::showPatientsListProvider).set(false);
                                        container->notifier(providers::patientSearchQueryProvider).set(text);
                                      }},
                                 page);
  (void)bypass;
  field->setObjectName(QStringLiteral("patientSearch.tableField"));
  field->editor()->setAccessibleName(pss::searchPlaceholder);
  searchColumn->addWidget(field);
  QWidget* count = countLine();
  count->setParent(page);
  searchColumn->addWidget(count);
  row->addLayout(searchColumn);
  row->addStretch(1);
  // The switch only writes the setting. This screen and the table both watch the settings, and the
  // new value comes back to them that way.
  auto* photoSwitch =
      new AppSwitchField(&form_,
                         {.name = QStringLiteral("show_photos"),
                          .initialValue = photos,
                          .offText = pss::hidePictures,
                          .onText = pss::showPictures,
                          .onChanged = [container](bool on) { writeSetting(*container, photosSetting, on); }},
                         page);
  photoSwitch->setObjectName(QStringLiteral("patientSearch.showPhotos"));
  photoSwitch->track()->setAccessibleName(pss::showPictures);
  row->addWidget(photoSwitch);
  row->addStretch(1);
  auto* add =
      new AppButton(ButtonType::secondary, {.text = pss::addPatientShown, .onPressed = [this] { addPatient(); }}, page);
  add->setObjectName(QStringLiteral("patientSearch.add"));
  add->setAccessibleName(pss::addPatientShown);
  row->addWidget(add);
  column->addLayout(row);
  // The stretch of 1 gives the table the height that the rows above and below leave over.
  column->addWidget(new PatientsTable(context_, PatientsTableMode::standard, std::nullopt, {}, page), 1);
  // Starts on; turning it off clears the flag at once, without the alert.
  column->addWidget(new TogglePatientTable(context_, true, bypass, page));
  return page;
}

// The order of the tests matters. A single match is opened whether or not the bypass is on; after
// that the bypass reveals the list, and without it a positive count asks the alert first. So 1
// match opens the patient, and 5 matches without bypass open the alert.
void PatientSearchScreen::onSubmit(bool bypassPrivacyWarning) {
  auto& container = *context_.container;
  const auto search = container.read(providers::patientSearchProvider);
  // While the search holds no data, page is null and count stays empty, so no patient is opened
  // from it.
  const providers::PatientPage* page = search.isData() ? search.valueOrNull() : nullptr;
  const std::optional<qint64> count = page && *page ? std::optional<qint64>((*page)->totalResources) : std::nullopt;
  // An empty count is never equal to 1, so page is dereferenced only when it exists. The row list
  // is tested as well, because the total alone does not prove that the row is in this page.
  if (count == 1 && !(*page)->resources.isEmpty()) {
    // The patient is copied into an object of its own, so it stays valid when the search result is
    // replaced.
    providers::openPatient(container, context_.ui.navigator,
                           {.patient = std::make_shared<const Patient>((*page)->resources.front())});
    return;
  }
  // Captures the container rather than the screen, because the alert runs it after this method has
  // returned.
  auto reveal = [c = &container] { c->notifier(providers::showPatientsListProvider).set(true); };
  if (bypassPrivacyWarning) return reveal();
  if (count && *count > 0) {
    auto alert = std::make_shared<QPointer<ByPassPrivacyAlertView>>();
    *alert = ByPassPrivacyAlertView::open(context_, [reveal, alert] {
      reveal();
      if (*alert) (*alert)->close();
    });
    return;
  }
  // Reached without bypass and with no positive count; an empty query then changes nothing.
  if (container.read(providers::patientSearchQueryProvider).isEmpty()) return;
  reveal();
}

// Drops the current patient before the form opens. PatientsTable::editPatient() pushes the same
// route but sets a patient first, and that is the difference between adding and editing.
void PatientSearchScreen::addPatient() {
  context_.container->invalidate(providers::currentPatientProvider);
  if (context_.ui.navigator) context_.ui.navigator->pushNamed(routes::patientForm);
}

}  // namespace vx::views
