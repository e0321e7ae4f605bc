#include "views/screens/patient/graph/views/body_picture.h"

#include "views/screens/patient/graph/views/bar_graph.h"

namespace vx::views::graphs {

QString BodyPicture::assetFor(const QString& gender) {
  return gender == u"M" ? QStringLiteral("assets/images/front_view_male.svg")
                        : QStringLiteral("assets/images/front_view_female.svg");
}

BodyPicture::BodyPicture(QObject* owner, std::function<void()> changed) : owner_(owner), changed_(std::move(changed)) {}

void BodyPicture::request(const QString& gender) {
  const QString kind = gender == u"M" ? QStringLiteral("M") : QStringLiteral("F");
  if (wanted_ == kind) return;
  wanted_ = kind;
  loadAssetPicture(owner_, assetFor(kind), [this, kind](QImage image) {
    // A load for a gender that is no longer wanted is dropped, however late it comes.
    if (wanted_ != kind) return;
    image_ = std::move(image);
    imageGender_ = kind;
    if (changed_) changed_();
  });
}

}  // namespace vx::views::graphs
