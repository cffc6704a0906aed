#pragma once
// One card of the carousel: an entity of the menu's entity engine with its picture on the level-card
// sprite engine. The list moves the cards (hard scrolls, every frame while dragging or springing) and
// routes the frame's first touch to the current card; the card's entity has no touch area of its own.
//
// A card object outlives its entity: the list's shutdown removes the entity (destroy) but the object
// stays valid until whoever made it replaces it, because a card's own release can end the carousel
// screen while its handler is still running.
#include "engine2d/FEntityTypes.h"
#include "engine2d/FTouchManager.h"
#include "platform/core/Math.h"

class FEntityEngine;
class FFontEngine;
class FSpriteEngine;
class ScrollableList;

class ScrollableItem {
 public:
  explicit ScrollableItem(ScrollableList* list);
  virtual ~ScrollableItem() = default;
  ScrollableItem(const ScrollableItem&) = delete;
  ScrollableItem& operator=(const ScrollableItem&) = delete;

  // Removes the card's entity (nothing when it has none, or when its slot holds a newer entity).
  virtual void destroy();
  // Creates the card's entity and sprites.
  virtual void draw() = 0;
  virtual void tapped() = 0;
  // The list's touch routing: press, release, roll-in and roll-out of the frame's first touch.
  virtual void handleTouch(TouchEventType type, bool started, int touchId, const FTouch& touch) = 0;
  // The card's hit size in UI units.
  virtual plat::Vector2 getItemDimensions() const { return {1, 1}; }
  // The x of the card's entity (its kept x while it has no entity).
  virtual float getItemXPosition() const;
  // Offset of the hit rectangle from the screen's centre.
  virtual plat::Vector2 getItemLayoutPosition() const { return {}; }
  // Moves the card by xDelta at once (tweens dropped).
  virtual void hardScrollBy(float xDelta);
  // Moves the card by xDelta with the list's soft tween.
  virtual void softScrollBy(float xDelta);
  virtual void hardScrollTo(float position);
  virtual void softScrollTo(float position);

  // The row's y: the layout's, raised on tall screens.
  static float rowY();
  bool hasEntity() const;

  float m_position = 0;
  int m_entityId = -1;
  int m_entityGeneration = 0;
  FEntityEngine* p_ee = nullptr;
  FSpriteEngine* p_se = nullptr;
  FFontEngine* p_fe = nullptr;
  ScrollableList* p_list = nullptr;

 protected:
  // Adds the card's Button entity at `position` and remembers its generation; -1 when the engine is full.
  int addCardEntity(plat::Vector3 position);
  // The picture: a sprite of `frameId` on the level-card engine at `local`, draw order 1, scale `scale`.
  int addPicture(int frameId, plat::Vector3 local, float scale);

 private:
  void place();
  void tweenTo(float x);
};
