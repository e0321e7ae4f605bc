/*
 * Converts between the UUID spellings people type and the dashed 128-bit form. string() brings
 * each spelling to that one form and only then checks groups and digits, so the final loop
 * validates all of them; shortForm() goes the other way for UUIDs on the Bluetooth base.
 */
#include "probe_driver/ble_uuid.h"

#include <QStringList>

namespace vx::probe {
namespace {

const QString kBaseSuffix = QStringLiteral("-0000-1000-8000-00805f9b34fb");

bool isHex(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s) {
    const char16_t u = c.unicode();
    if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'))) return false;
  }
  return true;
}

}  // namespace

QString BleUuidParser::string(const QString& text) {
  QString s = text.trimmed();
  if (s.size() < 4) throw InvalidUuidError();
  if (s.startsWith(QStringLiteral("0x")) || s.startsWith(QStringLiteral("0X"))) s = s.mid(2);
  // "0x180a" is now "180a" and becomes "0000180a" plus the suffix.
  if (s.size() <= 8) s = s.rightJustified(8, QLatin1Char('0')) + kBaseSuffix;
  if (!s.contains(QLatin1Char('-'))) {
    if (s.size() != 32) throw InvalidUuidError();
    s = s.mid(0, 8) + '-' + s.mid(8, 4) + '-' + s.mid(12, 4) + '-' + s.mid(16, 4) + '-' + s.mid(20, 12);
  }
  const QStringList groups = s.split(QLatin1Char('-'));
  static constexpr int kLengths[] = {8, 4, 4, 4, 12};
  if (groups.size() != 5) throw InvalidUuidError();
  for (int i = 0; i < 5; ++i)
    if (groups[i].size() != kLengths[i] || !isHex(groups[i])) throw InvalidUuidError();
  return s.toLower();
}

QString BleUuidParser::shortForm(const QString& uuid128) {
  const QString u = uuid128.toLower();
  // 36 characters less the 28 of the suffix leave the 8 digits cut below.
  if (u.size() == 36 && u.endsWith(kBaseSuffix)) {
    if (u.startsWith(QStringLiteral("0000"))) return u.mid(4, 4);
    return u.left(8);
  }
  return uuid128;
}

}  // namespace vx::probe
