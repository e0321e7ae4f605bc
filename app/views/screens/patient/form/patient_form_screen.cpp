/*
 * Shows the form that adds or edits a patient and sends it to the service. The constructor copies
 * the open patient into initial_, and render() waits for the clinic's record and settings before
 * buildForm() lays out the fields. form_ collects and validates their values, while the extended
 * gender fields come and go with a checkbox. submitForm() merges the values into a patient record
 * and starts runSave(). Its outcome goes to showOutcome(), which either asks about a duplicate,
 * and may so start runSave() again, or leaves the screen through navigateNext().
 */
#include "views/screens/patient/form/patient_form_screen.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "data_layer/exceptions/network_exception.h"
#include "providers/current_patient_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/external_validation.h"
#include "providers/patient_actions.h"
#include "providers/route_names.h"
#include "providers/tenant_info_provider.h"
#include "utils/clock.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/router/app_router.h"
#include "views/screens/patient/form/patient_form_painting.h"
#include "views/screens/patient/form/patient_form_strings.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_checkbox_field.h"
#include "views/shared/forms/app_date_field.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_switch_field.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/form_text.h"
#include "views/shared/forms/validators.h"
#include "views/shared/loading/skeleton_loader.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/markdown/markdown_escape.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace {

namespace s = patient_form_strings;
namespace f = patient_form;

// Shared by the fields' own labels, sideLabel() and the indents of the checkboxes, so a change
// here moves all of them together and keeps the fields in line.
constexpr double labelWidth = 100;
constexpr int columnGap = 30;
constexpr int rowGap = 8;

// The save behind the loading dialog: the action's outcome is kept for the form to show.
QCoro::Task<> keepOutcome(std::shared_ptr<std::optional<providers::PatientSaveOutcome>> outcome,
                          state::ProviderContainer* container, Patient record, bool ignoreWarning, bool mayBeStored) {
  // If savePatient() throws, the assignment below is skipped and the outcome stays empty, which
  // runSave() reads as a failure.
  auto saving = providers::savePatient(*container, std::move(record), ignoreWarning, mayBeStored);
  *outcome = co_await std::move(saving);
}

// A fixed-width, right-aligned label beside a field that has no side label of its own.
QWidget* sideLabel(const QString& text, QWidget* parent) {
  auto* label = formBodyText(text, parent, 400, primaryColor, Qt::AlignRight);
  label->setFixedWidth(int(labelWidth));
  return label;
}

// Takes over a field that was made without a parent, and with it the field's deletion. The label
// is aligned to the top, so it stays beside the first line of a taller field.
QWidget* labelledRow(const QString& label, QWidget* field, QWidget* parent, int indent = 0) {
  auto* row = new QWidget(parent);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(indent, 0, 0, 0);
  h->setSpacing(theme::space::m);
  h->addWidget(sideLabel(label, row), 0, Qt::AlignTop);
  field->setParent(row);
  h->addWidget(field, 1);
  return row;
}

}  // namespace

