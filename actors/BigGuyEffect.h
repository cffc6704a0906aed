#pragma once
// The grow pick-up's effect: the tenor is big and heavy for ten seconds and sings with the low voice
// while he holds the light (see SizeItemEffect). Growing ends a shrink that runs on him.
#include <memory>

#include "actors/SizeItemEffect.h"

namespace plat {
class AudioClip;
}

class BigGuyEffect final : public SizeItemEffect {
 public:
  // "Sounds/powerup_grow", set by the battle's asset loading.
  static inline std::shared_ptr<plat::AudioClip> soundGrow;
  static inline EffectList destroyAllActiveEffectsEvent{"BigGuyEffect.destroyAllActiveEffectsEvent"};

  // Ends every running grow effect (the spawner's stop).
  static void destroyAllActiveEffects() { destroyAllActiveEffectsEvent.invoke(); }
  // The running grow effect on a tenor's model, or null.
  static BigGuyEffect* runningOn(plat::SceneObject model) { return SizeItemEffect::runningOn<BigGuyEffect>(model); }

 protected:
  PowerItemState sizeState() const override { return PowerItemState::Positive; }
  const std::shared_ptr<plat::AudioClip>& sound() const override { return soundGrow; }
  EffectList& activeEffects() const override { return destroyAllActiveEffectsEvent; }
  void endOtherSizeOn(plat::SceneObject model) const override;
};
