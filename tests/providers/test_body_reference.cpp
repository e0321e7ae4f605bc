// The body-reference state: its first record, the point and picture lookups with the view
// transform they set, the point texts, and the custom protocol editing, on the stand-in with a
// small reference image database.

#include <gtest/gtest.h>

#include <QWidget>

#include "core/body_reference/reference_data_error.h"
#include "providers/body_reference_export_delegate_provider.h"
#include "providers/body_reference_loading_provider.h"
#include "providers/body_reference_provider.h"
#include "reference_state_test.h"
#include "support/uncaught_errors.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx::test;
using vx::Json;
using vx::SubscriptionPtr;
using vx::providers::bodyReferenceExportDelegateProvider;
using vx::providers::bodyReferenceLoadingProvider;
using vx::providers::bodyReferenceProvider;
using vx::providers::BodyReferenceProviderData;
using vx::providers::BodyReferenceState;
using vx::standin::FaultStep;
using Options = vx::providers::BodyReference::PointOptions;
using namespace std::chrono_literals;

namespace {

class BodyReference : public ReferenceStateTest {
protected:
  BodyReferenceState load() {
    keep = container->listen(bodyReferenceProvider, nullptr, [] {});
    keepLoading = container->listen(bodyReferenceLoadingProvider, nullptr, [] {});
    return next(bodyReferenceProvider);
  }
  vx::providers::BodyReference& notifier() { return container->notifier(bodyReferenceProvider); }
  BodyReferenceState now() { return container->read(bodyReferenceProvider).value(); }
  bool loading() { return container->read(bodyReferenceLoadingProvider); }
  // The pointer returned shares ownership with the whole meridian page but points at one entry in
  // it. This keeps the page alive and gives the same address as the record's own entry, so
  // comparing it with currentMeridian compares identity. An unknown name gives nullptr.
  std::shared_ptr<const vx::reference::Meridian> meridian(const char* name) {
    for (qsizetype i = 0; i < now()->meridians->resources.size(); ++i)
      if (now()->meridians->resources.at(i).name == name)
        return std::shared_ptr<const vx::reference::Meridian>(now()->meridians, &now()->meridians->resources.at(i));
    return nullptr;
  }
  // Runs a lookup to its end: the record is stored at once, the loading flag 100 ms later.
  void select(std::optional<QString> label, Options options) {
    // The call is started, not awaited: it would hang on its 100 ms timer until the clock moves.
    // The spin also ends when the call is done without a timer, as a failing lookup is. The
    // assertion at the end leaves this helper only, not the test that called it.
    auto call = start(notifier().selectPointNumber(std::move(label), options));
    vx::test::spinUntil([&] { return clock.pendingTimers() > 0 || call->done; }, 10000);
    clock.advance(100ms);
    waitFor(call);
    ASSERT_FALSE(call->error) << describe(call->error);
  }
  // Lets the lookups that operations start without waiting finish.
  void settle() {
    // The clock may move only once a timer is pending; advanced earlier, it would leave the later
    // timer waiting for a further 100 ms. The result of the spin is not checked, so with no lookup
    // under way this goes on after two seconds.
    vx::test::spinUntil([&] { return clock.pendingTimers() > 0; }, 2000);
    clock.advance(100ms);
    QCoreApplication::processEvents();
  }
  QString pictureName() { return now()->pointCoord->image ? now()->pointCoord->image->name : QString(); }
  // The three scale factors on the diagonal, then the x and y translation from the last column.
  // The matrix sits in a controller that the record points to, so tests compare it apart from the
  // record.
  std::array<float, 5> transform() {
    const auto& c = *now()->imageTransformationController;
    return {c.entry(0, 0), c.entry(1, 1), c.entry(2, 2), c.entry(0, 3), c.entry(1, 3)};
  }

  // The subscriptions keep both providers alive between reads. A second load() assigns new ones
  // over them, and the old ones go only after the new ones exist.
  SubscriptionPtr keep, keepLoading;
};

using Transform = std::array<float, 5>;

}  // namespace

