#pragma once

#include <QApplication>
#include <exception>

namespace vx::host {

// The process's application object. An exception that escapes an event handler is handed to the
// application library (its error handler) with the type of the event it escaped from, instead
// of ending the process; without a library to hand it to, it ends the process as before.
class HostApplication : public QApplication {
public:
  using EventErrorFunction = void (*)(const std::exception_ptr* error, int eventType);
  static constexpr const char* eventErrorSymbol = "vx_app_event_error";

  HostApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  void setEventErrorFunction(EventErrorFunction f) { onEventError_ = f; }
  static HostApplication* instance() { return dynamic_cast<HostApplication*>(QCoreApplication::instance()); }

  bool notify(QObject* receiver, QEvent* event) override;

private:
  EventErrorFunction onEventError_ = nullptr;
};

}  // namespace vx::host
