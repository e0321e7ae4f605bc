// The record actions the graphing workspace, the reports and the library send:
// "exams/{id}/vx-actions/override-imbalance", "treatment-plans/{id}/vx-actions/add-points" and
// "treatment-plans/{id}/vx-actions/update-recommendation" and ".../repeat-treatment"; the reports' delivery record
// "exams/vx-actions/update-delivery-info"; the report e-mail "send-email-report"; and the
// snapshots of library items.

#include "cloud_standin.h"
#include "list_filters.h"

namespace vx::standin {
namespace {

const std::string kV1 = "api/v1";

Json attributesOf(const CapturedRequest& req) {
  const Json body = req.jsonBody();
  if (!body.is_object() || !body.contains("data") || !body["data"].is_object()) return Json::object();
  const Json& data = body["data"];
  return data.contains("attributes") && data["attributes"].is_object() ? data["attributes"] : Json::object();
}

std::string textOf(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

RouteReply notFound() {
  return RouteReply{404, Json{{"errors", Json::array({{{"status", "404"}, {"title", "Not Found"}}})}}};
}

bool flagOf(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

void CloudStandin::keepLibraryItemSnapshot(StoredResource& item, const Json& data) {
  Json& a = item.attributes;
  const bool fileSent = data.contains("relationships") && data["relationships"].is_object() &&
                        data["relationships"].contains("attachment");
  if (fileSent) {
    const std::string fileId = textOf(a, "attachment_uuid");
    const auto file = fileId.empty() ? std::nullopt : store_->find(kV1, "attachments", fileId);
    a["attachment_uuid"] = file ? Json(fileId) : Json(nullptr);
    a["attachment_filename"] = file ? file->attributes.value("filename", Json(nullptr)) : Json(nullptr);
    a["attachment_extension"] = file ? file->attributes.value("extension", Json(nullptr)) : Json(nullptr);
  }
  std::string category;
  if (auto library = store_->find(kV1, "libraries", textOf(a, "library_uuid")))
    category = textOf(library->attributes, "name");
  Json snapshot{{"library_item_uuid", item.id},
                {"title", a.value("title", Json(nullptr))},
                {"channel", a.value("channel", Json(nullptr))},
                {"imbalance", a.value("imbalance", Json(nullptr))},
                {"description", a.value("description", Json(nullptr))},
                {"category", category},
                {"attachment_uuid", a.value("attachment_uuid", Json(nullptr))},
                {"attachment_filename", a.value("attachment_filename", Json(nullptr))},
                {"attachment_extension", a.value("attachment_extension", Json(nullptr))}};
  a["latest_snapshot_uuid"] = store_->insert(kV1, "library-item-snapshots", {}, std::move(snapshot)).id;
  store_->update(item);
}

void CloudStandin::installRecordActions() {
  // The override of one channel's state: kept as the exam's "exam-imbalance-overrides" record of
  // that channel (created, or changed when the exam has one), answered with the exam.
  setAction("exams", "override-imbalance", [this](const CapturedRequest& req, const std::string& id) {
    auto exam = store_->find(kV1, "exams", id);
    if (!exam || exam->deletedAt) return notFound();
    const Json attributes = attributesOf(req);
    const std::string meridian = textOf(attributes, "meridian");
    if (meridian.empty())
      return RouteReply{422, Json{{"message", "The meridian field is required."},
                                  {"errors", Json::array({{{"status", "422"},
                                                           {"detail", "The meridian field is required."},
                                                           {"source", {{"pointer", "/data/attributes/meridian"}}}}})}}};
    Json record{{"exam_uuid", id},
                {"meridian", meridian},
                {"original_state", attributes.value("original_state", Json("normal"))},
                {"state", attributes.value("state", Json(nullptr))},
                {"eam_state", attributes.value("eam_state", Json(nullptr))}};
    bool kept = false;
    for (auto& stored : store_->all(kV1, "exam-imbalance-overrides")) {
      if (stored.deletedAt || textOf(stored.attributes, "exam_uuid") != id ||
          textOf(stored.attributes, "meridian") != meridian)
        continue;
      for (const auto& [k, v] : record.items()) stored.attributes[k] = v;
      store_->update(stored);
      kept = true;
      break;
    }
    if (!kept) store_->insert(kV1, "exam-imbalance-overrides", {}, record);
    return RouteReply{200, Json{{"data", resourceObject(*exam)}}};
  });

  // New points of a plan, each from its "item_name", "item_type", sides, "treatment_modality"
  // and "item_reason"; the answer is the plan with all of its points.
  setAction("treatment-plans", "add-points", [this](const CapturedRequest& req, const std::string& id) {
    auto plan = store_->find(kV1, "treatment-plans", id);
    if (!plan || plan->deletedAt) return notFound();
    const Json attributes = attributesOf(req);
    const auto points = attributes.find("treatment-points");
    if (points == attributes.end() || !points->is_array())
      return RouteReply{422, Json{{"message", "The treatment-points field is required."}}};
    for (const Json& point : *points) {
      if (!point.is_object()) continue;
      Json stored{{"treatment_plan_uuid", id}, {"sort_order", 0}, {"divergent_sort_order", 0}};
      for (const char* key : {"item_name", "item_type", "left", "right", "treatment_modality", "item_reason"})
        stored[key] = point.value(key, Json(nullptr));
      store_->insert(kV1, "treatment-plan-points", {}, std::move(stored));
    }
    Json object = resourceObject(*plan);
    Json related = Json::array();
    Json included = Json::array();
    for (const auto& point : store_->all(kV1, "treatment-plan-points")) {
      if (point.deletedAt || textOf(point.attributes, "treatment_plan_uuid") != id) continue;
      related.push_back(Json{{"type", point.type}, {"id", point.id}});
      included.push_back(resourceObject(point));
    }
    object["relationships"]["points"] = Json{{"data", std::move(related)}};
    return RouteReply{200, Json{{"data", std::move(object)}, {"included", std::move(included)}}};
  });
  // The points of a pain-location marking replaced by "location-points" (each "x", "y" and
  // "comment", in order); the answer is the marking with its new points.
  setAction("patient-location-indications", "sync-points", [this](const CapturedRequest& req, const std::string& id) {
    auto marking = store_->find(kV1, "patient-location-indications", id);
    if (!marking || marking->deletedAt) return notFound();
    const Json attributes = attributesOf(req);
    const auto points = attributes.find("location-points");
    if (points == attributes.end() || !points->is_array())
      return RouteReply{422, Json{{"message", "The location-points field is required."}}};
    for (const auto& old : store_->all(kV1, "patient-location-points"))
      if (!old.deletedAt && textOf(old.attributes, "patient_location_indication_uuid") == id)
        store_->softDelete(kV1, "patient-location-points", old.id);
    Json object = resourceObject(*marking);
    Json related = Json::array();
    Json included = Json::array();
    for (const Json& point : *points) {
      if (!point.is_object()) continue;
      Json stored{{"patient_location_indication_uuid", id},
                  {"patient_uuid", marking->attributes.value("patient_uuid", Json(nullptr))}};
      for (const char* key : {"x", "y", "comment"}) stored[key] = point.value(key, Json(nullptr));
      const StoredResource kept = store_->insert(kV1, "patient-location-points", {}, std::move(stored));
      related.push_back(Json{{"type", kept.type}, {"id", kept.id}});
      included.push_back(resourceObject(kept));
    }
    object["relationships"]["points"] = Json{{"data", std::move(related)}};
    return RouteReply{200, Json{{"data", std::move(object)}, {"included", std::move(included)}}};
  });
  // How the listed exams were delivered: "delivered_via" as sent and "delivered_at" now, on each
  // exam of "exam_ids" that exists; the answer names the changed exams.
  setAction("exams", "update-delivery-info", [this](const CapturedRequest& req, const std::string&) {
    const Json attributes = attributesOf(req);
    const auto ids = attributes.find("exam_ids");
    const std::string via = textOf(attributes, "delivered_via");
    if (ids == attributes.end() || !ids->is_array() || via.empty())
      return RouteReply{422, Json{{"message", "The exam ids and delivered via fields are required."}}};
    Json changed = Json::array();
    for (const Json& id : *ids) {
      if (!id.is_string()) continue;
      auto exam = store_->find(kV1, "exams", id.get<std::string>());
      if (!exam || exam->deletedAt) continue;
      exam->attributes["delivered_via"] = via;
      exam->attributes["delivered_at"] = ResourceStore::nowText();
      store_->update(*exam);
      changed.push_back(exam->id);
    }
    return RouteReply{200, Json{{"exam_ids", std::move(changed)}}};
  });

  // A report e-mail: its body is kept as an "email-reports" record (nothing is mailed), and the
  // answer's "sent" is what setEmailReportsSent chose (true unless told otherwise).
  setPlainRoute("POST", "send-email-report", [this](const CapturedRequest& req, const std::string&) {
    Json body = req.jsonBody();
    if (!body.is_object()) return RouteReply{422, Json{{"message", "The given data was invalid."}}};
    put(kV1, "email-reports", std::move(body));
    return RouteReply{200, Json{{"sent", emailReportsSent_.load()}}};
  });

  // Repeats one section of a plan ("points", "custom-treatments" or "food") on the patient's plan
  // of the day sent as "date" (a day without zone): that section of the day's plan is replaced by
  // copies of the source's. The day's plan is the patient's newest other plan created within a day
  // of that date, made when there is none.
  setAction("treatment-plans", "repeat-treatment", [this](const CapturedRequest& req, const std::string& id) {
    auto source = store_->find(kV1, "treatment-plans", id);
    if (!source || source->deletedAt) return notFound();
    const Json attributes = attributesOf(req);
    const std::string section = textOf(attributes, "section");
    const char* type = section == "points"              ? "treatment-plan-points"
                       : section == "custom-treatments" ? "treatment-plan-recommendations"
                       : section == "food"              ? "treatment-plan-foods"
                                                        : nullptr;
    if (!type) return RouteReply{422, Json{{"message", "The selected section is invalid."}}};
    const auto day = parseServiceTime(textOf(attributes, "date"));
    if (!day) return RouteReply{422, Json{{"message", "The date field is required."}}};
    constexpr long long microsPerDay = 86'400'000'000LL;
    const std::string patient = textOf(source->attributes, "patient_uuid");
    std::optional<StoredResource> target;
    for (const StoredResource& plan : store_->all(kV1, "treatment-plans")) {
      if (plan.deletedAt || plan.id == id || textOf(plan.attributes, "patient_uuid") != patient) continue;
      const auto created = parseServiceTime(plan.createdAt);
      if (created && *created > *day - microsPerDay && *created < *day + 2 * microsPerDay) target = plan;
    }
    if (!target)
      target = store_->insert(kV1, "treatment-plans", {}, Json{{"patient_uuid", patient}, {"locked", false}});
    for (const StoredResource& entry : store_->all(kV1, type))
      if (!entry.deletedAt && textOf(entry.attributes, "treatment_plan_uuid") == target->id)
        store_->softDelete(kV1, type, entry.id);
    for (const StoredResource& entry : store_->all(kV1, type)) {
      if (entry.deletedAt || textOf(entry.attributes, "treatment_plan_uuid") != id) continue;
      Json copy = entry.attributes;
      copy["treatment_plan_uuid"] = target->id;
      store_->insert(kV1, type, {}, std::move(copy));
    }
    return RouteReply{200, Json{{"data", resourceObject(*target)}}};
  });

  // A plan's entry of a library item: made from the item's newest snapshot, its care flags those
  // sent (a flag not sent keeps its value, false for a new entry) and its snapshot the newest;
  // answered with the entry, or with an empty object once neither flag is set (the entry is gone).
  setAction("treatment-plans", "update-recommendation", [this](const CapturedRequest& req, const std::string& id) {
    auto plan = store_->find(kV1, "treatment-plans", id);
    if (!plan || plan->deletedAt) return notFound();
    const Json attributes = attributesOf(req);
    const std::string itemId = textOf(attributes, "library_item_uuid");
    auto item = itemId.empty() ? std::nullopt : store_->find(kV1, "library-items", itemId);
    if (!item || item->deletedAt)
      return RouteReply{422, Json{{"message", "The selected library item uuid is invalid."}}};
    std::optional<StoredResource> entry;
    for (auto& stored : store_->all(kV1, "treatment-plan-recommendations"))
      if (!stored.deletedAt && textOf(stored.attributes, "treatment_plan_uuid") == id &&
          textOf(stored.attributes, "library_item_uuid") == itemId) {
        entry = stored;
        break;
      }
    const bool atHome = attributes.contains("treat_at_home") ? flagOf(attributes, "treat_at_home")
                                                             : entry && flagOf(entry->attributes, "treat_at_home");
    const bool inOffice = attributes.contains("treated_in_office")
                              ? flagOf(attributes, "treated_in_office")
                              : entry && flagOf(entry->attributes, "treated_in_office");
    if (!atHome && !inOffice) {
      if (entry) store_->softDelete(kV1, "treatment-plan-recommendations", entry->id);
      return RouteReply{200, Json::object()};
    }
    const std::string snapshotId = textOf(item->attributes, "latest_snapshot_uuid");
    Json values = Json::object();
    if (auto snapshot = store_->find(kV1, "library-item-snapshots", snapshotId)) values = snapshot->attributes;
    else values = item->attributes;
    Json record{{"treatment_plan_uuid", id},
                {"library_item_uuid", itemId},
                {"library_item_snapshot_uuid", snapshotId.empty() ? Json(nullptr) : Json(snapshotId)},
                {"treat_at_home", atHome},
                {"treated_in_office", inOffice}};
    for (const char* key : {"title", "channel", "imbalance", "description", "category", "attachment_uuid",
                            "attachment_filename", "attachment_extension"})
      record[key] = values.value(key, Json(nullptr));
    if (entry) {
      for (const auto& [k, v] : record.items()) entry->attributes[k] = v;
      entry->updatedAt = ResourceStore::nowText();
      store_->update(*entry);
    } else {
      entry = store_->insert(kV1, "treatment-plan-recommendations", {}, std::move(record));
    }
    return RouteReply{200, Json{{"data", resourceObject(*entry)}}};
  });
}

}  // namespace vx::standin
