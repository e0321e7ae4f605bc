/*
 * Shows the account section and keeps it in step with four providers: tenant info, the logo
 * attachment, the user list and the last user. The watcher calls rebuild, which shows a loading or
 * error state until tenant data is there, then has buildRows make empty hosts for renderEmail,
 * renderLogo and renderUsers to fill. Those three compare what they would show with what they
 * showed last and leave their widgets alone when nothing differs. Stored settings arrive
 * separately through setPreferences. Logo changes run as coroutines that hold the section by
 * QPointer, because it can be destroyed while they wait.
 */
#include "views/screens/preferences/preferences_account_section.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "providers/attachment_provider.h"
#include "providers/last_user_provider.h"
#include "providers/tenant_info_provider.h"
#include "providers/user_list_provider.h"
#include "utils/app_state_globals.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/screens/preferences/parts/preference_icon_button.h"
#include "views/shared/text/preference_section_title.h"
#include "views/screens/preferences/parts/preferences_account_section/preferences_account_section_create_user.h"
#include "views/screens/preferences/parts/preferences_account_section/preferences_account_section_delete_user.h"
#include "views/screens/preferences/parts/preferences_account_section/preferences_account_section_update_user_password.h"
#include "views/screens/preferences/parts/preferences_account_section/preferences_account_section_update_username.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/files/custom_file_picker.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/validators.h"
#include "views/shared/images/clinic_logo_wrapper.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/loading/skeleton_loader.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toasts.h"

