#pragma once
// The battle's static tuning table: device flags, button radii, act lengths, the time scale and its two
// factors, the stage radius and scale, and the tenors' physics values. It has no instances.
//
// Writers: class initialisation gives the start values below; the game root's start-up sets the device
// flags once; every fixed step writes the time scale; BattleMode resets the tuning part for the chosen
// play style and costume before every lobby; the twists set the time-scale factor and the spin speeds
// at the start of every act; the stage scaling sets the stage's radius and scale.
//
// Every variable field lives once, with its start value, in BattleParamsValues; the names that the
// game reads and writes (BattleParams::FRICTION, ...) refer to that one table, so restoreStartValues
// can put all of it back at once. Table and names are constant-initialised (constinit), so readers in
// other classes' static initialisers (the UI layouts) see the start values.

// The variable fields, with their start values.
struct BattleParamsValues {
  // Number of seats.
  int MAX_PLAYER_COUNT = 4;

  // Device and screen. A device with less than 512 MB of memory: lighter assets, no rays prop, no
  // notes, fewer effects (set by the start-up).
  bool LOW_END = false;
  // Reduced sound set; nothing sets it, so every reader takes its full-sound branch.
  bool LOW_END_SOUND = false;
  // Factor of every UI layout.
  float SCREENSIZE_MULTIPLIER = 1;
  // Small-screen layout flag.
  bool SMALL_SCREEN = false;
  // A screen that is not 4:3 (cleared by the start-up on 4:3 screens).
  bool IPHONE_ASPECT_RATIO = true;

  // Touch radius of the round buttons, and of the twist toggles (both 70 after the start-up).
  float ROUND_BUTTON_RADIUS = 40;
  float TWIST_BUTTON_RADIUS = 60;
  // x offset of the two side buttons (clock and quit) of the lobby and the play styles.
  float SECONDARY_BUTTON_POSITION = 0;

  // Act length in seconds and the number of the first act; the debug twins always follow them.
  int ROUND_LENGTH = 90;
  int ROUND_LENGTH_WITH_DEBUG = 20;
  int ROUND_START = 1;
  int ROUND_START_NUMBER_WITH_DEBUG = 1;

  // Aim tolerance of the computer players.
  int AI_ACCURACY = 60;

  // The time scale of the physics step and the actors: step length x 30 x the two factors. The first
  // factor stays 0 until a twist sets up an act (0.7, or 1 with the speed twist); the second is 1 except
  // while the battle is slowed down (0.6).
  float TIMESCALE_ADJUSTMENT = 0;
  float TIMESCALE_ADJUSTMENT_2 = 1;
  float TIMESCALE = 0;

  // The tenors' sliding friction.
  float FRICTION = 0;

  // The stage: floor radius, scale of the stage prop, and the factor from the spotlight's position to
  // its texture offset.
  float STAGE_RADIUS = 0;
  float CURRENT_SCALE = 0;
  float SPOTLIGHT_TEXTURE_OFFSET = 0;

  // Seconds a tenor stays stunned (divided by the time scale by its reader).
  float STUNNED_DURATION = 0;
  // Physics weight of a tenor (and of a pick-up), of a tenor with the bull helmet, and of the fat lady.
  float MASS = 0;
  float MASS_WITH_HELMET = 0;
  float MASS_FATLADY = 0;
  // Sprint refill per step (times the time scale) and a full sprint.
  float NITRO_RESTORE = 0;
  float MAX_NITRO = 0;
  // Seconds before a fallen tenor comes back.
  float DEAD_DURATION = 0;
  // A running tenor's push per step (times the time scale), without and with the helmet.
  float MAX_FORCE = 0;
  float MAX_FORCE_WITH_HELMET = 0;
  // A spinning tenor's braking per step, without and with the helmet.
  float BRAKING_FORCE = 0;
  float BRAKING_FORCE_WITH_HELMET = 0;

  // The spin law, set per act by the twists: t seconds after a release a tenor turns at the initial
  // speed while t is at most the initial duration, then at a speed falling linearly to the target over
  // the equilibrium time, then at the target. A tenor with the helmet uses the second set.
  float TARGET_ANGULAR_VELOCITY = 0;
  float INITIAL_ANGULAR_VELOCITY = 0;
  float ANGULAR_VELOCITY_EQUILIBRIUM_TIME = 0;
  float INITIAL_ANGULAR_VELOCITY_DURATION = 0;
  float TARGET_ANGULAR_VELOCITY_WITH_HELMET = 0;
  float INITIAL_ANGULAR_VELOCITY_WITH_HELMET = 0;
  float ANGULAR_VELOCITY_EQUILIBRIUM_TIME_WITH_HELMET = 0;
  float INITIAL_ANGULAR_VELOCITY_DURATION_WITH_HELMET = 0;
};

