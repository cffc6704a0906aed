/*
 * Ties a card to an entity of the menu's engine and moves it along the row. A subclass draws by
 * calling addCardEntity() and then addPicture(), which needs the entity. m_position is the card's
 * target x and changes at once; the entity follows either directly through place() or over time
 * through tweenTo(). Without an entity the scroll methods still update m_position.
 */
#include "menu/ScrollableItem.h"

#include "battle/BattleParams.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "menu/MenuScene.h"
#include "menu/MenuUIFrames.h"
#include "menu/MenuUILayout.h"
#include "menu/ScrollableList.h"
#include "platform/core/Log.h"

ScrollableItem::ScrollableItem(ScrollableList* list) : p_list(list) {
  if (MenuScene* menu = list ? list->p_menuScene : nullptr) {
    p_ee = menu->entityEngine();
    p_se = menu->levelCardSpriteEngine();
    p_fe = menu->fontEngine();
  }
}

float ScrollableItem::rowY() {
  return MenuUILayout::scrollableItemPositionY +
         (BattleParams::IPHONE_ASPECT_RATIO ? MenuUILayout::scrollableItemPositionYPlus : 0.0f);
}

bool ScrollableItem::hasEntity() const {
  // The order matters: p_ee is followed only after isLiveEngine() has accepted it, and the
  // generation tells this card's entity from a later one in the same slot.
  return m_entityId >= 0 && FEntityEngine::isLiveEngine(p_ee) && p_ee->isCurrent(m_entityId, m_entityGeneration);
}

void ScrollableItem::destroy() {
  if (hasEntity()) p_ee->removeEntity(m_entityId);
  m_entityId = -1;
}

int ScrollableItem::addCardEntity(plat::Vector3 position) {
  if (!FEntityEngine::isLiveEngine(p_ee)) {
    plat::Log::warning("ScrollableItem: the menu has no entity engine; the card is not drawn");
    return -1;
  }
  m_entityId = p_ee->addEntity(EntityType::Button, position);
  if (m_entityId < 0) {
    plat::Log::warning("ScrollableItem: the menu's entity engine is full; the card is not drawn");
    return -1;
  }
  m_entityGeneration = p_ee->generationOf(m_entityId);
  return m_entityId;
}

int ScrollableItem::addPicture(int frameId, plat::Vector3 local, float scale) {
  if (!hasEntity() || !p_se) return -1;
  const int sprite = p_ee->createEntitySprite(m_entityId, p_se, local, MenuUIFrames::getFrame(frameId));
  if (sprite < 0) {
    plat::Log::warningF("ScrollableItem: no sprite left for card picture {0}", {frameId});
    return -1;
  }
  p_se->setSpriteScale(sprite, scale);
  p_se->setSpriteOrder(sprite, 1, true);
  return sprite;
}

float ScrollableItem::getItemXPosition() const {
  // During a soft tween this is the x on screen, which differs from m_position until the tween
  // ends.
  return hasEntity() ? p_ee->m_entities[static_cast<size_t>(m_entityId)].position.x : m_position;
}

void ScrollableItem::place() {
  if (!hasEntity()) return;
  p_ee->removeEntityTweens(m_entityId);
  p_ee->setEntityPosition(m_entityId, plat::Vector3{m_position, rowY(), 0});
}

void ScrollableItem::tweenTo(float x) {
  if (!hasEntity()) return;
  p_ee->removeEntityTweens(m_entityId);
  const plat::Vector3 from = p_ee->m_entities[static_cast<size_t>(m_entityId)].position;
  const float time = p_list ? p_list->tweenTime : ScrollableList::kTweenTime;
  const TweenStyle style = p_list ? p_list->tweenStyle : TweenStyle::out_quad;
  p_ee->addEntityTween(m_entityId, TweenProperty::position, style, from, plat::Vector3{x, rowY(), 0}, time, 0);
}

void ScrollableItem::hardScrollBy(float xDelta) {
  // A delta of 0 has an effect too: place() drops a running tween and puts the entity at
  // m_position.
  m_position += xDelta;
  place();
}

void ScrollableItem::softScrollBy(float xDelta) {
  // The target builds on the kept position, not the entity's. From m_position 100, a delta of 50
  // aims at 150 even if an earlier tween has the entity at 80.
  tweenTo(m_position + xDelta);
  m_position += xDelta;
}

void ScrollableItem::hardScrollTo(float position) {
  m_position = position;
  place();
}

void ScrollableItem::softScrollTo(float position) {
  m_position = position;
  tweenTo(position);
}