namespace vx::views {
namespace ps = preferences_strings;

namespace {

// Serves as the settings key for reading and writing and also as the form field's name, so
// saveEmail finds the field under the string renderEmail gave it.
const QString emailSetting = QStringLiteral("clinic_email");
constexpr int contentWidth = 350;

// Takes over `content`: setParent moves it into the row, so callers may create it without a
// parent, and its width becomes contentWidth. The label has stretch 1 and the content 0, so spare
// width goes to the label.
QWidget* labelledRow(const QString& label, QWidget* content, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(theme::space::s, theme::space::sPlus, theme::space::s, theme::space::sPlus);
  auto* text = AppText::body(label, {.fontWeight = 500, .textAlign = Qt::AlignRight | Qt::AlignVCenter}, row);
  layout->addWidget(text, 1);
  layout->addSpacing(theme::space::xl);
  content->setParent(row);
  content->setFixedWidth(contentWidth);
  layout->addWidget(content, 0, Qt::AlignVCenter);
  return row;
}

}  // namespace

PreferencesAccountSection::PreferencesAccountSection(const ScreenContext& context, QWidget* parent)
    : PreferencesSection(context, parent), watcher_(*context.container, this, [this] { rebuild(); }) {
  auto* column = sectionColumn(this);
  column->addWidget(new PreferenceSectionTitle(ps::clinicInformation, true, this));
  slot_ = new StateSlot(this);
  slot_->setObjectName(QStringLiteral("accountSection.slot"));
  column->addWidget(slot_, 1);
  // Runs last because rebuild puts its first state into slot_ at once. preferences_ is still empty
  // here, so the e-mail field has no stored value until setPreferences delivers one.
  watcher_.rebuildNow();
}

// May come before the rows exist: renderEmail then returns at once, and the rebuild that makes the
// rows picks up the map kept here.
void PreferencesAccountSection::setPreferences(const DatabasePreferencesMap& preferences) {
  preferences_ = preferences;
  renderEmail();
}

void PreferencesAccountSection::rebuild() {
  const auto tenant = watcher_.watch(providers::tenantInfoProvider);
  // These three calls only subscribe; the render methods read the values from the container
  // themselves. They stand before the early return so that the subscriptions are also made while
  // the tenant is loading or has failed.
  watcher_.watch(providers::attachmentProvider(logoFlag));
  watcher_.watch(providers::userListProvider);
  watcher_.watch(providers::lastUserProvider);
  if (!slot_->showAsyncState(context_, tenant, {.loading = [this] {
                               const int wide = window() ? window()->width() - 200 : 600;
                               return new SkeletonLoader(
                                   {.type = SkeletonType::singleLine, .width = double(wide), .height = 190});
                             }}))
    return;
  // Has to come before the render calls, because buildRows sets the pointers they work on and
  // accountEmail_ is dereferenced below without a check.
  slot_->showData([this] { return buildRows(); });
  const std::optional<QString> email = tenant.valueOrNull()->email;
  accountEmail_->setText(email && !email->isEmpty() ? *email : ps::noValue);
  renderEmail();
  renderLogo();
  renderUsers();
}

// Lays out the fixed frame and leaves emailHost_, logoHost_ and users_ empty for the render
// methods. accountEmail_ and logoHost_ start without a parent and get one in labelledRow; the
// returned widget has none and is handed to the slot.
QWidget* PreferencesAccountSection::buildRows() {
  auto* rows = new QWidget;
  rows->setObjectName(QStringLiteral("accountSection.rows"));
  auto* column = new QVBoxLayout(rows);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::space::xs);
  accountEmail_ = AppText::body(ps::noValue, {}, nullptr);
  accountEmail_->setObjectName(QStringLiteral("accountSection.accountEmail"));
  column->addWidget(labelledRow(ps::veltrixAccount, accountEmail_, rows));
  column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::normal, rows));
  emailHost_ = new QWidget(rows);
  emailHost_->setObjectName(QStringLiteral("accountSection.emailHost"));
  auto* emailLayout = new QVBoxLayout(emailHost_);
  emailLayout->setContentsMargins(theme::space::s, 0, theme::space::s, 0);
  column->addWidget(emailHost_);
  column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::normal, rows));
  logoHost_ = new QWidget;
  logoHost_->setObjectName(QStringLiteral("accountSection.logo"));
  auto* logoLayout = new QHBoxLayout(logoHost_);
  logoLayout->setContentsMargins(0, 0, 0, 0);
  logoLayout->setSpacing(theme::space::m);
  column->addWidget(labelledRow(ps::clinicLogo, logoHost_, rows));
  column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::normal, rows));

  auto* heads = new QHBoxLayout;
  heads->setContentsMargins(0, theme::space::sPlus, theme::space::s, 0);
  heads->addWidget(new PreferenceSectionTitle(ps::users, false, rows));
  heads->addStretch();
  // The headings take accountActionWidth, as do the boxes around the icons in renderUsers, so that
  // each heading stands above its icons.
  for (const QString& head : {ps::edit, ps::deleteHeading}) {
    auto* text = AppText::caption(head, {.fontWeight = 600, .textAlign = Qt::AlignCenter}, rows);
    text->setFixedWidth(theme::sizes::preferences::accountActionWidth);
    heads->addWidget(text);
  }
  column->addLayout(heads);
  column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::normal, rows));
  users_ = new StateSlot(rows);
  users_->setObjectName(QStringLiteral("accountSection.users"));
  column->addWidget(users_, 1);
  auto* add =
      new AppButton(ButtonType::primary, {.text = ps::addUser, .onPressed = [this] { openCreateUser(); }}, rows);
  add->setObjectName(QStringLiteral("accountSection.addUser"));
  column->addWidget(add, 0, Qt::AlignLeft);
  return rows;
}

// Replaces the form together with its one field, since the field belongs to that form and takes
// its initial value when it is made. A map that differs only in other settings leaves both alone,
// so a half-typed address survives it.
void PreferencesAccountSection::renderEmail() {
  if (!emailHost_) return;
  const std::optional<QString> stored = storedSetting(preferences_, emailSetting);
  // The field starts again from the stored value only when that value changed.
  if (emailShown_ && stored == shownEmail_ && emailField_) return;
  emailShown_ = true;
  shownEmail_ = stored;
  // The field goes before the form it was made with. On the first pass both pointers are null and
  // delete does nothing.
  delete emailField_;
  delete form_;
  form_ = new AppForm(this);
  const auto tenant = context_.container->read(providers::tenantInfoProvider);
  const std::optional<QString> account = tenant.valueOrNull() ? tenant.valueOrNull()->email : std::nullopt;
  auto* field = new AppTextField(form_,
                                 {.name = emailSetting,
                                  .initialValue = stored,
                                  .label = ps::clinicEmailLabel,
                                  .labelWidth = 260,
                                  .alignment = RowAlignment::spaceBetween,
                                  .labelText = account,
                                  .maxLength = emailMaxLength,
                                  .width = contentWidth,
                                  .validator = [](const FieldValue& value) -> std::optional<QString> {
                                    // Only whether the validator objects counts; its own message
                                    // is dropped for the section's text.
                                    if (validators::email()(value)) return ps::invalidEmail;
                                    return std::nullopt;
                                  },
                                  .onSubmitted = [this](const QString&) { saveEmail(); },
                                  .onEditingComplete = [this] { saveEmail(); },
                                  .completeOnBlur = true},
                                 emailHost_);
  field->setObjectName(QStringLiteral("accountSection.clinicEmail"));
  emailField_ = field;
  emailHost_->layout()->addWidget(field);
}

