#pragma once

#include <QList>
#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/http_api.h"
#include "data_layer/contracts/record_fields.h"
#include "data_layer/contracts/cloud_gate.h"

namespace vx::reference {

// The clinic's editable text for one channel in one imbalance, over plain JSON.
class MeridianInformation : public data::ApiModel {
public:
  std::optional<QString> uuid;
  std::optional<QString> meridianAbbrev;  // "LU" ... "ST"
  std::optional<QString> imbalanceSign;  // "+" High, "X" Split, "-" Low
  std::optional<QString> text;

  static auto fields() {
    using data::field;
    using M = MeridianInformation;
    return std::make_tuple(field<M>("uuid", &M::uuid), field<M>("meridian_abbrev", &M::meridianAbbrev),
                           field<M>("imbalance_sign", &M::imbalanceSign), field<M>("text", &M::text));
  }
  static MeridianInformation fromJson(const Json& json) { return data::readFields<MeridianInformation>(json); }
  Json toJson() const { return data::writeFields(*this); }
  bool operator==(const MeridianInformation&) const = default;

  // The same entry with the given text (the old one when none is given).
  MeridianInformation copyWith(std::optional<QString> newText = std::nullopt) const;

  // GET meridian-information: every value of the reply object, in the reply's order.
  template <class Access = data::CloudAccess>
  QCoro::Task<QList<MeridianInformation>> fetchMany() {
    data::requireCloudAccess<Access>();
    return fetchManyRequest();
  }
  // PATCH meridian-information/<uuid> {"uuid", "text"}; the entry itself is not changed.
  template <class Access = data::CloudAccess>
  QCoro::Task<> updateText(QString newText) {
    data::requireCloudAccess<Access>();
    return updateTextRequest(std::move(newText));
  }
  // The same PATCH with "text" null, back to the service's default; the entry takes the reply's
  // "text".
  template <class Access = data::CloudAccess>
  QCoro::Task<> restoreText() {
    data::requireCloudAccess<Access>();
    return restoreTextRequest();
  }

private:
  QCoro::Task<QList<MeridianInformation>> fetchManyRequest();
  QCoro::Task<> updateTextRequest(QString newText);
  QCoro::Task<> restoreTextRequest();
};

}  // namespace vx::reference
