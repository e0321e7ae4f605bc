/*
 * Runs an editor for library items, with a grouped, searchable list on the left and a form on the
 * right. What the user does is written to state_ and followed by rebuildNow(); rebuild() then
 * brings the widgets in line with the state. The list and the form pane each have a text key and
 * are made anew only when it changes, while updateFormPane() refreshes the lighter parts on each
 * pass. A new selection is loaded into the fields after the next frame, and a token drops a load
 * that a later one has overtaken. Saves and plan changes run as tasks that nobody awaits, so they
 * hold guarded pointers to the screen.
 */
#include "views/screens/library/edit_library_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "providers/current_patient_provider.h"
#include "providers/current_section_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "providers/external_validation.h"
#include "providers/library_categories_provider.h"
#include "providers/route_names.h"
#include "utils/after_frame.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/screens/library/library_dialogs.h"
#include "views/shared/icons/library_icons.h"
#include "views/screens/library/library_rules.h"
#include "views/screens/library/library_strings.h"
#include "views/screens/library/library_widgets.h"
#include "views/shared/accessibility/kit_accessible.h"
#include "views/shell/app_layout/right_side_tabs.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/files/upload_size_check.h"
#include "views/shared/forms/app_checkbox_field.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/validators.h"
#include "views/shared/loading/state_slot.h"
#include "rich_text/quill_controller.h"
#include "rich_text/quill_paste.h"
#include "views/shared/quill_editor/widgets/quill_canvas.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"
#include "views/shared/upload/file_upload_canvas.h"

