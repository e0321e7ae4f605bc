// The body-reference and channel-info state records: equality modes, hash, derived values, and
// the transform controller their copies share.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "providers/data/body_reference_provider_data.h"
#include "providers/data/channel_info_popover_provider_data.h"

using namespace vx;
using vx::providers::BodyReferenceProviderData;
using vx::providers::ChannelInfoPopoverProviderData;
using vx::providers::TransformController;

namespace {

// Checks two state records and the transform controller that copies of a record share. In both
// records a plain copy equals its source and hashes alike, lists compare by contents, and shared
// objects such as the controller or a picture compare by address. The body-reference tests mostly
// start from one someRecord() and change a single field per copy, so a failing comparison points
// at that field. The last test works on the controller alone, because a change to its matrix
// happens in place and reaches its users through a signal rather than through a new record.
std::shared_ptr<const reference::TreatmentProtocol> protocol(const char* condition) {
  auto p = std::make_shared<reference::TreatmentProtocol>();
  p->condition = QString::fromUtf8(condition);
  return p;
}

// Makes a new selector and a new controller on each call, so two calls give unequal records. Tests
// that need equal records must copy one result instead of calling this twice.
BodyReferenceProviderData someRecord() {
  BodyReferenceProviderData d;
  d.imageSelector = std::make_shared<const ImageSelector>();
  d.imageTransformationController = std::make_shared<TransformController>();
  d.protocols = {protocol("Asthma"), protocol("Back pain")};
  return d;
}

}  // namespace

TEST(BodyReferenceProviderData, ListsCompareElementByElementAndObjectsByIdentity) {
  const BodyReferenceProviderData a = someRecord();
  BodyReferenceProviderData b = a;
  b.protocols = {protocol("Asthma"), protocol("Back pain")};  // distinct records, equal contents
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());

  BodyReferenceProviderData shorter = a;
  shorter.protocols.removeLast();
  EXPECT_NE(a, shorter);

  BodyReferenceProviderData reordered = a;
  reordered.protocols = {protocol("Back pain"), protocol("Asthma")};
  EXPECT_NE(a, reordered);

  BodyReferenceProviderData otherController = a;
  otherController.imageTransformationController = std::make_shared<TransformController>();  // same matrix
  EXPECT_NE(a, otherController);

  BodyReferenceProviderData otherSelector = a;
  otherSelector.imageSelector = std::make_shared<const ImageSelector>();
  EXPECT_NE(a, otherSelector);

  // someRecord() leaves customProtocolPoints at its default, so noPoints has no list while
  // emptyPoints has one with nothing in it. The two must stay distinguishable.
  BodyReferenceProviderData noPoints = a, emptyPoints = a;
  emptyPoints.customProtocolPoints = QStringList{};
  EXPECT_NE(noPoints, emptyPoints);

  BodyReferenceProviderData samePicture = a;
  auto picture = std::make_shared<const ReferenceImage>();
  BodyReferenceProviderData withPicture = a;
  withPicture.chartJingWellImage = picture;
  samePicture.chartJingWellImage = picture;
  EXPECT_EQ(withPicture, samePicture);
  withPicture.chartJingWellImage = std::make_shared<const ReferenceImage>();  // equal content, another object
  EXPECT_NE(withPicture, samePicture);
}

TEST(BodyReferenceProviderData, CopyWithChangesOnlyTheNamedFieldsAndSharesTheController) {
  const BodyReferenceProviderData a = someRecord();
  // The lambda edits a copy, never the source: b reads 0 afterwards while a still reads -1, the
  // default that someRecord() leaves in place.
  const auto b = a.copyWith([](BodyReferenceProviderData& d) {
    d.pointNumber = 0;
    d.isAuricular = std::nullopt;
  });
  EXPECT_EQ(b->pointNumber, 0);
  EXPECT_EQ(b->protocols, a.protocols);
  // Compares the pointers, so both records must hold the very same controller; a matrix change
  // made through one is then seen through the other.
  EXPECT_EQ(b->imageTransformationController, a.imageTransformationController);
  EXPECT_EQ(a.pointNumber, -1);
}

