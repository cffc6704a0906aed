/*
 * Shows an advert card and turns a release into one request to the ad manager. tapped() sets
 * m_locked, arms the timer whose callback clears it, and only then asks for the advert;
 * handleTouch() drops releases that come while the lock holds.
 */
#include "menu/MoreGamesPromoCard.h"

#include "frame/Timer.h"
#include "menu/MenuUIFrames.h"
#include "menu/MenuUILayout.h"
#include "platform/core/Log.h"
#include "services/QuilloAdManager.h"

MoreGamesPromoCard::MoreGamesPromoCard(ScrollableList* list) : ScrollableItem(list) {
  draw();
  if (Timer* t = Timer::create()) {
    t->object().setName(kTimerName);
    m_timer = t;
  } else {
    plat::Log::warning("MoreGamesPromoCard: no timer; the card is not locked between taps");
  }
}

MoreGamesPromoCard::~MoreGamesPromoCard() {
  if (Timer* t = m_timer.get()) t->destroy();
}

Timer* MoreGamesPromoCard::timer() const { return m_timer.get(); }

void MoreGamesPromoCard::destroy() {
  // The timer's callback points at this card, so the timer goes before the card's entity does.
  // Clearing the handle leaves the destructor nothing to destroy a second time.
  if (Timer* t = m_timer.get()) t->destroy();
  m_timer.reset();
  ScrollableItem::destroy();
}

void MoreGamesPromoCard::draw() {
  if (addCardEntity(MenuUILayout::scrollableItemStartPosition) < 0) return;
  addPicture(MenuUIFrames::MoreGamesPromoCard, MenuUILayout::promoCardPosition, 1);
}

plat::Vector2 MoreGamesPromoCard::getItemDimensions() const {
  return {MenuUIFrames::getFrameWidthScaled(MenuUIFrames::MoreGamesPromoCard),
          MenuUIFrames::getFrameHeightScaled(MenuUIFrames::MoreGamesPromoCard)};
}

void MoreGamesPromoCard::handleTouch(TouchEventType type, bool started, int touchId, const FTouch& touch) {
  (void)started;
  (void)touchId;
  (void)touch;
  if (type == TouchEventType::release && !m_locked) tapped();
}

void MoreGamesPromoCard::tapped() {
  m_locked = true;
  // Without a timer the lock is taken back at once, so the card stays usable.
  if (Timer* t = m_timer.get())
    t->setTimer(tapLockDuration, Timer::Callback(this, &MoreGamesPromoCard::unlock), false);
  else
    m_locked = false;  // nothing would ever unlock it
  QuilloAdManager::showMoreApps();
}
