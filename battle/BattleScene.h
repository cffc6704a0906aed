#pragma once
// The battle scene: the one long-lived scene of the game and the hub through which the battle's pieces
// meet. The game root makes it once on "TO_INITIALIZE" with its four sprite engines and hands it to the
// scene manager, which never replaces it.
//
// Its state is static and lives as long as the process: the controls, the stage actors, the play
// styles and the menu read and write it directly (BattleScene::m_players, m_highlightedPlayer, ...).
// Every static is listed once below with its class-start value; resetStatics() puts all of them back
// to those values (tests call it between cases; the game never does).
//
// Ownership: the scene object owns what it builds (engines, state machine, loading and lobby states,
// tenors, props, spotlight, shockwave, camera, twists, root states, menu); the statics point at them
// for the scene's lifetime and are cleared when it goes. The four sprite engines belong to the game root.
//
// Where the bodies are:
//   BattleScene.cpp          class start, constructor, initialize, the two steps, flow messages, menu mode
//   BattleScene_Stage.cpp    round reset, stage, lights, seats, controllers, speed
//   BattleScene_Scoring.cpp  highlight, points, crown, helmets, results
//   BattleScene_Chants.cpp   music, chants and their fades, flying notes
//   BattleScene_Scaling.cpp  the stage scaling by the number of seats
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/Difficulty.h"
#include "battle/Modes.h"
#include "battle/SeatList.h"
#include "frame/AudioManager.h"
#include "frame/MkEventManager.h"
#include "frame/SceneManager.h"
#include "frame/StateMachine.h"
#include "platform/core/Math.h"

class FSpriteEngine;
class FEntityEngine;
class FFontEngine;
class CommonObserver;
class BattleLoadState;
class BattleSetupState;
class BattleMode;
class MenuScene;
class ICharacter;
class SpotlightLogic;
class Shockwave;
class LevelEntityLogic;
class PhantomEntityLogic;
class CameraLogic;
class IBattleTwist;
enum class CharacterStates : int;

namespace plat {
class AudioClip;
class Texture;
class Template;
}  // namespace plat

namespace GameMode {
namespace Original { class InGame; }
namespace FatLady { class InGame; }
namespace DeathMatch { class InGame; }
namespace LastMan { class InGame; }
namespace Powerups { class InGame; }
namespace Tutorial { class InGame; }
}  // namespace GameMode

// The state of the chant fade.
enum class AudioFadeStatus : int { NoFade = 0, FadeOut = 1, FadeIn = 2 };

class BattleScene : public IScene, public IStatedObject, public IListenerDispatcher {
 public:
  static constexpr int kSeats = 4;  // the seats, as BattleParams::MAX_PLAYER_COUNT
  static constexpr int kStars = 9;
  static constexpr int kTwists = 4;
  // Capacities fixed at construction.
  static constexpr int kGameEntities = 100;
  static constexpr int kUiEntities = 40;
  static constexpr int kFontCharacters = 500;
  static constexpr int kUiLayer = 8;
  static constexpr int kGameLayer = 9;
  static constexpr const char* kBasicFont = "Fonts/Badad";
  static constexpr const char* kStylishFont = "Fonts/Quadranta";

  enum class MenuSceneCommand : int { Initialization = 1, UpdateLogic = 2, UpdateVisuals = 3 };
  // A callback on one seat's tenor (doForAllPlayers).
  using PlayerMethod = void (*)(ICharacter* player);

  using Clip = std::shared_ptr<plat::AudioClip>;
  using Tex = std::shared_ptr<plat::Texture>;
  using Tmpl = std::shared_ptr<plat::Template>;
  using ClipList = std::vector<Clip>;
  // The five impact categories of a collision table; costume tables share the default category lists.
  using CollisionTable = std::array<std::shared_ptr<const ClipList>, AudioManager::kCollisionCategories>;

