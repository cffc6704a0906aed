// No part of the picture is left to the window's clear colour: not on the camera's way from the menu
// into the lobby (which starts high above the stage with a wide view), not from any place the camera
// takes in play, on the widest and the narrowest screens the game accepts. Drawn by the desktop renderer
// under SDL's offscreen driver.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/CameraLogic.h"
#include "platform/core/Camera.h"
#include "tests/battle_lobby/GameDesktopTest.h"
#include "tests/battle_lobby/LobbyDesktop.h"

namespace {

using BS = BattleScene;

class LobbyViewDesktopTest : public lobbydesk::GameDesktopTest {
 protected:
  void SetUp() override {}  // opened per screen below
  void open(int w, int h) {
    hub::resetAll();
    openApp(w, h);
    BattleLoadState::setAssetSource(&quick_);
    app().keepLastFrame(true);
  }
  void close() {
    desktoptest::DesktopTest::TearDown();
    services_.shutdown();
    hub::resetAll();
  }
  // The pixels of the last frame that show the main camera's clear colour, bare.
  int bare() {
    const plat::Camera* cam = plat::Camera::main();
    if (!cam) return -1;
    const plat::Color c = cam->backgroundColor;
    const int r = static_cast<int>(std::lround(c.r * 255)), g = static_cast<int>(std::lround(c.g * 255)),
              b = static_cast<int>(std::lround(c.b * 255));
    int w = 0, h = 0, n = 0;
    const std::vector<uint8_t>& px = app().lastFrame(w, h);
    for (size_t i = 0; i + 3 < px.size(); i += 4)
      if (std::abs(px[i] - r) <= 1 && std::abs(px[i + 1] - g) <= 1 && std::abs(px[i + 2] - b) <= 1) {
        if (n++ == 0) where = {static_cast<float>(i / 4 % static_cast<size_t>(w)), static_cast<float>(i / 4 / static_cast<size_t>(w))};
      }
    return n;
  }
  plat::Vector2 where;  // the first bare pixel, from the top left
};

TEST_F(LobbyViewDesktopTest, NoBareClearColourFromAnyPlaceTheCameraTakes) {
  struct Screen {
    int w, h;
  };
  // 16:9, then the widest (4:1) and the narrowest (1:2) the command line lets through.
  for (const Screen s : {Screen{640, 360}, Screen{960, 240}, Screen{320, 640}}) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    open(s.w, s.h);
    lobbydesk::Driver d{app(), s.w, s.h};
    ASSERT_TRUE(d.startToMenu(services_));
    d.seconds(0.5);
    BS::m_menuScene->levelSelected(Modes::Original);
    // The way in, a look every tenth of a second until the lobby's corners have come in.
    for (int i = 0; i < 50; ++i) {
      d.frames(6);
      EXPECT_EQ(bare(), 0) << "at " << (i + 1) * 0.1 << " s into the lobby's zoom, first at pixel (" << where.x << ", "
                           << where.y << ")";
    }
    ASSERT_TRUE(d.enterLobby(false));
    // The places of play, held still: the lobby's, the acts', the game end's and a blast zoom's over the
    // stage's edge, each with the widest view it is given.
    BS::m_paused = true;
    plat::Camera* cam = plat::Camera::main();
    ASSERT_NE(cam, nullptr);
    const plat::Vector3 places[] = {CameraLogic::setupStartPosition, CameraLogic::setupEndPosition,
                                    CameraLogic::gamePlayCenterPosition, CameraLogic::gameEndStartPosition,
                                    plat::Vector3{4.5f, CameraLogic::blastZoomHeight, 0}};
    for (const plat::Vector3 p : places) {
      cam->transform().setPosition(p);
      cam->fieldOfView = CameraLogic::setupFieldOfView;
      d.frames(2);
      EXPECT_EQ(bare(), 0) << "from (" << p.x << ", " << p.y << ", " << p.z << "), first at pixel (" << where.x << ", "
                           << where.y << ")";
    }
    BS::m_paused = false;
    close();
  }
}

}  // namespace