struct BattleParams {
  BattleParams() = delete;

  using Values = BattleParamsValues;

  // The one table.
  static constinit inline Values s_values{};

  // Puts every variable field back to its start value. For tests, which run many games in one process;
  // the game itself never calls it (its tuning is reset by BattleMode, its device flags stay).
  static void restoreStartValues() { s_values = Values{}; }

  // SCREENSIZE_MULTIPLIER is the small-screen factor 0.5.
  static bool is3GSDevice() { return s_values.SCREENSIZE_MULTIPLIER == SCREENSIZE_MULTIPLIER_SMALL; }

  // The names of the variable fields.
  static constinit inline int& MAX_PLAYER_COUNT = s_values.MAX_PLAYER_COUNT;
  static constinit inline bool& LOW_END = s_values.LOW_END;
  static constinit inline bool& LOW_END_SOUND = s_values.LOW_END_SOUND;
  static constinit inline float& SCREENSIZE_MULTIPLIER = s_values.SCREENSIZE_MULTIPLIER;
  static constinit inline bool& SMALL_SCREEN = s_values.SMALL_SCREEN;
  static constinit inline bool& IPHONE_ASPECT_RATIO = s_values.IPHONE_ASPECT_RATIO;
  static constinit inline float& ROUND_BUTTON_RADIUS = s_values.ROUND_BUTTON_RADIUS;
  static constinit inline float& TWIST_BUTTON_RADIUS = s_values.TWIST_BUTTON_RADIUS;
  static constinit inline float& SECONDARY_BUTTON_POSITION = s_values.SECONDARY_BUTTON_POSITION;
  static constinit inline int& ROUND_LENGTH = s_values.ROUND_LENGTH;
  static constinit inline int& ROUND_LENGTH_WITH_DEBUG = s_values.ROUND_LENGTH_WITH_DEBUG;
  static constinit inline int& ROUND_START = s_values.ROUND_START;
  static constinit inline int& ROUND_START_NUMBER_WITH_DEBUG = s_values.ROUND_START_NUMBER_WITH_DEBUG;
  static constinit inline int& AI_ACCURACY = s_values.AI_ACCURACY;
  static constinit inline float& TIMESCALE_ADJUSTMENT = s_values.TIMESCALE_ADJUSTMENT;
  static constinit inline float& TIMESCALE_ADJUSTMENT_2 = s_values.TIMESCALE_ADJUSTMENT_2;
  static constinit inline float& TIMESCALE = s_values.TIMESCALE;
  static constinit inline float& FRICTION = s_values.FRICTION;
  static constinit inline float& STAGE_RADIUS = s_values.STAGE_RADIUS;
  static constinit inline float& CURRENT_SCALE = s_values.CURRENT_SCALE;
  static constinit inline float& SPOTLIGHT_TEXTURE_OFFSET = s_values.SPOTLIGHT_TEXTURE_OFFSET;
  static constinit inline float& STUNNED_DURATION = s_values.STUNNED_DURATION;
  static constinit inline float& MASS = s_values.MASS;
  static constinit inline float& MASS_WITH_HELMET = s_values.MASS_WITH_HELMET;
  static constinit inline float& MASS_FATLADY = s_values.MASS_FATLADY;
  static constinit inline float& NITRO_RESTORE = s_values.NITRO_RESTORE;
  static constinit inline float& MAX_NITRO = s_values.MAX_NITRO;
  static constinit inline float& DEAD_DURATION = s_values.DEAD_DURATION;
  static constinit inline float& MAX_FORCE = s_values.MAX_FORCE;
  static constinit inline float& MAX_FORCE_WITH_HELMET = s_values.MAX_FORCE_WITH_HELMET;
  static constinit inline float& BRAKING_FORCE = s_values.BRAKING_FORCE;
  static constinit inline float& BRAKING_FORCE_WITH_HELMET = s_values.BRAKING_FORCE_WITH_HELMET;
  static constinit inline float& TARGET_ANGULAR_VELOCITY = s_values.TARGET_ANGULAR_VELOCITY;
  static constinit inline float& INITIAL_ANGULAR_VELOCITY = s_values.INITIAL_ANGULAR_VELOCITY;
  static constinit inline float& ANGULAR_VELOCITY_EQUILIBRIUM_TIME = s_values.ANGULAR_VELOCITY_EQUILIBRIUM_TIME;
  static constinit inline float& INITIAL_ANGULAR_VELOCITY_DURATION = s_values.INITIAL_ANGULAR_VELOCITY_DURATION;
  static constinit inline float& TARGET_ANGULAR_VELOCITY_WITH_HELMET = s_values.TARGET_ANGULAR_VELOCITY_WITH_HELMET;
  static constinit inline float& INITIAL_ANGULAR_VELOCITY_WITH_HELMET = s_values.INITIAL_ANGULAR_VELOCITY_WITH_HELMET;
  static constinit inline float& ANGULAR_VELOCITY_EQUILIBRIUM_TIME_WITH_HELMET =
      s_values.ANGULAR_VELOCITY_EQUILIBRIUM_TIME_WITH_HELMET;
  static constinit inline float& INITIAL_ANGULAR_VELOCITY_DURATION_WITH_HELMET =
      s_values.INITIAL_ANGULAR_VELOCITY_DURATION_WITH_HELMET;

