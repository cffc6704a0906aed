/*
 * Drives a tenor step by step through state objects that read and write his shared network record,
 * his entity and his 3D model. Enter looks up the owner and sets deadlines, execute runs one step
 * and may ask the tenor's state machine for a change, and exit puts back what the state disturbed.
 * AliveState runs as the global state beside a current one such as IdleState or ChargeState, so
 * friction and the fall check apply whatever the tenor is doing. The deadlines are in battle game
 * time. Points and the spotlight pass through BattleScene and the event bus.
 */
#include "actors/TenorStates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/CharacterLogic.h"
#include "actors/Shockwave.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "battle/ChantVoices.h"
#include "engine2d/FEntityEngine.h"
#include "frame/AudioManager.h"
#include "frame/MkEventManager.h"
#include "controls/TouchControllerLogic.h"
#include "playstyles/mutators/MutatorManager.h"
#include "platform/core/Animation.h"
#include "platform/core/Random.h"

using plat::Vector3;

namespace Tenor {

namespace {

float now() { return BattleScene::m_gameTime; }
float timeScale() { return BattleParams::TIMESCALE; }

// Null when the owner is no CharacterLogic. Each enter stores the result, and later steps test it
// before they use the tenor.
CharacterLogic* tenorOf(IStatedObject* owner) { return dynamic_cast<CharacterLogic*>(owner); }

// False without a controller, so such a tenor is never sent into a charge from here.
bool controllerCharging(const CharacterLogic* t) {
  return t->m_controller && t->m_controller->getState() == ControllerStates::CHARGE;
}

// The unit vector a heading of `degrees` faces.
Vector3 facing(float degrees) {
  // Heading 0 gives (0, 0, 1) and heading 90 gives (1, 0, 0), so headings count from +z towards
  // +x.
  const float r = degrees * 3.14159265358979f / 180.0f;
  return Vector3{std::sin(r), 0, std::cos(r)};
}

// A tumble for the model: degrees per step about x and y, each drawn in [-range, range] (x first).
Vector3 randomSpin(float range) {
  const float x = plat::Random::range(-range, range);
  const float y = plat::Random::range(-range, range);
  return Vector3{x, y, 0};
}

}  // namespace

// --- Alive -------------------------------------------------------------------------------------------

void AliveState::enter(IStatedObject* owner) {
  thisCharacter = tenorOf(owner);
  if (!thisCharacter) return;
  p_state = &thisCharacter->m_networkObject;
  m_isSpinPaused = true;
  // Until this time IdleState::canRotate refuses to turn him; execute below clears the flag once
  // the time has come.
  spinPauseEndTime = now() + spinPauseDuration;
  if (!thisCharacter->isVisible()) thisCharacter->visible(true);
}

void AliveState::execute() {
  if (!thisCharacter) return;
  if (spinPauseEndTime <= now()) m_isSpinPaused = false;
  // The credit is settled before fallOffStage, while his state and collision data are still those
  // of the moment he left the stage. Only Royal Rumble scores here; the other modes settle a fall
  // in DeadState::enter.
  if (thisCharacter->isCharacterOffStage()) {
    if (BattleScene::m_currentMode == Modes::RoyalRumble && BattleScene::isRoundOn()) creditTheFall();
    thisCharacter->fallOffStage();
  }
  if (thisCharacter->m_frozen) {
    thisCharacter->zeroVelocity();
  } else {
    p_state->clientState.restoreNitro();
    // Each step keeps the share 1 - FRICTION * TIMESCALE of the velocity: a product of 0.1 leaves
    // 90 percent, then 81 after two steps. A product above 1 would reverse the motion.
    thisCharacter->scaleVelocity(1 - BattleParams::FRICTION * timeScale());
  }
}

void AliveState::exit() { m_isSpinPaused = false; }

// Sorts a fall into his own fault, which costs him points, or a push, which pays the tenor he last
// collided with. The tests run from the clearest case of own fault downwards, and what passes them
// all counts as a push.
void AliveState::creditTheFall() {
  const CharacterLogic& t = *thisCharacter;
  const int own = t.getPlayerId();
  const int pusher = t.m_lastCollidedCharacter;
  // A stunned tenor is exempt from the time limit, so his pusher is still credited when the
  // collision is older than pushCreditSeconds.
  if (now() - t.m_lastCollisionTime > pushCreditSeconds && t.getState() != CharacterStates::STUNNED) {
    suicidePenalty(own);
    return;
  }
  if (pusher == -1) {
    suicidePenalty(own);
    return;
  }
  const auto* other = dynamic_cast<const CharacterLogic*>(BattleScene::tenorAt(pusher));
  // He ran into the other (and the other did not run into him): his own fault.
  if (t.lastImpactDirection == ImpactFromDirection::Front &&
      !(other && other->lastImpactDirection == ImpactFromDirection::Front)) {
    suicidePenalty(own);
    return;
  }
  // A head-on clash, with Front on both sides, also ends here: the one who stays up is paid.
  scoreForPushing(pusher);
}

void AliveState::suicidePenalty(int loserID) {
  if (loserID < 0 || loserID >= BattleScene::kSeats) return;
  const ICharacter* loser = BattleScene::m_players[static_cast<size_t>(loserID)];
  // Below 1000 nothing is taken, so the penalty cannot push a score under zero: 1000 drops to 0,
  // while 500 stays 500.
  if (!loser || loser->getPoints() < 1000) return;
  BattleScene::awardPoints(-1000, loserID);
  BattleScene::m_lastPointsAwarded = now();
}

void AliveState::scoreForPushing(int winnerID) {
  if (winnerID < 0 || winnerID >= BattleScene::kSeats) return;
  BattleScene::awardPoints(1000, winnerID);
  BattleScene::m_lastPointsAwarded = now();
  if (auto* winner = dynamic_cast<CharacterLogic*>(BattleScene::m_players[static_cast<size_t>(winnerID)]))
    winner->playCrownSignature();
}

// --- Idle --------------------------------------------------------------------------------------------

void IdleState::enter(IStatedObject* owner) {
  p_parent = tenorOf(owner);
  if (!p_parent) return;
  p_state = &p_parent->m_networkObject;
  p_sceneProp = p_parent->getSceneProp();
  // The clip is chosen once, on entry, by whether he holds the highlight at that moment.
  if (p_parent->isShown())
    p_parent->crossFade(BattleScene::m_highlightedPlayer == p_parent->getPlayerId() ? "Singing2" : "Aiming", 0.25f);
}

// The pause flag belongs to the alive state, which clears it in its own execute, so it counts only
// while that state is the global one.
bool IdleState::canRotate() const {
  return p_parent && p_parent->m_stateMachine.getGlobalState() == &p_parent->m_aliveState &&
         !p_parent->m_aliveState.isSpinPaused();
}

void IdleState::execute() {
  if (!p_parent || p_parent->isDead() || p_parent->m_frozen) return;
  p_parent->updateVelocity();
  const CharacterNetworkState& r = p_state->clientState;
  // The turning speed depends on how long he has been idle, not on a fixed rate.
  const float w = r.angularVelocity(now() - p_parent->m_idleEntered);
  if (canRotate()) {
    const float turn = w * timeScale();
    // A direction of zero turns like a negative one. With w = 3 and a time scale of 2, a heading
    // of 90 becomes 96 or 84.
    p_parent->setHeading(p_parent->m_rotateDirection > 0 ? r.rotation.y + turn : r.rotation.y - turn);
  }
  // Tested last, so this step's turn is finished before a charge is asked for.
  if (controllerCharging(p_parent)) p_parent->m_stateMachine.changeState(&p_parent->m_chargeState);
}

// --- Charge ------------------------------------------------------------------------------------------

void ChargeState::enter(IStatedObject* owner) {
  p_parent = tenorOf(owner);
  if (!p_parent) return;
  p_state = &p_parent->m_networkObject;
  p_sceneProp = p_parent->getSceneProp();
  if (p_parent->isShown()) p_parent->crossFade("Running", 0.2f);
  CharacterNetworkState& r = p_state->clientState;
  // One push along the heading at the start of the charge, on top of the steady thrust that
  // execute adds in each step.
  const float boost = r.getNitroPoweredForce();
  p_parent->addVelocity(facing(r.rotation.y) * (boost * timeScale()));
  if (MutatorManager::currentMutator() == GameModeMutator::WrestleRush) p_parent->createSmokePuff();
}

void ChargeState::execute() {
  if (!p_parent || p_parent->isDead()) return;
  // Letting go of the control or being frozen ends the charge before any more thrust is added.
  if (!controllerCharging(p_parent) || p_parent->m_frozen) {
    p_parent->m_stateMachine.changeState(&p_parent->m_idleState);
    return;
  }
  const CharacterNetworkState& r = p_state->clientState;
  const Vector3 u = facing(r.rotation.y);
  // d is the cosine between heading and drift, and 0 at rest, where there is no direction to
  // normalize. Only negative values count: straight against the drift d = -1 gives a factor of
  // 1.8, at 120 degrees d = -0.5 gives 1.4, and sideways or forwards it stays 1.
  const float d = r.velocity.sqrMagnitude() > 0 ? Vector3::dot(u, r.velocity.normalized()) : 0;
  // Running against one's own drift pushes up to 1.8 times as hard.
  p_parent->addVelocity(u * (r.acceleration() * timeScale() * (1 - 0.8f * std::min(d, 0.0f))));
}

// --- Stunned -----------------------------------------------------------------------------------------

void StunnedState::enter(IStatedObject* owner) {
  p_parent = tenorOf(owner);
  m_stateEntered = now();
}

void StunnedState::execute() {
  if (!p_parent || p_parent->isDead()) return;
  // Dividing by the time scale shortens the stun when the game runs faster: a duration of 3 lasts
  // 1.5 at scale 2. He goes to idle even if the control is held, and idle then starts the charge.
  if (now() > m_stateEntered + BattleParams::STUNNED_DURATION / timeScale())
    p_parent->m_stateMachine.changeState(&p_parent->m_idleState);
}

// --- Invul -------------------------------------------------------------------------------------------

void InvulState::enter(IStatedObject* owner) { p_parent = tenorOf(owner); }

// There is no timer: the first execute hands the global slot to the alive state.
void InvulState::execute() {
  if (p_parent) p_parent->m_stateMachine.changeGlobalState(&p_parent->m_aliveState);
}

// --- Perform -----------------------------------------------------------------------------------------

void PerformState::enter(IStatedObject* owner) {
  p_parent = tenorOf(owner);
  if (!p_parent) return;
  p_sceneProp = p_parent->getSceneProp();
  m_stateEntered = now();
  // Only a standing performer gets a deadline, because execute plays its variants for that type
  // alone.
  if (p_parent->m_performType == AnimationType::STANDING) m_nextAnimation = now() + plat::Random::range(4.0f, 8.0f);
  p_parent->freeze();
}

void PerformState::execute() {
  if (!p_parent) return;
  p_parent->updateVelocity();
  if (p_parent->m_performType != AnimationType::STANDING || !(m_nextAnimation < now())) return;
  if (plat::Animation* a = p_parent->animation()) {
    const int variant = plat::Random::range(1, 5);
    // The variant starts at once and Idle0 queues behind it, so he settles back into Idle0 until
    // the next draw.
    a->crossFadeQueued("Idle" + std::to_string(variant), 0.5f, plat::QueueMode::PlayNow);
    a->crossFadeQueued("Idle0", 0.5f, plat::QueueMode::CompleteOthers);
  }
  // Drawn anew even when he has no animation, so the next try also waits 4 to 8 seconds.
  m_nextAnimation = now() + plat::Random::range(4.0f, 8.0f);
}

// --- PhantomSing -------------------------------------------------------------------------------------

void PhantomSingState::enter(IStatedObject* owner) {
  exitingState = false;
  p_parent = tenorOf(owner);
  if (!p_parent) return;
  p_sceneProp = p_parent->getSceneProp();
  const plat::Animation* a = p_parent->animation();
  const float length = a ? a->clipLength("Singing2") : 0;
  // The song can be cut short after 70 percent of its clip: with a 2 second clip, from 1.4 seconds
  // on. Without an animation the length is 0, both deadlines are already due and the next execute
  // leaves the state.
  allowCancelingSingTime = now() + 0.7f * length;
  p_parent->freeze();
  stopSingingTime = now() + length;
  p_parent->crossFade("Singing2", 0.25f);
}

void PhantomSingState::execute() {
  if (!p_parent) return;
  p_parent->updateVelocity();
  // Once a change has been asked for, the flag keeps further steps from asking again.
  if (exitingState || now() < allowCancelingSingTime) return;
  // Tested before the end of the song, so a held charge wins when both are due in the same step.
  if (controllerCharging(p_parent)) {
    exitingState = true;
    p_parent->m_stateMachine.changeState(&p_parent->m_chargeState);
  } else if (stopSingingTime <= now()) {
    exitingState = true;
    p_parent->setCharacterStateByController();
  }
}

void PhantomSingState::exit() {
  // Undoes the freeze from enter whichever way the state is left; otherwise the alive state would
  // go on zeroing his velocity.
  if (p_parent) p_parent->m_frozen = false;
}

// --- Tossed ------------------------------------------------------------------------------------------

void TossedState::enter(IStatedObject* owner) {
  p_parent = tenorOf(owner);
  if (!p_parent) return;
  p_sceneProp = p_parent->getSceneProp();
  if (p_parent->isShown()) p_parent->crossFade("Pushed", 0.2f);
  p_parent->freeze();
  m_spin = randomSpin(5.0f);
  // Copied on entry, so a later shockwave elsewhere does not bend a toss already under way.
  shockwaveBlastPoint = Shockwave::shockwaveBlastPoint;
}

void TossedState::execute() {
  if (!p_parent) return;
  if (p_sceneProp.alive()) p_sceneProp.transform().rotate(m_spin);
  const Vector3 position = p_parent->getPosition();
  // He is frozen, so the toss moves his position directly instead of using velocity: one unit per
  // step away from the blast, whatever the time scale. With the blast at the origin, (3, 0, 4)
  // becomes (3.6, 0, 4.8). Exactly on the blast point there is no direction and he stays put; the
  // height is then forced to 0.
  const Vector3 away = position - shockwaveBlastPoint;
  Vector3 next = position;
  if (away.sqrMagnitude() > 0) next = position + away.normalized();
  next.y = 0;
  p_parent->setPosition(next);
}

void TossedState::exit() {
  if (!p_parent) return;
  p_parent->m_frozen = false;
  // The model turns back to its entity's heading (the spin is the model's alone).
  if (p_parent->getEntityId() >= 0 && p_sceneProp.alive() && p_parent->p_entityEngine &&
      p_parent->p_entityEngine->isAlive(p_parent->getEntityId())) {
    const Vector3 heading = p_parent->p_entityEngine->m_entities[static_cast<size_t>(p_parent->getEntityId())].rotation;
    p_sceneProp.transform().setRotation(plat::Quaternion::euler(heading));
  }
}

// --- Falling -----------------------------------------------------------------------------------------

void FallingState::enter(IStatedObject* owner) {
  p_parent = tenorOf(owner);
  if (!p_parent) return;
  p_sceneProp = p_parent->getSceneProp();
  if (p_parent->isShown()) p_parent->crossFade("Pushed", 0.2f);
  m_spin = randomSpin(spinRange);
  FEntityEngine* engine = p_parent->p_entityEngine;
  const int id = p_parent->getEntityId();
  // The id is an index into m_entities, so it must be known to be alive before the entity is
  // touched.
  if (!engine || !engine->isAlive(id)) return;
  FEntity& e = engine->m_entities[static_cast<size_t>(id)];
  // Taken as a direction, his position points away from the origin: at (0, 0, -5) the push goes
  // along -z. It adds to the velocity he already has.
  e.simplePhysicsData.velocity += e.position.normalized() * outwardPush;
  // The factor applies to the present weight, so a second entry multiplies again unless the weight
  // was set anew in between.
  engine->setEntityWeight(id, e.simplePhysicsData.weight * weightFactor);
}

void FallingState::execute() {
  // Only the model tumbles; the entity's rotation is left alone, which is what lets exit restore
  // the heading.
  if (p_sceneProp.alive()) p_sceneProp.transform().rotate(m_spin);
}

void FallingState::exit() {
  if (!p_parent || !p_sceneProp.alive()) return;
  // No spin is left: the model takes its entity's heading again (the entity keeps it; the engine only
  // turns the model when the entity turns).
  FEntityEngine* engine = p_parent->p_entityEngine;
  const int id = p_parent->getEntityId();
  // Stays zero when the entity is gone, and the model then faces heading 0.
  Vector3 heading{};
  if (engine && engine->isAlive(id)) heading = engine->m_entities[static_cast<size_t>(id)].rotation;
  p_sceneProp.transform().setRotation(plat::Quaternion::euler(heading));
}

// --- Dead --------------------------------------------------------------------------------------------

void DeadState::enter(IStatedObject* owner) {
  thisCharacter = tenorOf(owner);
  // Cleared before the mode switch, since loseALife may set it again to keep him from respawning.
  m_deadHandled = false;
  m_stateEntered = now();
  if (!thisCharacter) return;
  ChantVoices::mute(thisCharacter->getPlayerId());
  // Royal Rumble has nothing to settle here, because AliveState::creditTheFall dealt with the
  // points as he left the stage.
  switch (BattleScene::m_currentMode) {
    case Modes::RoyalRumble: break;
    case Modes::LastManStanding:
      // Lives are counted only while the act runs: a fall on the game-end screen changes nothing.
      if (BattleScene::isRoundOn()) loseALife();
      break;
    default: handOverTheLight(); break;
  }
}

// A life is worth 1000 points. Takes one, decides whether he may return, and ends the game when at
// most one active tenor still has lives.
void DeadState::loseALife() {
  const int seat = thisCharacter->getPlayerId();
  // Read before the deduction, and the test for the last life relies on that old value: 2000 means
  // one life remains and he respawns, 1000 means this was the last.
  const int points = thisCharacter->getPoints();
  if (points > 0) {
    BattleScene::awardPoints(-1000, seat);
    BattleScene::m_lastPointsAwarded = now();
  }
  if (points <= 1000) m_deadHandled = true;  // the last life is gone (or none was left): he stays down
  // Counted after the deduction, so a tenor who has just lost his last life no longer counts.
  int withLives = 0;
  for (int s : BattleScene::m_activePlayers) {
    const ICharacter* p = BattleScene::tenorAt(s);
    if (p && p->getPoints() > 0) ++withLives;
  }
  if (withLives > 1) return;
  AudioManager::playEffect(BattleScene::m_sound_timer_end, 1);
  MkEventManager::releaseTimedEvents(MkEventType::Effect);
  MkEventManager::removeTimedEvents();
  // A repeat within gameEndRepeatSeconds of the last stamped signal sends no second event.
  if (now() - gameEndSignaledTime > gameEndRepeatSeconds) {
    gameEndSignaledTime = now();
    MkEventManager::dispatchEvent(MkEventType::State, "game ends");
  }
}

// Does nothing unless he holds the light. A tenor who hit him within handOverSeconds and is not
// dead himself receives it; in all other cases the light is spawned anew.
void DeadState::handOverTheLight() {
  const int seat = thisCharacter->getPlayerId();
  if (BattleScene::m_highlightedPlayer != seat) return;
  const int pusher = thisCharacter->m_lastCollidedCharacter;
  const ICharacter* other = BattleScene::tenorAt(pusher);
  if (pusher != -1 && now() < thisCharacter->m_lastCollisionTime + handOverSeconds && other && !other->isDead())
    MkEventManager::dispatchEvent(MkEventType::Scene, "highlight player", pusher);
  else
    MkEventManager::dispatchEvent(MkEventType::Scene, "spawn spotlight");
}

void DeadState::execute() {
  if (!thisCharacter || m_deadHandled) return;
  // Unlike the stun, this wait is not divided by the time scale.
  if (!(now() > m_stateEntered + BattleParams::DEAD_DURATION)) return;
  if (!BattleScene::isInGame() || BattleScene::m_paused) return;  // he waits, and comes at the first step after
  // The current state is cleared first, so the respawn does not start on top of the one he died
  // in.
  thisCharacter->m_stateMachine.changeState(nullptr);
  const bool perform = thisCharacter->m_performOnSpawn;
  BattleScene::spawnPlayer(thisCharacter->getPlayerId(), perform);
  // The wish to perform holds for one respawn only: it is read, passed on and then dropped.
  thisCharacter->m_performOnSpawn = false;
  // Stops later steps from spawning him again while this state is still in place.
  m_deadHandled = true;
}

// The puff appears at his position at the time of the call, so the respawn has to move him before
// this state is left.
void DeadState::exit() {
  // The respawn's show has already put the record on the respawn spot.
  if (thisCharacter && BattleScene::m_gameEE)
    ParticleBurst(BattleScene::m_gameEE, BattleScene::m_puffEffectTemplate, thisCharacter->getPosition(),
                  CharacterLogic::kPuffSeconds);
}

}  // namespace Tenor
