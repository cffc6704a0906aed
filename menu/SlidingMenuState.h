#pragma once
// The menu's main screen: the card carousel with the top buttons shown. Entered at every visit after
// the first one and whenever a host screen or the costume screen closes; while it is current the back
// key offers to quit the game. On entry it may show the host's multiplayer reminder: to a player who
// has only ever played alone, from the second return to the game on, at most once a day.
//
// Every entry builds the eight cards anew (briefing, the six play styles, quick play); the index of the
// current card survives in the battle scene. The card objects are kept in two alternating sets: a
// card's own release can leave this screen (and so shut the carousel down) while the card's handler is
// still running, so the set an entry rebuilds is never the one the previous entry built.
#include <array>
#include <memory>
#include <optional>

#include "frame/CallbackList.h"
#include "frame/MkEventManager.h"
#include "frame/StateMachine.h"
#include "menu/BriefingCard.h"
#include "menu/LevelCard.h"
#include "menu/LevelCardRapido.h"

class MenuScene;
class ScrollableList;

class SlidingMenuState : public IState, public IListenerDispatcher {
 public:
  static constexpr int kCards = 8;
  // The play-style cards of slots 1 to 6, in order.
  static constexpr std::array<Modes, 6> kStyleCards{Modes::Original, Modes::Phantom, Modes::FatLady,
                                                    Modes::RoyalRumble, Modes::Powerups, Modes::LastManStanding};

  explicit SlidingMenuState(MenuScene* scene);
  ~SlidingMenuState() override;
  SlidingMenuState(const SlidingMenuState&) = delete;
  SlidingMenuState& operator=(const SlidingMenuState&) = delete;

  void enter(IStatedObject* owner) override;
  void execute() override {}
  void exit() override;
  // State events while current: the top buttons' labels pass by here and change nothing.
  void handleEvent(int slot) override { (void)slot; }

  ScrollableList* list() const { return m_levelList.get(); }
  // Whether the reminder's conditions hold now: at most one human player ever, at least two returns to
  // the game, and a day since it was last shown.
  static bool reminderDue();

  // Set by every entry, cleared at exit; raised by every entry. Nothing in the game reads them.
  static inline bool isActiveState = false;
  static inline CallbackList<void(), 4> isEnteredEvent{"SlidingMenuState.isEnteredEvent"};

  MenuScene* p_scene = nullptr;
  std::unique_ptr<ScrollableList> m_levelList;

 private:
  struct CardSet {
    std::optional<BriefingCard> briefing;
    std::array<std::optional<LevelCard>, 6> styles;
    std::optional<LevelCardRapido> rapido;
  };
  void fillCards();

  std::array<CardSet, 2> m_cardSets;
  int m_nextSet = 0;
};