TEST_F(BodyReference, TheFirstRecordHoldsTheReferenceListsAndThePatientsChart) {
  standin->put("api/landlord", "treatment-protocols", Json{{"condition", "asthma"}, {"primary_points", "LU 9"}});
  const BodyReferenceState record = load();
  EXPECT_TRUE(record->isPointNumbers);
  EXPECT_EQ(record->pointNumber, -1);
  EXPECT_EQ(record->allPointsViewSelector, "Channel");
  EXPECT_EQ(record->leftRightSelector, "Left");
  EXPECT_EQ(record->currentSection, "POINTS");
  EXPECT_EQ(*record->pointCoord, vx::PointCoord{});
  ASSERT_EQ(record->meridians->resources.size(), 4);
  // Compared by address: the current meridian has to be the entry inside the page, not an equal
  // copy.
  EXPECT_EQ(record->currentMeridian.get(), &record->meridians->resources.at(0));  // the page's own record
  ASSERT_EQ(record->extraPoints.size(), 1);
  EXPECT_EQ(record->extraPoints[0]->pointName, "Yintang");
  ASSERT_EQ(record->protocols.size(), 1);
  EXPECT_TRUE(record->customProtocols.isEmpty());
  EXPECT_FALSE(record->isAuricular.has_value());
  // Unset means that no custom protocol is being edited; an empty list means that one is, with no
  // points yet.
  EXPECT_FALSE(record->customProtocolPoints.has_value());
  EXPECT_TRUE(record->imageTransformationController->value().isIdentity());
  EXPECT_EQ(record->chartJingWellImage->name, "ChartJingWellFemaleLight");  // a new patient has no gender
  // The flag starts as true and building the record does not drop it; that is left to the first
  // lookup.
  EXPECT_TRUE(loading());
  const auto customs = sent("GET", "/api/v1/custom-protocols");
  // One request with a page size of 999 fetches the custom protocols, with no further pages asked
  // for.
  ASSERT_EQ(customs.size(), 1u);
  EXPECT_EQ(customs[0].param("page[size]"), "999");
}

TEST_F(BodyReference, TheJingWellChartFollowsThePatientsGenderAndSkinTone) {
  struct Case {
    std::optional<QString> gender, skin;
    const char* chart;
  };
  // "M" gives the male chart and a missing gender the female one; "dark" gives the dark chart and
  // a missing tone the light one. So "M" without a tone becomes ChartJingWellMaleLight.
  for (const Case& c :
       {Case{"M", "dark", "ChartJingWellMaleDark"}, Case{"M", std::nullopt, "ChartJingWellMaleLight"},
        Case{"F", "dark", "ChartJingWellFemaleDark"}, Case{std::nullopt, "light", "ChartJingWellFemaleLight"}}) {
    openPatient(c.gender, c.skin);
    EXPECT_EQ(load()->chartJingWellImage->name, c.chart);
    EXPECT_EQ(next(bodyReferenceProvider)->chartJingWellImage->name, c.chart);
  }
}

TEST_F(BodyReference, AMissingChartFailsTheBuild) {
  standin->put("api/landlord", "meridians", Json{{"name", "GV"}});
  openPatient("X", "dark");
  // The selector is reset before the image database is written again with no pictures, so the
  // build cannot go on using what it had loaded. The gender "X" falls to the female chart, which
  // is the name the error text carries.
  vx::ImageSelector::resetForTesting();
  vx::test::writeImageFixture(assets.path(), {});
  std::string text;
  const auto error = failure(container->future(bodyReferenceProvider));
  // The container's future delivers the error wrapped, so it is unwrapped before its type is
  // checked.
  EXPECT_NE(as<vx::ReferenceDataError>(vx::state::unwrapProviderError(error), &text), nullptr);
  EXPECT_EQ(text, "No image 'ChartJingWellFemaleDark' found.");
  notifier().updatePointNumber(3);  // no record: nothing happens
  EXPECT_FALSE(container->read(bodyReferenceProvider).hasValue());
}

