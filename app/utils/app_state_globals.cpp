/*
 * Keeps the logged-in flag, the crash context and the asset folder override in function-local
 * statics, each built on first use and reached by reference, and derives service addresses and
 * firmware file names from fixed parts. Getting a firmware package runs through several of these:
 * getFirmwareFile picks the name by version, creates the target folder and hands over to
 * copyAssetToAppData, which looks the asset up under assetRoot. A folder given to setAssetRoot
 * therefore counts only for copies started after it.
 */
#include "utils/app_state_globals.h"

#include <QCoreApplication>
#include <QDir>
#include <stdexcept>

#include "platform/platform_services.h"
#include "utils/service_config.h"

namespace vx {

LoggedInListenable& loggedInListenable() {
  static LoggedInListenable listenable;
  return listenable;
}

bool loggedIn() { return loggedInListenable().value(); }

void setLoggedIn(bool value) {
  LoggedInListenable& l = loggedInListenable();
  // Setting the same value again emits nothing, so a listener may call setLoggedIn with the value
  // it was just told without starting a loop.
  if (l.value_ == value) return;
  // Stored before the signal goes out, so a directly connected listener that calls loggedIn()
  // already reads the new value.
  l.value_ = value;
  emit l.changed(value);
}

AppCrashReportData& appCrashReportData() {
  static AppCrashReportData data;
  return data;
}

// The parts are joined without a separator, so the base text has to end in its own slash.
QString retrieveUploadsUrl() { return config::serviceBaseUrlText() + QStringLiteral("uploads"); }
QString retrievePatientUploadsUrl() { return config::serviceBaseUrlText() + QStringLiteral("patient-uploads"); }

QString firmwareFilename() {
  return QStringLiteral("sorvane_t7_") + currentProbeFirmwareVersion + QStringLiteral("_firmware.zip");
}
QString prevFirmwareFilename() {
  return QStringLiteral("sorvane_t7_") + previousProbeFirmwareVersion + QStringLiteral("_firmware.zip");
}

namespace {
QString& assetRootOverride() {
  static QString root;
  return root;
}
}  // namespace

QString assetRoot() {
  // An empty override means none is set, so setAssetRoot with an empty string goes back to the
  // "data" folder beside the executable.
  if (!assetRootOverride().isEmpty()) return assetRootOverride();
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
}
void setAssetRoot(const QString& folder) { assetRootOverride() = folder; }

void copyAssetToAppData(const QString& assetPath, const QString& filePath) {
  QFile asset(QDir(assetRoot()).filePath(assetPath));
  if (!asset.open(QIODevice::ReadOnly))
    throw std::runtime_error(("cannot read asset " + assetPath + ": " + asset.errorString()).toStdString());
  // The whole asset is held in memory before the target is opened, so an asset that cannot be
  // opened leaves an existing target file untouched.
  const QByteArray bytes = asset.readAll();
  QFile out(filePath);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw std::runtime_error(("cannot write " + filePath + ": " + out.errorString()).toStdString());
  constexpr qsizetype kPiece = 10'000'000;
  // The last piece takes what remains: 25,000,000 bytes go out as 10,000,000, 10,000,000 and
  // 5,000,000. An empty asset skips the loop and leaves an empty file.
  for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
    const qsizetype n = std::min(kPiece, bytes.size() - at);
    if (out.write(bytes.constData() + at, n) != n || !out.flush())
      throw std::runtime_error(("cannot write " + filePath + ": " + out.errorString()).toStdString());
  }
}

QString getFirmwareFile(bool current) {
  auto* registry = platform::services();
  auto* paths = registry ? registry->pathProvider() : nullptr;
  if (!paths) throw std::runtime_error("no application-support folder");
  const QString folder = QDir(paths->applicationSupportPath()).filePath(QStringLiteral("firmware"));
  // mkpath also succeeds when the folder already exists, so only a real failure throws.
  if (!QDir().mkpath(folder)) throw std::runtime_error(("cannot create " + folder).toStdString());
  const QString name = current ? firmwareFilename() : prevFirmwareFilename();
  const QString file = QDir(folder).filePath(name);
  // Copies on every call, replacing a package of the same name left by an earlier one. The two
  // versions have different names, so they lie side by side in the folder.
  copyAssetToAppData(QStringLiteral("assets/firmware/") + name, file);
  return file;
}

// The windows overlap, so a pressure alone does not tell the level: 100 lies in both "low" and
// "mid". The match is case-sensitive, so "Low" gets the full 0 to 255.
QMap<QString, int> getPressureValuesFromLevel(const QString& level) {
  if (level == QLatin1String("low")) return {{"low", 10}, {"high", 150}};
  if (level == QLatin1String("mid")) return {{"low", 80}, {"high", 200}};
  if (level == QLatin1String("high")) return {{"low", 180}, {"high", 240}};
  return {{"low", 0}, {"high", 255}};
}

const QStringList& AppConstant::images() {
  static const QStringList list{
      "assets/images/icons/flip_body_treatment_image.png",
      "assets/images/icons/anatomy_view_body_treatment.png",
      "assets/images/icons/info_circle.png",
      "assets/images/icons/add_to_tx.png",
      "assets/images/icons/printer.png",
      "assets/images/icons/pdf.png",
      "assets/images/icons/email.png",
      "assets/images/icons/close.png",
      "assets/svg/treatment_options/basic.svg",
      "assets/svg/treatment_options/advanced.svg",
      "assets/svg/treatment_options/expert.svg",
      "assets/svg/treatment_options/auricular_points.svg",
      "assets/svg/treatment_options/back_shu.svg",
      "assets/svg/treatment_options/divergent.svg",
      "assets/svg/check_double_solid.svg",
      "assets/svg/clipboard_solid.svg",
      "assets/svg/probe_icon.svg",
  };
  return list;
}

}  // namespace vx

namespace vx {

QString AppCrashReportData::emailReportText() const {
  const QString indent = QStringLiteral("    ");
  // Only an unset value reads "null"; one that is set but empty leaves nothing after its label.
  auto text = [](const std::optional<QString>& v) { return v ? *v : QStringLiteral("null"); };
  return indent + QStringLiteral("Patient Name: ") + text(patientName) + QLatin1Char('\n') + indent +
         QStringLiteral("Patient ID: ") + text(patientId) + QLatin1Char('\n') + indent + QStringLiteral("Exam ID: ") +
         text(examId) + QLatin1Char('\n') + indent + QStringLiteral("Current Section: ") + currentSection +
         QLatin1Char('\n') + indent;
}

}  // namespace vx
