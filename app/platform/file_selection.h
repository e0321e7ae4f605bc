#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/platform_export.h"

namespace vx::platform {

// Open and save dialogs. An empty answer means the user cancelled.
class VX_PLATFORM_EXPORT FileSelection : public QObject {
  Q_OBJECT
public:
  struct TypeGroup {
    QString label;  // "Images"
    QStringList extensions;  // {"png", "jpg"}
  };
  using QObject::QObject;
  ~FileSelection() override = default;
  virtual QStringList openFiles(const QString& title, const QList<TypeGroup>& groups, bool multiple) = 0;
  virtual QString saveFile(const QString& title, const QString& suggestedName, const QList<TypeGroup>& groups) = 0;
};

}  // namespace vx::platform
