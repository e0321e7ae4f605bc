/*
 * Builds a two-step upload form above a list of stored cover pages, and redraws that list from two
 * sources: the attachments provider, through the watcher, and the preferences map handed in by
 * setPreferences. Both paths end in renderList, which compares a text key of what is shown with
 * the last one and keeps the existing rows when they match. User actions check their input first
 * and then spawn static coroutines, which hold the section by QPointer because it may be destroyed
 * while they are suspended. The upload controller and the form keep the chosen file and its name
 * between steps, and are cleared only after a successful create.
 */
#include "views/screens/preferences/preferences_cover_pages_section.h"

#include <QFile>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "data_layer/downloads/file_downloads.h"
#include "platform/platform_services.h"
#include "providers/multiple_attachments_provider.h"
#include "state/provider_error.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/screens/preferences/parts/cover_pages/preferences_cover_pages_section_delete.h"
#include "views/screens/preferences/parts/preference_icon_button.h"
#include "views/shared/text/preference_section_title.h"
#include "views/screens/preferences/preferences_strings.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/files/cloud_file_opener.h"
#include "views/shared/files/file_download.h"
#include "views/shared/files/file_upload_controller.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/validators.h"
#include "views/shared/loading/async_value_view.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/state_slot.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/sizes.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toasts.h"

namespace vx::views {
namespace ps = preferences_strings;

namespace {

// The text field registers under this key and addToList reads the value back by it, so both must
// use the same constant.
const QString nameField = QStringLiteral("name");
// The leading bytes that open() compares with the start of a download; its length also decides how
// many bytes are read.
const QByteArray pdfMagic = QByteArrayLiteral("%PDF-");

// A missing and an empty description both give the fallback text. The row, the list key and the
// delete dialog all take the name from here, so they agree.
QString coverName(const vx::Attachment& cover) {
  return cover.description && !cover.description->isEmpty() ? *cover.description : ps::coverPageFallback;
}

// The name the downloaded copy is opened under: the stored file name's last part, always ending
// in ".pdf" (the system picks the viewer by it).
QString openName(const vx::Attachment& cover) {
  // "Report.PDF" stays as it is because the suffix test ignores case, while a file name that
  // yields no plain part becomes "cover_page.pdf".
  QString name = CloudFileOpener::plainFileName(cover.filename).value_or(QStringLiteral("cover_page"));
  if (!name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) name += QStringLiteral(".pdf");
  return name;
}

}  // namespace

// The widgets are built before the watcher runs for the first time, since its callback reaches
// renderList, which uses list_ without a null check.
PreferencesCoverPagesSection::PreferencesCoverPagesSection(const ScreenContext& context, QWidget* parent)
    : PreferencesSection(context, parent),
      upload_(new FileUploadController(std::nullopt, std::nullopt, std::nullopt, this)),
      form_(new AppForm(this)),
      watcher_(*context.container, this, [this] { rebuild(); }) {
  auto* outer = sectionColumn(this);
  auto* scroll = new FittedScrollArea(this);
  scroll->setObjectName(QStringLiteral("coverPagesSection.scroll"));
  auto* inner = new QWidget;
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::space::sm);
  column->addWidget(new PreferenceSectionTitle(ps::addNewCoverPage, true, inner));

  auto* steps = new QHBoxLayout;
  steps->setSpacing(theme::space::xxxl);
  auto* left = new QWidget(inner);
  left->setMaximumWidth(theme::sizes::preferences::coverPagesListMaxWidth);
  auto* leftColumn = new QVBoxLayout(left);
  leftColumn->setContentsMargins(theme::space::s, 0, 0, 0);
  leftColumn->addWidget(AppText::body(ps::step1, {.fontWeight = 600}, left));
  leftColumn->addWidget(AppText::body(ps::step1Text, {}, left));
  auto* browse =
      new AppButton(ButtonType::primary, {.text = ps::browse, .onPressed = [this] { this->browse(); }}, left);
  browse->setObjectName(QStringLiteral("coverPagesSection.browse"));
  leftColumn->addWidget(browse, 0, Qt::AlignLeft);
  caption_ = AppText::caption(ps::noFileSelected, {}, left);
  caption_->setObjectName(QStringLiteral("coverPagesSection.fileName"));
  leftColumn->addWidget(caption_);
  steps->addWidget(left);

