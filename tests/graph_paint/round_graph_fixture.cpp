#include "round_graph_fixture.h"

#include <QDir>
#include <algorithm>
#include <QFontDatabase>

#include "core/analysis_support.h"
#include "utils/sqlite/database_settings.h"

namespace vx::test {
namespace {

TenantPreferences preferences(bool eam) {
  auto prefs = defaults();
  if (eam) put(prefs, "treatment_philosophy", "eam");
  return prefs;
}

GraphDataFlags everything() {
  GraphDataFlags f;
  f.includeBaseline = f.includeByElement = f.includeEnergyCycle = f.includeHorary = f.includeOrb = f.includeYinYang =
      true;
  return f;
}

AnalysedExam analyse(QString name, std::shared_ptr<Exam> exam, std::shared_ptr<Patient> patient, bool eam) {
  auto data =
      std::make_shared<GraphDataBuilder>(eam, exam, patient, preferences(eam), everything(),
                                         [](std::shared_ptr<ExamImbalanceOverride>) -> QCoro::Task<> { co_return; });
  return {std::move(name), std::move(exam), std::move(patient), std::move(data)};
}

}  // namespace

AnalysedExam fixtureExam(bool eam, const QString& gender) {
  auto exam = measuredExam();
  auto patient = patientAged(35, gender, *exam->createdAt);
  patient->firstName = QStringLiteral("Dana");
  patient->lastName = QStringLiteral("Whitfield");
  return analyse(QStringLiteral("fixture"), exam, patient, eam);
}

AnalysedExam screeningExamAnalysed() {
  auto exam = screeningExam({92, 110, 130, 75, 101, 98}, {88, 112, 95, 70, 104, 99});
  auto patient = patientAged(52, QStringLiteral("M"), *exam->createdAt);
  patient->firstName = QStringLiteral("Ravi");
  patient->lastName = QStringLiteral("Okafor");
  return analyse(QStringLiteral("screening"), exam, patient, false);
}

std::vector<AnalysedExam> bothExams() { return {fixtureExam(), screeningExamAnalysed()}; }

void useBundledAssets() {
  static const bool done = [] {
    setAssetBundleRoot(QStringLiteral(VX_DATA_DIR));
    const QDir dir(QStringLiteral(VX_DATA_DIR "/assets/fonts/inter/static"));
    for (const char* face : {"inter_regular", "inter_medium", "inter_semibold", "inter_bold"})
      QFontDatabase::addApplicationFont(dir.filePath(QLatin1String(face) + QStringLiteral(".ttf")));
    return true;
  }();
  (void)done;
}

QImage render(QSizeF size, const std::function<void(QPainter&, const QRectF&)>& paint) {
  useBundledAssets();
  QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  paint(p, QRectF(QPointF(0, 0), size));
  p.end();
  return image;
}

QString saveScreen(const QImage& image, const QString& name) {
  const QDir dir(QStringLiteral(VX_SCREENS_DIR "/graph"));
  dir.mkpath(QStringLiteral("."));
  const QString path = dir.filePath(QStringLiteral("%1_%2x%3.png").arg(name).arg(image.width()).arg(image.height()));
  image.save(path);
  return path;
}

namespace {

QRectF vertebraBox(int index) {
  const double width = index < 7 ? 70 : index < 19 ? 90 : index < 24 ? 110 : 120;
  const double height = index < 24 ? 46 : 120;
  return {150 - width / 2, 110 + index * 56.0, width, height};
}

}  // namespace

QImage spineBackground() {
  QImage image(600, 1600, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x8a, 0x7f, 0x6e), 4));
  p.setBrush(QColor(0xee, 0xe6, 0xd6));
  for (int i = 0; i < 25; ++i) p.drawRoundedRect(vertebraBox(i), 12, 12);
  // The right half holds what the graph never shows.
  p.fillRect(QRectF(300, 0, 300, 1600), QColor(0x30, 0x30, 0x30));
  return image;
}

QImage spineOverlay(int vertebra, int level) {
  QImage image(600, 1600, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colors[] = {QColor(0xf2, 0xc1, 0x1d, 200), QColor(0xf2, 0x84, 0x1d, 210), QColor(0xd6, 0x27, 0x28, 220)};
  p.setPen(Qt::NoPen);
  p.setBrush(colors[std::clamp(level, 1, 3) - 1]);
  p.drawRoundedRect(vertebraBox(vertebra), 12, 12);
  return image;
}

int countNear(const QImage& image, QColor color, int tolerance, QRect area) {
  if (area.isNull()) area = image.rect();
  area &= image.rect();
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - color.red()) <= tolerance && std::abs(c.green() - color.green()) <= tolerance &&
          std::abs(c.blue() - color.blue()) <= tolerance)
        ++n;
    }
  return n;
}

}  // namespace vx::test
