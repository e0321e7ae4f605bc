/*
 * Builds a two-list page from watched providers and keeps it in step with them. rebuild() is the
 * watcher's callback and works as a chain of checks (patient, categories, exam, preferences, plan,
 * analysis): the first one that has no usable value shows its own state in the slot and ends the
 * pass. When all have passed, buildMain() supplies the frame and renderLists() fills it, skipping
 * the cards when its inputs equal those last shown. Search text and category choice are kept in
 * members, and a change to either starts a new pass. The boxes on the cards send plan changes that
 * are not awaited; a failed one forces the cards to be built again.
 */
#include "views/screens/library/custom_library_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "exam_flow/exam_navigation.h"
#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/exam_analysis_provider.h"
#include "providers/library_categories_provider.h"
#include "providers/local_boolean_preference_provider.h"
#include "providers/newest_exam_provider.h"
#include "providers/route_names.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/shared/icons/library_icons.h"
#include "views/screens/library/library_rules.h"
#include "views/screens/library/library_strings.h"
#include "views/screens/library/library_widgets.h"
#include "views/shared/accessibility/kit_accessible.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/buttons/info_button.h"
#include "views/shared/forms/app_checkbox_field.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/quill_editor/widgets/quill_delta_renderer.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views::library {
namespace {

namespace space = theme::space;
// Key of the stored yes/no setting that goes into the exam analysis; rebuild() counts an unset
// value as false.
const QString eamFlagKey = QStringLiteral("preference_eam_enabled");
constexpr int categoriesWidth = 180;

// Equal stretches above and below hold the heading in the middle. The view is returned without a
// parent, so the caller has to place it.
QWidget* centredHeading(const QString& text, const QString& name) {
  auto* view = new QWidget;
  view->setObjectName(name);
  auto* layout = new QVBoxLayout(view);
  layout->addStretch(1);
  layout->addWidget(AppText::h1(text, {.textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}));
  layout->addStretch(1);
  return view;
}

// Reduces a treatment to the name and state pairs that recommendedItems() takes, in the order of
// its meridians. Null meridian pointers are left out, so the result can be shorter than the
// treatment's own list.
AnalysisChannelStates channelStatesOf(const Treatment& treatment) {
  AnalysisChannelStates states;
  for (const auto& meridian : treatment.meridians)
    if (meridian) states.append({meridian->name, meridian->state});
  return states;
}

}  // namespace