// Submitting and finishing the edit both lead here, so an unchanged field has to return without a
// write. An address that fails validation is not written either.
void PreferencesAccountSection::saveEmail() {
  if (!form_ || !form_->validate()) return;
  FormFieldState* field = form_->field(emailSetting);
  if (!field || !field->isChanged()) return;
  const QString text = field->value().toString();
  // With nothing stored, value_or gives an empty string, which equals an emptied field; the test
  // on shownEmail_ keeps that case from counting as unchanged, so the empty text is written. With
  // a stored address, the same text ends here.
  if (storedSetting(preferences_, emailSetting).value_or(QString()) == text && shownEmail_.has_value()) return;
  startSettingWrite(context_, this, emailSetting, text, ps::updatedClinicEmail);
}

// Called by rebuild and by logoOperation before and after its wait. The row is thrown away and
// built again, but only when the key of what it shows has changed.
void PreferencesAccountSection::renderLogo() {
  if (!logoHost_) return;
  const auto logo = context_.container->read(providers::attachmentProvider(logoFlag));
  const providers::AttachmentRecord* record = logo.valueOrNull();
  // Three things can be missing: the provider's value, the attachment inside it, and the
  // attachment's id. Only with all three is there a picture to address.
  const bool hasLogo = record && *record && (*record)->id;
  // Joins loading, error, image and busy state into one string. An idle row with image id 7 and no
  // update time gives "||7@|0"; a first load gives "loading|||0". The update time is included so
  // that an image replaced under the same id is drawn again.
  const QString key = QStringList{logo.isLoading() && !record ? QStringLiteral("loading") : QString(),
                                  logo.hasError() ? QStringLiteral("error") : QString(),
                                  hasLogo ? *(*record)->id + QLatin1Char('@') +
                                                ((*record)->updatedAt ? (*record)->updatedAt->toString() : QString())
                                          : QString(),
                                  QString::number(logoBusy_)}
                          .join(QLatin1Char('|'));
  if (key == logoKey_) return;
  logoKey_ = key;
  auto* row = static_cast<QHBoxLayout*>(logoHost_->layout());
  // takeAt hands the item to the caller, and deleting a layout item does not delete its widget, so
  // both are deleted. For the stretch, widget() is null and the first delete does nothing.
  while (QLayoutItem* item = row->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // A running operation outranks an earlier error, so the message gives way to the placeholder
  // while a new attempt runs.
  if (logo.hasError() && !logoBusy_) {
    row->addWidget(new ServerErrorMessage(context_, logo.error(), {}, logoHost_), 1);
    return;
  }
  // A reload that still has the earlier record keeps showing the picture; the circle is for a load
  // without a record and for a running operation.
  if ((logo.isLoading() && !record) || logoBusy_) {
    auto* circle = new SkeletonLoader({.type = SkeletonType::loadingCircle, .width = 40, .height = 40}, logoHost_);
    circle->setObjectName(QStringLiteral("accountSection.logoLoading"));
    row->addWidget(circle);
  } else {
    std::optional<QString> uri;
    if (hasLogo) uri = retrieveUploadsUrl() + QLatin1Char('/') + *(*record)->id;
    auto* picture = new ClinicLogoWrapper(uri, 40, logoHost_);
    picture->setObjectName(QStringLiteral("accountSection.logoPicture"));
    row->addWidget(picture);
  }
  row->addStretch();
  if (hasLogo && !logoBusy_) {
    auto* trash = new PreferenceIconButton(PreferenceGlyph::trash, 18, errorColor, ps::removeLogo, logoHost_);
    trash->setObjectName(QStringLiteral("accountSection.removeLogo"));
    connect(trash, &QAbstractButton::clicked, this, [this] { removeLogo(); });
    row->addWidget(trash);
  }
  auto* change = new AppButton(
      ButtonType::secondary,
      {.text = ps::changeLogo, .onPressed = logoBusy_ ? std::function<void()>() : [this] { changeLogo(); }}, logoHost_);
  change->setObjectName(QStringLiteral("accountSection.changeLogo"));
  row->addWidget(change);
}

// Looks through two layers, the provider's value and the user inside it, and falls back to the
// placeholder text when either is missing. Callers therefore get a text to show or compare, not a
// sign that nobody is known.
QString PreferencesAccountSection::currentUsername() const {
  const auto last = context_.container->read(providers::lastUserProvider);
  if (last.valueOrNull() && *last.valueOrNull()) return **last.valueOrNull();
  return ps::noValue;
}

void PreferencesAccountSection::renderUsers() {
  if (!users_) return;
  const auto names = context_.container->read(providers::userListProvider);
  const auto last = context_.container->read(providers::lastUserProvider);
  // Both values must be there before a row is drawn, because the current user decides which row
  // lacks a delete button. Passing the first check is also what allows names.valueOrNull() to be
  // dereferenced below.
  if (!users_->showAsyncState(context_, names)) return;
  if (!users_->showAsyncState(context_, last, {.name = QStringLiteral("lastUser")})) return;
  const QStringList list = *names.valueOrNull();
  const QString current = currentUsername();
  // Control characters separate the parts, so names containing spaces or commas do not run
  // together. Users a and b with a logged in give a, 0x1F, b, 0x1E, a; a change of login alone
  // thus rebuilds the list.
  const QString key = list.join(QChar(0x1F)) + QChar(0x1E) + current;
  // The same list is kept with its scroll position, but showData is still needed, since the slot
  // may have been showing a loading or error state.
  if (users_->dataWidget() && key == usersKey_) {
    users_->showData();
    return;
  }
  usersKey_ = key;
  delete users_->dataWidget();
  auto* scroll = new FittedScrollArea;
  scroll->setObjectName(QStringLiteral("accountSection.userList"));
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* rows = new QWidget;
  auto* column = new QVBoxLayout(rows);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::space::xxs);
  for (const QString& name : list) {
    auto* row = new QWidget(rows);
    row->setObjectName(QStringLiteral("accountSection.user"));
    row->setProperty("username", name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(theme::space::s, theme::space::xxs, theme::space::s, theme::space::xxs);
    auto* text = AppText::body(name, {}, row);
    text->setObjectName(QStringLiteral("accountSection.userName"));
    layout->addWidget(text, 1, Qt::AlignVCenter);
    // The callbacks of a row hold their own copy of the name, because the list is a local that is
    // gone when a button is clicked.
    auto* password =
        new AppButton(ButtonType::secondary,
                      {.text = ps::changePassword, .onPressed = [this, name] { openChangePassword(name); }}, row);
    password->setObjectName(QStringLiteral("accountSection.changePassword"));
    password->setAccessibleName(ps::changePassword + QStringLiteral(": ") + name);
    layout->addWidget(password);
    auto* editBox = new QWidget(row);
    editBox->setFixedWidth(theme::sizes::preferences::accountActionWidth);
    auto* editLayout = new QHBoxLayout(editBox);
    editLayout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new PreferenceIconButton(PreferenceGlyph::edit, 18, secondaryColor, ps::renameUser + name, editBox);
    edit->setObjectName(QStringLiteral("accountSection.rename"));
    connect(edit, &QAbstractButton::clicked, this, [this, name] { openRename(name); });
    editLayout->addWidget(edit, 0, Qt::AlignCenter);
    layout->addWidget(editBox);
    // The logged-in user's row keeps the place of its delete button empty.
    auto* deleteBox = new QWidget(row);
    deleteBox->setFixedWidth(theme::sizes::preferences::accountActionWidth);
    auto* deleteLayout = new QHBoxLayout(deleteBox);
    deleteLayout->setContentsMargins(0, 0, 0, 0);
    if (name != current) {
      auto* trash =
          new PreferenceIconButton(PreferenceGlyph::trash, 18, errorColor, ps::deleteUserOf + name, deleteBox);
      trash->setObjectName(QStringLiteral("accountSection.delete"));
      connect(trash, &QAbstractButton::clicked, this, [this, name] { openDelete(name); });
      deleteLayout->addWidget(trash, 0, Qt::AlignCenter);
    }
    layout->addWidget(deleteBox);
    column->addWidget(row);
    column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::soft, rows));
  }
  column->addStretch();
  scroll->setContent(rows);
  users_->setDataWidget(scroll);
  users_->showData();
}

