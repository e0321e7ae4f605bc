#pragma once

#include <QMap>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "views/router/app_router.h"

namespace vx::views {

// Builds the screen of one route; nullptr leaves the route to its placeholder.
using PageFactory = std::function<QWidget*(const AppRouter::Entry& entry, QWidget* parent)>;
// Puts a built page of a route with a frame (the search and patient shells) into that frame;
// returns the framed page, which takes `page`.
using FrameFactory = std::function<QWidget*(const AppRouter::Entry& entry, QWidget* page, QWidget* parent)>;

// Shows the router's stack: one widget per page, each filling the view. A see-through page
// leaves the pages beneath it painted and alive; an opaque one hides them (they keep their
// state). The navigator key points at the top page while the view is shown.
//
// A page that comes on top fades in over 300 ms (a slide-from-top page slides down from one page
// height above instead); a page that is popped fades or slides out the same way before it goes.
// A page replaced by a new one stays beneath it until the new one is in. Pages in transition take
// no clicks, and pages on their way out no keys either. Nothing moves on the first page or while animations are off
// (motion::enabled).
//
// Each page remembers the last of its widgets that had the keyboard focus while it was on top:
// when the page comes back on top (the page over it was popped), that widget gets the focus
// again, so a field the user was typing in before a dialog opened is where the keys go once it
// closed.
class RouterView : public QWidget {
  Q_OBJECT
public:
  RouterView(AppRouter& router, QWidget* parent);
  ~RouterView() override;

  // The screen of `routeName`; routes without one show their placeholder. A placeholder of that
  // route on the stack is replaced at once.
  void setFactory(const QString& routeName, PageFactory factory);
  // The frame of pages whose route stands in the search or patient shell, applied to every page
  // built from then on; none leaves them unframed.
  void setFrameFactory(FrameFactory factory) { frameFactory_ = std::move(factory); }
  // The widget of a page on the stack, or nullptr.
  QWidget* pageOf(quint64 entryId) const { return pages_.value(entryId); }
  QWidget* currentPage() const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void sync();
  void animateIn(QWidget* page, PageKind kind);
  void animateOut(QWidget* page, PageKind kind);
  void rememberFocus(QWidget* now);
  void restoreFocus(quint64 entryId);

  AppRouter& router_;
  QMap<QString, PageFactory> factories_;
  FrameFactory frameFactory_;
  QMap<quint64, QPointer<QWidget>> pages_;
  QMap<quint64, PageKind> kinds_;
  QMap<quint64, QPointer<QWidget>> lastFocus_;
  quint64 topId_ = 0;
};

}  // namespace vx::views
