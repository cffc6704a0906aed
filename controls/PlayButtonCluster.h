#pragma once
// The big round button in the middle of the battle screens: the lobby's start, the pause screen's
// resume, the continue between acts and the replay (or tutorial completed) at the game's end. Three
// stacked round pictures (background, image, edge) on the splash sprite engine with one or two lines of
// text set round a circle on the basic font engine; layers and text turn every frame, it pops in and
// out with scale tweens, and a completed tap makes it leave and posts "play" on State and Level at once
// (at the end of the tutorial "end" on State, Level and Scene 0.2 s later).
//
// Built hidden (visual scale 0, touch circle 0); show() makes it visible and touchable, hide() hidden
// and untouchable again. It holds no bus registration; the owner ends it by removing its entity, which
// takes the layers and the text with it.
#include <array>
#include <string_view>

#include "engine2d/FFrame.h"
#include "engine2d/IEntityLogic.h"
#include "platform/core/Math.h"

class FEntityEngine;
class FSpriteEngine;

enum class PlayButtonClusterType : int {
  BattleModePause = 0,
  BattleModeStart = 1,
  BattleModeRound2 = 2,
  BattleModeRound3 = 3,
  BattleModeTag = 4,
  BattleModeGameEnd = 5,
};

class PlayButtonCluster : public BasicLogic {
 public:
  static constexpr float kTouchRadius = 230;
  static constexpr float kTextSize = 1.3f;
  static constexpr float kTextRadius = 195;
  // The leaving resume button spins faster every frame; no layer turns more than this per frame.
  static constexpr float kMaxTurnPerFrame = 60;

  // The three layers' frame ids (of Frames) for a cluster; all -1 for an act number without art.
  struct Art {
    int edge = -1;
    int image = -1;
    int background = -1;
  };
  // One text line: its text, start angle, mirrors and alignment; text empty for none.
  struct Line {
    std::string_view text;
    float startAngle = 0;
    int mirrors = 0;
    FAlign align = FAlign::CENTER;
  };

  // `spriteEngine` is not used: the layers go on BattleScene::p_splashSE, the text on the basic font.
  PlayButtonCluster(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine,
                    PlayButtonClusterType type, int round);

  void update() override;
  // Does nothing: the owner removes the entity.
  void destroy() override {}
  void handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) override;

  void show();
  void hide();
  // The leave animation; visibility and touch circle stay.
  void exit();
  void tapped();

  // Fixed answers of an older lobby.
  int getGuestCount() const { return 3; }
  std::array<bool, 3> getGuestAvailability() const { return {true, true, false}; }
  std::array<float, 4> getTwistAvailability() const { return {1, 0.4f, 0, 0}; }

  // The art and the two lines for a type and act in the current mode (first matching row).
  static Art artFor(PlayButtonClusterType type, int round);
  static Line mainLineFor(PlayButtonClusterType type);
  static Line infoLineFor(PlayButtonClusterType type);

  bool hasEntity() const;

  int background = -1;
  int image = -1;
  int edge = -1;
  plat::Vector3 background_rotate{0, 0, -0.2f};
  plat::Vector3 m_startC_rotate{0, 0, -0.5f};
  float m_string_rotate = -0.5f;
  bool m_isVisible = false;
  int m_mainAnchor = -1;
  int m_infoAnchor = -1;
  float scaleMultiplier = 0.9f;
  PlayButtonClusterType m_buttonType = PlayButtonClusterType::BattleModeStart;
  int round = -1;
  bool m_exiting = false;
  int m_entityGeneration = 0;

 private:
  void build();
};
