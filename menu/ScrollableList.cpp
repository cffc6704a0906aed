/*
 * Moves the row of cards every frame and turns the first touch into drags, flicks and taps.
 * startLogic() gives the list its own entity and restores the remembered card; update() then
 * springs the row towards m_currentItem or hands the touch to touchBegan(), touchMoved() or
 * touchEnded(). Slot 0's x stands for the whole row's position in the spring and nearest-card
 * sums. m_cumulatedSpeed is shared by drag, release and spring, so a flick's speed carries over
 * into the settling.
 */
#include "menu/ScrollableList.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "engine2d/FEntityEngine.h"
#include "frame/AudioManager.h"
#include "frame/RvDeviceInfo.h"
#include "menu/MenuScene.h"
#include "menu/MenuUILayout.h"
#include "menu/ScrollableItem.h"
#include "platform/core/Audio.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace {

// The screen in pixels.
float screenW() { return static_cast<float>(plat::Screen::width()); }
float screenH() { return static_cast<float>(plat::Screen::height()); }

// The band a drag may start in: the whole width, from 2.5 % to 77.5 % of the height from the bottom
// (the logo and the top buttons above it do not drag the row).
bool insideBand(int touchId) {
  const float w = screenW(), h = screenH();
  // The rectangle is given as centre and size: 0.4 h plus or minus half of 0.75 h runs from 0.025
  // h to 0.775 h.
  return FTouchManager::isTouchInside(touchId, plat::Vector2{w / 2, 0.4f * h}, plat::Vector2{w, 0.75f * h});
}

}  // namespace

ScrollableList::ScrollableList(MenuScene* scene, int itemCount)
    : BasicLogic(scene), p_menuScene(scene), m_itemCount(std::clamp(itemCount, 1, kMaxItems)) {
  if (itemCount < 1 || itemCount > kMaxItems)
    plat::Log::warningF("ScrollableList: {0} slots asked for; the list has {1}", {itemCount, m_itemCount});
}

ScrollableList::~ScrollableList() {
  // The cards belong to whoever made them; only the list's own entity goes here (the base detaches).
  if (m_entityId >= 0 && FEntityEngine::isLiveEngine(p_entityEngine) && p_entityEngine->isAlive(m_entityId))
    p_entityEngine->removeEntity(m_entityId);
  m_entityId = -1;
}

ScrollableItem* ScrollableList::item(int index) const {
  return index >= 0 && index < m_itemCount ? m_items[static_cast<size_t>(index)] : nullptr;
}

void ScrollableList::addItem(int index, ScrollableItem* item) {
  if (index < 0 || index >= m_itemCount) {
    plat::Log::warningF("ScrollableList: slot {0} does not exist (the list has {1}); the card is not added",
                        {index, m_itemCount});
    return;
  }
  m_items[static_cast<size_t>(index)] = item;
  // The move is relative: a card at m_position 0 lands on its slot, while adding the same card
  // again would shift it further.
  if (item) item->hardScrollBy(spacing * static_cast<float>(index) + MenuUILayout::scrollableItemStartPosition.x);
}

void ScrollableList::startLogic() {
  p_ee = p_menuScene ? p_menuScene->entityEngine() : nullptr;
  if (!p_ee) {
    plat::Log::warning("ScrollableList: the menu has no entity engine; the carousel does not run");
    return;
  }
  // The list already runs, so a repeated call keeps its entity, touch state and selection.
  if (m_entityId >= 0 && FEntityEngine::isLiveEngine(p_entityEngine) && p_entityEngine->isAlive(m_entityId)) return;
  const int id = p_ee->addEntity(EntityType::Button);
  if (id < 0) {
    plat::Log::warning("ScrollableList: no room in the menu's entity engine; the carousel does not run");
    return;
  }
  p_ee->initEntityLogic(id, this);
  if (!item(0)) plat::Log::warning("ScrollableList: slot 0 holds no card; the row has no place to spring to");
  if (!m_selectSound) m_selectSound = plat::Resources::load<plat::AudioClip>(kSelectSound);
  m_cumulatedSpeed = 0;
  m_tap = true;
  m_startedInsideCard = m_startedVerticallyMiddle = m_isInsideCard = false;
  m_fingerId = -1;
  BattleScene* game = p_menuScene->game();
  // Restores the card chosen last time without the selection sound; with no game it starts at card
  // 0.
  selectItemSilently(game ? game->m_menuPosition : 0);
}

