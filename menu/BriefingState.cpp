/*
 * Plays a run of text slides beside a figure and its banner, driven by "continue" events. enter
 * builds the picture and shows the first slide; handleEvent then passes each "continue" to
 * onContinue, which either swaps in the next slide or starts the closing animation and posts a
 * delayed scene event. A negative id means that nothing is held, which lets exit clean up at
 * whatever point the screen is left. Each enter needs an exit before the next one, because enter
 * takes new entities without removing earlier ones.
 */
#include "menu/BriefingState.h"

#include "actors/SoundBites.h"
#include "battle/BattleParams.h"
#include "controls/InvisibleButton.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FFontEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "menu/BriefingStateLayout.h"
#include "menu/ContinueButton.h"
#include "menu/MenuScene.h"
#include "menu/MenuUIFrames.h"

namespace {
using L = BriefingStateLayout;
}  // namespace

// The UI factor is copied once, here, so it must have its final value before this object is built.
BriefingState::BriefingState(MenuScene* scene) : p_scene(scene), textSize(BattleParams::SCREENSIZE_MULTIPLIER) {}

BriefingState::~BriefingState() {
  // The back key's event holds a callback to the button, so that goes before the unique_ptr
  // deletes the button.
  ContinueButton::release(m_continueButton.get());
}

void BriefingState::enter(IStatedObject* owner) {
  (void)owner;
  SoundBites::playAudio(SpeechID::Welcome);
  MkEventManager::addEventListener(this, MkEventType::State);
  briefing = TextStrings::briefingSlides[static_cast<size_t>(currentSlideIndex)];

  FEntityEngine* ee = p_scene->entityEngine();
  FSpriteEngine* director = p_scene->directorSpriteEngine();
  if (ee && director) {
    bossId = ee->addEntity(EntityType::Effect);
    banderoll1 = ee->addEntity(EntityType::Effect);
    bossPositionAdjustment = L::bossAdjustment();
    if (bossId >= 0) {
      // The sprite hangs far below its entity, and the tween moves the entity alone. On a normal
      // 4:3 screen the scale puts the sprite at -716 * 0.95 = -680.2, and the rise of 635 brings
      // it to -45.2.
      bossSprite = ee->createEntitySprite(bossId, director, L::bossStartPosition + bossPositionAdjustment,
                                          MenuUIFrames::getFrame(MenuUIFrames::AnnouncerBoss));
      ee->setEntityVisualScale(bossId, L::bossScale());
      if (bossSprite >= 0) director->setSpriteOrder(bossSprite, -100, true);
      ee->removeEntityTweens(bossId);
      ee->addEntityTween(bossId, TweenProperty::position, TweenStyle::linear, plat::Vector3{}, L::bossTweenBonus,
                         kRiseTime, 0);
    }
    if (banderoll1 >= 0) {
      banderoll1Sprite =
          ee->createEntitySprite(banderoll1, director, L::banderollPositionAdd + L::bossStartPosition + bossPositionAdjustment,
                                 MenuUIFrames::getFrame(MenuUIFrames::BanderollTitleWelcome));
      ee->setEntityVisualScale(banderoll1, L::bossScale());
      if (banderoll1Sprite >= 0) director->setSpriteOrder(banderoll1Sprite, 100, true);
      ee->addEntityTween(banderoll1, TweenProperty::position, TweenStyle::linear, L::banderollPositionAdd,
                         L::bossTweenBonus + L::banderollPositionAdd + L::banderollExtra(), kRiseTime, 0);
    }
  }
  showSlideText();
  disableHelper = true;
  ++currentSlideIndex;
  MkEventManager::dispatchEvent(MkEventType::Scene, "hideTopMenu");

  ContinueButton::make(m_continueButton, p_scene, ee);
}

void BriefingState::handleEvent(int slot) {
  if (MkEventManager::getEvent(slot).m_message == "continue") onContinue();
}

