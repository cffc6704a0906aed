/*
 * Draws the host's picture as one carousel item and turns a release on it into a sound and a call
 * to the menu scene, which it reaches through the owning list.
 */
#include "menu/BriefingCard.h"

#include "battle/BattleScene.h"
#include "frame/AudioManager.h"
#include "menu/MenuScene.h"
#include "menu/MenuUIFrames.h"
#include "menu/MenuUILayout.h"
#include "menu/ScrollableList.h"
#include "platform/core/Random.h"

// A virtual call made in a constructor stops at this class, so a subclass's own draw would not run
// here.
BriefingCard::BriefingCard(ScrollableList* list) : ScrollableItem(list) { draw(); }

void BriefingCard::draw() {
  if (addCardEntity(MenuUILayout::scrollableItemStartPosition) < 0) return;
  addPicture(MenuUIFrames::BriefingIcon, MenuUILayout::briefingCardPosition, 1);
}

plat::Vector2 BriefingCard::getItemDimensions() const {
  return {MenuUIFrames::getFrameWidthScaled(MenuUIFrames::BriefingIcon),
          MenuUIFrames::getFrameHeightScaled(MenuUIFrames::BriefingIcon)};
}

plat::Vector2 BriefingCard::getItemLayoutPosition() const {
  return {MenuUILayout::briefingCardPosition.x, MenuUILayout::briefingCardPosition.y};
}

void BriefingCard::handleTouch(TouchEventType type, bool started, int touchId, const FTouch& touch) {
  (void)started;
  (void)touchId;
  (void)touch;
  if (type != TouchEventType::release) return;
  const auto& ahem = BattleScene::m_sound_ahem;
  AudioManager::playEffect(ahem[static_cast<size_t>(plat::Random::range(0, static_cast<int>(ahem.size())))], 1);
  // The clip plays even when the card has no list or the list has no menu; just the opening is
  // skipped.
  if (MenuScene* menu = p_list ? p_list->p_menuScene : nullptr) menu->briefingStateSelected();
}
