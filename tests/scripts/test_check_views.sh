#!/usr/bin/env bash
# scripts/check_views on small trees made here (its own copy of the script, an allow list of the
# case's own) and on the real tree: each case plants one line in a view file and says whether the
# check must pass and, when it fails, a line its report must hold.
set -uo pipefail
top=${1:?usage: test_check_views.sh <source tree>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree holding one screen source whose third line is the given code, an empty allow list, and
# the kit's folders the rules exempt.
makeTree() {
  local tree=$1 code=$2
  rm -rf "$tree"
  mkdir -p "$tree/scripts" "$tree/app/views/screens/area" "$tree/app/views/shared/loading" \
    "$tree/app/views/shared/theme" "$tree/app/views/shared/toasts" "$tree/app/views/router" \
    "$tree/app/utils/constants"
  cp "$top/scripts/check_views" "$tree/scripts/"
  : >"$tree/scripts/check_views.allow"
  printf '#include "views/screens/area/screen.h"\n\n%s\n' "$code" >"$tree/app/views/screens/area/screen.cpp"
}

checkScript=scripts/check_views
source "$(dirname "$0")/check_cases.sh"

screen=app/views/screens/area/screen.cpp
# Each rule: a planted breach fails with its file, line and rule; a look-alike passes.
expect "a load indicator built by a screen" fail '  column->addWidget(new LoadIndicator(std::nullopt, this));' \
  "$screen:3: column->addWidget(new LoadIndicator(std::nullopt, this)); -- a loading/error view outside shared/loading"
expect "a server error message built by a screen" fail '  auto* failure = new views::ServerErrorMessage(context_, error);' \
  "$screen:3: auto* failure = new views::ServerErrorMessage(context_, error); -- a loading/error view"
expect "a skeleton made with make_unique" fail '  auto skeleton = std::make_unique<SkeletonLoader>();' "$screen:3:"
expect "a screen naming the load indicator type" pass '  LoadIndicator* spinner = nullptr;'
expect "a hex colour string" fail '  const QColor line(QStringLiteral("#E0E0E0"));' "$screen:3:"
expect "a short hex colour in a style sheet" fail '  setStyleSheet("QLabel { color: #fff; }");' \
  "-- a colour literal: take it from utils/constants/colors.h"
expect "a QColor of numbers" fail '  painter.setBrush(QColor(0, 0, 0, 8));' "$screen:3:"
expect "a QColor variable of numbers" fail '  QColor scrim(0, 0, 0, 102);' "$screen:3:"
expect "a QColor of a string" fail '  painter.setPen(QColor("red"));' "$screen:3:"
expect "QColor::fromRgba of a number" fail '  const QColor rule = QColor::fromRgba(0xFFE0E0E0);' "$screen:3:"
expect "QColor::fromHsvF of numbers" fail '  const QColor tint = QColor::fromHsvF(0.5, 1, 1);' "$screen:3:"
expect "qRgb" fail '  image.fill(qRgb(255, 255, 255));' "$screen:3:"
expect "rgba() in a style sheet" fail '  setStyleSheet("background: rgba(0, 0, 0, 40%);");' "$screen:3:"
expect "a colour constant" pass '  painter.setPen(colors::primary);'
expect "QColor::fromRgba of a constant" pass '  painter.setPen(QColor::fromRgba(colors::textColor));'
expect "a hex colour in a comment" pass '  painter.setPen(colors::primary);  // "#0F2955"'
expect "a margin in pixels" fail '  row->setContentsMargins(16, 0, 8, 0);' \
  "$screen:3: row->setContentsMargins(16, 0, 8, 0); -- a number in a layout call: take the size from the theme"
expect "a fixed width in pixels" fail '  button->setFixedWidth(120);' "$screen:3:"
expect "a spacer item in pixels" fail '  column->addItem(new QSpacerItem(0, 12));' "$screen:3:"
expect "margins of zero" pass '  row->setContentsMargins(0, 0, 0, 0);'
expect "margins from the theme" pass '  row->setContentsMargins(theme::space::m, 0, theme::space::s2, 0);'
expect "a fractional size" pass '  row->setSpacing(int(scale.w(spacing)));'
expect "a free toast" fail '  showTips(self, strings::saved, QStringLiteral("success"), 5);' \
  "$screen:3: showTips(self, strings::saved, QStringLiteral(\"success\"), 5); -- a free toast/alert/dialog-host call"
expect "a free error toast through the navigator key" fail \
  '  views::showError(views::navigatorKey().currentContext(), text, 4, true);' "$screen:3:"
expect "a free alert" fail '  showAppAlert(this, message, title, std::move(options));' "$screen:3:"
expect "closing the toasts directly" fail '  hideError();' "$screen:3:"
expect "the dialog host of a widget" fail '  ModalHost* host = modalHostOf(this);' "$screen:3:"
expect "a toast through the ports" pass '  context_.ui.toasts->showTips(strings::saved, 5);'
expect "an alert through the ports" pass '  if (ui.alerts) ui.alerts->showAppAlert(std::move(alert));'
expect "a field showing its own error" pass '  showError();'
expect "a member of the same name declared" pass '  void showError(const std::exception_ptr& error, int code);'
expect "a router move" fail '  if (context_.router) context_.router->goNamed(routes::userLogin);' \
  "$screen:3: if (context_.router) context_.router->goNamed(routes::userLogin); -- a move of the router around the ports"
expect "a router push" fail '  auto shown = router->pushNamed(routes::license, std::move(query));' "$screen:3:"
expect "a move through the navigator" pass '  if (context_.ui.navigator) context_.ui.navigator->goNamed(routes::officeVisit);'

# The kit's own folders may build what the rules keep from screens.
makeTree "$work/tree" ''
echo '  layout->addWidget(new LoadIndicator(std::nullopt, this));' >"$work/tree/app/views/shared/loading/state_slot.cpp"
echo 'inline const QColor primary = QColor::fromRgba(0xFF0F2955);' >"$work/tree/app/utils/constants/colors.h"
echo '  column->setContentsMargins(16, 16, 16, 16);' >"$work/tree/app/views/shared/theme/theme.cpp"
echo '  if (window_) views::showTips(window_, message);' >"$work/tree/app/views/shared/toasts/toasts.cpp"
echo '  auto pushed = router_->pushNamed(name, query);' >"$work/tree/app/views/router/router_view.cpp"
check "the kit building its own views, colours, sizes, toasts and moves" 0

# The allow list: an entry for the file or for file:rule lets the breach pass; another rule of
# the same file still fails; an entry matching nothing fails and names its line.
makeTree "$work/tree" '  button->setFixedWidth(120);'
echo "$screen:pixel  # sizes not yet on the theme scale" >"$work/tree/scripts/check_views.allow"
check "a breach allowed for its file and rule" 0
echo "$screen  # not yet on the theme scale" >"$work/tree/scripts/check_views.allow"
check "a breach allowed for its file" 0
echo "$screen:colour  # colours not yet on the theme scale" >"$work/tree/scripts/check_views.allow"
check "a breach allowed for another rule" 1 "$screen:3: button->setFixedWidth(120); -- a number in a layout call"
printf '# the list\n%s\n%s\n' "$screen:pixel  # sizes not yet on the theme scale" \
  "app/views/screens/area/gone.cpp  # a file since taken off" >"$work/tree/scripts/check_views.allow"
check "a stale allow entry" 1 "scripts/check_views.allow:3: app/views/screens/area/gone.cpp -- allowed, but nothing there breaks the rule"
echo "$screen:pixel" >"$work/tree/scripts/check_views.allow"
check "an allow entry without its reason" 2 "needs its reason"
echo "$screen:pixels  # a rule misspelt" >"$work/tree/scripts/check_views.allow"
check "an allow entry naming no rule" 2 "'pixels' is no rule"

# --list prints the allow list of the breaches of today, keeping a reason already written.
makeTree "$work/tree" '  button->setFixedWidth(120); painter.setPen(QColor(0, 0, 0));'
echo "$screen:colour  # painted by hand" >"$work/tree/scripts/check_views.allow"
listed=$("$work/tree/scripts/check_views" --list 2>&1)
expected="$screen:colour  # painted by hand
$screen:pixel  # colour/pixel literals not yet on the theme scale"
if [[ $listed == "$expected" ]]; then
  echo "ok   --list"
else
  echo "FAIL --list printed:"
  echo "$listed"
  failures=$((failures + 1))
fi
echo "$listed" >"$work/tree/scripts/check_views.allow"
check "the list --list printed" 0

if out=$("$top/scripts/check_views" 2>&1); then
  echo "ok   the source tree"
else
  echo "FAIL the source tree:"
  echo "$out"
  failures=$((failures + 1))
fi

((failures == 0))
