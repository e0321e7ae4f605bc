#pragma once

// An image stored in the cloud service, or a sample picture shipped with the application, in a box
// 300 logical pixels high: a skeleton while it loads, a grey box with a hidden-image icon when it
// fails (and from then on), the picture scaled to fit, aligned centre-left (top-left on a report
// page).

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include <qcoro/qcorotask.h>

namespace vx::views {

class NimbrelImageWrapper : public QWidget {
  Q_OBJECT
public:
  enum class Look { loading, error, image };
  static constexpr double kHeight = 300;

  NimbrelImageWrapper(const QString& address, std::optional<double> width, bool onReportPage = false,
                      QWidget* parent = nullptr);

  // The asset path of a sample address ("assets/images/" + a bare file name), or none: an address
  // that is a path (a "/", "\" or "..") is never read from the assets.
  static std::optional<QString> sampleAsset(const QString& address);
  // The size of the hidden-image icon of the error look.
  static double errorIconSize(std::optional<double> width) { return width ? *width / 2 : 40; }

  Look look() const { return look_; }
  bool failed() const { return failed_; }
  const QImage& image() const { return image_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;

private:
  static QCoro::Task<> load(QPointer<NimbrelImageWrapper> self, QString address, QSize bounds);
  void setLook(Look look);
  QString address_;
  std::optional<double> width_;
  bool onReportPage_;
  bool started_ = false;
  bool failed_ = false;
  Look look_ = Look::loading;
  QImage image_;
  QWidget* skeleton_ = nullptr;
};

}  // namespace vx::views
