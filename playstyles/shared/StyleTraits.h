#pragma once
// What sets one play style's round flow apart from the spotlight battle's: a row of plain traits. The
// shared states (playstyles/shared/) run every style; each style's classes are thin subclasses that pass
// their row and override a few hooks for what a trait cannot say (the fat lady's removal, the spawner's
// cycle, the tutorial's announcer lines, the last man's lives).
//
// The spotlight battle's row also runs the phantom style (musical chairs) and the quick-play style; they
// differ from it only in values the battle's reset sets before a game (act length, costume) and in the
// phantom branches, which look at the current mode.
#include "playstyles/deathmatch/Params.h"
#include "playstyles/fatlady/Params.h"
#include "playstyles/lastman/Params.h"
#include "playstyles/original/Params.h"
#include "playstyles/powerups/Params.h"
#include "playstyles/tutorial/Params.h"

namespace GameMode {

struct StyleTraits {
  // The style's name in log lines.
  const char* name = "";
  // The style's own round-running flag: set on "start game", cleared on the act's end and on leaving.
  bool* roundOn = nullptr;
  // Whether the phantom branches are there at all (light reset, laugh on the first count, musical chairs,
  // catch scoring, the music held on the catchable mark). They are taken only in the phantom mode.
  bool phantomBranches = false;
  // Whether the act has a spotlight: the counts place and fade it, play's start lights it and starts the
  // muted chants, the holder scores and the chants come back after a pause. Without it the counts only
  // flicker the sound and every spot is the stage centre.
  bool spotlight = true;
  // Whether play's entry starts the light's phantom modes (which do nothing outside the phantom mode
  // except resetting the shockwave's state).
  bool phantomModesOnPlay = true;
  // Whether each counted second of play may send Item "show item".
  bool showItems = false;
  // Whether play's entry and the game end call the achievement trackers.
  bool achievementHooks = true;
  // Whether the clocks show the seconds left before this step's count (one more than after it).
  bool clockShowsBeforeCount = false;
  // Whether a clock tap in any act's countdown abandons the game (else only in act 1; later acts pause).
  bool countdownPauseAlwaysLeaves = false;
  // Whether every time-up ends the game (a single act) instead of acts 1 and 2 ending the act.
  bool singleAct = false;
  // Whether the act end and the game end make their two side buttons ("quit" / "end").
  bool endSideButtons = true;
  // Whether quitting from the pause screen also switches the light's phantom modes off.
  bool quitDisablesPhantomModes = true;
};

// The rows, one per root state. A style whose classes are still to come has its row here already; its
// root state passes it to the shared states when it is built on them.
namespace StyleRows {

inline constexpr StyleTraits Original{
    .name = "Original",
    .roundOn = &GameMode::Original::Params::ROUND_ON,
    .phantomBranches = true,
    .showItems = true,
};

// Three 30-second acts; the end screens have only the central button; the announcer speaks.
inline constexpr StyleTraits Tutorial{
    .name = "Tutorial",
    .roundOn = &GameMode::Tutorial::Params::ROUND_ON,
    .phantomBranches = true,
    .showItems = true,
    .achievementHooks = false,
    .endSideButtons = false,
};

// Pick-ups on the stage (the spawner's cycle and the timers' global pause are the root's hooks).
inline constexpr StyleTraits Powerups{
    .name = "Powerups",
    .roundOn = &GameMode::Powerups::Params::ROUND_ON,
    .phantomModesOnPlay = false,
    .achievementHooks = false,
};

// The enemy diva (her spawning and removal are hooks).
inline constexpr StyleTraits FatLady{
    .name = "FatLady",
    .roundOn = &GameMode::FatLady::Params::ROUND_ON,
    .phantomModesOnPlay = false,
    .clockShowsBeforeCount = true,
    .quitDisablesPhantomModes = false,
};

// Royal rumble: no spotlight, points come from the falls.
inline constexpr StyleTraits DeathMatch{
    .name = "DeathMatch",
    .roundOn = &GameMode::DeathMatch::Params::ROUND_ON,
    .spotlight = false,
    .phantomModesOnPlay = false,
};

// One act of lives (the lives handed out at the countdown are a hook).
inline constexpr StyleTraits LastMan{
    .name = "LastMan",
    .roundOn = &GameMode::LastMan::Params::ROUND_ON,
    .spotlight = false,
    .phantomModesOnPlay = false,
    .countdownPauseAlwaysLeaves = true,
    .singleAct = true,
};

}  // namespace StyleRows

}  // namespace GameMode
