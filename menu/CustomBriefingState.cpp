/*
 * Builds a timed message screen and takes it down again, with tapAction deciding whether it can be
 * left. MenuScene makes it the current state first and then calls initialize(), which creates the
 * parts and starts the timer that runs arm(). From then on taps, which arrive through
 * handleEvent(), and the back key both lead to closingAction(), which starts the closing tweens
 * and queues the message that makes the menu change state. That change runs exit(), which removes
 * whatever is still there. An id of -1 means the part does not exist.
 */
#include "menu/CustomBriefingState.h"

#include "battle/BattleParams.h"
#include "controls/InvisibleButton.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FFontEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/AndroidBackButton.h"
#include "menu/BriefingStateLayout.h"
#include "menu/MenuScene.h"
#include "menu/MenuUIFrames.h"

namespace {
using L = BriefingStateLayout;
}  // namespace

CustomBriefingState::CustomBriefingState(MenuScene* scene) : p_owner(scene), textSize(BattleParams::SCREENSIZE_MULTIPLIER) {
  menuScene = scene;
  // The arming timer lives as long as the screen: one for the whole run, whatever the visits.
  m_countDownTimer = Timer::create();
}

CustomBriefingState::~CustomBriefingState() {
  AndroidBackButton::pressedEvent.unsubscribeAll(Callback<void()>(this, &CustomBriefingState::backButtonHandling));
  // The timer may still hold a callback to this object, so it must go with it.
  if (Timer* t = m_countDownTimer.get()) t->destroy();
  // The static pointer is shared, so it is cleared only while it still names this screen's own
  // menu.
  if (menuScene == p_owner) menuScene = nullptr;
}

void CustomBriefingState::initialize(CustomBriefingOptions options, std::string_view optionalMessage) {
  MenuScene* scene = menuScene;
  if (!scene) return;
  // Empty until arm() runs, so an early tap or back key finds nothing to call.
  tapAction = nullptr;
  MkEventManager::addEventListener(this, MkEventType::State);
  FEntityEngine* ee = scene->entityEngine();
  m_continueButton = std::make_unique<InvisibleButton>(scene, ee, "continue");
  const Callback<void()> back(this, &CustomBriefingState::backButtonHandling);
  // Removing before adding keeps the handler on the list once, even if initialize() runs again
  // without an exit().
  AndroidBackButton::pressedEvent.unsubscribeAll(back);
  AndroidBackButton::pressedEvent.subscribe(back);

  // The figure rises.
  bossPositionAdjustment = L::bossAdjustment();
  FSpriteEngine* director = scene->directorSpriteEngine();
  if (ee && director) {
    bossSpriteID = ee->addEntity(EntityType::Effect);
    if (bossSpriteID >= 0) {
      // The resting place goes into the sprite's offset, so the entity itself only moves from zero
      // to bossTweenBonus, and closingAction() can play the same path backwards.
      ee->createEntitySprite(bossSpriteID, director, L::bossStartPosition + bossPositionAdjustment,
                             MenuUIFrames::getFrame(MenuUIFrames::AnnouncerBoss));
      bossScaleModifier = L::bossScale();
      ee->setEntityVisualScale(bossSpriteID, bossScaleModifier);
      ee->removeEntityTweens(bossSpriteID);
      ee->addEntityTween(bossSpriteID, TweenProperty::position, TweenStyle::linear, plat::Vector3{}, L::bossTweenBonus,
                         kFigureTime, 0);
    }
  }

  // The message fades in.
  if (options == CustomBriefingOptions::MultiplayerReminder)
    m_message.assign(TEXT_MULTIPLAYER_REMINDER);
  else
    m_message.assign(optionalMessage);
  if (FFontEngine* font = scene->fontEngine()) {
    // The line height belongs to the shared font engine: it is changed for this one string and
    // then put back, or other texts would be laid out with it.
    const float lineHeight = font->m_lineHeight;
    font->m_lineHeight = kLineHeight;
    mainTextID = font->createString(m_message, L::briefingPosition() + L::textAdjustment(),
                                    L::fittedTextSize(*font, m_message, textSize), FAlign::CENTER, FAlign::TOP);
    font->m_lineHeight = lineHeight;
    if (mainTextID >= 0) {
      font->spriteEngine().removeTweens(mainTextID);
      font->spriteEngine().addTweenToSprite(mainTextID, TweenProperty::alpha, TweenStyle::linear, plat::Vector3{},
                                            plat::Vector3{1, 1, 1}, TWEEN_MAIN_IN_DURATION, TWEEN_MAIN_IN_DELAY);
    }
  }

  if (Timer* t = m_countDownTimer.get()) {
    t->resetClear();
    // The message's fade ends at 0.35 + 0.2 = 0.55 s, the same moment this one-shot timer arms the
    // exit.
    t->setTimer(TWEEN_MAIN_IN_TOTAL, Callback<void()>(this, &CustomBriefingState::arm), false);
  }
}

