#include "core/graph/graph_data_builder.h"
#include "data_layer/models/attachment.h"
#include "data_layer/models/library_item.h"
#include "data_layer/models/treatment_plan.h"
#include "library_fixture.h"
#include "views/screens/library/library_rules.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::test {
namespace {

class LibraryStandinTest : public LibraryTest {};

// Every create and update of an item makes a snapshot the item then names; a related file gives
// the item its name and extension, and the "remove" marker drops them.
TEST_F(LibraryStandinTest, ItemsKeepSnapshotsAndTheirFile) {
  seedLibrary();
  Attachment file;
  file.filename = QStringLiteral("guide.pdf");
  file.extension = QStringLiteral("pdf");
  file.flag = QStringLiteral("library_item_attachment");
  file.base64 = QStringLiteral("JVBERi0=");
  // The file is created first, and the item below takes its copy of the attachment only
  // afterwards, as it stands after that call.
  run(file.create());
  LibraryItem item;
  item.title = QStringLiteral("Tea");
  // Only the id is filled in. The snapshot checked below still carries the category name "Herbs",
  // so that name has to come from the stored library and not from this object.
  Library category;
  category.id = QString::fromStdString(categoryIds.at("Herbs"));
  item.library = SharedRecord<Library>(category);
  item.attachment = file;
  run(item.create());
  // An assertion and not an expectation, because the next line dereferences the optional.
  ASSERT_TRUE(item.latestSnapshotUuid.has_value());
  const auto first = standin->store().find("api/v1", "library-item-snapshots", item.latestSnapshotUuid->toStdString());
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->attributes["title"], "Tea");
  EXPECT_EQ(first->attributes["category"], "Herbs");
  auto stored = standin->store().find("api/v1", "library-items", item.id->toStdString());
  EXPECT_EQ(stored->attributes["attachment_filename"], "guide.pdf");
  EXPECT_EQ(stored->attributes["attachment_extension"], "pdf");

  const QString before = *item.latestSnapshotUuid;
  LibraryItem change;
  change.id = item.id;
  // The baseline is copied after the id is set and before the title and attachment change, so the
  // two objects differ in just those two fields. Copied any later, it would already hold part of
  // the change.
  const LibraryItem unchanged = change;
  change.title = QStringLiteral("Green tea");
  Attachment remove;
  remove.id = QStringLiteral("remove");
  change.attachment = remove;
  run(change.updateChanges(unchanged));
  EXPECT_NE(change.latestSnapshotUuid, before);
  stored = standin->store().find("api/v1", "library-items", item.id->toStdString());
  EXPECT_EQ(stored->attributes["latest_snapshot_uuid"], change.latestSnapshotUuid->toStdString());
  EXPECT_TRUE(stored->attributes["attachment_uuid"].is_null());
  EXPECT_TRUE(stored->attributes["attachment_filename"].is_null());
}

// The plan's entry of an item: made from the item's newest snapshot, a flag not sent kept, gone
// (an empty answer) once neither flag is set.
TEST_F(LibraryStandinTest, UpdateRecommendation) {
  seedLibrary();
  // One plan object serves all the steps below, so each step starts from the flags the one before
  // it left.
  TreatmentPlan plan =
      run(TreatmentPlan().fetchPatientDate(QString::fromStdString(patientId), Timestamp::nowUtc(), {}));
  const QString item = QString::fromStdString(itemIds.at("Ginger"));
  struct Step {
    // An empty optional is a flag that is not sent, which differs from sending false.
    std::optional<bool> atHome, inOffice;
    bool kept;
    bool atHomeAfter, inOfficeAfter;
  };
  // The order matters, as the flags build up. Starting with no entry, office on gives home false
  // and office true; home on gives both; office off leaves home alone; home off leaves neither,
  // and the entry is gone.
  for (const Step& s : {Step{std::nullopt, true, true, false, true}, Step{true, std::nullopt, true, true, true},
                        Step{std::nullopt, false, true, true, false}, Step{false, std::nullopt, false, false, false}}) {
    const Json reply = run(plan.updateRecommendation(item, s.atHome, s.inOffice));
    std::size_t entries = 0;
    // A removed entry can stay in the store with its deletion time set, so only rows without one
    // are counted.
    for (const auto& r : standin->store().all("api/v1", "treatment-plan-recommendations"))
      if (!r.deletedAt) ++entries;
    EXPECT_EQ(entries, s.kept ? 1u : 0u);
    if (!s.kept) {
      EXPECT_TRUE(reply.empty());
      continue;
    }
    EXPECT_EQ(reply["treat_at_home"], s.atHomeAfter);
    EXPECT_EQ(reply["treated_in_office"], s.inOfficeAfter);
    EXPECT_EQ(reply["library_item_snapshot_uuid"], "snapshot-of-Ginger");
    EXPECT_EQ(reply["library_item_uuid"], item.toStdString());
  }
}

