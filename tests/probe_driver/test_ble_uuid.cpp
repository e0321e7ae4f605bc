/*
 * Checks that the parser turns each accepted spelling of a UUID into the lowercase dashed 128-bit
 * form and throws on anything else.
 */
#include <gtest/gtest.h>

#include "probe_driver/ble_uuid.h"

using vx::probe::BleUuidParser;
using vx::probe::InvalidUuidError;

// Four digits are padded to eight and, like eight given ones, placed before the Bluetooth base
// UUID.
TEST(BleUuidParser, NormalisesShortAndBareForms) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"180a", "0000180a-0000-1000-8000-00805f9b34fb"},
      {"0x180A", "0000180a-0000-1000-8000-00805f9b34fb"},
      {"Fe59", "0000fe59-0000-1000-8000-00805f9b34fb"},
      {" 12345678 ", "12345678-0000-1000-8000-00805f9b34fb"},
      {"E5F50001C0EC46BABD1FB4C9F0DA4208", "e5f50001-c0ec-46ba-bd1f-b4c9f0da4208"},
      {"8EC90003-F315-4F60-9FB8-838830DAEA50", "8ec90003-f315-4f60-9fb8-838830daea50"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BleUuidParser::string(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// Covers wrong lengths (3 and 31 digits), a non-hex digit, 32 digits with a misplaced dash, and a
// foreign prefix.
TEST(BleUuidParser, RejectsMalformedText) {
  for (const char* bad : {"abc", "E5F50001C0EC46BABD1FB4C9F0DA420", "e5f50001-c0ec-46ba-bd1f-b4c9f0da42g8",
                          "e5f50001-c0ec-46ba-bd1fb4-c9f0da4208", "zz180a"}) {
    try {
      BleUuidParser::string(QString::fromLatin1(bad));
      ADD_FAILURE() << bad << " was accepted";
    } catch (const InvalidUuidError& e) {
      EXPECT_STREQ(e.what(), "Invalid UUID");
    }
  }
}
