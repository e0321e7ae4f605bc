/*
 * Holds the popover's state as one record that is replaced by a changed copy on each step. The
 * build waits for the meridians and then the settings, and starts with no channel selected.
 * Selecting a channel picks a picture by the current view, waits for it, and then publishes
 * picture, channel and point together. Switching the view changes the record first and saves the
 * setting afterwards; it loads no picture, so the old one stays until a channel is selected again.
 */
#include "providers/channel_info_popover_provider.h"

#include "providers/current_patient_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/extensions/provider_hold.h"
#include "providers/extensions/reference_state_helpers.h"
#include "providers/meridians_provider.h"

namespace vx::providers {
namespace {

const QString viewSetting = QStringLiteral("default_channel_view");

// The stored view: the setting's value, else its default, else "channel".
QString storedView(const DatabasePreferencesMap& map) {
  // A setting that is absent, has a null entry, or has neither a value nor a default ends at
  // "channel".
  const auto entry = map->find(viewSetting);
  if (entry != map->end() && entry->second) {
    if (entry->second->value) return *entry->second->value;
    if (entry->second->defaultValue) return *entry->second->defaultValue;
  }
  return QStringLiteral("channel");
}

}  // namespace

const ChannelInfoPopoverProviderData* ChannelInfoPopover::held() const { return heldRecord(state()); }

QCoro::Task<ChannelInfoPopoverState> ChannelInfoPopover::build(state::Ref ref) {
  auto meridiansLoad = ref.future(meridiansProvider);
  const MeridianPage meridians = co_await std::move(meridiansLoad);
  // Each wait in the build is followed by this check, because ref is used again right after it.
  if (!ref.alive()) co_return ChannelInfoPopoverState();
  ref.watch(meridiansProvider);
  // Read, not watched: a change of the setting does not rebuild the popover.
  auto settingsLoad = ref.future(databasePreferencesProvider);
  const DatabasePreferencesMap settings = co_await std::move(settingsLoad);
  if (!ref.alive()) co_return ChannelInfoPopoverState();

  auto record = std::make_shared<ChannelInfoPopoverProviderData>();
  // Starts as an empty picture object rather than null; null is what clearImage stores.
  record->referenceImage = std::make_shared<const ReferenceImage>();
  record->meridians = meridians;
  record->imageSelector = std::make_shared<const ImageSelector>();
  record->imageTransformationController = std::make_shared<TransformController>();
  record->currentView = storedView(settings);
  co_return record;
}

QCoro::Task<> ChannelInfoPopover::selectMeridian(QString name) {
  const ChannelInfoPopoverProviderData* record = held();
  if (!record) co_return;
  std::shared_ptr<const reference::Meridian> meridian;
  // Selecting the shown channel again needs no search but still loads its picture, which is how a
  // changed view gets its own.
  if (record->currentMeridian && record->currentMeridian->name == name) {
    meridian = record->currentMeridian;
  } else if (record->meridians) {
    const auto& all = record->meridians->resources;
    for (qsizetype i = 0; i < all.size(); ++i)
      if (all.at(i).name == name) {
        // Shares ownership of the whole page while pointing at one element, so the meridian stays
        // valid even after the record moves on to another page.
        meridian = std::shared_ptr<const reference::Meridian>(record->meridians, &all.at(i));
        break;
      }
  }
  if (!meridian) co_return;
  const QString channel = meridian->name.value_or(QString());
  // For the channel "LU" this gives "LU 1", stored below together with pointNumber 0.
  const QString label = meridian->name.value_or(QStringLiteral("LU")) + QStringLiteral(" 1");
  state::Ref r = ref();
  const CurrentPatientRecord patient = r.read(currentPatientProvider);
  // Own references to selector and controller, since the record may be replaced while the picture
  // loads; record itself is not used after a wait.
  const std::shared_ptr<const ImageSelector> selector = record->imageSelector;
  const std::shared_ptr<TransformController> controller = record->imageTransformationController;

  std::shared_ptr<const ReferenceImage> picture;
  if (record->currentView == QLatin1String("channel")) {
    auto lookup = selector->selectPoint(chartGender(patient), false, QStringLiteral("Left"), label, false,
                                        skinWord(patient), false, SelectPointOptions{.transparentImage = true});
    const PointCoord placement = co_await std::move(lookup);
    // A placement without an image leaves the picture null, and the channel is then selected
    // without one.
    if (placement.image) picture = std::make_shared<const ReferenceImage>(*placement.image);
  } else {
    // Any view other than the two named ones takes the last form: "LU" becomes
    // "InternalPathways-LU".
    const QString pictureName =
        record->currentView == QLatin1String("musculotendino")
            ? QStringLiteral("Musculotendino") + genderWord(patient) + QLatin1Char('-') + channel
            : QStringLiteral("InternalPathways-") + channel;
    ImageSelector fresh;
    auto load = fresh.getReferenceImage(pictureName);
    picture = std::make_shared<const ReferenceImage>(co_await std::move(load));
  }
  if (!r.alive()) co_return;
  controller->setScaleAndTranslation(1, 0, 0);
  // Fetched again after the wait, so that the copy keeps changes made meanwhile, such as a view
  // switched during the load.
  const ChannelInfoPopoverProviderData* now = held();
  if (!now) co_return;
  setData(now->copyWith([&](ChannelInfoPopoverProviderData& d) {
    d.referenceImage = picture;
    d.currentMeridian = meridian;
    d.currentPoint = label;
    d.pointNumber = 0;
  }));
}

QCoro::Task<> ChannelInfoPopover::selectView(QString view) {
  const ChannelInfoPopoverProviderData* record = held();
  if (!record) co_return;
  setData(record->copyWith([&](ChannelInfoPopoverProviderData& d) { d.currentView = view; }));
  state::ProviderContainer& container = ref().container();
  // Lives to the end of the coroutine and so spans both waits. From here on the work goes through
  // the container, not through this notifier.
  const ProviderHold hold(container, databasePreferencesProvider);
  auto settingsLoad = container.future(databasePreferencesProvider);
  co_await std::move(settingsLoad);
  auto save = container.notifier(databasePreferencesProvider).updateValue(viewSetting, view, true);
  co_await std::move(save);
}

void ChannelInfoPopover::clearImage() {
  if (const ChannelInfoPopoverProviderData* record = held())
    setData(record->copyWith([](ChannelInfoPopoverProviderData& d) { d.referenceImage = nullptr; }));
}

}  // namespace vx::providers
