/*
 * Runs the carousel screen: each entry builds a fresh set of cards, hands them to the list and
 * starts it, and exit undoes this. Event listening, the back key and the top buttons are switched
 * along with it. The cards must be in the list before startLogic, which selects the current one
 * among them.
 */
#include "menu/SlidingMenuState.h"

#include "actors/SoundBites.h"
#include "frame/QuitConfirmation.h"
#include "menu/MenuScene.h"
#include "menu/ScrollableList.h"
#include "playstyles/tutorial/TutorialData.h"
#include "services/ExtraStatistics.h"

SlidingMenuState::SlidingMenuState(MenuScene* scene)
    : p_scene(scene), m_levelList(std::make_unique<ScrollableList>(scene, kCards)) {}

SlidingMenuState::~SlidingMenuState() {
  MkEventManager::removeEventListeners(this);
  // The card sets are declared after the list and so are destroyed before it; emptying the list
  // here keeps it from holding pointers to dead cards.
  if (m_levelList) m_levelList->shutdown();
}

bool SlidingMenuState::reminderDue() {
  return ExtraStatistics::maxHumanPlayersUsed <= 1 && ExtraStatistics::returnsToGameTotal >= 2 &&
         ExtraStatistics::readyToShowMultiplayerReminder();
}

void SlidingMenuState::fillCards() {
  // Entries build set 0, then 1, then 0 again; emplace destroys the card that was there, which
  // dates from the entry before last.
  CardSet& set = m_cardSets[static_cast<size_t>(m_nextSet)];
  m_nextSet = 1 - m_nextSet;
  ScrollableList* list = m_levelList.get();
  set.briefing.emplace(list);
  list->addItem(0, &*set.briefing);
  for (size_t i = 0; i < kStyleCards.size(); ++i) {
    set.styles[i].emplace(list, kStyleCards[i], -1, CardState::Enabled);
    list->addItem(static_cast<int>(i) + 1, &*set.styles[i]);
  }
  set.rapido.emplace(list, Modes::Rapido, -1, CardState::Enabled);
  list->addItem(kCards - 1, &*set.rapido);
}

void SlidingMenuState::enter(IStatedObject* owner) {
  (void)owner;
  isActiveState = true;
  isEnteredEvent.invoke();
  TutorialData::setTutorialCompleted(true);
  if (!p_scene->areMenuTopButtonsShown) MkEventManager::dispatchEvent(MkEventType::Scene, "showTopMenu");
  MkEventManager::addEventListener(this, MkEventType::State);
  fillCards();
  m_levelList->startLogic();
  QuitConfirmation::enableQuittingWithBackButton();
  // Last: the reminder leaves this screen again at once (its exit runs inside this call).
  if (reminderDue()) {
    SoundBites::playAudio(SpeechID::PlayWithFriends);
    ExtraStatistics::markLastMultiplayerReminderNow();
    p_scene->customBriefingSelected(CustomBriefingOptions::MultiplayerReminder);
  }
}

void SlidingMenuState::exit() {
  QuitConfirmation::disableQuittingWithBackButton();
  MkEventManager::dispatchEvent(MkEventType::Scene, "hideTopMenu");
  m_levelList->shutdown();
  MkEventManager::removeEventListeners(this);
  isActiveState = false;
}
