/*
 * Loads each image through a fresh ImageSelector, behind one shared object without fields that is
 * built on first use.
 */
#include "providers/extensions/reference_image_source.h"

#include "core/body_reference/image_selector.h"

namespace vx::providers {
namespace {

class DatabaseImageSource final : public ReferenceImageSource {
public:
  QCoro::Task<ReferenceImage> load(QString name) const override {
    // Lives in the coroutine frame, so it outlasts the awaited read.
    ImageSelector selector;
    auto read = selector.getReferenceImage(std::move(name));
    co_return co_await std::move(read);
  }
};

}  // namespace

const ReferenceImageSource& databaseReferenceImageSource() {
  static const DatabaseImageSource database;
  return database;
}

}  // namespace vx::providers