  // Fixed values.
  static constexpr bool FORCE_THREE_PLAYERS = false;
  static constexpr bool FORCE_SCREENSIZE_SMALL = false;
  static constexpr bool FORCE_LOW_END = false;
  static constexpr const char* DEFAULT_LANGUAGE_CODE = "en";
  static constexpr float SCREENSIZE_MULTIPLIER_SMALL = 0.5f;
  static constexpr float AUDIENCE_BRIGHTNESS = 0.5f;
  // Seconds after which the game end and the act end stop the outro when the audience is empty.
  static constexpr float OUTRO_LONG_WITHOUT_AUDIENCE_TIME = 11.5f;
  static constexpr float OUTRO_SHORT_WITHOUT_AUDIENCE_TIME = 6;
  static constexpr float ATTRACT_MODE_TEXT_DURATION = 6;
  static constexpr float ATTRACT_MODE_TEXT_ROTATION_DIRECTION = -1;
  static constexpr float ATTRACT_MODE_TEXT_ROTATION_DURATION = 6;
  static constexpr float NOTE_INCREASE_TIME_STEP_1 = 5;
  static constexpr float NOTE_INCREASE_TIME_STEP_2 = 10;
  static constexpr float NOTE_SIZE_DEFAULT = 0.7f;
  static constexpr float NOTE_SIZE_STEP_1 = 0.5f;
  static constexpr float NOTE_SIZE_STEP_2 = 0.65f;
  static constexpr float NOTE_STEP_DEFAULT = 0.8f;
  static constexpr float NOTE_ALPHA_DEFAULT = 0.3f;
  static constexpr float NOTE_SCORE_SIZE = 1.2f;
  static constexpr float NOTE_OFFSET = 0;
  static constexpr float CHANT_DEFAULT_VOLUME = 1;
  static constexpr float CHANT_STEP_1_VOLUME = 1;
  static constexpr float CHANT_STEP_2_VOLUME = 1;
  static constexpr float LOBBY_BLINK_INTERVAL = 3;
  // The stage at four seats: the radius the stage model is built for, and the stage prop's scale there.
  static constexpr float ORIGINAL_RADIUS = 5.5f;
  static constexpr float ORIGINAL_SCALE = 1.35f;
  // The spotlight's texture offset factor at scale 1 (0.055 at the original scale).
  static constexpr float SPOTLIGHT_TEXTURE_OFFSET_AT_SCALE_1 = 0.07425f;
  static constexpr float MAX_CAMERA_SPEED = 0.08f;
  static constexpr float CAMERA_FRICTION = 0.8f;
  static constexpr float CAMERA_ATTRACT_SPEED_FACTOR = 0.5f;
  static constexpr float CAMERA_CUTSCENE_SPEED_FACTOR = 0.15f;
  static constexpr float CAMERA_SCORE_ZOOM_IN_SPEED_FACTOR = 0.6f;
  static constexpr float CAMERA_SCORE_ZOOM_OUT_SPEED_FACTOR = 0.2f;
  static constexpr float CAMERA_GAME_SPEED_FACTOR = 1;
  static constexpr float CAMERA_DIFF_MULTIPLIER = 0.02f;
};
