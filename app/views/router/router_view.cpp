#include "views/router/router_view.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QResizeEvent>
#include <QVariantAnimation>

#include "utils/bundled_fonts.h"
#include "views/router/navigator_key.h"
#include "views/router/placeholder_screen.h"
#include "views/shared/theme/motion.h"

namespace vx::views {
namespace {

// Marks a page that stands in its route's frame.
constexpr const char* framedProperty = "vxFramedPage";

}  // namespace

RouterView::RouterView(AppRouter& router, QWidget* parent) : QWidget(parent), router_(router) {
  setObjectName(QStringLiteral("routerView"));
  connect(&router_, &AppRouter::stackChanged, this, &RouterView::sync);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { rememberFocus(now); });
  sync();
}

RouterView::~RouterView() {
  // The pages go after this destructor: their focus changes must not reach it.
  disconnect(qApp, nullptr, this, nullptr);
  if (navigatorKey().currentContext() && isAncestorOf(navigatorKey().currentContext())) navigatorKey().bind(nullptr);
}

void RouterView::setFactory(const QString& routeName, PageFactory factory) {
  factories_.insert(routeName, std::move(factory));
  // A placeholder already standing for that route (the first page, built with the view) gives
  // way to the real screen now.
  bool replaced = false;
  for (const AppRouter::Entry& entry : router_.stack()) {
    if (entry.route->name != routeName) continue;
    QPointer<QWidget> page = pages_.value(entry.id);
    // A framed placeholder is the frame's direct child.
    const bool placeholder = qobject_cast<PlaceholderScreen*>(page.data()) ||
                             (page && page->property(framedProperty).toBool() &&
                              page->findChild<PlaceholderScreen*>(QString(), Qt::FindDirectChildrenOnly));
    if (!placeholder) continue;
    pages_.remove(entry.id);
    kinds_.remove(entry.id);
    delete page.data();
    replaced = true;
  }
  if (replaced) sync();
}

QWidget* RouterView::currentPage() const { return pages_.value(router_.current().id); }

void RouterView::rememberFocus(QWidget* now) {
  // Only the top page's own choices count: a covered page that gets the focus meanwhile (Qt
  // hands it on when a dialog over it closes) keeps what the user had chosen there.
  QWidget* top = currentPage();
  if (now && top && top->isAncestorOf(now)) lastFocus_.insert(router_.current().id, now);
}

void RouterView::restoreFocus(quint64 entryId) {
  QPointer<QWidget> widget = lastFocus_.value(entryId);
  QWidget* page = pages_.value(entryId);
  if (!widget || !page || !page->isAncestorOf(widget) || !widget->isEnabled()) return;
  if (widget->isVisibleTo(page)) widget->setFocus(Qt::OtherFocusReason);
}

