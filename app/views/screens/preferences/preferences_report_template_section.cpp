/*
 * Edits the clinic's report templates: a header to choose, rename, delete, create and save, and
 * below it a form beside a live preview. rebuild() runs when a watched provider changes and waits
 * for the data; the first time it leaves the choice of template to firstDisplay(), later it
 * refreshes the controller and renders. The controller holds the templates, the selection, the
 * flags and the cover, while the form holds the field values, and applyFill() copies a template
 * into both. Saving runs through saveCurrent(), after which the form is refilled or another
 * template is opened. Creating and deleting set reloadRequested_ and call rebuild(), which then
 * selects again through reload().
 */
#include "views/screens/preferences/preferences_report_template_section.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "providers/database_preferences_provider.h"
#include "providers/external_validation.h"
#include "providers/last_opened_report_template_provider.h"
#include "providers/local_boolean_preference_provider.h"
#include "providers/multiple_attachments_provider.h"
#include "providers/report_templates_provider.h"
#include "providers/route_names.h"
#include "state/provider_error.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/router/app_router.h"
#include "views/screens/preferences/parts/preference_icon_button.h"
#include "views/shared/text/preference_section_title.h"
#include "views/screens/preferences/parts/report_templates/preference_report_template_section_delete.h"
#include "views/screens/preferences/parts/report_templates/preference_report_template_section_template_name.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/screens/reports/report_template_preview.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_checkbox_field.h"
#include "views/shared/forms/app_dropdown_field.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/validators.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toasts.h"

namespace vx::views {
namespace ps = preferences_strings;
namespace rt = report_template;

namespace {

// rebuild() watches the attachments under this key and renderCovers() reads them under the same
// one. With different keys, a change to the covers would not reach the drop-down.
const QString coverFlag = QStringLiteral("report cover page");
const QString eamFlagKey = QStringLiteral("preference_eam_enabled");

// The rounded box the body shows while the clinic has no template of its own.
class EmptyTemplatesBox : public QWidget {
public:
  explicit EmptyTemplatesBox(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(theme::space::xxl, theme::space::xxl, theme::space::xxl, theme::space::xxl);
    auto* text = AppText::body(ps::noCustomTemplates, {.textAlign = Qt::AlignCenter}, this);
    text->setObjectName(QStringLiteral("reportTemplateSection.emptyText"));
    column->addWidget(text);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A one pixel pen is centred on its path, so the box is inset by half a pixel to keep the
    // outline inside the widget. With a width of 100 the path runs from 0.5 to 99.5 and the line
    // covers 0 to 100.
    p.setPen(QPen(lightGreyColor, 1));
    p.setBrush(backgroundLightGreyColor);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  }
};

// The "templateId" of the panel's route: the topmost "preferences" page of the stack.
std::optional<QString> routeTemplateId(const ScreenContext& context) {
  if (!context.router) return std::nullopt;
  const auto& stack = context.router->stack();
  // Searching from the top passes over pages that were opened above the panel. The first match
  // ends the search, even if its query has no template id.
  for (auto it = stack.crbegin(); it != stack.crend(); ++it)
    if (it->route && it->route->name == routes::preferences)
      return queryValue(it->location.query, ps::openingTemplateId);
  return std::nullopt;
}

// Takes copies, so the save does not depend on the section or its form still existing while it
// runs.
QCoro::Task<> saveContent(ScreenContext context, QVariantMap form, std::optional<QString> templateId) {
  auto saving = context.container->notifier(providers::reportTemplatesProvider).saveContent(form, templateId);
  co_await saving;
}

AppText* heading(const QString& text, QWidget* parent) {
  auto* title = AppText::body(text, {.fontWeight = 600}, parent);
  title->setObjectName(QStringLiteral("reportTemplateSection.heading"));
  return title;
}

}  // namespace

PreferencesReportTemplateSection::PreferencesReportTemplateSection(const ScreenContext& context, QWidget* parent)
    : PreferencesSection(context, parent),
      openingId_(routeTemplateId(context)),
      form_(new AppForm(this)),
      newTemplateName_(ps::newTemplate),
      changedRequest_(this, [this] { formEdited(); }),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  auto* column = sectionColumn(this);
  main_ = new StateSlot(this);
  main_->setObjectName(QStringLiteral("reportTemplateSection.main"));
  column->addWidget(main_, 1);
  // A field change only requests the check. formEdited() compares the whole form, so it does not
  // matter which field changed.
  connect(form_, &AppForm::fieldChanged, this, [this] { changedRequest_.request(); });
  // rebuild() shows its states in main_, so the first run has to wait until the slot exists.
  watcher_.rebuildNow();
}