namespace vx::views::library {
namespace {

namespace space = theme::space;
constexpr int listPaneWidth = 300;
constexpr int titleHeight = 55;
constexpr int saveWidth = 90;
constexpr int categoryWidth = 200;
constexpr int channelWidth = 180;
constexpr int imbalanceWidth = 120;
constexpr int maxTitleLength = 100;
constexpr int toastSeconds = 5;
// Delays between the saving of a category and its choice in the category field: 500 ms after a
// rename, 1000 ms after a creation. openCategoryForm() picks one of them.
constexpr std::chrono::milliseconds renamedWait{500};
constexpr std::chrono::milliseconds createdWait{1000};
inline const QColor selectedRowColor = quillCanvasBorderColor;

// Names of the form's fields, which are also the keys in form_->values(). saveItem() reads the
// category and the title by the same texts written out, so a change here has to be made there as
// well.
const QString categoriesField = QStringLiteral("categories");
const QString findingsField = QStringLiteral("based_on_graph_findings");
const QString channelField = QStringLiteral("channel");
const QString imbalanceField = QStringLiteral("imbalance");
const QString titleField = QStringLiteral("title");

// The smallest document the editor is given: a single newline, since a Quill document ends with
// one.
Json emptyDocument() { return Json::array({Json{{"insert", "\n"}}}); }

// Lets callers tell a missing value from a text: an invalid or null variant gives nullopt,
// anything else its string form.
std::optional<QString> textOf(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  return value.toString();
}

// Changes when a category is added, removed, renamed or moved. Categories a "Herbs" and b "Points"
// give "a=Herbs;b=Points;". Items are not part of it, so an edited item leaves the text as it was.
QString categoriesSignature(const QList<Library>& categories) {
  QString key;
  for (const Library& c : categories)
    key += c.id.value_or(QString()) + QLatin1Char('=') + c.name.value_or(QString()) + QLatin1Char(';');
  return key;
}

// Looks through the categories in order and passes over those without an item list. The result
// points into the given list and is valid only as long as that list; a missing or unknown id gives
// null.
const LibraryItem* findItem(const QList<Library>& categories, const std::optional<QString>& id) {
  if (!id) return nullptr;
  for (const Library& c : categories)
    if (c.items)
      for (const LibraryItem& item : *c.items)
        if (item.id == id) return &item;
  return nullptr;
}

// A row of the grouped list: the item's title, highlighted when selected.
class ItemRow : public TapRow {
public:
  ItemRow(const QString& itemId, const QString& title, bool selected, std::function<void()> onTap, QWidget* parent)
      : TapRow(parent) {
    setObjectName(QStringLiteral("editLibrary.item.") + itemId);
    setAccessibleName(title);
    setFocusPolicy(Qt::StrongFocus);
    // The palette colour set below is painted only with the background fill on, so both depend on
    // the selection, as does the white title.
    setAutoFillBackground(selected);
    if (selected) {
      QPalette palette = this->palette();
      palette.setColor(QPalette::Window, selectedRowColor);
      setPalette(palette);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(space::m, space::s, space::m, space::s);
    layout->addWidget(AppText::body(title, {.color = selected ? QColor(Qt::white) : primaryColor}));
    setOnTap(std::move(onTap));
  }
};

}  // namespace

// The first pass shows the screen without a selection. The route's item waits until after the
// first frame, and the fill effect in rebuild() is held back until then.
EditLibraryScreen::EditLibraryScreen(const ScreenContext& context, std::optional<QString> item, bool reopenPopover,
                                     QWidget* parent)
    : QWidget(parent),
      context_(context),
      watcher_(*context.container, this, [this] { rebuild(); }),
      controller_(quill::createAppQuillController()),
      form_(new AppForm(this)),
      routeItem_(std::move(item)) {
  installKitAccessibility();
  setObjectName(QStringLiteral("EditLibraryScreen"));
  state_.reopenDrawer = reopenPopover;
  // The controller outlives the editors that buildFormPane() makes, so it is given a valid
  // document here, before the first of them exists.
  controller_->setDelta(emptyDocument());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  slot_ = new StateSlot(this);
  slot_->setObjectName(QStringLiteral("editLibrary.slot"));
  layout->addWidget(slot_);
  // The first effect: the route's item, after the first frame.
  afterFrame(this, [this] {
    // rebuild() skips the fill effect until this is set, so the first selection it handles is the
    // one from the route.
    firstEffectDone_ = true;
    state_.selectedItemId = routeItem_;
    watcher_.rebuildNow();
  });
  watcher_.rebuildNow();
}

EditLibraryScreen::~EditLibraryScreen() {
  // Timers from openCategoryForm() may still be waiting; a cancelled one cannot fire while the
  // screen is being taken down.
  for (Clock::TimerId timer : timers_) clock().cancel(timer);
  // The editor goes before the controller it shows.
  delete slot_;
  // rebuild() tests this pointer first, so a pass that starts during the rest of the destruction
  // ends at once.
  slot_ = nullptr;
}

quill::QuillCanvas* EditLibraryScreen::editor() const { return editor_; }

// The steps that change the state (reloaded file, open groups, fill) come before renderList() and
// renderForm(), so the same pass already shows their result.
void EditLibraryScreen::rebuild() {
  if (!slot_) return;
  const auto categories = watcher_.watch(providers::libraryCategoriesProvider);
  const auto patient = watcher_.watch(providers::currentPatientProvider);
  if (!patient || !patient->id) {
    slot_->show(QStringLiteral("noPatient"), [] { return new QWidget; });
    return;
  }
  // Kept because togglePlan() and updateFormPane() look up the plan by this id.
  currentPatientId_ = patient->id;
  // Watched so that a changed plan leads to a new pass and with it to the right plan buttons. The
  // content is read in updateFormPane(), not here.
  const auto plan = watcher_.watch(providers::currentTreatmentPlanProvider(*patient->id));
  if (!slot_->showAsyncState(context_, plan, {.name = QStringLiteral("plan")})) return;
  if (!slot_->showAsyncState(context_, categories, {.name = QStringLiteral("categories")})) return;
  const QList<Library>& list = *categories.valueOrNull();
  slot_->showData([this] { return buildMain(); });

  // Set by saveTask() after a successful save. While the reload is still running the list at hand
  // may be the old one, so the flag stays up until loading has ended; then the stored file's
  // record is copied once.
  if (takeFileFromReload_ && !categories.isLoading()) {
    takeFileFromReload_ = false;
    if (const LibraryItem* item = findItem(list, state_.selectedItemId)) {
      state_.attachmentId = item->attachmentUuid;
      state_.fileName = item->attachmentFilename;
      state_.fileExtension = item->attachmentExtension;
    }
  }
  // The third effect: the open groups follow a change of the number of categories.
  const int count = int(list.size());
  // The starting groups are asked for only when the number of categories has changed and no group
  // is open. Groups the user opened stay as they are, and closing the last one does not open
  // others by itself.
  if (openedForCount_ != count) {
    openedForCount_ = count;
    if (state_.openCategories.isEmpty()) state_.openCategories = initialOpenCategories(list);
  }
  // The second effect: the form follows the selection and the number of categories.
  if (firstEffectDone_) {
    // Compared with the previous pass, so a pass caused by something else, such as another choice
    // in the category field, does not load the item again over what the user has entered.
    const std::pair<std::optional<QString>, int> inputs{state_.selectedItemId, count};
    if (fillInputs_ != inputs) {
      fillInputs_ = inputs;
      runFillEffect(list);
    }
  }
  renderList(list);
  renderForm(list);
}

// Makes only the frame. listPane_ and formHolder_ start as empty layouts; renderList() puts the
// groups into the first and buildFormPane() the form into the second.
QWidget* EditLibraryScreen::buildMain() {
  main_ = new QWidget;
  main_->setObjectName(QStringLiteral("editLibrary.main"));
  auto* column = pageColumn(main_);
  auto* header = pageHeader(main_, QStringLiteral("editLibrary"), strings::editorTitle, [this] { goBack(); });
  header->addStretch(1);
  column->addLayout(header);

  auto* panes = new QHBoxLayout;
  panes->setSpacing(space::xl);
  auto* list = new QWidget(main_);
  list->setObjectName(QStringLiteral("editLibrary.listPane"));
  list->setFixedWidth(listPaneWidth);
  auto* listColumn = new QVBoxLayout(list);
  listColumn->setContentsMargins(0, 0, 0, 0);
  listColumn->setSpacing(space::m);
  // The search has a form of its own: it is not part of the item's.
  auto* searchForm = new AppForm(list);
  auto* search = searchField(
      searchForm, listPaneWidth,
      [this](const QString& text) {
        state_.search = text;
        watcher_.rebuildNow();
      },
      list);
  listColumn->addWidget(search);
  auto* listScroll = new QScrollArea(list);
  listScroll->setObjectName(QStringLiteral("editLibrary.listScroll"));
  listScroll->setFrameShape(QFrame::NoFrame);
  listScroll->setWidgetResizable(true);
  listScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* listHolder = new QWidget(listScroll);
  listHolder->setObjectName(QStringLiteral("editLibrary.listHolder"));
  listPane_ = new QVBoxLayout(listHolder);
  listPane_->setContentsMargins(0, 0, 0, 0);
  listScroll->setWidget(listHolder);
  listColumn->addWidget(listScroll, 1);
  auto* add = new AppButton(ButtonType::secondary, {.text = strings::addNewItem,
                                                    .onPressed =
                                                        [this] {
                                                          // Both lines are needed. The cleared selection makes
                                                          // the fill effect empty the fields when an item was
                                                          // shown before, and creating opens the form although
                                                          // nothing is selected.
                                                          state_.selectedItemId.reset();
                                                          state_.creating = true;
                                                          watcher_.rebuildNow();
                                                        },
                                                    .icon = new LibraryGlyphView(LibraryGlyph::plus, 16)});
  add->setObjectName(QStringLiteral("editLibrary.addNew"));
  listColumn->addWidget(add);
  panes->addWidget(list);

  auto* formSide = new QScrollArea(main_);
  formSide->setObjectName(QStringLiteral("editLibrary.formScroll"));
  formSide->setFrameShape(QFrame::NoFrame);
  formSide->setWidgetResizable(true);
  auto* formContent = new QWidget(formSide);
  formContent->setObjectName(QStringLiteral("editLibrary.formContent"));
  formHolder_ = new QVBoxLayout(formContent);
  // The added right margin keeps the form clear of the tabs at the side of the page.
  formHolder_->setContentsMargins(0, 0, space::m + RightSideTabs::pageClearance, 0);
  formSide->setWidget(formContent);
  panes->addWidget(formSide, 1);
  column->addLayout(panes, 1);
  return main_;
}

// Draws the groups again only when something they show has changed. While a new item is being made
// the pane is hidden and left as it is; the key comparison catches up on the first pass after
// that.
void EditLibraryScreen::renderList(const QList<Library>& categories) {
  // Found by its object name, so the text has to match the one set in buildMain().
  QWidget* pane = main_->findChild<QWidget*>(QStringLiteral("editLibrary.listPane"));
  pane->setVisible(!state_.creating);
  if (state_.creating) return;
  const QList<ItemGroup> groups = editorGroups(categories, state_.search);
  QStringList open(state_.openCategories.begin(), state_.openCategories.end());
  // Sorted so that the same open groups give the same key, whatever order the set returns them in.
  open.sort();
  // Joins what the list is drawn from: categories, search text, open groups and selected item.
  // With category a "Herbs" open, the search "tea" and item i1 selected, the key begins
  // "a=Herbs;|tea|a|i1".
  const QString key = categoriesSignature(categories) + QLatin1Char('|') + state_.search + QLatin1Char('|') +
                      open.join(QLatin1Char(',')) + QLatin1Char('|') + state_.selectedItemId.value_or(QString()) +
                      QString::number(quintptr(&categories.front()));
  if (key == listKey_) return;
  listKey_ = key;
  if (listContent_) {
    // This can run from a tap on one of the old rows, whose handler still has to return. The old
    // content is therefore hidden at once but destroyed later, from the event loop.
    listContent_->hide();
    listContent_->deleteLater();
  }
  listContent_ = new QWidget;
  listContent_->setObjectName(QStringLiteral("editLibrary.groups"));
  auto* column = new QVBoxLayout(listContent_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(space::xxs);
  // Counted before closed groups are skipped, so their items are included: groups of 3 and 4 items
  // give 7 even when one of them is closed.
  int total = 0;
  for (const ItemGroup& group : groups) total += int(group.items.size());
  auto* count = AppText::body(QString::number(total) + strings::itemsSuffix);
  count->setObjectName(QStringLiteral("editLibrary.count"));
  column->addWidget(count);
  const bool searching = !state_.search.isEmpty();
  for (const ItemGroup& group : groups) {
    // A search opens all groups that have come through it, and the heads then get neither arrow
    // nor tap handler. The set of open groups is not touched, so the earlier picture returns when
    // the search is cleared.
    const bool opened = searching || state_.openCategories.contains(group.categoryId);
    auto* header = new TapRow(listContent_);
    header->setObjectName(QStringLiteral("editLibrary.group.") + group.categoryId);
    header->setAccessibleName(group.name.value_or(QString()));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(space::s, space::sm, space::s, space::sm);
    headerRow->addWidget(AppText::body(group.name.value_or(QString()), {.fontWeight = 700}), 1);
    if (!searching) {
      header->setFocusPolicy(Qt::StrongFocus);
      headerRow->addWidget(new LibraryGlyphView(opened ? LibraryGlyph::arrowUp : LibraryGlyph::arrowDown, 16));
      // The handler lives longer than groups, which is local to this call, so it captures a copy
      // of the id.
      const QString id = group.categoryId;
      header->setOnTap([this, id] {
        if (state_.openCategories.contains(id)) state_.openCategories.remove(id);
        else state_.openCategories.insert(id);
        watcher_.rebuildNow();
      });
    }
    column->addWidget(header);
    if (!opened) continue;
    for (const LibraryItem& item : group.items) {
      const QString id = item.id.value_or(QString());
      column->addWidget(new ItemRow(
          id, item.title.value_or(QString()), state_.selectedItemId == item.id, [this, id] { select(id); },
          listContent_));
    }
  }
  column->addStretch(1);
  listPane_->addWidget(listContent_);
}

// Changes the selection and nothing else. The pass that follows sees a new pair of fill inputs and
// loads the item; leaving edit mode is part of that load. Nullopt clears the selection.
void EditLibraryScreen::select(std::optional<QString> itemId) {
  state_.selectedItemId = std::move(itemId);
  watcher_.rebuildNow();
}

// Decides between a new pane and a refresh of the one that stands. Field values are not part of
// the key, so entering a title does not replace the field being typed in.
void EditLibraryScreen::renderForm(const QList<Library>& categories) {
  const bool shown = state_.creating || state_.selectedItemId;
  // The key covers the selected item, whether the fields can be changed, and the categories, since
  // a renamed category has to show in the dropdown. A form for a new item has "null" in the place
  // of the id.
  const QString key = !shown ? QStringLiteral("prompt")
                             : QStringLiteral("form|%1|%2|%3")
                                   .arg(state_.selectedItemId.value_or(QStringLiteral("null")))
                                   .arg(state_.changeable())
                                   .arg(categoriesSignature(categories));
  if (key != formKey_) {
    formKey_ = key;
    buildFormPane(categories);
  }
  // Needed right after a build too: buildFormPane() leaves visibility, the selection line and the
  // state of the plan buttons to this call.
  updateFormPane(categories);
}

// Makes the pane for the present mode: the prompt, or the form with fields that can be changed or
// only read. The fields belong to the pane, while form_ and controller_ belong to the screen and
// stay. The old values are read first, before the old fields go.
void EditLibraryScreen::buildFormPane(const QList<Library>& categories) {
  // What the fields hold goes over into the new ones.
  const QVariantMap values = form_->values();
  if (formPane_) {
    formPane_->hide();
    delete formPane_;
  }
  // Null tells updateFormPane() that no form is standing; it stays null when the prompt is shown.
  findingsBox_ = nullptr;
  formPane_ = new QWidget;
  formPane_->setObjectName(QStringLiteral("editLibrary.formPane"));
  formHolder_->addWidget(formPane_);
  auto* column = new QVBoxLayout(formPane_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(space::m);
  if (!state_.creating && !state_.selectedItemId) {
    editorKey_.clear();
    column->addStretch(1);
    auto* prompt =
        AppText::h1(strings::selectPrompt, {.textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none});
    prompt->setObjectName(QStringLiteral("editLibrary.prompt"));
    column->addWidget(prompt);
    column->addStretch(1);
    return;
  }
  const bool changeable = state_.changeable();
  // A value the form already had wins over the fallback, even if it is empty. The fallback serves
  // fields for which the form had no entry.
  const auto valueOr = [&](const QString& name, const QVariant& fallback) {
    return values.contains(name) ? values.value(name) : fallback;
  };

  auto* top = new QHBoxLayout;
  top->setSpacing(space::m);
  AppDropdownField::Items names;
  for (const auto& [id, name] : categoriesByName(categories)) names.append({id, name.value_or(QString())});
  // With no earlier value the first category by name is preselected, or none when there are no
  // categories. A change starts a new pass because the delete button depends on the choice:
  // updateFormPane() hides it for the default category.
  auto* category = new AppDropdownField(
      form_,
      {.name = categoriesField,
       .items = names,
       .initialValue = valueOr(categoriesField, names.isEmpty() ? QVariant() : names.front().first),
       .label = changeable ? strings::chooseCategory : strings::category,
       .width = categoryWidth,
       .readOnly = !changeable,
       .validator = validators::required(),
       .onChanged = [this](const FieldValue&) { watcher_.rebuildNow(); }},
      formPane_);
  top->addWidget(category);
  if (changeable) {
    top->addWidget(new LibraryIconButton(
        LibraryGlyph::pencil, QStringLiteral("editLibrary.editCategory"), strings::editCategory,
        [this] { openCategoryForm(false); }, formPane_));
    deleteCategoryButton_ = new LibraryIconButton(
        LibraryGlyph::bin, QStringLiteral("editLibrary.deleteCategory"), strings::deleteCategory,
        [this] { openCategoryDelete(); }, formPane_);
    top->addWidget(deleteCategoryButton_);
    top->addWidget(new LibraryIconButton(
        LibraryGlyph::plus, QStringLiteral("editLibrary.addCategory"), strings::addCategory,
        [this] { openCategoryForm(true); }, formPane_));
  }
  top->addSpacing(space::xl);
  top->addWidget(new AppCheckboxField(form_,
                                      {.name = findingsField,
                                       .label = strings::basedOnGraphFindings,
                                       .initialValue = valueOr(findingsField, false).toBool(),
                                       .onChanged =
                                           [this](bool on) {
                                             state_.graphFindings = on;
                                             watcher_.rebuildNow();
                                           },
                                       .readOnly = !changeable},
                                      formPane_));
  top->addStretch(1);
  column->addLayout(top);

  // Built in both cases and shown or hidden by updateFormPane(), so ticking the findings box does
  // not cost a new pane.
  findingsBox_ = new QWidget(formPane_);
  findingsBox_->setObjectName(QStringLiteral("editLibrary.findings"));
  auto* findings = new QVBoxLayout(findingsBox_);
  findings->setContentsMargins(0, 0, 0, 0);
  auto* pickers = new QHBoxLayout;
  AppDropdownField::Items channels;
  for (const auto& [code, name] : channelTable()) channels.append({code, name});
  AppDropdownField::Items imbalances;
  for (const auto& [value, name] : imbalanceTable()) imbalances.append({value, name});
  // Channel and imbalance start from state_ and not from the carried values. Their handlers keep
  // the state up to date, and the selection line and the save read it from there.
  pickers->addWidget(new AppDropdownField(form_,
                                          {.name = channelField,
                                           .items = channels,
                                           .initialValue = state_.channel,
                                           .label = changeable ? strings::chooseChannel : strings::channel,
                                           .width = channelWidth,
                                           .readOnly = !changeable,
                                           .onChanged =
                                               [this](const FieldValue& value) {
                                                 // An emptied field falls back to LU, the same
                                                 // default the fill effect uses; the imbalance below
                                                 // falls back to "low" in the same way.
                                                 state_.channel = textOf(value).value_or(QStringLiteral("LU"));
                                                 watcher_.rebuildNow();
                                               }},
                                          findingsBox_));
  pickers->addWidget(new AppDropdownField(form_,
                                          {.name = imbalanceField,
                                           .items = imbalances,
                                           .initialValue = state_.imbalance,
                                           .label = changeable ? strings::chooseImbalance : strings::imbalance,
                                           .width = imbalanceWidth,
                                           .readOnly = !changeable,
                                           .onChanged =
                                               [this](const FieldValue& value) {
                                                 state_.imbalance = textOf(value).value_or(QStringLiteral("low"));
                                                 watcher_.rebuildNow();
                                               }},
                                          findingsBox_));
  pickers->addStretch(1);
  findings->addLayout(pickers);
  selectionLine_ = AppText::body(QString(), {.fontWeight = 500});
  selectionLine_->setObjectName(QStringLiteral("editLibrary.selection"));
  findings->addWidget(selectionLine_);
  column->addWidget(findingsBox_);

  column->addWidget(AppText::body(strings::attachment, {.fontWeight = 500}));
  // A file just picked is held as content in state_.pendingFile until it is saved, while a stored
  // one is known by its id. The stored id is passed only here, so another stored file needs a new
  // pane to be shown.
  fileArea_ = new FileUploadCanvas(
      FileUploadCanvasOptions{
          .base64 = state_.pendingFile,
          .name = state_.fileName,
          .extension = state_.fileExtension,
          .height = 40,
          .onFileUploaded = [this](const QString& base64, const QString& name,
                                   const QString& extension) { return takeFile(base64, name, extension); },
          .onFileRemoved =
              [this](const QString&, const QString&, const QString&) {
                // Nothing stored is deleted at this point. The picked file is forgotten, and the
                // flag goes along with the next save as the request to remove the attachment.
                state_.pendingFile.reset();
                state_.fileName.reset();
                state_.fileExtension.reset();
                state_.removeAttachment = true;
              },
          .type = UploadCanvasType::singleLine,
          .storedFileId = state_.attachmentId,
          .readOnly = !changeable},
      formPane_);
  fileArea_->setObjectName(QStringLiteral("editLibrary.file"));
  column->addWidget(fileArea_);

  column->addWidget(AppText::body(strings::titleLabel, {.fontWeight = 500}));
  // Both rules are checked by submitForm(): the title has to be there and may have at most 100
  // characters.
  auto* title = new AppTextField(
      form_,
      {.name = titleField,
       .initialValue = textOf(valueOr(titleField, QString())),
       .readOnly = !changeable,
       .height = titleHeight,
       .validator = validators::compose({validators::required(), validators::maxLength(maxTitleLength)})},
      formPane_);
  title->lineEdit()->setPlaceholderText(strings::enterTitle);
  title->lineEdit()->setAccessibleName(strings::titleLabel);
  column->addWidget(title);

  // Names the editor after the item and the mode: item i1 being edited gives
  // "library-editor-i1-true", a new item "library-editor-null-true".
  editorKey_ = QStringLiteral("library-editor-") + state_.selectedItemId.value_or(QStringLiteral("null")) +
               QLatin1Char('-') + (changeable ? QStringLiteral("true") : QStringLiteral("false"));
  // The canvas only borrows the controller. The document stays in controller_ when the pane is
  // replaced, so changing between reading and editing keeps the text.
  editor_ = new quill::QuillCanvas(
      quill::QuillCanvasParams{
          .controller = controller_.get(), .readOnly = !changeable, .selectableWhenReadOnly = true},
      formPane_);
  editor_->setObjectName(editorKey_);
  editor_->editor()->setAccessibleName(strings::description);
  editor_->setMinimumHeight(theme::sizes::library::editorMinHeight);
  column->addWidget(editor_, 1);

  auto* actions = new QHBoxLayout;
  actions->setSpacing(space::m);
  planButtons_ = new QWidget(formPane_);
  planButtons_->setObjectName(QStringLiteral("editLibrary.planButtons"));
  auto* plan = new QHBoxLayout(planButtons_);
  plan->setContentsMargins(0, 0, 0, 0);
  plan->setSpacing(space::m);
  // Both buttons start in their "add" form. updateFormPane() swaps in the "remove" form when the
  // plan already holds the item.
  officeButton_ =
      new AppButton(ButtonType::secondary,
                    {.text = strings::addToOfficeVisit, .onPressed = [this] { togglePlan(true); }}, planButtons_);
  officeButton_->setObjectName(QStringLiteral("editLibrary.office"));
  homeButton_ =
      new AppButton(ButtonType::secondary, {.text = strings::addToHomeCare, .onPressed = [this] { togglePlan(false); }},
                    planButtons_);
  homeButton_->setObjectName(QStringLiteral("editLibrary.home"));
  plan->addWidget(officeButton_);
  plan->addWidget(homeButton_);
  actions->addWidget(planButtons_);
  actions->addStretch(1);
  if (changeable) {
    // A new item has no id yet, so there is nothing to delete and no button for it.
    if (state_.selectedItemId) {
      actions->addWidget(new LibraryIconButton(
          LibraryGlyph::bin, QStringLiteral("editLibrary.deleteItem"), strings::deleteItem,
          [this] { openItemDelete(); }, formPane_));
    }
    auto* cancel = new AppButton(ButtonType::secondary,
                                 {.text = strings::cancel,
                                  .onPressed =
                                      [this] {
                                        state_.removeAttachment = false;
                                        if (state_.creating) state_.creating = false;
                                        else state_.editing = false;
                                        watcher_.rebuildNow();
                                      }},
                                 formPane_);
    cancel->setObjectName(QStringLiteral("editLibrary.cancel"));
    actions->addWidget(cancel);
    auto* save = new AppButton(
        ButtonType::primary,
        {.text = strings::save, .onPressed = [this] { submitForm(); }, .size = QSize(saveWidth, 36)}, formPane_);
    save->setObjectName(QStringLiteral("editLibrary.save"));
    actions->addWidget(save);
  } else if (state_.selectedItemId) {
    auto* edit = new AppButton(ButtonType::primary,
                               {.text = strings::edit,
                                .onPressed =
                                    [this] {
                                      state_.editing = true;
                                      watcher_.rebuildNow();
                                    }},
                               formPane_);
    edit->setObjectName(QStringLiteral("editLibrary.edit"));
    actions->addWidget(edit);
  }
  column->addLayout(actions);
}

// Refreshes what can change while the pane stays: the findings box, the selection line, the
// category's delete button, the file and the plan buttons. togglePlan() also calls it directly to
// show the busy mark.
void EditLibraryScreen::updateFormPane(const QList<Library>& categories) {
  if (!findingsBox_) return;
  findingsBox_->setVisible(state_.graphFindings);
  if (selectionLine_) selectionLine_->setText(selectionLine(state_.channel, state_.imbalance));
  // The default category is not offered for deletion. With no category chosen the name is nullopt,
  // which differs from the default name, so the button stays; openCategoryDelete() then returns
  // without a dialog.
  if (deleteCategoryButton_)
    deleteCategoryButton_->setVisible(chosenCategoryName(categories) != strings::defaultCategory);
  if (fileArea_) fileArea_->setFile(state_.pendingFile, state_.fileName, state_.fileExtension);
  // Only an item with a snapshot can go into the plan from here. The id comes from the loaded item
  // or from the answer to a save, so a new item has no plan buttons until it has been saved.
  const bool planShown = state_.snapshotId.has_value() && !state_.editing && state_.selectedItemId;
  if (planButtons_) planButtons_->setVisible(planShown);
  if (!planShown || !currentPatientId_) return;
  // Read without being watched, which is enough because rebuild() already watches the same plan.
  const auto plan = watcher_.read(providers::currentTreatmentPlanProvider(*currentPatientId_));
  const auto entry = plan.valueOrNull()
                         ? recommendationOf((*plan.valueOrNull())->recommendations, state_.selectedItemId)
                         : std::nullopt;
  // An item that is not in the plan, and a plan that has not loaded, both count as "not added".
  const bool inOffice = entry && entry->treatedInOffice.value_or(false);
  const bool atHome = entry && entry->treatAtHome.value_or(false);
  // Turns a button between "add" and "remove" by putting a new one in its place. The member is
  // passed by reference so that it points to the replacement afterwards. When type and text
  // already fit, the button is kept and only its dimming is set.
  const auto restyle = [&](QPointer<AppButton>& button, bool on, const QString& add, const QString& remove,
                           const QString& name) {
    if (!button) return;
    const ButtonType type = on ? ButtonType::destructive : ButtonType::secondary;
    const QString text = on ? remove : add;
    // shownText() is compared with the text in capitals; comparing with the text as written would
    // find a difference on each pass and replace the button each time.
    if (button->type() != type || button->shownText() != text.toUpper()) {
      auto* parent = button->parentWidget();
      auto* layout = parent->layout();
      const bool office = name == QStringLiteral("editLibrary.office");
      auto* replacement =
          new AppButton(type, {.text = text, .onPressed = [this, office] { togglePlan(office); }}, parent);
      replacement->setObjectName(name);
      // replaceWidget() returns the layout item of the old button, which the caller has to delete.
      // It does not destroy the old button itself.
      delete layout->replaceWidget(button, replacement);
      // The swap may happen while the old button's press is still being handled, so it is hidden
      // now and destroyed later.
      button->hide();
      button->deleteLater();
      button = replacement;
    }
    // Both buttons are dimmed while a plan change is under way, whichever of them was pressed.
    button->setDimmed(state_.planBusy);
  };
  restyle(officeButton_, inOffice, strings::addToOfficeVisit, strings::removeFromOfficeVisit,
          QStringLiteral("editLibrary.office"));
  restyle(homeButton_, atHome, strings::addToHomeCare, strings::removeFromHomeCare, QStringLiteral("editLibrary.home"));
}

// Loads the selected item into the form, or the starting values when nothing is selected. It works
// in two steps: state that shapes the pane is set now, and the field values follow after the next
// frame, because applyFormValues() can reach only fields that exist by then.
void EditLibraryScreen::runFillEffect(const QList<Library>& categories) {
  // Numbers the fills so that a waiting one can tell it has been overtaken. If A and then B are
  // selected before the next frame and get tokens 4 and 5, the callback for A finds 5 and leaves
  // the form to B.
  const int token = ++fillToken_;
  // The call also comes when only the number of categories has changed. The form already belongs
  // to this selection then, and loading again would overwrite what the user has entered.
  if (state_.selectedItemId == state_.lastHandledId) return;
  state_.lastHandledId = state_.selectedItemId;
  state_.editing = false;
  QPointer<EditLibraryScreen> self = this;
  if (!state_.selectedItemId) {
    // While this is set, togglePlan() ignores presses, so the plan cannot be changed for an item
    // whose values are not in the form yet.
    state_.filling = true;
    state_.graphFindings = false;
    // Takes the first category by name that has a name. If there is none, the field is set to no
    // value.
    std::optional<QString> first;
    for (const auto& [id, name] : categoriesByName(categories))
      if (name) {
        first = id;
        break;
      }
    afterFrame(this, [self, token, first] {
      if (!self || token != self->fillToken_) return;
      self->applyFormValues({{categoriesField, first ? QVariant(*first) : QVariant()},
                             {channelField, QStringLiteral("LU")},
                             {imbalanceField, QStringLiteral("low")},
                             {titleField, QString()},
                             {findingsField, false}});
      self->controller_->setDelta(emptyDocument());
      // What belonged to the item shown before is dropped, so a new item does not start with its
      // snapshot or its file.
      self->state_.snapshotId.reset();
      self->state_.fileName.reset();
      self->state_.fileExtension.reset();
      self->state_.attachmentId.reset();
      self->state_.pendingFile.reset();
      self->state_.filling = false;
      // The selection and the mode may be the same as when the pane was built, which would leave
      // the key unchanged. Clearing it forces a new pane, and that is how the file area learns
      // which stored file to show.
      self->formKey_.clear();
      self->watcher_.rebuildNow();
    });
    return;
  }
  // A removal asked for on the item shown before must not go along with a save of this one.
  state_.removeAttachment = false;
  const LibraryItem* found = findItem(categories, state_.selectedItemId);
  if (!found) return;
  // Copied because the callback runs after this call, when the list that found points into may
  // have been replaced.
  const LibraryItem item = *found;
  state_.filling = true;
  state_.channel = item.channel.value_or(QStringLiteral("LU"));
  state_.imbalance = item.imbalance.value_or(QStringLiteral("low"));
  // The presence of an imbalance decides whether the item counts as based on graph findings; a
  // channel alone does not. saveItem() keeps to this by sending no imbalance when the box is off.
  state_.graphFindings = item.imbalance.has_value();
  state_.snapshotId = item.latestSnapshotUuid;
  afterFrame(this, [self, token, item] {
    if (!self || token != self->fillToken_) return;
    // A missing text becomes an invalid variant, which textOf() turns back into nullopt; an empty
    // string would count as a value.
    const auto value = [](const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); };
    self->applyFormValues({{categoriesField, value(item.libraryUuid)},
                           {channelField, value(item.channel)},
                           {imbalanceField, value(item.imbalance)},
                           {titleField, value(item.title)},
                           {findingsField, item.imbalance.has_value()}});
    self->loadDescription(item.description);
    self->state_.fileName = item.attachmentFilename;
    self->state_.fileExtension = item.attachmentExtension;
    self->state_.attachmentId = item.attachmentUuid;
    self->state_.pendingFile.reset();
    self->state_.filling = false;
    self->formKey_.clear();
    self->watcher_.rebuildNow();
  });
}

// Accepts what is stored in several forms. A JSON array with content is used as the document. Text
// that does not parse, such as a plain "Drink warm", becomes one insert of that text with a
// newline after it. A missing description, an empty array or JSON of another kind leaves the empty
// document.
void EditLibraryScreen::loadDescription(const std::optional<QString>& stored) {
  Json document = emptyDocument();
  if (stored) {
    try {
      Json parsed = Json::parse(repairedDescription(*stored).toStdString());
      if (parsed.is_array() && !parsed.empty()) document = std::move(parsed);
    } catch (const std::exception&) {
      // Plain text is an expected case and not an error, so nothing is reported; the stored text
      // goes in as it is, before any repair.
      document = Json::array({Json{{"insert", stored->toStdString() + "\n"}}});
    }
  }
  controller_->setDelta(document);
  // The earlier selection may lie past the end of the new document, so the cursor goes back to the
  // start.
  controller_->setSelection(quill::QuillSelection{0, 0});
}

// Sets the fields through change(), as a choice by the user would be. A name for which the form
// has no field at this time is passed over.
void EditLibraryScreen::applyFormValues(const QVariantMap& values) {
  for (auto it = values.begin(); it != values.end(); ++it)
    if (FormFieldState* field = form_->field(it.key())) field->change(it.value());
}

// A file that fails the size check leaves the state alone, so a file picked earlier is still
// there. The returned value tells the upload area whether the file was taken.
bool EditLibraryScreen::takeFile(const QString& base64, const QString& name, const QString& extension) {
  if (!checkUploadSize(context_.ui.alerts, base64)) return false;
  state_.pendingFile = base64;
  state_.fileName = name;
  state_.fileExtension = extension;
  return true;
}

// Stops at the first failed validation, before anything is sent. The task gets the values, the
// description and the state as copies, so what the user changes while the save is running does not
// alter the request.
void EditLibraryScreen::submitForm() {
  if (!form_->saveAndValidate()) return;
  spawn(saveTask(this, context_, form_->values(), QString::fromStdString(controller_->delta().dump()), state_));
}

namespace {

// Makes the request and stores its answer in out. The list is shared with saveTask() because
// externalValidation() itself reports only success or failure; if the request throws, out stays
// empty.
QCoro::Task<> saveItem(state::ProviderContainer* container, QVariantMap values, QString description,
                       EditLibraryScreenState state, std::shared_ptr<QStringList> out) {
  // Channel and imbalance are sent only for an item based on graph findings. state still holds
  // both while the box is off, so they have to be left out here.
  const bool findings = state.graphFindings;
  auto request =
      container->notifier(providers::libraryCategoriesProvider)
          .saveItem(state.pendingFile, findings ? std::optional(state.channel) : std::nullopt, description,
                    state.fileExtension, state.fileName, findings ? std::optional(state.imbalance) : std::nullopt,
                    values.value(QStringLiteral("categories")).toString(), state.selectedItemId, state.removeAttachment,
                    textOf(values.value(QStringLiteral("title"))));
  *out = co_await std::move(request);
}

}  // namespace

// The screen may be closed while the save is running. The task therefore works on its own copies
// and tests self again after the wait, before it touches any member.
QCoro::Task<> EditLibraryScreen::saveTask(QPointer<EditLibraryScreen> self, ScreenContext context, QVariantMap values,
                                          QString description, EditLibraryScreenState state) {
  // The answer as it is used below: the item's id at position 0 and the id of its snapshot at
  // position 1.
  auto out = std::make_shared<QStringList>();
  // Lives in the coroutine's frame, so the pointer handed to externalValidation() stays valid over
  // the wait.
  FormFieldErrors errors(self ? self->form_ : nullptr);
  state::ProviderContainer* container = context.container;
  // A new item's file is sent only when all of it is there.
  if (!state.pendingFile) {
    // Name and extension may still describe the file that is already stored; without new content
    // they are not sent.
    state.fileName.reset();
    state.fileExtension.reset();
  }
  auto run = providers::externalValidation(
      context.ui, &errors,
      [container, values, description, state, out] { return saveItem(container, values, description, state, out); },
      {.persistDialogError = true});
  const bool ok = co_await std::move(run);
  // After a failure nothing in the state is changed: the form stays open with the user's entries,
  // and the save can be pressed again.
  if (!ok || !self) co_return;
  // QStringList::value() gives an empty string for a position past the end, so a shorter answer
  // clears the id as well, and the plan buttons are hidden.
  self->state_.snapshotId = out->value(1).isEmpty() ? std::nullopt : std::optional(out->value(1));
  self->state_.removeAttachment = false;
  // The file is stored now: later saves do not send it again; its record comes with the reload.
  self->state_.pendingFile.reset();
  self->takeFileFromReload_ = true;
  if (context.ui.toasts) context.ui.toasts->showTips(strings::saved, toastSeconds);
  if (!out->value(0).isEmpty()) {
    self->state_.selectedItemId = out->value(0);
    // The form shows what was saved: the new selection needs no fill.
    self->state_.lastHandledId = self->state_.selectedItemId;
  }
  // Both modes end together, because the same task serves new and edited items; the form is then
  // shown for reading.
  self->state_.creating = false;
  self->state_.editing = false;
  self->watcher_.rebuildNow();
}

// Asks for the opposite of what the plan holds now. If the item is already marked for the office
// visit, a press on that button sends false; an item that is not in the plan counts as false, so
// the first press sends true. The other flag goes as nullopt.
void EditLibraryScreen::togglePlan(bool office) {
  if (state_.filling || !state_.selectedItemId || !currentPatientId_) return;
  const auto plan = watcher_.read(providers::currentTreatmentPlanProvider(*currentPatientId_));
  const auto entry = plan.valueOrNull()
                         ? recommendationOf((*plan.valueOrNull())->recommendations, state_.selectedItemId)
                         : std::nullopt;
  // Shown at once through updateFormPane(), without waiting for a full pass; planTask() takes the
  // mark away again.
  state_.planBusy = true;
  updateFormPane({});
  if (office)
    spawn(planTask(this, context_.container, *currentPatientId_, *state_.selectedItemId, std::nullopt,
                   !(entry && entry->treatedInOffice.value_or(false))));
  else
    spawn(planTask(this, context_.container, *currentPatientId_, *state_.selectedItemId,
                   !(entry && entry->treatAtHome.value_or(false)), std::nullopt));
}

// Static for the same reason as saveTask(): a plan change that has been sent goes on after the
// screen is closed, and only the callback needs the screen, which it tests for.
QCoro::Task<> EditLibraryScreen::planTask(QPointer<EditLibraryScreen> self, state::ProviderContainer* container,
                                          QString patientId, QString itemId, std::optional<bool> atHome,
                                          std::optional<bool> inOffice) {
  // The busy mark goes whatever the answer.
  return togglePlanEntry(container, std::move(patientId), std::move(itemId), atHome, inOffice, [self](bool) {
    if (!self) return;
    self->state_.planBusy = false;
    self->watcher_.rebuildNow();
  });
}

// Nullopt covers two cases: the field holds no category of the list, or the chosen category has no
// name.
std::optional<QString> EditLibraryScreen::chosenCategoryName(const QList<Library>& categories) const {
  const qsizetype at = chosenCategoryPosition(categories);
  return at >= 0 ? categories[at].name : std::nullopt;
}

// Turns the id in the field into a position in the given list. The result is -1 when the field is
// empty or its id is not in that list, so it has to be checked before it is used as an index.
qsizetype EditLibraryScreen::chosenCategoryPosition(const QList<Library>& categories) const {
  const std::optional<QString> id = textOf(form_->value(categoriesField));
  for (qsizetype i = 0; i < categories.size(); ++i)
    if (id && categories[i].id == id) return i;
  return -1;
}

// Does nothing when the form has no category field, which can be so when the delayed call from
// openCategoryForm() arrives.
void EditLibraryScreen::setCategoryField(const QString& id) {
  if (FormFieldState* field = form_->field(categoriesField)) field->change(id);
}

// Serves both adding and renaming. Adding needs no chosen category and opens the dialog without
// position and name; renaming passes both for the category in the field.
void EditLibraryScreen::openCategoryForm(bool add) {
  const auto categories = watcher_.read(providers::libraryCategoriesProvider);
  const QList<Library> list = categories.valueOrNull() ? *categories.valueOrNull() : QList<Library>();
  const qsizetype at = chosenCategoryPosition(list);
  // Nothing to rename while the field holds no category of the list.
  if (!add && at < 0) return;
  QPointer<EditLibraryScreen> self = this;
  const auto wait = add ? createdWait : renamedWait;
  // Called by the dialog, possibly after this screen is gone, hence the guarded pointer. The wait
  // is copied in because this function has returned by then.
  auto onSaved = [self, wait](const QString& id) {
    if (!self) return;
    // The timer's id is kept so that the destructor can cancel it. The callback tests self once
    // more, since time passes between the save and the timer.
    self->timers_.append(clock().schedule(wait, self, [self, id] {
      if (self) self->setCategoryField(id);
    }));
  };
  openLibraryDialog(context_,
                    add ? new LibrarySectionFormPopover(context_, std::nullopt, std::nullopt, onSaved)
                        : new LibrarySectionFormPopover(context_, at, list[at].name.value_or(QString()), onSaved));
}

void EditLibraryScreen::openCategoryDelete() {
  const auto categories = watcher_.read(providers::libraryCategoriesProvider);
  const QList<Library> list = categories.valueOrNull() ? *categories.valueOrNull() : QList<Library>();
  const qsizetype at = chosenCategoryPosition(list);
  // No dialog without a category to delete; the check also keeps list[at] below within range.
  if (at < 0) return;
  openLibraryDialog(context_, new LibrarySectionDeletePopover(context_, at, list[at].name.value_or(QString())));
}

void EditLibraryScreen::openItemDelete() {
  if (!state_.selectedItemId) return;
  const auto categories = watcher_.read(providers::libraryCategoriesProvider);
  // The next item is chosen from the list as it is shown now.
  const QList<Library> before = categories.valueOrNull() ? *categories.valueOrNull() : QList<Library>();
  // Copied now, because the selection may have changed by the time the dialog reports the
  // deletion.
  const QString id = *state_.selectedItemId;
  QPointer<EditLibraryScreen> self = this;
  openLibraryDialog(context_,
                    new LibraryItemDeletePopover(context_, id, form_->value(titleField).toString(), [self, before, id] {
                      if (self) self->select(nextSelectionAfterDelete(before, id));
                    }));
}

// While a new item is being made, going back only gives that up and returns to the list. The page
// itself is left on the next call.
void EditLibraryScreen::goBack() {
  if (state_.creating) {
    state_.creating = false;
    watcher_.rebuildNow();
    return;
  }
  providers::Navigator* navigator = context_.ui.navigator;
  // When pop() returns false there is no earlier page to go back to, and the office visit is
  // opened instead.
  if (navigator && !navigator->pop()) navigator->goNamed(routes::officeVisit);
  context_.container->notifier(providers::currentSectionProvider).set(strings::patientRecords);
  // Set from the constructor's reopenPopover argument. It comes last, so the treatment plan is
  // pushed on top of the page that was returned to.
  if (state_.reopenDrawer) reopenPopover();
}

void EditLibraryScreen::reopenPopover() {
  if (context_.ui.navigator)
    context_.ui.navigator->pushNamed(routes::treatmentPlan, {{QStringLiteral("tab"), strings::customTreatmentsTab}});
}

}  // namespace vx::views::library