// The open patient is copied once, and initial_ then supplies the starting values of all fields
// for as long as the screen lives. A patient without an id makes this the form for adding. The
// date bounds are also taken once, so the calendar and the validators work with the same limits.
PatientFormScreen::PatientFormScreen(ScreenContext context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      form_(new AppForm(this)),
      dates_(f::dateBounds(vx::clock().now())),
      watcher_(*context.container, this, [this] { render(); }) {
  setObjectName(QStringLiteral("patientForm"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  const providers::CurrentPatientRecord current = context_.container->read(providers::currentPatientProvider);
  if (current) initial_ = *current;
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(theme::space::xxxl, theme::space::xl, theme::space::xxxl, theme::space::l);
  page->setSpacing(theme::space::ml);
  slot_ = new StateSlot(this);
  page->addWidget(slot_, 1);
  // Has to come after slot_ is made, since render() asks it at once whether the form is already
  // shown.
  watcher_.rebuildNow();
}

PatientFormScreen::~PatientFormScreen() = default;

bool PatientFormScreen::showsForm() const { return slot_->shown() == StateSlot::Shown::data; }

// Runs at construction and whenever a watched provider changes. It passes through loading, failure
// or a missing setting until the form can be built; from then on only the header is refreshed.
void PatientFormScreen::render() {
  const auto patient = watcher_.watch(providers::currentPatientProvider);
  const auto tenant = watcher_.watch(providers::tenantInfoProvider);
  // The settings are not even watched until the clinic's record is there; the empty value stands
  // in for them until then.
  const auto settings = tenant.hasValue() ? watcher_.watch(providers::databasePreferencesProvider)
                                          : state::AsyncValue<providers::DatabasePreferencesMap>();
  // Once the form stands, later reloads (the clinic's record after a save) leave it as it is,
  // with the values typed so far; only the photo above it follows the open patient.
  if (showsForm()) {
    if (patient) renderHeader(*patient);
    return;
  }
  // The fields wait for the clinic's record and then its settings; a failure of either shows.
  const std::exception_ptr failure = tenant.hasError()   ? tenant.error()
                                     : tenant.hasValue() ? settings.error()
                                                         : nullptr;
  // A plain pointer into the map that the local value holds, so it is good for this call only. It
  // is also null when the settings have a value but no map, and that case counts as loading below.
  const TenantPreferences* map = tenant.hasValue() && settings.hasValue() ? settings.valueOrNull()->get() : nullptr;
  using Ready = state::AsyncValue<const TenantPreferences*>;
  // A failure wins over data, and data over loading.
  const Ready ready = failure ? Ready::error(failure) : map ? Ready::data(map) : Ready::loading();
  if (!slot_->showAsyncState(context_, ready,
                             {.loading = [] { return new SkeletonLoader({.type = SkeletonType::translucent}); }}))
    return;
  // Only the first missing setting is named. If both are missing, the custom field's name is
  // reported, and the skin tone follows once that one is there.
  for (const QString& name : {f::customFieldNameSetting, f::defaultSkinToneSetting}) {
    // A setting counts once the clinic has its record, whatever its value.
    if (map->contains(name) && map->at(name)) continue;
    slot_->showMissingPreference(name, [](const QString& text) {
      auto* heading = AppText::h3(text, {.textAlign = Qt::AlignCenter, .caseType = AppTextCaseType::none});
      heading->setObjectName(QStringLiteral("patientForm.missingSetting"));
      return heading;
    });
    return;
  }
  slot_->showData([&] { return buildForm(*map); });
  // Comes after the form is built, because renderHeader() does nothing until buildForm() has made
  // header_.
  if (patient) renderHeader(*patient);
}

// Fills the row above the fields with the photo button and the title. The title and the photo
// button go by initial_, the picture by the patient as it is now.
void PatientFormScreen::renderHeader(const Patient& patient) {
  // The id comes from initial_ and does not change, so in effect only a new photo id causes a
  // rebuild. For the id "7" the key is "7|" without a photo and "7|a1" with the photo "a1".
  const QString key =
      QStringLiteral("%1|%2").arg(initial_.id.value_or(QString()), patient.mugshotUuid.value_or(QString()));
  if (!header_ || headerKey_ == key) return;
  headerKey_ = key;
  auto* row = static_cast<QHBoxLayout*>(header_->layout());
  // takeAt() gives the item to the caller, who has to delete it; this does not delete the widget
  // in it. The widgets go with deleteLater(), so a button whose click is still being handled stays
  // alive until that is over. Spacers have no widget.
  while (QLayoutItem* item = row->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  // A patient that is not stored yet has no id and gets the title without a photo button.
  if (initial_.id) {
    auto* photo = new f::PhotoButton(patient, header_);
    photo->setObjectName(QStringLiteral("patientForm.photo"));
    photo->setAccessibleName(s::photoButtonName);
    connect(photo, &QAbstractButton::clicked, this, [this] {
      if (context_.ui.navigator) context_.ui.navigator->pushNamed(routes::patientAvatar);
    });
    // Made only after the button has its fixed size, from which the badge takes its place. The
    // button owns it.
    if (photo->hasBadge()) new f::PhotoBadge(photo);
    row->addWidget(photo);
    row->addSpacing(theme::space::l);
  }
  auto* title = AppText::h2(initial_.id ? s::editTitle : s::addTitle, {.caseType = AppTextCaseType::none}, header_);
  title->setObjectName(QStringLiteral("patientForm.title"));
  title->setAccessibleName(title->text());
  row->addWidget(title);
  row->addStretch();
}

// Builds the header row, the scrolling two-column body and the button bar, and returns the page
// for the slot. Each field registers with form_ under its name and gets the object name
// "patientForm." plus that name, by which orderFocus() finds it again. The header stays empty here
// and is filled by renderHeader().
QWidget* PatientFormScreen::buildForm(const TenantPreferences& settings) {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("patientForm.page"));
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::space::ml);

  header_ = new QWidget(page);
  header_->setObjectName(QStringLiteral("patientForm.header"));
  auto* headerRow = new QHBoxLayout(header_);
  headerRow->setContentsMargins(0, 0, 0, 0);
  column->addWidget(header_);

  auto* scroll = new QScrollArea(page);
  scroll->setObjectName(QStringLiteral("patientForm.scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // A bar that is always there keeps the width of the columns the same when the extended fields
  // make the form longer or shorter.
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* fields = new QWidget;
  fields->setObjectName(QStringLiteral("patientForm.fields"));
  fields->setAutoFillBackground(true);
  // Takes the white of the screen's own palette, which the constructor has set.
  fields->setPalette(palette());
  auto* columns = new QHBoxLayout(fields);
  columns->setContentsMargins(0, 0, theme::space::l, 0);
  columns->setSpacing(columnGap);
  leftColumn_ = new QWidget(fields);
  rightColumn_ = new QWidget(fields);
  auto* left = new QVBoxLayout(leftColumn_);
  auto* right = new QVBoxLayout(rightColumn_);
  for (QVBoxLayout* l : {left, right}) {
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(rowGap);
  }
  // Aligned to the top, so the shorter column is not stretched when the extended fields make the
  // left one grow.
  columns->addWidget(leftColumn_, 1, Qt::AlignTop);
  columns->addWidget(rightColumn_, 1, Qt::AlignTop);
  scroll->setWidget(fields);
  column->addWidget(scroll, 1);

  namespace v = validators;
  // Makes one text row. Equal minimum and maximum lines keep the height fixed, and a box of
  // several lines has its label at the top. The spoken name is the label with its line breaks
  // turned into spaces, unless a name of its own is given.
  auto text = [&](QWidget* parent, const QString& name, const std::optional<QString>& label,
                  const std::optional<QString>& value, FieldValidator validator = {}, int lines = 1,
                  const QString& accessible = {}) {
    auto* field = new AppTextField(form_,
                                   {.name = name,
                                    .initialValue = value.value_or(QString()),
                                    .label = label.value_or(QString()),
                                    .labelWidth = labelWidth,
                                    .alignment = lines > 1 ? RowAlignment::start : RowAlignment::center,
                                    .minLines = lines,
                                    .maxLines = lines,
                                    .validator = std::move(validator)},
                                   parent);
    field->setObjectName(QStringLiteral("patientForm.") + name);
    QString spoken = accessible.isEmpty() ? label.value_or(QString()) : accessible;
    spoken.replace(QLatin1Char('\n'), QLatin1Char(' '));
    field->editor()->setAccessibleName(spoken);
    return field;
  };
  auto limit = [](int n) { return FieldValidator(f::atMost(n)); };
  auto requiredLimit = [](int n) { return v::compose({v::required(), f::atMost(n)}); };

  left->addWidget(text(leftColumn_, f::patientId, s::patientId, initial_.patientId));
  left->addWidget(text(leftColumn_, f::firstName, s::firstName, initial_.firstName, requiredLimit(50)));
  left->addWidget(text(leftColumn_, f::middleName, s::middleName, initial_.middleName, limit(50)));
  left->addWidget(text(leftColumn_, f::lastName, s::lastName, initial_.lastName, requiredLimit(50)));

  // The bounds are given to the calendar and checked again by the validators, because a date can
  // also be typed into the year, month and day boxes. Without a birth date the calendar opens at 1
  // January 1990, but the field itself stays empty.
  auto* dob = new AppDateField({.name = f::dob,
                                .formKey = form_,
                                .initialValue = f::birthDay(initial_),
                                .minDate = dates_.min,
                                .maxDate = dates_.max,
                                .label = s::dob,
                                .validator = v::compose({v::required(), v::validDate(),
                                                         v::date(CustomFormBuilderValidators::minDate(dates_.min)),
                                                         v::date(CustomFormBuilderValidators::maxDate(dates_.max))}),
                                .initialView = DatePickerView::century,
                                .initialDisplayDate = f::birthDay(initial_).value_or(QDate(1990, 1, 1)),
                                .dialogs = context_.dialogs});
  dob->setObjectName(QStringLiteral("patientForm.dob"));
  dob->yearBox()->editor()->setAccessibleName(s::dob + QStringLiteral(" year"));
  dob->monthBox()->editor()->setAccessibleName(s::dob + QStringLiteral(" month"));
  dob->dayBox()->editor()->setAccessibleName(s::dob + QStringLiteral(" day"));
  dob->calendarButton()->setAccessibleName(s::dob + QStringLiteral(" calendar"));
  // The date field's own label stands in the column of the other labels.
  if (auto* dobLabel = dob->findChild<QWidget*>(f::dob + QStringLiteral(".label")))
    dobLabel->setFixedWidth(int(labelWidth));
  // The field was made without a parent, so the column takes it over here.
  dob->setParent(leftColumn_);
  left->addWidget(dob);

  // Only "M" and "F" are choices of the list. Any other stored value, or none, leaves the box
  // without a selection.
  const QString gender = initial_.gender.value_or(QString());
  gender_ = new AppDropdownField(
      form_,
      {.name = f::gender,
       .items = {{QStringLiteral("M"), s::male}, {QStringLiteral("F"), s::female}},
       .initialValue = gender == QStringLiteral("M") || gender == QStringLiteral("F") ? QVariant(gender) : QVariant(),
       .label = s::gender},
      leftColumn_);
  gender_->setObjectName(QStringLiteral("patientForm.gender"));
  gender_->button()->setAccessibleName(s::gender);
  // Sends the button's key presses through eventFilter() before the button sees them.
  gender_->button()->installEventFilter(this);
  if (gender_->label()) gender_->label()->setFixedWidth(int(labelWidth));
  left->addWidget(gender_);

  auto* showOptions = new AppCheckboxField(form_,
                                           {.name = f::showGenderOptions,
                                            .label = s::showGenderOptions,
                                            .initialValue = initial_.showGenderOptions == QStringLiteral("Y")},
                                           leftColumn_);
  showOptions->setObjectName(QStringLiteral("patientForm.") + f::showGenderOptions);
  showOptions->checkbox()->setAccessibleName(s::showGenderOptions);
  // The checkbox has no label on its left, so it is moved in by the label's width and the gap to
  // stand under the fields.
  showOptions->setContentsMargins(int(labelWidth) + theme::space::m, 0, 0, 0);
  left->addWidget(showOptions);
  // The form's value, not the click, decides: "Clear Form" puts the extended fields back too.
  connect(showOptions->fieldState(), &FormFieldState::valueChanged, this,
          [this](const QVariant& value) { setExtendedShown(value.toBool()); });
  // A container that stays in the column for good. Its contents change in setExtendedShown(), so
  // the fields keep their place between the checkbox and the end of the column.
  extended_ = new QWidget(leftColumn_);
  extended_->setObjectName(QStringLiteral("patientForm.extended"));
  auto* extendedColumn = new QVBoxLayout(extended_);
  extendedColumn->setContentsMargins(0, 0, 0, 0);
  extendedColumn->setSpacing(rowGap);
  left->addWidget(extended_);
  left->addStretch();

  right->addWidget(text(rightColumn_, f::phone, s::phone, initial_.phone, limit(20)));
  right->addWidget(text(rightColumn_, f::email, s::email, initial_.email, v::compose({v::email(), f::atMost(100)})));
  right->addWidget(text(rightColumn_, f::address1, s::address, initial_.address1, limit(248)));
  // The second and third address lines show no label, so they are given a name for screen readers.
  right->addWidget(text(rightColumn_, f::address2, QString(), initial_.address2, limit(248), 1, s::address2Name));
  right->addWidget(text(rightColumn_, f::address3, QString(), initial_.address3, limit(248), 1, s::address3Name));
  right->addWidget(text(rightColumn_, f::city, s::city, initial_.city, limit(248)));
  right->addWidget(text(rightColumn_, f::state, s::state, initial_.state, limit(248)));
  right->addWidget(text(rightColumn_, f::postal, s::postal, initial_.postal, limit(248)));
  right->addWidget(text(rightColumn_, f::country, s::country, initial_.country, limit(248)));
  // The clinic chooses this label; render() has made sure that its settings hold an entry for it.
  const QString customLabel = settingText(settings, f::customFieldNameSetting).value_or(QString());
  right->addWidget(text(rightColumn_, f::custom, customLabel, initial_.custom, limit(248)));

  auto* lightSwatch = new f::SkinSwatch(lightSkinTone, nullptr);
  lightSwatch->setObjectName(QStringLiteral("patientForm.lightSwatch"));
  auto* darkSwatch = new f::SkinSwatch(darkSkinTone, nullptr);
  darkSwatch->setObjectName(QStringLiteral("patientForm.darkSwatch"));
  // Off is the light tone and on the dark one. The starting side is worked out from the patient
  // and the clinic's default. The swatches are made without a parent and passed to the switch as
  // its two labels.
  auto* skin = new AppSwitchField(
      form_, {.name = f::skinTone,
              .initialValue = f::skinToneStartsDark(initial_, settingText(settings, f::defaultSkinToneSetting)),
              .offLabel = lightSwatch,
              .onLabel = darkSwatch,
              .alignment = RowAlignment::start});
  skin->setObjectName(QStringLiteral("patientForm.") + f::skinTone);
  skin->track()->setAccessibleName(s::skinTone);
  skin->track()->setAccessibleDescription(s::lightSkinName + QStringLiteral(" off, ") + s::darkSkinName +
                                          QStringLiteral(" on"));
  right->addWidget(labelledRow(s::skinTone, skin, rightColumn_));
  right->addStretch();

  auto* bar = new QHBoxLayout;
  bar->setSpacing(theme::space::m);
  bar->addStretch();
  // Buttons stand in the bar in the order of the calls, after a stretch that pushes them to the
  // right.
  auto button = [&](ButtonType type, const QString& label, const QString& name, std::function<void()> onPressed) {
    auto* b = new AppButton(type, {.text = label, .onPressed = std::move(onPressed)}, page);
    b->setObjectName(QStringLiteral("patientForm.") + name);
    b->setAccessibleName(label);
    bar->addWidget(b);
    return b;
  };
  button(ButtonType::destructive, s::clearForm, QStringLiteral("clear"), [this] { clearForm(); });
  // Leaves without a message and without asking about values already typed.
  button(ButtonType::secondary, s::cancel, QStringLiteral("cancel"), [this] { navigateNext(std::nullopt); });
  button(ButtonType::primary, s::save, QStringLiteral("save"), [this] { submitForm(); });
  column->addLayout(bar);

  // A patient stored with "Y" starts with the extended fields in view; for any other value the
  // container stays empty.
  setExtendedShown(initial_.showGenderOptions == QStringLiteral("Y"));
  return page;
}

// Adds or removes the extended fields. Fields shown again are made anew from initial_, so text
// typed before they were hidden does not come back.
void PatientFormScreen::setExtendedShown(bool shown) {
  if (!extended_) return;
  // The widgets themselves tell the present state, so there is no separate flag to keep in step. A
  // call that asks for what is already there changes nothing, which lets clearForm() and the
  // checkbox both call this.
  const bool present = !extended_->findChildren<AppTextField*>().isEmpty();
  if (present == shown) return;
  auto* column = static_cast<QVBoxLayout*>(extended_->layout());
  // Removed fields leave the form at once: their values are no longer sent.
  while (QLayoutItem* item = column->takeAt(0)) {
    // Deleted at once and not with deleteLater(), as orderFocus() looks fields up by name and
    // would still find the old ones.
    delete item->widget();
    delete item;
  }
  if (shown) {
    auto* graphs = new AppCheckboxField(form_,
                                        {.name = f::genderSelectionOnGraphs,
                                         .label = s::genderSelectionOnGraphs,
                                         .initialValue = initial_.genderSelectionOnGraphs == QStringLiteral("Y")},
                                        extended_);
    graphs->setObjectName(QStringLiteral("patientForm.") + f::genderSelectionOnGraphs);
    graphs->checkbox()->setAccessibleName(s::genderSelectionOnGraphs);
    graphs->setContentsMargins(int(labelWidth) + theme::space::xxxl, 0, 0, 0);
    column->addWidget(graphs);
    // Each entry is the form name, the label, the stored value and the number of lines, so the
    // second gets a box of three lines and the third one of two.
    const std::tuple<QString, QString, std::optional<QString>, int> texts[] = {
        {f::currentGenderIdentity, s::currentGenderIdentity, initial_.currentGenderIdentity, 1},
        {f::genderHormoneTherapy, s::genderHormoneTherapy, initial_.genderHormoneTherapy, 3},
        {f::genderSurgeries, s::genderSurgeries, initial_.genderSurgeries, 2},
    };
    for (const auto& [name, label, value, lines] : texts) {
      auto* field = new AppTextField(form_,
                                     {.name = name,
                                      .initialValue = value.value_or(QString()),
                                      .label = label,
                                      .labelWidth = labelWidth,
                                      .alignment = lines > 1 ? RowAlignment::start : RowAlignment::center,
                                      .minLines = lines,
                                      .maxLines = lines},
                                     extended_);
      field->setObjectName(QStringLiteral("patientForm.") + name);
      // The label is const here, and replace() changes the string it is called on, so it works on
      // a copy.
      field->editor()->setAccessibleName(QString(label).replace(QLatin1Char('\n'), QLatin1Char(' ')));
      // Tab moves on from the boxes of several lines too; it is never typed into a record.
      if (field->plainTextEdit()) field->plainTextEdit()->setTabChangesFocus(true);
      column->addWidget(field);
    }
  }
  // Qt puts new widgets at the end of the tab order, so the order has to be set again after the
  // fields change.
  orderFocus();
}

void PatientFormScreen::orderFocus() {
  // Tab follows the field order, the extended fields (made later) in their place.
  QList<QWidget*> chain;
  // Fields are looked up by object name, so a field named differently would drop out of the chain.
  // Extended fields that are not shown are not found and are skipped.
  for (const QString& name : f::fieldOrder()) {
    QWidget* field = findChild<QWidget*>(QStringLiteral("patientForm.") + name);
    if (!field) continue;
    // The chain takes the inner control that accepts the keyboard, not the field around it. A date
    // field adds four: the calendar button, then year, month and day.
    if (auto* t = qobject_cast<AppTextField*>(field)) chain << t->editor();
    else if (auto* d = qobject_cast<AppDateField*>(field))
      chain << d->calendarButton() << d->yearBox()->editor() << d->monthBox()->editor() << d->dayBox()->editor();
    else if (auto* g = qobject_cast<AppDropdownField*>(field)) chain << g->button();
    else if (auto* c = qobject_cast<AppCheckboxField*>(field)) chain << c->checkbox();
    else if (auto* sw = qobject_cast<AppSwitchField*>(field)) chain << sw->track();
  }
  for (const char* name : {"patientForm.clear", "patientForm.cancel", "patientForm.save"})
    if (auto* b = findChild<QWidget*>(QLatin1String(name))) chain << b;
  // Links neighbours in pairs: for A, B and C it sets A to B and then B to C. A chain with fewer
  // than two entries sets nothing.
  for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

bool PatientFormScreen::eventFilter(QObject* watched, QEvent* event) {
  // The gender box takes "f" and "m" as its choices and keeps Space and the arrows from opening
  // or stepping through the list.
  if (gender_ && watched == gender_->button() && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text().toLower();
    if (typed == QStringLiteral("f") || typed == QStringLiteral("m")) {
      // The list's values are capitals, so a typed "f" becomes "F". The change goes through the
      // field's state, and the key is then consumed.
      gender_->fieldState()->change(typed.toUpper());
      return true;
    }
    switch (key->key()) {
      case Qt::Key_Space:
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Left:
      // Consumed without effect. Other keys, Tab among them, go on to the button.
      case Qt::Key_Right: return true;
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Takes Return and the keypad's Enter alike, but only while the form is shown and not during
// loading or an error.
void PatientFormScreen::keyPressEvent(QKeyEvent* event) {
  // Enter reaches the screen only from controls that do not take it themselves.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && showsForm()) {
    submitForm();
    return;
  }
  QWidget::keyPressEvent(event);
}

// After the reset the extended fields are matched to the checkbox's value. If the checkbox's own
// signal has already done so, the second call finds nothing to do.
void PatientFormScreen::clearForm() {
  form_->reset();
  setExtendedShown(form_->value(f::showGenderOptions).toBool());
}

void PatientFormScreen::submitForm() {
  // Stops on an invalid form, so no request is sent for it.
  if (!showsForm() || !form_->saveAndValidate()) return;
  // The open patient as it is now (its photo may have changed meanwhile) with the form's values,
  // on a copy: the open patient itself changes only when the service has stored it.
  const providers::CurrentPatientRecord current = context_.container->read(providers::currentPatientProvider);
  // The open patient is used only if it is still the one this form was made for; otherwise the
  // copy from the start is. For a new patient both ids are absent, and two absent ids compare
  // equal.
  Patient record = current && current->id == initial_.id ? *current : initial_;
  record = f::patientFromForm(std::move(record), form_->values());
  // The first try never ignores a duplicate warning; only the confirmed question in
  // askAboutDuplicate() does.
  spawn(runSave(this, context_, form_, std::move(record), false));
}

// Saves the record and then shows the outcome. The screen may be gone before the request ends, so
// self is tested again after the wait, while context, form and record are the coroutine's own
// copies.
QCoro::Task<> PatientFormScreen::runSave(QPointer<PatientFormScreen> self, ScreenContext context, FormKey form,
                                         Patient record, bool ignoreWarning) {
  if (!self) co_return;
  // Shared with the closure below, which fills it through keepOutcome(). It stays empty when the
  // save fails.
  auto outcome = std::make_shared<std::optional<providers::PatientSaveOutcome>>();
  // The closure passes a copy of the record with each call, so it can be called again with the
  // same data. It returns the task of keepOutcome() and is no coroutine itself, so the task does
  // not depend on the captures.
  auto save = [outcome, container = context.container, record = std::move(record), ignoreWarning,
               mayBeStored = self->createMayBeStored_] {
    return keepOutcome(outcome, container, record, ignoreWarning, mayBeStored);
  };
  // Passed on by address, so it has to live until the wait below is over; as a local of this
  // coroutine it does.
  FormFieldErrors errors(form);
  providers::ExternalValidationOptions options{.persistDialogError = true};
  options.onError = [self](std::exception_ptr error) {
    // Rethrown only to find out its type. An unconfirmed save may have been stored although no
    // answer came, and the flag passes this on to savePatient() at the next try. Other errors need
    // nothing here.
    try {
      std::rethrow_exception(error);
    } catch (const data::UnconfirmedSaveException&) {
      if (self) self->createMayBeStored_ = true;
    } catch (...) {}
  };
  auto validation = providers::externalValidation(context.ui, &errors, std::move(save), std::move(options));
  co_await std::move(validation);
  if (!self || !*outcome) co_return;  // a failure is on screen
  // A completed save settles the doubt. A duplicate warning means that this record was not stored,
  // so the flag is kept for the next try.
  if (!(*outcome)->duplicate) self->createMayBeStored_ = false;
  self->showOutcome(**outcome);
}

void PatientFormScreen::showOutcome(const providers::PatientSaveOutcome& outcome) {
  // Also after "Save Patient": a record the service still did not store is not opened.
  if (outcome.duplicate) return askAboutDuplicate(*outcome.duplicate, outcome.record);
  navigateNext(outcome.created);
}

// Shows the warning with "Cancel" and, if the service allows it, "Save Patient". Without
// canContinue there is no confirm button, and the form simply stays open.
void PatientFormScreen::askAboutDuplicate(const providers::DuplicateWarning& warning, const Patient& record) {
  AppAlertOptions options;
  options.cancelButtonText = s::cancel;
  options.cancelButtonType = ButtonType::secondary;
  options.confirmButtonText = warning.canContinue ? std::optional<QString>(s::savePatient) : std::nullopt;
  options.confirmButtonType = ButtonType::primary;
  options.inverseButtonOrder = true;
  options.textAlign = Qt::AlignHCenter;
  options.caseType = AppTextCaseType::none;
  if (warning.canContinue) {
    QPointer<PatientFormScreen> self(this);
    // Sends the very record the warning was about, not the form's values read again, and this time
    // ignores the warning. If the service still reports a duplicate, the question comes up once
    // more.
    options.onConfirm = [self, record] {
      if (self) spawn(runSave(self, self->context_, self->form_, record, true));
    };
  }
  // The service's text can carry a patient's name: shown as written, never as markup.
  showAppAlert(this, escapeMarkdown(warning.message), warning.canContinue ? s::possibleDuplicate : s::duplicateFound,
               options);
}

// The argument has three cases: no value after "Cancel", true for a new patient and false for a
// changed one. Only the last two show a message.
void PatientFormScreen::navigateNext(std::optional<bool> created) {
  if (created && context_.ui.toasts) context_.ui.toasts->showTips(f::savedMessage(*created));
  // Compares the value itself, while the test above asks only whether there is one. No value is
  // not equal to true, so "Cancel" and a changed patient both go on to the pop below.
  if (created == true) {
    // The new patient, current since the save, opens in its records.
    providers::openPatient(*context_.container, context_.ui.navigator);
    return;
  }
  if (context_.router) context_.router->pop();
}

}  // namespace vx::views
