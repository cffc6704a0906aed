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
//
// The bombs of a game come from a pool filled with the spawner (fillPool): a bomb that goes is parked
// (off every model, inactive, its timers stopped, its tag kept by it) for the next pick-up, so handing
// one out, passing it on and its going off make nothing new. A bomb made straight from its template
// works the same and is parked as well while the pool has room.
#include <array>
#include <memory>

#include "frame/CallbackList.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include "actors/CarryTag.h"
class CharacterLogic;
#include "frame/Timer.h"

namespace plat {
class Template;
}

class CarriedTransferrable final : public plat::Behaviour {
 public:
  static constexpr float GRACE_PERIOD = 0.15f;
  // The result, with the carrier of that moment (null when the bomb never had one).
  using Result = Callback<void(CharacterLogic*)>;
  // Every live bomb, by its destroy.
  static inline CallbackList<void(), 16> destroyAllActiveEffectsEvent{"CarriedTransferrable.destroyAllActiveEffectsEvent"};

  static constexpr int kPoolSize = 4;  // one a tenor: a carrier takes no second bomb
  // Parks kPoolSize copies of the bomb's template (allocates: for a game's start).
  static void fillPool(const std::shared_ptr<plat::Template>& tmpl);
  // Removes the parked copies.
  static void emptyPool();
  static int parkedCount();
  // A bomb at `at`: a parked one, or a new copy of `tmpl` when none is parked (null without either).
  static CarriedTransferrable* lend(plat::Vector3 at, const std::shared_ptr<plat::Template>& tmpl);
  // The template the pool was filled from.
  static inline std::shared_ptr<plat::Template> pooledTemplate;

  // Its transform, its two timers, its tag, and a place in the list (a bomb made for the pool is parked
  // at once instead).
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
  // Stops the timers, takes the tag off and removes the bomb (parked when the pool has room); harmless to
  // repeat.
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
  // A bomb handed out: timers as new, transferable, in the list.
  void arrive();
  // Into the pool when it has room: off its carrier's model, its pose as made, inactive.
  bool park();
  // The tag, taken off the model that has it (or the one kept); made when the bomb has none.
  std::unique_ptr<CarryTag> takeTag();

  int m_carrierSeat = -1;
  Result m_result;
  std::unique_ptr<CarryTag> m_keptTag;  // while no model has it
  plat::Vector3 m_restScale{1, 1, 1};
  plat::Quaternion m_restRotation;

  static std::array<plat::ComponentHandle<CarriedTransferrable>, kPoolSize> s_parked;
  static inline bool s_filling = false;
  static inline bool s_poolOpen = false;  // from fillPool to emptyPool
};

inline std::array<plat::ComponentHandle<CarriedTransferrable>, CarriedTransferrable::kPoolSize> CarriedTransferrable::s_parked{};