// The watcher is given rebuild() as its callback, and rebuild() writes to slot_. The slot
// therefore has to exist before the rebuildNow() at the end, which makes the first pass.
CustomLibraryScreen::CustomLibraryScreen(const ScreenContext& context, QWidget* parent)
    : QWidget(parent), context_(context), watcher_(*context.container, this, [this] { rebuild(); }) {
  installKitAccessibility();
  setObjectName(QStringLiteral("CustomLibraryScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  slot_ = new StateSlot(this);
  slot_->setObjectName(QStringLiteral("customLibrary.slot"));
  layout->addWidget(slot_);
  watcher_.rebuildNow();
}

CustomLibraryScreen::~CustomLibraryScreen() = default;

// The order of the checks decides what the user sees when several apply: a missing patient comes
// before any loading state, a missing exam before an empty library. Code further down relies on
// the checks above it and dereferences without testing again.
void CustomLibraryScreen::rebuild() {
  const auto patient = watcher_.watch(providers::currentPatientProvider);
  // A patient without an id counts as no patient, because the plan below is looked up by that id.
  if (!patient || !patient->id) {
    slot_->show(QStringLiteral("noPatient"),
                [] { return centredHeading(strings::noPatient, "customLibrary.noPatient"); });
    return;
  }
  const QString patientId = *patient->id;
  // Both are watched before either is checked. With a return in between, the exam would not be
  // followed until the categories had arrived.
  const auto categories = watcher_.watch(providers::libraryCategoriesProvider);
  const auto exam = watcher_.watch(providers::newestExamProvider);
  // A true result is taken to mean that a value is there, which is why valueOrNull() is
  // dereferenced below without a test.
  if (!slot_->showAsyncState(context_, categories, {.name = QStringLiteral("categories")})) return;
  if (!slot_->showAsyncState(context_, exam, {.name = QStringLiteral("exam")})) return;
  // The loaded value can itself be null: the answer is in and there is no exam. That differs from
  // an exam still on its way, which the check above has handled.
  if (!*exam.valueOrNull()) {
    slot_->show(QStringLiteral("noExam"), [this] {
      auto* view = new QWidget;
      view->setObjectName(QStringLiteral("customLibrary.noExam"));
      auto* column = new QVBoxLayout(view);
      column->addStretch(1);
      column->addWidget(
          new LibraryText(strings::noExamTitle, AppTextStyle::sectionTitle({.fontSize = 24}), {}, Qt::AlignHCenter));
      column->addSpacing(space::m);
      column->addWidget(new LibraryText(strings::noExamText, AppTextStyle::tableHeader(), {}, Qt::AlignHCenter));
      column->addSpacing(space::xl);
      // The guard turns null when this view is destroyed, so the button's handler cannot pass on a
      // dangling owner.
      QPointer<QObject> owner = view;
      auto* create =
          new AppButton(ButtonType::secondary, {.text = strings::createNewGraph, .onPressed = [this, owner] {
                                                  exam::openNewExam(owner,
                                                                    exam::ExamUi{.navigator = context_.ui.navigator,
                                                                                 .toasts = context_.ui.toasts,
                                                                                 .alerts = context_.ui.alerts,
                                                                                 .loading = context_.ui.loading},
                                                                    *context_.container);
                                                }});
      create->setObjectName(QStringLiteral("customLibrary.createNewGraph"));
      column->addWidget(create, 0, Qt::AlignHCenter);
      column->addStretch(1);
      return view;
    });
    return;
  }
  const auto preferences = watcher_.watch(providers::databasePreferencesProvider);
  if (!slot_->showAsyncState(context_, preferences, {.name = QStringLiteral("preferences")})) return;
  const QList<Library>& list = *categories.valueOrNull();
  // renderLists() depends on this check: it takes the address of the first category with front(),
  // which needs at least one entry.
  if (list.isEmpty()) {
    slot_->show(QStringLiteral("noCategories"),
                [] { return centredHeading(strings::noCategories, "customLibrary.noCategories"); });
    return;
  }
  const auto eam = watcher_.watch(providers::localBooleanPreferenceProvider(eamFlagKey));
  // The plan is asked for by patient, so another patient leads to another plan on the next pass.
  const auto plan = watcher_.watch(providers::currentTreatmentPlanProvider(patientId));
  if (!slot_->showAsyncState(context_, eam, {.name = QStringLiteral("eam")})) return;
  if (!slot_->showAsyncState(context_, plan, {.name = QStringLiteral("plan")})) return;

  // Exam, patient, preferences and flag all go into the request, so the analysis can be asked for
  // only once the four are known. That makes it the last in the chain.
  const auto analysis = watcher_.watch(providers::examAnalysisProvider({.exam = *exam.valueOrNull(),
                                                                        .patient = patient,
                                                                        .preferences = *preferences.valueOrNull(),
                                                                        .eam = eam.valueOrNull()->value_or(false)}));
  if (!slot_->showAsyncState(context_, analysis, {.name = QStringLiteral("analysis")})) return;
  // renderLists() writes to widgets that buildMain() stored in members, so the main view has to be
  // in place before it is called.
  slot_->showData([this] { return buildMain(); });
  renderLists(list, **plan.valueOrNull(), **analysis.valueOrNull(), patientId);
}

// Makes the fixed parts and leaves both lists empty. The count, the category field and the two
// list layouts are kept in members because renderLists() and fillColumn() come back to them.
QWidget* CustomLibraryScreen::buildMain() {
  main_ = new QWidget;
  main_->setObjectName(QStringLiteral("customLibrary.main"));
  form_ = new AppForm(main_);
  auto* column = pageColumn(main_);
  auto* header = pageHeader(main_, QStringLiteral("customLibrary"), strings::screenTitle, [this] { goBack(); });
  auto* info = new InfoButton({.title = strings::infoTitle, .text = strings::infoText}, main_);
  info->setObjectName(QStringLiteral("customLibrary.info"));
  header->addWidget(info);
  header->addSpacing(space::l);
  // No width is given, so the field takes the free space of the header through its stretch of 1. A
  // new text is stored first and then rebuilt from: renderLists() finds a different search in its
  // inputs and refills both lists.
  searchField_ = searchField(
      form_, std::nullopt,
      [this](const QString& text) {
        search_ = text;
        watcher_.rebuildNow();
      },
      main_);
  header->addWidget(searchField_, 1);
  header->addSpacing(space::l);
  // The values of this field are positions in the category list, not ids, and -1 stands for no
  // category. An invalid value from the field is turned into -1 too, so chosen_ holds a number in
  // either case.
  categoriesField_ = new AppDropdownField(form_,
                                          {.name = QStringLiteral("categories"),
                                           .initialValue = -1,
                                           .width = categoriesWidth,
                                           .onChanged =
                                               [this](const FieldValue& value) {
                                                 chosen_ = value.isValid() ? value.toInt() : -1;
                                                 watcher_.rebuildNow();
                                               }},
                                          main_);
  categoriesField_->button()->setAccessibleName(strings::categoriesName);
  header->addWidget(categoriesField_);
  column->addLayout(header);

  auto* columns = new QHBoxLayout;
  columns->setSpacing(space::xl);
  // Makes one side of the page: heading, line below it and bordered list. The list's inner layout
  // is handed out through rows so that fillColumn() can reach it later. Both sides get stretch 1
  // and so share the width evenly.
  const auto makeColumn = [&](const QString& heading, AppText* line, const QString& name, QVBoxLayout** rows) {
    auto* side = new QVBoxLayout;
    side->setSpacing(space::s);
    side->addWidget(AppText::h2(heading, {.caseType = AppTextCaseType::none}));
    side->addWidget(line);
    auto* list = new BorderedList(name, heading, main_);
    *rows = list->column();
    side->addWidget(list, 1);
    columns->addLayout(side, 1);
  };
  listedCount_ = AppText::body(QString());
  listedCount_->setObjectName(QStringLiteral("customLibrary.count"));
  makeColumn(strings::listedHeading, listedCount_, QStringLiteral("customLibrary.listed"), &listedColumn_);
  makeColumn(strings::recommendedHeading, AppText::body(strings::recommendedLine),
             QStringLiteral("customLibrary.recommended"), &recommendedColumn_);
  column->addLayout(columns, 1);

  auto* add = new AppButton(ButtonType::text, {.text = strings::addOrEdit,
                                               .onPressed =
                                                   [this] {
                                                     // Without a navigator the press does nothing.
                                                     if (context_.ui.navigator)
                                                       context_.ui.navigator->pushNamed(routes::editLibrary);
                                                   },
                                               .icon = new LibraryGlyphView(LibraryGlyph::plus, 16)});
  add->setObjectName(QStringLiteral("customLibrary.addOrEdit"));
  column->addWidget(add, 0, Qt::AlignLeft);
  return main_;
}

// Works in two halves. The category field is brought up to date on each call, while the cards are
// made anew only when the inputs differ from those last shown, so a pass that changes nothing here
// leaves the user's widgets alone.
void CustomLibraryScreen::renderLists(const QList<Library>& categories, const TreatmentPlan& plan,
                                      const GraphDataBuilder& analysis, const QString& patientId) {
  // The pointers serve as marks of identity and are compared, not followed: other data is
  // recognised by its other address. The generation belongs here because it can change while the
  // data stays the same.
  const Inputs inputs{.categories = &categories.front(),
                      .plan = &plan,
                      .treatment = analysis.treatment.get(),
                      .search = search_,
                      .chosen = chosen_,
                      .generation = generation_};
  AppDropdownField::Items choices;
  for (const auto& [position, name] : categoryChoices(categories)) choices.append({position, name});
  categoriesField_->setItems(choices);
  // The choice shows once its items are there.
  if (categoriesField_->fieldState() && !categoriesField_->fieldState()->hasValue())
    categoriesField_->fieldState()->change(chosen_);
  if (inputs == shownInputs_) return;
  shownInputs_ = inputs;

  // The left list is worked out first because recommendedItems() takes it as one of its inputs.
  listed_ = listedItems(categories, chosen_, search_);
  // The list may have become shorter since the choice was made, so the position is checked before
  // it is used. With 3 categories the positions 0 to 2 are valid; 3 and -1 both give no id.
  const std::optional<QString> categoryId =
      chosen_ >= 0 && chosen_ < categories.size() ? categories[chosen_].id : std::nullopt;
  // Without a treatment in the analysis there are no channel states to recommend from, and the
  // right list stays empty.
  recommended_ = analysis.treatment ? recommendedItems(channelStatesOf(*analysis.treatment), listed_, categoryId)
                                    : QList<LibraryItem>();
  // A position past the end must not look like no choice. With chosen_ 3 and 3 categories the id
  // above is empty, just as for -1, and without this line the right list would show what is
  // recommended with no category chosen.
  if (chosen_ >= 0 && chosen_ >= categories.size()) recommended_.clear();
  listedCount_->setText(QString::number(listed_.size()) + strings::itemsSuffix);
  // A plan that has no recommendations at all is treated like one with an empty list, so the boxes
  // start unticked.
  const QList<TreatmentPlanRecommendation> recommendations =
      plan.recommendations.value_or(QList<TreatmentPlanRecommendation>());
  fillColumn(listedColumn_, listed_, recommendations, false, patientId);
  fillColumn(recommendedColumn_, recommended_, recommendations, true, patientId);
}

// Replaces the whole content of one list. The stretch at the end keeps a few cards together at the
// top instead of spreading them over the height.
void CustomLibraryScreen::fillColumn(QVBoxLayout* column, const QList<LibraryItem>& items,
                                     const QList<TreatmentPlanRecommendation>& recommendations, bool recommendedList,
                                     const QString& patientId) {
  clearColumn(column);
  for (const LibraryItem& item : items) {
    // An item without a library keeps this empty category, and its heading then ends after the
    // colon.
    Library category;
    if (item.library) category = **item.library;
    column->addWidget(libraryItem(item, category, recommendations, recommendedList, patientId));
  }
  column->addStretch(1);
}

// The arguments are references into lists that the next refill may replace, so the handlers
// capture the ids as copies of their own. A missing id or title becomes an empty string.
QWidget* CustomLibraryScreen::libraryItem(const LibraryItem& item, const Library& category,
                                          const QList<TreatmentPlanRecommendation>& recommendations,
                                          bool recommendedList, const QString& patientId) {
  const QString itemId = item.id.value_or(QString());
  const QString title = item.title.value_or(QString());
  auto* card = new QWidget;
  card->setObjectName(QStringLiteral("libraryItem.") + itemId);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(space::s);

  // The colon and space belong to the emphasised part. The title "Tea" gives the prefix "Tea: ",
  // so the first 5 characters are drawn at weight 500 and the category name after them in the
  // plain body style.
  const QString prefix = title + QStringLiteral(": ");
  auto* heading = new LibraryText(prefix + category.name.value_or(QString()), AppTextStyle::body(),
                                  {TextView::Span{0, int(prefix.size()), TextStyle{.fontWeight = 500}}});
  heading->setObjectName(QStringLiteral("libraryItem.title"));
  column->addWidget(heading);

  if (recommendedList) {
    const QString imbalance = item.imbalance.value_or(QString());
    auto* line = AppText::body(item.channel.value_or(QString()) + QLatin1Char(' ') + imbalance,
                               {.color = AppColor::graphing().stateColor(imbalance), .fontWeight = 500});
    line->setObjectName(QStringLiteral("libraryItem.channel"));
    column->addWidget(line);
  } else {
    // The text is cut with an ellipsis when it is too long for one line; the whole description
    // follows below it.
    auto* line =
        AppText::body(descriptionFirstLine(item.description), {.maxLines = 1, .overflow = TextOverflow::ellipsis});
    line->setObjectName(QStringLiteral("libraryItem.firstLine"));
    column->addWidget(line);
  }
  auto* description = new quill::QuillDeltaRenderer(item.description, true, card);
  description->setObjectName(QStringLiteral("libraryItem.description"));
  column->addWidget(description);

  // Empty when the plan does not hold this item. The "entry &&" in the two boxes then stops before
  // reading it, and both start unticked.
  const std::optional<TreatmentPlanRecommendation> entry = recommendationOf(recommendations, item.id);
  auto* form = new AppForm(card);
  auto* row = new QHBoxLayout;
  row->setSpacing(space::l);
  // Each box sends its own flag and leaves the other as nullopt. Ticking this one calls toggle()
  // with no home value and true for the office, so the request says nothing about home care.
  auto* office = new AppCheckboxField(
      form,
      {.name = QStringLiteral("office_visit"),
       .label = strings::addToOfficeVisit,
       .initialValue = entry && entry->treatedInOffice.value_or(false),
       .onChanged = [this, patientId, itemId](
                        bool on) { spawn(toggle(this, context_.container, patientId, itemId, std::nullopt, on)); }},
      card);
  // The boxes carry the same label on each card, so the title is added for a screen reader to tell
  // them apart.
  office->checkbox()->setAccessibleName(strings::addToOfficeVisit + QStringLiteral(": ") + title);
  row->addWidget(office);
  // The home flag comes before the office flag in toggle(). Both have the same type, so the
  // compiler would not notice if they were swapped.
  auto* home = new AppCheckboxField(
      form,
      {.name = QStringLiteral("home_care"),
       .label = strings::addToHomeCare,
       .initialValue = entry && entry->treatAtHome.value_or(false),
       .onChanged = [this, patientId, itemId](
                        bool on) { spawn(toggle(this, context_.container, patientId, itemId, on, std::nullopt)); }},
      card);
  home->checkbox()->setAccessibleName(strings::addToHomeCare + QStringLiteral(": ") + title);
  row->addWidget(home);
  row->addStretch(1);
  auto* more = new AppButton(
      ButtonType::text, {.text = strings::seeMore, .onPressed = [this, itemId] {
                           if (context_.ui.navigator)
                             context_.ui.navigator->pushNamed(routes::editLibrary, {{QStringLiteral("item"), itemId}});
                         }});
  more->setObjectName(QStringLiteral("libraryItem.seeMore"));
  more->setAccessibleName(strings::seeMore + QLatin1Char(' ') + title);
  row->addWidget(more);
  column->addLayout(row);
  auto* divider = new QFrame(card);
  divider->setObjectName(QStringLiteral("libraryItem.divider"));
  divider->setFrameShape(QFrame::HLine);
  divider->setFixedHeight(theme::hairline);
  column->addWidget(divider);
  return card;
}

// Static and given a guarded pointer, because nobody waits for the task and the screen may be gone
// when the answer comes. The container is a plain pointer and has to outlive the request.
QCoro::Task<> CustomLibraryScreen::toggle(QPointer<CustomLibraryScreen> self, state::ProviderContainer* container,
                                          QString patientId, QString itemId, std::optional<bool> atHome,
                                          std::optional<bool> inOffice) {
  return togglePlanEntry(container, std::move(patientId), std::move(itemId), atHome, inOffice, [self](bool ok) {
    // After a failure the boxes show the plan as it still is.
    if (ok || !self) return;
    // A failure leaves the plan object as it was, so the inputs would compare equal and the box
    // would keep the user's tick. The raised number makes them differ, and the cards are built
    // again from the plan.
    ++self->generation_;
    self->watcher_.rebuildNow();
  });
}

// The section is set even when there is no navigator to change the page.
void CustomLibraryScreen::goBack() {
  context_.container->notifier(providers::currentSectionProvider).set(strings::patientRecords);
  if (context_.ui.navigator) context_.ui.navigator->pushNamed(routes::officeVisit);
}

}  // namespace vx::views::library