PreferencesReportTemplateSection::~PreferencesReportTemplateSection() = default;

void PreferencesReportTemplateSection::rebuild() {
  // The four providers are watched before any early return, so a change to one of them runs this
  // method again even while another is still loading. The covers are watched only for that effect;
  // renderCovers() reads their value.
  const auto templates = watcher_.watch(providers::reportTemplatesProvider);
  const auto prefs = watcher_.watch(providers::databasePreferencesProvider);
  const auto eam = watcher_.watch(providers::localBooleanPreferenceProvider(eamFlagKey));
  watcher_.watch(providers::multipleAttachmentsProvider(coverFlag));
  const auto spinner = [] {
    auto* indicator = new LoadIndicator;
    indicator->setObjectName(QStringLiteral("reportTemplateSection.loading"));
    return indicator;
  };
  // A false result means that the slot is showing loading or an error in place of the editor, so
  // nothing below may use the data.
  if (!main_->showAsyncState(context_, templates,
                             {.name = QStringLiteral("templates"),
                              .loading = spinner,
                              .error = [](const std::exception_ptr& error) -> QWidget* {
                                auto* text =
                                    AppText::body(ps::errorPrefix + state::errorText(state::unwrapProviderError(error)),
                                                  {.color = errorColor, .textAlign = Qt::AlignCenter});
                                text->setObjectName(QStringLiteral("reportTemplateSection.error"));
                                return text;
                              }}))
    return;
  if (!main_->showAsyncState(context_, prefs, {.name = QStringLiteral("preferences")})) return;
  // The flag's value is not used here; the editor only waits until it is available.
  if (!main_->showAsyncState(context_, eam, {.name = QStringLiteral("eam")})) return;
  main_->showData([this] { return buildEditor(); });
  // The dereference relies on the check of templates above having passed.
  const QList<ReportPreset>& list = *templates.valueOrNull();
  // The first pass only schedules firstDisplay(). If a provider changes before that frame, the
  // next pass does render, but displayed_ is still false and renderBody() keeps both the empty box
  // and the columns hidden.
  if (!firstShown_) {
    firstShown_ = true;
    afterFrame(this, [this] { firstDisplay(); });
    return;
  }
  controller_.refresh(list);
  // The request stays set when an earlier rebuild stopped at a loading or error state, so the new
  // selection is made as soon as the data is there. It comes before render(), which draws the
  // selection.
  if (reloadRequested_) reload();
  render();
}

