#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "platform/platform_export.h"

namespace vx::platform {

// The system print dialog for a PDF document.
class VX_PLATFORM_EXPORT Printing : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~Printing() override = default;
  // True when the document was sent to a printer; false when the user cancelled or it failed.
  virtual bool printPdf(const QByteArray& pdf, const QString& jobName) = 0;
};

}  // namespace vx::platform
