#pragma once

#include <QString>
#include <stdexcept>

namespace vx::probe {

// A UUID text that is not one of the accepted forms.
class InvalidUuidError : public std::invalid_argument {
public:
  InvalidUuidError() : std::invalid_argument("Invalid UUID") {}
};

struct BleUuidParser {
  // Normalises a 16- or 32-bit short form (optionally with "0x"), 32 bare hex digits or the
  // dashed form to the dashed 128-bit lower-case form. Throws InvalidUuidError otherwise.
  static QString string(const QString& text);
  // The short form ("180a") of a 128-bit UUID on the Bluetooth base, else the UUID unchanged.
  static QString shortForm(const QString& uuid128);
};

}  // namespace vx::probe
