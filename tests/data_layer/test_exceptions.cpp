/*
 * Builds the data layer's exceptions directly, without any request, and checks what callers rely
 * on: the text, the place in the class tree and the handling of odd reply bodies. Handlers choose
 * by base class, so a changed parent sends a failure to another handler even when its text stays
 * the same.
 */
#include <gtest/gtest.h>

#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/exceptions/model_exception.h"
#include "data_layer/exceptions/network_exception.h"

using namespace vx::data;
using vx::Json;

TEST(Exceptions, TextsAreThoseTheUserAndTheLogsSee) {
  struct Case {
    // A std::string, because the exceptions in the table are temporaries and the pointer from
    // what() would not outlive them.
    std::string text;
    const char* expected;
  };
  // With a "message" in the body that text stands alone; without one the body is printed, keys
  // unquoted. The cancelled request shows its URL without the query, which here holds a patient's
  // name.
  const Case cases[] = {
      {BadRequestException(R"({"error":"x"})").what(), R"(Invalid Request: {"error":"x"})"},
      {ConnectionFailedException().what(),
       "Couldn't reach the Veltrix servers. Please check your internet connection and try again."},
      {FetchDataException::forStatus(404, "nope").what(),
       "Error During Communication: Error occurred while Communication with Server with StatusCode : 404. Trace: nope"},
      {ModelIdentifierException().what(),
       "Model doesnt have a valid identifier: identifier doesnt seem to be defined on this model."},
      {ParamException::invalidInclude({"unknown", "other"}).what(),
       "Invalid parameter: Invalid include parameters: {unknown, other}"},
      {UnauthorisedException(Json::parse(R"({"message": "Unauthenticated."})")).what(), "Unauthenticated."},
      {UnauthorisedException(Json::parse(R"({"errors": []})")).what(), "{errors: []}"},
      {RequestCancelledException(QUrl("https://x.test/api/v1/patients?filter[name]=Ada")).what(),
       "RequestCancelledException: https://x.test/api/v1/patients"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
  EXPECT_TRUE(ConnectionFailedException().prefix().isEmpty());
}

TEST(Exceptions, TheTreeLetsHandlersTellFailuresApart) {
  // An ended session is caught by handlers of either base, so a handler meant for it alone must
  // come before both.
  const SessionEndedException ended(Json::object());
  EXPECT_NE(dynamic_cast<const UnauthorisedException*>(&ended), nullptr);
  EXPECT_NE(dynamic_cast<const UnprocessableContentException*>(&ended), nullptr);
  const ConnectionFailedException failed;
  EXPECT_NE(dynamic_cast<const NetworkException*>(&failed), nullptr);
  static_assert(!std::is_base_of_v<UnauthorisedException, InvalidTenantException>);
  static_assert(std::is_base_of_v<UnprocessableContentException, InvalidTenantException>);
}

TEST(Exceptions, AMessageThatIsNotTextIsATypeErrorOfTheTextForm) {
  // Construction accepts any object; the message is checked when the text is asked for. A body
  // that is a list already fails in the constructor.
  const UnprocessableContentException e(Json::parse(R"({"message": {"a": 1}})"));
  EXPECT_THROW(e.text(), vx::JsonTypeError);
  EXPECT_THROW(UnprocessableContentException(Json::parse("[1]")), vx::JsonTypeError);
}
