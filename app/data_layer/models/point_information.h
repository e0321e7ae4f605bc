/*
 * Describes a point's texts as optional members and ties each to its JSON name in one field table.
 * Reading from the cloud goes through the public fetchMany template, which makes the access check
 * and then hands over to a private, non-template coroutine for the request itself.
 */
#pragma once

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"

namespace vx::reference {

// The texts of one acupuncture point (resource "point-information", shared by all clinics, read
// only).
class PointInformation : public data::JsonApiRecord<PointInformation> {
public:
  PointInformation();

  std::optional<QString> pointName;  // e.g. "LU 9"
  std::optional<QString> chineseName;
  std::optional<QString> englishName;
  std::optional<QString> location;
  std::optional<QString> attributes;
  std::optional<QString> tcmActions;
  std::optional<QString> indications;
  std::optional<QString> cautions;
  std::optional<QString> needleInfo;
  std::optional<QString> additionalInfo;  // a classification word, e.g. "Extra Meridian"

  // A member added to the class also needs an entry here, since this table is what links it to a
  // JSON name.
  static auto fields() {
    using data::field;
    using P = PointInformation;
    return std::tuple_cat(
        data::baseFields<P>(),
        std::make_tuple(field<P>("point_name", &P::pointName), field<P>("chinese_name", &P::chineseName),
                        field<P>("english_name", &P::englishName), field<P>("location", &P::location),
                        field<P>("attributes", &P::attributes), field<P>("tcm_actions", &P::tcmActions),
                        field<P>("indications", &P::indications), field<P>("cautions", &P::cautions),
                        field<P>("needle_info", &P::needleInfo), field<P>("additional_info", &P::additionalInfo)));
  }

  // Compares the base record as well as the texts, so equal texts alone do not make two records
  // equal.
  bool operator==(const PointInformation&) const = default;

  // The first page of up to 9999 points.
  template <class Access = data::CloudAccess>
  QCoro::Task<data::SearchResult<PointInformation>> fetchMany() {
    // The check depends on a template parameter, so it is instantiated only where fetchMany is
    // used.
    data::requireCloudAccess<Access>();
    return fetchManyRequest();
  }

private:
  // Makes no access check of its own; fetchMany does that first.
  QCoro::Task<data::SearchResult<PointInformation>> fetchManyRequest();
};

}  // namespace vx::reference
