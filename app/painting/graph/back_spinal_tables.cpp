/*
 * Holds the fixed tables of the musculoskeletal graph and derives from an analysis what the graph
 * has to show. BackSpinalRows::of reads the channel states into a lookup, then walks the vertebra
 * table and the muscle table against it, so the order of the tables becomes the order of the
 * output. The overlay request is filled in the same pass as the vertebra rows and therefore names
 * the same vertebrae. The tables are built on first use and handed out by const reference.
 */
#include "painting/graph/back_spinal_tables.h"

#include <QHash>
#include <QStringList>

#include "core/graph/treatment.h"
#include "utils/constants/colors.h"

namespace vx::graph {

QString toString(BackSpinalReportPart part) {
  // The names are indexed by the enum's numeric value, so they must stand in the order of the
  // enum's members; a new member needs its name here too, or the lookup reads past the array.
  static const std::array<const char*, 4> names = {"full", "spine", "channels", "muscles"};
  return QStringLiteral("BackSpinalReportPart.") + QLatin1String(names[static_cast<int>(part)]);
}

namespace {

Vertebra v(int index, const char* name, std::initializer_list<const char*> channels) {
  Vertebra out{index, QLatin1String(name), {}};
  for (const char* c : channels) out.channels.push_back(QLatin1String(c));
  return out;
}

}  // namespace

const std::array<Vertebra, 25>& vertebraTable() {
  // Position and index agree in this table: BackSpinalRows::of relies on it for its row order, and
  // label() tests for index 24. The abbreviations are matched as exact text against the names of
  // the analysis's meridian records, so a differently spelled one would count as Normal.
  static const std::array<Vertebra, 25> table = {
      v(0, "C1", {"HT", "BL", "GB"}),
      v(1, "C2", {"BL", "GB", "ST"}),
      v(2, "C3", {"BL", "GB", "ST"}),
      v(3, "C4", {"LU", "BL", "GB", "ST"}),
      v(4, "C5", {"LU", "HT"}),
      v(5, "C6", {"LU", "HT", "SI", "TE", "LI"}),
      v(6, "C7", {"LU", "PC", "HT", "SI", "TE", "LI"}),
      v(7, "T1", {"LU", "HT", "SP"}),
      v(8, "T2", {"LU", "PC", "HT", "TE", "LR"}),
      v(9, "T3", {"LU", "HT", "TE"}),
      v(10, "T4", {"PC", "HT", "GB"}),
      v(11, "T5", {"HT", "SP", "LR", "GB"}),
      v(12, "T6", {"SP", "LR", "GB"}),
      v(13, "T7", {"SP", "LR", "GB"}),
      v(14, "T8", {"PC", "SP", "LR", "KI", "GB", "ST"}),
      v(15, "T9", {"SP", "LR", "KI", "GB", "ST"}),
      v(16, "T10", {"SI", "KI", "GB", "ST"}),
      v(17, "T11", {"SI", "SP", "KI", "ST"}),
      v(18, "T12", {"PC", "SI", "KI", "ST"}),
      v(19, "L1", {"TE"}),
      v(20, "L2", {"LI", "KI"}),
      v(21, "L3", {"LI"}),
      v(22, "L4", {"LI"}),
      v(23, "L5", {"LI", "KI", "BL"}),
      v(24, "Coccyx", {"SI", "TE", "BL"}),
  };
  return table;
}

const std::array<ChannelMuscles, 12>& muscleTable() {
  // Twelve distinct channels, so a channel yields at most one muscle entry. Changing the order
  // here changes the order of the muscles column.
  static const std::array<ChannelMuscles, 12> table = {{
      {QStringLiteral("LU"), QStringLiteral("Middle and Posterior Deltoid, Levator, Serratus Anticus")},
      {QStringLiteral("PC"), QStringLiteral("Gluteus Group, Sartorius, Gracilis, Leg Adductors, Piriformis, "
                                            "Gastrocnemius, Soleus, Tibialis Posterior")},
      {QStringLiteral("HT"), QStringLiteral("Subscapularis, SCM")},
      {QStringLiteral("SI"), QStringLiteral("Quadriceps, Abdominal Group")},
      {QStringLiteral("TE"), QStringLiteral("Infraspinatus, Teres Minor")},
      {QStringLiteral("LI"), QStringLiteral("Hamstrings, Quadratus Lumborum, Tensor Fascia Lata")},
      {QStringLiteral("SP"), QStringLiteral("Trapezius (lower and middle), Triceps Brachii, Latissimus Dorsi")},
      {QStringLiteral("LR"), QStringLiteral("Pectoralis Major (sternal division), Rhomboids")},
      {QStringLiteral("KI"), QStringLiteral("Upper Trapezius, Psoas, Iliacus")},
      {QStringLiteral("BL"), QStringLiteral("Suboccipitals, SCM, Levator, Neck Flexors, Sacrospinalis, Peroneus Group, "
                                            "Tibialis Anterior, Extensor Hallucis Longus and Brevis")},
      {QStringLiteral("GB"), QStringLiteral("Suboccipitals, SCM, Levator, Neck Flexors, Popliteus, Anterior Deltoid")},
      {QStringLiteral("ST"), QStringLiteral("Biceps Brachii, SCM, Levator, Pectoralis Major (clavicular division), "
                                            "Neck Flexors, Neck Extensors")},
  }};
  return table;
}

const std::array<SpineDiagramLabel, 16>& spineDiagramLabels() {
  // Both numbers are fractions, so the labels follow the picture's size: on a picture 1000 high
  // and 500 wide, T5 sits 345 from the top and its leader line starts 406 from the left.
  static const std::array<SpineDiagramLabel, 16> labels = {{
      {QStringLiteral("C1"), 0.08, 0.822},
      {QStringLiteral("C3"), 0.12, 0.8},
      {QStringLiteral("C5"), 0.163, 0.8},
      {QStringLiteral("C7"), 0.209, 0.815},
      {QStringLiteral("T1"), 0.23, 0.815},
      {QStringLiteral("T3"), 0.283, 0.815},
      {QStringLiteral("T5"), 0.345, 0.812},
      {QStringLiteral("T7"), 0.405, 0.81},
      {QStringLiteral("T9"), 0.47, 0.81},
      {QStringLiteral("T11"), 0.539, 0.81},
      {QStringLiteral("T12"), 0.58, 0.807},
      {QStringLiteral("L1"), 0.615, 0.812},
      {QStringLiteral("L3"), 0.68, 0.82},
      {QStringLiteral("L5"), 0.75, 0.833},
      {QStringLiteral("Sacrum"), 0.85, 0.84},
      {QStringLiteral("Coccyx"), 0.95, 0.735},
  }};
  return labels;
}

// The test is on the index and leaves the stored name alone: the last row is still named "Coccyx"
// but is labelled "Sacrum".
QString _VertebraChannelRow::label() const { return index == 24 ? QStringLiteral("Sacrum") : name; }

BackSpinalRows BackSpinalRows::of(const Treatment& analysis) {
  QHash<QString, QString> states;
  // Null records are skipped. If two records share a name, the later one replaces the earlier.
  for (const auto& record : analysis.meridians)
    if (record) states.insert(record->name, record->state);
  // A lookup that finds nothing gives an empty string, the same as a record with an empty state,
  // so one test covers both cases.
  const auto stateOf = [&states](const QString& channel) {
    const QString s = states.value(channel);
    return s.isEmpty() ? state::Normal : s;
  };
  BackSpinalRows out;
  // The table is in index order already, so the rows need no sorting.
  for (const Vertebra& vertebra : vertebraTable()) {
    _VertebraChannelRow row{vertebra.index, vertebra.name, {}, 0};
    for (const QString& channel : vertebra.channels) {
      const QString s = stateOf(channel);
      // Normal channels are kept in the row as well and just not counted. With LU High, TE Low and
      // HT Normal, T3 lists all three channels and has a count of 2.
      row.channels.emplace_back(channel, s);
      if (s != state::Normal) ++row.count;
    }
    if (row.count < 1) continue;
    // The index and count are read before the row is moved into the list. Skipped vertebrae get no
    // entry here, so a count in the request is at least 1.
    out.overlayRequest.insert(row.index, row.count);
    out.rows.push_back(std::move(row));
  }
  // The muscles come straight from the channel states, not from the rows above, so a channel
  // associated with several affected vertebrae still appears once.
  for (const ChannelMuscles& entry : muscleTable()) {
    const QString s = stateOf(entry.channel);
    if (s != state::Normal) out.muscles.push_back({entry.channel, s, entry.muscles});
  }
  return out;
}

// QMap iterates in ascending key order, so equal requests give the same text however they were
// filled. An empty request gives an empty string.
QString BackSpinalRows::overlayRequestKey() const {
  QStringList pairs;
  for (auto it = overlayRequest.cbegin(); it != overlayRequest.cend(); ++it)
    pairs << QString::number(it.key()) + QLatin1Char(':') + QString::number(it.value());
  return pairs.join(QLatin1Char(','));
}

QColor _colorForState(const QString& s) {
  // The three states are listed explicitly so that Normal, an empty text or an unknown state takes
  // the fallback colour and never reaches stateColor.
  if (s == state::High || s == state::Low || s == state::Split) return GraphingColor::stateColor(s);
  return musculoskeletalColor.otherState;
}

}  // namespace vx::graph
