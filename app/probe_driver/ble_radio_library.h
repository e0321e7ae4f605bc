#pragma once

#include <QString>
#include <memory>

#include "probe_driver/ble_radio/ble_radio.h"

namespace vx::probe {

// The radio library's entry points, or why it could not be loaded.
struct BleRadioLibrary {
  CreateBleRadioFunction create = nullptr;
  BleAdapterPresentFunction adapterPresent = nullptr;
  QString failure;  // empty when both entry points were found
};

// Loads the radio library at `path` (kept loaded for the rest of the run).
BleRadioLibrary loadBleRadioLibrary(const QString& path);
// The radio library beside the application's, loaded on the first call.
const BleRadioLibrary& bleRadioLibrary();

// A radio of `library` telling `events`; null with the reason in `failure` when the library
// could not be loaded.
std::unique_ptr<BleRadio> makeBleRadio(const BleRadioLibrary& library, BleRadioEvents& events, QString& failure);

// Whether the computer has a Bluetooth adapter at all (asks the system's Bluetooth service
// through the radio library); false when the library cannot be loaded.
bool bleAdapterPresent();

}  // namespace vx::probe
