#pragma once
// The battle's static tuning table. Class initialisation gives the start values; the game root's start-up
// sets the device flags once, and every fixed step writes the time scale.
//
// Only the fields that the start-up and the main loop read and write are here so far; the tuning of the
// tenors, the acts and the stage joins them with the play styles' resets.

struct BattleParams {
  BattleParams() = delete;

  // A device with less than 512 MB of memory: lighter assets and fewer effects.
  static inline bool LOW_END = false;
  // Factor of every UI layout.
  static inline float SCREENSIZE_MULTIPLIER = 1;
  // A screen that is not 4:3.
  static inline bool IPHONE_ASPECT_RATIO = true;

  // Touch radius of the round buttons, and of the twist toggles.
  static inline float ROUND_BUTTON_RADIUS = 40;
  static inline float TWIST_BUTTON_RADIUS = 60;
  // x offset of the two side buttons (clock and quit) of the lobby and the play styles.
  static inline float SECONDARY_BUTTON_POSITION = 0;

  // The time scale of the physics step and the actors: step length x 30 x the two factors. The first
  // factor stays 0 until a twist sets up a round (0.7, or 1 with the speed twist); the second is 1 except
  // while the battle is slowed down (0.6).
  static inline float TIMESCALE_ADJUSTMENT = 0;
  static inline float TIMESCALE_ADJUSTMENT_2 = 1;
  static inline float TIMESCALE = 0;
};
