// The clinic's report templates: the list, naming and editing by the form, deleting and the
// last-used stamp.

#include <gtest/gtest.h>

#include "data_layer/exceptions/custom_exception.h"
#include "login_provider_test.h"
#include "providers/report_templates_provider.h"
#include "record_test_support.h"
#include "report_preset_sections.h"
#include "support/uncaught_errors.h"
#include "data_layer/cloud/cloud_access.h"

using namespace vx;
using namespace vx::test;
using vx::providers::ReportTemplateForm;
using vx::providers::reportTemplatesProvider;
using vx::standin::FaultStep;

namespace {

class ReportTemplates : public LoginProviderTest {
protected:
  // Ties a preset's attachment_uuid to an attachments record, so that a preset stored with a
  // cover's id can be listed together with that attachment.
  void SetUp() override {
    LoginProviderTest::SetUp();
    standin->defineRelation("report-presets", "attachment", {"attachments", "belongsTo", "attachment_uuid"});
  }
  // A stored template as the service keeps one: every section present.
  std::string preset(const char* name, Json extra = Json::object()) {
    // Stored as a default template on purpose: when a later request carries is_default false, that
    // value must come from the notifier and not from the record.
    Json attributes{{"name", name}, {"is_default", true}};
    for (const char* section : kPresetSectionsFalseWhenMissing) attributes[section] = false;
    for (const char* section : kPresetSectionsRequired) attributes[section] = false;
    // Applied last, so a test can override a section set to false above, as with notes, or add a
    // key such as attachment_uuid.
    for (auto& [k, v] : extra.items()) attributes[k] = v;
    return standin->put("api/v1", "report-presets", std::move(attributes));
  }
  providers::ReportTemplates& notifier() { return container->notifier(reportTemplatesProvider); }
  // Store the presets before calling this, since the list is fetched here. A subscription the test
  // already made is kept, not replaced.
  QList<ReportPreset> load() {
    if (!keep) keep = container->listen(reportTemplatesProvider, nullptr, [] {});
    const QList<ReportPreset> list = next(reportTemplatesProvider);
    standin->clearRequests();
    return list;
  }
  // Reads the published state without fetching, in list order. A template without a name shows as
  // "?", so it still takes its place in the comparison.
  QStringList names() {
    QStringList out;
    const auto state = container->read(reportTemplatesProvider);
    for (const ReportPreset& p : state.value()) out << p.name.value_or("?");
    return out;
  }
  SubscriptionPtr keep;
};

}  // namespace

TEST_F(ReportTemplates, SaveNamePutsANewTemplateFirstAndRenamesInPlace) {
  const std::string cover = standin->put("api/v1", "attachments", Json{{"flag", "report cover page"}});
  const std::string first = preset("Full", Json{{"attachment_uuid", cover}});
  preset("Short");
  // Subscribes by hand instead of through load(), which would clear the GET that is examined next.
  keep = container->listen(reportTemplatesProvider, nullptr, [] {});
  const QList<ReportPreset> listed = next(reportTemplatesProvider);
  const auto gets = sent("GET");
  ASSERT_EQ(gets.size(), 1u);
  EXPECT_EQ(gets[0].path, "/api/v1/report-presets");
  EXPECT_EQ(gets[0].param("include"), "attachment");
  EXPECT_EQ(gets[0].param("page[size]"), "100");
  standin->clearRequests();
  ASSERT_EQ(listed.size(), 2);
  ASSERT_TRUE(listed[0].attachment.has_value());
  EXPECT_EQ(listed[0].attachment->id, QString::fromStdString(cover));

  // Without an id saveName creates a template, returns a value and puts the new entry first. With
  // an id, as further down, it sends a PATCH, returns nothing and leaves the entry at its
  // position.
  const std::optional<QString> made = run(notifier().saveName("Brief"));
  ASSERT_TRUE(made.has_value());
  EXPECT_EQ(names(), (QStringList{"Brief", "Full", "Short"}));
  const Json created = bodyOf(sent("POST").at(0))["data"]["attributes"];
  EXPECT_EQ(created["name"], "Brief");
  EXPECT_EQ(created["is_default"], false);
  EXPECT_EQ(created["graphs_5_elements"], false);

  EXPECT_EQ(run(notifier().saveName("Complete", QString::fromStdString(first))), std::nullopt);
  EXPECT_EQ(names(), (QStringList{"Brief", "Complete", "Short"}));
  const Json renamed = bodyOf(sent("PATCH").at(0))["data"]["attributes"];
  EXPECT_EQ(renamed["name"], "Complete");
  EXPECT_EQ(renamed["is_default"], false);
  EXPECT_EQ(sent("GET").size(), 0u);  // kept in step without fetching
}

