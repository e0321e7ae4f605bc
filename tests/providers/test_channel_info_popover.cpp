// The channel-information popover: its first record with the remembered view, the picture of
// each view, the transform reset, and the view saved silently into "default_channel_view".

#include <gtest/gtest.h>

#include "core/body_reference/reference_data_error.h"
#include "providers/channel_info_popover_provider.h"
#include "providers/database_preferences_provider.h"
#include "reference_state_test.h"
#include "support/uncaught_errors.h"

using namespace vx::test;
using vx::Json;
using vx::SubscriptionPtr;
using vx::providers::channelInfoPopoverProvider;
using vx::providers::ChannelInfoPopoverState;
using vx::providers::databasePreferencesProvider;

namespace {

class ChannelInfoPopover : public ReferenceStateTest {
protected:
  ChannelInfoPopoverState load() {
    keep = container->listen(channelInfoPopoverProvider, nullptr, [] {});
    return next(channelInfoPopoverProvider);
  }
  vx::providers::ChannelInfoPopover& notifier() { return container->notifier(channelInfoPopoverProvider); }
  ChannelInfoPopoverState now() { return container->read(channelInfoPopoverProvider).value(); }
  QString pictureName() { return now()->referenceImage ? now()->referenceImage->name : QStringLiteral("<none>"); }
  // Returns the id of the stored setting, which a test needs to recognise the path of the later
  // PATCH.
  std::string viewSetting(Json value, Json defaultValue = nullptr) {
    return standin->put("api/v1", "preferences",
                        Json{{"name", "default_channel_view"}, {"value", value}, {"default_value", defaultValue}});
  }

  SubscriptionPtr keep;
};

}  // namespace

TEST_F(ChannelInfoPopover, OpensOnTheRememberedViewWithAnEmptyPicture) {
  struct Case {
    std::optional<Json> value, defaultValue;  // none: no such setting
    const char* view;
  };
  // A stored value wins over the default value, a null value falls back to it, and with neither
  // the view is "channel". So null with "internal pathways" as default opens on the internal
  // pathways.
  for (const Case& c : {Case{std::nullopt, std::nullopt, "channel"}, Case{Json(nullptr), Json(nullptr), "channel"},
                        Case{Json(nullptr), Json("internal pathways"), "internal pathways"},
                        Case{Json("musculotendino"), Json("channel"), "musculotendino"}}) {
    SCOPED_TRACE(c.view);
    TearDown();
    SetUp();
    if (c.value) viewSetting(*c.value, *c.defaultValue);
    const ChannelInfoPopoverState record = load();
    EXPECT_EQ(record->currentView, c.view);
    EXPECT_EQ(record->pointNumber, -1);
    EXPECT_EQ(record->currentMeridian, nullptr);
    EXPECT_EQ(record->meridians->resources.size(), 4);
    ASSERT_NE(record->referenceImage, nullptr);
    // Before anything is chosen the picture is an empty object, not null; null is what
    // clearImage() leaves.
    EXPECT_EQ(*record->referenceImage, vx::ReferenceImage{});
    EXPECT_FALSE(record->extraPoints.has_value());
    EXPECT_EQ(record->leftRightSelector, "Left");
    EXPECT_TRUE(record->imageTransformationController->value().isIdentity());
  }
}

TEST_F(ChannelInfoPopover, SelectingAChannelLoadsItsPictureAndResetsTheTransform) {
  load();
  // Moves the matrix away from identity first, so that the reset can be seen. The controller has
  // to stay the same object and be reset in place, because whoever holds it would otherwise go on
  // watching the old one.
  now()->imageTransformationController->setScaleAndTranslation(2.5, 40, -30);
  const auto controller = now()->imageTransformationController;
  run(notifier().selectMeridian("LU"));
  EXPECT_EQ(pictureName(), "ChannelMaleLightTransparent-LU");  // no gender: the male picture
  EXPECT_EQ(now()->currentPoint, "LU 1");
  EXPECT_EQ(now()->pointNumber, 0);
  ASSERT_NE(now()->currentMeridian, nullptr);
  EXPECT_EQ(now()->currentMeridian.get(), &now()->meridians->resources.at(0));
  EXPECT_EQ(now()->imageTransformationController, controller);
  EXPECT_TRUE(controller->value().isIdentity());

  const ChannelInfoPopoverState before = now();
  // An unknown channel returns without an error and leaves the record alone, whereas a known one
  // whose picture is missing fails.
  run(notifier().selectMeridian("ST"));  // not in the page
  EXPECT_EQ(now(), before);
}