TEST_F(BodyReference, APointIsCentredAndEnlargedOnTheCanvas) {
  load();
  select("LU 9", Options{.canvasH = 800, .canvasW = 1000});
  EXPECT_EQ(pictureName(), "ChannelMaleLightLeft-LU");
  EXPECT_EQ(now()->pointCoord->center_x, 1024.0);
  // The picture is 2048 high and is fitted to the canvas height: 800 / 2048 = 0.390625. Zoomed by
  // 1.5, the point at 1024, 512 lies at 600, 300. Moving it to the canvas centre at 500, 400 takes
  // a translation of -100, 100.
  EXPECT_EQ(transform(), (Transform{1.5f, 1.5f, 1.5f, -100.0f, 100.0f}));
  EXPECT_EQ(now()->currentPoint, "LU 9");
  EXPECT_EQ(now()->isAuricular, false);
  EXPECT_TRUE(now()->pointSelectedInSection);
  // The other entries of the matrix are untouched.
  EXPECT_EQ(now()->imageTransformationController->entry(3, 3), 1.0f);
  EXPECT_EQ(now()->imageTransformationController->entry(0, 1), 0.0f);

  struct Case {
    const char* label;
    Options options;
    const char* picture;
    Transform transform;
  };
  // Three lookups that are not enlarged: the same point with showingAll, a bare meridian label,
  // and an ear point. Each follows a lookup that left its own matrix, so the scale of 1 in the
  // first case also shows that the earlier zoom of 1.5 is replaced.
  for (const Case& c : {
           Case{"LU 9", Options{.canvasH = 800, .canvasW = 1000, .showingAll = true}, "ChannelMaleLightLeft-LU",
                Transform{1, 1, 1, 0, 0}},
           Case{"KI", Options{.canvasH = 800, .canvasW = 1000}, "MeasurementMaleJingWellLight-KI",
                Transform{1, 1, 1, 100, 0}},
           Case{"Shen Men", Options{.canvasH = 800, .canvasW = 1000, .isAuricular = true}, "AuriculoLightLeft_Shen_Men",
                Transform{1, 1, 1, 0, 0}},
       }) {
    SCOPED_TRACE(c.label);
    select(c.label, c.options);
    EXPECT_EQ(pictureName(), c.picture);
    EXPECT_EQ(transform(), c.transform);
  }
}

TEST_F(BodyReference, WithoutACanvasSizeTheScreenLessThePanelsIsUsed) {
  load();
  select("LU 9", Options{});
  // A 1920 x 1080 screen: 1310 x 974, fit 974 / 2048.
  const double fit = 974.0 / 2048;
  // 974 / 2048 puts the point's x at 487, or 730.5 when zoomed, and 655 - 730.5 = -75.5. In the
  // same way y becomes 487 - 365.25 = 121.75.
  EXPECT_FLOAT_EQ(transform()[3], float(1310 / 2.0 - 1024 * fit * 1.5));
  EXPECT_FLOAT_EQ(transform()[4], float(974 / 2.0 - 512 * fit * 1.5));
}

TEST_F(BodyReference, TheLoadingFlagStaysUntil100msAfterTheStoreAndDropsWhenALookupFails) {
  load();
  auto call = start(notifier().selectPointNumber(QStringLiteral("LU 9"), Options{.canvasH = 800, .canvasW = 1000}));
  // The record is waited for in real time while the test clock stands still, so the 99 ms and the
  // last 1 ms below are counted from a timer that has not yet run at all.
  ASSERT_TRUE(vx::test::spinUntil([&] { return now()->currentPoint == "LU 9"; }, 10000));
  EXPECT_TRUE(loading());
  clock.advance(99ms);
  EXPECT_TRUE(loading());
  clock.advance(1ms);
  waitFor(call);
  EXPECT_FALSE(loading());

  const BodyReferenceState before = now();
  const Transform matrix = transform();
  // The lookup above has already dropped the flag. It is raised by hand so that the false below
  // can come only from the failing lookup, which needs no 100 ms to pass here.
  container->notifier(bodyReferenceLoadingProvider).set(true);
  std::string text;
  const auto error = failure(notifier().selectPointNumber(QStringLiteral("CV 1"), Options{}));
  EXPECT_NE(as<vx::ReferenceDataError>(error, &text), nullptr) << describe(error);
  EXPECT_EQ(text, "No image 'ChannelMaleLightLeft-CV 1' found.");
  EXPECT_FALSE(loading());
  // A failed lookup leaves both the record and the matrix as they were, so the screen keeps the
  // last picture with its own transform.
  EXPECT_EQ(now(), before);
  EXPECT_EQ(transform(), matrix);
}

