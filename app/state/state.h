#pragma once

// The application's state container: include this header to declare, read and watch providers.
//
// A provider is a global, immutable descriptor of one piece of state: its name (the name of the
// global), its kind and its lifetime. The state itself lives in the ProviderContainer that the
// application makes at start (tests make their own), in a notifier object of the provider's
// class, built at the first read or watch.
//
// Declaring a provider: a notifier class and one line beside it.
//
//   // value kind: build returns the state; mutators replace it through setState.
//   class CurrentSection : public vx::state::Notifier<QString> {
//   public:
//     QString build(vx::state::Ref) { return vx::section::selectPatient; }
//     void set(QString word) { setState(std::move(word)); }
//   };
//   inline const auto currentSectionProvider =
//       vx::state::valueProvider<CurrentSection>("currentSectionProvider", vx::state::Lifetime::kept);
//
//   // async kind: build is a QCoro::Task; the state is an AsyncValue (loading / data / error).
//   class Meridians : public vx::state::AsyncNotifier<MeridianList> {
//   public:
//     QCoro::Task<MeridianList> build(vx::state::Ref ref);
//   };
//   inline const auto meridiansProvider =
//       vx::state::asyncProvider<Meridians>("meridiansProvider", vx::state::Lifetime::kept);
//
//   // a family: build takes the arguments; calling the family gives the member.
//   class PatientMugshot : public vx::state::AsyncNotifier<std::optional<Mugshot>> {
//   public:
//     QCoro::Task<std::optional<Mugshot>> build(vx::state::Ref ref, QString patientId);
//   };
//   inline const auto patientMugshotProvider =
//       vx::state::asyncFamily<PatientMugshot, QString>("patientMugshotProvider", vx::state::Lifetime::released);
//   ...  watcher.watch(patientMugshotProvider(patient->id))   // text form "patientMugshotProvider(<id>)"
//
//   // stream kind (StreamNotifier<T>, build returns a Stream<T>) and stream functions:
//   inline const auto scannerStreamProvider = vx::state::streamFunctionProvider<DeviceMap>(
//       "scannerStreamProvider", vx::state::Lifetime::released, [](vx::state::Ref ref) {
//         auto manager = ref.watch(managerProvider);
//         return vx::state::Stream<DeviceMap>::of(manager->seededStream());
//       });
//
// Rules every provider follows:
//   - Lifetime::kept providers stay until the container ends; Lifetime::released ones are
//     disposed at the end of the event-loop turn their last watcher or listener left, and build
//     afresh at their next use.
//   - A build watches what it depends on (ref.watch) and reads what it only needs once
//     (ref.read); a provider rebuilds when a watched one announces a change. onDispose callbacks
//     run before each rebuild and at release.
//   - Notification rule: an async or stream state change is announced unless both states are
//     loading (so data to equal data is announced); a value state change is announced unless the
//     next state is the very same object (sameState: records as std::shared_ptr<const T> by
//     pointer, numbers, flags and enums by value, texts by shared data). Override
//     updateShouldNotify in a notifier only with reason.
//   - Records in state are std::shared_ptr<const T>; replace them whole.
//   - QCoro 0.8: pass values to coroutines as parameters (never captures), and after every
//     co_await check ref.alive() (a Ref copied before the wait, in mutators `auto r = ref();`)
//     before writing state or touching `this`.
//   - Failures are exceptions. An async build that throws becomes the error state; a value build
//     that throws makes reading it throw ProviderError. Reading the value of a failed provider
//     throws ProviderError around the original; unwrapProviderError gives the original.
//   - Builds that send a request per keystroke start with prepareDebounceAndClosingHttpRequest.
//   - Widgets watch through one ProviderWatcher each (state/provider_watcher.h).
//   - What a test or the application's start must replace is a provider, replaced in one
//     container through its overrides (state/provider_override.h), never a process-wide setter.

#include "state/async_value.h"
#include "state/debounce.h"
#include "state/notifier.h"
#include "state/provider.h"
#include "state/provider_base.h"
#include "state/provider_container.h"
#include "state/provider_error.h"
#include "state/provider_key.h"
#include "state/provider_override.h"
#include "state/provider_watcher.h"
#include "state/ref.h"
#include "state/same_state.h"
#include "state/stream.h"