void ScrollableList::shutdown() {
  for (int i = 0; i < m_itemCount; ++i) {
    ScrollableItem*& card = m_items[static_cast<size_t>(i)];
    if (card) card->destroy();
    // The card object stays with its maker. Clearing the slot makes item() return null, so later
    // scrolls skip it.
    card = nullptr;
  }
  if (m_entityId >= 0 && FEntityEngine::isLiveEngine(p_entityEngine) && p_entityEngine->isAlive(m_entityId))
    p_entityEngine->removeEntity(m_entityId);
  m_entityId = -1;
  m_fingerId = -1;
}

void ScrollableList::selectItemSilently(int index) {
  // Requests past the ends land on the end cards: a two-card flick from card 1 asks for -1 and
  // selects 0. The result is also stored in the game, where startLogic() reads it back.
  m_currentItem = std::clamp(index, 0, m_itemCount - 1);
  if (BattleScene* game = p_menuScene ? p_menuScene->game() : nullptr) game->m_menuPosition = m_currentItem;
}

void ScrollableList::selectItem(int index) {
  selectItemSilently(index);
  if (m_selectSound)
    AudioManager::playEffect(m_selectSound, kSelectVolume);
  else
    plat::Log::warningF("ScrollableList: no \"{0}\" clip; the selection is silent", {kSelectSound});
}

void ScrollableList::centerNearestItem() { selectItemSilently(getIndexFromPosition(getRealPosition())); }

int ScrollableList::getIndexFromPosition(float position) const {
  // Card i is centred when slot 0 stands at -i * spacing. A row at -1.4 spacings gives 1; -1.5 and
  // -2.5 both give 2. Clamping comes before the cast, so a far overshoot cannot leave the int
  // range.
  const float slots = std::nearbyint(-position / spacing);  // the default rounding: half to even
  return static_cast<int>(std::clamp(slots, 0.0f, static_cast<float>(m_itemCount - 1)));
}

float ScrollableList::getRealPosition() const {
  const ScrollableItem* first = item(0);
  return first ? first->getItemXPosition() : 0.0f;
}

void ScrollableList::scrollBy(float screenXDelta) {
  for (int i = 0; i < m_itemCount; ++i)
    if (ScrollableItem* card = m_items[static_cast<size_t>(i)]) card->hardScrollBy(screenXDelta);
}

plat::Vector4 ScrollableList::getCurrentItemRect() const {
  const ScrollableItem* card = currentCard();
  if (!card) return plat::Vector4{1, 1, 1, 1};
  const plat::Vector2 d = card->getItemDimensions();
  // Left, top, width and height around the centre: a 200 x 100 card gives -100, 50, 200, 100.
  return plat::Vector4{-d.x / 2, d.y / 2, d.x, d.y};
}

// ----------------------------------------------------------------------------------------------------
// the frame

void ScrollableList::spring() {
  // The distance still to go feeds the speed, not the position. With card 2 selected and the row
  // at -1.5 spacings, the gap is -0.5 spacings, so the row is pulled left. update() scales the
  // speed by kSpeedDecay afterwards.
  m_cumulatedSpeed += (-spacing * static_cast<float>(m_currentItem) - getRealPosition()) * kSpringPull;
  scrollBy(m_cumulatedSpeed);
}

void ScrollableList::update() {
  if (FTouchManager::m_touchAmount <= 0) {
    m_fingerId = -1;
    spring();
  } else {
    // Copied: a card's handler may end the screen, and the touch list is the manager's.
    const FTouch touch = FTouchManager::m_touches[0];
    // Tested before the finger id, because a new finger cannot match m_fingerId until touchBegan()
    // has stored it.
    if (touch.phase == plat::TouchPhase::Began) {
      touchBegan(touch);
    } else if (touch.fingerId != m_fingerId) {
      // A finger the list never saw pressing (the second one, now first in the list): no touch.
      spring();
    } else if (touch.phase == plat::TouchPhase::Moved) {
      touchMoved(touch);
    } else if (touch.phase == plat::TouchPhase::Ended || touch.phase == plat::TouchPhase::Canceled) {
      touchEnded(touch, touch.phase == plat::TouchPhase::Canceled);
    }
  }
  // The list's own fields only from here on: the screen may have been left inside a handler.
  m_cumulatedSpeed *= kSpeedDecay;
}

