#pragma once
// The carousel: a row of card slots 500 units apart that a finger drags, a flick moves by one or two
// cards, and a damped spring centres on the current card whenever no finger is down. A tap on the
// centred card goes to that card. The list is the logic of an entity of the menu's entity engine, so it
// runs once per rendered frame while the carousel screen is current (startLogic to shutdown).
//
// The current index lives in the battle scene object (m_menuPosition), so the menu reopens on the card
// chosen last; every change of the index is written there.
//
// Motion is per rendered frame (the game targets 60 frames per second): the row's velocity is a sum of
// the last frames' movements, halved at the end of every update, so the flick speed is the finger's
// speed in the frames just before the release.
//
// Touches: only the frame's first touch (slot 0) counts, and only the finger whose press the list saw:
// a finger that becomes slot 0 without a press of its own (the second finger, once the first lifts) is
// treated as no touch at all. A touch the system cancels ends a drag like a release outside the card:
// it may flick or snap the row, but it never taps.
#include <array>
#include <memory>

#include "engine2d/FTouchManager.h"
#include "engine2d/FTweener.h"
#include "engine2d/IEntityLogic.h"
#include "platform/core/Math.h"

class MenuScene;
class ScrollableItem;
namespace plat {
class AudioClip;
}

class ScrollableList : public BasicLogic {
 public:
  static constexpr int kMaxItems = 16;
  static constexpr float spacing = 500;       // between neighbouring card slots
  static constexpr float kTweenTime = 0.15f;  // the cards' soft scrolls
  static constexpr float kSpringPull = 0.1f;  // the spring's share of the distance to the rest place
  static constexpr float kSpeedDecay = 0.5f;  // the velocity kept from one frame to the next
  static constexpr float kHitShrink = 0.95f;  // the press's hit rectangle against the card's size
  static constexpr float kSelectVolume = 0.2f;
  static constexpr const char* kSelectSound = "sounds/gui3";

  ScrollableList(MenuScene* scene, int itemCount);
  ~ScrollableList() override;
  ScrollableList(const ScrollableList&) = delete;
  ScrollableList& operator=(const ScrollableList&) = delete;

  // Stores the card in the slot (the caller keeps the card object) and lays it out: card i at
  // x = 500 i + 1000, right of the screen, so the row slides in onto the current card.
  void addItem(int index, ScrollableItem* item);
  // Adds the list's entity to the menu's entity engine (from then on the engine runs update) and
  // selects the index kept in the battle scene, silently.
  void startLogic();
  // Removes every card's entity and empties the slots, then the list's own entity. Safe from inside the
  // list's own update and a card's handler (the card objects stay valid; their owner replaces them).
  void shutdown();

  // Clamps the index to the slots, makes it current and keeps it in the battle scene.
  void selectItemSilently(int index);
  // The same, with the selection click.
  void selectItem(int index);
  // Makes the card nearest to the centre current. No sound.
  void centerNearestItem();
  // -position / spacing, rounded half to even, clamped to the slots.
  int getIndexFromPosition(float position) const;
  // The x of the card in slot 0.
  float getRealPosition() const;
  // Moves every card by the delta at once.
  void scrollBy(float screenXDelta);
  // A finger's move across the screen, in pixels, as the row's UI units on this screen, and back.
  static float unitsFromPixels(float pixels);
  static float pixelsFromUnits(float units);

  int getCurrentItem() const { return m_currentItem; }
  float getPositionFromIndex(int index) const { return -spacing * static_cast<float>(index); }
  // The current card's scaled size with its corner at (-w/2, +h/2): x, y, width, height. (1, 1, 1, 1)
  // for an empty slot.
  plat::Vector4 getCurrentItemRect() const;
  void scrollTo(float position) { (void)position; }
  void hideShowMenuExtraButtons(int index) { (void)index; }

  int itemCount() const { return m_itemCount; }
  bool isRunning() const { return m_entityId >= 0; }
  ScrollableItem* item(int index) const;
  // The finger the list follows, -1 when none.
  int trackedFinger() const { return m_fingerId; }
  const std::shared_ptr<plat::AudioClip>& selectSound() const { return m_selectSound; }

  void update() override;

  float m_maxTapMove = 6;          // UI units the row may move for the touch to stay a tap
  float m_speedMoveMin = 12;       // flick speed (units per frame) above which a release moves one card
  float m_speedTwinMoveMin = 130;  // ... and two cards
  float tweenTime = kTweenTime;
  TweenStyle tweenStyle = TweenStyle::out_quad;

  MenuScene* p_menuScene = nullptr;
  FEntityEngine* p_ee = nullptr;
  int m_itemCount = 0;
  int m_currentItem = 0;
  std::array<ScrollableItem*, kMaxItems> m_items{};
  bool m_tap = true;
  bool m_startedInsideCard = false;
  bool m_startedVerticallyMiddle = false;
  bool m_isInsideCard = false;
  float m_touchStartPosition = 0;
  float m_cumulatedSpeed = 0;

 private:
  void spring();
  void touchBegan(const FTouch& touch);
  void touchMoved(const FTouch& touch);
  void touchEnded(const FTouch& touch, bool cancelled);
  ScrollableItem* currentCard() const { return item(m_currentItem); }

  int m_fingerId = -1;
  std::shared_ptr<plat::AudioClip> m_selectSound;
};
