// 100 read-only renderers of a 20-line note (bold, italic, colour, links, lists, a quote, code),
// built, laid out at 400 pixels and painted, beside 100 word-wrapped QLabels of the note's plain
// text doing the same. Both sides run in one loop, one after the other, so machine load falls on
// both alike; "x_label" records how many label passes one renderer pass costs. Each side is
// measured painted (non-selectable) and selectable.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <chrono>
#include <memory>

#include "utils/json.h"
#include "utils/sqlite/database_settings.h"
#include "views/shared/quill_editor/widgets/quill_delta_renderer.h"
#include "views/shared/theme/theme.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace quill = vx::views::quill;
constexpr int views = 100;
constexpr int width = 400;

// Twenty lines in the shapes notes take.
vx::Json note() {
  vx::Json ops = vx::Json::array();
  const auto add = [&](const char* text, vx::Json attributes = nullptr) {
    vx::Json op{{"insert", text}};
    if (!attributes.is_null()) op["attributes"] = std::move(attributes);
    ops.push_back(std::move(op));
  };
  for (int i = 0; i < 4; ++i) {
    add("Right ");
    add("knee", {{"bold", true}});
    add(" pain after running, ");
    add("worse", {{"italic", true}, {"color", "#E24C43"}});
    add(" on stairs and when kneeling for long.\n");
    add("Ice after exercise");
    add("\n", {{"list", "bullet"}});
    add("Rest for a week, then walk");
    add("\n", {{"list", "ordered"}});
    add("See the ");
    add("care guide", {{"link", "https://example.com/knee"}});
    add("\n", {{"list", "ordered"}});
    add(i % 2 ? "Keep moving." : "x = knee[1]");
    add("\n", i % 2 ? vx::Json{{"blockquote", true}} : vx::Json{{"code-block", true}});
  }
  return ops;
}

QString plainOf(const vx::Json& ops) {
  QString out;
  for (const vx::Json& op : ops) out += QString::fromStdString(op["insert"].get<std::string>());
  return out;
}

// Builds the views in a column `width` wide, lays them out and paints the whole column once.
template <class Make>
double pass(Make make) {
  const auto start = Clock::now();
  auto page = std::make_unique<QWidget>();
  auto* column = new QVBoxLayout(page.get());
  column->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < views; ++i) column->addWidget(make(page.get()));
  page->resize(width, column->totalHeightForWidth(width));
  column->activate();
  QImage image(page->size().boundedTo(QSize(width, 32000)), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  page->render(&image);
  benchmark::DoNotOptimize(image.constBits());
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void rendererBesideLabels(benchmark::State& state, bool selectable) {
  const vx::Json ops = note();
  const QString json = QString::fromStdString(ops.dump());
  const QString plain = plainOf(ops);
  double renderers = 0;
  double labels = 0;
  for (auto _ : state) {
    renderers += pass([&](QWidget* parent) { return new quill::QuillDeltaRenderer(json, selectable, parent); });
    labels += pass([&](QWidget* parent) {
      auto* label = new QLabel(plain, parent);
      label->setWordWrap(true);
      label->setFont(vx::views::theme::font(16, 500));
      return label;
    });
  }
  const double n = double(state.iterations());
  state.counters["renderers_ms"] = renderers / n * 1000;
  state.counters["labels_ms"] = labels / n * 1000;
  state.counters["x_label"] = renderers / labels;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  vx::setAssetBundleRoot(QStringLiteral(VX_DATA_DIR));
  const QDir fonts(QStringLiteral(VX_DATA_DIR "/assets/fonts/inter/static"));
  for (const char* face : {"inter_regular", "inter_medium", "inter_bold", "inter_italic"})
    QFontDatabase::addApplicationFont(fonts.filePath(QLatin1String(face) + QStringLiteral(".ttf")));
  benchmark::RegisterBenchmark("note_x100/painted_beside_labels", rendererBesideLabels, false)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(10);
  benchmark::RegisterBenchmark("note_x100/selectable_beside_labels", rendererBesideLabels, true)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(10);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
