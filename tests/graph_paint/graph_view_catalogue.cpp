/*
 * Supplies the drawing tests with analysed exams, a catalogue of graph views and a PDF of the
 * printable ones. Hand-written readings go through `GraphDataBuilder` into a `GraphExam`; each
 * catalogue entry holds closures that turn such an exam and a `Render` (size, screen scale, area,
 * print flag) into a box size, a painting and the texts and pictures expected in print. Ask an
 * entry for its box first and paint into that box, as `printViews()` does. The decoded pictures
 * and the catalogue are built once and shared, while the fonts are loaded only by calling
 * `loadGraphFonts()`.
 */
#include "graph_view_catalogue.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>

#include "core/tenant_preferences/nimbrel_tenant_preferences.h"
#include "painting/graph/bar_chart_sizes.h"
#include "painting/graph/meridian_patterns_barchart.h"
#include "round_graph_views.h"

namespace vx::test::graph_views {

using namespace vx::graph;

namespace {

// Starts from the built-in default of every preference and replaces the measurement scale alone.
// The built-in list has to contain "measurement_scale", since its entry is dereferenced directly.
TenantPreferences preferences(double measurementScale) {
  TenantPreferences prefs;
  for (const auto& entry : NimbrelTenantPreferences::builtIn()) {
    Preference p;
    p.name = entry.name;
    p.value = entry.defaultValue;
    prefs[entry.name] = p;
  }
  prefs[QStringLiteral("measurement_scale")]->value = QString::number(measurementScale);
  return prefs;
}

// The values follow the channel order of `Exam::leftReadings()` and `rightReadings()`, which give
// pointers to the exam's members; `left[i]` and `right[i]` go to the i-th member of each list.
std::shared_ptr<Exam> examOf(const std::array<int, 12>& left, const std::array<int, 12>& right, bool screening) {
  auto exam = std::make_shared<Exam>();
  for (int i = 0; i < 12; ++i) {
    (*exam).*Exam::leftReadings()[i] = left[i];
    (*exam).*Exam::rightReadings()[i] = right[i];
  }
  exam->id = screening ? QStringLiteral("exam-screening") : QStringLiteral("exam-fixture");
  exam->method = QStringLiteral("source");
  exam->screeningMode = screening;
  // A fixed time keeps the analysis the same on every run; `fixtureExam()` also counts the
  // patient's birth back from it.
  exam->createdAt = Timestamp::utc(TimePoint(std::chrono::seconds(1700000000)));
  return exam;
}

// A practitioner's override of one channel's state, as the exam carries it.
void addOverride(Exam& exam, const char* channel, const char* state) {
  auto o = std::make_shared<ExamImbalanceOverride>();
  o->id = QStringLiteral("override-") + QLatin1String(channel);
  o->meridian = QString::fromLatin1(channel);
  o->state = QString::fromLatin1(state);
  // An exam without overrides has no list at all, so the first override creates it.
  if (!exam.imbalanceOverrides) exam.imbalanceOverrides.emplace();
  exam.imbalanceOverrides->push_back(SharedRecord<ExamImbalanceOverride>(o));
}

GraphExam analysed(const QString& name, std::shared_ptr<Exam> exam, std::shared_ptr<Patient> patient,
                   double measurementScale) {
  // Every part is switched on because the code below dereferences the bar data of five of them,
  // and the round views may need the sixth.
  GraphDataFlags flags;
  flags.includeBaseline = flags.includeYinYang = flags.includeEnergyCycle = flags.includeHorary =
      flags.includeByElement = flags.includeOrb = true;
  // Completed overrides stay in memory: nothing is sent anywhere.
  const ImbalanceOverrideSaver keep = [](std::shared_ptr<ExamImbalanceOverride>) -> QCoro::Task<> { co_return; };
  auto data = std::make_shared<GraphDataBuilder>(false, exam, patient, preferences(measurementScale), flags, keep);
  GraphExam g;
  g.name = name;
  g.exam = exam;
  g.patient = patient;
  g.data = data;
  // Copies, so the bar data handed to the views is separate from what the builder in `data` holds.
  g.baseline = std::make_shared<GetBarData>(*data->baselineData);
  g.yinYang = std::make_shared<GetBarData>(*data->yinYangData);
  g.energyCycle = std::make_shared<GetBarData>(*data->energyCycleData);
  g.horary = std::make_shared<GetBarData>(*data->horaryData);
  g.byElement = std::make_shared<GetBarData>(*data->byElementData);
  g.measurementScale = measurementScale;
  return g;
}

// The scale of 200 counts as the plain case and adds nothing to a name; a scale of 150 turns
// "fixture" into "fixture_scale150", so exams at different scales keep different names.
QString scaleSuffix(double measurementScale) {
  return measurementScale == 200 ? QString() : QStringLiteral("_scale") + QString::number(measurementScale);
}

QImage picture(const char* asset, int longSide) {
  return decodePictureFile(QStringLiteral(VX_DATA_DIR "/") + QLatin1String(asset), longSide);
}

// The widths the callers of each size give a view.
double areaWidth(GraphSize size) {
  // Without a default label, compilers can warn when a new `GraphSize` has no width here.
  switch (size) {
    case GraphSize::thumbnail: return 180;
    case GraphSize::mini: return 535;
    case GraphSize::small: return 420;
    case GraphSize::medium: return 900;
    case GraphSize::compare: return comparePopoverWidth(1280) - 40;  // exams one under the other
    case GraphSize::responsiveOnGraphingScreen: return 1280;
  }
  return 0;
}

const QSizeF window720(1280, 720);
const QSizeF window1080(1920, 1080);

// The bar data is passed apart from the exam because four views share this function, each with
// another member of `GraphExam`. An exam whose screening mode is unset is drawn as a full one.
BarGraphInputs barInputs(const GraphExam& e, const std::shared_ptr<const GetBarData>& data, const Render& r) {
  BarGraphInputs in;
  in.screening = e.exam->screeningMode.value_or(false);
  in.customGraphSize = r.size;
  in.barData = data;
  in.measurementScale = e.measurementScale;
  in.screen = r.screen;
  in.pictures = pictures().bars;
  in.print.print = r.print;
  return in;
}

// The texts of a printed bar view: its header words and, on the level strip, the mean.
QStringList barTexts(GraphType type, const GetBarData& data) {
  QStringList texts;
  switch (type) {
    case GraphType::baseline:
      texts << "HAND"
            << "FOOT"
            << "LU"
            << "ST";
      break;
    case GraphType::yinYang:
      texts << "YIN: "
            << "YANG: "
            << "TAI YIN"
            << "SHAO YIN"
            << "JUI YIN"
            << "TAI YANG"
            << "SHAO YANG"
            << "YANG MING";
      break;
    case GraphType::energyCycle:
      texts << "METAL: "
            << "WOOD: "
            << "3AM-7AM"
            << "11PM-3AM";
      break;
    case GraphType::byElement:
      texts << "WOOD: "
            << "MINISTER FIRE: "
            << "WATER: ";
      break;
  }
  // Added after the switch, so the mean is expected from every bar view, even one of a type
  // without header words above.
  texts << QString::number(data.mean);
  return texts;
}

std::vector<QImage> barPictures(GraphType type) {
  const BarGraphPictures& p = pictures().bars;
  if (type == GraphType::baseline) return {p.hand, p.foot};
  if (type == GraphType::yinYang) return {p.yin, p.yang};
  return {};
}

template <class View>
GraphViewEntry barView(const char* name, std::shared_ptr<const GetBarData> GraphExam::*data) {
  const std::vector<GraphSize> all = {GraphSize::thumbnail, GraphSize::mini,    GraphSize::small,
                                      GraphSize::medium,    GraphSize::compare, GraphSize::responsiveOnGraphingScreen};
  // `data` is a pointer to the member of `GraphExam` that this view draws. The closures capture it
  // by value, so one entry works for any exam and stays valid after this function returns.
  GraphViewEntry entry;
  entry.name = QString::fromLatin1(name);
  entry.sizes = all;
  entry.printSize = GraphSize::mini;
  entry.boxSize = [data](const GraphExam& e, const Render& r) {
    // A view without a height of its own fills the area. That height is the window's in the
    // responsive renders but 0 in the others, where the area fixes just the width.
    const auto height = BarGraphView::preferredHeight(View::type, barInputs(e, e.*data, r));
    return QSizeF(r.area.width(), height.value_or(r.area.height()));
  };
  entry.paint = [data](QPainter& p, const QRectF& box, const GraphExam& e, const Render& r) {
    View::paint(p, box, barInputs(e, e.*data, r));
  };
  entry.printedTexts = [data](const GraphExam& e) {
    // A screened baseline chart must also print the remark about the six channels left out,
    // besides its usual words.
    QStringList texts = barTexts(View::type, *(e.*data));
    if (View::type == GraphType::baseline && e.exam->screeningMode.value_or(false))
      texts << QStringLiteral("These 6 Meridians were not measured");
    return texts;
  };
  entry.printedPictures = [] { return barPictures(View::type); };
  return entry;
}

HoraryGraph::Inputs horaryInputs(const GraphExam& e, const Render& r) {
  HoraryGraph::Inputs in;
  in.customGraphSize = r.size;
  in.showLegend = r.size == GraphSize::responsiveOnGraphingScreen;
  in.barData = e.horary;
  in.measurementScale = e.measurementScale;
  in.pictures = pictures().horary;
  return in;
}

GraphViewEntry horaryView() {
  GraphViewEntry entry;
  entry.name = QStringLiteral("horary");
  entry.sizes = {GraphSize::responsiveOnGraphingScreen, GraphSize::medium};
  // Reports draw the horary graph at medium, without legend.
  entry.printSize = GraphSize::medium;
  entry.boxSize = [](const GraphExam& e, const Render& r) {
    // On the graphing screen the graph gets the whole window; elsewhere it is a square whose side
    // comes from the dimensions for an empty rectangle, so the area's width plays no part.
    if (r.size == GraphSize::responsiveOnGraphingScreen) return r.area;
    const double side = HoraryGraph::drawingSide(HoraryGraph::dimensions(QRectF(), horaryInputs(e, r)));
    return QSizeF(side, side);
  };
  entry.paint = [](QPainter& p, const QRectF& box, const GraphExam& e, const Render& r) {
    HoraryGraph::paint(p, box, horaryInputs(e, r));
  };
  entry.printedTexts = [](const GraphExam& e) {
    // The value labels of the sectors.
    QStringList texts;
    // One text per bar, repeats included: two sectors of 101 give "101" twice.
    for (const BarData& bar : e.horary->horaryBars) texts << QString::number(bar.value);
    return texts;
  };
  entry.printedPictures = [] {
    return std::vector<QImage>{pictures().horary.crossForeground, pictures().horary.crossBackground};
  };
  return entry;
}

MeridianPatternsBarchart::Inputs meridianInputs(const GraphExam& e, const Render& r) {
  return {e.baseline, QStringLiteral("LU"), {QStringLiteral("LU"), QStringLiteral("ST")}, e.measurementScale, r.screen};
}

GraphViewEntry meridianPatternsView() {
  // `printSize` stays unset, which makes `printViews()` pass over this view. Its box is the
  // chart's natural size whatever the render asks for.
  GraphViewEntry entry;
  entry.name = QStringLiteral("meridian_patterns");
  entry.sizes = {GraphSize::medium};
  entry.boxSize = [](const GraphExam&, const Render&) {
    return QSizeF(MeridianPatternsBarchart::naturalWidth(), MeridianPatternsBarchart::chartHeight);
  };
  entry.paint = [](QPainter& p, const QRectF& box, const GraphExam& e, const Render& r) {
    MeridianPatternsBarchart::paint(p, box, meridianInputs(e, r));
  };
  return entry;
}

}  // namespace

GraphExam fixtureExam(double measurementScale) {
  auto exam = examOf({92, 110, 130, 75, 101, 98, 140, 60, 95, 100, 120, 85},
                     {88, 112, 95, 70, 104, 99, 150, 62, 130, 101, 118, 80}, false);
  // The override makes the fixture cover a channel whose state differs from the measured one.
  addOverride(*exam, "LI", "Low");
  auto patient = std::make_shared<Patient>();
  patient->gender = QStringLiteral("F");
  // 31557600 s are 365.25 days, so the patient is 35 years old at the exam, whatever the day of
  // the run.
  patient->dob = Timestamp::utc(exam->createdAt->toUtc() - std::chrono::seconds(35LL * 31557600));
  return analysed(QStringLiteral("fixture") + scaleSuffix(measurementScale), exam, patient, measurementScale);
}

GraphExam screeningExam(double measurementScale) {
  // Zeros stand in the last six places on both sides, the channels a screening leaves unmeasured.
  // The exam also goes without a patient, so the analysis and the views are exercised with a null
  // one.
  auto exam =
      examOf({100, 96, 132, 104, 70, 101, 0, 0, 0, 0, 0, 0}, {98, 100, 128, 106, 72, 60, 0, 0, 0, 0, 0, 0}, true);
  addOverride(*exam, "KI", "Low");
  return analysed(QStringLiteral("screening") + scaleSuffix(measurementScale), exam, nullptr, measurementScale);
}

void loadGraphFonts() {
  // The static's initialiser runs once per process, so repeated calls do not register the faces
  // again. Qt's font database needs the application object to exist by then.
  static const bool loaded = [] {
    for (const char* face : {"inter_light", "inter_regular", "inter_medium", "inter_semibold", "inter_bold"})
      QFontDatabase::addApplicationFont(QStringLiteral(VX_DATA_DIR "/assets/fonts/inter/static/") +
                                        QLatin1String(face) + QStringLiteral(".ttf"));
    return true;
  }();
  (void)loaded;
}

const Pictures& pictures() {
  // Decoded at the first call and shared from then on; the views receive these images through
  // their inputs. The longer side is 96 pixels for the small bar symbols and 1024 for the horary
  // cross.
  static const Pictures decoded = [] {
    Pictures p;
    p.bars.hand = picture("assets/svg/hand.svg", 96);
    p.bars.foot = picture("assets/svg/foot.svg", 96);
    p.bars.yin = picture("assets/svg/yin.svg", 96);
    p.bars.yang = picture("assets/svg/yang.svg", 96);
    p.horary.crossForeground = picture("assets/svg/horary_cross_foregound.svg", 1024);
    p.horary.crossBackground = picture("assets/svg/horary_cross_background.svg", 1024);
    return p;
  }();
  return decoded;
}

std::vector<Render> rendersAt(GraphSize size) {
  // The responsive size depends on the window, so it is rendered for two of them with the full
  // window as its area. The other sizes get one render with a fixed width and height 0, leaving
  // the height to the entry's `boxSize`; mini is the one drawn as for print.
  if (size == GraphSize::responsiveOnGraphingScreen)
    return {{size, ScreenScale::ofWindow(window720), window720, false, QStringLiteral("graphing_1280x720")},
            {size, ScreenScale::ofWindow(window1080), window1080, false, QStringLiteral("graphing_1920x1080")}};
  Render r{size, ScreenScale::ofWindow(window720), QSizeF(areaWidth(size), 0), size == GraphSize::mini,
           memberName(size)};
  return {r};
}

Render printRender(GraphSize size, double pageWidth) {
  return {size, ScreenScale::ofWindow(window720), QSizeF(pageWidth, 0), true, memberName(size)};
}

const std::vector<GraphViewEntry>& graphViews() {
  // The order here is the order in which `printViews()` lays the views out on the page.
  static const std::vector<GraphViewEntry> views = {
      barView<BaselineGraph>("baseline", &GraphExam::baseline),
      barView<YinYangGraph>("yin_yang", &GraphExam::yinYang),
      barView<EnergyCycleGraph>("energy_cycle", &GraphExam::energyCycle),
      barView<ByElementGraph>("by_element", &GraphExam::byElement),
      horaryView(),
      meridianPatternsView(),
      orbSimpleView(),
      orbExpertView(),
      orbSummaryView(),
      fiveElementsView(),
      ratiosView(),
      musculoskeletalView(),
  };
  return views;
}

QByteArray printViews(const std::vector<const GraphExam*>& exams) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  // At 72 dots per inch one painter unit is one point, so box sizes need no conversion. The A4
  // width of 595 less two margins of 30 leaves 535, the same width `areaWidth()` gives the mini
  // size.
  writer.setResolution(72);
  writer.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(30, 30, 30, 20), QPageLayout::Point));
  QPainter painter(&writer);
  const QRectF page = writer.pageLayout().paintRectPoints();
  // The painter's origin already lies inside the margins, so the area starts at 0, 0 and takes
  // just the page's width and height.
  const QRectF area(0, 0, page.width(), page.height());
  double y = 0;
  for (const GraphExam* exam : exams) {
    for (const GraphViewEntry& view : graphViews()) {
      if (!view.printSize) continue;
      const Render r = printRender(*view.printSize, area.width());
      const QSizeF size = view.boxSize(*exam, r);
      // A view that does not fit below the last one moves to a new page: at y = 700, a height of
      // 200 passes the 792 points available. The `y > 0` test keeps a view taller than a page from
      // leaving an empty page before it.
      if (y > 0 && y + size.height() > area.height()) {
        writer.newPage();
        y = 0;
      }
      view.paint(painter, QRectF(QPointF(area.left() + (area.width() - size.width()) / 2, y), size), *exam, r);
      // Leaves 12 points between views. `y` runs on from one exam to the next, so a new exam does
      // not begin a new page by itself.
      y += size.height() + 12;
    }
  }
  // Ending the painter completes the document and writes its last parts through the buffer, so
  // `bytes` must not be returned before this.
  painter.end();
  return bytes;
}

}  // namespace vx::test::graph_views
