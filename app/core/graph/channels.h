#pragma once

#include <QString>
#include <QStringView>
#include <array>

// The twelve channels as the analysis holds them: always in this order, each named by its
// two-letter abbreviation. Hand channels LU, PC, HT, SI, TE, LI come first (indices 0 to 5), the
// foot channels SP, LR, KI, BL, GB, ST after them (6 to 11).
namespace vx {

enum ChannelIndex : int { LU = 0, PC, HT, SI, TE, LI, SP, LR, KI, BL, GB, ST };
inline constexpr int kChannelCount = 12;
inline constexpr int kReadingCount = 24;

inline const std::array<QString, kChannelCount> channelOrder = {
    QStringLiteral("LU"), QStringLiteral("PC"), QStringLiteral("HT"), QStringLiteral("SI"),
    QStringLiteral("TE"), QStringLiteral("LI"), QStringLiteral("SP"), QStringLiteral("LR"),
    QStringLiteral("KI"), QStringLiteral("BL"), QStringLiteral("GB"), QStringLiteral("ST")};

// The index of a channel abbreviation in the channel order, or -1.
inline int channelIndexOf(QStringView name) {
  if (name.size() != 2) return -1;
  // Both letters in one number, compared with the numbers of the channel order's abbreviations.
  const auto key = [](QStringView two) { return (static_cast<unsigned>(two[0].unicode()) << 16) | two[1].unicode(); };
  static const std::array<unsigned, kChannelCount> keys = [&key] {
    std::array<unsigned, kChannelCount> out{};
    for (int i = 0; i < kChannelCount; ++i) out[i] = key(channelOrder[i]);
    return out;
  }();
  const unsigned k = key(name);
  for (int i = 0; i < kChannelCount; ++i)
    if (keys[i] == k) return i;
  return -1;
}

inline bool isHandChannel(int index) { return index >= 0 && index < 6; }

// The channel states, spelled exactly so; an empty state means "not classified yet".
namespace state {
inline const QString Split = QStringLiteral("Split");
inline const QString High = QStringLiteral("High");
inline const QString Low = QStringLiteral("Low");
inline const QString Normal = QStringLiteral("Normal");
}  // namespace state

// The 24 readings of an exam inside the analysis, keyed "L-LU", "R-LU", "L-PC", "R-PC", ...
// "L-ST", "R-ST": channel by channel in channel order, left before right. Index 2 * channel + side
// (side 0 left, 1 right).
struct ReadingMap {
  std::array<int, kReadingCount> values{};

  static constexpr int indexOf(int channel, int side) { return 2 * channel + side; }
  static QString key(int index) { return QLatin1String(index % 2 == 0 ? "L-" : "R-") + channelOrder[index / 2]; }
  int& at(int channel, int side) { return values[indexOf(channel, side)]; }
  int at(int channel, int side) const { return values[indexOf(channel, side)]; }
};

}  // namespace vx