  // The game root's engines, in this order: first UI, second UI, splash, in-game. Builds the fonts,
  // the two entity engines, the state machine and the exit-game observer; unpauses the battle.
  BattleScene(FSpriteEngine* uiSE, FSpriteEngine* uiSE2, FSpriteEngine* splashSE, FSpriteEngine* gameSE);
  ~BattleScene() override;
  BattleScene(const BattleScene&) = delete;
  BattleScene& operator=(const BattleScene&) = delete;

  // --- scene slots ---
  std::string_view name() const override { return m_name; }
  void setName(std::string_view name) override { m_name.assign(name); }
  // Changes the battle state machine to the loading state, which loads the assets and initialises.
  void load() override;
  // The battle's own set-up; only the loading state calls it.
  void initialize() override;
  void updateLogic() override;    // one fixed step
  void updateVisuals() override;  // one rendered frame
  // Stops listening, exits the current battle state, destroys the shockwave, tears down the exit-game
  // observer. The game never replaces the battle scene, so only tests call it.
  void destroy() override;
  // The flow messages, on Scene and Effect events alike.
  void handleEvent(int slot) override;

  // --- instance fields ---
  std::string m_name = "BattleScene";
  int m_menuPosition = 0;  // the card the menu's carousel shows; kept across the menu's teardowns

  // --- hub operations ---
  // The tenor in a seat; null for an empty seat or an id outside 0-3.
  static ICharacter* tenorAt(int seat) {
    return seat >= 0 && seat < kSeats ? m_players[static_cast<std::size_t>(seat)] : nullptr;
  }
  static void menuSceneHandler(MenuSceneCommand command);
  static IState* getGameStateForMode();
  static bool isPhantomMode();
  static bool isRoundOn();
  static bool isInGame();
  static bool wasLastStatePause();
  static bool loadSavedOrDefaultBool(std::string_view key, bool defaultIfNotSaved);
  static void convertOldSaveDataToNewFormat();
  // Kept for completeness; no flow of the game calls them.
  static bool isInMenu();
  static bool doesModeUseSpotlight();
  static void loadSavedOrDefaultAIOptionState();
  static float getLinearInterpolation(float start, float end, float startTime, float duration);

  // --- round, stage, seats, controllers, speed (BattleScene_Stage.cpp) ---
  static void resetScene();
  static void resetScene(bool resetPlayers);
  static void changeStage();
  static Tex getStage(bool isDark);
  static void resetStage();
  static void dimAndBrightenStageProps();
  static void hideStageProps();
  static void showStageProps();
  static void lightsOn();
  static void lightsOff();
  static void flashAudience();
  static void resetPlayer(int playerId);
  static void spawnPlayer(int playerId, bool frozen);
  static void spawnPlayer(int id, plat::Vector3 position, bool frozen);
  static bool isFarEnoughFromOtherPlayers(plat::Vector3 candidatePosition, float minimumDistance);
  static void enlightPlayer(int playerId, float level);
  static void enlightPlayers(float level);
  static void fadePlayer(int id, float level);
  static void fadePlayers(float level);
  static void hideCharacter(int playerId);
  static void hideCharacters();
  static void hidePlayerHats();
  static void freezePlayers();
  static void unfreezeCharacters();
  static void spawnSpotlight(plat::Vector3 spotLoc, int corner);
  static void spawnSpotlight(plat::Vector3 spotLoc);
  static void enableControllers();
  static void disableControllers();
  static void deactivateAI();
  static void hideControllers();
  static void doForAllPlayers(PlayerMethod callback);
  static void enablePlayerControllerTouches(ICharacter* player);
  static void disablePlayerControllerTouches(ICharacter* player);
  static void resetControllerWithoutTweens(ICharacter* player);
  static void resetControllersAndScore(ICharacter* player);
  static void hidePlayerControllers(ICharacter* player);
  static void slowDownGame();
  static void normalizeGameSpeed();
  // Kept for completeness; no flow of the game calls them.
  static void stopPlayers();
  static void activateAI();
  static void deactivatePlayers();

