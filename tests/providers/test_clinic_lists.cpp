// The clinic's note templates by type and its treatment types.

#include <gtest/gtest.h>

#include "data_layer/exceptions/custom_exception.h"
#include "login_provider_test.h"
#include "providers/custom_note_templates_provider.h"
#include "providers/treatment_types_provider.h"
#include "record_test_support.h"
#include "support/uncaught_errors.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using vx::providers::customNoteTemplatesProvider;
using vx::providers::treatmentTypesProvider;
using vx::standin::FaultStep;

namespace {

class CustomNoteTemplates : public LoginProviderTest {
protected:
  std::string stored(const char* type, const char* name) {
    return standin->put("api/v1", "custom-note-templates",
                        Json{{"template_type", type}, {"name", name}, {"is_html", true}, {"template_text", "{}"}});
  }
  static auto treatment() { return customNoteTemplatesProvider(QStringLiteral("treatment")); }
  providers::CustomNoteTemplates& notifier() { return container->notifier(treatment()); }
};

class TreatmentTypes : public LoginProviderTest {};

}  // namespace

TEST_F(CustomNoteTemplates, TheTypesTemplatesAreSavedWithThatTypeAndReloadedAfterEachChange) {
  const std::string first = stored("treatment", "Needling");
  // A template of another type, which the filter must keep out of the list of one below.
  stored("patient", "Intake");
  const auto keep = container->listen(treatment(), nullptr, [] {});
  const QList<CustomNoteTemplate> listed = next(treatment());
  ASSERT_EQ(listed.size(), 1);
  const auto get = sent("GET").at(0);
  EXPECT_EQ(get.param("filter[template_type]"), "treatment");
  EXPECT_EQ(get.param("page[size]"), "100");

  // Without a position the save creates; the type and the HTML mark are not passed in, the
  // notifier adds them.
  run(notifier().save("Cupping", R"({"ops":[]})"));
  const Json created = bodyOf(sent("POST").at(0))["data"]["attributes"];
  EXPECT_EQ(created["template_type"], "treatment");
  EXPECT_EQ(created["name"], "Cupping");
  EXPECT_EQ(created["is_html"], true);
  EXPECT_EQ(next(treatment()).size(), 2);  // fetched again

  // Position 0 is still the first stored template after the reload, so the PATCH goes to its id
  // and no second one is created.
  run(notifier().save("Needling, deep", R"({"ops":[1]})", 0));
  const auto patches = sent("PATCH", "/api/v1/custom-note-templates/" + first);
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(bodyOf(patches[0])["data"]["attributes"]["template_text"], R"({"ops":[1]})");
  (void)next(treatment());

  // A failed delete leaves the list as it was; positions outside it do nothing.
  standin->clearRequests();
  // Holds one reply only, so the same delete gets through when it is repeated at the end.
  standin->scriptFaults("DELETE", "/api/v1/custom-note-templates/" + first,
                        {FaultStep::reply(422, R"({"message":"No."})")});
  const auto error = failure(notifier().destroy(0));
  EXPECT_NE(as<data::UnprocessableContentException>(error), nullptr) << describe(error);
  EXPECT_TRUE(container->read(treatment()).isData());
  // The list has two templates, so -1 and 2 are the nearest positions outside it.
  for (const qsizetype at : {qsizetype(-1), qsizetype(2)}) {
    run(notifier().destroy(at));
    run(notifier().save("x", "{}", at));
  }
  // The one request is the refused DELETE: its failure starts no reload, and the four calls
  // outside the list send nothing.
  EXPECT_EQ(standin->requests().size(), 1u);

  run(notifier().destroy(0));
  EXPECT_EQ(next(treatment()).size(), 1);
}

TEST_F(CustomNoteTemplates, ANewTemplateIsCreatedEvenWhenTheListFailedToLoad) {
  // Four failing replies, so that a repeated GET fails as well instead of loading the list after
  // all.
  standin->scriptFaults("GET", "/api/v1/custom-note-templates",
                        std::vector<FaultStep>(4, FaultStep::reply(500, R"({"message":"Down"})")));
  const auto keep = container->listen(treatment(), nullptr, [] {});
  const auto error = failure(container->future(treatment()));
  ASSERT_TRUE(error);
  ASSERT_TRUE(container->read(treatment()).hasError());
  run(notifier().save("Cupping", R"([{"insert":"\n"}])", 0));
  EXPECT_TRUE(sent("PATCH").empty()) << "a position needs the loaded list";
  run(notifier().save("Cupping", R"([{"insert":"\n"}])"));
  const auto posts = sent("POST");
  // Counts from the start of the test, so it also shows that the save with a position did not turn
  // into a create.
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(bodyOf(posts[0])["data"]["attributes"]["name"], "Cupping");
}

TEST_F(TreatmentTypes, OnePageOfAHundredTypes) {
  // One more than a page holds: 100 of the 101 come back, so the provider does not go on to a
  // second page.
  for (int i = 0; i < 101; ++i) standin->put("api/v1", "treatment-types", Json{{"name", "Type " + std::to_string(i)}});
  EXPECT_EQ(next(treatmentTypesProvider).size(), 100);
  const auto get = sent("GET").at(0);
  EXPECT_EQ(get.path, "/api/v1/treatment-types");
  EXPECT_EQ(get.param("page[size]"), "100");
  EXPECT_EQ(get.query.size(), 1u);
}
