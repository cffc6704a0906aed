#pragma once
// A card advertising other games: a release shows the ad manager's "more apps" advert, then the card
// stays locked for 0.4 s so a quick second tap does not ask again. No screen makes this card.
#include "menu/ScrollableItem.h"
#include "frame/Timer.h"
#include "platform/core/Object.h"


class MoreGamesPromoCard : public ScrollableItem {
 public:
  static constexpr float tapLockDuration = 0.4f;
  static constexpr const char* kTimerName = "Promo tap prevention timer";

  // Draws, and makes the scene object with the unlocking timer. Starts unlocked.
  explicit MoreGamesPromoCard(ScrollableList* list);
  ~MoreGamesPromoCard() override;

  void destroy() override;
  void draw() override;
  void tapped() override;
  void handleTouch(TouchEventType type, bool started, int touchId, const FTouch& touch) override;
  plat::Vector2 getItemDimensions() const override;

  bool isLocked() const { return m_locked; }
  Timer* timer() const;

 private:
  void unlock() { m_locked = false; }

  bool m_locked = false;
  plat::ComponentHandle<Timer> m_timer;
};