  // --- stage scaling (BattleScene_Scaling.cpp) ---
  static void defaultStageScaling();

  // --- scoring (BattleScene_Scoring.cpp) ---
  static void highLightPlayer(int playerID);
  static void awardPoints(int points);
  static void awardPoints(int points, int scoringID);
  static void awardScoreNote(int playerId);
  static void showScore(int playerId);
  static std::string pointsToLabel(int points);
  static void setCrownToPlayerID(int playerID);
  static void scoringRulesCountingUp(int scoringID);
  static void scoringRulesCountingUpAndDown(int scoringID);
  static void scoringRulesCountingDown(int scoringID);
  static void handOutedCrownToRandom(int currentLeadingScore, std::span<ICharacter* const> activePlayers);
  static void updateHelmetStateForTenors();
  static void checkHelmet(int id);
  static void checkHelmetLastMan(int id);
  static SeatList calculateResults();

  // --- music, chants, notes (BattleScene_Chants.cpp) ---
  static void playMusic();
  static void playMusic(bool loop);
  static void playMusicAtPlayStart();
  static void pauseMusic();
  static void resumeMusic();
  static void playSound();
  static void playSound(bool loop, bool longOutro);
  static void playRandomPhantomShortLaugh();
  static void playRandomPhantomLongLaugh();
  static void playAudienceCheer();
  static void stopChants();
  static void playMutedChants();
  static void resumeCurrentChant();
  static void fadeOutActiveChant(float duration);
  static void fadeInActiveChant(float duration);
  static void updateChantFades();
  static void updateChantFadeOut();
  static void updateChantFadeIn();
  static std::string getActiveChantEffectChannel();
  static void addNote(int playerId, bool scoreNote);

  // What the battle has done so far, a few lines for the start-up summary.
  static std::string summary();
  // The battle state's name: "none", "loading", "lobby" or "<style> game".
  static std::string_view stateName();

  // --- tests ---
  // Every static back to its class-start value (the scene object, if any, must be gone).
  static void resetStatics();

  // ===== static state =====
  static inline BattleScene* Instance = nullptr;  // set by initialize

  // Engines and machine (constructor).
  static inline FSpriteEngine* p_uiSE = nullptr;      // UI camera, layer 8
  static inline FSpriteEngine* p_uiSE2 = nullptr;     // second UI engine: the flying notes
  static inline FSpriteEngine* p_splashSE = nullptr;  // splash engine: the central button cluster
  static inline FSpriteEngine* p_gameSE = nullptr;    // in-game engine: the tenors' shadows
  static inline FEntityEngine* m_gameEE = nullptr;    // 100 entities, main camera, layer 9
  static inline FEntityEngine* m_uiEE = nullptr;      // 40 entities, "UI Camera", layer 8
  static inline FFontEngine* m_fontEngine_Basic = nullptr;    // "Fonts/Badad"
  static inline FFontEngine* m_fontEngine_Stylish = nullptr;  // "Fonts/Quadranta": act banners
  static inline FFontEngine* m_fontEngine_Score = nullptr;    // "Fonts/Quadranta": score labels
  static inline StateMachine* m_stateMachine = nullptr;
  static inline BattleLoadState* m_loadState = nullptr;
  static inline BattleSetupState* m_setupState = nullptr;  // the lobby
  static inline CommonObserver* eventObserver = nullptr;
  static inline BattleMode* m_battleMode = nullptr;

  // Root states (initialize).
  static inline GameMode::Original::InGame* multiModeGameState = nullptr;  // Original, Phantom, Rapido, others
  static inline GameMode::FatLady::InGame* fatLadyGameState = nullptr;
  static inline GameMode::DeathMatch::InGame* deathMatchGameState = nullptr;  // RoyalRumble
  static inline GameMode::LastMan::InGame* lastManStandingGameState = nullptr;
  static inline GameMode::Powerups::InGame* powerupsModeState = nullptr;
  static inline GameMode::Tutorial::InGame* tutorialGameState = nullptr;
  static inline MenuScene* m_menuScene = nullptr;