TEST_F(BodyReference, WholeMeridianPicturesAreShownAtHalfTheirSizeWithoutZoom) {
  load();
  notifier().selectMeridian(meridian("KI"), false);
  // Each toggle moves one step round: Channel, the musculotendinous picture, Internal Pathways,
  // then Channel again. The lookup it starts has to settle before the picture name is read.
  notifier().toggleAllPointsView();
  settle();
  EXPECT_EQ(pictureName(), "MusculotendinoFemale-KI");  // a patient without gender "M"
  notifier().toggleAllPointsView();
  settle();
  EXPECT_EQ(now()->allPointsViewSelector, "Internal Pathways");
  EXPECT_EQ(pictureName(), "InternalPathways-KI");
  EXPECT_EQ(now()->pointCoord->center_x, 200.0);
  EXPECT_EQ(now()->pointCoord->center_y, 150.0);
  EXPECT_EQ(now()->pointCoord->zoom_level, 100.0);
  EXPECT_EQ(now()->pointCoord->point_name, "KI");
  EXPECT_EQ(transform(), (Transform{1, 1, 1, 0, 0}));
  notifier().toggleAllPointsView();
  settle();
  EXPECT_EQ(now()->allPointsViewSelector, "Channel");

  openPatient("F", "light");
  // The new patient's record starts afresh on the Channel view and the first meridian, so one
  // toggle gives the LU picture although KI was chosen before.
  load();
  notifier().toggleAllPointsView();
  settle();
  EXPECT_EQ(pictureName(), "MusculotendinoFemale-LU");
}

TEST_F(BodyReference, SelectingAMeridianShowsItsFirstPointAndEXItsFirstExtraPoint) {
  load();
  notifier().selectMeridian(meridian("LU"));
  settle();
  EXPECT_EQ(now()->currentPoint, "LU 1");
  // The number is 0 while the label is LU 1. A tap on a point stores the number written in its
  // label instead, such as 9 for LU 9.
  EXPECT_EQ(now()->pointNumber, 0);
  EXPECT_EQ(now()->currentMeridian, meridian("LU"));
  EXPECT_EQ(transform(), (Transform{1, 1, 1, 0, 0}));  // the whole meridian

  // Switches isPointNumbers to false. The function list can stay only while the chosen meridian
  // has functions, so choosing KI turns the flag back to true.
  notifier().togglePointNumbers();  // the function list
  notifier().selectMeridian(meridian("LU"), false);
  EXPECT_FALSE(now()->isPointNumbers);  // LU has functions: the list stays
  notifier().selectMeridian(meridian("KI"), false);
  EXPECT_TRUE(now()->isPointNumbers);  // KI has none

  notifier().selectMeridian(meridian("EX"));
  settle();
  // EX takes its first point from extraPoints, not from a label made of the meridian name and a
  // number.
  EXPECT_EQ(now()->currentPoint, "Yintang");
  EXPECT_EQ(now()->pointFunction, "Yintang");
  EXPECT_TRUE(now()->isExtraPoint());
  EXPECT_EQ(pictureName(), "ExtraPointsMaleLightLeft-Yintang");
}

TEST_F(BodyReference, EXWithoutExtraPointsChangesNothing) {
  // The extra points come from additional_info, so it is emptied before load() reads the lists.
  // The loop works on copies, which is why each one is written back to the store.
  for (auto point : standin->store().all("api/landlord", "point-information")) {
    point.attributes["additional_info"] = nullptr;
    standin->store().update(point);
  }
  const BodyReferenceState before = load();
  ASSERT_TRUE(before->extraPoints.isEmpty());
  int changes = 0;
  const auto counter = count(bodyReferenceProvider, changes);
  notifier().selectMeridian(meridian("EX"));
  // Lets announcements that are still queued arrive, so that a count of 0 means none was made.
  QCoreApplication::processEvents();
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(now(), before);
}

TEST_F(BodyReference, APointTapOfAnUnknownMeridianFailsAndChangesNothing) {
  const BodyReferenceState before = load();
  // Caught by hand because the text matters as well as the type. The tap throws straight from the
  // call, not through a task.
  try {
    notifier().handlePointTap(QStringLiteral("XX 3"));
    ADD_FAILURE() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Meridian XX not found on select point");
  }
  // The meridian exists here but the part after it is no number. Both failures come before
  // anything is stored, as the unchanged record below shows.
  EXPECT_THROW(notifier().handlePointTap(QStringLiteral("LU nine")), std::invalid_argument);
  EXPECT_EQ(now(), before);
}

