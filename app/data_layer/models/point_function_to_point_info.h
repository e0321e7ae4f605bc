#pragma once

#include <QString>
#include <optional>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/point_information.h"

namespace vx::reference {

// One point of a channel grouped by its point function, with the point's texts (resource
// "point-function-to-point-info", shared by all clinics, read only).
class PointFunctionToPointInfo : public data::JsonApiRecord<PointFunctionToPointInfo> {
public:
  PointFunctionToPointInfo();

  std::optional<QString> functionName;
  std::optional<QString> pointName;  // e.g. "LU 9"
  std::optional<QString> chineseName;
  std::optional<QString> englishName;
  std::optional<QString> location;
  std::optional<QString> attributes;
  std::optional<QString> tcmActions;
  std::optional<QString> indications;
  std::optional<QString> cautions;
  std::optional<QString> needleInfo;

  static auto fields() {
    using data::field;
    using P = PointFunctionToPointInfo;
    return std::tuple_cat(
        data::baseFields<P>(),
        std::make_tuple(field<P>("function_name", &P::functionName), field<P>("point_name", &P::pointName),
                        field<P>("chinese_name", &P::chineseName), field<P>("english_name", &P::englishName),
                        field<P>("location", &P::location), field<P>("attributes", &P::attributes),
                        field<P>("tcm_actions", &P::tcmActions), field<P>("indications", &P::indications),
                        field<P>("cautions", &P::cautions), field<P>("needle_info", &P::needleInfo)));
  }

  bool operator==(const PointFunctionToPointInfo&) const = default;

  // A new point information (no id, no times, no additional info) with this entry's point texts.
  PointInformation pointInformation() const;
};

}  // namespace vx::reference
