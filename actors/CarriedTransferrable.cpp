/*
 * Takes a ticking bomb from the pool or the template, moves it from tenor to tenor and puts it
 * back when it ends. lend hands a bomb out, setResult arms the fuse, and setCarrier moves tag,
 * hide subscription and parent to the new carrier. The fuse running out, the carrier being hidden
 * and the stop event all end in destroy, which parks the bomb or, with no room, destroys it. A
 * parked bomb holds no carrier, no running timer and no place in the event list.
 */
#include "actors/CarriedTransferrable.h"

#include "actors/AnimateableScale.h"
#include "actors/CarryTag.h"
#include "actors/CharacterLogic.h"
#include "actors/CharacterLogicComponent.h"
#include "battle/BattleScene.h"
#include "frame/Timer.h"
#include "platform/core/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace {

// The bomb sits this far over the feet of its carrier, in his model's units.
constexpr plat::Vector3 kOverTheHead{0, 20, 0};

Timer* pausableTimer() {
  Timer* t = Timer::create();
  if (t) t->setGloballyPauseable(true);
  return t;
}

void destroyTimer(plat::ComponentHandle<Timer>& h) {
  if (Timer* t = h.get()) t->destroy();
  h.reset();
}

// A kept timer stopped, then following the global pause again as a timer just made does.
void renewTimer(const plat::ComponentHandle<Timer>& h) {
  if (Timer* t = h.get()) {
    t->resetClear();
    t->resume();
  }
}

}  // namespace

void CarriedTransferrable::fillPool(const std::shared_ptr<plat::Template>& tmpl) {
  s_poolOpen = true;
  pooledTemplate = tmpl;
  if (!tmpl) return;
  // While this is set, awake parks a copy instead of arming it. The loop starts at parkedCount, so
  // a second call just tops the pool up: with 3 parked, one copy is made.
  s_filling = true;
  for (int i = parkedCount(); i < kPoolSize; ++i) {
    plat::SceneObject bomb = plat::SceneObject::instantiate(tmpl);  // its awake parks it
    // Its clips bound to the model's nodes now rather than at its first step in play.
    if (auto* anim = bomb.getComponentInChildren<plat::Animation>()) anim->sample();
  }
  s_filling = false;
}

void CarriedTransferrable::emptyPool() {
  // Closed first, so a bomb still in play is destroyed when it ends instead of being parked in an
  // emptied pool.
  s_poolOpen = false;
  for (auto& h : s_parked) {
    if (CarriedTransferrable* b = h.get()) plat::SceneObject::destroy(b->object());
    h.reset();
  }
}

int CarriedTransferrable::parkedCount() {
  int n = 0;
  for (const auto& h : s_parked) n += h.alive();
  return n;
}

CarriedTransferrable* CarriedTransferrable::lend(plat::Vector3 at, const std::shared_ptr<plat::Template>& tmpl) {
  for (auto& h : s_parked) {
    CarriedTransferrable* b = h.get();
    if (!b) continue;
    // The slot is given up before the bomb goes out, which leaves room for it to be parked again
    // later.
    h.reset();
    b->transform().setPosition(at);
    b->object().setActive(true);
    b->arrive();
    if (auto* pulse = b->object().getComponentInChildren<AnimateableScale>()) pulse->restart();
    return b;
  }
  if (!tmpl) return nullptr;
  plat::SceneObject bomb = plat::SceneObject::instantiate(tmpl);
  bomb.transform().setPosition(at);
  auto* carried = bomb.getComponent<CarriedTransferrable>();
  if (!carried) {
    plat::Log::warning("CarriedTransferrable: the carried bomb has no CarriedTransferrable; it is removed");
    plat::SceneObject::destroy(bomb);
  }
  return carried;
}

void CarriedTransferrable::awake() {
  // The pose is recorded before a carrier can become the parent, because park restores it.
  m_restScale = transform().localScale();
  m_restRotation = transform().localRotation();
  idleTimer = pausableTimer();
  triggerTimer = pausableTimer();
  m_keptTag = std::make_unique<CarryTag>();
  if (s_filling) {
    isDestroyedAlready = true;  // until it is handed out
    park();
    return;
  }
  arrive();
}

void CarriedTransferrable::arrive() {
  myTransform = transform();
  isDestroyedAlready = false;
  canBeTransferred = true;
  renewTimer(idleTimer);
  renewTimer(triggerTimer);
  destroyAllActiveEffectsEvent.subscribe(this, &CarriedTransferrable::destroy);
}

bool CarriedTransferrable::park() {
  if (!s_poolOpen) return false;
  // Takes the first free slot. False means the pool is closed or full, and the caller must then
  // dispose of the bomb itself.
  for (auto& h : s_parked) {
    if (h.alive()) continue;
    h = this;
    plat::Transform t = transform();
    t.setParent({}, false);
    t.setLocalScale(m_restScale);
    t.setLocalRotation(m_restRotation);
    if (auto* pulse = object().getComponentInChildren<AnimateableScale>()) pulse->park();
    object().setActive(false);
    return true;
  }
  return false;
}

