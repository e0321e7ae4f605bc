// The patient search against the stand-in: the one request a burst of changes gives, its page,
// sort and name filter, and the page size it reports.

#include <gtest/gtest.h>

#include <QStringList>

#include "list_provider_test.h"
#include "providers/current_patient_provider.h"
#include "providers/patient_search_page_provider.h"
#include "providers/patient_search_page_size_provider.h"
#include "providers/patient_search_provider.h"
#include "providers/patient_search_query_provider.h"
#include "providers/patient_search_sort_column_provider.h"
#include "providers/show_patients_list_provider.h"

using namespace vx::test;
using namespace std::chrono_literals;
using vx::Json;
namespace providers = vx::providers;
using providers::patientSearchProvider;

namespace {

class PatientSearch : public ListProviderTest {
protected:
  void SetUp() override {
    ListProviderTest::SetUp();
    // The opening days run 1, 3, 2, 4 in order of insertion, so sorting by last_opened_at gives an
    // order that neither insertion nor first name would give. "p-nick" is Eva Stone and matches
    // "hanna" through the nickname HANNAH alone, which also tests case.
    put("p-hanna", "Hanna", "Berg", nullptr, "2024-03-01T10:00:00.000000Z");
    put("p-johanna", "Johanna", "Li", nullptr, "2024-03-03T10:00:00.000000Z");
    put("p-nick", "Eva", "Stone", "HANNAH", "2024-03-02T10:00:00.000000Z");
    put("p-hans", "Hans", "Olsen", nullptr, "2024-03-04T10:00:00.000000Z");
    // Subscribing starts a first build with the empty query. The tests change the query, page or
    // sort before that build has sent anything, and their exact request lists depend on it.
    list = keep(patientSearchProvider);
  }
  // The id is chosen by the caller so that the expected lists stay readable. The nickname is a
  // Json value because most patients here store null.
  void put(const char* id, const char* first, const char* last, Json nickname, const char* opened) {
    standin->put(
        "api/v1", "patients",
        Json{{"first_name", first}, {"last_name", last}, {"anonymous_nickname", nickname}, {"last_opened_at", opened}},
        id);
  }
  // Sets the whole text of the search field, not one added character.
  void type(const QString& text) { container->notifier(providers::patientSearchQueryProvider).set(text); }
  // Keeps the order shown. It dereferences the provider's value, so call it after a successful
  // settle; a patient without an id would show up as "?".
  QStringList shownIds() const {
    QStringList ids;
    for (const auto& p : container->read(patientSearchProvider).value()->resources) ids << p.id.value_or("?");
    return ids;
  }

  // Held for the whole test, so that the search provider and its results aren't released between
  // steps.
  vx::SubscriptionPtr list;
};

}  // namespace

TEST_F(PatientSearch, FiveQuickKeystrokesSendOneRequestForTheWholeTextAndReportThePageSize) {
  // Zero is reported until a page has arrived; the value of 20 at the end comes with the first
  // answer.
  auto table = keep(providers::patientSearchPageSizeProvider);
  EXPECT_EQ(container->read(providers::patientSearchPageSizeProvider), 0);
  for (const char* text : {"h", "ha", "han", "hann", "hanna"}) {
    type(text);
    // The texts are set at 0, 80, 160, 240 and 320 ms. The single expected request shows that none
    // of the four shorter texts waits long enough to be sent before the next one replaces it.
    clock.advance(80ms);
  }
  ASSERT_TRUE(settle(patientSearchProvider));

  EXPECT_EQ(gets("/api/v1/patients"),
            std::vector<std::string>{
                "/api/v1/patients?sort=-last_opened_at&page[number]=1&page[size]=20&filter[name_search]=hanna"});
  // A name containing the text, in any case; most recently opened first.
  EXPECT_EQ(shownIds(), (QStringList{"p-johanna", "p-nick", "p-hanna"}));
  EXPECT_EQ(container->read(patientSearchProvider).value()->totalResources, 3);
  EXPECT_EQ(container->read(providers::patientSearchPageSizeProvider), 20);
}

