#include "probe_driver/ble_radio_library.h"

#include "platform/library_loader.h"

namespace vx::probe {

BleRadioLibrary loadBleRadioLibrary(const QString& path) {
  const platform::LoadedLibrary library =
      platform::loadLibrary(path, {kCreateBleRadioSymbol, kBleAdapterPresentSymbol});
  return BleRadioLibrary{.create = library.entry<CreateBleRadioFunction>(0),
                         .adapterPresent = library.entry<BleAdapterPresentFunction>(1),
                         .failure = library.failure};
}

const BleRadioLibrary& bleRadioLibrary() {
  static const BleRadioLibrary library = [] {
    BleRadioLibrary loaded = loadBleRadioLibrary(platform::libraryPath(QStringLiteral("libvx_ble_radio.so")));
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
