#pragma once

#include "data_layer/contracts/cloud_gate.h"

namespace vx::data {

// The door to the records' cloud operations. Every operation that talks to the service is a
// member template defaulted on this tag whose body needs the tag complete, so it builds only in a
// source file that includes this header. The providers, the exam flow and the other layers below
// the views include it in their .cpp files; a view never does (scripts/check_layers rejects it, and
// rejects a header other than this one that includes it), so a view that calls `Exam::...` or
// `record.create()` does not build: it asks a provider action instead.
struct CloudAccess {};

}  // namespace vx::data
