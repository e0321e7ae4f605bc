/*
 * Builds the sample exams and gives the tests an image to paint on and a pixel count to judge it
 * by. Both exams take one path: an exam, a patient made with the exam's creation time, then
 * analyse(), which joins the two with a GraphDataBuilder. render() sets up the fonts and assets
 * itself before it paints, and countNear() reads the finished image.
 */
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
  // The builder gets copies of the shared pointers, so the originals can still be moved into the
  // result below. The override callback finishes at once and stores nothing.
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
  // An image needs whole pixels, so a fractional size is rounded, while paint gets the exact box:
  // 100.4 wide gives 100 pixels and a box of 100.4.
  QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  paint(p, QRectF(QPointF(0, 0), size));
  p.end();
  return image;
}

int countNear(const QImage& image, QColor color, int tolerance, QRect area) {
  if (area.isNull()) area = image.rect();
  // Clipping keeps pixelColor inside the image; an area wholly outside it becomes empty, and the
  // count is 0.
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