QWidget* PreferencesReportTemplateSection::buildEditor() {
  auto* editor = new QWidget;
  editor->setObjectName(QStringLiteral("reportTemplateSection.editor"));
  auto* column = new QVBoxLayout(editor);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::space::m);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(theme::space::s, 0, theme::space::s, 0);
  header->setSpacing(theme::space::ml);
  templateCell_ = new QHBoxLayout;
  templateCell_->setContentsMargins(0, 0, 0, 0);
  templates_ =
      new AppDropdownField(form_,
                           {.name = rt::templateField,
                            .label = ps::templateLabel,
                            .width = templateWidth,
                            .onChanged =
                                [this](const FieldValue& value) {
                                  // renderHeader() and applyFill() also change this field. Without
                                  // the flag their changes would be taken for a choice by the user
                                  // and could raise the unsaved changes alert.
                                  if (patching_) return;
                                  // The value is the position among the custom templates, not a
                                  // template id. No value becomes an empty entry, which
                                  // chooseEntry() ignores.
                                  chooseEntry(value.isValid() ? std::optional<int>(value.toInt()) : std::nullopt);
                                }},
                           editor);
  templates_->setObjectName(QStringLiteral("reportTemplateSection.template"));
  templates_->button()->setObjectName(QStringLiteral("reportTemplateSection.templateButton"));
  templates_->button()->setAccessibleName(ps::templateLabel);
  // Maximum keeps the drop-down from growing past its preferred width, which leaves the spare room
  // to the stretch before the save column.
  templates_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  templateCell_->addWidget(templates_);
  header->addLayout(templateCell_);

  edit_ = new PreferenceIconButton(PreferenceGlyph::edit, 18, secondaryColor, ps::renameTemplate, editor);
  edit_->setObjectName(QStringLiteral("reportTemplateSection.edit"));
  connect(edit_, &QAbstractButton::clicked, this, [this] { renameTemplate(); });
  header->addWidget(edit_, 0, Qt::AlignVCenter);
  delete_ = new PreferenceIconButton(PreferenceGlyph::trash, 18, errorColor, ps::deleteTemplate, editor);
  delete_->setObjectName(QStringLiteral("reportTemplateSection.delete"));
  connect(delete_, &QAbstractButton::clicked, this, [this] { deleteTemplate(); });
  header->addWidget(delete_, 0, Qt::AlignVCenter);
  auto* create = new AppButton(ButtonType::secondary,
                               {.text = ps::createNew,
                                .onPressed = [this] { createNewTemplateDialog(); },
                                .icon = new PreferenceGlyphIcon(PreferenceGlyph::add, 14, primaryColor)},
                               editor);
  create->setObjectName(QStringLiteral("reportTemplateSection.create"));
  create->setAccessibleName(ps::createNew);
  header->addWidget(create, 0, Qt::AlignVCenter);
  header->addStretch();

  saveColumn_ = new QWidget(editor);
  auto* saveLayout = new QVBoxLayout(saveColumn_);
  saveLayout->setContentsMargins(0, 0, 0, 0);
  saveLayout->setSpacing(theme::space::xxs);
  caption_ = AppText::caption(QString(), {.textAlign = Qt::AlignCenter}, saveColumn_);
  caption_->setObjectName(QStringLiteral("reportTemplateSection.unsaved"));
  // The fixed width keeps the save column from changing size when the caption's text comes and
  // goes.
  caption_->setFixedWidth(captionWidth);
  saveLayout->addWidget(caption_, 0, Qt::AlignHCenter);
  auto* save = new AppButton(ButtonType::primary, {.text = ps::save, .onPressed = [this] { submit(); }}, saveColumn_);
  save->setObjectName(QStringLiteral("reportTemplateSection.save"));
  save->setAccessibleName(ps::save);
  saveLayout->addWidget(save, 0, Qt::AlignHCenter);
  header->addWidget(saveColumn_, 0, Qt::AlignVCenter);
  column->addLayout(header);
  column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::normal, editor));

  emptyBox_ = new EmptyTemplatesBox(editor);
  emptyBox_->setObjectName(QStringLiteral("reportTemplateSection.empty"));
  column->addWidget(emptyBox_);

  columns_ = new QWidget(editor);
  columns_->setObjectName(QStringLiteral("reportTemplateSection.columns"));
  columnsRow_ = new QHBoxLayout(columns_);
  columnsRow_->setContentsMargins(0, 0, 0, 0);
  columnsRow_->setSpacing(columnGap);
  formColumn_ = new QScrollArea(columns_);
  formColumn_->setObjectName(QStringLiteral("reportTemplateSection.formColumn"));
  formColumn_->setFrameShape(QFrame::NoFrame);
  formColumn_->setWidgetResizable(true);
  formColumn_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  formColumn_->setWidget(buildFormColumn());
  // Stretch factors of 4 and 6 share the width left after the gap: of 1000 pixels the form gets
  // about 400 and the preview about 600, as long as their minimum sizes allow it.
  columnsRow_->addWidget(formColumn_, 4);
  previewHolder_ = new QWidget(columns_);
  previewHolder_->setObjectName(QStringLiteral("reportTemplateSection.previewHolder"));
  auto* previewLayout = new QVBoxLayout(previewHolder_);
  previewLayout->setContentsMargins(0, 0, 0, 0);
  columnsRow_->addWidget(previewHolder_, 6, Qt::AlignTop);
  column->addWidget(columns_);
  column->addStretch();

  // Both start hidden; renderBody() decides which one is shown once the first template has been
  // chosen.
  emptyBox_->hide();
  columns_->hide();
  // The preview's height and the cover drop-down's width are shares of the window's size, which no
  // layout here provides, so the section listens for the window's resizes.
  if (QWidget* top = window(); top && top != watchedWindow_) {
    watchedWindow_ = top;
    top->installEventFilter(this);
  }
  return editor;
}

