#pragma once
// The fat lady, the enemy diva of the fat-lady style. So far only what a tenor's collision with her
// reads and calls: her impact category (the louder of the two picks the collision sound) and her state
// request (a tenor that is the second party of a contact stuns her). Her entity, states, entrance and
// fall come with the lady herself.
#include "actors/CharacterStates.h"
#include "engine2d/IEntityLogic.h"

class IScene;

class FatLadyLogic : public BasicLogic {
 public:
  // Her number as the light's holder.
  static constexpr int LADY_FAKE_PLAYER_ID = 4;

  explicit FatLadyLogic(IScene* scene = nullptr) : BasicLogic(scene) {}

  int getImpactCategory() const { return m_impactCategory; }
  // IDLE, STUNNED and FALLING choose her current state; until her states exist the request is kept.
  void setState(CharacterStates state) {
    if (state == CharacterStates::IDLE || state == CharacterStates::STUNNED || state == CharacterStates::FALLING)
      m_requestedState = state;
  }
  CharacterStates requestedState() const { return m_requestedState; }

  int m_impactCategory = 0;
  int m_lastCollidedCharacter = -1;
  float m_lastCollisionTime = 0;

 private:
  CharacterStates m_requestedState = CharacterStates::UNKNOWN;
};
