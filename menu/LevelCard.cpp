/*
 * Gives a play style its picture and turns an accepted release into a request to the menu.
 * Construction runs initialize(), which picks the frame, draws and starts the input delay. Touches
 * pass the time checks in handleTouch() before the virtual tapped() is called, so LevelCardRapido
 * changes the action and keeps the checks.
 */
#include "menu/LevelCard.h"

#include "menu/LevelCardLayout.h"
#include "menu/MenuScene.h"
#include "menu/MenuUIFrames.h"
#include "menu/MenuUILayout.h"
#include "menu/ScrollableList.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
constexpr float kDrawY = 40;  // where the entity is made; the list places it at once
}

LevelCard::LevelCard(ScrollableList* list, Modes mode, CardState state) : LevelCard(list, mode, -1, state) {}

LevelCard::LevelCard(ScrollableList* list, Modes mode, int frameId, CardState state) : ScrollableItem(list) {
  initialize(mode, state, frameId);
}

int LevelCard::frameForMode(Modes mode) {
  switch (mode) {
    case Modes::Phantom: return MenuUIFrames::PhantomPlayCard;
    case Modes::FatLady: return MenuUIFrames::FatLadyPlayCard;
    case Modes::RoyalRumble: return MenuUIFrames::BattlePlayCard;
    case Modes::LastManStanding: return MenuUIFrames::LastManStandingCard;
    case Modes::Powerups: return MenuUIFrames::PowerupsCard;
    case Modes::Rapido: return MenuUIFrames::RapidoCard;
    // Original, Tutorial and EMPTY all end here.
    default: return MenuUIFrames::OriginalPlayCard;
  }
}

bool LevelCard::isStyleBuilt(Modes mode) {
  // The play styles whose rounds exist so far; each style adds itself here when its rounds land.
  switch (mode) {
    case Modes::Original:
    case Modes::Phantom:
    case Modes::Rapido:
    case Modes::Tutorial:
    case Modes::RoyalRumble:
    case Modes::LastManStanding:
    case Modes::Powerups:
    case Modes::FatLady:
      return true;
    default:
      return false;
  }
}

void LevelCard::initialize(Modes mode, CardState state, int frameId) {
  gameMode = mode;
  cardState = state;
  // With -1, Rapido gets frame 89; a given frame such as 71 is used whatever the mode.
  atlasFrameID = frameId == -1 ? frameForMode(mode) : frameId;
  if (MenuScene* menu = p_list ? p_list->p_menuScene : nullptr) p_se = menu->levelCardSpriteEngine();
  // Called during construction, so LevelCard's own draw() runs even when a derived class is being
  // made.
  draw();
  m_initializedTime = plat::Time::time();
}

void LevelCard::draw() {
  if (addCardEntity(plat::Vector3{MenuUILayout::scrollableItemStartPosition.x, kDrawY, 0}) < 0) return;
  addPicture(atlasFrameID, LevelCardLayout::backgroundPos, 1);
}

plat::Vector2 LevelCard::getItemDimensions() const {
  // Taken from the frame, not the sprite, so the size is known even if draw() got no entity.
  return {MenuUIFrames::getFrameWidthScaled(atlasFrameID), MenuUIFrames::getFrameHeightScaled(atlasFrameID)};
}

void LevelCard::handleTouch(TouchEventType type, bool started, int touchId, const FTouch& touch) {
  (void)touchId;
  (void)touch;
  if (type != TouchEventType::release) return;
  const double now = plat::Time::time();
  // After a release accepted at 10.0 s, one at 10.2 s is dropped and one at 10.3 s passes.
  if (now - m_lastPressed <= kRepeatLock) return;
  if (now - m_initializedTime <= m_waitBeforeAllowingInput) return;
  // tapped() may end the carousel screen (and this card's entity); the object stays valid.
  if (started) tapped();
  // Set even when started is false, so such a release also begins the lock though nothing was
  // opened.
  m_lastPressed = now;
}

void LevelCard::tapped() {
  if (!isStyleBuilt(gameMode)) {
    plat::Log::infoF("LevelCard: the play style {0} is not built yet; nothing opens", {static_cast<int>(gameMode)});
    return;
  }
  // A card without a list or a menu does nothing.
  if (MenuScene* menu = p_list ? p_list->p_menuScene : nullptr) menu->mutatorStateSelected(gameMode);
}
