#pragma once

// The exceptions of the server layer. Every one derives from ServerLayerError, whose text()
// is the form shown to users and written to logs (what() gives the same text as UTF-8).
//
//   CustomException (message, prefix; text = prefix + message)
//     NetworkException: ConnectionFailedException, BadRequestException, FetchDataException
//     ModelException: ModelIdentifierException, ParamException, TenantSlugException
//   UnprocessableContentException (decoded error body; HTTP 422)
//     UnauthorisedException (401, 403)
//       SessionEndedException (the session was lost and the user has been logged out)
//     InvalidTenantException (403 with "valid_tenant" false)
//     InternalServerException (500)
//   RequestCancelledException (URL of the cancelled request)

#include <QString>
#include <QUrl>
#include <exception>
#include <string>

#include "utils/json.h"

namespace vx::data {

class ServerLayerError : public std::exception {
public:
  virtual QString text() const = 0;
  const char* what() const noexcept override { return what_.c_str(); }

protected:
  // Each concrete class calls this once its fields are set.
  void setWhat(const QString& text) { what_ = text.toStdString(); }

private:
  std::string what_;
};

class CustomException : public ServerLayerError {
public:
  CustomException(QString message, QString prefix) : message_(std::move(message)), prefix_(std::move(prefix)) {
    setWhat(text());
  }
  const QString& message() const { return message_; }
  const QString& prefix() const { return prefix_; }
  QString text() const override { return prefix_ + message_; }

private:
  QString message_;
  QString prefix_;
};

class UnprocessableContentException : public ServerLayerError {
public:
  // `content` is the decoded error body (a JSON object).
  explicit UnprocessableContentException(Json content);
  const Json& content() const { return content_; }
  // The body's "message" when it has one (JsonTypeError when that is not text), otherwise the
  // whole body as {key: value, ...}.
  QString text() const override;
  // The "message" member when it is text, else nullopt.
  std::optional<QString> messageText() const;

private:
  Json content_;
};

class UnauthorisedException : public UnprocessableContentException {
public:
  using UnprocessableContentException::UnprocessableContentException;
};

// The cloud service said the session is gone; the user has already been logged out. Error
// handlers treat it silently: the log-out screen has told the user.
class SessionEndedException : public UnauthorisedException {
public:
  using UnauthorisedException::UnauthorisedException;
};

class InvalidTenantException : public UnprocessableContentException {
public:
  using UnprocessableContentException::UnprocessableContentException;
};

class InternalServerException : public UnprocessableContentException {
public:
  using UnprocessableContentException::UnprocessableContentException;
};

class RequestCancelledException : public ServerLayerError {
public:
  // Only the URL's scheme, host and path are kept: queries may hold patient names.
  explicit RequestCancelledException(const QUrl& url);
  const QUrl& uri() const { return uri_; }
  QString text() const override;

private:
  QUrl uri_;
};

// The URL without its query, fragment and user info, for error texts and logs.
QUrl withoutQuery(const QUrl& url);
QString withoutQueryText(const QUrl& url);

}  // namespace vx::data
