#include "nrf_ble_dfu/dfu_stores.h"

#include <QStringList>
#include <utility>

namespace vx::dfu {
namespace {

// Writes `value` into `field` when they differ; tells whether it did.
template <class T>
bool assign(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

QString text(const std::optional<QString>& v) { return v ? *v : QStringLiteral("null"); }
QString text(const std::optional<qint64>& v) { return v ? QString::number(*v) : QStringLiteral("null"); }
QString text(const QList<int>& list) {
  QStringList parts;
  for (int v : list) parts.append(QString::number(v));
  return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}
QString text(const QSet<QString>& set) {
  QStringList parts(set.begin(), set.end());
  parts.sort();
  return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}
QString text(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

QString storeText(const QList<std::pair<const char*, QString>>& fields) {
  QStringList lines;
  for (const auto& [name, value] : fields) lines.append(QLatin1String(name) + QStringLiteral(": ") + value);
  return lines.join(QStringLiteral(",\n")) + QStringLiteral("\n    ");
}

}  // namespace

void DfuSetupState::setEntryPacket(const QList<int>& packet) {
  if (assign(entryPacket_, packet)) emit entryPacketChanged();
}
void DfuSetupState::setEntryControlPoint(const QString& value) {
  if (assign(entryControlPoint_, value)) emit entryControlPointChanged();
}
void DfuSetupState::setAutoEntryDeviceName(const QString& value) {
  if (assign(autoEntryDeviceName_, value)) emit autoEntryDeviceNameChanged();
}
void DfuSetupState::setAutoDfuDeviceName(const QString& value) {
  if (assign(autoDfuDeviceName_, value)) emit autoDfuDeviceNameChanged();
}

QString DfuSetupState::toString() const {
  return storeText({{"entryPacket", text(entryPacket_)},
                    {"entryControlPoint", entryControlPoint_},
                    {"dfuControlPoint", dfuControlPoint()},
                    {"dfuDataPoint", dfuDataPoint()},
                    {"autoDfuTargets", text(autoDfuTargets_)},
                    {"autoDfuFinished", text(autoDfuFinished_)},
                    {"enableTargetEntryProcess", text(enableTargetEntryProcess())},
                    {"enableAutoEntryProcess", text(enableAutoEntryProcess())},
                    {"enableAutoDfuProcess", text(enableAutoDfuProcess())},
                    {"autoEntryDeviceName", autoEntryDeviceName_},
                    {"autoDfuDeviceName", autoDfuDeviceName_}});
}

void DfuFileState::setOutputPath(const std::optional<QString>& value) {
  if (assign(outputPath_, value)) emit outputPathChanged();
}
void DfuFileState::setBinPath(const std::optional<QString>& value) {
  if (assign(binPath_, value)) emit binPathChanged();
}
void DfuFileState::setDatPath(const std::optional<QString>& value) {
  if (assign(datPath_, value)) emit datPathChanged();
}

QString DfuFileState::toString() const {
  return storeText({{"path", text(path_)},
                    {"outputPath", text(outputPath_)},
                    {"binPath", text(binPath_)},
                    {"datPath", text(datPath_)}});
}

void DfuProgressState::setFileSize(const std::optional<qint64>& value) {
  if (assign(fileSize_, value)) emit fileSizeChanged();
}
void DfuProgressState::setCompletedSize(const std::optional<qint64>& value) {
  if (assign(completedSize_, value)) emit completedSizeChanged();
}

QString DfuProgressState::toString() const {
  return storeText({{"fileSize", text(fileSize_)}, {"completedSize", text(completedSize_)}});
}

}  // namespace vx::dfu
