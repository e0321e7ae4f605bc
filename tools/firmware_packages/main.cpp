// Writes the probe firmware packages of the current and the previous version into a folder:
//   firmware_packages --out <folder>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "package_writer.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const auto at = args.indexOf(QStringLiteral("--out"));
  // The option must be followed by a value. Wrong usage returns 2, while failures during the work
  // return 1.
  if (at < 0 || at + 1 >= args.size()) {
    std::fprintf(stderr, "usage: firmware_packages --out <folder>\n");
    return 2;
  }
  const QString folder = args[at + 1];
  // mkpath creates missing parents too and succeeds when the folder already exists.
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
    return 1;
  }
  // Revision and image length of each shipped package.
  const struct {
    const char* revision;
    int imageSize;
  } packages[] = {{"0056", 20000}, {"0051", 18500}};
  try {
    for (const auto& p : packages) {
      const QString revision = QString::fromLatin1(p.revision);
      const QByteArray zip =
          vx::firmware_packages::packageFor(revision, vx::firmware_packages::makeImage(revision, p.imageSize));
      QFile out(QDir(folder).filePath(QStringLiteral("sorvane_t7_") + revision + QStringLiteral("_firmware.zip")));
      // Truncating removes the tail of a longer package from an earlier run. Comparing the written
      // count with the size catches a short write as well as the -1 of a failed one.
      if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(zip) != zip.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
        return 1;
      }
    }
  } catch (const std::exception& e) {
    // Building a package throws when its archive cannot be made; a package written in an earlier
    // pass stays in the folder.
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