// Relies on bossScaleModifier from initialize() and textPositionAdjustment from arm(). The line
// drops by 0.6 of the figure's drawn height: a scaled frame height of 500 at scale 1 puts it 300
// units lower.
plat::Vector3 CustomBriefingState::exitTextPosition() const {
  const plat::Vector3 base = L::briefingPosition();
  return plat::Vector3{base.x + textPositionAdjustment.x,
                       base.y + textPositionAdjustment.y +
                           MenuUIFrames::getFrameHeightScaled(MenuUIFrames::AnnouncerBoss) * -0.6f * bossScaleModifier,
                       0};
}

void CustomBriefingState::arm() {
  // Set before the font is looked up, so the screen can be left even when the bottom line cannot
  // be drawn.
  tapAction = Callback<void()>(this, &CustomBriefingState::closingAction);
  if (L::isTallScreen()) textPositionAdjustment = L::briefingPositionPlus;
  // Tested second, so the small-screen value wins where both tests hold.
  if (L::isSmallScreen()) textPositionAdjustment = L::briefingPositionPlus2;
  MenuScene* scene = menuScene;
  FFontEngine* font = scene ? scene->fontEngine() : nullptr;
  if (!font) return;
  const float lineHeight = font->m_lineHeight;
  font->m_lineHeight = kLineHeight;
  if (waitTextID >= 0) font->removeStringWithAnchor(waitTextID);
  waitTextID = font->createString(TEXT_EXIT, exitTextPosition(), kExitTextSize, FAlign::CENTER, FAlign::TOP);
  font->m_lineHeight = lineHeight;
}

void CustomBriefingState::handleEvent(int slot) {
  if (MkEventManager::getEvent(slot).m_message != "continue") return;
  if (tapAction) tapAction();
}

void CustomBriefingState::backButtonHandling() {
  // Before arming and once closing has begun tapAction is empty, the comparison fails and the key
  // does nothing.
  if (tapAction == Callback<void()>(this, &CustomBriefingState::closingAction)) tapAction();
}

void CustomBriefingState::closingAction() {
  if (Timer* t = m_countDownTimer.get()) t->resetClear();
  // Cleared first so that a second tap during the closing cannot queue another exit message.
  tapAction = nullptr;
  MenuScene* scene = menuScene;
  FFontEngine* font = scene ? scene->fontEngine() : nullptr;
  if (font && mainTextID >= 0) {
    font->spriteEngine().removeTweens(mainTextID);
    font->spriteEngine().addTweenToSprite(mainTextID, TweenProperty::alpha, TweenStyle::linear, plat::Vector3{1, 1, 1},
                                          plat::Vector3{}, TWEEN_MAIN_OUT_DURATION, TWEEN_MAIN_OUT_DELAY);
    if (waitTextID >= 0) font->removeStringWithAnchor(waitTextID);
    waitTextID = -1;
  }
  FEntityEngine* ee = scene ? scene->entityEngine() : nullptr;
  if (ee && bossSpriteID >= 0 && ee->isAlive(bossSpriteID)) {
    ee->removeEntityTweens(bossSpriteID);
    ee->addEntityTween(bossSpriteID, TweenProperty::position, TweenStyle::linear, L::bossTweenBonus, plat::Vector3{},
                       kFigureTime, kSinkDelay);
  }
  // The figure starts back after 0.1 s and takes 0.12 s, so it arrives at 0.22 s, just as this
  // message is due.
  MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "exitMainMenuState", 0, 0.0f, plat::Vector3{}, kExitDelay);
}

// Also runs from MenuScene::destroy(), which leaves the current state before it drops its engines,
// so they can still be used here.
void CustomBriefingState::exit() {
  // A screen left before it armed never arms.
  if (Timer* t = m_countDownTimer.get()) t->resetClear();
  tapAction = nullptr;
  MenuScene* scene = menuScene;
  FEntityEngine* ee = scene ? scene->entityEngine() : nullptr;
  if (m_continueButton) {
    const int id = m_continueButton->m_entityId;
    if (ee && id >= 0 && ee->isAlive(id)) ee->removeEntity(id);
    // The button object stays until the next initialize() replaces it, so it must not keep the id
    // of a removed entity.
    m_continueButton->m_entityId = -1;
  }
  AndroidBackButton::pressedEvent.unsubscribeAll(Callback<void()>(this, &CustomBriefingState::backButtonHandling));
  if (FFontEngine* font = scene ? scene->fontEngine() : nullptr) {
    for (int* id : {&mainTextID, &waitTextID}) {
      if (*id < 0) continue;
      font->spriteEngine().removeTweens(*id);
      font->removeStringWithAnchor(*id);
    }
  }
  // Reset even without a font engine, so the next visit's arm() does not remove a string by an old
  // id.
  mainTextID = waitTextID = -1;
  if (ee && bossSpriteID >= 0 && ee->isAlive(bossSpriteID)) {
    ee->removeEntityTweens(bossSpriteID);
    ee->removeEntity(bossSpriteID);
  }
  bossSpriteID = -1;
  MkEventManager::removeEventListeners(this);
  // Undoes the "hideTop" sent when the menu opened this screen. During a teardown the menu ignores
  // it, because m_updateLogic is already false.
  if (L::isTallScreen()) MkEventManager::dispatchEvent(MkEventType::Scene, "showTop");
}
