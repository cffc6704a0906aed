// On the desktop the carousel works with the mouse as with a finger: a drag moves the row with the
// pointer, a quick throw moves it a card (two when faster), a click on the centred card opens it. The
// whole game runs on the desktop app under SDL's offscreen driver.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "menu/MutatorSelectState.h"
#include "tests/battle_lobby/GameDesktopTest.h"
#include "tests/menu_carousel/CarouselDesktop.h"

namespace {

using namespace carouseldesk;
using CarouselMouseDesktopTest = lobbydesk::GameDesktopTest;

TEST_F(CarouselMouseDesktopTest, DragThrowAndClickLikeAFinger) {
  lobbydesk::Driver d{app(), kW, kH};
  ASSERT_TRUE(startToCarousel(d, services_));
  Mouse mouse{d};

  // A drag: the row follows the pointer (0.8 units per pixel) and springs back to the card on release.
  settleOn(d, 3);
  ASSERT_NEAR(list().getRealPosition(), -1500.0f, 0.5f);
  mouse.down(700, 400);
  mouse.to(650, 400);
  mouse.to(600, 400);
  EXPECT_NEAR(list().getRealPosition(), -1500.0f - 100 * 0.8f, 0.01f);
  d.frames(20);
  mouse.up(600, 400);
  d.frames(150);
  EXPECT_EQ(list().getCurrentItem(), 3);
  EXPECT_NEAR(list().getRealPosition(), -1500.0f, 0.5f);

  struct Throw {
    int px;  // pointer movement in the one frame before the release
    int to;
  };
  for (const Throw t : {Throw{-100, 4}, Throw{-400, 5}, Throw{100, 2}, Throw{400, 1}}) {
    SCOPED_TRACE("throw " + std::to_string(t.px));
    settleOn(d, 3);
    const int x = t.px < 0 ? 800 : 200;
    mouse.down(x, 400);
    mouse.to(x + t.px, 400);
    mouse.up(x + t.px, 400);
    d.frames(150);
    EXPECT_EQ(list().getCurrentItem(), t.to);
    EXPECT_NEAR(list().getRealPosition(), -500.0f * static_cast<float>(t.to), 0.5f);
  }

  // A click on the centred Original card opens the costume screen.
  settleOn(d, 1);
  mouse.down(kW / 2, kH / 2);
  mouse.up(kW / 2, kH / 2);
  d.frames(2);
  MenuScene& menu = *BattleScene::m_menuScene;
  ASSERT_EQ(menu.uiStateMachine().getCurrentState(), static_cast<IState*>(menu.mutatorSelect()));
  EXPECT_EQ(menu.mutatorSelect()->gameModeSelected, Modes::Original);
}

}  // namespace
