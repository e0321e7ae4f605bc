// The four reference lists against the stand-in: each build's one request, the records it keeps,
// that the lists stay loaded for the rest of the run, and the point lookups.

#include <gtest/gtest.h>

#include <QStringList>

#include "list_provider_test.h"
#include "providers/meridian_pattern_provider.h"
#include "providers/meridians_provider.h"
#include "providers/point_informations_provider.h"
#include "providers/treatment_protocols_provider.h"

using namespace vx::test;
using vx::Json;
using vx::standin::FaultStep;
namespace providers = vx::providers;

namespace {

const std::string kLandlord = "api/landlord";

class Meridians : public ListProviderTest {};
class MeridianPattern : public ListProviderTest {};
class TreatmentProtocols : public ListProviderTest {};

class PointInformations : public ListProviderTest {
protected:
  providers::PointInformations& points() { return container->notifier(providers::pointInformationsProvider); }
  // Takes Json and not a string so that a test can store a point whose classification is null.
  void putPoint(const char* name, Json additionalInfo) {
    standin->put(kLandlord, "point-information", Json{{"point_name", name}, {"additional_info", additionalInfo}});
  }
  static QStringList names(const providers::SharedList<vx::reference::PointInformation>& list) {
    QStringList out;
    // Joins both fields into one string, such as "LU 9/Channel Point". A missing name shows as "?"
    // and a missing classification as "-", so absent fields stay visible in a failed comparison.
    for (const auto& p : list) out << p->pointName.value_or("?") + "/" + p->additionalInfo.value_or("-");
    return out;
  }
};

}  // namespace

TEST_F(Meridians, OneLandlordPageOf999WithThePointFunctionsIsKeptForTheRun) {
  defineReferenceRelations();
  const std::string lung = standin->put(kLandlord, "meridians", Json{{"name", "LU"}, {"point_count", 11}});
  standin->put(kLandlord, "meridians", Json{{"name", "CV"}, {"point_count", 24}});
  // The meridian_uuid ties this function to LU, and the include in the request brings it back
  // nested in that meridian.
  standin->put(kLandlord, "point-function-to-point-info",
               Json{{"meridian_uuid", lung}, {"function_name", "Source Point"}, {"point_name", "LU 9"}});

  const providers::MeridianPage page = next(providers::meridiansProvider);
  EXPECT_EQ(gets("/api/landlord/meridians"),
            std::vector<std::string>{"/api/landlord/meridians?include=point-function-to-point-info&page[size]=999"});
  ASSERT_TRUE(page);
  ASSERT_EQ(page->resources.size(), 2);
  EXPECT_EQ(page->resources[0].name, "LU");
  ASSERT_TRUE(page->resources[0].pointFunctionToPointInfo);
  ASSERT_EQ(page->resources[0].pointFunctionToPointInfo->size(), 1);
  EXPECT_EQ(page->resources[0].pointFunctionToPointInfo->front().pointName, "LU 9");
  EXPECT_EQ(page->totalResources, 2);
  expectKept(providers::meridiansProvider, page);
}

TEST_F(MeridianPattern, OneLandlordPageOf999WithChannelPatternAndSymptomsButNoFoods) {
  defineReferenceRelations();
  const std::string spleen = standin->put(kLandlord, "meridians", Json{{"name", "SP"}});
  const std::string qi = standin->put(kLandlord, "patterns", Json{{"name", "Qi Deficiency"}});
  const std::string pattern =
      standin->put(kLandlord, "meridian-patterns", Json{{"meridian_uuid", spleen}, {"pattern_uuid", qi}});
  standin->put(kLandlord, "meridian-pattern-symptoms",
               Json{{"meridian_pattern_uuid", pattern}, {"key_symptoms", "Tiredness"}});
  // A food is stored for this very pattern, so its absence from the result shows that it was not
  // requested, not that there was none.
  standin->put(kLandlord, "food", Json{{"meridian_pattern_uuid", pattern}, {"name", "Rice"}});

  const auto patterns = next(providers::meridianPatternProvider);
  EXPECT_EQ(
      gets("/api/landlord/meridian-patterns"),
      std::vector<std::string>{"/api/landlord/meridian-patterns?include=meridian,pattern,symptoms&page[size]=999"});
  ASSERT_EQ(patterns.size(), 1);
  const auto& first = *patterns.front();
  // The stored pattern holds only the two uuids. The names can be read here because the include
  // brought the related records along.
  EXPECT_EQ(first.meridian->name, "SP");
  EXPECT_EQ(first.pattern->name, "Qi Deficiency");
  ASSERT_TRUE(first.symptoms);
  ASSERT_EQ(first.symptoms->size(), 1);
  EXPECT_EQ(first.symptoms->front().keySymptoms, "Tiredness");
  EXPECT_FALSE(first.food);
  expectKept(providers::meridianPatternProvider, patterns);
}

