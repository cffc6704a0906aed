#pragma once
// The tenor's kinematic record and its holder. The holder keeps two records: the live `clientState`, which
// the tenor reads and writes every fixed step, and a `serverState` of the same kind that is only made
// (the game has no peer to copy it to). The record also carries the tenor's movement rules: the spin
// curve, braking, running force and the nitro boost.
#include "actors/INetworkObject.h"
#include "platform/core/Math.h"

struct CharacterNetworkState {
  // The argument is ignored.
  explicit CharacterNetworkState(bool unused = false);

  float timeStamp = 0;      // game seconds of the tenor's last step (the game time at creation)
  plat::Vector3 position;
  plat::Vector3 rotation;   // Euler degrees; only y, the heading, is ever non-zero
  plat::Vector3 velocity;   // units per 1/30 s of full-speed time
  float m_nitro = 0;
  bool nitroAvailable = true;
  bool hasHelmet = false;

  // Degrees per 1/30 s, `t` seconds after the button's release: the initial speed for the initial
  // duration, then linearly down to the target speed over the equilibrium time.
  float angularVelocity(float t) const;
  float brakingForce() const;
  float acceleration() const;
  // Refills the nitro by one step; returns whether it is full.
  bool restoreNitro();
  // Spends one full boost from the store (which may go down to -MAX_NITRO) and returns what was in it
  // when that was positive; 0 when no boost is armed.
  float getNitroPoweredForce();
  void setHelmet(bool helmet) { hasHelmet = helmet; }
};

class CharacterNetworkObject : public INetworkObject {
 public:
  CharacterNetworkObject() = default;
  CharacterNetworkState clientState;
  CharacterNetworkState serverState;
};