namespace {

// Runs `step` with the animation's progress (0 to 1) until it ends, then `done`. The animation
// belongs to `page` and ends with it. A transition still running on the page (a page that leaves
// while it is still coming in) is stopped first, without its `done`: the new one takes over.
void runTransition(QWidget* page, std::function<void(qreal)> step, std::function<void()> done) {
  for (auto* running :
       page->findChildren<QVariantAnimation*>(QStringLiteral("pageTransition"), Qt::FindDirectChildrenOnly)) {
    running->disconnect();
    running->stop();
  }
  auto* animation = new QVariantAnimation(page);
  animation->setObjectName(QStringLiteral("pageTransition"));
  animation->setDuration(int(motion::pageTransition.count()));
  animation->setStartValue(0.0);
  animation->setEndValue(1.0);
  animation->setEasingCurve(QEasingCurve::InOutCubic);
  QObject::connect(animation, &QVariantAnimation::valueChanged, page,
                   [step](const QVariant& value) { step(value.toReal()); });
  QObject::connect(animation, &QVariantAnimation::finished, page, std::move(done));
  step(0.0);
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QGraphicsOpacityEffect* fadeOf(QWidget* page, qreal opacity) {
  auto* effect = new QGraphicsOpacityEffect(page);
  effect->setOpacity(opacity);
  page->setGraphicsEffect(effect);
  return effect;
}

}  // namespace

void RouterView::animateIn(QWidget* page, PageKind kind) {
  page->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  QPointer<QWidget> guarded(page);
  auto settle = [this, guarded] {
    if (!guarded) return;
    guarded->setGraphicsEffect(nullptr);
    guarded->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    guarded->setGeometry(rect());
  };
  if (kind == PageKind::slideFromTop) {
    runTransition(
        page,
        [this, guarded](qreal t) {
          if (guarded) guarded->move(0, qRound(-height() * (1.0 - t)));
        },
        settle);
    return;
  }
  QPointer<QGraphicsOpacityEffect> effect = fadeOf(page, 0.0);
  runTransition(
      page,
      [effect](qreal t) {
        if (effect) effect->setOpacity(t);
      },
      settle);
}

void RouterView::animateOut(QWidget* page, PageKind kind) {
  page->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  page->setEnabled(false);  // nor keys: Tab must not reach a page on its way out
  page->raise();
  auto finish = [page] { page->deleteLater(); };
  if (kind == PageKind::slideFromTop) {
    const int h = height();
    runTransition(
        page, [page, h](qreal t) { page->move(0, qRound(-h * t)); }, finish);
    return;
  }
  QPointer<QGraphicsOpacityEffect> effect = fadeOf(page, 1.0);
  runTransition(
      page,
      [effect](qreal t) {
        if (effect) effect->setOpacity(1.0 - t);
      },
      finish);
}

void RouterView::sync() {
  const auto& stack = router_.stack();
  const quint64 previousTop = topId_;
  QList<quint64> fresh;
  QMap<quint64, QPointer<QWidget>> kept;
  for (const AppRouter::Entry& entry : stack) {
    QPointer<QWidget> page = pages_.take(entry.id);
    if (!page) {
      // The start page's first frame draws no text; every other page waits for the bundled faces.
      if (entry.route->path != QLatin1String("/")) waitForBundledFonts();
      QWidget* built = nullptr;
      if (auto it = factories_.find(entry.route->name); it != factories_.end() && *it) built = (*it)(entry, this);
      if (!built) built = new PlaceholderScreen(*entry.route, entry.arguments, &router_, this);
      if (frameFactory_ && entry.route->frame != RouteFrame::outer) {
        built = frameFactory_(entry, built, this);
        built->setProperty(framedProperty, true);
      }
      page = built;
      page->setGeometry(rect());
      kinds_.insert(entry.id, entry.route->kind);
      fresh.append(entry.id);
    }
    kept.insert(entry.id, page);
  }
  const QMap<quint64, QPointer<QWidget>> gone = pages_;
  pages_ = kept;
  for (auto it = gone.begin(); it != gone.end(); ++it) lastFocus_.remove(it.key());
  topId_ = router_.current().id;

  // From the top down, every page is painted until (and including) the first opaque one.
  bool covered = false;
  QWidget* shellPage = nullptr;
  for (qsizetype i = stack.size() - 1; i >= 0; --i) {
    QWidget* page = pages_.value(stack[i].id);
    if (!page) continue;
    page->setVisible(!covered);
    if (!covered && !shellPage && stack[i].route->frame == RouteFrame::patientShell) shellPage = page;
    if (stack[i].route->opaque) covered = true;
  }
  // Lower pages first, so the top page ends up above them.
  for (const AppRouter::Entry& entry : stack)
    if (QWidget* page = pages_.value(entry.id); page && page->isVisibleTo(this)) page->raise();
  navigatorKey().bind(currentPage());
  shellNavigatorKey().bind(shellPage);

  const bool animate = motion::enabled() && isVisible() && previousTop != 0 && previousTop != topId_;
  const bool newOnTop = fresh.contains(topId_);
  // Back on a page that was already there: its last focused widget takes the keys again.
  if (!newOnTop && previousTop != topId_) restoreFocus(topId_);
  if (animate && newOnTop) animateIn(currentPage(), router_.current().route->kind);
  QList<QPointer<QWidget>> beneath;
  for (auto it = gone.begin(); it != gone.end(); ++it) {
    QWidget* page = it.value();
    const PageKind kind = kinds_.take(it.key());
    if (!page) continue;
    if (!animate || !page->isVisible()) {
      page->deleteLater();
    } else if (it.key() == previousTop && !newOnTop) {
      animateOut(page, kind);  // popped back to a page that was already there
    } else {
      // Replaced: it stays beneath the new page until that one is in.
      page->setAttribute(Qt::WA_TransparentForMouseEvents, true);
      page->setEnabled(false);
      page->stackUnder(currentPage());
      beneath.append(page);
    }
  }
  if (!beneath.isEmpty()) {
    auto* animation = currentPage()->findChild<QVariantAnimation*>(QStringLiteral("pageTransition"));
    auto drop = [beneath] {
      for (const auto& page : beneath)
        if (page) page->deleteLater();
    };
    if (animation)  // it goes when it ends, or with its page
      connect(animation, &QObject::destroyed, this, drop);
    else drop();
  }
}

void RouterView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (const auto& page : pages_)
    if (page) page->setGeometry(rect());
}

}  // namespace vx::views
