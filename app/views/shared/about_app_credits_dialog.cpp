/*
 * Builds the credits card from a logo, the version and a scrolling list of names, and opens it as
 * a modal dialog. showAboutAppCreditsDialog reads the version from the platform services, creates
 * the dialog without a parent, hands it to the context's dialogs object and waits until it is
 * destroyed. The close button finds its host through the dialog's parent. The card paints its own
 * white background, while the name list is kept transparent so that the box behind it shows.
 */
#include "views/shared/about_app_credits_dialog.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/platform_services.h"
#include "probe_driver/completion.h"
#include "views/services/framed_box.h"
#include "views/services/services_theme.h"
#include "views/shared/about_app_dialog.h"
#include "views/shared/about_strings.h"
#include "views/shared/badges/logo.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/text/app_text.h"

namespace vx::views {
namespace s = strings::about;

namespace {
constexpr int logoHeight = 56;
constexpr int cornerRadius = 25;
constexpr int padding = 24;
constexpr int boxMargin = 10;

// A heading in semibold caption text, 2 below it, one caption line per name with 2 below each,
// and 10 below the section.
void addCreditsSection(QVBoxLayout* column, QWidget* parent, const QString& heading, const QStringList& names) {
  column->addWidget(AppText::caption(heading, {.fontWeight = 600}, parent));
  column->addSpacing(2);
  // Each name brings its own 2 after it, so the gap between the last name and the next heading is
  // 12.
  for (const QString& name : names) {
    auto* line = AppText::caption(name, {}, parent);
    line->setObjectName(QStringLiteral("credits.name"));
    column->addWidget(line);
    column->addSpacing(2);
  }
  column->addSpacing(10);
}

}  // namespace

AboutAppCreditsDialog::AboutAppCreditsDialog(ScreenContext context, QString version, QString buildNumber,
                                             QWidget* parent)
    : QWidget(parent), context_(context) {
  setObjectName(QStringLiteral("creditsDialog"));
  setAccessibleName(s::credits);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(padding, padding, padding, padding);
  column->setSpacing(0);
  column->addWidget(new Logo(logoHeight, this), 0, Qt::AlignHCenter);
  column->addSpacing(10);
  column->addWidget(AppText::body(s::slogan, {.textAlign = Qt::AlignHCenter}, this));
  column->addSpacing(10);
  column->addWidget(AppText::caption(aboutVersionText(version, buildNumber), {.textAlign = Qt::AlignHCenter}, this));
  column->addSpacing(5);

  auto* box = new FramedBox(this);
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(boxMargin, boxMargin, boxMargin, boxMargin);
  scroll_ = new QScrollArea(box);
  scroll_->setObjectName(QStringLiteral("creditsDialog.names"));
  scroll_->setAccessibleName(s::credits);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  // A fixed height keeps the card's size independent of the number of names; what does not fit
  // scrolls.
  scroll_->setFixedHeight(boxHeight);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Has no parent yet: setWidget below makes the scroll area its owner.
  auto* content = new QWidget;
  auto* names = new QVBoxLayout(content);
  names->setContentsMargins(0, 0, 0, 0);
  names->setSpacing(0);
  addCreditsSection(names, content, s::conceptAndDesign, s::placeholderNames(3));
  addCreditsSection(names, content, s::acupunctureConsulting, s::placeholderNames(12));
  addCreditsSection(names, content, s::softwareEngineering, s::placeholderNames(3));
  names->addWidget(AppText::caption(s::disclaimer, {.fontWeight = 600}, content));
  names->addSpacing(2);
  names->addWidget(AppText::caption(s::disclaimerText, {}, content));
  names->addStretch(1);
  scroll_->setWidget(content);
  // Must follow setWidget, which turns the content's background filling on.
  content->setAutoFillBackground(false);
  scroll_->viewport()->setAutoFillBackground(false);
  boxLayout->addWidget(scroll_);
  column->addWidget(box);
  column->addSpacing(10);
  column->addWidget(AppText::caption(s::creditsCopyrightFirst + QString::number(currentYear()),
                                     {.textAlign = Qt::AlignHCenter}, this));
  column->addWidget(AppText::caption(s::creditsCopyrightSecond, {.textAlign = Qt::AlignHCenter}, this));
  column->addSpacing(10);
  // The handler holds a QPointer, so a press that arrives after the dialog has gone does nothing.
  QPointer<AboutAppCreditsDialog> self(this);
  close_ = new AppButton(ButtonType::secondary,
                         {.text = s::close,
                          .onPressed =
                              [self] {
                                if (!self) return;
                                // The parent is looked up at the press because the dialog has none
                                // when it is created. Under a parent that is no ModalHost only the
                                // signal is sent.
                                if (auto* host = qobject_cast<ModalHost*>(self->parentWidget())) host->close(self);
                                emit self->closed();
                              }},
                         this);
  close_->setObjectName(QStringLiteral("creditsDialog.close"));
  close_->setAccessibleName(s::close);
  column->addWidget(close_, 0, Qt::AlignHCenter);
}

QSize AboutAppCreditsDialog::sizeHint() const {
  const QLayout* column = layout();
  // The width is fixed, so where the layout's height depends on its width, it is asked for exactly
  // this one; the plain hint could be measured for another.
  return QSize(dialogWidth,
               column->hasHeightForWidth() ? column->heightForWidth(dialogWidth) : column->sizeHint().height());
}

void AboutAppCreditsDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
  p.fillPath(card, Qt::white);
}

QCoro::Task<> showAboutAppCreditsDialog(ScreenContext context, QPointer<QWidget> view) {
  const auto* services = platform::services();
  const auto* package = services ? services->packageInfo() : nullptr;
  // Missing services or package details leave both texts empty and do not stop the dialog.
  const QString version = package ? package->version() : QString();
  const QString build = package ? package->buildNumber() : QString();
  // Checked before the dialog is made, so that no dialog is left without an owner when there is
  // nowhere to open it.
  if (!view || !view->isVisible() || !context.dialogs) co_return;
  auto* dialog = new AboutAppCreditsDialog(context, version, build);
  auto done = probe::makeCompletion<bool>();
  // Destruction ends the wait, not closed(), so a dismissal that bypasses the button counts too
  // once the dialog is deleted. Connecting before open makes sure that even an early end is
  // noticed.
  QObject::connect(dialog, &QObject::destroyed, [done] { done->resolve(true); });
  context.dialogs->open(dialog, ModalOptions{.barrierDismissible = true});
  co_await done->wait();
}

}  // namespace vx::views
