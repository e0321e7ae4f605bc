/*
 * Checks the host's small decision functions directly, without starting a process or opening a
 * window. Fixed inputs go in and the results are compared, mostly by tables of cases: arguments as
 * UTF-8, window geometry for a screen's DPI, and the title bar theme.
 */
#include <gtest/gtest.h>

#include "host_decisions.h"

using namespace vx::host;

TEST(HostDecisions, ArgumentsDropProgramPathAndKeepUtf8) {
  const char* argv[] = {"/opt/vx/veltrix_cs", "--plain", "h\xc3\xa9llo w\xc3\xb6rld", "\xe6\x97\xa5\xe6\x9c\xac", ""};
  const auto args = argumentsAsUtf8(5, argv);
  // Five entries less the program path leave four; the empty last argument counts too.
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(args[0], "--plain");
  EXPECT_EQ(args[1], "h\xc3\xa9llo w\xc3\xb6rld");
  EXPECT_EQ(args[2], "\xe6\x97\xa5\xe6\x9c\xac");
  EXPECT_EQ(args[3], "");
}

TEST(HostDecisions, UndecodableArgumentBecomesEmpty) {
  struct Case {
    QByteArray raw;
    std::string expected;
  };
  const Case cases[] = {
      {QByteArray("\xff\xfe", 2), ""},  // not UTF-8 at all
      {QByteArray("ab\xc3", 3), ""},  // truncated sequence
      {QByteArray("\xed\xa0\x80", 3), ""},  // an encoded lone surrogate
      {QByteArray("ok"), "ok"},
  };
  for (const auto& c : cases) EXPECT_EQ(toUtf8(c.raw), c.expected) << c.raw.toHex().constData();
  const char* argv[] = {"prog", "\xff", "next"};
  // The undecodable argument keeps its place, so "next" stays at index 1.
  EXPECT_EQ(argumentsAsUtf8(3, argv), (std::vector<std::string>{"", "next"}));
  EXPECT_TRUE(argumentsAsUtf8(1, argv).empty());
}

TEST(HostDecisions, DpiScalingTruncatesTowardZero) {
  struct Case {
    int dpi;
    QRect expected;
  };
  // Position and size both scale by dpi / 96: at 144, 10 becomes 15 and 1280 becomes 1920.
  const Case cases[] = {
      {96, QRect(10, 10, 1280, 720)},
      {144, QRect(15, 15, 1920, 1080)},  // 150 %
      {120, QRect(12, 12, 1600, 900)},  // 125 %: 12.5 truncates to 12
      {168, QRect(17, 17, 2240, 1260)},  // 175 %: 17.5 truncates to 17
  };
  for (const auto& c : cases) EXPECT_EQ(scaleForDpi(QPoint(10, 10), QSize(1280, 720), c.dpi), c.expected) << c.dpi;
}

TEST(HostDecisions, TitleBarThemeTable) {
  EXPECT_EQ(darkTitleBarFor(std::nullopt), std::nullopt);  // unreadable: leave the title bar alone
  EXPECT_EQ(darkTitleBarFor(0u), true);
  EXPECT_EQ(darkTitleBarFor(1u), false);
  // 2 gives the same answer as 1: of the values tested, just 0 means dark.
  EXPECT_EQ(darkTitleBarFor(2u), false);
}
