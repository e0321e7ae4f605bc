/*
 * Holds back a close or a tab switch while edits are unsaved. Without changes a request goes on at
 * once; otherwise the ask callback gets two answers, one that proceeds directly and one that
 * spawns saveThen(), which awaits the active tab's save and proceeds only on success. The answers
 * hold a QPointer, since the user may reply after this object is gone.
 */
#include "views/screens/drawers/unsaved_changes_protocol.h"

#include <QPointer>

#include "providers/background_calls.h"
#include "utils/sqlite/logger.h"
#include "utils/spawn.h"

namespace vx::views {
namespace {

QCoro::Task<bool> savedAtOnce() { co_return true; }

}  // namespace

UnsavedChangesProtocol::UnsavedChangesProtocol(Ask ask, std::function<void()> close,
                                               std::function<void(int tab)> activate, QObject* parent)
    : QObject(parent),
      ask_(std::move(ask)),
      close_(std::move(close)),
      activate_(std::move(activate)),
      activeTabSave_(&savedAtOnce) {}

void UnsavedChangesProtocol::setActiveTabSave(Save save) {
  // An empty function falls back to a save that reports success, so saveChanges() has something to
  // call.
  activeTabSave_ = save ? std::move(save) : Save(&savedAtOnce);
}

QCoro::Task<bool> UnsavedChangesProtocol::saveChanges() {
  if (closed_) co_return false;
  QPointer<UnsavedChangesProtocol> self(this);
  const Save save = activeTabSave_;  // the tab may hand over another one while this one runs
  bool saved = false;
  try {
    auto running = save();
    saved = co_await std::move(running);
  } catch (...) {
    // The tab reports its own failures; one that escapes it still keeps the drawer and its edits.
    Logger::error(QStringLiteral("Saving the drawer's changes failed: ") +
                  providers::failureText(std::current_exception()));
    saved = false;
  }
  // If this object was destroyed during the await, self is null and the result is false, even when
  // the save itself succeeded.
  co_return saved&& self;
}

void UnsavedChangesProtocol::requestClose() {
  if (closed_) return;
  if (!hasChanges_) {
    close();
    return;
  }
  QPointer<UnsavedChangesProtocol> self(this);
  ask_(
      [self] {
        if (self) self->close();
      },
      [self] {
        if (self)
          spawn(saveThen(self, [self] {
            if (self) self->close();
          }));
      });
}

void UnsavedChangesProtocol::requestTab(int tab) {
  if (closed_) return;
  if (!hasChanges_) {
    if (activate_) activate_(tab);
    return;
  }
  QPointer<UnsavedChangesProtocol> self(this);
  ask_(
      [self, tab] {
        if (self) self->switchTo(tab);
      },
      [self, tab] {
        if (self)
          spawn(saveThen(self, [self, tab] {
            if (self) self->switchTo(tab);
          }));
      });
}

void UnsavedChangesProtocol::close() {
  if (closed_) return;
  // Set before the callback, so a close() made from inside it returns at once.
  closed_ = true;
  if (close_) close_();
}

void UnsavedChangesProtocol::switchTo(int tab) {
  // Cleared before activation, so a change flag raised while the new tab is being shown is kept.
  hasChanges_ = false;
  if (activate_) activate_(tab);
}

QCoro::Task<> UnsavedChangesProtocol::saveThen(QPointer<UnsavedChangesProtocol> self, std::function<void()> then) {
  auto saving = self->saveChanges();
  const bool saved = co_await std::move(saving);
  // Closed meanwhile (the tab's save closes the drawer): nothing more to do.
  if (!self || self->closed_ || !saved) co_return;
  then();
}

}  // namespace vx::views