TEST_F(TreatmentProtocols, OneLandlordPageOf999IsKeptForTheRun) {
  standin->put(kLandlord, "treatment-protocols", Json{{"condition", "Headache"}, {"primary_points", "LI 4, LR 3"}});
  standin->put(kLandlord, "treatment-protocols", Json{{"condition", "Insomnia"}, {"primary_points", "HT 7"}});

  const auto protocols = next(providers::treatmentProtocolsProvider);
  EXPECT_EQ(gets("/api/landlord/treatment-protocols"),
            std::vector<std::string>{"/api/landlord/treatment-protocols?page[size]=999"});
  ASSERT_EQ(protocols.size(), 2);
  EXPECT_EQ(protocols[0]->condition, "Headache");
  // The points are stored as one text, "LI 4, LR 3". They are split at the comma and lose the
  // space after it, while the space inside "LI 4" stays.
  EXPECT_EQ(protocols[0]->primaryPointNames(), (QStringList{"LI 4", "LR 3"}));
  EXPECT_EQ(protocols[1]->condition, "Insomnia");
  expectKept(providers::treatmentProtocolsProvider, protocols);
}

TEST_F(PointInformations, OneLandlordPageOf9999IsKeptForTheRun) {
  putPoint("LU 9", "Channel Point");
  putPoint("Yintang", "Extra Meridian");

  const auto points = next(providers::pointInformationsProvider);
  EXPECT_EQ(gets("/api/landlord/point-information"),
            std::vector<std::string>{"/api/landlord/point-information?page[size]=9999"});
  EXPECT_EQ(names(points), (QStringList{"LU 9/Channel Point", "Yintang/Extra Meridian"}));
  expectKept(providers::pointInformationsProvider, points);
}

TEST_F(PointInformations, ExtraMeridianPointsMatchTheClassificationExactlyAndAreTheListsOwnRecords) {
  putPoint("Yintang", "Extra Meridian");
  putPoint("LU 9", "Channel Point");
  putPoint("Taiyang", "Extra Meridian");
  // This point and the next three are near misses: other letter case, a doubled space, a leading
  // space and no classification at all. A lookup that trimmed or ignored case would return more
  // than two points.
  putPoint("Anmian", "extra meridian");
  putPoint("Bitong", "Extra  Meridian");
  putPoint("Erjian", " Extra Meridian");
  putPoint("Shixuan", nullptr);

  EXPECT_TRUE(points().extraMeridianPoints().isEmpty());  // nothing loaded yet
  const auto all = next(providers::pointInformationsProvider);
  const auto extra = points().extraMeridianPoints();
  EXPECT_EQ(names(extra), (QStringList{"Yintang/Extra Meridian", "Taiyang/Extra Meridian"}));
  ASSERT_EQ(extra.size(), 2);
  EXPECT_EQ(extra[0], all[0]);  // the same objects, not copies
  // Index 2 because LU 9 sits between the two matches: the lookup filters the loaded list and
  // keeps its order.
  EXPECT_EQ(extra[1], all[2]);
}

TEST_F(PointInformations, FindByPointNameComparesExactlyTakesTheFirstAndNeverWaits) {
  putPoint("LU 9", "first");
  putPoint("Auriculo_Shenmen", "ear");
  // A second LU 9 makes the name ambiguous. The lookup must return the record at index 0, not this
  // one at index 2.
  putPoint("LU 9", "second");

  // Returns at once with null instead of waiting for the load, so a caller cannot tell "not loaded
  // yet" from "no such point" by the result.
  EXPECT_EQ(points().findByPointName("LU 9"), nullptr);  // the load has only started
  const auto all = next(providers::pointInformationsProvider);
  EXPECT_EQ(points().findByPointName("LU 9"), all[0]);
  EXPECT_EQ(points().findByPointName("Auriculo_Shenmen"), all[1]);
  // The misses cover other letter case, a dropped space and the part after an underscore:
  // "Shenmen" must not find "Auriculo_Shenmen".
  for (const char* missing : {"lu 9", "LU9", "Shenmen", ""})
    EXPECT_EQ(points().findByPointName(missing), nullptr) << missing;
}

TEST_F(PointInformations, AFailedLoadIsTheErrorStateAndTheLookupsFindNothing) {
  putPoint("Yintang", "Extra Meridian");
  standin->scriptFaults("GET", "/api/landlord/point-information", {FaultStep::reply(500, R"({"message":"down"})")});

  // Waiting for a failed load throws, whereas the lookups below swallow the error state and just
  // find nothing.
  EXPECT_THROW(next(providers::pointInformationsProvider), vx::state::ProviderError);
  EXPECT_TRUE(container->read(providers::pointInformationsProvider).hasError());
  EXPECT_TRUE(points().extraMeridianPoints().isEmpty());
  EXPECT_EQ(points().findByPointName("Yintang"), nullptr);

  // Only one fault was scripted, so this second request gets the stored point and the lookups work
  // again without a new notifier or container.
  container->refresh(providers::pointInformationsProvider);
  next(providers::pointInformationsProvider);
  EXPECT_EQ(points().extraMeridianPoints().size(), 1);
  EXPECT_EQ(gets("/api/landlord/point-information").size(), 2u);
}
