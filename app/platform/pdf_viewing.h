#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "platform/platform_export.h"

namespace vx::platform {

// Shows a PDF document in a viewer window.
class VX_PLATFORM_EXPORT PdfViewing : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~PdfViewing() override = default;
  // False when the bytes are not a readable PDF.
  virtual bool show(const QByteArray& pdf, const QString& title) = 0;
};

}  // namespace vx::platform
