#include "providers/extensions/reference_image_source.h"

#include "core/body_reference/image_selector.h"

namespace vx::providers {
namespace {

class DatabaseImageSource final : public ReferenceImageSource {
public:
  QCoro::Task<ReferenceImage> load(QString name) const override {
    ImageSelector selector;
    auto read = selector.getReferenceImage(std::move(name));
    co_return co_await std::move(read);
  }
};

const ReferenceImageSource*& installed() {
  static const ReferenceImageSource* source = nullptr;
  return source;
}

}  // namespace

const ReferenceImageSource& referenceImageSource() {
  static const DatabaseImageSource database;
  return installed() ? *installed() : database;
}

void setReferenceImageSource(const ReferenceImageSource* source) { installed() = source; }

const ReferenceImageSource* installedReferenceImageSource() { return installed(); }

}  // namespace vx::providers
