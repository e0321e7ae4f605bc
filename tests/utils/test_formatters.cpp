#include <gtest/gtest.h>

#include "utils/formatters/number_helpers.h"
#include "utils/formatters/string_formatter.h"

using vx::StringFormatter;

TEST(StringFormatter, CaseHelpers) {
  struct Case {
    const char* in;
    const char* ucwords;
    const char* ucfirst;
    const char* camel;
  };
  // ucwords drops leading spaces, joins runs of them and lowers the rest of each word, but does
  // not treat a tab as a separator. ucfirst changes the first character alone, which in the first
  // row is a space. toCamelCase lowers the text and raises the letter after a run of underscores.
  const Case cases[] = {
      {"  hello   WORLD", "Hello World", "  hello   WORLD", "  hello   world"},
      {"", "", "", ""},
      {"jing well", "Jing Well", "Jing well", "jing well"},
      {"mIXED", "Mixed", "MIXED", "mixed"},
      {"patient_first_name", "Patient_first_name", "Patient_first_name", "patientFirstName"},
      {"a__b", "A__b", "A__b", "aB"},
      {"Exam", "Exam", "Exam", "exam"},
      {"tab\there", "Tab\there", "Tab\there", "tab\there"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringFormatter::ucwords(QString::fromUtf8(c.in)), QString::fromUtf8(c.ucwords)) << c.in;
    EXPECT_EQ(StringFormatter::ucfirst(QString::fromUtf8(c.in)), QString::fromUtf8(c.ucfirst)) << c.in;
    EXPECT_EQ(StringFormatter::toCamelCase(QString::fromUtf8(c.in)), QString::fromUtf8(c.camel)) << c.in;
  }
  EXPECT_EQ(StringFormatter::ucfirst("sedate"), "Sedate");
}

TEST(NumberHelpers, ToPrecisionWorksOnTheStoredDouble) {
  // The double nearest to 1.005 is slightly below it, so it rounds down to 1.00 and not up to
  // 1.01.
  EXPECT_DOUBLE_EQ(vx::toPrecision(1.005, 2), 1.0);
  EXPECT_DOUBLE_EQ(vx::toPrecision(2.345678, 2), 2.35);
  EXPECT_DOUBLE_EQ(vx::toPrecision(1234 * 0.75 / 1000000, 2), 0.0);
}

TEST(NumberHelpers, Uint8ListConverterKeepsLowBits) {
  // The length is given because the data holds zero bytes, which would end a plain C string. 256
  // keeps its low eight bits, which are 0.
  EXPECT_EQ(vx::Uint8ListConverter::fromJson(std::vector<long long>{0, 255, 256}), QByteArray("\x00\xff\x00", 3));
  EXPECT_EQ(vx::Uint8ListConverter::fromJson(std::nullopt), std::nullopt);
  // Bytes come back as 0 to 255; read as signed characters, 0xFF would be -1.
  EXPECT_EQ(vx::Uint8ListConverter::toJson(QByteArray("\x00\xff", 2)), (std::vector<int>{0, 255}));
  EXPECT_EQ(vx::Uint8ListConverter::toJson(std::nullopt), std::nullopt);
}

TEST(NumericalRangeFormatter, BoundsTheTypedNumber) {
  using V = vx::NumericalRangeFormatter::EditingValue;
  const vx::NumericalRangeFormatter readings(0, 200);
  const V old{"20", 2, 2};
  EXPECT_EQ(readings.formatEditUpdate(old, V{"201", 3, 3}), old);  // refused: 20 stays
  EXPECT_EQ(readings.formatEditUpdate(old, V{"200", 3, 3}), (V{"200", 3, 3}));
  EXPECT_EQ(readings.formatEditUpdate(old, V{"", 0, 0}), (V{"", 0, 0}));
  const vx::NumericalRangeFormatter above(5, 10);
  // A number below the minimum is replaced by the minimum with two decimals, unlike one above the
  // maximum, where the old text stays.
  EXPECT_EQ(above.formatEditUpdate(old, V{"3", 1, 1}), (V{"5.00", -1, -1}));
}

TEST(NumberHelpers, TextToDoubleReadsLikeQtsConversion) {
  for (const char* text :
       {"200", "210", "0", "007", "999999999", "1234567890", "2.5", " 200", "1e3", "-15", "", "two", "20x"}) {
    const QString s = QString::fromLatin1(text);
    bool ok = false;
    bool qtOk = false;
    const double value = vx::textToDouble(s, &ok);
    const double qtValue = s.toDouble(&qtOk);
    EXPECT_EQ(ok, qtOk) << text;
    // The values are compared only where Qt accepts the text, so the result for a refused text is
    // left open.
    if (qtOk) {
      EXPECT_EQ(value, qtValue) << text;
    }
  }
}
