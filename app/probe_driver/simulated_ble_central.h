#pragma once

#include <memory>
#include <vector>

#include "probe_driver/ble_central.h"
#include "probe_driver/simulated_probe.h"

namespace vx::probe {

// A Bluetooth LE central with simulated probes in range, on the installed clock. The adapter is
// on unless a test says otherwise.
class SimulatedBleCentral final : public BleCentral {
  Q_OBJECT
public:
  // How long the simulated air takes.
  struct Timing {
    milliseconds connect{100};
    milliseconds discovery{50};
    milliseconds gatt{10};  // one read, acknowledged write or notification switch
    milliseconds disconnect{20};
    milliseconds advertisingInterval{500};
    milliseconds agingInterval{500};
  };

  explicit SimulatedBleCentral(QObject* parent = nullptr);
  ~SimulatedBleCentral() override;

  SimulatedProbe* addProbe(SimulatedProbe::Setup setup);
  // The probe leaves: out of range for good (a connected one drops its link).
  void removeProbe(const QString& remoteId);
  SimulatedProbe* probe(const QString& remoteId) const;
  Timing& timing() { return timing_; }

  // Hooks for the adapter. An adapter that is not on has no scan and no links.
  void setAdapter(BleAdapterState state);
  void raiseAdapterError(const BleError& error) { reportAdapterError(error); }
  void setRssiSupported(bool supported) { rssiSupported_ = supported; }

  bool isSupported() const override { return true; }
  QCoro::Task<> startScan(BleScanOptions options) override;
  QCoro::Task<> stopScan() override;
  QCoro::Task<> connect(QString remoteId, milliseconds timeout) override;
  QCoro::Task<> disconnect(QString remoteId) override;
  QCoro::Task<QList<BleService>> discoverServices(QString remoteId) override;
  QCoro::Task<QByteArray> read(QString remoteId, QString service, QString characteristic) override;
  QCoro::Task<> write(QString remoteId, QString service, QString characteristic, QByteArray value,
                      bool withoutResponse) override;
  QCoro::Task<> setNotifyValue(QString remoteId, QString service, QString characteristic, bool enable) override;
  QCoro::Task<int> readRssi(QString remoteId) override;

private:
  friend class SimulatedProbe;
  void peripheralNotified(SimulatedProbe* probe, const QString& service, const QString& characteristic,
                          const QByteArray& bytes);
  void peripheralDropped(SimulatedProbe* probe);
  void scanTick();
  void stopScanning();
  // Throws unless the probe is there, connected and the characteristic was discovered.
  SimulatedProbe* requireLink(const QString& remoteId) const;
  void requireDiscovered(const QString& remoteId, const QString& service, const QString& characteristic) const;

  Timing timing_;
  std::vector<std::unique_ptr<SimulatedProbe>> probes_;
  bool rssiSupported_ = true;
  Clock::TimerId scanTimer_ = 0;
  Clock::TimerId scanTimeout_ = 0;
  std::uint64_t scanGeneration_ = 0;
};

}  // namespace vx::probe
