#pragma once
// The ticking bomb over a tenor's head: a scene object of its own (the template
// "Levels/Opera/CarriedBomb"), parented to its carrier's model 20 model units over his feet. Its trigger
// capsule reaches any tenor who comes close to the carrier, and the bomb jumps to him, though never
// twice within GRACE_PERIOD seconds, and never to a tenor who already carries a bomb (his model has a
// CarryTag). When its result is due (the bomb pick-up arms 7 s) it calls the result with whoever carries
// it then and removes itself. A carrier who is hidden takes the bomb with him, and the spawner's stop
// removes every bomb.
//
// Both timers follow the timers' global pause, so a paused game stops the fuse and the grace period.
// The carrier is kept as his seat number (the tenors live for the whole run).
#include "frame/CallbackList.h"
#include "platform/core/Object.h"

#include "actors/CarryTag.h"
class CharacterLogic;
#include "frame/Timer.h"

class CarriedTransferrable final : public plat::Behaviour {
 public:
  static constexpr float GRACE_PERIOD = 0.15f;
  // The result, with the carrier of that moment (null when the bomb never had one).
  using Result = Callback<void(CharacterLogic*)>;
  // Every live bomb, by its destroy.
  static inline CallbackList<void(), 16> destroyAllActiveEffectsEvent{"CarriedTransferrable.destroyAllActiveEffectsEvent"};

  // Its transform, its two timers, and a place in the list.
  void awake() override;
  // Leaves the list and removes what the bomb still holds (the object is already going).
  void onDestroy() override;
  // A contact with a tenor's model hands the bomb over (see setCarrier).
  void onTriggerEnter(plat::Component* other) override;

  // `delegate` is called with the carrier `delay` seconds from now; then the bomb removes itself.
  void setResult(float delay, Result delegate);
  // Hands the bomb to the tenor whose model is `newParent`: nothing while the grace period runs or
  // when that model already carries a tag. The tag moves to him, the bomb follows his model.
  void setCarrier(plat::Transform newParent);
  // The carrier is being hidden: the bomb goes with him.
  void carrierDestroyed(CharacterLogic* carrier);
  // Removes the timers, the tag and the bomb's object; harmless to repeat.
  void destroy();
  // Removes every live bomb.
  static void destroyAllActiveEffects() { destroyAllActiveEffectsEvent.invoke(); }

  // The tenor who carries it now, or null.
  CharacterLogic* carrier() const;
  int carrierSeat() const { return m_carrierSeat; }

  plat::Transform myTransform;
  plat::ComponentHandle<CarryTag> currentTag;
  plat::ComponentHandle<Timer> idleTimer;
  plat::ComponentHandle<Timer> triggerTimer;
  bool canBeTransferred = true;
  bool isDestroyedAlready = false;

 private:
  void graceOver() { canBeTransferred = true; }
  void resultDue();
  void unsubscribeFromCarrier();

  int m_carrierSeat = -1;
  Result m_result;
};
