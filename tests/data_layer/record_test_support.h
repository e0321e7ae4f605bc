#pragma once

// Shared by the record tests: fixtures read from the source tree and the JSON:API body of a
// captured request.

#include <QFile>
#include <string>

#include <qcoro/qcorotask.h>

#include "cloud_standin.h"
#include "utils/json.h"

namespace vx::test {

inline Json fixture(const char* name) {
  QFile file(QStringLiteral(VX_SOURCE_DIR "/tests/data_layer/fixtures/") + QLatin1String(name));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("missing fixture ") + name);
  return json::parse(file.readAll());
}

// The record's JSON as text: equal texts mean equal keys, key order, values and nulls.
template <class R>
std::string roundTrip(const Json& json) {
  return R::fromJson(json).toJson().dump();
}

inline Json bodyOf(const standin::CapturedRequest& request) { return Json::parse(request.body); }

// A task without a value as one that gives true, for the fixture's run() and start().
inline QCoro::Task<bool> completion(QCoro::Task<> task) {
  co_await task;
  co_return true;
}

}  // namespace vx::test
