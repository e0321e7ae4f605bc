#pragma once

// The custom-painted widgets of the patient form: the skin tone swatches, the photo button at the
// top of the form in its edit mode and the edit badge over that photo.

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

#include "data_layer/models/patient.h"

namespace vx::views::patient_form {

// The round swatch of a skin tone beside the switch.
class SkinSwatch : public QWidget {
public:
  SkinSwatch(QColor color, QWidget* parent);

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QColor color_;
};

// The photo at the top of the form in its edit mode: a button over the patient's picture, with a
// small edit badge while the patient has a photo.
class PhotoButton : public QAbstractButton {
public:
  PhotoButton(const Patient& patient, QWidget* parent);
  bool hasBadge() const { return badge_; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  bool badge_;
  QString svg_;
};

// The edit badge on the photo's top-right corner: a layer of its own above the picture.
class PhotoBadge : public QWidget {
public:
  explicit PhotoBadge(QWidget* parent);

protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace vx::views::patient_form
