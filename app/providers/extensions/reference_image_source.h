#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "core/body_reference/reference_image.h"

namespace vx::providers {

// Where the exam screen's state loads reference images by name: the reference image database
// (ImageSelector) unless another source is installed (tests that need a load to take its time).
class ReferenceImageSource {
public:
  virtual ~ReferenceImageSource() = default;
  // Fails as ImageSelector::getReferenceImage does.
  virtual QCoro::Task<ReferenceImage> load(QString name) const = 0;
};

// The installed source, else the database's.
const ReferenceImageSource& referenceImageSource();
// Installs a source (not owned); null goes back to the database.
void setReferenceImageSource(const ReferenceImageSource* source);
// The installed source, or null.
const ReferenceImageSource* installedReferenceImageSource();

}  // namespace vx::providers
