#include "actors/CarriedTransferrable.h"

#include "actors/CarryTag.h"
#include "actors/CharacterLogic.h"
#include "actors/CharacterLogicComponent.h"
#include "battle/BattleScene.h"
#include "frame/Timer.h"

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

}  // namespace

void CarriedTransferrable::awake() {
  myTransform = transform();
  idleTimer = pausableTimer();
  triggerTimer = pausableTimer();
  destroyAllActiveEffectsEvent.subscribe(this, &CarriedTransferrable::destroy);
}

void CarriedTransferrable::onDestroy() {
  destroyAllActiveEffectsEvent.unsubscribeAll(Callback<void()>(this, &CarriedTransferrable::destroy));
  isDestroyedAlready = true;
  destroy();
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

  if (CarryTag* old = currentTag.get()) old->object().removeComponent(old);
  currentTag = model.addComponent<CarryTag>();

  // The previous carrier no longer takes the bomb with him when he is hidden.
  unsubscribeFromCarrier();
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
  destroyTimer(idleTimer);
  destroyTimer(triggerTimer);
  if (CarryTag* tag = currentTag.get()) tag->object().removeComponent(tag);
  currentTag.reset();
  unsubscribeFromCarrier();
  myTransform = {};
  canBeTransferred = false;
  if (!isDestroyedAlready) {
    isDestroyedAlready = true;
    plat::SceneObject::destroy(object());
  }
}