TEST_F(PatientSearch, ANewTextAlwaysRestartsAtPageOne) {
  // Four patients at 20 per page fill page 1 only, so page 3 is an empty list and not a failure.
  container->notifier(providers::patientSearchPageProvider).set(3);
  ASSERT_TRUE(settle(patientSearchProvider));
  EXPECT_EQ(sent("GET", "/api/v1/patients").back().param("page[number]"), "3");
  EXPECT_TRUE(shownIds().isEmpty());

  container->notifier(providers::patientSearchPageProvider).set(2);
  type("hans");  // the page goes back to 1 in the same step: one request follows
  EXPECT_EQ(container->read(providers::patientSearchPageProvider), 1);
  ASSERT_TRUE(settle(patientSearchProvider));
  EXPECT_EQ(gets("/api/v1/patients"),
            (std::vector<std::string>{
                "/api/v1/patients?sort=-last_opened_at&page[number]=3&page[size]=20&filter[name_search]=",
                "/api/v1/patients?sort=-last_opened_at&page[number]=1&page[size]=20&filter[name_search]=hans"}));
  EXPECT_EQ(shownIds(), QStringList{"p-hans"});
}

TEST_F(PatientSearch, TheSortColumnOrdersTheListAndAnEmptyColumnMeansMostRecentlyOpenedFirst) {
  // By first name the order is Eva, Hanna, Hans, Johanna, which is why p-nick leads the first
  // case. The empty column comes last, so it has to replace a column that was set before it.
  const struct {
    const char* column;
    const char* sort;
    QStringList ids;
  } cases[] = {
      {"first_name", "first_name", {"p-nick", "p-hanna", "p-hans", "p-johanna"}},
      {"-first_name", "-first_name", {"p-johanna", "p-hans", "p-hanna", "p-nick"}},
      {"", "-last_opened_at", {"p-hans", "p-johanna", "p-nick", "p-hanna"}},
  };
  for (const auto& c : cases) {
    container->notifier(providers::patientSearchSortColumnProvider).set(c.column);
    ASSERT_TRUE(settle(patientSearchProvider)) << c.column;
    EXPECT_EQ(sent("GET", "/api/v1/patients").back().param("sort"), c.sort) << c.column;
    EXPECT_EQ(shownIds(), c.ids) << c.column;
  }
  EXPECT_EQ(gets("/api/v1/patients").size(), 3u);  // one per column: the first build was superseded
}

TEST_F(PatientSearch, ASingleMatchOpensThatPatientOnlyWhileTheListShows) {
  // Kept for comparison, so the test doesn't depend on what the provider holds before a patient is
  // opened.
  const auto nobody = container->read(providers::currentPatientProvider);
  type("hans");
  ASSERT_TRUE(settle(patientSearchProvider));
  EXPECT_EQ(shownIds(), QStringList{"p-hans"});
  EXPECT_EQ(container->read(providers::currentPatientProvider), nobody);  // the list is hidden

  // Showing the list is enough to search again with the unchanged text. That makes the second of
  // the three requests counted at the end: "hans" hidden, "hans" shown, "hanna".
  container->notifier(providers::showPatientsListProvider).set(true);
  ASSERT_TRUE(settle(patientSearchProvider));
  const auto opened = container->read(providers::currentPatientProvider);
  EXPECT_EQ(opened->id, "p-hans");
  EXPECT_EQ(opened->firstName, "Hans");

  type("hanna");  // three matches: nothing is opened
  ASSERT_TRUE(settle(patientSearchProvider));
  EXPECT_EQ(shownIds().size(), 3);
  EXPECT_EQ(container->read(providers::currentPatientProvider), opened);
  EXPECT_EQ(gets("/api/v1/patients").size(), 3u);
}