void PreferencesAccountSection::openCreateUser() {
  PreferencesDialog::open(this, new PreferencesAccountSectionCreateUser(context_));
}

// The current username is read when the dialog opens and goes along with the chosen one, as in
// openDelete.
void PreferencesAccountSection::openRename(const QString& username) {
  PreferencesDialog::open(this, new PreferencesAccountSectionUpdateUsername(context_, username, currentUsername()));
}

void PreferencesAccountSection::openChangePassword(const QString& username) {
  PreferencesDialog::open(this, new PreferencesAccountSectionUpdateUserPassword(context_, username));
}

void PreferencesAccountSection::openDelete(const QString& username) {
  PreferencesDialog::open(this, new PreferencesAccountSectionDeleteUser(context_, username, currentUsername()));
}

// The button has no callback while an operation runs, but this method is public, so it checks for
// itself.
void PreferencesAccountSection::changeLogo() {
  if (logoBusy_) return;
  spawn(storeLogo(QPointer<PreferencesAccountSection>(this), context_));
}

// The alert's callback may run after the section is gone, so it holds a QPointer and a copy of the
// context instead of using `this`.
void PreferencesAccountSection::removeLogo() {
  QPointer<PreferencesAccountSection> self(this);
  const ScreenContext context = context_;
  showAppAlert(
      this, ps::removeLogoMessage, ps::removeLogoTitle,
      {.confirmButtonText = ps::remove, .confirmButtonType = ButtonType::destructive, .onConfirm = [self, context] {
         if (self) spawn(deleteLogo(self, context));
       }});
}

