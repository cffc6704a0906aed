#pragma once
// The spotlight's kinematic record and its holder (the live `clientState` and an unused `serverState`).
#include "actors/INetworkObject.h"
#include "platform/core/Math.h"

enum class SpotlightState : int { Off = 0, Dimmed = 1, On = 2 };

struct SpotlightNetworkState {
  // The argument is ignored.
  explicit SpotlightNetworkState(bool unused = false);

  float timeStamp = 0;  // the game time at creation
  plat::Vector3 position;
  plat::Vector3 velocity;
  SpotlightState spotlightState = SpotlightState::Off;
};

class SpotlightNetworkObject : public INetworkObject {
 public:
  SpotlightNetworkObject() = default;
  SpotlightNetworkState clientState;
  SpotlightNetworkState serverState;
};