QWidget* PreferencesReportTemplateSection::buildFormColumn() {
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("reportTemplateSection.form"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(theme::space::s, 0, theme::space::s, theme::space::m);
  column->setSpacing(theme::space::sPlus);
  column->addWidget(heading(ps::coverPageHeading, content));
  // Only holds the place under the heading. renderCovers() puts the drop-down in when the covers
  // have loaded.
  coverSlot_ = new StateSlot(content);
  coverSlot_->setObjectName(QStringLiteral("reportTemplateSection.coverSlot"));
  column->addWidget(coverSlot_);
  column->addSpacing(theme::space::sPlus);
  column->addWidget(heading(ps::templateContents, content));

  // Builds the box for one content flag. Each field named in a flag group needs an entry in
  // contentFlags(), because the entry found is dereferenced for its label.
  const auto checkbox = [this](const QString& field, QWidget* parent) {
    const auto& flags = rt::contentFlags();
    const auto it =
        std::find_if(flags.begin(), flags.end(), [&](const rt::ContentFlag& f) { return f.field == field; });
    auto* box = new AppCheckboxField(form_,
                                     {.name = field,
                                      .label = it->label,
                                      .initialValue = controller_.flag(field),
                                      .onChanged =
                                          [this, field](bool on) {
                                            // The flag goes to the controller first, since
                                            // updatePreview() takes the template to draw from
                                            // there and not from the form.
                                            controller_.setFlag(field, on);
                                            updatePreview();
                                          },
                                      .type = CheckboxType::gray},
                                     parent);
    box->setObjectName(QStringLiteral("reportTemplateSection.flag.") + field);
    return box;
  };
  const auto list = [&](const QStringList& fields, const QString& title, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(theme::space::xxs);
    if (!title.isEmpty()) layout->addWidget(AppText::caption(title, {.fontWeight = 600}, holder));
    for (const QString& field : fields) layout->addWidget(checkbox(field, holder));
    // Keeps a shorter list at the top when it stands beside a longer one.
    layout->addStretch();
    return holder;
  };
  for (const rt::FlagGroup& group : rt::flagGroups()) {
    column->addWidget(heading(group.heading, content));
    // A group without a second list takes the full width; otherwise the two lists share the row
    // equally.
    if (group.second.isEmpty()) {
      column->addWidget(list(group.first, group.firstHeading, content));
      continue;
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(theme::space::ml);
    row->addWidget(list(group.first, group.firstHeading, content), 1);
    row->addWidget(list(group.second, group.secondHeading, content), 1);
    column->addLayout(row);
  }
  column->addStretch();
  return content;
}

// The caption comes last because it compares the form's values, and the header and cover steps can
// change fields or add them.
void PreferencesReportTemplateSection::render() {
  renderHeader();
  renderBody();
  renderCovers();
  renderCaption();
}

// Brings the header in line with the loaded templates and the controller's selection. Callers also
// use it to put the drop-down back after a choice that has not been, or will not be, carried out.
void PreferencesReportTemplateSection::renderHeader() {
  if (!templates_) return;
  const auto loaded = context_.container->read(providers::reportTemplatesProvider);
  // True only for a loaded list that is empty, so loading does not count as having no templates.
  // This decides between the drop-down and the name field, while the buttons further down follow
  // the controller's customEmpty().
  const bool noTemplates = loaded.valueOrNull() && loaded.valueOrNull()->isEmpty();
  AppDropdownField::Items items;
  const QList<ReportPreset> custom = controller_.customTemplates();
  // The position serves as the value: the third custom template has the value 2, which is what
  // chooseEntry() receives and what selectedEntry() is compared with.
  for (int i = 0; i < custom.size(); ++i) items.append({i, rt::entryLabel(custom[i], i)});
  templates_->setItems(items);
  if (FormFieldState* field = form_->field(rt::templateField)) {
    const QVariant wanted = custom.isEmpty() ? QVariant() : QVariant(controller_.selectedEntry());
    if (field->value() != wanted) {
      // Marks the change as the section's own, so the handler of the drop-down does not pass it on
      // to chooseEntry().
      patching_ = true;
      field->change(wanted);
      patching_ = false;
    }
  }
  templates_->setVisible(!noTemplates);
  if (noTemplates && !nameField_) {
    // Starts with newTemplateName_, which follows the typing, so a name already entered returns if
    // the field is removed and built again.
    nameField_ = new AppTextField(form_,
                                  {.name = rt::nameField,
                                   .initialValue = newTemplateName_,
                                   .label = ps::templateNameLabel,
                                   .labelText = ps::newTemplate,
                                   .width = templateWidth,
                                   .validator = validators::required(),
                                   .onChanged = [this](const QString& text) { newTemplateName_ = text; }},
                                  templates_->parentWidget());
    nameField_->setObjectName(QStringLiteral("reportTemplateSection.name"));
    nameField_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    templateCell_->addWidget(nameField_);
  } else if (!noTemplates && nameField_) {
    delete nameField_;
  }
  const bool hasCustom = !controller_.customEmpty();
  edit_->setVisible(hasCustom);
  delete_->setVisible(hasCustom);
  saveColumn_->setVisible(hasCustom);
}

// Shows the empty box, the columns or neither. Before the first display neither shows. After that,
// no custom templates means the box, and custom templates mean the columns, except while a new
// template is being created, when both stay hidden.
void PreferencesReportTemplateSection::renderBody() {
  if (!columns_) return;
  const bool hasCustom = !controller_.customEmpty();
  emptyBox_->setVisible(displayed_ && !hasCustom);
  const bool showColumns = displayed_ && hasCustom && !creating_;
  columns_->setVisible(showColumns);
  // The preview is built the first time the columns show and takes its template, cover and
  // expanded state at that moment. Later changes reach it through updatePreview() and
  // toggleExpanded().
  if (showColumns && !preview_) {
    QPointer<PreferencesReportTemplateSection> self(this);
    preview_ = new reports::ReportTemplatePreview(
        context_, controller_.previewTemplate(), controller_.cover(), expanded_,
        [self] {
          if (self) self->toggleExpanded();
        },
        previewHolder_);
    preview_->setObjectName(QStringLiteral("reportTemplateSection.preview"));
    previewHolder_->layout()->addWidget(preview_);
    fitToWindow();
  }
  // The expanded preview takes the form's place. The gap goes as well, so that the preview starts
  // at the left edge.
  formColumn_->setVisible(!expanded_);
  columnsRow_->setSpacing(expanded_ ? 0 : columnGap);
}

// Fills the cover drop-down from the loaded attachments. The drop-down is created once the covers
// are available and afterwards only gets new items, which keeps its place in the form.
void PreferencesReportTemplateSection::renderCovers() {
  if (!coverSlot_) return;
  const auto covers = context_.container->read(providers::multipleAttachmentsProvider(coverFlag));
  if (!coverSlot_->showAsyncState(context_, covers,
                                  {.loading = [] { return new LoadIndicator; }, .reloadOverError = true}))
    return;
  // The empty text stands for no cover, so the "no cover" entry has a valid value of its own.
  // Attachments without an id are left out, because the id is the value of an entry.
  AppDropdownField::Items items{{QString(), ps::noCover}};
  for (const Attachment& cover : *covers.valueOrNull())
    if (cover.id) items.append({*cover.id, rt::coverLabel(cover)});
  if (!covers_) {
    // The starting value comes from the controller, which may have been given its template before
    // this field existed.
    const auto& chosen = controller_.cover();
    covers_ = new AppDropdownField(
        form_, {.name = rt::coverField,
                .items = items,
                .initialValue = chosen && chosen->id ? QVariant(*chosen->id) : QVariant(QString()),
                .onChanged = [this](const FieldValue& value) {
                  const QString id = value.toString();
                  std::optional<Attachment> cover;
                  // The covers are read again on each choice, because the items can be replaced
                  // after this handler was made. An id that is not in the list leaves the cover
                  // unset, the same as choosing no cover.
                  const auto loaded = context_.container->read(providers::multipleAttachmentsProvider(coverFlag));
                  if (!id.isEmpty() && loaded.valueOrNull())
                    for (const Attachment& a : *loaded.valueOrNull())
                      if (a.id == id) cover = a;
                  controller_.setCover(cover);
                  updatePreview();
                }});
    covers_->setObjectName(QStringLiteral("reportTemplateSection.cover"));
    covers_->button()->setObjectName(QStringLiteral("reportTemplateSection.coverButton"));
    covers_->button()->setAccessibleName(ps::coverPageHeading);
    coverSlot_->setDataWidget(covers_);
    fitToWindow();
  } else {
    covers_->setItems(items);
  }
  coverSlot_->showData();
}

// Compares the form with the controller afresh instead of reading unsaved_, so the text follows
// the field values themselves.
void PreferencesReportTemplateSection::renderCaption() {
  if (caption_) caption_->setText(controller_.formChanged(form_->values()) ? ps::unsavedChanges : QString());
}

// Sizes whichever of the two widgets exists. They are created at different times, so each creation
// calls this as well as each resize of the window.
void PreferencesReportTemplateSection::fitToWindow() {
  const QWidget* top = window();
  if (!top) return;
  if (preview_) preview_->setFixedHeight(int(top->height() * previewHeightShare));
  if (covers_) covers_->box()->setFixedWidth(int(top->width() * coverWidthShare));
}

bool PreferencesReportTemplateSection::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && event->type() == QEvent::Resize) fitToWindow();
  // The event is passed on to the base class rather than consumed, so the window still handles its
  // own resize.
  return PreferencesSection::eventFilter(watched, event);
}

