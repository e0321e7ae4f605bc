#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

// The firmware-update client's stores: its settings, the unpacked package and the progress of one
// transfer. Every field has its own change signal; writing a value equal to the current one
// changes nothing and signals nothing. A store's text form lists its fields in declared order as
// "name: value", separated by a comma and a line break, and ends with a line break and four blanks.
namespace vx::dfu {

// The settings of the client. Only the two DFU characteristics are used by the transfer; the
// entry settings, the device sets and the flags are held and loaded for completeness.
class DfuSetupState : public QObject {
  Q_OBJECT
public:
  static inline const QList<int> kDefaultEntryPacket{0xBB, 0xCC, 0x01, 0xFA};

  using QObject::QObject;

  const QList<int>& entryPacket() const { return entryPacket_; }
  // Replaces the whole packet (the settings load empties it and adds the stored numbers).
  void setEntryPacket(const QList<int>& packet);
  const QString& entryControlPoint() const { return entryControlPoint_; }
  void setEntryControlPoint(const QString& value);
  QString dfuControlPoint() const { return QStringLiteral("8ec90001-f315-4f60-9fb8-838830daea50"); }
  QString dfuDataPoint() const { return QStringLiteral("8ec90002-f315-4f60-9fb8-838830daea50"); }
  // Remote ids of devices; nothing in the system writes them.
  const QSet<QString>& autoDfuTargets() const { return autoDfuTargets_; }
  const QSet<QString>& autoDfuFinished() const { return autoDfuFinished_; }
  bool enableTargetEntryProcess() const { return true; }
  bool enableAutoEntryProcess() const { return true; }
  bool enableAutoDfuProcess() const { return true; }
  const QString& autoEntryDeviceName() const { return autoEntryDeviceName_; }
  void setAutoEntryDeviceName(const QString& value);
  const QString& autoDfuDeviceName() const { return autoDfuDeviceName_; }
  void setAutoDfuDeviceName(const QString& value);

  QString toString() const;

signals:
  void entryPacketChanged();
  void entryControlPointChanged();
  void autoEntryDeviceNameChanged();
  void autoDfuDeviceNameChanged();

private:
  QList<int> entryPacket_ = kDefaultEntryPacket;
  QString entryControlPoint_ = QStringLiteral("2CF0");
  QSet<QString> autoDfuTargets_;
  QSet<QString> autoDfuFinished_;
  QString autoEntryDeviceName_;
  QString autoDfuDeviceName_;
};

// Where the last package was unpacked. `path` is never set.
class DfuFileState : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  const std::optional<QString>& path() const { return path_; }
  const std::optional<QString>& outputPath() const { return outputPath_; }
  void setOutputPath(const std::optional<QString>& value);
  const std::optional<QString>& binPath() const { return binPath_; }
  void setBinPath(const std::optional<QString>& value);
  const std::optional<QString>& datPath() const { return datPath_; }
  void setDatPath(const std::optional<QString>& value);

  QString toString() const;

signals:
  void outputPathChanged();
  void binPathChanged();
  void datPathChanged();

private:
  std::optional<QString> path_;
  std::optional<QString> outputPath_;
  std::optional<QString> binPath_;
  std::optional<QString> datPath_;
};

// The progress of the object being sent: its length and the bytes of it the probe has executed.
// Both are unset at the start of every object. It belongs to whoever made it (the firmware
// dialog); the client only writes to it.
class DfuProgressState : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  const std::optional<qint64>& fileSize() const { return fileSize_; }
  void setFileSize(const std::optional<qint64>& value);
  const std::optional<qint64>& completedSize() const { return completedSize_; }
  void setCompletedSize(const std::optional<qint64>& value);

  QString toString() const;

signals:
  void fileSizeChanged();
  void completedSizeChanged();

private:
  std::optional<qint64> fileSize_;
  std::optional<qint64> completedSize_;
};

}  // namespace vx::dfu
