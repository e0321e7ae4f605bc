/*
 * Holds the texts and channel orders behind the graph enumerations. The memberNames and enumName
 * specialisations feed the header's templates, which turn a member into text by indexing a name
 * table and text into a member by scanning that table. The size predicates and chartChannels are
 * plain lookups on their arguments. Nothing here changes after it is built, so the functions can
 * be called in any order.
 */
#include "painting/graph/graph_types.h"

namespace vx::graph {

namespace {
// Entry i must name the enumerator whose value is i: enumFromName casts the found index to the
// enumeration, and memberName indexes with the value. "energyCycle" is found at 2 and becomes
// GraphType::energyCycle; swapping two entries would silently swap their meanings.
constexpr std::array<const char*, 4> graphTypeNames = {"baseline", "yinYang", "energyCycle", "byElement"};
// The length is written out, so a surplus name does not compile, but a forgotten one leaves a null
// pointer in the last place.
constexpr std::array<const char*, 6> graphSizeNames = {"thumbnail", "mini",    "small",
                                                       "medium",    "compare", "responsiveOnGraphingScreen"};
constexpr std::array<const char*, 2> horaryModeNames = {"bar", "round"};
constexpr std::array<const char*, 2> fiveElementModeNames = {"byElement", "fiveElements"};
constexpr std::array<const char*, 4> orbModeNames = {"summary", "simple", "expert", "bell"};

std::array<QString, 6> channels(const char* a, const char* b, const char* c, const char* d, const char* e,
                                const char* f) {
  return {QLatin1String(a), QLatin1String(b), QLatin1String(c), QLatin1String(d), QLatin1String(e), QLatin1String(f)};
}
}  // namespace

// The span views an array with static storage, so it stays valid for the whole run.
template <>
std::span<const char* const> memberNames<GraphType>() {
  return graphTypeNames;
}
template <>
std::span<const char* const> memberNames<GraphSize>() {
  return graphSizeNames;
}
template <>
std::span<const char* const> memberNames<HoraryGraphMode>() {
  return horaryModeNames;
}
template <>
std::span<const char* const> memberNames<FiveElementGraphMode>() {
  return fiveElementModeNames;
}
template <>
std::span<const char* const> memberNames<OrbGraphMode>() {
  return orbModeNames;
}

template <>
const char* enumName<GraphType>() {
  return "GraphType";
}
template <>
const char* enumName<GraphSize>() {
  return "GraphSize";
}
template <>
const char* enumName<HoraryGraphMode>() {
  return "HoraryGraphMode";
}
template <>
const char* enumName<FiveElementGraphMode>() {
  return "FiveElementGraphMode";
}
template <>
const char* enumName<OrbGraphMode>() {
  return "OrbGraphMode";
}

QString listedName(HoraryGraphMode mode) {
  return mode == HoraryGraphMode::bar ? QStringLiteral("Bar") : QStringLiteral("Round");
}

// Two enumerations share the texts "Bar" and "Round", and here they differ from the member names,
// so a listed name cannot be passed to enumFromName.
QString listedName(FiveElementGraphMode mode) {
  return mode == FiveElementGraphMode::byElement ? QStringLiteral("Bar") : QStringLiteral("Round");
}

QString listedName(OrbGraphMode mode) {
  switch (mode) {
    case OrbGraphMode::summary: return QStringLiteral("Summary");
    case OrbGraphMode::simple: return QStringLiteral("Simple");
    case OrbGraphMode::expert: return QStringLiteral("Expert");
    case OrbGraphMode::bell: return QStringLiteral("Bell");
  }
  // Reached only with a value outside the four enumerators, such as a cast integer; the result is
  // a null string.
  return {};
}

// The three size predicates overlap without matching: mini is in all of them, small is not static,
// and thumbnail has no small header.
bool isCompactSize(GraphSize size) {
  return size == GraphSize::mini || size == GraphSize::small || size == GraphSize::thumbnail;
}

bool isSmallHeaderSize(GraphSize size) { return size == GraphSize::mini || size == GraphSize::small; }

bool isStaticSize(GraphSize size) { return size == GraphSize::mini || size == GraphSize::thumbnail; }

// The tables are built on the first call and live until the program ends, so callers can keep the
// returned span without copying the strings.
std::span<const QString> chartChannels(GraphType type, bool left) {
  static const std::array<QString, 6> baselineLeft = channels("LU", "PC", "HT", "SI", "TE", "LI");
  static const std::array<QString, 6> baselineRight = channels("SP", "LR", "KI", "BL", "GB", "ST");
  static const std::array<QString, 6> yinYangLeft = channels("LU", "SP", "HT", "KI", "PC", "LR");
  static const std::array<QString, 6> yinYangRight = channels("SI", "BL", "TE", "GB", "LI", "ST");
  static const std::array<QString, 6> energyLeft = channels("LU", "LI", "ST", "SP", "HT", "SI");
  static const std::array<QString, 6> energyRight = channels("BL", "KI", "PC", "TE", "GB", "LR");
  static const std::array<QString, 12> byElement = {QStringLiteral("LR"), QStringLiteral("GB"), QStringLiteral("HT"),
                                                    QStringLiteral("SI"), QStringLiteral("PC"), QStringLiteral("TE"),
                                                    QStringLiteral("SP"), QStringLiteral("ST"), QStringLiteral("LU"),
                                                    QStringLiteral("LI"), QStringLiteral("KI"), QStringLiteral("BL")};
  switch (type) {
    // Both arms are static arrays of one type, so the conditional yields the table itself and the
    // span does not point into a temporary.
    case GraphType::baseline: return left ? baselineLeft : baselineRight;
    case GraphType::yinYang: return left ? yinYangLeft : yinYangRight;
    case GraphType::energyCycle: return left ? energyLeft : energyRight;
    // All twelve channels are in the left chart; with `left` false the span is empty and must not
    // be indexed.
    case GraphType::byElement: return left ? std::span<const QString>(byElement) : std::span<const QString>();
  }
  return {};
}

}  // namespace vx::graph
