/*
 * Holds the library list and writes changes to it through the service. Category saves patch the
 * published list themselves, while destroy, saveItem and deleteItem invalidate the provider so
 * that build fetches it again. The request is awaited before either step, so a failed one throws
 * and leaves the list as it was. The Ref is taken before the first await, because the provider may
 * be released during it.
 */
#include "providers/library_categories_provider.h"

#include "data_layer/models/attachment.h"
#include "data_layer/models/library_item.h"
#include "providers/current_patient_provider.h"
#include "providers/current_treatment_plan_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<QList<Library>> LibraryCategories::build(state::Ref) {
  Library blank;
  auto request = blank.fetchMany({QStringLiteral("items")});
  const data::SearchResult<Library> page = co_await std::move(request);
  co_return page.resources;
}

QCoro::Task<std::optional<QString>> LibraryCategories::save(QString name, std::optional<qsizetype> position) {
  if (!state().isData()) co_return std::nullopt;
  const state::Ref r = ref();
  if (!position) {
    Library category;
    category.name = std::move(name);
    auto request = category.create();
    co_await std::move(request);
    // The category exists on the service by now; a released provider or a state without a value
    // only means there is no list to patch.
    if (r.alive() && state().hasValue()) {
      QList<Library> list = state().value();
      list.append(category);
      setData(std::move(list));
    }
    co_return category.id;
  }
  const QList<Library>& list = state().value();
  if (*position < 0 || *position >= list.size()) co_return std::nullopt;
  // Copied out before the request, so nothing reads `list` after the suspension; the state is read
  // afresh below.
  Library category = list[*position];
  category.name = std::move(name);
  auto request = category.update();
  co_await std::move(request);
  if (r.alive() && state().hasValue()) {
    QList<Library> current = state().value();
    // Matches by id, not by position, because the list may have changed during the await. Renaming
    // position 0 of A, B, C publishes B, C, A with A's new name.
    current.removeIf([&](const Library& entry) { return entry.id == category.id; });
    current.append(category);
    setData(std::move(current));
  }
  co_return category.id;
}

QCoro::Task<> LibraryCategories::destroy(qsizetype position) {
  if (!state().isData()) co_return;
  const QList<Library>& list = state().value();
  if (position < 0 || position >= list.size()) co_return;
  // The copy keeps the category alive for the request, whatever happens to the held list
  // meanwhile.
  Library category = list[position];
  const state::Ref r = ref();
  auto request = category.destroy();
  co_await std::move(request);
  r.invalidateSelf();
}

QCoro::Task<QStringList> LibraryCategories::saveItem(std::optional<QString> content, std::optional<QString> channel,
                                                     std::optional<QString> description,
                                                     std::optional<QString> extension, std::optional<QString> filename,
                                                     std::optional<QString> imbalance, QString libraryId,
                                                     std::optional<QString> itemId, bool removeFile,
                                                     std::optional<QString> title) {
  const state::Ref r = ref();
  state::ProviderContainer& container = r.container();
  std::optional<vx::Attachment> file;
  // All three parts are needed: with one missing no file is created, and `removeFile` can then
  // take effect below.
  if (content && filename && extension) {
    file.emplace();
    file->filename = std::move(filename);
    file->flag = QStringLiteral("library_item_attachment");
    file->extension = std::move(extension);
    file->base64 = std::move(content);
    auto request = file->create();
    co_await std::move(request);
  }

  LibraryItem item;
  item.id = itemId;
  // Taken while only the id is set, so updateChanges gets a baseline in which none of the form's
  // fields are filled. It must stay above the assignments that follow.
  const LibraryItem before = item;
  item.title = std::move(title);
  item.channel = std::move(channel);
  item.imbalance = std::move(imbalance);
  item.description = std::move(description);
  Library category;
  category.id = std::move(libraryId);
  item.library = SharedRecord<Library>(category);
  // A new file wins over `removeFile`. With neither, the attachment stays equal to the baseline,
  // which is how an update leaves the stored file alone.
  if (file) {
    item.attachment = std::move(file);
  } else if (removeFile) {
    vx::Attachment remove;
    // This marker goes where an attachment's id would stand and asks for the file to be dropped.
    remove.id = QStringLiteral("remove");
    item.attachment = remove;
  }

  if (!itemId) {
    auto request = item.create();
    co_await std::move(request);
  } else {
    auto request = item.updateChanges(before);
    co_await std::move(request);
    // The patient is read after the update, so the refresh goes to whoever is open at that moment;
    // without a patient or a patient id it is skipped. A newly created item never comes here.
    const CurrentPatientRecord patient = container.read(currentPatientProvider);
    if (patient && patient->id) {
      auto refresh =
          container.notifier(currentTreatmentPlanProvider(*patient->id)).updateRecommendationSnapshot(*itemId);
      co_await std::move(refresh);
    }
  }
  r.invalidateSelf();
  // The order is fixed, item id and then snapshot id; a missing one becomes an empty text, so the
  // list has two entries either way.
  co_return QStringList{item.id.value_or(QString()), item.latestSnapshotUuid.value_or(QString())};
}

QCoro::Task<> LibraryCategories::deleteItem(QString itemId) {
  if (!state().isData()) co_return;
  LibraryItem item;
  item.id = std::move(itemId);
  const state::Ref r = ref();
  auto request = item.destroy();
  co_await std::move(request);
  r.invalidateSelf();
}

}  // namespace vx::providers
