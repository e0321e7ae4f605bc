#include "probe_driver/ble_radio_library.h"

#include <QDir>
#include <QLibrary>

#include "platform/library_folder.h"

namespace vx::probe {

BleRadioLibrary loadBleRadioLibrary(const QString& path) {
  BleRadioLibrary loaded;
  // Kept loaded for the rest of the run (a QLibrary going out of scope does not unload it).
  QLibrary library(path);
  if (!library.load()) {
    loaded.failure = library.errorString();
    return loaded;
  }
  loaded.create = reinterpret_cast<CreateBleRadioFunction>(library.resolve(kCreateBleRadioSymbol));
  loaded.adapterPresent = reinterpret_cast<BleAdapterPresentFunction>(library.resolve(kBleAdapterPresentSymbol));
  if (!loaded.create || !loaded.adapterPresent) {
    loaded.failure = library.errorString();
    loaded.create = nullptr;
    loaded.adapterPresent = nullptr;
  }
  return loaded;
}

const BleRadioLibrary& bleRadioLibrary() {
  static const BleRadioLibrary library = [] {
    BleRadioLibrary loaded =
        loadBleRadioLibrary(QDir(platform::libraryFolder()).filePath(QStringLiteral("libvx_ble_radio.so")));
    if (!loaded.failure.isEmpty()) qWarning("probe: Bluetooth unavailable: %s", qPrintable(loaded.failure));
    return loaded;
  }();
  return library;
}

std::unique_ptr<BleRadio> makeBleRadio(const BleRadioLibrary& library, BleRadioEvents& events, QString& failure) {
  if (!library.create) {
    failure = library.failure;
    return nullptr;
  }
  return std::unique_ptr<BleRadio>(library.create(&events));
}

bool bleAdapterPresent() {
  const BleRadioLibrary& library = bleRadioLibrary();
  return library.adapterPresent && library.adapterPresent();
}

}  // namespace vx::probe