// The demo clinic's library: three categories, items the newest exam of the demo patient
// recommends, a PDF, a description stored with doubly escaped line breaks, and today's plan
// holding one item for the office visit.
TEST_F(LibraryStandinTest, TheDemoLibrary) {
  standin::CloudStandin demo;
  demo.seedDemoClinic();
  auto& store = demo.store();
  std::vector<std::string> names;
  QList<Library> categories;
  for (const auto& c : store.all("api/v1", "libraries")) {
    names.push_back(c.attributes["name"]);
    Library category;
    category.id = QString::fromStdString(c.id);
    category.name = QString::fromStdString(c.attributes["name"]);
    // The list is optional, so an empty one has to be put in before append can dereference it. A
    // category without items then holds an empty list and not a missing one.
    category.items = QList<LibraryItem>();
    for (const auto& i : store.all("api/v1", "library-items")) {
      if (i.attributes["library_uuid"] != c.id) continue;
      // The store keeps the id beside the attributes, while fromJson is given one flat object, so
      // the id is copied in.
      Json flat = i.attributes;
      flat["id"] = i.id;
      category.items->append(LibraryItem::fromJson(flat));
      EXPECT_TRUE(
          store.find("api/v1", "library-item-snapshots", i.attributes["latest_snapshot_uuid"].get<std::string>()));
    }
    categories.append(category);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Default", "Herbs", "Acupressure"}));
  int pdfs = 0, escaped = 0;
  for (const auto& i : store.all("api/v1", "library-items")) {
    // The extension is tested first on purpose: the uuid is read as a string only for a PDF, and
    // that read would throw on an item whose uuid is null.
    if (i.attributes["attachment_extension"] == "pdf" &&
        store.find("api/v1", "attachments", i.attributes["attachment_uuid"].get<std::string>()))
      ++pdfs;
    // The literal stands for two backslashes followed by the letter n. A real line break, or a
    // single backslash and n, does not match.
    if (i.attributes["description"].get<std::string>().find("\\\\n") != std::string::npos) ++escaped;
  }
  EXPECT_EQ(pdfs, 1);
  EXPECT_EQ(escaped, 1);

  // The patient's newest exam, analysed with the built-in settings.
  std::optional<standin::StoredResource> ada, newest;
  for (const auto& p : store.all("api/v1", "patients"))
    if (p.attributes["first_name"] == "Ada") ada = p;
  ASSERT_TRUE(ada);
  // The comparison is strict, so of two exams created at the same time the one met first is kept.
  for (const auto& e : store.all("api/v1", "exams"))
    if (e.attributes["patient_uuid"] == ada->id && (!newest || e.createdAt > newest->createdAt)) newest = e;
  Json patientJson = ada->attributes;
  patientJson["id"] = ada->id;
  Json examJson = newest->attributes;
  examJson["id"] = newest->id;
  // The creation time is held outside the attributes, like the id, and has to be added by hand
  // before the exam is parsed.
  examJson["created_at"] = newest->createdAt;
  seedPreferences();
  openPatient();
  const auto patient = std::make_shared<const Patient>(Patient::fromJson(patientJson));
  const GraphDataBuilder analysis(false, std::make_shared<const Exam>(Exam::fromJson(examJson)), patient,
                                  preferences());
  AnalysisChannelStates states;
  // The states come from analysing the exam, so the recommendations below follow from its readings
  // and are not stored with the demo data.
  for (const auto& m : analysis.treatment->meridians) states.append({m->name, m->state});
  QStringList recommended;
  for (const auto& i :
       views::library::recommendedItems(states, views::library::listedItems(categories, -1, {}), std::nullopt))
    recommended << *i.title;
  EXPECT_GE(recommended.size(), 2) << recommended.join('|').toStdString();

  // Today's plan holds one custom treatment for the office and one for home care, of two
  // categories; an earlier plan one more.
  std::vector<std::string> planned;
  for (const auto& r : store.all("api/v1", "treatment-plan-recommendations")) {
    const auto plan = store.find("api/v1", "treatment-plans", r.attributes["treatment_plan_uuid"].get<std::string>());
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->attributes["patient_uuid"], ada->id);
    // Each row becomes one line of title, category and place, such as "Pressure
    // points|Acupressure|home". A row with both flags would end in "officehome" and one with
    // neither in a bare bar, so a wrong flag shows up in the comparison.
    planned.push_back(r.attributes["title"].get<std::string>() + "|" + r.attributes["category"].get<std::string>() +
                      "|" + (r.attributes["treated_in_office"] == true ? "office" : "") +
                      (r.attributes["treat_at_home"] == true ? "home" : ""));
  }
  EXPECT_EQ(planned, (std::vector<std::string>{"Breathing exercises|Default|office", "Pressure points|Acupressure|home",
                                               "Ginger tea|Herbs|office"}));
}

}  // namespace
}  // namespace vx::test
