/*
 * Builds three stacked icon buttons: one that starts a new exam and two that open a video
 * pop-over. Each constructor hands its look to StackedIconButton and connects its own click, so an
 * owner has nothing more to wire. The exam button calls exam::openNewExam with the values it was
 * constructed with. The video buttons share one coroutine and differ there only in the query they
 * pass.
 */
#include "views/screens/patient/new_graph_button.h"

#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/router/app_router.h"
#include "exam_flow/exam_navigation.h"
#include "views/shared/strings/media_strings.h"
#include "views/shared/text/app_text_style.h"
#include "views/shared/video/intro_video_popover.h"

namespace vx::views {
namespace {

const QString newGraphIcon = QStringLiteral("assets/svg/new_graph_icon.svg");
const QString videoIcon = QStringLiteral("assets/svg/youtube_icon.svg");

// Lays the pop-over over the page; it closes by itself.
QCoro::Task<> openHelpVideo(QPointer<AppRouter> router, QueryParameters query) {
  // The parameters are taken by value, so the coroutine keeps its own guarded pointer and query
  // once the click handler has returned. A null or already destroyed router makes the click do
  // nothing.
  if (!router) co_return;
  auto shown = router->pushNamed(IntroVideoPopover::route, std::move(query));
  // Nothing runs after this wait, so the router needs no second null check on resuming.
  co_await shown;
}

}  // namespace

NewGraphButton::NewGraphButton(std::optional<QString> openedOn, exam::ExamUi ui, state::ProviderContainer& container,
                               QWidget* parent)
    : StackedIconButton(StackedIconButtonLook{.iconAsset = newGraphIcon,
                                              .iconColor = slateColor,
                                              .text = strings::newGraph,
                                              .textColor = AppTextStyle::defaultColor},
                        parent),
      openedOn_(std::move(openedOn)),
      ui_(ui),
      container_(container) {
  setObjectName(QStringLiteral("newGraphButton"));
  // The lambda reads openedOn_, as the constructor's argument has been moved from.
  connect(this, &QAbstractButton::clicked, this,
          [this] { exam::openNewExam(this, ui_, container_, std::nullopt, openedOn_); });
}

NewGraphVideoButton::NewGraphVideoButton(AppRouter* router, QWidget* parent)
    : StackedIconButton(StackedIconButtonLook{.iconAsset = videoIcon,
                                              .iconColor = secondaryColor,
                                              .text = strings::helpVideo,
                                              .textColor = secondaryColor,
                                              .textWeight = 500},
                        parent),
      router_(router) {
  setObjectName(QStringLiteral("newGraphVideoButton"));
  connect(this, &QAbstractButton::clicked, this, [this] {
    spawn(openHelpVideo(router_, {{IntroVideoPopover::videoParameter, IntroVideoPopover::newGraphVideo}}));
  });
}

IntroVideoButton::IntroVideoButton(AppRouter* router, QWidget* parent)
    : StackedIconButton(StackedIconButtonLook{.iconAsset = videoIcon,
                                              .iconColor = slateColor,
                                              .text = strings::intro,
                                              .textColor = AppTextStyle::defaultColor},
                        parent),
      router_(router) {
  setObjectName(QStringLiteral("introVideoButton"));
  // The empty query sets no videoParameter, whereas NewGraphVideoButton passes newGraphVideo under
  // it.
  connect(this, &QAbstractButton::clicked, this, [this] { spawn(openHelpVideo(router_, {})); });
}

}  // namespace vx::views