  auto* right = new QWidget(inner);
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(0, 0, 0, 0);
  rightColumn->addWidget(AppText::body(ps::step2, {.fontWeight = 600}, right));
  rightColumn->addWidget(AppText::body(ps::step2Text, {}, right));
  rightColumn->addWidget(AppText::body(ps::step2Text2, {}, right));
  auto* entry = new QHBoxLayout;
  entry->setSpacing(theme::space::xxlPlus);
  // Pressing Enter in the field takes the same path as the button below. The length validator does
  // its work when addToList calls validate().
  auto* name = new AppTextField(form_,
                                {.name = nameField,
                                 .labelText = ps::nameYourCoverPage,
                                 .width = 200,
                                 .validator = validators::maxLength(nameMaxLength),
                                 .onSubmitted = [this](const QString&) { addToList(); }},
                                right);
  name->setObjectName(QStringLiteral("coverPagesSection.name"));
  name->setAccessibleName(ps::nameYourCoverPage);
  entry->addWidget(name);
  auto* add = new AppButton(ButtonType::primary, {.text = ps::addToList, .onPressed = [this] { addToList(); }}, right);
  add->setObjectName(QStringLiteral("coverPagesSection.add"));
  entry->addWidget(add, 0, Qt::AlignTop);
  entry->addStretch();
  rightColumn->addLayout(entry);
  steps->addWidget(right, 1);
  column->addLayout(steps);

  // These headings have the same fixed width as the icon boxes in renderList, and the same right
  // margin as the rows, which keeps each heading above its icon. Change the two places together.
  auto* heads = new QHBoxLayout;
  heads->setContentsMargins(0, theme::space::m, theme::space::s, 0);
  heads->addWidget(new PreferenceSectionTitle(ps::savedCoverPages, false, inner));
  heads->addStretch();
  for (const QString& head : {ps::defaultHeading, ps::viewHeading, ps::deleteHeading}) {
    auto* text = AppText::caption(head, {.fontWeight = 600, .textAlign = Qt::AlignCenter}, inner);
    text->setFixedWidth(theme::sizes::preferences::coverPageActionWidth);
    heads->addWidget(text);
  }
  column->addLayout(heads);
  column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::normal, inner));
  list_ = new StateSlot(inner);
  list_->setObjectName(QStringLiteral("coverPagesSection.list"));
  column->addWidget(list_);
  column->addStretch();
  scroll->setContent(inner);
  outer->addWidget(scroll, 1);

  // The caption follows the controller's signal, so both picking a file and clearing it after an
  // upload update the text without a direct call.
  connect(upload_, &FileUploadController::changed, this, [this] { renderCaption(); });
  // Must stay last: it runs rebuild() at once, and that needs list_ to exist.
  watcher_.rebuildNow();
}

// The default cover's id comes from this map and is part of the list key, so a new default
// rebuilds the rows, while a change to some other setting leaves them alone.
void PreferencesCoverPagesSection::setPreferences(const DatabasePreferencesMap& preferences) {
  preferences_ = preferences;
  renderList();
}

void PreferencesCoverPagesSection::rebuild() {
  // Watching subscribes the section to later changes. renderList reads the value from the
  // container itself, which lets setPreferences redraw without going through the watcher.
  watcher_.watch(providers::multipleAttachmentsProvider(coverFlag));
  renderList();
}

void PreferencesCoverPagesSection::renderCaption() {
  caption_->setText(upload_->fileName().value_or(ps::noFileSelected));
}

