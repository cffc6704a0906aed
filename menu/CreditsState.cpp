/*
 * Shows a page of separately placed strings that fade in together, and fades them out again on a
 * closing "continue". pageLines gives the texts and offsets, buildPage turns them into font
 * strings whose ids sit in creditsID, and removePage empties those slots. The closing tap just
 * starts the fade and posts a delayed scene event; the strings themselves stay until exit.
 */
#include "menu/CreditsState.h"

#include "battle/BattleParams.h"
#include "controls/InvisibleButton.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FFontEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/TextStrings.h"
#include "menu/ContinueButton.h"
#include "menu/MenuScene.h"

// buildPage reads every slot before writing it, so the slots must start out as empty.
CreditsState::CreditsState(MenuScene* scene) : p_scene(scene) { creditsID.fill(-1); }

CreditsState::~CreditsState() {
  ContinueButton::release(m_continueButton.get());
}

// The first number is the slot in creditsID. Each of 0 to 11 is used once; a repeated one would
// make buildPage remove the string it had just created.
std::array<CreditsState::Line, CreditsState::kStrings> CreditsState::pageLines() const {
  using T = TextStrings;
  // Two columns: the right one under x 340 (producer, concept, pictures), the left one under x 0
  // (programming near the top, sound further down), what made each indented by 30; the closing line
  // along the bottom.
  return {{
      {0, T::creditsHeading, {0, 20, 0}, headingSize},
      {9, T::creditsTitleProducer, {340, 10, 0}, titleSize},
      {10, T::creditsNamesProducer, {370, -20, 0}, nameSize},
      {1, T::creditsTitleConcept, {340, -75, 0}, titleSize},
      {2, T::creditsNamesConcept, {370, -105, 0}, nameSize},
      {3, T::creditsTitleDesign, {340, -160, 0}, titleSize},
      {4, T::creditsNamesDesign, {370, -190, 0}, nameSize},
      {5, T::creditsTitleMusic, {0, -415, 0}, titleSize},
      {6, T::creditsNamesMusic, {30, -445, 0}, nameSize},
      {7, T::creditsTitleProgramming, {0, -50, 0}, titleSize},
      {8, T::creditsNamesProgramming, {30, -80, 0}, nameSize},
      {11, T::smallPrint, {92, -538, 0}, smallPrintSize},
  }};
}

plat::Vector3 CreditsState::pageOrigin() {
  plat::Vector3 origin = CreditsStateLayout::headingPosition;
  // Added before the scaling, so the correction shrinks with the page on a small screen.
  if (BattleParams::IPHONE_ASPECT_RATIO) origin += CreditsStateLayout::headingPositionPlus;
  return origin * BattleParams::SCREENSIZE_MULTIPLIER;
}

void CreditsState::enter(IStatedObject* owner) {
  (void)owner;
  // A closing leaves this true and exit does not clear it, so without this line a reopened page
  // would ignore its taps.
  m_isClosing = false;
  MkEventManager::addEventListener(this, MkEventType::State);
  ContinueButton::make(m_continueButton, p_scene, p_scene->entityEngine());
  buildPage();
  ++currentSlideIndex;
  MkEventManager::dispatchEvent(MkEventType::Scene, "hideTopMenu");
}

void CreditsState::buildPage() {
  FFontEngine* font = p_scene->fontEngine();
  if (!font) return;
  const float lineHeight = font->m_lineHeight;
  // Applies to these strings alone: the font's own line height is put back once they are created.
  font->m_lineHeight = kLineHeight;
  const plat::Vector3 origin = pageOrigin();
  const float m = BattleParams::SCREENSIZE_MULTIPLIER;
  for (const Line& l : pageLines()) {
    int& id = creditsID[static_cast<size_t>(l.slot)];
    if (id >= 0) font->removeStringWithAnchor(id);
    // Offsets scale with the UI factor: at 0.5, {370, -20} lands 185 right of the origin and 10
    // below it.
    id = font->createString(l.text, origin + l.offset * m, l.size, FAlign::LEFT, FAlign::TOP);
  }
  font->m_lineHeight = lineHeight;
  // Every string fades in at the same moment.
  for (int id : creditsID) {
    if (id < 0) continue;
    font->spriteEngine().removeTweens(id);
    font->spriteEngine().addTweenToSprite(id, TweenProperty::alpha, TweenStyle::linear, plat::Vector3{},
                                          plat::Vector3{1, 1, 1}, kFadeInTime, kFadeInDelay);
  }
}

void CreditsState::removePage() {
  FFontEngine* font = p_scene->fontEngine();
  for (int& id : creditsID) {
    if (font && id >= 0) {
      font->spriteEngine().removeTweens(id);
      font->removeStringWithAnchor(id);
    }
    // Forgotten even when there is no font, so no later call uses a stale id.
    id = -1;
  }
}

void CreditsState::handleEvent(int slot) {
  if (MkEventManager::getEvent(slot).m_message != "continue") return;
  // One closing per opening: a tap while the page fades out would otherwise build it again and send a
  // second "exitMainMenuState".
  if (m_isClosing) return;
  // enter has already raised the counter to 1, so a maxSlideIndex of 0 makes the first tap the
  // closing one. A higher one would build the same page again for each further step.
  if (maxSlideIndex >= currentSlideIndex) {
    removePage();
    buildPage();
    ++currentSlideIndex;
    return;
  }
  m_isClosing = true;
  currentSlideIndex = 0;
  if (FFontEngine* font = p_scene->fontEngine()) {
    for (int id : creditsID) {
      if (id < 0) continue;
      // Drops a fade-in that may still be waiting or running, which would otherwise work against
      // the fade-out.
      font->spriteEngine().removeTweens(id);
      font->spriteEngine().addTweenToSprite(id, TweenProperty::alpha, TweenStyle::linear, plat::Vector3{1, 1, 1},
                                            plat::Vector3{}, kFadeOutTime, 0);
    }
  }
  MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "exitMainMenuState", 0, 0.0f, plat::Vector3{}, kExitDelay);
  if (BattleParams::IPHONE_ASPECT_RATIO) MkEventManager::dispatchEvent(MkEventType::Scene, "showTop");
}

void CreditsState::exit() {
  ContinueButton::remove(m_continueButton.get(), p_scene->entityEngine());
  removePage();
  MkEventManager::removeEventListeners(this);
  // Needed when the page is left without a closing tap, as the next enter counts on from this
  // value.
  currentSlideIndex = 0;
  MkEventManager::dispatchEvent(MkEventType::Scene, "showTopMenu");
}
