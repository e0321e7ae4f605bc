/*
 * Drives the first-run set-up over HTTP: it asks for the current step, starts the process and
 * creates the first user. Replies are checked by the presence of their keys, and an absent step
 * gives none instead of an error. A separate check lets callers tell "already completed" from
 * other errors.
 */
#include "data_layer/models/setup_wizard.h"

#include "data_layer/contracts/json_api_model.h"
#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

QCoro::Task<std::optional<SetupStepResponse>> SetupWizard::retrieveSetupStepRequest() {
  const Json reply = co_await get(QStringLiteral("setup/step"), QString());
  const Json* completed = json::member(reply, "setup_completed_at");
  const std::optional<Timestamp> completedAt = completed ? data::JsonApiModel::parseDate(*completed) : std::nullopt;
  // No step name means the set-up has not been started, so the percentage is not required in that
  // case.
  if (!json::member(reply, "setup_step_name")) co_return std::nullopt;
  SetupStepResponse step;
  const std::optional<QString> name = json::optString(reply, "setup_step_name");
  // Once the key is present, a name or percentage that reads as none is a type error, not a
  // default value.
  if (!name) throw JsonTypeError("type error: 'setup_step_name' expected String, got null");
  const std::optional<qint64> percentage = json::optInt(reply, "setup_step_percentage");
  if (!percentage) throw JsonTypeError("type error: 'setup_step_percentage' expected int, got null");
  step.setupStepName = *name;
  step.setupStepPercentage = *percentage;
  step.setupCompletedAt = completedAt;
  co_return step;
}

QCoro::Task<std::optional<QString>> SetupWizard::startSetupWizardProcessRequest() {
  const Json reply = co_await post(QStringLiteral("setup/start"), std::nullopt);
  if (!json::member(reply, "setup_step")) co_return std::nullopt;
  co_return json::optString(reply, "setup_step");
}

QCoro::Task<bool> SetupWizard::createFirstUserRequest(QString username, QString password) {
  Json body = Json::object();
  body["username"] = username.toStdString();
  body["password"] = password.toStdString();
  const Json reply = co_await post(QStringLiteral("setup/create-first-user"), std::move(body));
  // The user's content is not looked at; a reply that is not an object gives false.
  co_return reply.is_object() && reply.contains("user");
}

bool SetupWizard::isSetupAlreadyCompletedError(const std::exception& error) {
  static const QString done = QStringLiteral("Setup already completed");
  // The typed case comes first because the server's text is in the reply body; it returns in every
  // branch, so what() is not consulted for such an error.
  if (const auto* unprocessable = dynamic_cast<const data::UnprocessableContentException*>(&error)) {
    const Json& content = unprocessable->content();
    const auto message = content.is_object() ? content.find("message") : content.end();
    if (!content.is_object() || message == content.end() || !message->is_string()) return false;
    // A substring match with exact case: "Error: Setup already completed." matches, "setup already
    // completed" does not.
    return json::toQString(message->get_ref<const std::string&>()).contains(done);
  }
  return QString::fromUtf8(error.what()).contains(done);
}

}  // namespace vx