TEST_F(ReportTemplates, SaveContentReadsTheFormByFieldAndPutsANewTemplateLast) {
  preset("Full");
  load();
  // Form keys are not always the service's names: graphs_five_elements has to go out as
  // graphs_5_elements, and cover_page becomes the attachment relationship instead of an attribute.
  ReportTemplateForm form;
  form["graphs_five_elements"] = true;
  form["notes"] = true;
  form["photos"] = QVariant();  // no value: off
  form["cover_page"] = QStringLiteral("cover-7");

  // Neither an id nor a name is given, so a template called "New Template" is created. It goes to
  // the end of the list, unlike one made by saveName.
  run(notifier().saveContent(form));

  EXPECT_EQ(names(), (QStringList{"Full", "New Template"}));
  const Json data = bodyOf(sent("POST").at(0))["data"];
  for (const char* section : kPresetSectionsFalseWhenMissing) EXPECT_EQ(data["attributes"][section], false) << section;
  for (const char* section : kPresetSectionsRequired) {
    // The conversion to std::string matters: comparing two const char* would compare addresses,
    // not text.
    const bool on = std::string(section) == "graphs_5_elements" || std::string(section) == "notes";
    EXPECT_EQ(data["attributes"][section], on) << section;
  }
  EXPECT_FALSE(data["attributes"].contains("graphs_five_elements"));
  EXPECT_EQ(data["attributes"]["is_default"], false);
  EXPECT_EQ(data["relationships"]["attachment"]["data"]["id"], "cover-7");
}

TEST_F(ReportTemplates, ContentWithoutACoverPageRemovesItWithItsId) {
  const std::string cover = standin->put("api/v1", "attachments", Json{{"flag", "report cover page"}});
  // Starts with a cover and with notes on. The form below mentions neither, which shows that
  // saving content replaces all of it: what the form leaves out is switched off or removed.
  const std::string id = preset("Full", Json{{"attachment_uuid", cover}, {"notes", true}});
  load();
  ReportTemplateForm form;
  form["name"] = QStringLiteral("ignored for a stored template");
  form["scan_summary"] = true;

  run(notifier().saveContent(form, QString::fromStdString(id)));

  const auto patches = sent("PATCH", "/api/v1/report-presets/" + id);
  ASSERT_EQ(patches.size(), 1u);
  const Json data = bodyOf(patches[0])["data"];
  EXPECT_EQ(data["relationships"]["attachment"].dump(), R"({"data":null})");
  // The key must be present and null; a request that merely left it out would not satisfy this.
  // The check also has to come before the lookup, because reading a missing key from a const Json
  // is not allowed.
  ASSERT_TRUE(data["attributes"].contains("attachment_uuid"));
  EXPECT_TRUE(data["attributes"]["attachment_uuid"].is_null());
  EXPECT_EQ(data["attributes"]["name"], "Full");
  EXPECT_EQ(data["attributes"]["scan_summary"], true);
  EXPECT_EQ(data["attributes"]["notes"], false);
  EXPECT_TRUE(standin->store().find("api/v1", "report-presets", id)->attributes["attachment_uuid"].is_null());
  EXPECT_EQ(names(), QStringList{"Full"});
}

TEST_F(ReportTemplates, DeleteRemovesAListedTemplateAndAFailedRequestPublishesNothing) {
  preset("Full");
  const std::string second = preset("Short");
  load();
  // An id that is not in the loaded list ends the call before any request is made.
  run(notifier().destroy("not-listed"));
  EXPECT_TRUE(standin->requests().empty());

  int changes = 0;
  const auto counting = count(reportTemplatesProvider, changes);
  // The script holds one reply, so only the first DELETE gets the 422. The same call further down
  // goes through and removes the template.
  standin->scriptFaults("DELETE", "/api/v1/report-presets/" + second, {FaultStep::reply(422, R"({"message":"No."})")});
  const auto error = failure(notifier().destroy(QString::fromStdString(second)));
  EXPECT_NE(as<data::UnprocessableContentException>(error), nullptr) << describe(error);
  // The failed delete reaches the caller as an exception only; watchers see no new state and the
  // template stays listed.
  EXPECT_EQ(changes, 0);

  run(notifier().destroy(QString::fromStdString(second)));
  EXPECT_EQ(names(), QStringList{"Full"});
}

TEST_F(ReportTemplates, UpdateLastUsedAtStampsNowInUtcOnlyWithALoadedList) {
  const std::string id = preset("Full");
  // Built by hand because the list has not been loaded at this point, so there is no entry to take
  // it from.
  ReportPreset chosen;
  chosen.id = QString::fromStdString(id);
  chosen.name = QStringLiteral("Full");
  keep = container->listen(reportTemplatesProvider, nullptr, [] {});
  run(notifier().updateLastUsedAt(chosen));  // still loading
  EXPECT_TRUE(sent("PATCH").empty());

  load();
  // Moving the clock by 1500 ms must show up as 01.500 in the stamp, which proves that it uses the
  // test clock and keeps milliseconds.
  clock.setNow(clock.now() + std::chrono::milliseconds(1500));
  run(notifier().updateLastUsedAt(chosen));
  const auto patches = sent("PATCH", "/api/v1/report-presets/" + id);
  ASSERT_EQ(patches.size(), 1u);
  EXPECT_EQ(bodyOf(patches[0])["data"]["attributes"]["last_used_at"], "2026-01-01T00:00:01.500Z");
  // The stamp goes to the service only: the published entry keeps its lastUsedAt empty until
  // something else changes it.
  EXPECT_FALSE(container->read(reportTemplatesProvider).value().at(0).lastUsedAt.has_value());
}
