#pragma once

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"

namespace vx {

// A named link to an outside web page, kept by the cloud service for all clinics (resource
// "app-links" under "api/landlord"). Its title and address are set once, from a reply.
class AppLink : public data::JsonApiRecord<AppLink> {
public:
  AppLink();

  // std::logic_error before the value is set.
  const QString& title() const;
  const QString& url() const;
  // std::logic_error when the value is set already.
  void setTitle(QString value);
  void setUrl(QString value);

  static auto fields() {
    using A = AppLink;
    return std::tuple_cat(data::baseFields<A>(), std::make_tuple(data::requiredField<A>("title", &A::title_),
                                                                 data::requiredField<A>("url", &A::url_)));
  }

  bool operator==(const AppLink&) const = default;

  // GET api/landlord/app-links?page[size]=100.
  template <class Access = data::CloudAccess>
  QCoro::Task<data::SearchResult<AppLink>> fetchMany() {
    data::requireCloudAccess<Access>();
    return fetchManyRequest();
  }

private:
  std::optional<QString> title_;
  std::optional<QString> url_;

private:
  QCoro::Task<data::SearchResult<AppLink>> fetchManyRequest();
};

}  // namespace vx