// Static, with its arguments by value, so that nothing it needs after a wait lives in the section.
// The picker is a local of the coroutine and keeps the file's extension and name until they are
// read.
QCoro::Task<> PreferencesAccountSection::storeLogo(QPointer<PreferencesAccountSection> self, ScreenContext context) {
  CustomFilePicker picker;
  auto picking = picker.pickFile(PickFileType::image);
  const std::optional<QString> content = co_await picking;
  // A cancelled choice ends here before the busy state is raised, as does a section destroyed
  // while the picker was open.
  if (!content || !self) co_return;
  const std::optional<QString> extension = picker.fileExtension;
  const std::optional<QString> name = picker.fileName;
  auto saving = logoOperation(
      self,
      [context, content, extension, name] {
        return context.container->notifier(providers::attachmentProvider(logoFlag)).save(content, extension, name);
      },
      ps::logoUpdated);
  co_await saving;
}

QCoro::Task<> PreferencesAccountSection::deleteLogo(QPointer<PreferencesAccountSection> self, ScreenContext context) {
  auto removing = logoOperation(
      self, [context] { return context.container->notifier(providers::attachmentProvider(logoFlag)).destroy(); },
      ps::logoRemoved);
  co_await removing;
}

// Wraps saving and removing in the same busy state. `self` must be alive on entry, as it is used
// before the first wait; storeLogo checks it after picking and removeLogo before starting
// deleteLogo.
QCoro::Task<> PreferencesAccountSection::logoOperation(QPointer<PreferencesAccountSection> self,
                                                       std::function<QCoro::Task<>()> operation, QString toast) {
  // Meanwhile the logo shows its placeholder and "Change Logo" is disabled.
  self->logoBusy_ = true;
  self->renderLogo();
  std::exception_ptr failure;
  try {
    auto running = operation();
    co_await running;
  } catch (...) {
    // Kept instead of leaving at once, so that the busy state is taken back after a failure too;
    // otherwise the row would stay a placeholder and changeLogo would keep refusing.
    failure = std::current_exception();
  }
  // Checked again because the section may have gone during the wait. Clearing the flag changes the
  // last part of the logo key from 1 to 0, which makes renderLogo build the row anew.
  if (self) {
    self->logoBusy_ = false;
    self->renderLogo();
  }
  // A failure reaches the error handler; the success toast only follows a finished operation.
  if (failure) std::rethrow_exception(failure);
  if (self && self->context_.ui.toasts) self->context_.ui.toasts->showTips(toast, 5);
}

}  // namespace vx::views
