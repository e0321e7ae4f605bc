// Cleaning a 300 kB page pasted from a word processor into a note (header lines, gumbo's parse,
// our own tree, font weights, non-bold b elements, the conversion to a delta and its sanitising)
// against gumbo's parse of the same text alone. Run with repetitions and random interleaving to
// compare the two sides in one run:
//   bench_quill_paste --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <gumbo.h>

#include "rich_text/quill_paste.h"

namespace {

// The clipboard's HTML of a long document as word processors write it: a header, a style sheet,
// paragraphs of styled runs in b elements marked normal, headings, nested lists, a table, images.
QString pastedPage() {
  QString page = QStringLiteral(
      "Version:0.9\r\nStartHTML:0000000105\r\nEndHTML:0000300000\r\nStartFragment:0000000141\r\n"
      "EndFragment:0000299964\r\nSourceURL:https://docs.example/document\r\n"
      "<html><head><meta charset=\"utf-8\"><title>Notes</title><style>p.MsoNormal{margin:0;font-family:Calibri}"
      "</style></head><body><!--StartFragment-->");
  for (int section = 0; page.size() < 300'000; ++section) {
    page += QStringLiteral("<h2 style=\"text-align:center\">Section %1</h2>").arg(section);
    for (int p = 0; p < 6; ++p)
      page += QStringLiteral(
          "<b style=\"font-weight:normal;\" id=\"docs-internal-guid\"><p class=\"MsoNormal\" dir=\"ltr\" "
          "style=\"line-height:1.38;margin-top:0pt;margin-bottom:0pt\"><span style=\"font-size:11pt;"
          "font-family:Arial,sans-serif;color:#000000;background-color:transparent;font-weight:400;"
          "font-style:normal;font-variant:normal;text-decoration:none;vertical-align:baseline;"
          "white-space:pre-wrap\">The patient reported &amp; described the pain at&nbsp;the point </span>"
          "<span style=\"font-size:11pt;font-family:Calibri;color:#1F3864;font-weight:700\">LU 9</span>"
          "<span style=\"font-size:14.5px;font-style:italic\"> after the second treatment, "
          "<a href=\"https://example.com/ref\">see the reference</a>.</span></p></b>");
    page += QStringLiteral(
        "<ul><li><span style=\"font-weight:600\">Morning</span> dose</li><li>Evening dose<ol><li>with food</li>"
        "<li>with water</li></ol></li></ul><table><tr><td>LI 4</td><td><img src=\"file:///C:/image001.png\">"
        "</td></tr></table><!-- comment --><script>track()</script>");
  }
  return page + QStringLiteral("<!--EndFragment--></body></html>");
}

const QString& page() {
  static const QString html = pastedPage();
  return html;
}

void BM_GumboParseOnly(benchmark::State& state) {
  const QByteArray utf8 = vx::views::quill::sanitizeClipboardHtml(page()).toUtf8();
  for (auto _ : state) {
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, utf8.constData(), std::size_t(utf8.size()));
    benchmark::DoNotOptimize(output->root);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
  }
  state.SetBytesProcessed(state.iterations() * utf8.size());
}

void BM_CleanPastedPage(benchmark::State& state) {
  const QString& html = page();
  std::size_t ops = 0;
  for (auto _ : state) {
    const auto delta = vx::views::quill::buildDeltaFromClipboardHtml(html);
    ops = delta ? delta->size() : 0;
    benchmark::DoNotOptimize(ops);
  }
  state.counters["ops"] = double(ops);
  state.SetBytesProcessed(state.iterations() * html.toUtf8().size());
}

}  // namespace

BENCHMARK(BM_GumboParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CleanPastedPage)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