// Ends in one of three ways: another view in the slot while there is no list to show, the old rows
// brought back, or new rows built.
void PreferencesCoverPagesSection::renderList() {
  const auto covers = context_.container->read(providers::multipleAttachmentsProvider(coverFlag));
  // Also while an upload or a delete reloads it, the list shows its loading view.
  if (covers.isLoading()) {
    list_->show(QStringLiteral("loading"), [] { return standardLoadIndicator(); });
    return;
  }
  // Going past this line is taken to mean that a value is present; the next line dereferences it
  // unchecked.
  if (!list_->showAsyncState(context_, covers)) return;
  const QList<vx::Attachment>& list = *covers.valueOrNull();
  const QString defaultId = storedSetting(preferences_, defaultSetting).value_or(QString());
  // With default "7" and covers 7 "Front" and 9 "Back", the parts are "7", "7=Front" and "9=Back".
  // Anything new that a row displays has to be added here too, or a change to it would not redraw
  // the list.
  QStringList parts{defaultId};
  for (const auto& cover : list) parts << cover.id.value_or(QString()) + QLatin1Char('=') + coverName(cover);
  const QString key = parts.join(QChar(0x1F));
  if (list_->dataWidget() && key == listKey_) {
    // The rows are unchanged, but the slot may still be showing the loading view from a reload, so
    // they have to be brought forward again.
    list_->showData();
    return;
  }
  listKey_ = key;
  // The old rows go before the new ones are built. Deleting null on the first pass does nothing.
  delete list_->dataWidget();
  auto* rows = new QWidget;
  rows->setObjectName(QStringLiteral("coverPagesSection.rows"));
  auto* column = new QVBoxLayout(rows);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(theme::space::xxs);
  for (const vx::Attachment& cover : list) {
    const QString name = coverName(cover);
    auto* row = new QWidget(rows);
    row->setObjectName(QStringLiteral("coverPagesSection.row"));
    row->setProperty("coverId", cover.id.value_or(QString()));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(theme::space::s, theme::space::xxs, theme::space::s, theme::space::xxs);
    auto* text = AppText::body(name, {}, row);
    text->setObjectName(QStringLiteral("coverPagesSection.rowName"));
    layout->addWidget(text, 1, Qt::AlignVCenter);
    // The test for an id matters when no default is stored: defaultId is then empty, and a cover
    // without an id must not count as a match.
    const bool isDefault = cover.id && *cover.id == defaultId;
    // Captures by reference, which works because it is called only within this loop pass. The
    // click handlers passed to it outlive the pass and therefore hold their own copy of the cover.
    const auto icon = [&](PreferenceGlyph glyph, QColor color, const QString& action, const QString& objectName,
                          std::function<void()> onClick) {
      auto* box = new QWidget(row);
      box->setFixedWidth(theme::sizes::preferences::coverPageActionWidth);
      auto* boxLayout = new QHBoxLayout(box);
      boxLayout->setContentsMargins(0, 0, 0, 0);
      auto* button = new PreferenceIconButton(glyph, 18, color, action + name, box);
      button->setObjectName(objectName);
      connect(button, &QAbstractButton::clicked, this, std::move(onClick));
      boxLayout->addWidget(button, 0, Qt::AlignCenter);
      layout->addWidget(box);
      return button;
    };
    auto* mark = icon(PreferenceGlyph::checkCircle, isDefault ? restoredGreenColor : secondaryColor, ps::makeDefault,
                      QStringLiteral("coverPagesSection.default"), [this, cover] { makeDefault(cover); });
    // Exposes the state as a property as well, since otherwise only the icon's colour tells the
    // default row from the others.
    mark->setProperty("isDefault", isDefault);
    icon(PreferenceGlyph::eye, secondaryColor, ps::viewCover, QStringLiteral("coverPagesSection.view"),
         [this, cover] { view(cover); });
    icon(PreferenceGlyph::trash, errorColor, ps::deleteCover, QStringLiteral("coverPagesSection.delete"),
         [this, cover] { askDelete(cover); });
    column->addWidget(row);
    column->addWidget(new PreferenceSectionDivider(PreferenceSectionDividerType::soft, rows));
  }
  list_->setDataWidget(rows);
  list_->showData();
}

// Returns before a file has been picked; the result arrives through the controller's changed
// signal.
void PreferencesCoverPagesSection::browse() { spawn(upload_->uploadFile(PickFileType::custom, QStringLiteral("pdf"))); }

// Checks in the order of the steps on screen: file, then name, then length. The first failure
// stops the rest, so at most one toast appears.
void PreferencesCoverPagesSection::addToList() {
  if (!upload_->file64String()) {
    if (context_.ui.toasts) context_.ui.toasts->showError(ps::selectFileFirst);
    return;
  }
  const QString name = form_->value(nameField).toString();
  // Trimming serves only this test. A name of three blanks is refused, but " Front" is sent with
  // its leading blank.
  if (name.trimmed().isEmpty()) {
    if (context_.ui.toasts) context_.ui.toasts->showError(ps::enterCoverName);
    return;
  }
  if (!form_->validate()) return;
  // The values are copied into the coroutine now, so picking another file during the upload does
  // not alter what is sent.
  spawn(create(QPointer<PreferencesCoverPagesSection>(this), context_, *upload_->file64String(), name,
               upload_->fileExtension(), upload_->fullName()));
}

