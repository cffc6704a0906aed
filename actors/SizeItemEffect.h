#pragma once
// What the grow and the shrink pick-ups do to a tenor for ten seconds, shared by BigGuyEffect and
// SmallGuyEffect: the effect is a behaviour on the tenor's model. Started, it puffs, sets his size state
// (the weight, collision size and model size follow, see CharacterLogic::refreshSize), plays its sound
// and moves his chant to the voice of that size (raised only while he holds the light). A ten-second
// timer, which stops during the timers' global pause, ends it; so do a pick-up of the other size, a
// second pick-up of the same size (the pick-up cleans the running one up first) and the spawner's stop.
// However it ends, the clean-up runs once: a puff, the size back to Neutral, the normal voice back.
//
// Each model keeps one effect of each size with its timer for as long as it lives, idle between two
// pick-ups (prepareOn makes them when a game starts), so a pick-up in play makes nothing new; a model
// without them gets them at its first pick-up.
//
// The tenor is kept as his seat number. When his model is already gone (he was hidden), the clean-up
// only puts the size state back to Neutral.
#include <memory>

#include "actors/CharacterStates.h"
#include "frame/CallbackList.h"
#include "platform/core/Object.h"

class CharacterLogic;
#include "frame/Timer.h"

namespace plat {
class AudioClip;
}

class SizeItemEffect : public plat::Behaviour {
 public:
  static constexpr float kDuration = 10;
  // Every live effect of one class, by its cleanupSelf.
  using EffectList = CallbackList<void(), 16>;
  using CleanupMethod = void (*)(SizeItemEffect*);

  // Gives `model` its idle grow and shrink effects when it has none (allocates: for a game's start).
  static void prepareOn(plat::SceneObject model);
  // The effect of type T that `model` keeps, made when it has none yet.
  template <class T>
  static T* keptOn(plat::SceneObject model) {
    if (T* e = model.getComponent<T>()) return e;
    return model.addComponent<T>();
  }

  // Makes its timer; the effect is idle.
  void awake() override;
  // Leaves the list; runs the clean-up if it has not run yet; its timer goes.
  void onDestroy() override;

  // Ends a running effect of the other size on the same model, joins its class's list and starts.
  void startEffectOnPlayer(CharacterLogic* player);
  // Ends the effect early (the clean-up, when it has not run yet).
  void cleanupSelf();
  // The clean-up: puff, timer stopped, size Neutral, normal voice; the effect leaves the list, idle.
  static void doCleanup(SizeItemEffect* effect);

  // Still running: its clean-up has not run.
  bool isActive() const { return cleanupMethod != nullptr; }
  int seat() const { return m_seat; }
  // The tenor of the seat while the model this effect sits on is still his; null otherwise.
  CharacterLogic* playerOnThisModel() const;

  CleanupMethod cleanupMethod = nullptr;
  // The timer counting the ten seconds while the effect runs.
  plat::ComponentHandle<Timer> effectReturnTimer;

 protected:
  // The size the effect gives, and its sound.
  virtual PowerItemState sizeState() const = 0;
  virtual const std::shared_ptr<plat::AudioClip>& sound() const = 0;
  virtual EffectList& activeEffects() const = 0;
  // Ends the running effect of the other size on `model`, if there is one.
  virtual void endOtherSizeOn(plat::SceneObject model) const = 0;

  // The running effect of type T on `model` (one whose clean-up has not run), or null.
  template <class T>
  static T* runningOn(plat::SceneObject model) {
    for (int i = 0, n = model.componentCount(); i < n; ++i)
      if (auto* e = dynamic_cast<T*>(model.componentAt(i)); e && e->isActive()) return e;
    return nullptr;
  }

 private:
  void timeUp();
  // The seat's three chant sources for a size change: the voices of the other two sizes silent, and
  // the voice of `size` raised while the seat holds the light.
  static void voiceFor(int seat, PowerItemState size);

  int m_seat = -1;
  plat::ComponentHandle<Timer> m_timer;  // its own, for as long as it lives
};
