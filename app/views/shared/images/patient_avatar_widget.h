#pragma once

// The round picture of a patient: the photo from the cloud service, or the built-in picture the
// record names (or the caller's placeholder when the patient has no photo there).

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "data_layer/models/patient.h"

namespace vx::views {

class PatientAvatarWidget : public QWidget {
  Q_OBJECT
public:
  enum class Look { loading, builtIn, placeholder, photo, warning };
  PatientAvatarWidget(const Patient& patient, double size, QWidget* placeholder = nullptr, QWidget* parent = nullptr);
  Look look() const { return look_; }
  // The built-in or warning picture shown, empty for the others.
  QString pictureAsset() const { return asset_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  static QCoro::Task<> load(QPointer<PatientAvatarWidget> self, Patient patient, QSize bounds);
  void setLook(Look look);
  Look look_ = Look::loading;
  double size_;
  bool sample_ = false;
  QImage picture_;
  QString asset_;
  QWidget* spinner_ = nullptr;
};

}  // namespace vx::views
