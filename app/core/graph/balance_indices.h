#pragma once

#include <QString>
#include <array>

#include "core/graph/channels.h"

namespace vx {

class Treatment;

// The left and right readings of the twelve channels in channel order, as the balance indices
// read them. Missing channel records read 0.
struct ChannelReadings {
  std::array<int, kChannelCount> left{};
  std::array<int, kChannelCount> right{};

  static ChannelReadings of(const Treatment& treatment);
  // Every reading halved and rounded half away from zero (the 100 display scale).
  ChannelReadings halved() const;
};

// The index computations behind Treatment's balance getters, over any set of readings (the
// analysis's own or the display readings of a graph). `divisor` is 6 for a screening exam, 12
// otherwise.
namespace balance {

double leftLevel(const ChannelReadings& r, int divisor);
double rightLevel(const ChannelReadings& r, int divisor);
double upperLevel(const ChannelReadings& r, int divisor);
double lowerLevel(const ChannelReadings& r, int divisor);
double yinLevel(const ChannelReadings& r, int divisor);
double yangLevel(const ChannelReadings& r, int divisor);

// Compares a first level a with a second level b: -1 when a is the smaller, 1 when it is the
// greater, 0 otherwise; `percent` is how far the smaller falls short of the greater.
struct Comparison {
  int order = 0;
  double percent = 0;
};
Comparison compare(double a, double b);

// Element averages by id: 0 Fire, 1 Earth, 2 Metal, 3 Water, 4 Wood, 5 Emperor Fire,
// 6 Minister Fire; 0 for any other id.
int elementAverageById(const ChannelReadings& r, int id);
// The id of an element name (exact), or -1.
int elementId(const QString& name);

}  // namespace balance
}  // namespace vx
