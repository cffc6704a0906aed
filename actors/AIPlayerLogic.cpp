/*
 * Turns the state of the match into presses and releases of one button. A think rolls a number,
 * picks an intent from a table and stamps the time of the next think; every active update then
 * refreshes the goal point and compares its bearing with the tenor's heading. Think, track and aim
 * must run in that order, because aim reads the intent and goal the other two have just written.
 * Tracking a falling target or letting go of the button pulls the think time forward, so an intent
 * can end before its drawn interval.
 */
#include "actors/AIPlayerLogic.h"

#include <algorithm>
#include <cmath>

#include "actors/ICharacter.h"
#include "actors/SpotlightLogic.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "controls/IController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "playstyles/fatlady/InGame.h"

using plat::Vector3;

namespace {

constexpr float kRadToDeg = 57.29577951308232f;
// The dormant steering turns the tenor this share of the way towards the goal every update.
constexpr float kSteerShare = 0.1f;

// The think interval's draw per intent (seconds) and whether the skill level or its complement scales it.
struct IntervalDraw {
  float low;
  float high;
  bool byLevel;  // true: times the level (the idle intents); false: times 1 - level
};

// The ranges are scaled later by the skill level, so a higher level shortens chases and runs and
// lengthens standing still. At level 0.3 a ChaseLeader draw of 10 becomes 7 s, while an
// IdleWithSpotlight draw of 5 becomes 1.5 s and is then raised to kMinInterval.
IntervalDraw intervalOf(AILogicState intent) {
  switch (intent) {
    case AILogicState::ChaseSpotlight: return {4, 10, false};
    case AILogicState::ChaseLeader: return {6, 12, false};
    case AILogicState::ChaseRandom: return {4, 8, false};
    case AILogicState::RunWithSpotlight: return {3, 6, false};
    case AILogicState::IdleWithSpotlight: return {3, 6, true};
    case AILogicState::ChaseHighlighted: return {6, 12, false};
    case AILogicState::AvoidHighlighted: return {0, 0, false};
    case AILogicState::Run: return {4, 8, false};
    case AILogicState::Idle: return {2, 4, true};
  }
  return {0, 0, false};
}

// The shortest signed turn from `from` to `to`, in (-180, 180].
float signedTurn(float from, float to) {
  // fmod keeps the sign of its first argument and stays within 360 either way, so one correction
  // is enough. From 350 to 10 it gives -340, which becomes 20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// Clamped so that a larger configured player count can't make the target draw reach past the
// scene's seats.
int seatCount() { return std::clamp(BattleParams::MAX_PLAYER_COUNT, 0, BattleScene::kSeats); }

}  // namespace

AIPlayerLogic::AIPlayerLogic(IScene* scene, ICharacter* character, IController* controller)
    : BasicLogic(scene), AIBrain(character, controller) {}

// The base listener's destructor leaves the bus; nothing else to do.
AIPlayerLogic::~AIPlayerLogic() = default;

// ---------------------------------------------------------------------------------------------------
// The step

void AIPlayerLogic::update() {
  if (!m_isActive || !p_character) return;
  const Vector3 p = p_character->getPosition();
  const float heading = p_character->getRotation().y;
  if (BattleScene::m_gameTime > m_nextThink) think(rollForDifficulty());
  track(p);
  aim(p, heading);
}

int AIPlayerLogic::maxRoll() {
  switch (BattleScene::m_difficulty) {
    case Difficulty::EASY: return 65;
    case Difficulty::NORMAL: return 100;
    case Difficulty::HARD: return 150;
  }
  return 0;
}

int AIPlayerLogic::rollForDifficulty() {
  if (s_rollSource) return s_rollSource();
  // The wider the range, the more rolls land in the chasing rows at the top of the tables: above
  // 60 lie 5 of 66 values on EASY, 40 of 101 on NORMAL and 90 of 151 on HARD.
  return plat::Random::range(0, maxRoll() + 1);
}

void AIPlayerLogic::think(int roll) {
  if (!p_character) return;
  // Must come before the decision, since changeLogicState scales the new interval by this level.
  setAILevel();
  const Vector3 p = p_character->getPosition();
  const int seat = p_character->getPlayerId();
  if (BattleScene::m_currentMode == Modes::FatLady)
    fatLadyModeUpdate(p, seat, static_cast<float>(roll));
  else
    defaultUpdate(p, seat, static_cast<float>(roll));
}

void AIPlayerLogic::defaultUpdate(Vector3 position, int playerId, float roll) {
  decide(position, playerId, static_cast<int>(roll));
}

void AIPlayerLogic::fatLadyModeUpdate(Vector3 position, int playerId, float roll) {
  // The lady is one more holder and target; the table itself is the same.
  decide(position, playerId, static_cast<int>(roll));
}

// Picks one of three tables by who holds the light: nobody, this tenor or someone else. Each row
// sets its target or goal point first and then hands the intent to changeLogicState. The idle rows
// leave m_targetId as it was, because track doesn't read it for them.
void AIPlayerLogic::decide(Vector3 position, int playerId, int roll) {
  const int holder = BattleScene::m_highlightedPlayer;
  AILogicState next = AILogicState::Idle;
  if (holder < 0) {
    if (roll > 60) {
      next = AILogicState::ChaseSpotlight;
      m_targetId = -1;
    } else if (roll > 35) {
      next = AILogicState::ChaseRandom;
      pickNewTarget();
    } else if (roll > 15) {
      next = AILogicState::Run;
      m_targetId = -1;
      pickRandomPoint(position);
    } else if (m_logicState == AILogicState::Idle) {
      // With nobody in the light, a low roll right after Idle sends the tenor chasing, so he
      // doesn't stand still for two thinks in a row. A new brain starts in Idle, so this also
      // covers its first think.
      next = AILogicState::ChaseRandom;
      pickNewTarget();
    } else {
      next = AILogicState::Idle;
    }
  } else if (holder == playerId) {
    if (roll <= 20) {
      next = AILogicState::IdleWithSpotlight;
    } else if (roll <= 60) {
      next = AILogicState::RunWithSpotlight;
      m_targetId = -1;
      pickRandomPoint(position);
    } else {
      const int leader = BattleScene::m_leadingPlayerID;
      // He can't chase himself when he leads, and -1 names no seat, so both cases fall back to a
      // random tenor.
      if (leader == playerId || leader == -1) {
        next = AILogicState::ChaseRandom;
        pickNewTarget();
      } else {
        next = AILogicState::ChaseLeader;
        m_targetId = leader;
      }
    }
  } else {
    if (roll > 60) {
      next = AILogicState::ChaseHighlighted;
      // The holder may be kLadyTarget, which is no seat; track handles that number separately.
      m_targetId = holder;
    } else if (roll > 35) {
      next = AILogicState::ChaseRandom;
      pickNewTarget();
    } else if (roll > 15) {
      next = AILogicState::Run;
      m_targetId = -1;
      pickRandomPoint(position);
    } else {
      next = AILogicState::Idle;
    }
  }
  changeLogicState(next);
}

void AIPlayerLogic::setAILevel() {
  if (BattleScene::isPhantomMode()) {
    // Level 1 would scale the chase waits down to zero, but changeLogicState replaces every wait
    // with kPhantomInterval in this mode.
    m_aiLevel = 1;
    return;
  }
  const int own = p_character ? p_character->getPoints() : 0;
  // Starting from his own points keeps the gap from going negative, and an empty seat list gives
  // gap 0 and level 0.5. With 18000 points against a lowest of 6000 the gap is 12 and the level
  // 0.3, so a tenor far ahead reacts more slowly.
  int lowest = own;
  for (int seat : BattleScene::m_activePlayers)
    if (const ICharacter* t = seatTenor(seat)) lowest = std::min(lowest, t->getPoints());
  const float gap = static_cast<float>(own - lowest) / 1000.0f;
  if (gap > 15)
    m_aiLevel = 0.15f;
  else if (gap > 10)
    m_aiLevel = 0.3f;
  else if (gap > 5)
    m_aiLevel = 0.4f;
  else
    m_aiLevel = 0.5f;
}

void AIPlayerLogic::changeLogicState(AILogicState intent) {
  m_logicState = intent;
  const IntervalDraw draw = intervalOf(intent);
  const float scale = draw.byLevel ? m_aiLevel : 1 - m_aiLevel;
  // The floor applies before the speed division, so the final wait can be shorter than
  // kMinInterval: a ChaseSpotlight draw of 4 at level 0.5 gives 2 s, and speed 1.25 makes it 1.6
  // s. The phantom interval is below the floor and therefore has to be set after it.
  float interval = std::max(kMinInterval, plat::Random::range(draw.low, draw.high) * scale);
  if (BattleScene::isPhantomMode()) interval = kPhantomInterval;
  // The goal may have jumped, so the old error says nothing about the new one; aim takes a fresh
  // first measurement.
  m_prevAngleDiff = -1;
  // The act's speed divides the wait, slow motion stretches it. An act not set up yet (speed 0) counts
  // as speed 1, or the brain would never think again.
  const float speed = BattleParams::TIMESCALE_ADJUSTMENT > 0 ? BattleParams::TIMESCALE_ADJUSTMENT : 1.0f;
  m_nextThink = BattleScene::m_gameTime + interval / speed * BattleParams::TIMESCALE_ADJUSTMENT_2;
}

void AIPlayerLogic::pickNewTarget() {
  const int own = p_character ? p_character->getPlayerId() : -1;
  const int seats = seatCount();
  auto eligible = [own](int seat) {
    const ICharacter* t = seatTenor(seat);
    return seat != own && t && t->isShown();
  };
  bool any = false;
  // The draw below repeats until it hits an eligible seat, so it may start only once this scan has
  // found one.
  for (int s = 0; s < seats && !any; ++s) any = eligible(s);
  if (!any) {
    m_targetId = -1;
  } else {
    int seat = -1;
    do seat = plat::Random::range(0, seats);
    while (!eligible(seat));
    m_targetId = seat;
  }
  m_prevAngleDiff = -1;
}

void AIPlayerLogic::pickRandomPoint(Vector3 position) { m_targetPosition = randomPointAwayFrom(position, kRunHalfSize); }

// ---------------------------------------------------------------------------------------------------
// Following and aiming

bool AIPlayerLogic::ladyPosition(Vector3& out) {
  const GameMode::FatLady::InGame* style = BattleScene::fatLadyGameState;
  // Both reports are checked before the lady's pointer is followed. On false, `out` is untouched
  // and the caller keeps her last known position as the goal.
  if (!style || !style->isLadyAlive() || !style->isLadyObjectAlive()) return false;
  out = style->lady->sceneProp().transform().position();
  return true;
}

void AIPlayerLogic::track(Vector3 position) {
  switch (m_logicState) {
    case AILogicState::ChaseLeader:
    case AILogicState::ChaseRandom:
    case AILogicState::ChaseHighlighted:
    case AILogicState::AvoidHighlighted: {
      if (m_targetId == kLadyTarget) {
        Vector3 lady;
        if (BattleScene::m_currentMode == Modes::FatLady && ladyPosition(lady)) m_targetPosition = lady;
        return;
      }
      const ICharacter* t = seatTenor(m_targetId);
      // Without a shown target, including id -1, the goal stays at the last point, and the tenor
      // keeps heading there until the next think.
      if (!t || !t->isShown()) return;
      // A falling target ends the chase: the stamp in the past brings a new decision at the next
      // update, while this one still follows him.
      if (t->getState() == CharacterStates::FALLING) m_nextThink = BattleScene::m_gameTime - 1;
      m_targetPosition = t->getPosition();
      return;
    }
    case AILogicState::IdleWithSpotlight:
    case AILogicState::Idle:
      // A goal on his own position has no real direction (bearingOf gives 90 for a zero vector),
      // so aim relies on its idle check and not on the angle.
      m_targetPosition = position;
      return;
    case AILogicState::ChaseSpotlight:
      if (const SpotlightLogic* light = BattleScene::m_mainSpotlight)
        m_targetPosition = light->m_networkObject.clientState.position;
      return;
    case AILogicState::RunWithSpotlight:
    case AILogicState::Run:
      return;
  }
}

float AIPlayerLogic::bearingOf(Vector3 d) {
  // atan2 counts from +x towards +z and the heading from +z towards +x, hence the shift by 90 and
  // the mirroring. For d = (1, 0, 0) the steps are -90, 270 and finally 90. Straight ahead along
  // +z comes out near 360 instead of 0, which signedTurn treats as the same angle.
  float w = std::atan2(d.z, d.x) * kRadToDeg - 90.0f;
  if (w < 0) w += 360.0f;
  return 360.0f - w;
}

float AIPlayerLogic::angleBetween(float from, float to) { return std::fabs(signedTurn(from, to)); }

void AIPlayerLogic::aim(Vector3 position, float heading) {
  const Vector3 d = m_logicState == AILogicState::AvoidHighlighted ? position - m_targetPosition
                                                                   : m_targetPosition - position;
  const float bearing = bearingOf(d);
  const float error = angleBetween(bearing, heading);
  // The first measurement is compared with itself and can't count as growing, so a press needs at
  // least two updates after a new intent or target.
  if (m_prevAngleDiff < 0) m_prevAngleDiff = error;
  const bool idle = isIdleIntent(m_logicState);
  const bool steering = m_aiAccuracy == -1;  // the dormant mode: press on sight, then steer while held
  const float accuracy = steering ? static_cast<float>(BattleParams::AI_ACCURACY) : m_aiAccuracy;

  // With an accuracy of 60 and errors of 20, 5 and 12 over three updates, the press comes at 12:
  // still inside the angle, but larger than the 5 before it.
  if (m_lastState != AIState::Charge) {
    // The error grows again right after the spinning heading swept past the goal.
    if (error < accuracy && (steering || !idle) && error > m_prevAngleDiff) {
      if (p_controller) p_controller->aiPress();
      m_lastState = AIState::Charge;
    }
  } else if (steering) {
    // Covers a tenth of the remaining turn, so it slows as it closes in: from heading 10 towards
    // bearing 50 the tenor turns to 14.
    p_character->setRotation(Vector3{0, heading + kSteerShare * signedTurn(heading, bearing), 0});
  } else if (error >= accuracy || idle) {
    if (p_controller) p_controller->aiRelease();
    m_lastState = AIState::Idle;
    // The run is over, so a new decision follows as soon as the game time moves on.
    m_nextThink = BattleScene::m_gameTime;
  }
  m_prevAngleDiff = error;
}
