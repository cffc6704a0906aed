#pragma once
// The play styles, by their fixed numbers (the battle scene's current mode). The gaps are numbers of
// styles that no longer exist.
enum class Modes : int {
  EMPTY = 0,             // none chosen
  Original = 1,          // the spotlight battle
  Phantom = 5,           // musical chairs with a hopping light
  FatLady = 11,          // with the enemy diva
  RoyalRumble = 12,      // pushing others off the stage, no spotlight
  LastManStanding = 13,  // nine lives, no spotlight
  Powerups = 14,         // with pick-ups
  Tutorial = 15,         // the guided first game
  Rapido = 16,           // quick play: short acts, random costume
};