// Chooses the template to open with, one frame after the editor was first requested. The index
// maps are set up from the loaded list before a template is looked up by id.
void PreferencesReportTemplateSection::firstDisplay() {
  const auto loaded = context_.container->read(providers::reportTemplatesProvider);
  const QList<ReportPreset> list = loaded.valueOrNull() ? *loaded.valueOrNull() : QList<ReportPreset>();
  controller_.initIndexMaps(list);
  // The id from the route may name a template that is not in the list; such an id is treated as if
  // none had been given.
  const bool known =
      openingId_ && std::any_of(list.begin(), list.end(), [&](const ReportPreset& p) { return p.id == openingId_; });
  // The route can ask for a new template instead of naming one. creating_ is set at once so that
  // the columns do not appear during the delay before the dialog opens.
  if (openingId_ == ps::openingCreate) {
    controller_.setCurrentIndexFromTemplateId(std::nullopt);
    creating_ = true;
    QPointer<PreferencesReportTemplateSection> self(this);
    vx::clock().schedule(createDialogDelay, this, [self] {
      if (self) self->createNewTemplateDialog();
    });
  } else if (known) {
    controller_.setCurrentIndexFromTemplateId(openingId_);
    if (const ReportPreset* opened = controller_.currentTemplate()) reportOpenTemplate(*opened);
  } else {
    controller_.setCurrentIndexFromTemplateId(std::nullopt);
  }
  // Set before render(), since renderBody() shows nothing until then. The form is filled directly
  // instead of through fillForm(), because this method already runs after a frame.
  displayed_ = true;
  if (const ReportPreset* current = controller_.currentTemplate()) applyFill(*current);
  render();
}

