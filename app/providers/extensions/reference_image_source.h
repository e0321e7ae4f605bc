#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "core/body_reference/reference_image.h"
#include "state/state.h"

namespace vx::providers {

// Where the exam screen's state loads reference images by name: the reference image database
// (ImageSelector) unless a container overrides the source (tests that need a load to take its
// time).
class ReferenceImageSource {
public:
  virtual ~ReferenceImageSource() = default;
  // Fails as ImageSelector::getReferenceImage does.
  virtual QCoro::Task<ReferenceImage> load(QString name) const = 0;
};

// The database's source, one for the process (it holds nothing).
const ReferenceImageSource& databaseReferenceImageSource();

// The source of the container (not owned): the database's unless overridden.
class ReferenceImageSourceState : public state::Notifier<const ReferenceImageSource*> {
public:
  const ReferenceImageSource* build(state::Ref) { return &databaseReferenceImageSource(); }
};

inline const auto referenceImageSourceProvider =
    state::valueProvider<ReferenceImageSourceState>("referenceImageSourceProvider", state::Lifetime::kept);

}  // namespace vx::providers
