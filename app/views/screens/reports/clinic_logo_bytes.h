#pragma once

// The clinic logo's bytes for a report view: loaded as base64 whenever the logo's attachment id
// changes, cleared when the clinic has none. A load overtaken by another id, or by the owner
// going away, is dropped; a failed load is logged and leaves no bytes.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

namespace vx::views::reports {

class ClinicLogoBytes : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  // The logo's attachment id (none, or empty, when the clinic has no logo).
  void setId(std::optional<QString> id);
  const std::optional<QString>& id() const { return id_; }
  const std::optional<QByteArray>& bytes() const { return bytes_; }

  // The logo's bytes fetched now (for an export that found none preloaded); none on failure.
  static QCoro::Task<std::optional<QByteArray>> fetch(QString id);

signals:
  void loaded();

private:
  static QCoro::Task<> load(QPointer<ClinicLogoBytes> self, QString id, quint64 generation);

  std::optional<QString> id_;
  std::optional<QByteArray> bytes_;
  quint64 generation_ = 0;
};

}  // namespace vx::views::reports