QCoro::Task<> PreferencesReportTemplateSection::apply() {
  // Before the first display no template has been put into the form, so there is nothing to save
  // and the task ends at once. The lambda captures nothing, so its coroutine does not depend on
  // the lambda object, which is gone by the time the task is awaited.
  if (!displayed_) return []() -> QCoro::Task<> { co_return; }();
  return submitForm(QPointer<PreferencesReportTemplateSection>(this));
}

// Selects again after a template was created or deleted. With a pending id the template of that id
// is shown; without one, as after a deletion, it is the first custom template. If there is none to
// show, the form is left as it is.
void PreferencesReportTemplateSection::reload() {
  reloadRequested_ = false;
  setUnsaved(false);
  const auto loaded = context_.container->read(providers::reportTemplatesProvider);
  controller_.initIndexMaps(loaded.valueOrNull() ? *loaded.valueOrNull() : QList<ReportPreset>());
  controller_.selectEntry(0);
  // The pending id has to be used before it is reset below. Resetting it keeps a later reload,
  // such as one after a deletion, from looking for the same template again.
  controller_.setCurrentIndexFromTemplateId(pendingId_);
  std::optional<ReportPreset> shown;
  if (!pendingId_) {
    const QList<ReportPreset> custom = controller_.customTemplates();
    if (!custom.isEmpty()) shown = custom.front();
  } else {
    pendingId_.reset();
    if (const ReportPreset* current = controller_.currentTemplate()) shown = *current;
  }
  if (!shown) return;
  fillForm(*shown);
  QPointer<PreferencesReportTemplateSection> self(this);
  // The callback holds a copy of the template, since the controller's list can be refreshed before
  // the frame comes.
  afterFrame(this, [self, preset = *shown] {
    if (self) self->reportOpenTemplate(preset);
  });
}

// Waits a frame before filling. rebuild() renders right after reload(), so the header, preview and
// cover field are up to date when the values arrive.
void PreferencesReportTemplateSection::fillForm(const ReportPreset& preset) {
  QPointer<PreferencesReportTemplateSection> self(this);
  afterFrame(this, [self, preset] {
    if (self) self->applyFill(preset);
  });
}

// Puts the template's values into the form and clears the unsaved mark. patching_ is set around
// the loop so that a change to the template drop-down is not taken for the user's choice.
void PreferencesReportTemplateSection::applyFill(const ReportPreset& preset) {
  const QVariantMap values = controller_.fillForm(preset);
  patching_ = true;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    // Fields that are not in the form are skipped. The cover field may still be missing on the
    // first fill; renderCovers() then starts it with the controller's cover.
    FormFieldState* field = form_->field(it.key());
    if (!field) continue;
    // The cover drop-down's "None" is the empty text.
    field->change(it.key() == rt::coverField && !it->isValid() ? QVariant(QString()) : *it);
  }
  patching_ = false;
  // Comes after the loop, because the caption compares the values the form has now.
  setUnsaved(false);
  updatePreview();
}

