#pragma once
// A screenshot program of the whole game: the window of ShotHarness, a temporary services folder
// (an empty store, the first run, unless startGame says otherwise), the game started as the executable
// starts it, and the steps that drive it as a player's fingers would.
//   GameShots shots("note_shots", "note-shots");
//   if (int rc = shots.open(argc, argv)) return rc;
//   shots.startGame(GameStartFlags{.tutorialDone = true, .infoSeen = true});
//   if (!shots.reachMenu()) return shots.finish(1);
//   shots.pickStyle(Modes::Original); shots.run(3);
//   for (int seat = 0; seat < 4; ++seat) shots.tapSeat(seat);
//   ...
//   return shots.finish(0);
#include "battle/BattleScene.h"
#include "platform/services/Services.h"
#include "tests/support/ShotHarness.h"

class TouchControllerLogic;

struct GameStartFlags {
  bool tutorialDone = true;  // past the first run: the game starts at the menu, not in the tutorial
  bool infoSeen = false;     // the lobby opens without its info card
};

class GameShots : public ShotHarness {
 public:
  using ShotHarness::ShotHarness;
  ~GameShots() override;

  // The services outlive the window: the game's quit still reads them.
  plat::Services& services() { return m_services; }

  void startGame(GameStartFlags flags = {});
  // Runs until the battle has loaded and shows the menu (at most a minute); says so when it does not.
  bool reachMenu();
  // The menu's card of `mode` chosen: the battle goes to that style's lobby.
  void pickStyle(Modes mode);
  // Whether the battle stands in its lobby.
  static bool inLobby();
  // A tap on the corner of `seat` in the lobby: joins a free seat, frees a joined one.
  static void tapSeat(int seat);
  // The lobby reached (within 5 s) and, once its first corner stands ready, all four seats tapped in;
  // a second after the start cluster shows, it is tapped. Whether each step came in time.
  bool startWithFourPlayers();
  // take(name) of a planned phase, noting whether it was reached: " (the phase was not reached as
  // planned)" after the path when not; allReached() says whether every one so far was.
  std::string takePhase(const std::string& name, bool reached);
  bool allReached() const { return m_allReached; }

  void close() override;

 protected:
  void onFrame() override { m_services.poll(); }

 private:
  plat::Services m_services;  // a temporary data folder
  bool m_servicesDown = false;
  bool m_allReached = true;
};

// Whether a style's game state `root` (null before it exists) stands in its inner state S.
template <class S, class Root>
bool standsIn(Root* root) {
  return root && dynamic_cast<S*>(root->m_stateMachine.getCurrentState()) != nullptr;
}

// The corner controller of `seat`'s tenor, or null before the battle has made it.
TouchControllerLogic* seatController(int seat);
