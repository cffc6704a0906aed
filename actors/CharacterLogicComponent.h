#pragma once
// The behaviour a tenor puts on each new model, so trigger contacts on the model's collider (pick-ups,
// the carried bomb) find the tenor. The tenor lives for the whole run, so the back-pointer stays good.
#include "platform/core/Object.h"

class CharacterLogic;

class CharacterLogicComponent : public plat::Behaviour {
 public:
  CharacterLogic* reference = nullptr;
};
