/*
 * Reads and edits the clinic's channel texts. The list request flattens the reply object into
 * entries, and both edits send a PATCH to the path built from the entry's own uuid.
 */
#include "data_layer/models/meridian_information.h"

#include "data_layer/contracts/http_json_api.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::reference {
namespace {

QString entryPath(const std::optional<QString>& uuid) {
  return QStringLiteral("meridian-information/") + data::percentEncodePathSegment(uuid.value_or(QString()));
}

}  // namespace

MeridianInformation MeridianInformation::copyWith(std::optional<QString> newText) const {
  MeridianInformation copy;
  copy.uuid = uuid;
  copy.meridianAbbrev = meridianAbbrev;
  copy.imbalanceSign = imbalanceSign;
  // Null means keep the old text, while an empty string does replace it.
  copy.text = newText ? std::move(newText) : text;
  return copy;
}

QCoro::Task<QList<MeridianInformation>> MeridianInformation::fetchManyRequest() {
  const Json reply = co_await get(QStringLiteral("meridian-information"), QString());
  if (!reply.is_object())
    throw JsonTypeError(std::string("type error: the channel texts expected a map, got ") + json::kindName(reply));
  QList<MeridianInformation> entries;
  entries.reserve(qsizetype(reply.size()));
  // The reply's keys appear only in the error message, since an entry is filled from its value
  // alone. One value that is not an object fails the whole fetch, so no partial list is returned.
  for (const auto& [key, value] : reply.items()) {
    if (!value.is_object())
      throw JsonTypeError("type error: channel text '" + key + "' expected a map, got " + json::kindName(value));
    entries.push_back(fromJson(value));
  }
  co_return entries;
}

QCoro::Task<> MeridianInformation::updateTextRequest(QString newText) {
  Json body = Json::object();
  body["uuid"] = json::from(uuid);
  body["text"] = newText.toStdString();
  const Json reply = co_await patch(entryPath(uuid), std::move(body));
  Q_UNUSED(reply);
}

QCoro::Task<> MeridianInformation::restoreTextRequest() {
  Json body = Json::object();
  body["uuid"] = json::from(uuid);
  body["text"] = nullptr;
  const Json reply = co_await patch(entryPath(uuid), std::move(body));
  const Json* restored = json::member(reply, "text");
  // A reply without "text" clears the local text instead of keeping the old one.
  text = restored ? json::asString(*restored, "text") : std::nullopt;
}

}  // namespace vx::reference
