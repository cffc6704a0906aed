#pragma once
// The shrink pick-up's effect: the tenor is small and light for ten seconds and sings with the high
// voice while he holds the light (see SizeItemEffect). Shrinking ends a growth that runs on him.
#include <memory>

#include "actors/SizeItemEffect.h"

namespace plat {
class AudioClip;
}

class SmallGuyEffect final : public SizeItemEffect {
 public:
  // "Sounds/powerup_shrink", set by the battle's asset loading.
  static inline std::shared_ptr<plat::AudioClip> soundShrink;
  static inline EffectList destroyAllActiveEffectsEvent{"SmallGuyEffect.destroyAllActiveEffectsEvent"};

  // Ends every running shrink effect (the spawner's stop).
  static void destroyAllActiveEffects() { destroyAllActiveEffectsEvent.invoke(); }
  // The running shrink effect on a tenor's model, or null.
  static SmallGuyEffect* runningOn(plat::SceneObject model) { return SizeItemEffect::runningOn<SmallGuyEffect>(model); }

 protected:
  PowerItemState sizeState() const override { return PowerItemState::Negative; }
  const std::shared_ptr<plat::AudioClip>& sound() const override { return soundShrink; }
  EffectList& activeEffects() const override { return destroyAllActiveEffectsEvent; }
  void endOtherSizeOn(plat::SceneObject model) const override;
};
