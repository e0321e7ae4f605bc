/*
 * Guards the two write-once values of a link and requests the list of links. Both setters and both
 * getters go through the helpers below, which throw on a second write or an early read.
 */
#include "data_layer/models/app_link.h"
#include "data_layer/cloud/cloud_access.h"

#include <stdexcept>

namespace vx {
namespace {

// The reference points into the record and is valid only while the record lives.
const QString& readOnce(const std::optional<QString>& value, const char* name) {
  if (!value) throw std::logic_error(std::string("the app link's ") + name + " is not set yet");
  return *value;
}

void setOnce(std::optional<QString>& slot, QString value, const char* name) {
  if (slot) throw std::logic_error(std::string("the app link's ") + name + " is set already");
  slot = std::move(value);
}

}  // namespace

AppLink::AppLink()
    : JsonApiRecord(QStringLiteral("app-links"), {}, data::inNamespace(QStringLiteral("api/landlord"))) {}

const QString& AppLink::title() const { return readOnce(title_, "title"); }
const QString& AppLink::url() const { return readOnce(url_, "url"); }
void AppLink::setTitle(QString value) { setOnce(title_, std::move(value), "title"); }
void AppLink::setUrl(QString value) { setOnce(url_, std::move(value), "url"); }

QCoro::Task<data::SearchResult<AppLink>> AppLink::fetchManyRequest() {
  data::FetchManyQuery query;
  query.pageSize = 100;
  // The qualified name is needed because AppLink's own fetchMany hides the inherited one.
  auto request = JsonApiRecord::fetchMany(std::move(query));
  co_return co_await request;
}

}  // namespace vx
