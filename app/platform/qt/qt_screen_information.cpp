/*
 * Lists the screens Qt knows at the moment of the call. Nothing is kept, so callers must ask again
 * after a screen is added, removed or rearranged.
 */
#include <QGuiApplication>
#include <QScreen>

#include "platform/qt/qt_services.h"

namespace vx::platform::qt {
namespace {

class QtScreenInformation final : public ScreenInformation {
public:
  QList<Screen> screens() const override {
    QList<Screen> out;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* s : QGuiApplication::screens())
      out.append(Screen{s->geometry(), s->availableGeometry(), s->devicePixelRatio(), s == primary});
    return out;
  }
};

}  // namespace

std::unique_ptr<ScreenInformation> createScreenInformation() { return std::make_unique<QtScreenInformation>(); }

}  // namespace vx::platform::qt
