#pragma once

#include <QObject>
#include <QString>

#include "platform/platform_export.h"

namespace vx::platform {

// The system clipboard: plain text, and HTML with a plain-text alternative.
class VX_PLATFORM_EXPORT Clipboard : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~Clipboard() override = default;
  virtual QString text() const = 0;
  virtual QString html() const = 0;
  virtual void setText(const QString& text) = 0;
  virtual void setHtml(const QString& html, const QString& plainText) = 0;
};

}  // namespace vx::platform