TEST_F(ChannelInfoPopover, EachViewLoadsItsPictureForThePatient) {
  struct Case {
    std::optional<QString> gender, skin;
    const char* view;
    const char* picture;
  };
  // A missing gender is not read alike in all views: the channel picture is then the male one, as
  // in the test above, but the musculotendinous one is female. The internal pathways picture has
  // neither gender nor skin tone in its name.
  for (const Case& c : {Case{"F", "dark", "channel", "ChannelFemaleDarkTransparent-LU"},
                        Case{std::nullopt, "dark", "musculotendino", "MusculotendinoFemale-LU"},
                        Case{"M", std::nullopt, "musculotendino", "MusculotendinoMale-LU"},
                        Case{"M", std::nullopt, "internal pathways", "InternalPathways-LU"}}) {
    SCOPED_TRACE(c.picture);
    openPatient(c.gender, c.skin);
    load();
    const auto shown = now()->referenceImage;
    // Switching the view loads nothing, so the caller has to select the meridian again to see the
    // new picture.
    run(notifier().selectView(c.view));
    EXPECT_EQ(now()->referenceImage, shown);  // the view switched, the picture waits for selectMeridian
    run(notifier().selectMeridian("LU"));
    EXPECT_EQ(pictureName(), c.picture);
  }
}

TEST_F(ChannelInfoPopover, AMissingPictureFailsAndChangesNothing) {
  load();
  notifier().clearImage();
  EXPECT_EQ(now()->referenceImage, nullptr);
  const ChannelInfoPopoverState before = now();
  std::string text;
  EXPECT_NE(as<vx::ReferenceDataError>(failure(notifier().selectMeridian("KI")), &text), nullptr);
  // The name in the error is built from the channel's first point, KI 1, and not from the bare
  // channel name that was passed in.
  EXPECT_EQ(text, "No image 'ChannelMaleLightTransparent-KI 1' found.");
  EXPECT_EQ(now(), before);
}

TEST_F(ChannelInfoPopover, SelectViewSavesTheSettingSilentlyAndRebuildsNothing) {
  const std::string id = viewSetting("channel");
  const ChannelInfoPopoverState first = load();
  int preferenceChanges = 0, popoverChanges = 0;
  const auto preferences = count(databasePreferencesProvider, preferenceChanges);
  // The settings must have loaded before the counter is set back to 0, or their first arrival
  // would count as a change.
  next(databasePreferencesProvider);
  const auto popover = count(channelInfoPopoverProvider, popoverChanges);
  preferenceChanges = 0;
  standin->clearRequests();

  run(notifier().selectView("internal pathways"));
  const auto patches = sent("PATCH");
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(patches[0].path, "/api/v1/preferences/" + id);
  EXPECT_EQ(patches[0].jsonBody()["data"]["attributes"]["value"], "internal pathways");
  EXPECT_EQ(preferenceChanges, 0);
  EXPECT_EQ(popoverChanges, 1);  // the new view, and no rebuild after the save
  EXPECT_EQ(now()->currentView, "internal pathways");
  // The same image selector shows that the record was carried on and not built anew. The single
  // request below, the PATCH itself, shows that nothing was fetched again either.
  EXPECT_EQ(now()->imageSelector, first->imageSelector);
  EXPECT_EQ(standin->requestCount(), 1u);
}

TEST_F(ChannelInfoPopover, ClearImageBeforeTheFirstRecordChangesNothing) {
  keep = container->listen(channelInfoPopoverProvider, nullptr, [] {});
  ASSERT_TRUE(container->read(channelInfoPopoverProvider).isLoading());
  notifier().clearImage();
  EXPECT_TRUE(container->read(channelInfoPopoverProvider).isLoading());
  // The early call is not remembered: the first record still arrives with its empty picture and
  // not with null.
  EXPECT_NE(next(channelInfoPopoverProvider)->referenceImage, nullptr);
}
