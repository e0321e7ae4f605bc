#pragma once

#include "utils/replaying_value.h"

namespace vx {

// Whether the cloud service answers, and whether the offline screen lies over the window. One
// instance for the run (`noInternetController`). This is the part the shell and the kit read:
// the error handler asks `isOnline` before it shows a connection toast, the root view lays its
// offline overlay over the pages while `isScreenVisible` is set. Until requests are confirmed
// lost by pinging, the application counts as online and the overlay stays down.
class NoInternetController {
public:
  NoInternetController() : online_(true), screenVisible_(false) {}
  NoInternetController(const NoInternetController&) = delete;
  NoInternetController& operator=(const NoInternetController&) = delete;

  bool isOnline() const { return online_.value(); }
  bool isScreenVisible() const { return screenVisible_.value(); }
  ReplayingValue<bool>& internetStateChange() { return online_; }
  ReplayingValue<bool>& screenVisibleChange() { return screenVisible_; }

  // Starts watching the connection; the root view calls it once when it is set up. Calling it
  // again does nothing.
  void listen() { listening_ = true; }
  bool isListening() const { return listening_; }

  // Sets both published values; for the connectivity watch and for tests.
  void setState(bool online, bool screenVisible) {
    if (online_.value() != online) online_.set(online);
    if (screenVisible_.value() != screenVisible) screenVisible_.set(screenVisible);
  }

private:
  ReplayingValue<bool> online_;
  ReplayingValue<bool> screenVisible_;
  bool listening_ = false;
};

NoInternetController& noInternetController();

}  // namespace vx
