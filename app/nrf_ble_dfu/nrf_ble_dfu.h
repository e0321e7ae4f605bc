#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "nrf_ble_dfu/dfu_stores.h"
#include "probe_driver/ble_central.h"
#include "probe_driver/firmware_update_client.h"

namespace vx::dfu {

// A failure of the firmware update, carrying the text that says what went wrong.
class DfuError : public std::runtime_error {
public:
  explicit DfuError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

private:
  QString message_;
};

struct ByteArray2Int32 {
  // The little-endian unsigned integer of the four bytes from `start`; bytes past the end count
  // as missing (a short list gives a smaller value, a start past the end 0).
  static std::uint32_t getInt32(const QByteArray& bytes, int start);
};

struct PacketExtensionFromString {
  // "[187, 204, 1, 250]" -> 187, 204, 1, 250. A text not in brackets gives an empty list; a
  // piece that is not a decimal integer (also the one empty piece of "[]") throws DfuError
  // "Invalid integer format". Values are not range-checked.
  static QList<int> list(const QString& text);
};

// The probe's firmware update client: unpacks a firmware package and sends it to a probe in its
// bootloader with the object transfer of Secure DFU (Select, Create, packets, Calculate
// checksum, Execute; no packet receipt notifications). It owns its settings and file stores and
// loads the settings from the per-machine store when it is made; the application waits for that
// load at start-up.
class NrfBleDfu : public QObject, public probe::FirmwareUpdateClient {
  Q_OBJECT
public:
  // Object data goes out in packets of this many bytes at the most, this far apart.
  static constexpr int kPacketSize = 20;
  static constexpr std::chrono::milliseconds kPacketPause{10};
  // Each object gets a second attempt this long after a failed first one.
  static constexpr std::chrono::milliseconds kRetryPause{1000};
  static constexpr int kInitPacketType = 1;
  static constexpr int kImageType = 2;
  static inline const QString kFolderName = QStringLiteral("firmware_files");

  // The application's client, made on first use.
  static NrfBleDfu& instance();
  // The application uses instance(); tests make their own. Starts loading the settings.
  explicit NrfBleDfu(QObject* parent = nullptr);
  ~NrfBleDfu() override;

  DfuFileState& fileState() { return fileState_; }
  DfuSetupState& setupState() { return setupState_; }
  bool completed() const { return completed_; }

  // Loads "entryControlPoint", "entryPacket", "autoEntryDeviceName" and "autoDfuDeviceName" from
  // the per-machine store, then completes. A value that cannot be read or parsed keeps the
  // default and is logged, so the load always completes.
  QCoro::Task<> initializeSharedPreference();
  // Completes once the settings are loaded (at once when they are).
  QCoro::Task<> waitForCompletion() override;

  // Unpacks the package into "firmware_files" in the temporary folder, emptied first, and finds
  // the single top-level entry ending in "dat" (the init packet) and in "bin" (the image). Entries
  // that would land outside the folder (absolute paths, "..", links) are skipped. Errors of the
  // zip reader and the file system are thrown.
  QCoro::Task<> extractZip(QByteArray bytes) override;
  // Sends the init packet, then the image, to a connected probe in its bootloader; each object
  // gets one more attempt after 1 s. Fails with DfuError or the central's BleError.
  QCoro::Task<> updateFirmware(probe::BleCentral& central, probe::BleDevice device,
                               DfuProgressState& progress) override;

signals:
  void completedChanged(bool completed);

private:
  // Where one object goes: the connected bootloader's control point and packet characteristic.
  struct Link {
    QPointer<probe::BleCentral> central;
    QString remoteId;
    QString controlService, controlPoint;
    QString dataService, dataPoint;
  };
  void _done();
  QCoro::Task<> _transferWithRetry(Link link, QByteArray bytes, QPointer<DfuProgressState> progress, int type);
  // Sends one object and completes when the probe has executed its last part.
  QCoro::Task<> _transferObject(Link link, QByteArray bytes, QPointer<DfuProgressState> progress, int type);

  DfuFileState fileState_;
  DfuSetupState setupState_;
  bool completed_ = false;
};

}  // namespace vx::dfu
