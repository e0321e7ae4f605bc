/*
 * Checks the registry that hands out the platform services: one service of each kind, listed in
 * the order of registration. The first test fills an empty registry by hand, the second takes the
 * ready-made one of fakes.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "platform/fakes/fake_platform_services.h"

using namespace vx::platform;

TEST(PlatformServices, RegistersEachKindOnceAndKeepsTheOrder) {
  PlatformServices services;
  EXPECT_EQ(services.audioPlayback(), nullptr);
  services.registerWindowManager(std::make_unique<fakes::FakeWindowManager>());
  services.registerAudioPlayback(std::make_unique<fakes::FakeAudioPlayback>());
  EXPECT_EQ(services.registrationOrder(), (QStringList{"window_manager", "audio_playback"}));
  EXPECT_NE(services.audioPlayback(), nullptr);
  // A second service of a kind and a null one are refused with different exceptions, and neither
  // leaves a trace: the order still has two entries.
  EXPECT_THROW(services.registerAudioPlayback(std::make_unique<fakes::FakeAudioPlayback>()), std::logic_error);
  EXPECT_THROW(services.registerCamera(nullptr), std::invalid_argument);
  EXPECT_EQ(services.registrationOrder().size(), 2);
}

TEST(PlatformServices, FakeRegistryHoldsEveryService) {
  auto services = fakes::makeFakePlatformServices();
  EXPECT_EQ(services->registrationOrder().size(), 19);
  // The fake paths are real folders on disk, and two different ones.
  EXPECT_TRUE(QFileInfo(services->pathProvider()->applicationSupportPath()).isDir());
  EXPECT_NE(services->pathProvider()->applicationSupportPath(), services->pathProvider()->temporaryPath());
}
