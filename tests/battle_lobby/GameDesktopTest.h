#pragma once
// A desktop test of the whole game: the desktop app opened offscreen at 1024 x 768, the battle's loading
// on the quick test assets, a temporary services folder, and every static of the game reset before and
// after. Drive it with lobbydesk::Driver d{app(), kW, kH}.
#include <gtest/gtest.h>

#include "battle/BattleLoadState.h"
#include "platform/services/Services.h"
#include "tests/battle_hub/HubSupport.h"
#include "tests/platform_desktop/DesktopFixture.h"

namespace lobbydesk {

class GameDesktopTest : public desktoptest::DesktopTest {
 protected:
  static constexpr int kW = 1024, kH = 768;

  void SetUp() override {
    hub::resetAll();
    openApp(kW, kH);
    BattleLoadState::setAssetSource(&quick_);
  }
  void TearDown() override {
    desktoptest::DesktopTest::TearDown();
    services_.shutdown();
    hub::resetAll();
  }
  hub::QuickAssets quick_;
  plat::Services services_;
};

}  // namespace lobbydesk