TEST_F(BodyReference, APointTapOpensThePointInThePointsSection) {
  load();
  // Another section and open print options are set first, so that the tap can be seen to put both
  // back.
  notifier().updateCurrentSection(QStringLiteral("CHARTS"));
  notifier().togglePrintOptions();
  notifier().handlePointTap(QStringLiteral("LU 9"));
  settle();  // both lookups it started wait for their 100 ms
  EXPECT_EQ(now()->currentSection, "POINTS");
  EXPECT_EQ(now()->meridianNumber, 0);
  EXPECT_EQ(now()->pointNumber, 9);
  EXPECT_EQ(now()->currentPoint, "LU 9");
  EXPECT_FALSE(now()->showPrintOptions);
  // The tap starts a lookup for the meridian, which would leave a scale of 1, and one for the
  // point, which gives 1.5. The point's result has to be the one that stands.
  EXPECT_EQ(transform()[0], 1.5f);  // the point, not the whole meridian

  // With false the meridian and point numbers move to KI 3, but no picture is looked up, so the
  // current point stays LU 9.
  notifier().handlePointTap(QStringLiteral("KI 3"), false);
  EXPECT_EQ(now()->meridianNumber, 1);
  EXPECT_EQ(now()->pointNumber, 3);
  EXPECT_EQ(now()->currentPoint, "LU 9");
}

TEST_F(BodyReference, PointTextsAreFoundByNameEarPointsUnderTheirAuriculoNames) {
  load();
  struct Case {
    const char* point;
    bool auricular;
    const char* found;  // nullptr: none
  };
  // An ear label is found under its prefixed name even when the lookup was not marked auricular.
  // The reverse does not hold: LU 9 marked auricular finds nothing, although a text named LU 9
  // exists.
  for (const Case& c :
       {Case{"LU 9", false, "LU 9"}, Case{"Point Zero", false, "Auriculo_Point Zero"},
        Case{"Point Zero", true, "Auriculo_Point Zero"}, Case{"LU 9", true, nullptr}, Case{"GB 44", false, nullptr}}) {
    SCOPED_TRACE(c.point);
    // retrievePointInformation takes no label; it works from the current point and the auricular
    // flag that this lookup stores.
    select(c.point, Options{.canvasH = 800, .canvasW = 1000, .isAuricular = c.auricular});
    notifier().retrievePointInformation();
    if (c.found) {
      ASSERT_NE(now()->pointInformation, nullptr);
      EXPECT_EQ(now()->pointInformation->pointName, c.found);
    } else {
      EXPECT_EQ(now()->pointInformation, nullptr);
    }
  }
}

TEST_F(BodyReference, InTheFunctionListThePointTextsComeFromTheMeridiansFunctions) {
  load();
  notifier().togglePointNumbers();
  // The current meridian is LU throughout, so GB 44 has no entry among its functions and clears
  // the text found for LU 9 just before.
  for (const auto& [label, found] : {std::pair{"LU 9", true}, {"GB 44", false}}) {
    SCOPED_TRACE(label);
    select(label, Options{.canvasH = 800, .canvasW = 1000});
    notifier().retrievePointInformation();
    if (!found) {
      EXPECT_EQ(now()->pointInformation, nullptr);
      continue;
    }
    ASSERT_NE(now()->pointInformation, nullptr);
    EXPECT_EQ(now()->pointInformation->pointName, "LU 9");
    EXPECT_EQ(now()->pointInformation->chineseName, "Taiyuan");
    EXPECT_FALSE(now()->pointInformation->id.has_value());  // made from the function entry
  }
}

TEST_F(BodyReference, FlippingAndTheAnatomyToggleShowTheCurrentPointAgain) {
  load();
  select("LU 9", Options{.canvasH = 800, .canvasW = 1000});
  // The canvas height comes first and the width second, in toggleAnatomy too.
  notifier().flipImage(800, 1000);
  settle();
  EXPECT_EQ(now()->leftRightSelector, "Right");
  EXPECT_EQ(pictureName(), "ChannelMaleLightRight-LU");
  // The right-hand picture gives the same matrix as the left one: 500 - 1024 * 0.390625 * 1.5 =
  // -100. These values are exact in float, so the arrays can be compared with plain equality.
  EXPECT_EQ(transform(), (Transform{1.5f, 1.5f, 1.5f, 500 - 1024 * 0.390625f * 1.5f, 100}));
  notifier().flipImage(800, 1000);
  settle();
  EXPECT_EQ(now()->leftRightSelector, "Left");

  notifier().toggleAnatomy(800, 1000);
  settle();
  EXPECT_TRUE(now()->showingAnatomy);
  // Anatomy and energy-movement pictures are named by the point label without its space: LU 9
  // becomes LU9.
  EXPECT_EQ(pictureName(), "Anatomy-LU9");
  EXPECT_EQ(transform(), (Transform{1, 1, 1, 0, 0}));  // the anatomy picture is not zoomed
}

