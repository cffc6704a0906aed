/*
 * Sets a clip's state to Blend mode before blending it in at kWeight; without an Animation nothing
 * happens.
 */
#include "actors/BombAnimation.h"

#include "platform/core/Animation.h"

void BombAnimation::awake() {
  auto* anim = object().getComponent<plat::Animation>();
  if (!anim) return;
  for (const char* clip : {"tiktiktik", "ItemPulse"}) {
    if (plat::AnimationState* s = anim->state(clip)) s->blendMode = plat::AnimationBlendMode::Blend;
    anim->blend(clip, kWeight);
  }
}
