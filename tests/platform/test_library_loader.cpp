// The loader of the libraries the application opens on first use, tried on the media library
// that lies beside libvx_platform.so.

#include <gtest/gtest.h>

#include <QLibrary>

#include "platform/library_loader.h"

using namespace vx::platform;

namespace {
const char* const kCamera = "vx_media_create_camera";
const char* const kPdfViewing = "vx_media_create_pdf_viewing";
QString mediaLibrary() { return libraryPath(QStringLiteral("libvx_platform_media.so")); }
}  // namespace

TEST(LibraryLoader, GivesEveryEntryInTheOrderAsked) {
  const LoadedLibrary library = loadLibrary(mediaLibrary(), {kPdfViewing, kCamera});
  EXPECT_TRUE(library.failure.isEmpty()) << library.failure.toStdString();
  ASSERT_EQ(library.entries.size(), 2u);
  QLibrary direct(mediaLibrary());
  EXPECT_EQ(library.entries[0], direct.resolve(kPdfViewing));
  EXPECT_EQ(library.entries[1], direct.resolve(kCamera));
  EXPECT_NE(library.entries[0], library.entries[1]);
  EXPECT_EQ(library.entry<void (*)()>(2), nullptr);
}

// A library that cannot be loaded, or lacks any one symbol, gives no entry at all and the reason
// (the reason is the system loader's: it names a missing file, not a missing symbol).
TEST(LibraryLoader, GivesNoEntryAndTheReasonWhenSomethingIsMissing) {
  struct Case {
    QString path;
    std::initializer_list<const char*> symbols;
    const char* reasonNames;  // what the reason contains
  };
  const Case cases[] = {
      {libraryPath(QStringLiteral("libvx_no_such_library.so")), {kCamera}, "libvx_no_such_library"},
      {mediaLibrary(), {"vx_no_such_entry", kCamera}, ""},
      {mediaLibrary(), {kCamera, "vx_no_such_entry"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString() + " " + *c.symbols.begin());
    const LoadedLibrary library = loadLibrary(c.path, c.symbols);
    EXPECT_TRUE(library.entries.empty());
    EXPECT_EQ(library.entry<void (*)()>(0), nullptr);
    EXPECT_FALSE(library.failure.isEmpty());
    EXPECT_TRUE(library.failure.contains(QLatin1String(c.reasonNames))) << library.failure.toStdString();
  }
}