void PreferencesReportTemplateSection::reportOpenTemplate(const ReportPreset& preset) {
  // Default templates are not remembered as last opened. A template that does not say whether it
  // is the default counts as an ordinary one.
  if (preset.isDefault.value_or(false)) return;
  context_.container->notifier(providers::lastOpenedReportTemplateProvider).set(preset.id);
}

// Handles a choice in the template drop-down. With no unsaved edits the change happens at once;
// otherwise it waits for the answer to the alert, and the chosen entry is carried in the
// callbacks.
void PreferencesReportTemplateSection::chooseEntry(std::optional<int> entry) {
  if (!entry || *entry == controller_.selectedEntry()) return;
  // The drop-down keeps showing the selected template until the choice is settled.
  renderHeader();
  if (unsaved_) {
    QPointer<PreferencesReportTemplateSection> self(this);
    showUnsavedChangesAlert(
        this,
        [self, entry] {
          if (!self) return;
          // The edits are given up here, so the mark is cleared before the other template is
          // opened.
          self->setUnsaved(false);
          self->changeTemplate(entry);
        },
        [self, entry] {
          if (self) spawn(saveThenChange(self, entry));
        });
    return;
  }
  changeTemplate(entry);
}

void PreferencesReportTemplateSection::changeTemplate(std::optional<int> entry) {
  // When the controller turns the change down, the header is rendered again so the drop-down shows
  // the template that is still selected.
  if (!controller_.changeTemplate(entry)) {
    renderHeader();
    return;
  }
  // Copied because the form is filled a frame later and the controller's templates can be
  // refreshed in between.
  const ReportPreset current = *controller_.currentTemplate();
  renderHeader();
  fillForm(current);
  reportOpenTemplate(current);
}

// Typing a value back to what it was clears the mark again, since the result comes from comparing
// values and not from counting edits.
void PreferencesReportTemplateSection::formEdited() {
  const bool changed = controller_.formChanged(form_->values());
  unsaved_ = changed;
  renderCaption();
}

// Sets the flag that chooseEntry() checks before changing templates. The caption works out its
// text from the form by itself.
void PreferencesReportTemplateSection::setUnsaved(bool unsaved) {
  unsaved_ = unsaved;
  renderCaption();
}

void PreferencesReportTemplateSection::updatePreview() {
  // Nothing is lost while there is no preview: renderBody() creates it with the controller's
  // current template and cover.
  if (!preview_) return;
  preview_->setTemplate(controller_.previewTemplate());
  preview_->setCover(controller_.cover());
}

void PreferencesReportTemplateSection::toggleExpanded() {
  expanded_ = !expanded_;
  if (preview_) preview_->setExpanded(expanded_);
  renderBody();
}

// Empty both when no template is selected and when the selected one has no id.
std::optional<QString> PreferencesReportTemplateSection::currentId() const {
  const ReportPreset* current = controller_.currentTemplate();
  return current ? current->id : std::nullopt;
}

void PreferencesReportTemplateSection::submit() { spawn(submitForm(QPointer<PreferencesReportTemplateSection>(this))); }

// Saves the form under the selected template's id and reports whether the caller may go on. The
// section can be destroyed while the save runs, so this is a static coroutine with a guarded
// pointer, and false covers both a failed save and a section that is gone.
QCoro::Task<bool> PreferencesReportTemplateSection::saveCurrent(QPointer<PreferencesReportTemplateSection> self) {
  if (!self) co_return false;
  const ScreenContext context = self->context_;
  // Values and id are taken before the wait, so edits or another selection made while the save
  // runs do not change what is stored or where.
  const QVariantMap values = self->form_->values();
  const std::optional<QString> id = self->currentId();
  // Passed on by address, so it has to stay a local of this coroutine, where it lives until the
  // save has finished.
  FormFieldErrors errors(self->form_);
  auto call = [context, values, id] { return saveContent(context, values, id); };
  auto running = providers::externalValidation(context.ui, &errors, call);
  // The await comes first and the section is tested afterwards, because it may have gone during
  // the wait.
  if (!co_await running || !self) co_return false;
  const auto loaded = context.container->read(providers::reportTemplatesProvider);
  // Gives the controller the templates as they are after the save, so callers that read
  // currentTemplate() next do not get the old content.
  if (loaded.valueOrNull()) self->controller_.refresh(*loaded.valueOrNull());
  co_return true;
}

