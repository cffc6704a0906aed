#pragma once
// A bomb model's two clips mixed half and half: "tiktiktik" (the rocking and the fuse's flicker) and
// "ItemPulse" (the throb that AnimateableScale reads), both blended in at creation.
#include "platform/core/Object.h"

class BombAnimation final : public plat::Behaviour {
 public:
  static constexpr float kWeight = 0.5f;
  void awake() override;
};
