/*
 * Edits the patient's chief complaints: a list on the left and one form on the right, where
 * selectedIndex_ says which complaint is being edited and an empty index means a new one. One
 * table of text fields builds the form, fills it and reads it back, which keeps the three in step.
 * A save runs from submitForm through the external validation to storeComplaint, then on to
 * navigateNext. These coroutines are static and hold the tab by QPointer, as it can be deleted
 * while they wait.
 */
#include "views/screens/drawers/todays_visit_popover_chief_complaint.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/external_validation.h"
#include "providers/office_visit_needs_refresh_provider.h"
#include "providers/visit_actions.h"
#include "state/provider_container.h"
#include "utils/app_state_globals.h"
#include "utils/spawn.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_checkbox_field.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_slider_field.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/validators.h"
#include "views/screens/drawers/visit_glyphs.h"
#include "views/screens/drawers/visit_strings.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toasts.h"

namespace vx::views {
namespace vs = visit_strings;
using C = PatientChiefComplaint;

namespace {

struct TextField {
  QString name;
  QString label;
  // A pointer to member lets one loop read or write whichever member the row names, as fillForm
  // and storeComplaint do.
  std::optional<QString> C::*member;
  int lines;
};

// A row added here is enough to have the field shown, filled and stored, in this order on the
// form. The field called "name" is singled out in buildForm, so renaming it there or here alone
// would drop its required check.
const QList<TextField>& textFieldTable() {
  static const QList<TextField> table{
      {QStringLiteral("name"), vs::complaintTitle, &C::name, 1},
      {QStringLiteral("notes"), vs::notesChanges, &C::notes, 3},
      {QStringLiteral("onset"), vs::onset, &C::onset, 1},
      {QStringLiteral("location"), vs::location, &C::location, 1},
      {QStringLiteral("duration"), vs::duration, &C::duration, 1},
      {QStringLiteral("characteristics"), vs::characteristics, &C::characteristics, 1},
      {QStringLiteral("aggravated"), vs::aggravated, &C::aggravated, 1},
      {QStringLiteral("alleviated"), vs::alleviated, &C::alleviated, 1},
      {QStringLiteral("related"), vs::related, &C::related, 1},
      {QStringLiteral("treatment_to_date"), vs::treatmentToDate, &C::treatmentToDate, 1},
      {QStringLiteral("symptoms"), vs::symptoms, &C::symptoms, 1},
  };
  return table;
}

const QString ratingField = QStringLiteral("rating");
const QString resolvedField = QStringLiteral("is_resolved");
const QString showResolvedField = QStringLiteral("show_resolved");

// Gives spawn a task without a result. The outcome can be dropped, since submitForm does its own
// follow-up after a save.
QCoro::Task<> submitInBackground(QPointer<TodaysVisitPopoverChiefComplaint> self, bool closeAfter) {
  auto saving = TodaysVisitPopoverChiefComplaint::submitForm(self, closeAfter);
  co_await std::move(saving);
}

}  // namespace

ComplaintRow::ComplaintRow(const QString& text, bool selected, QWidget* parent)
    : QAbstractButton(parent), selected_(selected) {
  setCursor(Qt::PointingHandCursor);
  setText(text);
  setAccessibleName(text);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(theme::space::s, theme::sizes::visitDrawer::complaintRowVerticalMargin, theme::space::s,
                          theme::sizes::visitDrawer::complaintRowVerticalMargin);
  label_ = AppText::h3(text,
                       {.color = selected ? std::optional<QColor>(Qt::white) : std::nullopt,
                        .overflow = TextOverflow::ellipsis,
                        .caseType = AppTextCaseType::none},
                       this);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(label_, 1);
}

QSize ComplaintRow::sizeHint() const { return QSize(0, label_->sizeHint().height() + 27); }

void ComplaintRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (selected_) p.fillRect(rect(), selectedColor);
  // Width 0 is Qt's cosmetic pen, one device pixel wide under any scaling. The half pixel centres
  // it on the bottom row: a row 40 high draws at 39.5.
  p.setPen(QPen(lineColor, 0));
  p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

const QStringList& TodaysVisitPopoverChiefComplaint::textFields() {
  static const QStringList names = [] {
    QStringList out;
    for (const TextField& f : textFieldTable()) out << f.name;
    return out;
  }();
  return names;
}

TodaysVisitPopoverChiefComplaint::TodaysVisitPopoverChiefComplaint(VisitTabContext context, QWidget* parent)
    : VisitTab(std::move(context), parent),
      watcher_(*tab().screen.container, this, [this] { rebuild(); }),
      resolvedForm_(new AppForm(this)),
      preselectedComplaintId_(queryValue(QStringLiteral("chief-complaint"))) {
  setObjectName(QStringLiteral("visitComplaint"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  auto* left = new QWidget(this);
  left->setFixedWidth(listWidth);
  auto* leftColumn = new QVBoxLayout(left);
  leftColumn->setContentsMargins(0, 0, theme::space::xl, 0);
  leftColumn->setSpacing(0);
  // The callbacks handed to the button and the checkbox are not tied to the tab's lifetime as a
  // connection with a context object is, so they check a guarded pointer first.
  QPointer<TodaysVisitPopoverChiefComplaint> self(this);
  auto* create = new AppButton(ButtonType::secondary,
                               {.text = vs::createNewComplaint,
                                .onPressed =
                                    [self] {
                                      if (self) self->requestComplaint(std::nullopt);
                                    },
                                .icon = new VisitIcon(VisitGlyph::addCircle, 18, Qt::white)},
                               left);
  create->setObjectName(QStringLiteral("visitComplaint.create"));
  leftColumn->addWidget(create);
  leftColumn->addSpacing(theme::space::m);
  auto* listScroll = new QScrollArea(left);
  listScroll->setObjectName(QStringLiteral("visitComplaint.listScroll"));
  listScroll->setFrameShape(QFrame::NoFrame);
  listScroll->setWidgetResizable(true);
  listScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_ = new QWidget(listScroll);
  list_->setObjectName(QStringLiteral("visitComplaint.list"));
  rows_ = new QVBoxLayout(list_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  // This stretch stays the layout's last item: renderList clears down to it and inserts the rows
  // before it, which keeps them at the top.
  rows_->addStretch();
  listScroll->setWidget(list_);
  leftColumn->addWidget(listScroll, 1);
  leftColumn->addSpacing(theme::space::xl);
  // Sits on a form of its own, so that filtering the list neither marks the complaint as changed
  // nor puts the filter among the saved values.
  resolvedBox_ = new AppCheckboxField(resolvedForm_,
                                      {.name = showResolvedField,
                                       .label = vs::showResolved,
                                       .initialValue = false,
                                       .onChanged =
                                           [self](bool on) {
                                             if (!self) return;
                                             self->showResolved_ = on;
                                             self->renderList();
                                           },
                                       .type = CheckboxType::gray},
                                      left);
  resolvedBox_->setObjectName(QStringLiteral("visitComplaint.showResolved"));
  leftColumn->addWidget(resolvedBox_);
  row->addWidget(left);

  auto* rule = new QWidget(this);
  rule->setObjectName(QStringLiteral("visitComplaint.rule"));
  rule->setFixedWidth(theme::thickRule);
  rule->setAutoFillBackground(true);
  QPalette palette = rule->palette();
  palette.setColor(QPalette::Window, ruleColor);
  rule->setPalette(palette);
  row->addWidget(rule, 0, Qt::AlignTop);
  row->addSpacing(theme::space::m);
  row->addWidget(buildForm(this), 1);

  connect(form(), &AppForm::fieldChanged, this, [this] { markChanged(); });
  // Waits for the event loop, when the constructor is done and the tab sits in the drawer's
  // layout, so that window() can give the height to size the rule by. The save registered here
  // passes true for closeAfter, so it ends by leaving the drawer.
  QTimer::singleShot(0, this, [self, rule] {
    if (!self) return;
    self->registerSave([self] { return submitForm(self, true); });
    if (self->window())
      rule->setFixedHeight(std::max(0, self->window()->height() - theme::sizes::visitDrawer::complaintRuleHeightInset));
  });
  // Comes last because renderList needs rows_ and a preselected complaint needs the form's fields.
  watcher_.rebuildNow();
}

QWidget* TodaysVisitPopoverChiefComplaint::buildForm(QWidget* parent) {
  auto* view = new QWidget(parent);
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  scroll_ = new QScrollArea(view);
  scroll_->setObjectName(QStringLiteral("visitComplaint.scroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* fields = new QWidget(scroll_);
  auto* fieldColumn = new QVBoxLayout(fields);
  fieldColumn->setContentsMargins(0, 0, theme::sizes::visitDrawer::complaintFieldRightMargin, 0);
  fieldColumn->setSpacing(theme::space::m);
  for (const TextField& f : textFieldTable()) {
    // The title alone is required; the other texts may stay empty and are then stored as null.
    FieldValidator validator = validators::maxLength(maxTextLength);
    if (f.name == QStringLiteral("name"))
      validator = validators::compose({validators::required(), validators::maxLength(maxTextLength)});
    auto* field = new AppTextField(form(),
                                   {.name = f.name,
                                    .label = f.label,
                                    .labelWidth = labelWidth,
                                    .fontSize = 12,
                                    .minLines = f.lines,
                                    .maxLines = f.lines,
                                    .width = fieldWidth,
                                    .validator = validator},
                                   fields);
    field->setObjectName(QStringLiteral("visitComplaint.") + f.name);
    field->editor()->setAccessibleName(f.label);
    fieldColumn->addWidget(field, 0, Qt::AlignRight);
  }
  auto* rating = new AppSliderField(
      form(),
      {.name = ratingField, .label = vs::severity, .initialValue = 0, .min = 0, .max = maxRating, .interval = 1},
      fields);
  rating->setObjectName(QStringLiteral("visitComplaint.rating"));
  rating->setFixedWidth(sliderWidth);
  rating->slider()->setAccessibleName(vs::severity);
  fieldColumn->addWidget(rating, 0, Qt::AlignRight);
  auto* resolved = new AppCheckboxField(
      form(),
      {.name = resolvedField, .label = vs::complaintResolved, .initialValue = false, .type = CheckboxType::gray},
      fields);
  resolved->setObjectName(QStringLiteral("visitComplaint.isResolved"));
  fieldColumn->addWidget(resolved, 0, Qt::AlignRight);
  fieldColumn->addStretch();
  scroll_->setWidget(fields);
  column->addWidget(scroll_, 1);
  column->addSpacing(theme::space::m);

  QPointer<TodaysVisitPopoverChiefComplaint> self(this);
  addCancelAndSave(
      column, view,
      [self] {
        if (self) self->closeDrawer();
      },
      [self] {
        if (!self) return;
        // With nothing changed, Save just closes: no request goes out, and an untouched empty form
        // is not held up by its required title.
        if (self->hasChanges()) spawn(submitInBackground(self, true));
        else self->closeDrawer();
      });
  return view;
}

// Renews the list but not the form, so an edit in progress survives a reload of the patient.
void TodaysVisitPopoverChiefComplaint::rebuild() {
  const providers::CurrentPatientRecord patient = watcher_.watch(providers::currentPatientProvider);
  // A list that is not loaded and an empty one both show no rows; this flag tells them apart.
  complaintsLoaded_ = patient && patient->chiefComplaints.has_value();
  complaints_ = complaintsLoaded_ ? *patient->chiefComplaints : QList<PatientChiefComplaint>();
  renderList();
}

void TodaysVisitPopoverChiefComplaint::renderList() {
  // takeAt gives up the layout item but does not delete its widget, so both are deleted here.
  // Stopping at one item spares the stretch.
  while (rows_->count() > 1) {
    QLayoutItem* item = rows_->takeAt(0);
    delete item->widget();
    delete item;
  }
  QPointer<TodaysVisitPopoverChiefComplaint> self(this);
  for (int i = 0; i < complaints_.size(); ++i) {
    const PatientChiefComplaint& complaint = complaints_[i];
    const bool resolved = complaint.isResolved.value_or(false);
    // The id from the query is kept until a render finds it, so it also works when the complaints
    // load late. It is then cleared, or later renders would pull the user back to that complaint.
    if (preselectedComplaintId_ && complaint.id == preselectedComplaintId_) {
      preselectedComplaintId_.reset();
      // Put off because select calls renderList, which would delete the rows this loop is still
      // adding. The list may have been replaced by the time it runs, hence the new range check.
      QTimer::singleShot(0, this, [self, i, resolved] {
        if (!self || i >= self->complaints_.size()) return;
        self->select(i);
        // A resolved complaint would be selected but hidden, so the filter is opened and its box
        // ticked to match.
        if (resolved) {
          self->showResolved_ = true;
          if (FormFieldState* box = self->resolvedForm_->field(showResolvedField)) box->change(true);
          self->renderList();
        }
      });
    }
    // Skipped only after the preselection check, so a hidden complaint can still be opened from
    // the query. i remains the position in complaints_, not among the visible rows: with the first
    // of two resolved and hidden, the one row shown carries index 1.
    if (resolved && !showResolved_) continue;
    const QString text = complaint.name.value_or(QString()) + (resolved ? vs::resolvedSuffix : QString());
    // An empty selectedIndex_ equals no i, so a new complaint highlights no row.
    auto* row = new ComplaintRow(text, selectedIndex_ == i, list_);
    row->setObjectName(QStringLiteral("visitComplaint.row"));
    connect(row, &QAbstractButton::clicked, this, [this, i] { requestComplaint(i); });
    rows_->insertWidget(rows_->count() - 1, row);
  }
}

// Drops the form's content without asking; requestComplaint is the way in for clicks. The index is
// set first because renderList reads it for the highlight. An index past the end empties the form,
// as none does.
void TodaysVisitPopoverChiefComplaint::select(std::optional<int> index) {
  selectedIndex_ = index;
  fillForm(index && *index < complaints_.size() ? std::optional(complaints_[*index]) : std::nullopt);
  renderList();
}

void TodaysVisitPopoverChiefComplaint::requestComplaint(std::optional<int> index) {
  if (!hasChanges()) {
    select(index);
    return;
  }
  QPointer<TodaysVisitPopoverChiefComplaint> self(this);
  // Cancelling the alert runs neither callback, so the form and the selection stay as they are.
  showUnsavedChangesAlert(
      this,
      [self, index] {
        if (self) self->select(index);
      },
      [self, index] { spawn(saveThenSelect(self, index)); });
}

QCoro::Task<> TodaysVisitPopoverChiefComplaint::saveThenSelect(QPointer<TodaysVisitPopoverChiefComplaint> self,
                                                               std::optional<int> index) {
  // With closeAfter false the drawer stays open and storeComplaint leaves the selection alone, as
  // the next complaint is about to be loaded.
  auto saving = submitForm(self, false);
  const bool saved = co_await std::move(saving);
  // A form that did not save stays on the edited complaint with its messages.
  if (saved && self) self->select(index);
}

void TodaysVisitPopoverChiefComplaint::fillForm(const std::optional<PatientChiefComplaint>& complaint) {
  AppForm* f = form();
  for (const TextField& t : textFieldTable())
    if (FormFieldState* field = f->field(t.name)) {
      // No complaint, or a member that is null, gives a null value, so nothing of the complaint
      // shown before is left in the field.
      const std::optional<QString> value = complaint ? (*complaint).*(t.member) : std::nullopt;
      field->change(value ? QVariant(*value) : QVariant());
    }
  if (FormFieldState* field = f->field(resolvedField))
    field->change(complaint && complaint->isResolved.value_or(false));
  // The slider takes 0 to maxRating, so a stored value outside is pulled in: -3 becomes 0, and so
  // does a missing rating.
  if (FormFieldState* field = f->field(ratingField))
    field->change(std::clamp(complaint ? complaint->rating.value_or(0) : 0, 0, maxRating));
  // Has to come last: the changes above can reach markChanged through the form's fieldChanged, and
  // merely opening a complaint would then count as an edit.
  setHasChanges(false);
}

// True means the save went through. A tab that is gone, a failed field check and a failed external
// validation all give false, on which saveThenSelect stays where it is.
QCoro::Task<bool> TodaysVisitPopoverChiefComplaint::submitForm(QPointer<TodaysVisitPopoverChiefComplaint> self,
                                                               bool closeAfter) {
  if (!self) co_return false;
  AppForm* form = self->form();
  if (!form->saveAndValidate()) co_return false;
  // A copy taken before the first wait, so what is typed while the save runs does not get into it.
  const QVariantMap values = form->values();
  // Lives in the coroutine's frame, which keeps the pointer passed below valid during the wait.
  FormFieldErrors errors(form);
  // The lambda is no coroutine itself: it copies its captures into storeComplaint's parameters, so
  // that task does not depend on the lambda staying alive.
  std::function<QCoro::Task<>()> action = [self, values, closeAfter] {
    return storeComplaint(self, values, closeAfter);
  };
  auto running =
      providers::externalValidation(self->context().ui, &errors, std::move(action), {.persistDialogError = true});
  const bool saved = co_await std::move(running);
  if (!saved) co_return false;
  // The tab may have been deleted during the wait. The save still counts then, and just the
  // follow-up is left out.
  if (self) self->navigateNext(closeAfter);
  co_return true;
}

QCoro::Task<> TodaysVisitPopoverChiefComplaint::storeComplaint(QPointer<TodaysVisitPopoverChiefComplaint> self,
                                                               QVariantMap values, bool closeAfter) {
  if (!self) co_return;
  state::ProviderContainer* container = self->context().container;
  const providers::CurrentPatientRecord patient = container->read(providers::currentPatientProvider);
  if (!patient || !patient->id) co_return;
  const QString patientId = *patient->id;
  const std::optional<int> index = self->selectedIndex_;
  // An existing complaint starts from its loaded record, so members the form does not show, such
  // as the id, are kept. A new one starts blank.
  PatientChiefComplaint complaint =
      index && *index < self->complaints_.size() ? self->complaints_[*index] : PatientChiefComplaint();
  Patient owner;
  owner.id = patientId;
  complaint.patient = owner;
  for (const TextField& t : textFieldTable()) {
    // A cleared field is stored as null, not as an empty string; a name missing from the values
    // ends up the same way.
    const QString text = values.value(t.name).toString();
    complaint.*(t.member) = text.isEmpty() ? std::nullopt : std::optional(text);
  }
  // The slider has no empty state, so a complaint without a rating is stored with 0 once it is
  // saved.
  complaint.rating = values.value(ratingField).toInt();
  complaint.isResolved = values.value(resolvedField).toBool();
  auto saving = providers::saveChiefComplaint(*container, std::move(complaint));
  // From here on the tab may be gone; self has to be checked before it is used again.
  const providers::ChiefComplaintSave saved = co_await std::move(saving);
  const Patient& fetched = saved.patient;
  if (!self || !closeAfter || !fetched.chiefComplaints) co_return;
  // Looks the complaint up by id, as a new one had no index and the fetched order may differ. If
  // the fetched ids are a, b, c and b was saved, the index becomes 1. List and index are replaced
  // together, so the index fits the list it points into.
  for (int i = 0; i < fetched.chiefComplaints->size(); ++i)
    if ((*fetched.chiefComplaints)[i].id == saved.complaint.id) {
      self->complaints_ = *fetched.chiefComplaints;
      self->selectedIndex_ = i;
      self->fillForm((*fetched.chiefComplaints)[i]);
      break;
    }
}

void TodaysVisitPopoverChiefComplaint::navigateNext(bool closeAfter) {
  if (closeAfter) {
    leaveAfterSave(vs::complaintUpdated);
    return;
  }
  // Reached when the drawer stays open for another complaint. The refresh is raised just when the
  // current section is the patient records.
  if (context().ui.toasts) context().ui.toasts->showTips(vs::complaintUpdated, toastSeconds);
  if (context().container->read(providers::currentSectionProvider) == section::patientRecords)
    providers::raiseOfficeVisitRefresh(*context().container);
}

}  // namespace vx::views
