/*
 * Builds the texts of the server layer's errors and strips URLs before they enter one. An error
 * body is checked and its what() text fixed at construction, whereas text() reads the kept body
 * again at each call.
 */
#include "data_layer/exceptions/custom_exception.h"

namespace vx::data {

UnprocessableContentException::UnprocessableContentException(Json content) : content_(std::move(content)) {
  if (!content_.is_object())
    throw JsonTypeError(std::string("type error: error body expected an object, got ") + json::kindName(content_));
  if (auto m = messageText()) setWhat(*m);
  else {
    // text() would throw for a "message" that is not text, so the constructor formats that value
    // itself and the exception can still be built.
    const Json* msg = json::member(content_, "message");
    setWhat(msg ? json::displayText(*msg) : json::displayText(content_));
  }
}

std::optional<QString> UnprocessableContentException::messageText() const {
  const Json* msg = json::member(content_, "message");
  if (!msg || !msg->is_string()) return std::nullopt;
  return json::toQString(msg->get_ref<const std::string&>());
}

QString UnprocessableContentException::text() const {
  if (const Json* msg = json::member(content_, "message")) {
    if (!msg->is_string())
      throw JsonTypeError(std::string("type error: 'message' expected String, got ") + json::kindName(*msg));
    return json::toQString(msg->get_ref<const std::string&>());
  }
  return json::displayText(content_);
}

QUrl withoutQuery(const QUrl& url) {
  return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}

QString withoutQueryText(const QUrl& url) { return withoutQuery(url).toString(QUrl::FullyEncoded); }

// The URL is stripped before it is stored, so neither uri() nor the text can give the query back.
RequestCancelledException::RequestCancelledException(const QUrl& url) : uri_(withoutQuery(url)) { setWhat(text()); }

QString RequestCancelledException::text() const {
  return QStringLiteral("RequestCancelledException: ") + uri_.toString(QUrl::FullyEncoded);
}

}  // namespace vx::data
