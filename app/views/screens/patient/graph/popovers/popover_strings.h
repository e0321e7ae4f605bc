/*
 * Supplies the fixed texts, defaults, stepping orders and channel descriptions for two pop-overs.
 * Channels are identified throughout by short codes such as "LU": the defaults, the three orders
 * and the keys of the description map use the same spelling, so a code taken from one can be
 * looked up in another. Everything is read-only; the description map is built on first use, and
 * the two toast functions assemble a new string on each call.
 */
#pragma once

// The texts of the graphing workspace's channel-information and point-preview pop-overs.

#include <QString>
#include <QStringList>
#include <map>

namespace vx::views::popovers::strings {

// Channel information.
inline const QString channelTitle = QStringLiteral("Channel: ");
// The compare pop-over's constant of the same name has no full stop, and close is also defined in
// both namespaces. Importing both namespaces into one scope would make these names ambiguous, so
// qualify them.
inline const QString noExam = QStringLiteral("No exam found.");
inline const QString close = QStringLiteral("Close");
inline const QStringList viewTabs = {QStringLiteral("CHANNEL"), QStringLiteral("MUSCULOTENDINO"),
                                     QStringLiteral("INTERNAL PATHWAYS")};
inline const QString previousChannel = QStringLiteral("PREVIOUS CHANNEL");
inline const QString nextChannel = QStringLiteral("NEXT CHANNEL");
inline const QString channelStatus = QStringLiteral("CHANNEL STATUS");
inline const QString asMeasured = QStringLiteral("(As measured)");
// These are lower-case, and defaultState below matches one of them exactly. The trend counting
// compares channel states with the capitalised "Normal", so the two spellings do not compare equal
// unless case is ignored.
inline const QStringList statusOptions = {QStringLiteral("split"), QStringLiteral("high"), QStringLiteral("normal"),
                                          QStringLiteral("low")};
inline const QString commonPoints = QStringLiteral("COMMON POINTS");
inline const QString goToReference = QStringLiteral("GO TO REFERENCE");
inline const QString emotions = QStringLiteral("Emotions");
inline const QString referenceSection = QStringLiteral("Reference");
// This code has to remain a key of channelTexts and an entry in each stepping order, otherwise the
// default channel would have neither a description nor neighbours.
inline const QString defaultChannel = QStringLiteral("LU");
inline const QString defaultState = QStringLiteral("normal");
inline const QString defaultCommonPoint = QStringLiteral("TE 3");
// %1 is a placeholder for QString::arg. With "TE 3" the result reads "Add TE 3 to today's
// treatment plan", and a reworded text must keep the marker or the point's name is lost.
inline const QString addCommonPoint = QStringLiteral("Add %1 to today's treatment plan");
inline const QString addToTxIcon = QStringLiteral("assets/images/icons/add_to_tx.png");

// The stepping orders by the graph open on the graphing screen.
inline const QStringList yinYangOrder = {"LU", "SP", "HT", "KI", "PC", "LR", "SI", "BL", "TE", "GB", "LI", "ST"};
// Follows the traditional daily cycle of the channels, beginning with the Lung. The order above
// instead puts the six yin channels first and the six yang channels after them.
inline const QStringList horaryOrder = {"LU", "LI", "ST", "SP", "HT", "SI", "BL", "KI", "PC", "TE", "GB", "LR"};
// All three orders hold the same twelve codes once each, so a channel found in one has a place in
// the others. Only its neighbours change: after "LU" comes "PC" here, "LI" in the horary order and
// "SP" in the yin/yang order. A repeated code would make a search by value stop at the first
// occurrence.
inline const QStringList defaultOrder = {"LU", "PC", "HT", "SI", "TE", "LI", "SP", "LR", "KI", "BL", "GB", "ST"};

// The map below fills this by position: name, functions, emotions. The last two have the same
// type, so reordering the fields would still compile but would swap the two groups of text on
// every channel.
struct ChannelTexts {
  QString name;
  QStringList functions;
  QStringList emotions;
};

// Returns a reference to a single table that lives until the program ends, so callers may keep
// references to its entries. The table is constant, which rules out operator[]: use find for a
// code that may be unknown, as at throws for a missing key.
inline const std::map<QString, ChannelTexts>& channelTexts() {
  // The map sorts by code, whatever order the entries are written in: iterating starts with "BL",
  // "GB", "HT". Use one of the stepping orders above when the sequence matters. A second entry
  // with an existing code would be dropped silently.
  static const std::map<QString, ChannelTexts> texts = {
      {"LU",
       {"Lung",
        {"Governs breathing, immunity and skin", "Supports circulation and fluid movement"},
        {"Linked to grief, sadness, and worry", "Often affected after loss or illness"}}},
      {"PC",
       {"Pericardium",
        {"Protects the heart and regulates blood flow", "Buffers the stress response and supports emotional balance"},
        {"Linked to anxiety, panic, overwhelm, and emotional sensitivity",
         "Often affected by relationship stress or emotional guarding"}}},
      {"HT",
       {"Heart",
        {"Regulates the heart, blood circulation, sweating, and sleep",
         "Influences facial complexion and mental/emotional function"},
        {"Linked to heartache, sadness, depression, anxiety, and emotional overwhelm",
         "Often affected by long-standing emotional stress"}}},
      {"SI",
       {"Small Intestine",
        {"Influences digestion, vagus nerve function, water metabolism, and bowel function",
         "Helps sort and assimilate what the body needs"},
        {QString::fromUtf8("Linked to mental overload from \u201ccarrying\u201d too much"),
         "Often affected by long-term anxiety, leading to difficulty making decisions"}}},
      {"TE",
       {"Triple Energizer",
        {"Regulates movement of fluids, lymphatics, metabolism, hormonal activity",
         "Coordinates temperature, immune function, and hormone production"},
        {"Linked to suppressed emotional expression",
         "Often affected by relational stress or difficulty adapting to change"}}},
      {"LI",
       {"Large Intestine",
        {"Regulates digestion, absorption, elimination, and immune function",
         "Works with the Lung to regulate skin and breathing"},
        {"Linked to difficulty letting go of the past", "Often affected by repressed emotions or holding patterns"}}},
      {"SP",
       {"Spleen",
        {"Supports digestion, metabolism, blood formation",
         "Influences muscles, limbs, energy levels, physical endurance, and sleep"},
        {"Linked to worry, overthinking, obsessive thought patterns",
         "Often affected by mental overload and chronic stress"}}},
      {"LR",
       {"Liver",
        {"Regulates blood to support free flow of energy and electrical current through the fascia system",
         "Governs detoxification and bile secretion, influencing immune and inflammatory function"},
        {"Linked to frustration, irritability, stress, and mood swings",
         QString::fromUtf8("Often affected by repressed anger or feeling stuck\u2014physically and emotionally")}}},
      {"KI",
       {"Kidney",
        {"Governs growth and development, reproduction, hormones, aging, and fluid metabolism",
         "Supports the spine, bones, nervous system, and core vitality"},
        {"Linked to fear, low motivation, reduced willpower",
         "Often affected during life transitions, chronic depletion, or long-term stress"}}},
      {"BL",
       {"Bladder",
        {"Regulates water metabolism and excretion with the Kidney",
         "Influences the brain, spine, nervous system, and full body muscular tension"},
        {"Linked to fear, suspicion, jealousy, and holding long-standing stress",
         QString::fromUtf8("Often affected by difficulty letting go\u2014physically and emotionally")}}},
      {"GB",
       {"Gall Bladder",
        {"Works with the Liver to maintain free flow of energy through the fascia system (muscle, tendons, "
         "ligaments)",
         "Regulates tension, movement, digestion, and quality of sleep"},
        {"Linked to indecision, self-doubt, lack of courage or follow-through",
         "Often affected by stress, resentment, bitterness, anger, stubbornness, or emotional repression"}}},
      {"ST",
       {"Stomach",
        {"Regulates digestion; works with the Spleen to process nutrients",
         QString::fromUtf8("Influences vagus nerve signaling and brain\u2013gut communication")},
        {"Linked to worry, overthinking, anxiety, mental agitation",
         "Often affected by overwhelm or unresolved stress"}}},
  };
  return texts;
}

// Both pop-overs' adds to today's plan.
inline QString pointAdded(const QString& point) {
  // The point is inserted as given: "LU 1" yields "Added LU 1 point to Today's treatment plan."
  return QStringLiteral("Added ") + point + QStringLiteral(" point to Today's treatment plan.");
}
// Here the point opens the sentence, so "LU 1" yields "LU 1 point already exists on today's
// treatment plan." An empty point would leave a leading space.
inline QString pointAlreadyPlanned(const QString& point) {
  return point + QStringLiteral(" point already exists on today's treatment plan.");
}
// A plain integer in seconds: an interface that takes milliseconds needs 5000, not this value as
// it stands.
inline constexpr int toastSeconds = 5;

// Point preview.
inline const QString pointPreview = QStringLiteral("POINT PREVIEW");
inline const QString photo = QStringLiteral("PHOTO");
inline const QString anatomy = QStringLiteral("ANATOMY");
inline const QString flipImage = QStringLiteral("FLIP IMAGE");
inline const QString addToTx = QStringLiteral("ADD TO TX");
inline const QString energyMovement = QStringLiteral("ENERGY MOVEMENT (5 ELEMENTS)");
inline const QString location = QStringLiteral("Location");
inline const QString treatmentFrequency = QStringLiteral("Treatment Frequency");
inline const QString tcmActions = QStringLiteral("TCM actions");
inline const QString indications = QStringLiteral("Indications");
inline const QString attributes = QStringLiteral("Attributes");
inline const QString needleInformation = QStringLiteral("Needle Information");
inline const QString cautions = QStringLiteral("Cautions");
// Point names are the channel code, one space and a number, as in defaultCommonPoint. The part
// before the space is then a key of channelTexts.
inline const QString defaultPoint = QStringLiteral("LU 1");
inline const QString defaultModality = QStringLiteral("treat");
// This code has no entry in channelTexts and no place in the stepping orders, so it cannot be
// handled like the twelve channels there.
inline const QString extraMeridian = QStringLiteral("EX");
inline const QString earType = QStringLiteral("ear");
inline const QString bodyType = QStringLiteral("body");
// This is text, not a boolean, and a plain QString comparison is case-sensitive: "True" does not
// equal it.
inline const QString trueText = QStringLiteral("true");

}  // namespace vx::views::popovers::strings