  // Actors, props and twists (initialize).
  static inline std::array<ICharacter*, kSeats> m_players{};
  static inline SpotlightLogic* m_mainSpotlight = nullptr;
  static inline Shockwave* shockwave = nullptr;
  static inline LevelEntityLogic* m_stage = nullptr;
  static inline LevelEntityLogic* m_moon = nullptr;
  static inline std::array<LevelEntityLogic*, kStars> m_stars{};
  static inline LevelEntityLogic* m_rays = nullptr;  // stays null on a low-end device
  static inline PhantomEntityLogic* m_phantom = nullptr;
  static inline CameraLogic* m_cameraLogic = nullptr;
  static inline std::array<IBattleTwist*, kTwists> m_twists{};  // DEFAULT, FAST, AI, BULL_ENABLED
  static inline std::array<bool, kTwists> m_activeTwists{};

  // Flow and act state.
  static inline Modes m_currentMode = Modes::EMPTY;
  static inline bool m_menuMode = false;
  static inline bool m_paused = true;  // the constructor clears it
  static inline float m_gameTime = 0;
  static inline float m_gameTimeDelta = 0;
  static inline int m_roundLength = 0;
  static inline int m_currentRoundTime = 0;
  static inline int m_roundNumber = 0;
  static inline SeatList m_activePlayers{};
  static inline SeatList m_aiPlayers{};
  static inline Difficulty m_difficulty = Difficulty::NORMAL;

  // Spotlight, scoring and notes.
  static inline int m_highlightedPlayer = 0;  // -1 nobody, 0-3 a seat, 4 the lady; -1 after resetScene
  static inline std::array<bool, kSeats> m_highlightedArray{};
  static inline float m_lastHighlightChange = 0;
  static inline int m_leadingPlayerID = 0;  // the crown; -1 after resetScene
  static inline float m_lastPointsAwarded = 0;
  static inline int m_scoreNotePlayer = 0;  // -1 after resetScene
  static inline int m_lastCollidedPlayer = -1;
  static inline float m_noteInterval = 0.8f;
  static inline float m_nextNote = 0;
  static inline bool m_notesDisabled = false;
  static inline float m_noteSize = 0;
  static inline float m_noteAlpha = 0;
  static inline int m_noteState = 0;
  static inline int m_collisionSoundCounter = 0;

  // Sound and speed state.
  static inline bool customMusic = false;
  static inline float m_musicPauseTime = 0;
  static inline float m_chantPauseTime = 0;
  static inline float currentFadeVolume = 0;
  static inline AudioFadeStatus chantFadeState = AudioFadeStatus::NoFade;
  static inline float fadeStep = 1;
  static inline float fadeEndTime = 0;
  static inline std::string fadingChannelName{};
  static inline float timeScaleBeforeSlowDown = 0;  // the constructor: TIMESCALE_ADJUSTMENT_2

  // ===== asset tables (filled by BattleLoadState) =====
  // Templates.
  static inline Tmpl m_playerCharacterTemplate, m_raysTemplate, m_hurtEffectTemplate, m_glimmerEffectTemplate,
      m_superEffectTemplate, glassCrackTemplate, m_fatladyCharacterTemplate, m_fatladyBalconyTemplate,
      m_helmet_equip, m_spotlightTemplate, m_spotlightConeTemplate, m_stageTemplate, m_moonTemplate,
      m_starTemplate, m_phantomTemplate, m_puffEffectTemplate, m_smallPuffEffectTemplate;
  // The big-hurt effect is not loaded by the battle; an actor that wants it loads its own.
  static inline Tmpl m_bigHurtEffectTemplate;

