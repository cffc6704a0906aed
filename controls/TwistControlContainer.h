#pragma once
// The lobby's twist panel: a strip that slides in from the right edge of the screen once a player has
// joined, carrying the three twist toggles (computer players, speed, bull tenors). The lobby makes one on
// entering, activates and deactivates it as players join and leave, tweens it out when the game starts
// and destroys it when it leaves. The twist flags in BattleScene::m_activeTwists outlive the panel; a new
// panel starts from their values.
#include <memory>

#include "controls/TwistToggle.h"
#include "frame/InPlace.h"
#include "platform/core/Math.h"

class FEntityEngine;
class FSpriteEngine;
class IScene;

class TwistControlContainer {
 public:
  static constexpr float containerTweenTime = 0.3f;
  static constexpr float kToggleTweenInDelay = 0.3f;
  static constexpr float kHideOffset = 300;  // past the right edge, times the layout factor

  TwistControlContainer(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine);
  ~TwistControlContainer();
  TwistControlContainer(const TwistControlContainer&) = delete;
  TwistControlContainer& operator=(const TwistControlContainer&) = delete;

  // Pops in each toggle not yet activated and slides the strip in when the panel is not yet active.
  void activate();
  // Shrinks each activated toggle and slides the strip out when the panel is active.
  void deactivate();
  // When active: shrinks the toggles and slides the strip out; the flags stay.
  void tweenOut();
  // Pops the toggles in and slides the strip in; the flags stay.
  void tweenIn();
  // Destroys the toggles and the strip; a second call does nothing.
  void destroy();
  // Flips the robots toggle as a tap would; nothing after destroy().
  void forceToggleRobots();

  // The strip's show and hide positions for the current screen and frame table.
  static void computeContainerPositions();

  InPlace<TwistToggle> robotToggle;  // built in place: the lobby makes the strip at every visit
  InPlace<TwistToggle> speedToggle;
  InPlace<TwistToggle> bullToggle;
  bool isContainerActive = false;
  int containerBackgroundEntityID = -1;
  float containerTweenOutDelay = 0;

  static inline plat::Vector3 containerBGShowPosition{};
  static inline plat::Vector3 containerBGHidePosition{};

 private:
  void slideIn();
  void slideOut();
  bool hasStrip() const;
  template <class F>
  void forEachToggle(F f) {
    for (TwistToggle* t : {robotToggle.get(), speedToggle.get(), bullToggle.get()})
      if (t) f(*t);
  }

  FEntityEngine* p_entityEngine = nullptr;
  int m_stripGeneration = 0;
};
