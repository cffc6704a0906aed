/*
 * Runs the fat lady through her appearance by polling the game clock and switching her state
 * machine. Entry leads to Perform when its time is up, Stunned leads back to Perform or Idle, and
 * the end of Dead puts her in Idle and lets the style spawn again. The hand-over into Falling and
 * Dead is not made here; Alive merely calls fallOffStage. Since enter fetches the lady and sets
 * the timers that execute compares with, it has to run before execute at every appearance.
 */
#include "actors/FatLadyStates.h"

#include "actors/FatLadyLogic.h"
#include "actors/GlassCrackEffect.h"
#include "actors/ParticleBurst.h"
#include "actors/Shockwave.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "engine2d/FEntityEngine.h"
#include "frame/AudioManager.h"
#include "platform/core/Animation.h"
#include "platform/core/Random.h"
#include "playstyles/fatlady/InGame.h"
#include "playstyles/fatlady/Params.h"

namespace FatLady {

using plat::Vector3;

namespace {

float now() { return BattleScene::m_gameTime; }

// Gives null for an owner of another type, so the states test p_lady before they use it.
FatLadyLogic* ladyOf(IStatedObject* owner) { return dynamic_cast<FatLadyLogic*>(owner); }

// The turn is relative and adds up over the steps: at -4 degrees a step a full circle takes 90
// steps.
void turnModel(FatLadyLogic* lady, Vector3 degrees) {
  if (lady && lady->hasModel()) lady->sceneProp().transform().rotate(degrees);
}

}  // namespace

// --- Alive -------------------------------------------------------------------------------------------

void AliveState::enter(IStatedObject* owner) {
  p_lady = ladyOf(owner);
  // Entered at 10.0, she can be taken by the edge from 11.8 on; friction already applies before
  // that.
  spawnCompleteTime = now() + kSpawnGrace;
}

void AliveState::execute() {
  if (!p_lady) return;
  // Scales what is left of the velocity every step, so she slows by a share and not by a fixed
  // amount: a product of 0.1 keeps 90% of it.
  p_lady->scaleVelocity(1 - BattleParams::FRICTION * GameMode::FatLady::Params::LADY_FRICTION_MODIFIER *
                                BattleParams::TIMESCALE);
  if (p_lady->isOffStage() && now() >= spawnCompleteTime) p_lady->fallOffStage();
}

void AliveState::exit() {
  if (!p_lady) return;
  if (BattleScene::isRoundOn()) p_lady->releaseHighlight();
  if (!BattleParams::LOW_END) GlassCrackEffect::destroyAllInstances();
}

// --- Dead --------------------------------------------------------------------------------------------

void DeadState::enter(IStatedObject* owner) {
  p_lady = ladyOf(owner);
  m_deadHandled = false;
  m_stateEntered = now();
}

// m_deadHandled keeps the ending to a single run, because this state goes on being executed after
// it.
void DeadState::execute() {
  if (m_deadHandled || !p_lady) return;
  // An act that ended under her fall takes her at once; the style's removal re-arms the timer then.
  if (!BattleScene::isRoundOn()) {
    p_lady->hide();
    m_deadHandled = true;
  }
  // Checked in the same step, as her first step leaves it.
  if (now() > m_stateEntered + kGoneAfter && BattleScene::isInGame() && !BattleScene::m_paused) {
    p_lady->hide();
    // Replaces the tumbling, so the hidden model is no longer turned.
    p_lady->getStateMachine().changeState(&p_lady->getIdleState());
    if (GameMode::FatLady::InGame* style = BattleScene::fatLadyGameState) style->enableLadySpawning();
    m_deadHandled = true;
  }
}

// --- Entry -------------------------------------------------------------------------------------------

void EntryState::enter(IStatedObject* owner) {
  p_lady = ladyOf(owner);
  plat::Animation* a = p_lady ? p_lady->animation() : nullptr;
  // Set before the early return below: without an animation the length counts as 0 and the next
  // execute moves straight on to Perform.
  exitStateTime = now() + (a ? a->clipLength(FatLadyLogic::kEntryClip) : 0.0f);
  if (!a) return;
  if (plat::AnimationState* s = a->state(FatLadyLogic::kEntryClip)) {
    s->speed = BattleParams::TIMESCALE;
    s->wrapMode = plat::WrapMode::Once;
  }
  a->play(FatLadyLogic::kEntryClip);
}

void EntryState::execute() {
  if (p_lady && now() >= exitStateTime) p_lady->getStateMachine().changeState(&p_lady->getPerformState());
}

// The effects belong to leaving the state. Low-end settings drop only the puff and the sound; the
// shockwave, the shadow and the highlight event come regardless, as the act depends on them to go
// on.
void EntryState::exit() {
  if (!p_lady) return;
  if (!BattleParams::LOW_END && BattleScene::m_puffEffectTemplate && p_lady->hasModel())
    ParticleBurst(p_lady->p_entityEngine, BattleScene::m_puffEffectTemplate, p_lady->sceneProp().transform().position(),
                  kPuffSeconds);
  Shockwave::centerShockwave();
  p_lady->addShadow();
  if (!BattleParams::LOW_END_SOUND) AudioManager::playEffect(BattleScene::lady_entry_smash, 1);
  MkEventManager::dispatchEvent(MkEventType::Scene, "highlight lady");
}

// --- Perform -----------------------------------------------------------------------------------------

void PerformState::enter(IStatedObject* owner) {
  p_lady = ladyOf(owner);
  speed = -speed;
  // Built after the flip above, so the new direction counts from the first step of this song.
  m_spin = Vector3{0, speed, 0};
  if (plat::Animation* a = p_lady ? p_lady->animation() : nullptr) {
    if (plat::AnimationState* s = a->state(FatLadyLogic::kSingClip)) s->wrapMode = plat::WrapMode::Loop;
    a->crossFade(FatLadyLogic::kSingClip, FatLadyLogic::kClipFade);
  }
  // The first crack waits a full interval too: entered at 10.0, it comes between 10.8 and 11.35.
  nextGlassCrackTime = now() + plat::Random::range(MIN_CRACK_TIME, MAX_CRACK_TIME);
}

void PerformState::execute() {
  turnModel(p_lady, m_spin);
  if (now() < nextGlassCrackTime) return;
  GlassCrackEffect::spawnNew(Vector3{});
  // Drawn anew even when spawnNew refused, so a full screen is asked again after an interval and
  // not at every step.
  nextGlassCrackTime = now() + plat::Random::range(MIN_CRACK_TIME, MAX_CRACK_TIME);
}

// --- Stunned -----------------------------------------------------------------------------------------

void StunnedState::enter(IStatedObject* owner) {
  p_lady = ladyOf(owner);
  m_stateEntered = now();
  BattleScene::fadeOutActiveChant(kChantFade);
  if (p_lady) p_lady->playPushedSound();
}

void StunnedState::execute() {
  // A faster time scale shortens the stun: a duration of 2 at scale 2 ends after 1 second.
  if (!p_lady || !(now() > m_stateEntered + BattleParams::STUNNED_DURATION / BattleParams::TIMESCALE)) return;
  StateMachine& m = p_lady->getStateMachine();
  // Read when the stun ends, so a highlight that moved meanwhile decides whether she sings on.
  if (BattleScene::m_highlightedPlayer == FatLadyLogic::LADY_FAKE_PLAYER_ID)
    m.changeState(&p_lady->getPerformState());
  else
    m.changeState(&p_lady->getIdleState());
}

// Counterpart of the fade-out in enter; without it the chant would stay faded after the stun.
void StunnedState::exit() { BattleScene::fadeInActiveChant(kChantFade); }

// --- Idle --------------------------------------------------------------------------------------------

void IdleState::enter(IStatedObject* owner) { p_lady = ladyOf(owner); }

void IdleState::execute() {
  plat::Animation* a = p_lady ? p_lady->animation() : nullptr;
  // Fades only when nothing plays; doing it at every step would keep restarting the idle clip.
  if (a && !a->isPlaying()) a->crossFade(FatLadyLogic::kIdleClip, FatLadyLogic::kClipFade);
}

// --- Falling -----------------------------------------------------------------------------------------

void FallingState::enter(IStatedObject* owner) {
  p_lady = ladyOf(owner);
  const float x = plat::Random::range(-kSpinRange, kSpinRange);
  const float y = plat::Random::range(-kSpinRange, kSpinRange);
  m_spin = Vector3{x, y, 0};
  if (!p_lady) return;
  if (p_lady->hasEntity()) {
    // The id is used as an index, hence the hasEntity test first.
    const Vector3 at = p_lady->p_entityEngine->m_entities[static_cast<size_t>(p_lady->m_entityId)].position;
    // Pushes her away from the world origin with the same strength wherever she stands: at (3, 0,
    // 4) the direction is (0.6, 0, 0.8) and the push (0.03, 0, 0.04).
    p_lady->addVelocity(at.normalized() * kOutwardPush);
  }
  p_lady->playFallScream();
}

void FallingState::execute() { turnModel(p_lady, m_spin); }

}  // namespace FatLady
