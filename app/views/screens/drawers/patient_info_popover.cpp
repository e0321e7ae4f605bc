/*
 * Shows the open patient in a drawer at the right edge and switches the patient's personal data
 * between hidden and shown. The constructor builds the fixed frame once; rebuild() refills the
 * avatar, flag, name and detail rows whenever the watched patient changes. Whether data is hidden
 * is not stored separately: rebuild() derives phiHidden_ from the presence of a nickname, and
 * editPatient() obeys it. togglePhi() therefore changes the patient's nickname and not the
 * widgets, and puts the old nickname back if the call fails.
 */
#include "views/screens/drawers/patient_info_popover.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "providers/background_calls.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/route_names.h"
#include "state/provider_container.h"
#include "utils/app_state_globals.h"
#include "utils/constants/colors.h"
#include "utils/formatters/date_formatter.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/buttons/app_button.h"
#include "views/screens/drawers/chief_complaint_list.h"
#include "views/shared/forms/tap_area.h"
#include "views/shared/images/patient_avatar_widget.h"
#include "views/screens/drawers/patient_info_popover_warnings.h"
#include "views/screens/drawers/visit_glyphs.h"
#include "views/screens/drawers/visit_strings.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toasts.h"
#include "views/shell/header/shell_drawer.h"

namespace vx::views {
namespace vs = visit_strings;

namespace {

// Full page height, flush with the right edge: a page 1200 wide puts the 350 wide panel at x 850.
QRect rightEdge(QSize page) {
  return QRect(page.width() - PatientInfoPopover::panelWidth, 0, PatientInfoPopover::panelWidth, page.height());
}

}  // namespace

// Creates the widgets that stay for the drawer's lifetime, with the name, the detail rows and the
// avatar left empty for rebuild() to fill.
PatientInfoPopover::PatientInfoPopover(ScreenContext context, QWidget* parent)
    : SideDrawer(context, &rightEdge, parent), watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("patientInfoPopover"));
  auto* column = new QVBoxLayout(panel());
  column->setContentsMargins(theme::space::xl, theme::space::xl, theme::space::xl, theme::space::xl);
  column->setSpacing(theme::space::sm);

  auto* top = new QHBoxLayout;
  avatarSlot_ = new QWidget(panel());
  avatarSlot_->setObjectName(QStringLiteral("patientInfo.avatarSlot"));
  new QHBoxLayout(avatarSlot_);
  avatarSlot_->layout()->setContentsMargins(0, 0, 0, 0);
  top->addWidget(avatarSlot_);
  top->addStretch();
  auto* close = new DrawerCloseButton(Qt::black, panel());
  close->setObjectName(QStringLiteral("patientInfo.close"));
  close->setAccessibleName(vs::close);
  connect(close, &QAbstractButton::clicked, this, &PatientInfoPopover::closePopover);
  top->addWidget(close, 0, Qt::AlignTop);
  column->addLayout(top);

  auto* nameRow = new QHBoxLayout;
  flag_ = new VisitIconButton(VisitGlyph::flagOutlined, 20, primaryColor, vs::warningsTitle, panel());
  flag_->setObjectName(QStringLiteral("patientInfo.flag"));
  connect(flag_, &QAbstractButton::clicked, this, &PatientInfoPopover::openWarnings);
  nameRow->addWidget(flag_);
  name_ = AppText::h2(QString(), {.caseType = AppTextCaseType::none}, panel());
  name_->setObjectName(QStringLiteral("patientInfo.name"));
  nameRow->addWidget(name_, 1);
  auto* pencil = new VisitIconButton(VisitGlyph::pencil, 18, primaryColor, vs::editPatient, panel());
  pencil->setObjectName(QStringLiteral("patientInfo.edit"));
  connect(pencil, &QAbstractButton::clicked, this, [this] { editPatient(false); });
  nameRow->addWidget(pencil);
  column->addLayout(nameRow);

  auto* details = new QWidget(panel());
  details->setObjectName(QStringLiteral("patientInfo.details"));
  details_ = new QVBoxLayout(details);
  details_->setContentsMargins(0, 0, 0, 0);
  details_->setSpacing(theme::space::sPlus);
  column->addWidget(details);
  column->addSpacing(theme::space::m);
  // Takes the stretch, so the complaints absorb the spare height and the buttons below stay at the
  // bottom.
  column->addWidget(new ChiefComplaintList(context, this, panel()), 1);

  auto* records = new AppButton(ButtonType::primary,
                                {.text = vs::viewAllRecords, .onPressed = [this] { viewAllRecords(); }}, panel());
  records->setObjectName(QStringLiteral("patientInfo.viewAll"));
  column->addWidget(records);
  column->addSpacing(theme::space::xxs);
  // togglePhi() waits for the service and may resume after the drawer has closed, hence the
  // guarded pointer.
  QPointer<PatientInfoPopover> self(this);
  phiButton_ = new AppButton(ButtonType::destructive,
                             {.text = vs::hidePhi, .onPressed = [self] { spawn(togglePhi(self)); }}, panel());
  phiButton_->setObjectName(QStringLiteral("patientInfo.phi"));
  column->addWidget(phiButton_);
  // Must come last, as rebuild() uses the avatar slot, flag, name, detail layout and switch button
  // without null checks.
  watcher_.rebuildNow();
}

