#pragma once
// The grow pick-up's effect on a tenor. For now only its sound, which the battle's asset loading fills;
// the effect itself comes with the power-ups.
#include <memory>

namespace plat {
class AudioClip;
}

class BigGuyEffect {
 public:
  // "Sounds/powerup_grow".
  static inline std::shared_ptr<plat::AudioClip> soundGrow;
};
