#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace vx::views::graphs {

// The front-view body picture of a gender ("M" the male one, anything else the female one),
// loaded through the shared asset cache. Only the load of the gender last asked for counts: a
// load that finishes for a gender the patient no longer has is dropped.
class BodyPicture {
public:
  static QString assetFor(const QString& gender);

  BodyPicture(QObject* owner, std::function<void()> changed);
  // Asks for the picture of `gender`; nothing new when it is the gender already shown or asked for.
  void request(const QString& gender);
  const QImage& image() const { return image_; }
  // The gender the shown picture is of (none before the first load finished).
  const std::optional<QString>& imageGender() const { return imageGender_; }

private:
  QObject* owner_;
  std::function<void()> changed_{};
  std::optional<QString> wanted_{};
  QImage image_;
  std::optional<QString> imageGender_{};
};

}  // namespace vx::views::graphs
