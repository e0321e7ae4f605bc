#pragma once

#include <QString>
#include <array>
#include <optional>
#include <span>

// The vocabulary every graph drawing shares: the kinds of the bar chart with their channel order,
// the render sizes and the view modes of the graphing workspace.
namespace vx::graph {

// The kind of a bar chart. Each kind draws a left and a right chart, except byElement, which draws
// one chart of all twelve channels.
enum class GraphType { baseline, yinYang, energyCycle, byElement };

// The render size of a graph view, in this order (the index selects size parameters).
enum class GraphSize { thumbnail, mini, small, medium, compare, responsiveOnGraphingScreen };

enum class HoraryGraphMode { bar, round };
enum class FiveElementGraphMode { byElement, fiveElements };
enum class OrbGraphMode { summary, simple, expert, bell };

// Member names, in declared order; these texts are what the tenant settings store.
template <class E>
std::span<const char* const> memberNames();
// The enumeration's own name ("GraphSize").
template <class E>
const char* enumName();
template <>
std::span<const char* const> memberNames<GraphType>();
template <>
const char* enumName<GraphType>();
template <>
std::span<const char* const> memberNames<GraphSize>();
template <>
const char* enumName<GraphSize>();
template <>
std::span<const char* const> memberNames<HoraryGraphMode>();
template <>
const char* enumName<HoraryGraphMode>();
template <>
std::span<const char* const> memberNames<FiveElementGraphMode>();
template <>
const char* enumName<FiveElementGraphMode>();
template <>
std::span<const char* const> memberNames<OrbGraphMode>();
template <>
const char* enumName<OrbGraphMode>();

// The member with exactly that name (letter case counts); none for an empty or unknown text.
template <class E>
std::optional<E> enumFromName(const QString& text) {
  const auto names = memberNames<E>();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (text == QLatin1String(names[i])) return static_cast<E>(i);
  return std::nullopt;
}

template <class E>
QString memberName(E value) {
  return QLatin1String(memberNames<E>()[static_cast<std::size_t>(value)]);
}

// The text form of a member: "GraphSize.mini".
template <class E>
QString enumText(E value) {
  return QLatin1String(enumName<E>()) + QLatin1Char('.') + memberName(value);
}

// The names the graph-type list shows for the modes ("Bar", "Round", "Summary", ...).
QString listedName(HoraryGraphMode mode);
QString listedName(FiveElementGraphMode mode);
QString listedName(OrbGraphMode mode);

// {mini, small, thumbnail}: element header cells take their compact form.
bool isCompactSize(GraphSize size);
// {mini, small}: the baseline and yin/yang headers use their smaller icons and texts.
bool isSmallHeaderSize(GraphSize size);
// {mini, thumbnail}: no animation, no top title space, no by-element header band.
bool isStaticSize(GraphSize size);

// The channel abbreviations of a chart in bar-group order: the left chart (or the one byElement
// chart) when `left`, else the right chart (empty for byElement). Group x shows channel x.
std::span<const QString> chartChannels(GraphType type, bool left);

}  // namespace vx::graph