void ScrollableList::touchBegan(const FTouch& touch) {
  m_fingerId = touch.fingerId;
  m_cumulatedSpeed = 0;
  scrollBy(0);  // stops any card tween where it is
  // Read after scrollBy(0), which can itself move a tweening card; otherwise that jump would count
  // as finger movement in the tap test.
  m_touchStartPosition = getRealPosition();
  m_tap = true;
  m_isInsideCard = false;

  const float w = screenW(), h = screenH();
  m_startedInsideCard = false;
  if (ScrollableItem* card = currentCard()) {
    plat::Vector2 size = card->getItemDimensions() * kHitShrink;
    if (w != 1024) size = size * RvDeviceInfo::screenScaleFactor;
    const plat::Vector2 centre = plat::Vector2{w / 2, h / 2} + card->getItemLayoutPosition();
    // The 0 is the touch's place in the manager's list, not its finger id; update() has taken the
    // same first touch.
    if (FTouchManager::isTouchInside(0, centre, size)) {
      m_startedInsideCard = true;
      card->handleTouch(TouchEventType::press, true, touch.fingerId, touch);
    }
  }
  m_startedVerticallyMiddle = insideBand(0);
}

void ScrollableList::touchMoved(const FTouch& touch) {
  // A touch that began outside the band neither drags the row nor sends rolls, and touchEnded()
  // will not take it for a tap.
  if (!m_startedVerticallyMiddle) return;
  const float w = screenW(), h = screenH();
  const float d = unitsFromPixels(touch.deltaPosition.x);
  scrollBy(d);
  // Once cleared, the flag stays so until the touch ends: dragging away and back to the start is
  // no tap.
  if (std::fabs(getRealPosition() - m_touchStartPosition) > m_maxTapMove) m_tap = false;
  // Sums up the drag for the flick test in touchEnded(). As update() scales the sum each frame, a
  // kSpeedDecay below 1 makes the latest movement count most.
  m_cumulatedSpeed += d;

  if (!m_startedInsideCard) return;
  ScrollableItem* card = currentCard();
  if (!card) return;
  plat::Vector2 size = card->getItemDimensions();
  if (w > 1024)
    size = size * RvDeviceInfo::screenScaleFactor;
  else if (w < 1024)
    size = size * RvDeviceInfo::screenInverseScaleFactor;
  const bool inside = FTouchManager::isTouchInside(0, plat::Vector2{w / 2, h / 2}, size);
  // touchBegan() leaves m_isInsideCard false even for a press on the card, so the first move
  // inside sends a roll-in. After that only a crossing of the edge sends an event.
  if (m_isInsideCard && !inside) {
    m_isInsideCard = false;
    card->handleTouch(TouchEventType::rollOut, true, touch.fingerId, touch);
  } else if (!m_isInsideCard && inside) {
    m_isInsideCard = true;
    card->handleTouch(TouchEventType::rollIn, true, touch.fingerId, touch);
  }
}

float ScrollableList::unitsFromPixels(float pixels) {
  // pixelsFromUnits() is the exact reverse and must change with it. At 0.5 world pixels per pixel
  // and a scale factor of 2, 40 pixels on a screen wider than 1024 become 20, then 10 units; back
  // again, 10 gives 20, then 40.
  const float d = pixels * RvDeviceInfo::screenPixelInWorldPixels;
  return screenW() > 1024 ? d / RvDeviceInfo::screenScaleFactor : d;
}

float ScrollableList::pixelsFromUnits(float units) {
  const float px = units / RvDeviceInfo::screenPixelInWorldPixels;
  return screenW() > 1024 ? px * RvDeviceInfo::screenScaleFactor : px;
}

void ScrollableList::touchEnded(const FTouch& touch, bool cancelled) {
  m_fingerId = -1;
  // Taken into a local because the fields it reads are reset below, before the card is called.
  const bool tap = !cancelled && m_startedInsideCard && m_startedVerticallyMiddle && m_tap;
  // Reset before the card hears the release: its handler may leave the screen (and re-enter it).
  m_tap = true;
  m_startedInsideCard = false;
  if (tap) {
    if (ScrollableItem* card = currentCard()) card->handleTouch(TouchEventType::release, true, touch.fingerId, touch);
    // Nothing follows the handler here, since it may have left the screen.
    return;
  }
  const float v = m_cumulatedSpeed;
  // A positive speed means the row moves right, towards lower indices. From card 3, a flick above
  // m_speedTwinMoveMin selects card 1, and a leftward one beyond only the lower limit selects card
  // 4. A speed within the limits settles silently on the nearest card. A cancelled touch goes
  // through the same choice.
  if (v > m_speedMoveMin)
    selectItem(m_currentItem - (v > m_speedTwinMoveMin ? 2 : 1));
  else if (v < -m_speedMoveMin)
    selectItem(m_currentItem + (v < -m_speedTwinMoveMin ? 2 : 1));
  else
    centerNearestItem();
}