QCoro::Task<> PreferencesReportTemplateSection::submitForm(QPointer<PreferencesReportTemplateSection> self) {
  auto saving = saveCurrent(self);
  if (!co_await saving || !self) co_return;
  // Filling the form from the saved template also clears the unsaved mark and redraws the preview.
  if (const ReportPreset* saved = self->controller_.currentTemplate()) self->fillForm(*saved);
  navigateNext(self);
}

// Saves the edited template, then opens the entry the user had chosen. If the save fails, the
// selection and the edits stay as they are.
QCoro::Task<> PreferencesReportTemplateSection::saveThenChange(QPointer<PreferencesReportTemplateSection> self,
                                                               std::optional<int> entry) {
  auto saving = saveCurrent(self);
  if (!co_await saving || !self) co_return;
  // The edits are stored by now, and the form is about to be filled from another template.
  self->setUnsaved(false);
  self->changeTemplate(entry);
  navigateNext(self);
}

void PreferencesReportTemplateSection::navigateNext(QPointer<PreferencesReportTemplateSection> self) {
  if (!self) return;
  if (self && self->context_.ui.toasts) self->context_.ui.toasts->showTips(ps::templateUpdated, 5);
  // Only a panel whose route carried a template id, or the request to create one, reports that it
  // is done, and only if the router has a page to go back to. Opened without either, it stays
  // after a save.
  if (self->openingId_ && self->context_.router && self->context_.router->canPop()) emit self->doneWithOpenedTemplate();
}

// Hides the columns while the name dialog is open. The first callback hands over the new
// template's id and makes the section select again; the second only brings the columns back and
// leaves the selection alone.
void PreferencesReportTemplateSection::createNewTemplateDialog() {
  creating_ = true;
  renderBody();
  QPointer<PreferencesReportTemplateSection> self(this);
  auto* dialog = new PreferenceReportTemplateSectionTemplateName(
      context_, std::nullopt, std::nullopt,
      [self](std::optional<QString> id) {
        if (!self) return;
        // The flags and the id are set before rebuild(), which reads them: reload() looks up the
        // id, and renderBody() shows the columns only when creating_ is off.
        self->reloadRequested_ = true;
        self->creating_ = false;
        self->pendingId_ = std::move(id);
        self->rebuild();
      },
      [self] {
        if (!self) return;
        self->creating_ = false;
        self->renderBody();
      });
  PreferencesDialog::open(this, dialog, false);
}

void PreferencesReportTemplateSection::renameTemplate() {
  const ReportPreset* current = controller_.currentTemplate();
  if (controller_.customEmpty() || !current) return;
  // A missing name and an empty one both appear as the "no value" text in the dialog.
  const QString name = current->name.value_or(ps::noValue);
  // The callback has nothing to do: no other template gets selected, and a change to the watched
  // templates runs rebuild() anyway. Since no reload is requested, edits in the form are kept.
  PreferencesDialog::open(this,
                          new PreferenceReportTemplateSectionTemplateName(context_, name.isEmpty() ? ps::noValue : name,
                                                                          current->id, [](std::optional<QString>) {}),
                          true);
}

void PreferencesReportTemplateSection::deleteTemplate() {
  using Step = rt::ReportTemplateSectionController::DeleteStep;
  // The controller decides among doing nothing, warning that another template has to be created
  // first, and deleting.
  const Step step = controller_.deleteStep();
  if (step == Step::nothing) return;
  if (step == Step::warn) {
    if (context_.ui.alerts) context_.ui.alerts->showWarningAlert(ps::createTemplateFirst, ps::createTemplateFirst);
    return;
  }
  // Past both checks there has to be a current template with an id, since both are dereferenced
  // without a further test.
  const ReportPreset* current = controller_.currentTemplate();
  const QString name = current->name.value_or(QString());
  QPointer<PreferencesReportTemplateSection> self(this);
  PreferencesDialog::open(
      this,
      new PreferenceReportTemplateSectionDelete(context_, name.isEmpty() ? ps::noValue : name, *current->id,
                                                [self] {
                                                  if (!self) return;
                                                  // No pending id is set, so reload() moves on to the
                                                  // first custom template that is left.
                                                  self->reloadRequested_ = true;
                                                  self->rebuild();
                                                }),
      true);
}

}  // namespace vx::views