  // Textures: the tenors by seat colour (human, brass computer player, steel computer player: never
  // loaded), the auditorium, the stages (dark floor, light projection) per play style.
  static inline Tex m_red, m_blue, m_orange, m_green;
  static inline Tex m_red_robot_brass, m_blue_robot_brass, m_orange_robot_brass, m_green_robot_brass;
  static inline Tex m_red_robot_steel, m_blue_robot_steel, m_orange_robot_steel, m_green_robot_steel;
  static inline Tex m_auditorium_full, m_auditorium_empty, m_auditorium_full_phantom, m_auditorium_empty_phantom;
  static inline Tex m_stage_original_dark, m_stage_original_light, m_stage_phantom_dark, m_stage_phantom_light,
      m_stage_fatlady_dark, m_stage_fatlady_light, stage_royalrumble_dark, stage_royalrumble_light,
      stage_powerups_dark, stage_powerups_light, stage_lastmanstanding_dark, stage_lastmanstanding_light,
      stage_icy_dark, stage_icy_light;

  // Music and single clips.
  static inline Clip m_sound_title_music, m_sound_music1, m_sound_music4, m_sound_music3, music_WilhelmTell,
      music_LastManStanding, m_sound_audienceMurmur, m_sound_orchestraTuning;
  static inline Clip lady_pushed1, lady_falling1, lady_entry_smash, glass_crack, lady_sing_stage1, lady_entry_falling;
  static inline Clip m_sound_music1_outro_long, m_sound_music1_outro_short;
  static inline Clip m_sound_outroCount1, m_sound_outroCount2, m_sound_outroCount3;
  static inline Clip m_sound_playerJoin1, m_sound_playerJoin2, m_sound_playerLeave;
  static inline Clip m_sound_wilhelmScream, m_sound_tenor_disappear1, m_sound_tenor_disappear2;
  static inline Clip m_sound_phantom_laugh_short1, m_sound_phantom_laugh_short2, m_sound_phantom_laugh_short3;
  static inline Clip m_sound_laugh1, m_sound_laugh2, m_sound_laugh3, m_sound_laugh4;
  static inline Clip m_sound_actStart1, m_sound_actStart2, m_sound_actStart3;
  static inline Clip m_sound_gui1, m_sound_gui2;
  static inline Clip m_sound_spotlight_on, m_sound_spotlight_flicker, m_sound_tenor_puff;
  static inline Clip m_sound_timer_end_default, m_sound_timer_end_santa, m_sound_timer_end_sumo, m_sound_timer_end;
  static inline Clip m_sound_timer_alarm, m_sound_timer_alarm2, m_sound_timer_count;

  // Clip arrays, by seat where they have four entries.
  using SeatClips = std::array<Clip, kSeats>;
  static inline SeatClips m_sound_music1_chants, m_sound_music1_chants_high, m_sound_music1_chants_low;
  static inline SeatClips m_sound_music1_chants_robot_brass, m_sound_music1_chants_robot_brass_high,
      m_sound_music1_chants_robot_brass_low;
  static inline SeatClips m_sound_music3_chants, m_sound_music3_chants_robot_brass;
  static inline SeatClips m_sound_spot_signature, m_sound_spot_signature_robot_brass;
  static inline SeatClips m_sound_crown_signature, m_sound_crown_signature_robot_brass;
  static inline SeatClips m_sound_ending_signature, m_sound_ending_signature_robot_brass;
  static inline std::array<Clip, 3> m_sound_ahem;

  // Clip lists: the audience when a tenor falls off (five clips) and the collision tables per costume.
  static inline ClipList m_sound_m_audiences;
  static inline CollisionTable m_sound_m_collisions{}, m_sound_m_collisions_santa{}, m_sound_m_collisions_penguin{},
      m_sound_m_collisions_sumo{}, m_sound_m_collisions_football{};

 private:
  // The "to setup" steps: the lobby for the current mode.
  static void enterSetup();
  // The singer of the spotlight (a seat, not the lady) falls silent, stops singing and loses his mark.
  static void releaseHighlightedSinger();
  // The flying notes start again from their first step, slow and faint.
  static void restartNoteRhythm();
  // The owned objects (the statics above point at them).
  struct Owned;
  std::unique_ptr<Owned> m_owned;
};