TEST_F(BodyReference, SelectingAnotherLabelClearsThePointTextsTheSameOneKeepsThem) {
  load();
  select("LU 9", Options{.canvasH = 800, .canvasW = 1000});
  notifier().retrievePointInformation();
  const auto texts = now()->pointInformation;
  ASSERT_NE(texts, nullptr);
  select("LU 9", Options{.canvasH = 800, .canvasW = 1000});
  EXPECT_EQ(now()->pointInformation, texts);
  // A lookup without a label keeps the current point and its texts and changes just the auricular
  // flag.
  select(std::nullopt, Options{.canvasH = 800, .canvasW = 1000, .isAuricular = true});
  EXPECT_EQ(now()->pointInformation, texts);
  EXPECT_EQ(now()->currentPoint, "LU 9");
  EXPECT_EQ(now()->isAuricular, true);
  select("KI", Options{.canvasH = 800, .canvasW = 1000});
  EXPECT_EQ(now()->pointInformation, nullptr);
}

TEST_F(BodyReference, EnergyMovementPicturesExistForTheListedPointsOnly) {
  load();
  run(notifier().selectEnergyMovementImage(QStringLiteral("LU 9")));
  ASSERT_NE(now()->energyMovementImage, nullptr);
  EXPECT_EQ(now()->energyMovementImage->name, "EnergyMovement-LU9");
  for (const char* label : {"LU 1", "GB 44"}) {
    // LU 9 is chosen again before each label, so a null picture afterwards shows that the label
    // cleared it and not that it was empty already.
    run(notifier().selectEnergyMovementImage(QStringLiteral("LU 9")));
    run(notifier().selectEnergyMovementImage(QString::fromUtf8(label)));
    EXPECT_EQ(now()->energyMovementImage, nullptr) << label;
  }
  // Listed, but the database lacks it: the error reaches the caller, the picture stays.
  run(notifier().selectEnergyMovementImage(QStringLiteral("LU 9")));
  const auto picture = now()->energyMovementImage;
  std::string text;
  // GB 43 fails where GB 44 clears: a listed point promises a picture, so a missing one is an
  // error, while an unlisted point simply has none.
  EXPECT_NE(as<vx::ReferenceDataError>(failure(notifier().selectEnergyMovementImage("GB 43")), &text), nullptr);
  EXPECT_EQ(text, "No image 'EnergyMovement-GB43' found.");
  EXPECT_EQ(now()->energyMovementImage, picture);
}

TEST_F(BodyReference, TheExportDelegateIsUSLetterWith72PointMarginsOncePerLife) {
  const auto delegate = container->read(bodyReferenceExportDelegateProvider);
  // In points, 72 to the inch: 8.5 x 11 inches is 612 x 792, and each margin is one inch.
  EXPECT_EQ(delegate->pageFormat().pageSize.sizePoints(), QSize(612, 792));
  EXPECT_EQ(delegate->pageFormat().margins, QMarginsF(72, 72, 72, 72));
  // With a listener held, repeated reads give the same delegate; frames registered on it would be
  // lost with a new one.
  const auto keepDelegate = container->listen(bodyReferenceExportDelegateProvider, nullptr, [] {});
  const auto kept = container->read(bodyReferenceExportDelegateProvider);
  EXPECT_EQ(container->read(bodyReferenceExportDelegateProvider), kept);
  auto owner = std::make_unique<QWidget>();
  const auto frame = std::make_shared<const vx::providers::ExportFrame>();
  kept->registerFrame("reference-pdf", frame, owner.get());
  EXPECT_EQ(kept->frame("reference-pdf"), frame);
  EXPECT_EQ(kept->frame("compare-canvas-pdf"), nullptr);
  // The test still holds the frame itself, so the null below comes from the end of the owning
  // widget and not from the frame having been freed.
  owner.reset();
  EXPECT_EQ(kept->frame("reference-pdf"), nullptr);
}

