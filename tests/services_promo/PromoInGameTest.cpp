// The cross-promotion in a headless game: the start-up packages its templates, and nothing of it runs or
// goes over the network unless the ad manager's setting brings the ad manager, which loads it.
#include <gtest/gtest.h>

#include "platform/core/Resources.h"
#include "platform/services/Services.h"
#include "services/CrossPromoVideoPlayer.h"
#include "services/RemoteConfigStuff.h"
#include "tests/frame_road/RoadSupport.h"

namespace {

TEST(PromoInTheGame, TheTemplatesArePackagedAndNothingRunsByDefault) {
  plat::Services services;
  road::GameRun run(road::config(), &services);
  ASSERT_TRUE(run.reachBattle());
  run.driver.runSeconds(1);
  services.poll();
  EXPECT_TRUE(plat::Resources::load<plat::Template>("QuilloCrossPromo"));
  EXPECT_TRUE(plat::Resources::load<plat::Template>("PromoVideoRoot"));
  EXPECT_FALSE(plat::SceneObject::find("QuilloCrossPromo").alive());
  EXPECT_FALSE(RemoteConfigStuff::fetchStarted());
  EXPECT_TRUE(RemoteConfigStuff::configAddressSetting.empty());
  EXPECT_EQ(services.web().running(), 0);
  EXPECT_EQ(CrossPromoVideoPlayer::instance(), nullptr);
}

}  // namespace
