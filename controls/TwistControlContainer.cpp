/*
 * Builds and animates the strip and its three toggles. The toggles are entities of their own at
 * fixed places: they grow and shrink where they stand while only the strip slides, and delays keep
 * the two movements in sequence. activate() and deactivate() also change the flags that decide
 * whether taps count, whereas tweenIn() and tweenOut() leave those flags alone. destroy() also
 * runs from the destructor.
 */
#include "controls/TwistControlContainer.h"

#include <algorithm>

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "controls/WidgetSupport.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/RvDeviceInfo.h"
#include "menu/MenuUIFrames.h"
#include "platform/core/Log.h"

using plat::Vector3;

namespace {

bool twistOn(TwistType type) { return BattleScene::m_activeTwists[static_cast<size_t>(twistSlot(type))]; }

}  // namespace

void TwistControlContainer::computeContainerPositions() {
  const float W = RvDeviceInfo::screenWidthUIScaled;
  const float ws = MenuUIFrames::getFrameWidthScaled(MenuUIFrames::ToggleControlContainer);
  // For W 1000, ws 200 and a layout factor of 1, the strip rests at x 400, half its width short of
  // W / 2, and hides at x 1300.
  containerBGShowPosition = Vector3{W / 2 - ws / 2, 0, 0};
  containerBGHidePosition = Vector3{W + BattleParams::SCREENSIZE_MULTIPLIER * kHideOffset, 0, 0};
}

TwistControlContainer::TwistControlContainer(IScene* scene, FEntityEngine* entityEngine, FSpriteEngine* spriteEngine)
    : p_entityEngine(entityEngine) {
  const FFrame lit = MenuUIFrames::getFrame(MenuUIFrames::ToggleActiveBackground);
  robotToggle.emplace(scene, entityEngine, spriteEngine, TwistType::AI,
                                              MenuUIFrames::getFrame(MenuUIFrames::RobotToggleIcon), lit, "aitwist",
                                              "noaitwist", twistOn(TwistType::AI));
  speedToggle.emplace(scene, entityEngine, spriteEngine, TwistType::FAST,
                                              MenuUIFrames::getFrame(MenuUIFrames::SpeedToggleIcon), lit, "fasttwist",
                                              "slowtwist", twistOn(TwistType::FAST));
  bullToggle.emplace(scene, entityEngine, spriteEngine, TwistType::BULL_ENABLED,
                                             MenuUIFrames::getFrame(MenuUIFrames::BullToggleIcon), lit, "enableBulls",
                                             "disableBulls", twistOn(TwistType::BULL_ENABLED));
  const float W = RvDeviceInfo::screenWidthUIScaled;
  const float w = MenuUIFrames::getFrameWidthScaled(MenuUIFrames::SpeedToggleIcon);
  // The speed icon's width serves all three, spacing them 0.9 of it apart: with W 1000 and w 100
  // they stand at x 440, 350 and 260.
  robotToggle->moveTo(Vector3{W / 2 - 0.6f * w, 0, 0});
  speedToggle->moveTo(Vector3{W / 2 - 1.5f * w, 0, 0});
  bullToggle->moveTo(Vector3{W / 2 - 2.4f * w, 0, 0});
  containerTweenOutDelay = 0;
  // The toggles wait out the strip's slide before they pop in; on the way out the strip waits for
  // the longest toggle shrink.
  forEachToggle([this](TwistToggle& t) {
    t.tweenInDelay = kToggleTweenInDelay;
    containerTweenOutDelay = std::max(containerTweenOutDelay, t.tweenSpeedHideShow);
  });

  computeContainerPositions();
  // The strip is created at its hide position, so the positions must be computed first. If no
  // entity is free, the toggles still work and the slides do nothing.
  const int id = entityEngine ? entityEngine->addEntity(EntityType::CheckButton, containerBGHidePosition) : -1;
  if (id < 0) {
    plat::Log::warning("TwistControlContainer: no room in the entity engine; the panel has no strip");
    return;
  }
  containerBackgroundEntityID = id;
  m_stripGeneration = entityEngine->generationOf(id);
  if (spriteEngine) {
    const int sprite = entityEngine->createEntitySprite(id, spriteEngine, Vector3{0, 0, 0},
                                                        MenuUIFrames::getFrame(MenuUIFrames::ToggleControlContainer));
    if (sprite >= 0) {
      spriteEngine->setSpriteOrder(sprite, 0, false);
      spriteEngine->setSpriteScale(sprite, RvDeviceInfo::uiScale);
    }
  }
}

TwistControlContainer::~TwistControlContainer() { destroy(); }

bool TwistControlContainer::hasStrip() const {
  return widget::owns(p_entityEngine, containerBackgroundEntityID, m_stripGeneration);
}

void TwistControlContainer::slideIn() {
  computeContainerPositions();
  if (!hasStrip()) return;
  // Drops a slide-out that may still be waiting for its delay and would otherwise take the strip
  // away again.
  p_entityEngine->removeEntityTweens(containerBackgroundEntityID);
  p_entityEngine->addEntityTween(containerBackgroundEntityID, TweenProperty::position, TweenStyle::linear,
                                 containerBGHidePosition, containerBGShowPosition, containerTweenTime, 0);
}

void TwistControlContainer::slideOut() {
  computeContainerPositions();
  if (!hasStrip()) return;
  p_entityEngine->removeEntityTweens(containerBackgroundEntityID);
  p_entityEngine->addEntityTween(containerBackgroundEntityID, TweenProperty::position, TweenStyle::linear,
                                 containerBGShowPosition, containerBGHidePosition, containerTweenTime,
                                 containerTweenOutDelay);
}

void TwistControlContainer::activate() {
  // The flags are tested first and set last, so a repeated call finds them set and restarts no
  // animation.
  forEachToggle([](TwistToggle& t) {
    if (!t.activated) t.showUIControl();
  });
  if (!isContainerActive) slideIn();
  isContainerActive = true;
  forEachToggle([](TwistToggle& t) { t.activated = true; });
}

void TwistControlContainer::deactivate() {
  forEachToggle([](TwistToggle& t) {
    if (t.activated) t.tweenOut();
  });
  if (isContainerActive) slideOut();
  isContainerActive = false;
  forEachToggle([](TwistToggle& t) { t.activated = false; });
}

void TwistControlContainer::tweenOut() {
  // isContainerActive and the toggles' activated keep their values, so activate() has no effect
  // after this; tweenIn() brings the panel back.
  if (!isContainerActive) return;
  forEachToggle([](TwistToggle& t) { t.tweenOut(); });
  slideOut();
}

void TwistControlContainer::tweenIn() {
  // Leaves each toggle's activated as it is, so a toggle shown while that is false still ignores
  // taps.
  forEachToggle([](TwistToggle& t) { t.showUIControl(); });
  slideIn();
}

void TwistControlContainer::destroy() {
  // Each toggle removes its entity before reset() ends the object, because the entity was created
  // with a pointer to the toggle as its logic.
  forEachToggle([](TwistToggle& t) { t.destroy(); });
  robotToggle.reset();
  speedToggle.reset();
  bullToggle.reset();
  if (hasStrip()) p_entityEngine->removeEntity(containerBackgroundEntityID, m_stripGeneration);
  containerBackgroundEntityID = -1;
}

void TwistControlContainer::forceToggleRobots() {
  // Does not ask whether the toggle is activated, but its press delay still applies.
  if (robotToggle) robotToggle->toggleButton();
}