namespace {

class BodyReferenceProtocols : public BodyReference {
protected:
  void SetUp() override {
    BodyReference::SetUp();
    for (const char* condition : {"asthma", "Migraine", "Zinc deficiency"})
      standin->put("api/landlord", "treatment-protocols", Json{{"condition", condition}, {"primary_points", "LI 4"}});
  }
  std::shared_ptr<vx::CustomProtocol> fresh() { return std::make_shared<vx::CustomProtocol>(); }
  // The conditions in the order of the list, unsorted here, since the tests check the order that
  // the notifier keeps.
  QStringList conditions() {
    QStringList out;
    for (const auto& p : now()->protocols) out << p->condition.value_or(QStringLiteral("<none>"));
    return out;
  }
  // The match is on the start of the path, so it takes in both the collection and single protocols
  // with an id. The list covers the whole test, so counts grow with each write.
  std::vector<vx::standin::CapturedRequest> customWrites() {
    std::vector<vx::standin::CapturedRequest> out;
    for (auto& r : standin->requests())
      if (r.method != "GET" && r.path.rfind("/api/v1/custom-protocols", 0) == 0) out.push_back(r);
    return out;
  }
};

}  // namespace

TEST_F(BodyReferenceProtocols, EditedLabelsAreToggledAddedAndRemoved) {
  load();
  notifier().updateEditingCustomProtocol(fresh());
  EXPECT_EQ(now()->currentSection, "POINTS");
  EXPECT_EQ(now()->customProtocolPoints, QStringList());
  notifier().toggleCustomProtocolPoint("LU 9");
  EXPECT_EQ(now()->customProtocolPoints, QStringList{"LU 9"});
  notifier().toggleCustomProtocolPoint("LU 9");
  EXPECT_EQ(now()->customProtocolPoints, QStringList());
  notifier().addCustomProtocolPoint("LU 9");
  notifier().addCustomProtocolPoint("ST 36");
  // Adding does not look for duplicates, unlike toggling, and removing takes out every occurrence
  // of the label: both LU 9 entries go at once.
  notifier().addCustomProtocolPoint("LU 9");
  EXPECT_EQ(now()->customProtocolPoints, (QStringList{"LU 9", "ST 36", "LU 9"}));
  notifier().removeCustomProtocolPoint("LU 9");
  EXPECT_EQ(now()->customProtocolPoints, QStringList{"ST 36"});
  notifier().updateEditingCustomProtocol(nullptr);
  EXPECT_EQ(now()->currentSection, "PROTOCOLS");
  EXPECT_EQ(now()->editingCustomProtocol, nullptr);
}

TEST_F(BodyReferenceProtocols, SavingANewProtocolCreatesItAndListsItAmongTheBuiltInOnes) {
  load();
  notifier().updateEditingCustomProtocol(fresh());
  notifier().toggleCustomProtocolPoint("LU 9");
  notifier().toggleCustomProtocolPoint("ST 36");
  // The protocol has no id yet, which makes this a POST; one loaded from the server is saved with
  // PATCH to its own path.
  run(notifier().saveCustomProtocol("Asthma"));

  const auto writes = customWrites();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].method, "POST");
  EXPECT_EQ(writes[0].path, "/api/v1/custom-protocols");
  const Json attributes = writes[0].jsonBody()["data"]["attributes"];
  EXPECT_EQ(attributes["name"], "Asthma");
  EXPECT_EQ(attributes["point_names"], (Json{"LU 9", "ST 36"}));

  EXPECT_EQ(now()->currentSection, "PROTOCOLS");
  EXPECT_EQ(now()->editingCustomProtocol, nullptr);
  EXPECT_FALSE(now()->customProtocolPoints.has_value());
  // Sorted by character code, so capitals come before small letters: the new "Asthma" is first and
  // the built-in "asthma" last.
  EXPECT_EQ(conditions(), (QStringList{"Asthma", "Migraine", "Zinc deficiency", "asthma"}));
  const auto& listed = *now()->protocols[0];
  EXPECT_TRUE(listed.isCustomProtocol);
  // The list shows custom protocols in the form of built-in ones: the name becomes the condition,
  // and the point names are joined with a comma and a space.
  EXPECT_EQ(listed.primaryPoints, "LU 9, ST 36");
  ASSERT_EQ(now()->customProtocols.size(), 1);
  EXPECT_EQ(listed.id, now()->customProtocols[0]->id);
  EXPECT_FALSE(now()->protocols[3]->isCustomProtocol);
}

