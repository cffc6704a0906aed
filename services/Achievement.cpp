/*
 * Turns events from the bus into completed achievements. The base class registers each object as a
 * listener, fetches the event behind a slot number and hands it to the subclass's
 * onAchievementEvent. The subclasses test their condition against the battle's seats, mode or
 * costume and call markAsLocalComplete, which stores the state under the id. Those judging a
 * winner check winnerKnown before they use the seat's tenor.
 */
#include "services/Achievement.h"

#include <algorithm>

#include "actors/ICharacter.h"
#include "battle/BattleScene.h"
#include "frame/EasyDebug.h"
#include "platform/core/Log.h"
#include "playstyles/mutators/MutatorManager.h"
#include "services/RvSaveInterface.h"

namespace {
constexpr int kStoredRemoteReported = static_cast<int>(AchievementState::CompletedRemoteReported);
}

// ---- the base ----

float Achievement::getCurrentPercentage() const {
  // Available and Locked both count as 0; there is no partial progress.
  return localState == AchievementState::CompletedLocal || localState == AchievementState::CompletedRemoteReported
             ? 100.0f
             : 0.0f;
}

void Achievement::loadLocalState() {
  localState = static_cast<AchievementState>(RvSaveInterface::loadValueInt(id));
}

void Achievement::markAsLocalComplete() {
  localState = AchievementState::CompletedLocal;
  saveLocalState();
}

void Achievement::saveLocalState() {
  if (id.empty()) {
    plat::Log::warning("Achievement: an achievement without an id was completed; nothing is stored");
    return;
  }
  // Looks at the stored value, not at localState: earning the achievement again would otherwise
  // lower a stored 2 to 1. In memory localState still becomes CompletedLocal.
  if (RvSaveInterface::loadValueInt(id) == kStoredRemoteReported) return;
  RvSaveInterface::saveValue(id, static_cast<int>(localState));
}

void Achievement::reportProgress(float percentage) {
  EasyDebug::Log(LOG_SYMBOL, "{0} reporting progress: {1}", {id, percentage});
  // 99.9 still counts as Available; there is no rounding up.
  localState = percentage >= 100 ? AchievementState::CompletedLocal : AchievementState::Available;
  // A signed-in player of a release build would have the progress reported to the platform's
  // achievement service here, answered through reportCallBack; there is no such service.
  saveLocalState();
}

void Achievement::reportCallBack(bool success) {
  // Changes the state in memory only, and only from CompletedLocal; a failed report leaves it as
  // it was.
  if (success && localState == AchievementState::CompletedLocal) localState = AchievementState::CompletedRemoteReported;
}

void Achievement::awake() { MkEventManager::addEventListener(this, MkEventType::Achievement); }

// Pairs with awake, so that the bus does not go on calling a destroyed listener.
void Achievement::onDestroy() { MkEventManager::removeEventListeners(this); }

void Achievement::handleEvent(int slot) { onAchievementEvent(MkEventManager::getEvent(slot)); }

int Achievement::humanTenors() {
  int n = 0;
  for (int seat = 0; seat < BattleScene::kSeats; ++seat) n += humanSeat(seat) ? 1 : 0;
  return n;
}

bool Achievement::humanSeat(int seat) {
  const ICharacter* t = BattleScene::tenorAt(seat);
  return t && t->isHuman();
}

// The GameEnded handlers dereference tenorAt(e.m_int) only after this has returned true.
bool Achievement::winnerKnown(int seat) { return BattleScene::tenorAt(seat) != nullptr; }

// With one human in seat 2 and computer players elsewhere, only winner 2 passes; a second human
// makes it false for every winner.
bool Achievement::soloHumanWon(int winner) { return humanTenors() == 1 && humanSeat(winner); }

// ---- the achievements ----

void HearWilhelmScream::onAchievementEvent(const CEvent& e) {
  if (e.m_message == "WilhelmScreamed") markAsLocalComplete();
}

void PlayMultiplayerGame::onAchievementEvent(const CEvent& e) {
  // The count must match exactly: with requiredPlayers 2, a game of three humans does not complete
  // it.
  if (e.m_message == "GameEnded" && humanTenors() == requiredPlayers) markAsLocalComplete();
}

void WinAsUnderdog::reset() {
  lastRoundStartBullTenorIDs.clear();
  humanWinnerID = -1;
}

// Works in two steps: the start of play records which humans wear the helmet, and the game's end
// looks the winner up in that record. Losing the helmet during play therefore doesn't matter.
void WinAsUnderdog::onAchievementEvent(const CEvent& e) {
  if (e.m_message == "NewGameSetup") {
    reset();
  } else if (e.m_message == "GamePlayStarted") {
    // Each start of play replaces the list, so only the helmets at the latest start count.
    lastRoundStartBullTenorIDs.clear();
    for (int seat = 0; seat < BattleScene::kSeats; ++seat) {
      const ICharacter* t = BattleScene::tenorAt(seat);
      if (t && t->isHuman() && t->getHelmet()) lastRoundStartBullTenorIDs.push_back(t->getPlayerId());
    }
  } else if (e.m_message == "GameEnded") {
    if (!winnerKnown(e.m_int)) return;
    // The list holds player ids, not seats, so the winning seat is turned into its tenor's player
    // id before the search.
    if (humanSeat(e.m_int)) humanWinnerID = BattleScene::tenorAt(e.m_int)->getPlayerId();
    const auto& ids = lastRoundStartBullTenorIDs;
    if (!ids.empty() && humanWinnerID != -1 && std::find(ids.begin(), ids.end(), humanWinnerID) != ids.end())
      markAsLocalComplete();
  }
}

void WinByMinorDifference::reset() {
  firstPlaceScore = 0;
  secondPlaceScore = 0;
}

// The two scores come in separate events and are kept in static fields between them, shared by all
// instances.
void WinByMinorDifference::onAchievementEvent(const CEvent& e) {
  if (e.m_message == "NewGameSetup") {
    reset();
    return;
  }
  if (e.m_message == "GameEnded") {
    if (!winnerKnown(e.m_int)) return;
    if (humanSeat(e.m_int)) firstPlaceScore = BattleScene::tenorAt(e.m_int)->getPoints();
  } else if (e.m_message == "SecondPlaceScore") {
    secondPlaceScore = e.m_int;
  } else {
    return;
  }
  // Tested after either event with the other score as it then stands: 5000 against 4000 completes
  // it, 5000 against 4001 does not.
  if (firstPlaceScore == secondPlaceScore + 1000) markAsLocalComplete();
}

void WinSoloGameInMode::onAchievementEvent(const CEvent& e) {
  if (e.m_message == "GameEnded" && winnerKnown(e.m_int) && soloHumanWon(e.m_int) &&
      BattleScene::m_currentMode == requiredMode)
    markAsLocalComplete();
}

void WinSoloGameInStyle::onAchievementEvent(const CEvent& e) {
  if (e.m_message == "GameEnded" && winnerKnown(e.m_int) && soloHumanWon(e.m_int) &&
      MutatorManager::currentMutator() == requiredPlayStyle)
    markAsLocalComplete();
}

void WinWithBigScore::onAchievementEvent(const CEvent& e) {
  if (e.m_message == "NewGameSetup") {
    highestScoreLastMatch = 0;
  } else if (e.m_message == "GameEnded" && winnerKnown(e.m_int) && humanSeat(e.m_int)) {
    highestScoreLastMatch = BattleScene::tenorAt(e.m_int)->getPoints();
    // Strictly greater: 99999 is not enough, 100000 is.
    if (highestScoreLastMatch > BIG_SCORE) markAsLocalComplete();
  }
}
