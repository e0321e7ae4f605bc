#pragma once

// What the whole application shares outside the state container: the logged-in flag, the crash
// context, the file addresses of the cloud service, the probe's pressure windows, the firmware
// package files, the shared icon assets and the section words.

#include <QFile>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace vx {

// The logged-in flag with its observable copy. Changed only through setLoggedIn.
class LoggedInListenable : public QObject {
  Q_OBJECT
public:
  bool value() const { return value_; }
signals:
  void changed(bool loggedIn);

private:
  friend void setLoggedIn(bool);
  bool value_ = false;
};

bool loggedIn();
LoggedInListenable& loggedInListenable();
// Stores the flag and notifies the listenable when it differs from the current value.
void setLoggedIn(bool value);

// The words naming the open section, compared by equality everywhere.
namespace section {
inline const QString selectPatient = QStringLiteral("Select Patient");
inline const QString patientRecords = QStringLiteral("Patient Records");
inline const QString graphing = QStringLiteral("Graphing");
inline const QString newExam = QStringLiteral("Graphing ");  // with one trailing blank
inline const QString reference = QStringLiteral("Reference");
inline const QString customTreatments = QStringLiteral("Custom Treatments");
}  // namespace section

// Which patient, exam and section were open, for crash reports. One instance for the run; it
// keeps the last values set.
struct AppCrashReportData {
  std::optional<QString> patientName;
  std::optional<QString> patientId;
  std::optional<QString> examId;
  QString currentSection = section::selectPatient;

  void setPatientInfo(const QString& fullRealName, const QString& id) {
    patientName = fullRealName;
    patientId = id;
  }
  void setExamId(const std::optional<QString>& id) { examId = id; }
  void setCurrentSection(const QString& word) { currentSection = word; }
  // The context as the automatic crash report's comment; an absent value reads "null".
  QString emailReportText() const;
};
AppCrashReportData& appCrashReportData();

// Addresses of tenant files and patient files: the service's base address + "uploads" /
// "patient-uploads".
QString retrieveUploadsUrl();
QString retrievePatientUploadsUrl();

// The probe firmware packages shipped in "assets/firmware/".
inline const QString currentProbeFirmwareVersion = QStringLiteral("0056");
inline const QString previousProbeFirmwareVersion = QStringLiteral("0051");
QString firmwareFilename();
QString prevFirmwareFilename();
// Copies the package of the current (true) or previous (false) version into the "firmware"
// folder of the application-support folder and returns that file's path. Throws
// std::runtime_error when the asset cannot be read or the file cannot be written.
QString getFirmwareFile(bool current);
// Writes the asset's bytes into `filePath` from its start, in pieces of at most 10,000,000 bytes,
// each written and flushed before the next. Throws std::runtime_error on failure.
void copyAssetToAppData(const QString& assetPath, const QString& filePath);
// The folder holding the asset folder ("data" beside the executable unless set).
QString assetRoot();
void setAssetRoot(const QString& folder);

// The pressure window the exam sends to the probe: "low" 10-150, "mid" 80-200, "high" 180-240,
// anything else (such as "off") 0-255. Level texts are compared exactly.
QMap<QString, int> getPressureValuesFromLevel(const QString& level);

struct AppConstant {
  // Asset paths of shared icons, in their fixed order.
  static const QStringList& images();
  // The objectName of the patient pages' treatment plan tab: the place items fly to when they
  // are added to today's plan.
  static inline const QString treatmentPlanButtonKey = QStringLiteral("treatmentPlanButton");
};

}  // namespace vx
