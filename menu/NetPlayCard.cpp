/*
 * Draws the network card's picture at half scale on an entity at the origin and passes a release
 * on to tapped(), ignoring other touch types; without an entity no picture is added.
 */
#include "menu/NetPlayCard.h"

#include "menu/MenuUIFrames.h"

NetPlayCard::NetPlayCard(ScrollableList* list) : ScrollableItem(list) { draw(); }

void NetPlayCard::draw() {
  if (addCardEntity(plat::Vector3{}) < 0) return;
  addPicture(MenuUIFrames::NetPlayPicture, plat::Vector3{}, 0.5f);
}

plat::Vector2 NetPlayCard::getItemDimensions() const {
  const FFrame f = MenuUIFrames::getFrame(MenuUIFrames::NetPlayPicture);
  return {static_cast<float>(f.width), static_cast<float>(f.height)};
}

void NetPlayCard::handleTouch(TouchEventType type, bool started, int touchId, const FTouch& touch) {
  (void)started;
  (void)touchId;
  (void)touch;
  if (type == TouchEventType::release) tapped();
}