// The row is parented to the widget that carries the layout, and the name becomes the end of its
// object name: "phone" gives "patientInfo.phone".
void PatientInfoPopover::addRow(QVBoxLayout* column, const QString& name, const QString& text) {
  auto* row = AppText::body(text, {}, column->parentWidget());
  row->setObjectName(QStringLiteral("patientInfo.") + name);
  column->addWidget(row);
}

// Runs on each change of the watched patient. With no patient open it returns early and leaves the
// last content in place. Avatar and detail rows are deleted and made anew, because which of them
// exist depends on the record; the flag, name and switch button are only updated.
void PatientInfoPopover::rebuild() {
  const providers::CurrentPatientRecord patient = watcher_.watch(providers::currentPatientProvider);
  if (!patient) return;
  phiHidden_ = patient->anonymousNickname.has_value();

  while (QLayoutItem* item = avatarSlot_->layout()->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  auto* avatar = new PatientAvatarWidget(*patient, avatarSize);
  auto* avatarButton = new TapArea(avatar, avatarSlot_);
  avatarButton->setObjectName(QStringLiteral("patientInfo.avatar"));
  avatarButton->setAccessibleName(vs::editPhoto);
  avatarButton->setCursor(Qt::PointingHandCursor);
  connect(avatarButton, &TapArea::tapped, this, [this] { editPatient(true); });
  avatarSlot_->layout()->addWidget(avatarButton);
  // The pencil mark appears only over an existing photo. It ignores the mouse so that a tap on it
  // still reaches the avatar button beneath. No layout places it: x is 60 - 15 = 45, the avatar's
  // top right corner.
  if (patient->mugshotUuid) {
    auto* pen = new VisitIcon(VisitGlyph::pencil, 15, Qt::white, avatarButton);
    pen->setObjectName(QStringLiteral("patientInfo.avatarEdit"));
    pen->setAttribute(Qt::WA_TransparentForMouseEvents);
    pen->move(avatarSize - 15, 0);
  }

  // Missing warnings and an empty text both count as none and leave the outlined flag.
  const bool warned = patient->warnings && !patient->warnings->isEmpty();
  flag_->setGlyph(warned ? VisitGlyph::flagFilled : VisitGlyph::flagOutlined, warned ? flagRed : primaryColor);
  name_->setText(patient->fullName());

  while (QLayoutItem* item = details_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // Phone, e-mail and birth date are left out entirely while hidden. Age and gender below show in
  // both states.
  if (!phiHidden_) {
    addRow(details_, QStringLiteral("phone"), patient->phone.value_or(vs::notAvailable));
    addRow(details_, QStringLiteral("email"), patient->email.value_or(vs::notAvailable));
    // The birth date as stored: a date has no time zone to convert from.
    const QString dob = patient->dob ? DateHelper::toHuman(*patient->dob, DateFormatterType::completeWithoutDayname,
                                                           false, std::nullopt, false)
                                     : vs::notAvailable;
    addRow(details_, QStringLiteral("dob"), vs::dobPrefix + dob);
  }
  // Without a birth date there is no age to compute, so the row is dropped, whereas the birth date
  // row above shows a placeholder text.
  if (patient->dob) addRow(details_, QStringLiteral("age"), vs::agePrefix + QString::number(patient->age()));
  addRow(details_, QStringLiteral("gender"), vs::genderPrefix + patient->gender.value_or(vs::unknownGender));
  // The button names what a press will do, not the current state.
  phiButton_->label()->setText(phiHidden_ ? vs::showPhi : vs::hidePhi);
}

// Ignored once the drawer is closing, so a late tap cannot push a route on top of the one being
// left. The flag selects the photo route or the patient form.
void PatientInfoPopover::editPatient(bool photo) {
  if (closing()) return;
  if (phiHidden_) {
    if (context().ui.alerts) context().ui.alerts->showWarningAlert(vs::phiHiddenMessage, vs::phiHiddenTitle);
    return;
  }
  if (context().ui.navigator) context().ui.navigator->pushNamed(photo ? routes::patientAvatar : routes::patientForm);
}

void PatientInfoPopover::openWarnings() { PatientInfoPopoverWarnings::open(context()); }

// When the records section is already current, closing the drawer is enough. Otherwise the section
// is set before navigating, so that the office visit route opens with the records already chosen.
void PatientInfoPopover::viewAllRecords() {
  state::ProviderContainer* container = context().container;
  if (container->read(providers::currentSectionProvider) == section::patientRecords) {
    closePopover();
    return;
  }
  container->notifier(providers::currentSectionProvider).set(section::patientRecords);
  slideOut();
  if (context().ui.navigator) context().ui.navigator->goNamed(routes::officeVisit);
}

// Works on a snapshot of the patient taken before the await, since both the drawer and the open
// patient may change during it. toggling_ and the disabled button block a second press until the
// service has answered. A missing patient, or one without an id, ends the call before anything
// changes.
QCoro::Task<> PatientInfoPopover::togglePhi(QPointer<PatientInfoPopover> self) {
  if (!self || self->toggling_) co_return;
  state::ProviderContainer* container = self->context().container;
  const providers::CurrentPatientRecord patient = container->read(providers::currentPatientProvider);
  if (!patient || !patient->id) co_return;
  const std::optional<QString> previous = patient->anonymousNickname;
  const bool hiding = !previous.has_value();
  // Left empty when showing the data again, which clears the nickname. When hiding, an effective
  // gender of "M" gives the prefix plus the male word, and any other value the prefix plus the
  // female word.
  std::optional<QString> nickname;
  if (hiding)
    nickname = vs::anonymousPrefix + (patient->effectiveGender() == QStringLiteral("M") ? vs::male : vs::female);
  self->toggling_ = true;
  self->phiButton_->setEnabled(false);
  std::exception_ptr failure;
  try {
    auto change = container->notifier(providers::currentPatientProvider).setAnonymousNickname(nickname);
    co_await std::move(change);
  } catch (...) {
    failure = std::current_exception();
  }
  // Comes before the check of self, because the patient's record has to be put right even if the
  // drawer has been closed.
  if (failure) {
    // The service kept the previous nickname: so does the open patient (when it is still this one).
    const providers::CurrentPatientRecord now = container->read(providers::currentPatientProvider);
    // If another patient was opened during the wait, that record must not receive this patient's
    // nickname.
    if (now && now->id == patient->id) {
      // Copies the record as it is now, not the snapshot, so other changes made during the wait
      // survive and only the nickname goes back. A new object is set because the current one is
      // shared with its other readers.
      auto restored = std::make_shared<Patient>(*now);
      restored->anonymousNickname = previous;
      container->notifier(providers::currentPatientProvider).set(restored);
    }
  }
  if (!self) co_return;
  self->toggling_ = false;
  self->phiButton_->setEnabled(true);
  // The button is already enabled again at this point, so the user can retry after a failure.
  if (failure) {
    const QString reason = providers::failureText(failure);
    Logger::warn(QStringLiteral("[PatientInfoPopover] Changing the nickname failed: ") + reason);
    if (self && self->context().ui.toasts) self->context().ui.toasts->showError(vs::phiChangeFailed + reason);
    co_return;
  }
  // The direction was fixed before the await, so the message matches the change that was made even
  // if the patient has changed since.
  if (self && self->context().ui.toasts) self->context().ui.toasts->showTips(hiding ? vs::phiHidden : vs::phiShown);
}

}  // namespace vx::views
