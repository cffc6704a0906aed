/*
 * Runs a figure's peek as a routine on the figure itself, from the laugh and the animation to its
 * own destruction.
 */
#include "battle/PhantomComponent.h"

#include "battle/BattleScene.h"
#include "platform/core/Animation.h"

bool PhantomComponent::onMessage(std::string_view message) {
  if (message != "peek") return false;
  peek();
  return true;
}

void PhantomComponent::peek() {
  BattleScene::playRandomPhantomLongLaugh();
  plat::SceneObject self = object();
  plat::Routines::start(self, peekRoutine(self));
}

plat::Routine PhantomComponent::peekRoutine(plat::SceneObject copy) {
  // Stays 0 when the figure has no animation or lacks the clip, so the routine still ends and
  // removes the copy, after 0.3 + 0.5 + 0 + 1 = 1.8 s.
  float clipLength = 0;
  if (auto* anim = copy.getComponent<plat::Animation>()) {
    if (plat::AnimationState* s = anim->state(kPeekClip)) {
      s->speed = kPeekSpeed;
      clipLength = s->length();
    }
    anim->play(kPeekClip);
  }
  co_await plat::WaitSeconds{initialDelay};
  co_await plat::WaitSeconds{kHoldAfterStart};
  // (Nothing else tweens the figure in this engine, so there are no tweens of it to stop here.)
  co_await plat::WaitSeconds{clipLength};
  co_await plat::WaitSeconds{perDirectionMoveTime};
  plat::SceneObject::destroy(copy);
}
