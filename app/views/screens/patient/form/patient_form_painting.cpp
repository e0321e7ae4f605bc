/*
 * Paints the skin tone swatch, the photo button and its edit badge with QPainter. The photo button
 * either holds an avatar widget as a child or draws an SVG icon itself. The badge is a child
 * widget too, because children are painted after their parent, and a badge drawn by the button
 * would end up under the avatar.
 */
#include "views/screens/patient/form/patient_form_painting.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSvgRenderer>

#include "utils/constants/colors.h"
#include "utils/sqlite/database_settings.h"
#include "views/shared/images/patient_avatar_widget.h"
#include "views/shared/theme/sizes.h"

namespace vx::views::patient_form {
namespace {

constexpr int photoSide = 60;
constexpr int photoIconWidth = 70;

}  // namespace

SkinSwatch::SkinSwatch(QColor color, QWidget* parent) : QWidget(parent), color_(color) {
  setFixedSize(theme::sizes::patientForm::skinSwatchSide, theme::sizes::patientForm::skinSwatchSide);
}

void SkinSwatch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(lightGreyColor, 1));
  p.setBrush(color_);
  // The inset keeps the outline from being cut off at the widget's edge.
  p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}

PhotoButton::PhotoButton(const Patient& patient, QWidget* parent)
    : QAbstractButton(parent), badge_(patient.mugshotUuid.has_value()) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  if (patient.mugshotUuid) {
    auto* avatar = new PatientAvatarWidget(patient, photoSide, nullptr, this);
    // Lets clicks on the picture reach the button under it.
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(avatar);
    setFixedSize(photoSide, photoSide);
  } else {
    // With a photo svg_ stays empty, which tells paintEvent() to draw no icon.
    svg_ = assetFilePath(QStringLiteral("assets/svg/photo_icon.svg"));
    setFixedSize(photoIconWidth, photoSide);
  }
}

void PhotoButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!svg_.isEmpty()) {
    QSvgRenderer renderer(svg_);
    renderer.render(&p, QRectF(rect()));
  }
  if (hasFocus()) {
    p.setPen(QPen(primaryColor, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
  }
}

PhotoBadge::PhotoBadge(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setObjectName(QStringLiteral("patientForm.photoBadge"));
  // Placed once, from the parent's width at this moment, so the parent must already have its final
  // size: a width of 60 gives x = 42.
  setGeometry(parent->width() - 18, 0, 18, 18);
  raise();
}

void PhotoBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  p.setPen(Qt::NoPen);
  p.setBrush(skinSwatchShadowColor);
  p.drawEllipse(box.translated(0.5, 1));
  p.setBrush(primaryColor);
  p.drawEllipse(box);
  p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
  // The long stroke runs from (5.5, 12.5) to (12.5, 5.5), and the short one rises 2 pixels from
  // its lower end.
  p.drawLine(box.center() + QPointF(-3.5, 3.5), box.center() + QPointF(3.5, -3.5));
  p.drawLine(box.center() + QPointF(-3.5, 3.5), box.center() + QPointF(-3.5, 1.5));
}

}  // namespace vx::views::patient_form
