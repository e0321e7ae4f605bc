/*
 * Reads text and lengths out of delta JSON, decides when an editor reloads, and brings pasted text
 * and links into one form. The functions keep no state of their own. The internal clipboard relies
 * on the line ending function for both sides of its comparison, so a change there affects which
 * pastes are recognised.
 */
#include "rich_text/quill_tools.h"

#include <array>
#include <exception>

#include "utils/external_url.h"
#include "utils/sqlite/logger.h"

namespace vx::views::quill {

QString QuillTools::getFirstLine(const QString& json) {
  const Json decoded = Json::parse(json.toStdString());
  if (decoded.is_object()) {
    const auto it = decoded.find("insert");
    return it == decoded.end() ? QString() : QString::fromStdString(it->get<std::string>());
  }
  // The first insert is returned whole, so [{"insert":"A\nB"}] gives both lines. at() throws on an
  // empty list, where operator[] would be undefined.
  if (decoded.is_array()) return QString::fromStdString(decoded.at(0).at("insert").get<std::string>());
  return {};
}

bool shouldReloadQuillDocument(const QString& key, bool hasUnsavedEdits, const QString& loadedKey) {
  // Unsaved edits win even over a different key, so a reload cannot discard them.
  return key != loadedKey && !hasUnsavedEdits;
}

int deltaCharLength(const Json& delta) {
  if (!delta.is_array()) return 0;
  int length = 0;
  for (const Json& op : delta) {
    const auto it = op.find("insert");
    if (it == op.end()) continue;
    // An emoji outside the basic plane counts as 2, so "a", such an emoji and an embed make 4.
    length += it->is_string() ? int(json::toQString(it->get_ref<const std::string&>()).size()) : 1;
  }
  return length;
}

QString normalizeClipboardPlainText(const QString& text) {
  QString out = text;
  // The pairs must go first; replacing single "\r" first would turn "\r\n" into two line breaks.
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return out;
}

QString normalizeQuillLink(const QString& link) {
  static const std::array<QLatin1String, 15> schemes{
      QLatin1String("mailto:"),   QLatin1String("tel:"),    QLatin1String("sms:"),      QLatin1String("callto:"),
      QLatin1String("wtai:"),     QLatin1String("market:"), QLatin1String("geopoint:"), QLatin1String("ymsgr:"),
      QLatin1String("msnim:"),    QLatin1String("gtalk:"),  QLatin1String("skype:"),    QLatin1String("sip:"),
      QLatin1String("whatsapp:"), QLatin1String("http://"), QLatin1String("https://")};
  const QString trimmed = link.trimmed();
  if (trimmed.isEmpty()) return trimmed;
  for (const QLatin1String& scheme : schemes)
    if (trimmed.startsWith(scheme)) return trimmed;
  return QStringLiteral("https://") + trimmed;
}

void launchQuillLink(const QString& link, platform::UrlLauncher* launcher) {
  try {
    launchExternalUrl(normalizeQuillLink(link), launcher);
  } catch (const std::exception& error) {
    Logger::warn(QString::fromUtf8(error.what()));
  }
}

}  // namespace vx::views::quill
