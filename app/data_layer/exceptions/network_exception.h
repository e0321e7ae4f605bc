#pragma once

#include "data_layer/exceptions/custom_exception.h"

namespace vx::data {

// Transport and HTTP failures.
class NetworkException : public CustomException {
public:
  using CustomException::CustomException;
};

// The cloud service could not be reached (time-out, socket, TLS or HTTP client error).
class ConnectionFailedException : public NetworkException {
public:
  static QString defaultMessage() {
    return QStringLiteral("Couldn't reach the Veltrix servers. Please check your internet connection and try again.");
  }
  explicit ConnectionFailedException(QString message = defaultMessage())
      : NetworkException(std::move(message), QString()) {}
};

// A save (POST, PATCH, PUT) that went out and got no answer: the connection ended or the reply
// did not come in time after the request was sent, so the service may have stored it.
class UnconfirmedSaveException : public ConnectionFailedException {
public:
  static QString defaultMessage() {
    return QStringLiteral(
        "Couldn't confirm the save: the connection to the Veltrix servers ended before they answered, so it may "
        "have been stored. Please check your internet connection and try again.");
  }
  UnconfirmedSaveException() : ConnectionFailedException(defaultMessage()) {}
};

// HTTP 400; the message is the reply body.
class BadRequestException : public NetworkException {
public:
  explicit BadRequestException(QString body) : NetworkException(std::move(body), QStringLiteral("Invalid Request: ")) {}
};

// Any status no other class covers.
class FetchDataException : public NetworkException {
public:
  explicit FetchDataException(QString message)
      : NetworkException(std::move(message), QStringLiteral("Error During Communication: ")) {}
  static FetchDataException forStatus(int status, const QString& body) {
    return FetchDataException(QStringLiteral("Error occurred while Communication with Server with StatusCode : ") +
                              QString::number(status) + QStringLiteral(". Trace: ") + body);
  }
};

}  // namespace vx::data
