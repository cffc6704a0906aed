// The battle scene's scoring: who holds the light, points and the score label, the crown under the
// three scoring families, the helmets and the results.
//
// Scoring families by play style: last man standing counts down (lives), the royal rumble counts up
// and down (pushes and falls), every other style counts up (seconds in the light).
//
// Every random draw (a crown among tied seats, a tied place in the results) comes from the engine's
// seeded source, so a seed fixes the outcome.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "actors/ICharacter.h"
#include "actors/SpotlightLogic.h"
#include "battle/BattleParams.h"
#include "battle/BattleScene.h"
#include "battle/ChantVoices.h"
#include "battle/ScoreLabel.h"
#include "controls/TouchControllerLogic.h"
#include "frame/MkEventManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {

// The crown holder's chant pauses this long when someone takes the crown from him by scoring.
constexpr double kResumeSingingDelay = 1.3;
// The results' starting "best" score: below any score a game can reach.
constexpr int kResultsFloor = -1000000;

bool isSeat(int id) { return id >= 0 && id < BattleScene::kSeats; }

int pointsOf(int seat) {
  const ICharacter* t = BattleScene::tenorAt(seat);
  return t ? t->getPoints() : 0;
}

bool wearsCrown(int seat) {
  const ICharacter* t = BattleScene::tenorAt(seat);
  return t && t->getCrown();
}

void crown(int seat) {
  BattleScene::setCrownToPlayerID(seat);
  BattleScene::m_leadingPlayerID = seat;
}

}  // namespace

// ----------------------------------------------------------------------------------------------------
// the highlight

void BattleScene::highLightPlayer(int playerID) {
  if (!isSeat(playerID)) {
    plat::Log::warningF("BattleScene: highlight for seat {0}, which does not exist; the light stays where it is",
                        {playerID});
    return;
  }
  // The previous holder falls silent and stops singing.
  releaseHighlightedSinger();
  restartNoteRhythm();

  m_lastPointsAwarded = m_gameTime;
  m_highlightedPlayer = playerID;
  m_lastHighlightChange = m_gameTime;

  // The new holder is heard in the voice of his size.
  ChantVoices::openVoice(playerID);
  m_highlightedArray[static_cast<size_t>(playerID)] = true;

  if (m_mainSpotlight) {
    m_mainSpotlight->setTarget(playerID);
    m_mainSpotlight->m_doNotTurnCone = false;
  }
  if (ICharacter* tenor = tenorAt(playerID); tenor && tenor->getState() != CharacterStates::PERFORM) tenor->sing();
}

void BattleScene::releaseHighlightedSinger() {
  if (!isSeat(m_highlightedPlayer)) return;
  ChantVoices::mute(m_highlightedPlayer);
  if (ICharacter* old = tenorAt(m_highlightedPlayer); old && old->getState() == CharacterStates::PERFORM)
    old->stopSing(CharacterStates::IDLE);
  m_highlightedArray[static_cast<size_t>(m_highlightedPlayer)] = false;
}

void BattleScene::restartNoteRhythm() {
  m_noteState = 0;
  m_noteInterval = BattleParams::NOTE_STEP_DEFAULT;
  m_noteAlpha = BattleParams::NOTE_ALPHA_DEFAULT;
}

// ----------------------------------------------------------------------------------------------------
// points and the label

void BattleScene::awardPoints(int points) { awardPoints(points, m_highlightedPlayer); }

void BattleScene::awardPoints(int points, int scoringID) {
  if (scoringID > 3) return;  // the lady scores nothing
  ICharacter* tenor = tenorAt(scoringID);
  if (!tenor) {
    plat::Log::warningF("BattleScene: {0} points for seat {1}, which has no tenor; not awarded", {points, scoringID});
    return;
  }
  tenor->awardPoints(points);
  showScore(scoringID);
  if (points > 0) awardScoreNote(scoringID);
  switch (m_currentMode) {
    case Modes::LastManStanding: scoringRulesCountingDown(scoringID); break;
    case Modes::RoyalRumble: scoringRulesCountingUpAndDown(scoringID); break;
    default: scoringRulesCountingUp(scoringID); break;
  }
  updateHelmetStateForTenors();
}

