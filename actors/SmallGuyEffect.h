#pragma once
// The shrink pick-up's effect on a tenor. For now only its sound, which the battle's asset loading
// fills; the effect itself comes with the power-ups.
#include <memory>

namespace plat {
class AudioClip;
}

class SmallGuyEffect {
 public:
  // "Sounds/powerup_shrink".
  static inline std::shared_ptr<plat::AudioClip> soundShrink;
};