void CarriedTransferrable::onDestroy() {
  // Also covers an object that is destroyed without destroy() having run, so that neither the
  // event nor a pool slot keeps pointing at it.
  destroyAllActiveEffectsEvent.unsubscribeAll(Callback<void()>(this, &CarriedTransferrable::destroy));
  for (auto& h : s_parked)
    if (h.get() == this) h.reset();
  unsubscribeFromCarrier();
  destroyTimer(idleTimer);
  destroyTimer(triggerTimer);
  // The object is going already: the tag leaves its model at the end of the frame.
  if (CarryTag* tag = currentTag.get()) tag->object().removeComponent(tag);
  currentTag.reset();
  myTransform = {};
  canBeTransferred = false;
  isDestroyedAlready = true;
}

std::unique_ptr<CarryTag> CarriedTransferrable::takeTag() {
  if (CarryTag* tag = currentTag.get()) {
    currentTag.reset();
    std::unique_ptr<plat::Component> c = tag->object().detachComponent(tag);
    if (c) return std::unique_ptr<CarryTag>(static_cast<CarryTag*>(c.release()));
  }
  if (!m_keptTag) m_keptTag = std::make_unique<CarryTag>();
  // Ownership passes to the caller and m_keptTag is left null, so whoever takes the tag has to
  // attach it or store it again.
  return std::move(m_keptTag);
}

CharacterLogic* CarriedTransferrable::carrier() const {
  return dynamic_cast<CharacterLogic*>(BattleScene::tenorAt(m_carrierSeat));
}

void CarriedTransferrable::setResult(float delay, Result delegate) {
  m_result = delegate;
  if (Timer* t = triggerTimer.get()) t->setTimer(delay, Callback<void()>(this, &CarriedTransferrable::resultDue), false);
}

void CarriedTransferrable::resultDue() {
  const Result result = m_result;
  // The result runs before destroy, which clears the seat that carrier() looks up. If the result
  // itself hides the carrier, the bomb is already gone by then and the second destroy returns at
  // once.
  result(carrier());
  destroy();
}

void CarriedTransferrable::setCarrier(plat::Transform newParent) {
  if (!canBeTransferred || !newParent.alive()) return;
  plat::SceneObject model = newParent.object();
  if (model.getComponent<CarryTag>()) return;  // his own bomb, or a bomb of his own already
  auto* link = model.getComponent<CharacterLogicComponent>();
  if (!link || !link->reference) return;

  canBeTransferred = false;
  if (Timer* t = idleTimer.get())
    t->setTimer(GRACE_PERIOD, Callback<void()>(this, &CarriedTransferrable::graceOver), false);

  // takeTag pulls the tag off the previous model first, so one tag moves along and the previous
  // carrier can be handed a bomb again.
  currentTag = model.attachKept(takeTag());

  // The previous carrier no longer takes the bomb with him when he is hidden.
  unsubscribeFromCarrier();
  // The seat changes after the unsubscribe above, which finds the previous carrier through the old
  // number.
  m_carrierSeat = link->reference->getPlayerId();
  link->reference->beingDestroyedEvent.subscribe(this, &CarriedTransferrable::carrierDestroyed);

  myTransform.setParent(newParent);
  myTransform.setLocalPosition(kOverTheHead);
}

void CarriedTransferrable::onTriggerEnter(plat::Component* other) {
  if (!canBeTransferred || !other) return;
  plat::SceneObject o = other->object();
  if (auto* link = o.getComponent<CharacterLogicComponent>(); link && link->reference) setCarrier(o.transform());
}

void CarriedTransferrable::unsubscribeFromCarrier() {
  if (CharacterLogic* c = carrier())
    c->beingDestroyedEvent.unsubscribeAll(Callback<void(CharacterLogic*)>(this, &CarriedTransferrable::carrierDestroyed));
  m_carrierSeat = -1;
}

void CarriedTransferrable::carrierDestroyed(CharacterLogic* who) {
  (void)who;
  unsubscribeFromCarrier();
  destroy();
}

void CarriedTransferrable::destroy() {
  if (isDestroyedAlready) return;
  // Set before anything else, so a call that comes back here during the clean-up does nothing.
  isDestroyedAlready = true;
  destroyAllActiveEffectsEvent.unsubscribeAll(Callback<void()>(this, &CarriedTransferrable::destroy));
  if (Timer* t = idleTimer.get()) t->resetClear();
  if (Timer* t = triggerTimer.get()) t->resetClear();
  // The tag has to leave the model before parking, or that tenor would go on being refused bombs.
  if (currentTag.alive()) m_keptTag = takeTag();
  unsubscribeFromCarrier();
  myTransform = {};
  canBeTransferred = false;
  if (park()) return;
  destroyTimer(idleTimer);
  destroyTimer(triggerTimer);
  plat::SceneObject::destroy(object());
}