void BattleScene::awardScoreNote(int playerId) { m_scoreNotePlayer = playerId; }

void BattleScene::showScore(int playerId) {
  ICharacter* tenor = tenorAt(playerId);
  if (!tenor) return;
  const ScoreLabel label(tenor->getPoints());
  auto* controller = dynamic_cast<TouchControllerLogic*>(tenor->getController());
  if (!controller) return;
  if (label.value() < 1 && m_currentMode == Modes::LastManStanding)
    controller->setPlayerIsOut(playerId);
  else
    controller->changeLabel(label.text());
}

std::string BattleScene::pointsToLabel(int points) {
  const int value = ScoreLabel::valueOf(points);
  const int minutes = static_cast<int>(std::floor(static_cast<float>(value) / 60.0f));
  const int seconds = value - 60 * minutes;
  return std::to_string(minutes) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

// ----------------------------------------------------------------------------------------------------
// the crown

void BattleScene::setCrownToPlayerID(int playerID) {
  if (playerID == m_leadingPlayerID) return;
  if (playerID != -1 && !isSeat(playerID)) {
    plat::Log::warningF("BattleScene: crown for seat {0}, which does not exist; the crown stays", {playerID});
    return;
  }
  for (ICharacter* t : m_players)
    if (t) t->setCrown(false, false);
  if (ICharacter* t = tenorAt(playerID)) t->setCrown(true, !isPhantomMode());
  m_leadingPlayerID = playerID;
}

void BattleScene::scoringRulesCountingUp(int scoringID) {
  const bool hasHolder = m_leadingPlayerID != -1;
  // A tie keeps the crown where it is; the holder scoring again changes nothing.
  if (hasHolder && pointsOf(m_leadingPlayerID) >= pointsOf(scoringID)) return;
  if (hasHolder && isSeat(m_highlightedPlayer)) {
    // The singer pauses while the crown changes heads, then picks up again.
    ChantVoices::mute(m_highlightedPlayer);
    MkEventManager::dispatchDelayedEvent(MkEventType::Scene, "resume highlighted singing", m_highlightedPlayer, -1.0f,
                                         plat::Vector3{0, 0, 0}, kResumeSingingDelay);
  }
  crown(scoringID);
}

void BattleScene::scoringRulesCountingUpAndDown(int scoringID) {
  if (m_leadingPlayerID == -1) {
    if (pointsOf(scoringID) >= 1) crown(scoringID);
    return;
  }
  // Every seat counts here, playing or not (an empty seat holds 0).
  const int holderPoints = pointsOf(m_leadingPlayerID);
  std::array<int, kSeats> above{};
  int count = 0;
  for (int seat = 0; seat < kSeats; ++seat)
    if (m_players[static_cast<size_t>(seat)] && pointsOf(seat) > holderPoints) above[static_cast<size_t>(count++)] = seat;
  int chosen = m_leadingPlayerID;
  if (count == 1)
    chosen = above[0];
  else if (count > 1)
    chosen = above[static_cast<size_t>(plat::Random::range(0, count))];
  crown(chosen);
}

void BattleScene::scoringRulesCountingDown(int scoringID) {
  // The playing tenors, the latest to join first.
  std::array<ICharacter*, kSeats> list{};
  int count = 0;
  for (int i = m_activePlayers.count() - 1; i >= 0; --i)
    if (ICharacter* t = tenorAt(m_activePlayers[i])) list[static_cast<size_t>(count++)] = t;
  const std::span<ICharacter* const> tenors(list.data(), static_cast<size_t>(count));

  bool anyLeft = false;
  for (const ICharacter* t : tenors) anyLeft = anyLeft || t->getPoints() > 0;
  if (!anyLeft) return;

  // The crown holder is out: the crown goes on to a survivor.
  if (scoringID == m_leadingPlayerID && pointsOf(scoringID) < 1) {
    handOutedCrownToRandom(scoringID, tenors);
    return;
  }

  int top = tenors[0]->getPoints();
  for (const ICharacter* t : tenors) top = std::max(top, t->getPoints());
  const ICharacter* leader = nullptr;
  int atTop = 0;
  for (const ICharacter* t : tenors) {
    if (t->getPoints() != top) continue;
    ++atTop;
    leader = t;
  }
  // A tie at the top changes nothing: the holder keeps the crown while others are level with him.
  if (atTop == 1 && leader->getPlayerId() != m_leadingPlayerID) crown(leader->getPlayerId());
}

void BattleScene::handOutedCrownToRandom(int currentLeadingScore, std::span<ICharacter* const> activePlayers) {
  std::array<ICharacter*, kSeats> candidates{};
  int count = 0;
  for (ICharacter* t : activePlayers) {
    if (!t || count >= kSeats) continue;
    if (t->getPoints() > 0 && t->getPoints() >= currentLeadingScore) candidates[static_cast<size_t>(count++)] = t;
  }
  if (count == 0) return;
  // Fewest points first; among equals the one that came first in the list stays first.
  std::stable_sort(candidates.begin(), candidates.begin() + count,
                   [](const ICharacter* a, const ICharacter* b) { return a->getPoints() < b->getPoints(); });
  crown(candidates[0]->getPlayerId());
}

// ----------------------------------------------------------------------------------------------------
// helmets

void BattleScene::updateHelmetStateForTenors() {
  if (m_currentMode == Modes::LastManStanding) {
    for (int seat : m_activePlayers)
      if (const ICharacter* t = tenorAt(seat); t && t->getCharacterType() == CharacterType::TENOR) checkHelmetLastMan(seat);
  } else if (m_roundNumber == 3) {
    for (int seat : m_activePlayers) checkHelmet(seat);
  }
}

void BattleScene::checkHelmet(int id) {
  ICharacter* tenor = tenorAt(id);
  if (!tenor) return;
  const int mine = tenor->getPoints();
  bool fewest = true;
  for (int seat : m_activePlayers)
    if (tenorAt(seat) && pointsOf(seat) < mine) fewest = false;
  tenor->setHelmet(fewest && !wearsCrown(id));
}

void BattleScene::checkHelmetLastMan(int id) {
  ICharacter* tenor = tenorAt(id);
  if (!tenor) return;
  const int mine = tenor->getPoints();
  bool fewestAlive = mine > 0;
  for (int seat : m_activePlayers) {
    if (!tenorAt(seat)) continue;
    const int p = pointsOf(seat);
    if (p > 0 && p < mine) fewestAlive = false;
  }
  tenor->setHelmet(fewestAlive && !wearsCrown(id));
}

// ----------------------------------------------------------------------------------------------------
// results

SeatList BattleScene::calculateResults() {
  SeatList remaining = m_activePlayers;
  SeatList result;
  const int places = m_activePlayers.count();
  for (int place = 0; place < places; ++place) {
    std::array<int, kSeats> tied{};
    int count = 0;
    int best = kResultsFloor;
    for (int seat : remaining) {
      const int p = pointsOf(seat);
      if (p > best) {
        best = p;
        count = 0;
        tied[static_cast<size_t>(count++)] = seat;
      } else if (p == best) {
        tied[static_cast<size_t>(count++)] = seat;
      }
    }
    // Scores below the floor (not reachable in play) still take a place, in order.
    if (count == 0) tied[static_cast<size_t>(count++)] = remaining[0];

    int chosen = tied[0];
    if (count > 1) {
      bool holderTied = false;
      for (int i = 0; i < count; ++i) holderTied = holderTied || tied[static_cast<size_t>(i)] == m_leadingPlayerID;
      if (place == 0 && m_leadingPlayerID != -1 && holderTied)
        chosen = m_leadingPlayerID;
      else
        chosen = tied[static_cast<size_t>(plat::Random::range(0, count))];
    }
    result.add(chosen);
    remaining.remove(chosen);
  }
  return result;
}
