// A stand-in outage: the reference lists fail with ConnectionFailedException, the container's
// observer is told which ones, and refreshing exactly those reloads them once the service is back.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <memory>
#include <vector>

#include "data_layer/exceptions/network_exception.h"
#include "list_provider_test.h"
#include "providers/meridian_pattern_provider.h"
#include "providers/meridians_provider.h"
#include "providers/point_informations_provider.h"
#include "providers/treatment_protocols_provider.h"

using namespace vx::test;
using vx::Json;
namespace providers = vx::providers;
namespace state = vx::state;

namespace {

// Keeps the providers whose build failed because the service could not be reached.
class ConnectionFailures final : public state::ProviderObserver {
public:
  void providerDidFail(const state::ProviderBase& provider, const std::exception_ptr& error, const QString&,
                       state::ProviderContainer&) override {
    try {
      std::rethrow_exception(state::unwrapProviderError(error));
    } catch (const vx::data::ConnectionFailedException&) {
      failed.push_back(provider.clone());
    } catch (...) {}
  }
  QStringList names() const {
    QStringList out;
    for (const auto& p : failed) out << p->text();
    out.sort();
    return out;
  }
  std::vector<std::shared_ptr<const state::ProviderBase>> failed;
};

class ConnectionOutage : public ListProviderTest {
protected:
  void SetUp() override {
    ListProviderTest::SetUp();
    // Retries follow at once: the outage lasts for every attempt.
    vx::data::TransportSettings settings = vx::data::HttpTransport::settings();
    settings.firstRetryGap = settings.secondRetryGap = std::chrono::milliseconds(0);
    vx::data::HttpTransport::setSettings(settings);
    failures = std::make_shared<ConnectionFailures>();
    container =
        std::make_unique<state::ProviderContainer>(std::vector<std::shared_ptr<state::ProviderObserver>>{failures});
  }
  template <class P>
  bool failedToConnect(const P& provider) {
    const auto call = settleTask(container->future(provider), wallClock());
    return as<vx::data::ConnectionFailedException>(state::unwrapProviderError(call.error)) != nullptr;
  }
  std::shared_ptr<ConnectionFailures> failures;
};

}  // namespace

TEST_F(ConnectionOutage, TheObserverListsTheBuildsThatCouldNotConnectAndRefreshingThemReloads) {
  defineReferenceRelations();
  const std::string landlord = "api/landlord";
  standin->put(landlord, "meridians", Json{{"name", "LU"}});
  standin->put(landlord, "treatment-protocols", Json{{"condition", "Headache"}});
  standin->put(landlord, "point-information", Json{{"point_name", "LU 9"}});
  standin->put(landlord, "meridian-patterns", Json::object());
  // The patterns load before the outage and are not touched by it.
  ASSERT_EQ(next(providers::meridianPatternProvider).size(), 1);

  const int port = standin->port();
  // The client lets go of its kept-alive connections first, so the stand-in stops at once.
  vx::data::HttpTransport::resetConnections();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  standin->stop();
  EXPECT_TRUE(failedToConnect(providers::meridiansProvider));
  EXPECT_TRUE(failedToConnect(providers::treatmentProtocolsProvider));
  EXPECT_TRUE(failedToConnect(providers::pointInformationsProvider));
  EXPECT_EQ(failures->names(),
            (QStringList{"meridiansProvider", "pointInformationsProvider", "treatmentProtocolsProvider"}));

  ASSERT_EQ(standin->start(port), port);
  standin->clearRequests();
  for (const auto& provider : failures->failed) container->refresh(*provider);
  EXPECT_EQ(next(providers::meridiansProvider)->resources.front().name, "LU");
  EXPECT_EQ(next(providers::treatmentProtocolsProvider).front()->condition, "Headache");
  EXPECT_EQ(next(providers::pointInformationsProvider).front()->pointName, "LU 9");
  EXPECT_EQ(standin->requestCount(), 3u);  // one each; the patterns kept their list
}
