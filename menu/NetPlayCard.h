#pragma once
// A card for playing over a network. The game has no network play and no screen makes this card; it is
// kept with the other cards. A release on it does nothing.
#include "menu/ScrollableItem.h"

class NetPlayCard : public ScrollableItem {
 public:
  explicit NetPlayCard(ScrollableList* list);

  void draw() override;
  void tapped() override {}
  void handleTouch(TouchEventType type, bool started, int touchId, const FTouch& touch) override;
  // The picture's size in pixels, not scaled for small screens.
  plat::Vector2 getItemDimensions() const override;
};
