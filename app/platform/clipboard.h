#pragma once

#include <QObject>
#include <QString>

#include "platform/platform_export.h"

namespace vx::platform {

// The system clipboard: plain text, and HTML with a plain-text alternative; Markdown, and the HTML
// of a copied .html or .htm file, for pasting.
class VX_PLATFORM_EXPORT Clipboard : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~Clipboard() override = default;
  virtual QString text() const = 0;
  virtual QString html() const = 0;
  // The clipboard's text/markdown, or an empty text.
  virtual QString markdown() const = 0;
  // The content of the first copied local file named *.html or *.htm, or an empty text.
  virtual QString copiedFileHtml() const = 0;
  virtual void setText(const QString& text) = 0;
  virtual void setHtml(const QString& html, const QString& plainText) = 0;
};

}  // namespace vx::platform
