// Makes the reference databases of the assets:
//   reference_assets --key-file <file> --out <folder> [--threads <n>]
// The key file holds the database key (nothing else); the databases are written encrypted with it.

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "generate.h"
#include "pictures.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addOption({"key-file", "File holding the database key.", "file"});
  parser.addOption({"out", "Folder the databases are written to.", "folder"});
  parser.addOption({"threads", "Drawing threads.", "n", "4"});
  parser.process(app);
  if (!parser.isSet("key-file") || !parser.isSet("out")) {
    std::fputs("usage: reference_assets --key-file <file> --out <folder> [--threads <n>]\n", stderr);
    return 2;
  }
  try {
    QFile keyFile(parser.value("key-file"));
    if (!keyFile.open(QIODevice::ReadOnly)) throw std::runtime_error("Cannot read the key file.");
    const QByteArray key = keyFile.readAll();
    vx::reference_assets::loadFonts();
    QElapsedTimer timer;
    timer.start();
    vx::reference_assets::generate(parser.value("out"), key, parser.value("threads").toInt());
    std::printf("reference_assets: Images_DB.dat and snddb.dat written in %.1f s\n", timer.elapsed() / 1000.0);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "reference_assets: %s\n", e.what());
    return 1;
  }
}