TEST_F(BodyReferenceProtocols, ASavedProtocolIsUpdatedAndDeletedAnUnsavedOneSendsNothing) {
  const std::string id =
      standin->put("api/v1", "custom-protocols", Json{{"name", "Headache"}, {"point_names", Json{"LI 4"}}});
  load();
  ASSERT_EQ(now()->customProtocols.size(), 1);
  // A copy goes into editing, so that changes to it do not reach the protocol in the list before
  // it is saved.
  auto editing = std::make_shared<vx::CustomProtocol>(*now()->customProtocols[0]);
  notifier().updateEditingCustomProtocol(editing);
  EXPECT_EQ(now()->customProtocolPoints, QStringList{"LI 4"});
  notifier().addCustomProtocolPoint("GB 20");
  run(notifier().saveCustomProtocol("Headache, tension"));
  auto writes = customWrites();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].method, "PATCH");
  EXPECT_EQ(writes[0].path, "/api/v1/custom-protocols/" + id);
  EXPECT_EQ(conditions().front(), "Headache, tension");

  notifier().updateEditingCustomProtocol(fresh());
  // Without an id there is nothing to delete on the server: the write count stays at the one PATCH
  // and the editor stays open.
  run(notifier().deleteCustomProtocol());
  EXPECT_EQ(customWrites().size(), 1u);
  EXPECT_NE(now()->editingCustomProtocol, nullptr);  // still editing

  notifier().updateEditingCustomProtocol(std::make_shared<vx::CustomProtocol>(*now()->customProtocols[0]));
  run(notifier().deleteCustomProtocol());
  writes = customWrites();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[1].method, "DELETE");
  EXPECT_EQ(writes[1].path, "/api/v1/custom-protocols/" + id);
  EXPECT_TRUE(now()->customProtocols.isEmpty());
  EXPECT_EQ(conditions(), (QStringList{"Migraine", "Zinc deficiency", "asthma"}));
  EXPECT_EQ(now()->editingCustomProtocol, nullptr);
}

TEST_F(BodyReferenceProtocols, AFailedSaveKeepsTheProtocolInEditing) {
  load();
  notifier().updateEditingCustomProtocol(fresh());
  notifier().addCustomProtocolPoint("LU 9");
  standin->scriptFaults("POST", "/api/v1/custom-protocols", {FaultStep::reply(422, R"({"message":"Name taken."})")});
  EXPECT_NE(failure(notifier().saveCustomProtocol("Asthma")), nullptr);
  // The points, the protocol and the section are given up only after a successful save, so the
  // user can try again with another name.
  EXPECT_EQ(now()->customProtocolPoints, QStringList{"LU 9"});
  EXPECT_NE(now()->editingCustomProtocol, nullptr);
  EXPECT_EQ(now()->currentSection, "POINTS");
}

TEST_F(BodyReferenceProtocols, AProtocolWithoutConditionSortsFirstACustomOneWithoutIdIsLeftOut) {
  standin->put("api/landlord", "treatment-protocols", Json{{"primary_points", "LU 7"}});
  standin->put("api/v1", "custom-protocols", Json{{"name", "Bell's palsy"}});
  // The reply has to be scripted before load(), which fetches the list. Its first entry has no id:
  // it is kept in customProtocols, which therefore has two entries, but does not reach the merged
  // list.
  standin->scriptFaults("GET", "/api/v1/custom-protocols",
                        {FaultStep::reply(200, R"({"data":[{"type":"custom-protocols","attributes":{"name":"Orphan"}},
        {"type":"custom-protocols","id":"c-2","attributes":{"name":"Bell's palsy","point_names":null}}],
        "meta":{"page":{"currentPage":1,"lastPage":1,"perPage":999,"from":1,"to":2,"total":2}}})",
                                          "application/vnd.api+json")});
  load();
  EXPECT_EQ(conditions(), (QStringList{"<none>", "Bell's palsy", "Migraine", "Zinc deficiency", "asthma"}));
  // Null point names stay unset and do not become an empty text.
  EXPECT_EQ(now()->protocols[1]->primaryPoints, std::nullopt);
  EXPECT_EQ(now()->customProtocols.size(), 2);
}
