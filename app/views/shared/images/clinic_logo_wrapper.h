#pragma once

// The clinic's logo from the cloud service, or the built-in yin-yang emblem: a square of the
// displayed size (the given size, shrinking with a narrow window, never larger). While the logo
// loads, a translucent navy circle with a spinner; when it fails, the emblem inside that circle.

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QSvgRenderer;

namespace vx::views {

class ClinicLogoWrapper : public QWidget {
  Q_OBJECT
public:
  enum class Look { emblem, loading, logo, error };
  static inline const QString kEmblemAsset = QStringLiteral("assets/svg/yin_yang.svg");

  ClinicLogoWrapper(std::optional<QString> uri, double ratio, QWidget* parent = nullptr);
  ~ClinicLogoWrapper() override;
  const std::optional<QString>& uri() const { return uri_; }
  double ratio() const { return ratio_; }
  Look look() const { return look_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  static QCoro::Task<> load(QPointer<ClinicLogoWrapper> self, QString uri, QSize bounds);
  void setLook(Look look);
  double displayed() const;
  std::optional<QString> uri_;
  double ratio_;
  Look look_ = Look::emblem;
  QImage logo_;
  std::unique_ptr<QSvgRenderer> emblem_;
  QWidget* spinner_ = nullptr;
};

}  // namespace vx::views