QCoro::Task<> PreferencesCoverPagesSection::create(QPointer<PreferencesCoverPagesSection> self, ScreenContext context,
                                                   QString base64, QString name, std::optional<QString> extension,
                                                   std::optional<QString> fileName) {
  auto& notifier = context.container->notifier(providers::multipleAttachmentsProvider(coverFlag));
  std::exception_ptr failure;
  try {
    auto creating = notifier.create(std::move(base64), name, std::move(extension), std::move(fileName));
    co_await creating;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // The list shows what the service holds; the chosen file and its name stay for another try.
    context.container->invalidate(providers::multipleAttachmentsProvider(coverFlag));
    if (self && self->context_.ui.toasts)
      self->context_.ui.toasts->showError(ps::uploadFailed.arg(state::errorText(state::unwrapProviderError(failure))));
    co_return;
  }
  // The section may have gone during the upload. The cover has been created by then, and only the
  // on-screen follow-up is skipped.
  if (!self) co_return;
  if (self && self->context_.ui.toasts) self->context_.ui.toasts->showTips(ps::coverAdded, 5);
  // Reached on success alone, so a second press of the button asks for a new file instead of
  // adding the same cover again.
  self->upload_->clean();
  self->form_->reset();
}

// Changes no icon itself: the green mark moves when the stored preference comes back through
// setPreferences.
void PreferencesCoverPagesSection::makeDefault(const vx::Attachment& cover) {
  if (!cover.id) return;
  startSettingWrite(context_, this, defaultSetting, *cover.id, ps::updatedDefaultCover);
}

void PreferencesCoverPagesSection::view(const vx::Attachment& cover) {
  if (!cover.id) return;
  spawn(open(QPointer<PreferencesCoverPagesSection>(this), *cover.id, openName(cover)));
}

// Downloads the file, checks its first bytes, places a copy under a readable name and launches
// that copy. Each step that fails shows its toast, if the section still exists, and ends the task.
QCoro::Task<> PreferencesCoverPagesSection::open(QPointer<PreferencesCoverPagesSection> self, QString id,
                                                 QString name) {
  const QUrl url = storedFileUrl(id, false);
  QString cached;
  std::optional<QString> failure;
  try {
    auto fetching = data::downloadFile(url, data::fileDownloadHeaders());
    cached = co_await fetching;
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  if (failure) {
    if (self && self->context_.ui.toasts) self->context_.ui.toasts->showError(*failure);
    co_return;
  }
  // Only a PDF is handed to the system's viewer.
  QFile file(cached);
  // A file shorter than the marker returns fewer bytes and fails the comparison too, so an empty
  // download gets the same message as one of another type.
  if (!file.open(QIODevice::ReadOnly) || file.read(pdfMagic.size()) != pdfMagic) {
    if (self && self->context_.ui.toasts) self->context_.ui.toasts->showError(ps::notAPdf);
    co_return;
  }
  // Closed before the copy is made, so that no handle of ours is open on the source file.
  file.close();
  const auto* paths = platform::services() ? platform::services()->pathProvider() : nullptr;
  // Without a path provider the result is an empty string, which the check below treats like a
  // failed copy.
  const QString copy =
      paths ? CloudFileOpener::placeCopy(paths->temporaryPath(), url.toString(QUrl::FullyEncoded), cached, name)
            : QString();
  if (copy.isEmpty()) {
    if (self && self->context_.ui.toasts) self->context_.ui.toasts->showError(ps::cannotOpenCover);
    co_return;
  }
  if (auto* launcher = platform::services() ? platform::services()->urlLauncher() : nullptr)
    launcher->launch(QUrl::fromLocalFile(copy));
}

// Deletes nothing here; the dialog receives the id along with the name shown in the row, so the
// question matches what was clicked.
void PreferencesCoverPagesSection::askDelete(const vx::Attachment& cover) {
  if (!cover.id) return;
  PreferencesDialog::open(this, new PreferencesCoverPagesSectionDelete(context_, *cover.id, coverName(cover)));
}

}  // namespace vx::views
