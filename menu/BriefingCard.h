#pragma once
// The carousel's first card: the host's picture. A release on it clears the host's throat (one of three
// "ahem" clips) and opens the host's briefing. It has no time lock.
#include "menu/ScrollableItem.h"

class BriefingCard : public ScrollableItem {
 public:
  // Binds to the list and draws.
  explicit BriefingCard(ScrollableList* list);

  void draw() override;
  void tapped() override {}
  void handleTouch(TouchEventType type, bool started, int touchId, const FTouch& touch) override;
  // The picture's size (507 x 500 on a normal screen, half on a small one).
  plat::Vector2 getItemDimensions() const override;
  // The picture's offset, (13, 0).
  plat::Vector2 getItemLayoutPosition() const override;
};
