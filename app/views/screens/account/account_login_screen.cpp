/*
 * Signs a clinic in with a slug and a token, then sends the user to the start page. The
 * constructor builds the form at once and leaves the changes to session and window to
 * afterFirstFrame(). Both fields and the button lead to submit(), which checks the form, copies
 * the trimmed values into a coroutine and returns without waiting for it. There
 * externalValidation() receives signIn() as the action, along with the form's error holder. The
 * page can close while the request runs, so the coroutine holds it by QPointer and uses no member.
 */
#include "views/screens/account/account_login_screen.h"

#include <QPointer>
#include <QVBoxLayout>

#include "data_layer/exceptions/custom_exception.h"
#include "providers/account_actions.h"
#include "providers/external_validation.h"
#include "utils/after_frame.h"
#include "utils/app_preference.h"
#include "utils/app_state_globals.h"
#include "utils/spawn.h"
#include "utils/tenant_slug.h"
#include "views/router/app_router.h"
#include "views/router/route_table.h"
#include "views/screens/account/account_page.h"
#include "views/screens/account/account_strings.h"
#include "views/screens/account/account_widgets.h"
#include "views/shared/badges/logo.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/forms/app_text_field.h"
#include "views/shared/forms/validators.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"
#include "views/shell/window/window_shapes.h"

namespace vx::views {
namespace {

FieldValidator slugRule() {
  return validators::compose({validators::required(), [](const FieldValue& value) -> std::optional<QString> {
                                // Judges the trimmed text because submit() trims too: a slug
                                // pasted as " clinic " is checked and sent as "clinic", and the
                                // spaces around it cause no refusal.
                                if (!isValidTenantSlug(value.toString().trimmed())) return strings::signInSlugRule;
                                return std::nullopt;
                              }});
}

// Tries the pair; the service's refusal of an unknown clinic is shown like any refusal here: this
// page is already where a clinic is signed in anew, and nothing of the typed pair was stored.
QCoro::Task<> signIn(QPointer<QWidget> page, ScreenContext context, QString slug, QString token) {
  try {
    // The parameters are this coroutine's own copies, so moving them out leaves the caller's
    // values whole. The task is named so that it lives in the coroutine frame before it is
    // awaited.
    auto trying = providers::signInClinic(std::move(slug), std::move(token));
    co_await std::move(trying);
  } catch (const data::InvalidTenantException& unknown) {
    // The new exception carries the same content, and leaving by a throw skips the move to the
    // start page below.
    throw data::UnprocessableContentException(unknown.content());
  }
  // The start page brings the clinic's settings in, then opens the user login.
  if (page && context.ui.navigator) context.ui.navigator->goNamed(routes::splash);
}

}  // namespace

// The form is created before buildUi() runs because both text fields take it in their
// constructors; as a child of the page it is deleted with it.
AccountLoginScreen::AccountLoginScreen(const ScreenContext& context, QWidget* parent)
    : QWidget(parent), context_(context), form_(new AppForm(this)) {
  setObjectName(QStringLiteral("accountLogin"));
  account::makeWhitePage(this);
  buildUi();
  afterFirstPaint(
      this, [this] { afterFirstFrame(); }, [this] { return window()->isVisible(); });
}

void AccountLoginScreen::buildUi() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(theme::space::xxxxl, theme::space::xl, theme::space::xxxxl, theme::space::l);
  column->setSpacing(0);
  auto* logo = new Logo(logoHeight, this);
  logo->setObjectName(QStringLiteral("accountLogin.logo"));
  column->addWidget(logo, 0, Qt::AlignHCenter);
  column->addSpacing(theme::space::m);
  auto* title =
      AppText::h3(strings::signInTitle, {.textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}, this);
  title->setObjectName(QStringLiteral("accountLogin.title"));
  column->addWidget(title);
  column->addSpacing(theme::space::ml);

  const providers::ClinicPrefill prefill = providers::clinicPrefill();
  // submit() reads the value back under this name, so the two strings must stay the same. Return
  // in the field submits just as the button does.
  slug_ = new AppTextField(form_,
                           {.name = QStringLiteral("tenant_slug"),
                            .initialValue = prefill.slug,
                            .labelText = strings::signInSlugLabel,
                            .floatingLabelBehavior = FloatingLabelBehavior::auto_,
                            .autofocus = true,
                            .maxLength = 64,
                            .validator = slugRule(),
                            .onSubmitted = [this](const QString&) { submit(); }},
                           this);
  slug_->setObjectName(QStringLiteral("accountLogin.slug"));
  slug_->editor()->setAccessibleName(strings::signInSlugLabel);
  column->addWidget(slug_);
  column->addSpacing(theme::space::sm);
  token_ = new AppTextField(form_,
                            {.name = QStringLiteral("tenant_token"),
                             .initialValue = prefill.token,
                             .labelText = strings::signInTokenLabel,
                             .floatingLabelBehavior = FloatingLabelBehavior::auto_,
                             .obscureText = true,
                             .validator = validators::required(),
                             .onSubmitted = [this](const QString&) { submit(); }},
                            this);
  token_->setObjectName(QStringLiteral("accountLogin.token"));
  token_->editor()->setAccessibleName(strings::signInTokenLabel);
  column->addWidget(token_);
  column->addSpacing(theme::space::ml);
  auto* proceed =
      new AppButton(ButtonType::primary, {.text = strings::signInContinue, .onPressed = [this] { submit(); }}, this);
  proceed->setObjectName(QStringLiteral("accountLogin.continue"));
  proceed->setAccessibleName(strings::signInContinue);
  column->addWidget(proceed, 0, Qt::AlignHCenter);
  column->addStretch();

  // Starts as null and is set by the call below, so the close button can be made only after the
  // row exists.
  QWidget* controls = nullptr;
  QHBoxLayout* row = account::addTopRightControls(this, controls);
  row->addWidget(account::makeCloseButton(context_, QStringLiteral("accountLogin.close"), controls));
}

// Runs once the page has painted, so the overlay is dismissed only when there is something to see
// behind it. The overlay may be null in the context, hence the check.
void AccountLoginScreen::afterFirstFrame() {
  // The blocking view of an invalid clinic has done its work: this page is where it leads.
  if (context_.ui.loading) context_.ui.loading->dismiss();
  // Signing a clinic in again ends any session of the clinic that was.
  setLoggedIn(false);
  configureSmallWindow(false);
}

void AccountLoginScreen::submit() {
  // The form is saved and checked before any value is read; a failed rule ends here and no request
  // starts.
  if (!form_->saveAndValidate()) return;
  const QString slug = form_->value(QStringLiteral("tenant_slug")).toString().trimmed();
  const QString token = form_->value(QStringLiteral("tenant_token")).toString().trimmed();
  QPointer<QWidget> self(this);
  // The lambda captures nothing on purpose: captures live in the lambda object, a temporary that
  // is gone after this statement, while parameters are copied into the coroutine frame and survive
  // each suspension.
  spawn([](ScreenContext context, QPointer<QWidget> self, FormKey form, QString slug, QString token) -> QCoro::Task<> {
    // Lives in the coroutine frame, so the pointer passed below stays valid until the awaited
    // validation has ended.
    FormFieldErrors errors(form);
    // The action holds its own copies and signIn() takes its arguments by value, so a call does
    // not use up the captured slug and token.
    auto validation = providers::externalValidation(
        context.ui, &errors, [self, context, slug, token] { return signIn(self, context, slug, token); });
    co_await std::move(validation);
  }(context_, self, form_, slug, token));
}

}  // namespace vx::views