TEST(BodyReferenceProviderData, DerivedSelectionValues) {
  struct Case {
    int pointNumber;
    bool isPointNumbers;
    const char* pointFunction;
    bool selected;
  };
  // With isPointNumbers set only the number decides: 1 is selected, while 0 is not, even with
  // "Source Point" as its function. Without it the function text decides, so the same 0 is
  // selected with "Source Point" and not with an empty text.
  for (const Case& c : {Case{-1, true, "", false}, Case{0, true, "Source Point", false}, Case{1, true, "", true},
                        Case{0, false, "Source Point", true}, Case{0, false, "", false}}) {
    BodyReferenceProviderData d;
    d.pointNumber = c.pointNumber;
    d.isPointNumbers = c.isPointNumbers;
    d.pointFunction = QString::fromUtf8(c.pointFunction);
    EXPECT_EQ(d.isPointSelected(), c.selected) << c.pointNumber << " " << c.isPointNumbers << " " << c.pointFunction;
  }

  struct Extra {
    const char* point;
    std::optional<bool> auricular;
    bool extra;
  };
  // An empty name and the channel points "GV 20" and "LU 9" are not extra. "Yintang" is, unless
  // isAuricular is true; unset counts like false. "LUX 1" guards the matching of channel codes: it
  // starts with "LU" but is still extra, so comparing the first two letters would not do.
  for (const Extra& c :
       {Extra{"", std::nullopt, false}, Extra{"GV 20", std::nullopt, false}, Extra{"LU 9", false, false},
        Extra{"Yintang", std::nullopt, true}, Extra{"Yintang", false, true}, Extra{"Yintang", true, false},
        Extra{"Point Zero", true, false}, Extra{"LUX 1", false, true}}) {
    BodyReferenceProviderData d;
    d.currentPoint = QString::fromUtf8(c.point);
    d.isAuricular = c.auricular;
    EXPECT_EQ(d.isExtraPoint(), c.extra) << c.point;
  }
}

TEST(ChannelInfoPopoverProviderData, TwoNewEmptyPicturesMakeUnequalRecords) {
  ChannelInfoPopoverProviderData a;
  a.imageSelector = std::make_shared<const ImageSelector>();
  a.imageTransformationController = std::make_shared<TransformController>();
  a.referenceImage = std::make_shared<const ReferenceImage>();
  // The copy shares a's picture object and is therefore equal; the new picture given to b below
  // has the same content but another address.
  ChannelInfoPopoverProviderData b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  b.referenceImage = std::make_shared<const ReferenceImage>();
  EXPECT_NE(a, b);
  ChannelInfoPopoverProviderData c = a;
  c.extraPoints = providers::DeepList<reference::PointInformation>{};
  EXPECT_NE(a, c);
}

TEST(TransformController, WritesTheScaleAndTranslationEntriesInPlaceAndTellsTheCanvas) {
  TransformController controller;
  EXPECT_TRUE(controller.value().isIdentity());
  // The spy records only what is emitted after it is built, so it has to exist before the call.
  // One call must give one signal, although it changes several entries.
  QSignalSpy changed(&controller, &TransformController::changed);
  controller.setScaleAndTranslation(1.5, -100, 100);
  EXPECT_EQ(changed.count(), 1);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      // Starts from the identity and overrides by position: entries (0,0), (1,1) and (2,2) become
      // 1.5, (3,3) stays 1, and the translation lies in column 3 of rows 0 and 1. These values are
      // exact in float, so plain equality works.
      float expected = row == column ? 1.0f : 0.0f;
      if (row == column && row < 3) expected = 1.5f;
      if (row == 0 && column == 3) expected = -100.0f;
      if (row == 1 && column == 3) expected = 100.0f;
      EXPECT_EQ(controller.entry(row, column), expected) << row << "," << column;
    }
}
