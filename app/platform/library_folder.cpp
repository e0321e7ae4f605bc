/*
 * Asks the dynamic linker which file this function's own code was loaded from and returns that
 * file's absolute folder.
 */
#include "platform/library_folder.h"

#include <QFileInfo>
#include <dlfcn.h>

namespace vx::platform {

QString libraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&libraryFolder), &info) && info.dli_fname)
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
  // Empty when the linker cannot match the address to a loaded file, so callers can test for that.
  return QString();
}

}  // namespace vx::platform