void BriefingState::onContinue() {
  if (!disableHelper) return;
  FEntityEngine* ee = p_scene->entityEngine();
  // The counter already names the next slide. With two slides maxSlideIndex is 1: enter leaves the
  // counter at 1, the first tap shows slide 1 and leaves 2, and the second tap closes.
  if (maxSlideIndex >= currentSlideIndex) {
    // The next slide, under the second banner.
    removeSlideText();
    removeEntity(banderoll1);
    banderoll1Sprite = -1;
    briefing = TextStrings::briefingSlides[static_cast<size_t>(currentSlideIndex)];
    showSlideText();
    bringInSecondBanner();
    ++currentSlideIndex;
    return;
  }
  // The closing tap: later taps are ignored until the menu has switched screens.
  disableHelper = false;
  // At 0 the test above would let a tap show a slide again; the cleared disableHelper is what
  // stops that during the exit delay.
  currentSlideIndex = 0;
  FFontEngine* font = p_scene->fontEngine();
  if (font && briefingId >= 0) {
    // The closing tap may come before the fade-in has run; left in place, that tween would work
    // against the fade-out.
    font->spriteEngine().removeTweens(briefingId);
    font->spriteEngine().addTweenToSprite(briefingId, TweenProperty::alpha, TweenStyle::linear, plat::Vector3{1, 1, 1},
                                          plat::Vector3{}, kTextFadeOutTime, 0);
  }
  if (ee && ee->isAlive(bossId)) {
    ee->removeEntityTweens(bossId);
    ee->addEntityTween(bossId, TweenProperty::position, TweenStyle::linear, L::bossTweenBonus, plat::Vector3{},
                       kRiseTime, kSinkDelay);
  }
  // Still present only if no slide change came before the closing, since a change has already
  // removed it.
  removeEntity(banderoll1);
  banderoll1Sprite = -1;
  if (ee && ee->isAlive(banderoll2)) {
    ee->removeEntityTweens(banderoll2);
    ee->addEntityTween(banderoll2, TweenProperty::position, TweenStyle::linear,
                       L::bossTweenBonus + L::banderollPositionAdd + L::banderollExtra(), L::banderollPositionAdd,
                       kRiseTime, kSinkDelay);
  }
  MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "exitMainMenuState", 0, 0.0f, plat::Vector3{}, kExitDelay);
  if (L::isTallScreen()) MkEventManager::dispatchEvent(MkEventType::Scene, "showTop");
}

void BriefingState::showSlideText() {
  FFontEngine* font = p_scene->fontEngine();
  if (!font) return;
  const float lineHeight = font->m_lineHeight;
  // The line height belongs to the font, not to the string. It is set before fittedTextSize
  // measures, so that the fit matches the layout, and put back before the failure return. A text
  // 480 wide with room for 400, and short enough, gets 0.96 * 400 / 480 = 0.8 of textSize.
  font->m_lineHeight = kLineHeight;
  briefingId = font->createString(briefing, L::briefingPosition() + L::textAdjustment(),
                                  L::fittedTextSize(*font, briefing, textSize), FAlign::CENTER, FAlign::TOP);
  font->m_lineHeight = lineHeight;
  if (briefingId < 0) return;
  // The delay outlasts the 0.16 s rise, so on opening the text appears once the figure is in
  // place, and is full at 0.85 s.
  font->spriteEngine().addTweenToSprite(briefingId, TweenProperty::alpha, TweenStyle::linear, plat::Vector3{},
                                        plat::Vector3{1, 1, 1}, kTextFadeInTime, kTextFadeInDelay);
}

void BriefingState::removeSlideText() {
  FFontEngine* font = p_scene->fontEngine();
  if (font && briefingId >= 0) {
    font->spriteEngine().removeTweens(briefingId);
    font->removeStringWithAnchor(briefingId);
  }
  briefingId = -1;
}

// The banner ends where the first one did, but in 0.01 s, as the figure is already up. It relies
// on the bossPositionAdjustment that enter stored.
void BriefingState::bringInSecondBanner() {
  FEntityEngine* ee = p_scene->entityEngine();
  FSpriteEngine* director = p_scene->directorSpriteEngine();
  if (!ee || !director) return;
  removeEntity(banderoll2);  // never two
  banderoll2 = ee->addEntity(EntityType::Effect);
  if (banderoll2 < 0) return;
  banderoll2Sprite =
      ee->createEntitySprite(banderoll2, director, L::banderollPositionAdd + L::bossStartPosition + bossPositionAdjustment,
                             MenuUIFrames::getFrame(MenuUIFrames::BanderollTitleNewPerformance));
  if (banderoll2Sprite >= 0) director->setSpriteOrder(banderoll2Sprite, 100, true);
  ee->removeEntityTweens(banderoll2);
  ee->addEntityTween(banderoll2, TweenProperty::position, TweenStyle::linear, L::banderollPositionAdd,
                     L::bossTweenBonus + L::banderollPositionAdd + L::banderollExtra(), kSecondBannerTime, 0);
  ee->setEntityVisualScale(banderoll2, L::bossScale());
}

// The id is cleared in every case, even without an engine or when the entity has already died, so
// a repeated call does nothing.
void BriefingState::removeEntity(int& id) {
  FEntityEngine* ee = p_scene->entityEngine();
  if (ee && id >= 0 && ee->isAlive(id)) {
    ee->removeEntityTweens(id);
    ee->removeEntity(id);
  }
  id = -1;
}

void BriefingState::exit() {
  ContinueButton::remove(m_continueButton.get(), p_scene->entityEngine());
  removeSlideText();
  removeEntity(bossId);
  removeEntity(banderoll1);
  removeEntity(banderoll2);
  bossSprite = banderoll1Sprite = banderoll2Sprite = -1;
  disableHelper = false;
  MkEventManager::removeEventListeners(this);
  // The screen can be left midway. Left alone while the last slide shows, the counter would be one
  // past the end, and the next enter indexes the slides with it unchecked.
  currentSlideIndex = 0;
}
