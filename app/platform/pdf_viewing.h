#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include "platform/platform_export.h"

namespace vx::platform {

// Shows PDF documents: in a viewer window of its own, or in a viewer widget a view embeds.
class VX_PLATFORM_EXPORT PdfViewing : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~PdfViewing() override = default;
  // False when the bytes are not a readable PDF.
  virtual bool show(const QByteArray& pdf, const QString& title) = 0;
  // The size of each page in points; empty when the bytes are not a readable PDF.
  virtual QList<QSizeF> pageSizes(const QByteArray& pdf) = 0;
  // A viewer of every page one under the other, scaled to its width. `interactive` false: a still
  // picture (no scrolling, zooming or pointer input). nullptr when the bytes are not a readable PDF
  // or no viewer is available.
  virtual QWidget* createViewer(const QByteArray& pdf, bool interactive, QWidget* parent) = 0;
};

}  // namespace vx::platform
