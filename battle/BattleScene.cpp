/*
 * Builds the battle's objects, steps them in a logic pass and a visual pass, and turns flow
 * messages into state changes. One owning structure holds the objects, while static raw pointers
 * lend them to the rest of the game, so a static has to be cleared together with its object. The
 * constructor makes fonts, entity engines and the state machine. initialize then makes the actors,
 * play styles and menu, and needs the asset templates to be in place. After that "to menu", "to
 * setup" and "to game" move control between the menu, the lobby and a play style's own state.
 */
#include "battle/BattleScene.h"

#include <span>

#include "actors/BigGuyEffect.h"
#include "actors/CharacterLogic.h"
#include "actors/LevelEntityLogic.h"
#include "actors/ObstacleManager.h"
#include "actors/ParticleBurst.h"
#include "actors/Shockwave.h"
#include "actors/SmallGuyEffect.h"
#include "actors/SpotlightLogic.h"
#include "battle/BattleLoadState.h"
#include "battle/BattleMode.h"
#include "battle/BattleParams.h"
#include "battle/BattleSetupState.h"
#include "battle/CameraLogic.h"
#include "battle/ChantVoices.h"
#include "battle/PhantomEntityLogic.h"
#include "controls/TouchControllerLogic.h"
#include "engine2d/FEntityEngine.h"
#include "engine2d/FEntityPhysics.h"
#include "engine2d/FFontEngine.h"
#include "engine2d/FSpriteEngine.h"
#include "frame/CommonObserver.h"
#include "frame/EasyDebug.h"
#include "menu/MenuScene.h"
#include "menu/MenuUIFrames.h"
#include "platform/core/Audio.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Render.h"
#include "platform/core/Resources.h"
#include "playstyles/deathmatch/InGame.h"
#include "playstyles/deathmatch/Params.h"
#include "playstyles/fatlady/InGame.h"
#include "playstyles/fatlady/Params.h"
#include "playstyles/lastman/InGame.h"
#include "playstyles/lastman/Params.h"
#include "playstyles/mutators/MutatorManager.h"
#include "playstyles/original/InGame.h"
#include "playstyles/original/Params.h"
#include "playstyles/powerups/InGame.h"
#include "playstyles/powerups/Params.h"
#include "playstyles/tutorial/InGame.h"
#include "playstyles/tutorial/Params.h"
#include "playstyles/tutorial/TutorialData.h"
#include "playstyles/twists/AITwist.h"
#include "playstyles/twists/BullTwist.h"
#include "playstyles/twists/DefaultTwist.h"
#include "playstyles/twists/FastTwist.h"
#include "services/LocalAchievements.h"
#include "services/RvSaveInterface.h"

namespace {

constexpr const char* kUiCameraName = "UI Camera";
constexpr const char* kLoadingPlaneName = "LoadingPlane";
constexpr plat::Vector3 kGravity{0, -0.005f, 0};
constexpr plat::Vector3 kFontEnginePosition{0, 0, -10};

// The stars' places and turns about the vertical axis.
struct StarPlace {
  plat::Vector3 position;
  float yRotation;
};
// The bound is kStars. A row too many fails to compile, while a row too few would leave a star at
// the origin with no turn.
constexpr StarPlace kStarPlaces[BattleScene::kStars] = {
    {{-6.5f, 8, 1}, 80},  {{3, 7, 5}, 180},     {{2, 13, -4.5f}, 200},   {{-5, 10, 5}, 30},    {{0, 6, -5.5f}, 100},
    {{-3, 8.5f, 3}, 240}, {{-3.8f, 7, 1}, 180}, {{8.5f, 8, -3.5f}, 180}, {{6.5f, 10, 5.5f}, 180}};
constexpr plat::Vector3 kMoonPosition{5.1f, 8.5f, 1.8f};
constexpr float kSkyPropScale = 3;
constexpr float kSkyPropZ = 270;
constexpr float kRaysDrop = -3;

// Searches by name at every call and gives null when no object of that name exists.
plat::Camera* uiCamera() {
  plat::SceneObject obj = plat::SceneObject::find(kUiCameraName);
  return obj ? obj.getComponent<plat::Camera>() : nullptr;
}

// The seats' event ints are checked before they index a table. -1 (nobody) and 4 (the lady) are
// not seats and are passed over silently; any other value outside 0-3 is a fault worth a line.
bool isSeat(int id, std::string_view message) {
  // Seats 0 to 3 pass at once. For example 4 returns false without a line, while 7 returns false
  // and logs the message name with the number.
  if (id >= 0 && id < BattleScene::kSeats) return true;
  if (id != -1 && id != 4) plat::Log::warningF("BattleScene: \"{0}\" for seat {1}, which does not exist", {message, id});
  return false;
}

// The costume tables of the collision sounds, for the audio manager.
class BattleCollisionSounds final : public ICollisionSoundTables {
 public:
  // The costume's enum number is used as the index into the table list in collisionClips, so the
  // two orders have to agree.
  int currentMutator() const override { return static_cast<int>(MutatorManager::currentMutator()); }
  // Hands out a view of the scene's list, not a copy, so the span is good only while that list
  // stays loaded and unchanged.
  std::span<const std::shared_ptr<plat::AudioClip>> collisionClips(int mutator, int category) const override {
    const BattleScene::CollisionTable* tables[] = {&BattleScene::m_sound_m_collisions,
                                                   &BattleScene::m_sound_m_collisions_santa,
                                                   &BattleScene::m_sound_m_collisions_penguin,
                                                   &BattleScene::m_sound_m_collisions_sumo,
                                                   &BattleScene::m_sound_m_collisions_football};
    // The 5 is the number of entries in the table list above, and a new costume has to extend
    // both. Mutator 3 with category 0, for example, picks the sumo table's first list. Anything
    // out of range gives an empty span.
    if (mutator < 0 || mutator >= 5 || category < 0 || category >= AudioManager::kCollisionCategories) return {};
    const auto& list = (*tables[mutator])[static_cast<size_t>(category)];
    // A category without a list, as after resetStatics, reads as no clips instead of dereferencing
    // null.
    if (!list) return {};
    return {list->data(), list->size()};
  }
  // Returned by reference, so the audio side advances the scene's own counter and the count lives
  // in one place.
  int& collisionSoundCounter() override { return BattleScene::m_collisionSoundCounter; }
};
// One object without state of its own serves all scenes. initialize registers it and the
// destructor withdraws it.
BattleCollisionSounds g_collisionSounds;

}  // namespace

// What the scene object builds and owns. The engines come first, so they go last.
struct BattleScene::Owned {
  std::unique_ptr<FFontEngine> fontBasic, fontStylish, fontScore;
  std::unique_ptr<FEntityEngine> gameEE, uiEE;
  std::unique_ptr<StateMachine> stateMachine;
  std::unique_ptr<BattleLoadState> loadState;
  std::unique_ptr<BattleSetupState> setupState;
  std::unique_ptr<BattleMode> battleMode;
  std::unique_ptr<CommonObserver> observer;

  // rays stays empty on a low-end device, and m_rays is then null.
  std::unique_ptr<LevelEntityLogic> stage, moon, rays;
  std::array<std::unique_ptr<LevelEntityLogic>, kStars> stars;
  std::unique_ptr<PhantomEntityLogic> phantom;
  // Indexed like m_twists and m_activeTwists: 0 default, 1 speed, 2 computer players, 3 bull.
  std::array<std::unique_ptr<IBattleTwist>, kTwists> twists;
  std::array<std::unique_ptr<CharacterLogic>, kSeats> players;
  std::unique_ptr<SpotlightLogic> spotlight;
  std::unique_ptr<Shockwave> shockwave;
  std::unique_ptr<CameraLogic> camera;
  std::unique_ptr<GameMode::Original::InGame> original;
  std::unique_ptr<GameMode::FatLady::InGame> fatLady;
  std::unique_ptr<GameMode::DeathMatch::InGame> deathMatch;
  std::unique_ptr<GameMode::LastMan::InGame> lastMan;
  std::unique_ptr<GameMode::Powerups::InGame> powerups;
  std::unique_ptr<GameMode::Tutorial::InGame> tutorial;
  std::unique_ptr<MenuScene> menu;
};

// ----------------------------------------------------------------------------------------------------
// construction

BattleScene::BattleScene(FSpriteEngine* uiSE, FSpriteEngine* uiSE2, FSpriteEngine* splashSE, FSpriteEngine* gameSE)
    : m_owned(std::make_unique<Owned>()) {
  Owned& o = *m_owned;
  // What the class keeps from its start: the loading and lobby states and the tuning reset.
  o.loadState = std::make_unique<BattleLoadState>();
  o.setupState = std::make_unique<BattleSetupState>();
  o.battleMode = std::make_unique<BattleMode>();
  // The statics only borrow these objects. Owned keeps them alive until the destructor has cleared
  // the pointers.
  m_loadState = o.loadState.get();
  m_setupState = o.setupState.get();
  m_battleMode = o.battleMode.get();

  // The four sprite engines come from the caller and are never deleted here, so they have to
  // outlive the scene.
  p_uiSE = uiSE;
  p_uiSE2 = uiSE2;
  p_splashSE = splashSE;
  p_gameSE = gameSE;

  plat::Camera* ui = uiCamera();
  // The three fonts share this set-up: same characters, UI camera and UI layer, with the sprite
  // engine in 2D mode.
  auto makeFont = [ui](const char* folder) {
    auto f = std::make_unique<FFontEngine>(folder, kFontCharacters, ui, kUiLayer, false);
    if (f->spriteEngine().m_sceneProp) f->spriteEngine().m_sceneProp.transform().setPosition(kFontEnginePosition);
    f->spriteEngine().set2dMode(true);
    return f;
  };
  o.fontBasic = makeFont(kBasicFont);
  o.fontStylish = makeFont(kStylishFont);
  // Uses the same folder as the stylish font but is an engine of its own, updated separately in
  // updateVisuals.
  o.fontScore = makeFont(kStylishFont);
  m_fontEngine_Basic = o.fontBasic.get();
  m_fontEngine_Stylish = o.fontStylish.get();
  m_fontEngine_Score = o.fontScore.get();

  // Game entities are tied to the main camera and the game layer, UI entities to the UI camera and
  // the UI layer. Each engine gets its own entity limit.
  o.gameEE = std::make_unique<FEntityEngine>(kGameEntities, plat::Camera::main(), kGameLayer);
  o.uiEE = std::make_unique<FEntityEngine>(kUiEntities, ui, kUiLayer);
  m_gameEE = o.gameEE.get();
  m_uiEE = o.uiEE.get();

  o.stateMachine = std::make_unique<StateMachine>(this);
  m_stateMachine = o.stateMachine.get();

  o.observer = std::make_unique<CommonObserver>();
  o.observer->initialize();
  eventObserver = o.observer.get();

  // Gravity is set through a static call, not on one engine. It pulls down the y axis, and
  // updateLogic cancels that pull for whatever stands on the stage.
  FEntityPhysics::setGravity(kGravity);

  m_paused = false;
  // Keeps the factor in force now, which is 1 outside a slow-down.
  timeScaleBeforeSlowDown = BattleParams::TIMESCALE_ADJUSTMENT_2;
}

BattleScene::~BattleScene() {
  // Comes first, so that no flow message can reach a scene that is half taken apart.
  MkEventManager::removeEventListeners(this);
  // The notes' held removals die with the scene: a later scene's sprite under the same id must not go.
  MkEventManager::removeTimedEvents(MkEventType::Effect);
  // Withdrawn only when the registered tables are these, so tables set by someone else stay in
  // place.
  if (AudioManager::collisionSoundTables() == &g_collisionSounds) AudioManager::setCollisionSoundTables(nullptr);
  Owned& o = *m_owned;
  // The users of the engines go before the engines; each static is cleared with its object.
  m_menuScene = nullptr;
  o.menu.reset();
  multiModeGameState = nullptr;
  fatLadyGameState = nullptr;
  deathMatchGameState = nullptr;
  lastManStandingGameState = nullptr;
  powerupsModeState = nullptr;
  tutorialGameState = nullptr;
  // The current and previous states may be play style objects that are freed just below, so the
  // machine has to forget both before that.
  m_stateMachine->setCurrentState(nullptr);
  m_stateMachine->setPreviousState(nullptr);
  o.original.reset();
  o.fatLady.reset();
  o.deathMatch.reset();
  o.lastMan.reset();
  o.powerups.reset();
  o.tutorial.reset();
  m_twists.fill(nullptr);
  for (auto& t : o.twists) t.reset();
  m_cameraLogic = nullptr;
  o.camera.reset();
  shockwave = nullptr;
  o.shockwave.reset();
  m_mainSpotlight = nullptr;
  o.spotlight.reset();
  // Two passes: destroy runs for all players while every player object and the m_players table are
  // still there. Only then are the pointers cleared and the objects freed.
  for (auto& p : o.players) {
    if (p) p->destroy();
  }
  m_players.fill(nullptr);
  for (auto& p : o.players) p.reset();
  m_phantom = nullptr;
  o.phantom.reset();
  m_stage = m_moon = m_rays = nullptr;
  m_stars.fill(nullptr);
  o.stage.reset();
  o.moon.reset();
  o.rays.reset();
  for (auto& s : o.stars) s.reset();
  // If another scene has made itself the Instance in the meantime, its pointer is left alone.
  if (Instance == this) Instance = nullptr;

  // The observer is told to shut down while the state machine, the lobby state and the entity
  // engines still exist.
  if (o.observer) o.observer->destroy();
  eventObserver = nullptr;
  o.observer.reset();
  m_stateMachine = nullptr;
  o.stateMachine.reset();
  m_loadState = nullptr;
  m_setupState = nullptr;
  m_battleMode = nullptr;
  m_gameEE = m_uiEE = nullptr;
  o.gameEE.reset();
  o.uiEE.reset();
  m_fontEngine_Basic = m_fontEngine_Stylish = m_fontEngine_Score = nullptr;
  o.fontBasic.reset();
  o.fontStylish.reset();
  o.fontScore.reset();
  // The sprite engines belong to the game root.
  p_uiSE = p_uiSE2 = p_splashSE = p_gameSE = nullptr;
}

// Only switches to the loading state. The stage, players and menu are built by initialize, which
// uses the templates.
void BattleScene::load() { m_stateMachine->changeState(m_loadState); }

void BattleScene::initialize() {
  Owned& o = *m_owned;
  // Runs before anything else here, so that later reads of "launchedBefore" and "InfoShownBefore"
  // find the converted values.
  convertOldSaveDataToNewFormat();
  Instance = this;
  AudioManager::setCollisionSoundTables(&g_collisionSounds);

  // Stage props.
  o.stage = std::make_unique<LevelEntityLogic>(this, m_gameEE, m_stageTemplate, plat::Vector3{0, 0, 0});
  m_stage = o.stage.get();
  o.moon = std::make_unique<LevelEntityLogic>(this, m_gameEE, m_moonTemplate, kMoonPosition);
  m_moon = o.moon.get();
  // A negative id means the prop got no entity, and the engine calls that take the id are then
  // skipped. The stars and the rays are guarded the same way.
  if (m_moon->m_entityId >= 0) {
    m_gameEE->setEntityVisualScale(m_moon->m_entityId, kSkyPropScale);
    m_gameEE->setEntityRotation(m_moon->m_entityId, plat::Vector3{0, 0, kSkyPropZ});
  }
  o.phantom = std::make_unique<PhantomEntityLogic>(this, m_gameEE, m_phantomTemplate, plat::Vector3{});
  m_phantom = o.phantom.get();
  for (int i = 0; i < kStars; ++i) {
    auto& star = o.stars[static_cast<size_t>(i)];
    star = std::make_unique<LevelEntityLogic>(this, m_gameEE, m_starTemplate, kStarPlaces[i].position);
    // Stored before the id check below, so m_stars has an object in every slot even if a star has
    // no entity.
    m_stars[static_cast<size_t>(i)] = star.get();
    if (star->m_entityId < 0) continue;
    m_gameEE->setEntityVisualScale(star->m_entityId, kSkyPropScale);
    m_gameEE->setEntityRotation(star->m_entityId, plat::Vector3{0, kStarPlaces[i].yRotation, kSkyPropZ});
  }
  if (!BattleParams::LOW_END) {
    o.rays = std::make_unique<LevelEntityLogic>(this, m_gameEE, m_raysTemplate, plat::Vector3{0, 0, 0});
    m_rays = o.rays.get();
    // The prop is created at the origin and then lowered by 3 units.
    if (m_rays->m_entityId >= 0) m_gameEE->setEntityPosition(m_rays->m_entityId, plat::Vector3{0, kRaysDrop, 0});
  }

  // Twists, made in the order bull, speed, computer players, default. The speed and bull twists share
  // one stored key; without it the speed twist starts off and the bull twist on.
  o.twists[3] = std::make_unique<BullTwist>();
  o.twists[1] = std::make_unique<FastTwist>();
  o.twists[2] = std::make_unique<AITwist>();
  o.twists[0] = std::make_unique<DefaultTwist>();
  for (int i = 0; i < kTwists; ++i) m_twists[static_cast<size_t>(i)] = o.twists[static_cast<size_t>(i)].get();
  // Slot 0, the default twist, is switched on without asking the save data.
  m_activeTwists[0] = true;
  m_activeTwists[1] = loadSavedOrDefaultBool("speedTwistState", false);
  m_activeTwists[2] = loadSavedOrDefaultBool("aiTwistState", true);
  m_activeTwists[3] = loadSavedOrDefaultBool("speedTwistState", true);

  // Has to be set before resetMode below, which tunes for the current play style.
  m_currentMode = Modes::Original;

  // The seat number is both the table index and the number given to the character, so seat 2 is
  // found at m_players[2].
  for (int seat = 0; seat < kSeats; ++seat) {
    o.players[static_cast<size_t>(seat)] = std::make_unique<CharacterLogic>(this, m_gameEE, seat);
    m_players[static_cast<size_t>(seat)] = o.players[static_cast<size_t>(seat)].get();
  }
  m_highlightedArray.fill(false);

  o.spotlight = std::make_unique<SpotlightLogic>(this, m_gameEE);
  m_mainSpotlight = o.spotlight.get();
  o.shockwave = std::make_unique<Shockwave>(this);
  shockwave = o.shockwave.get();
  m_mainSpotlight->updatePath();
  o.camera = std::make_unique<CameraLogic>(this);
  m_cameraLogic = o.camera.get();

  // Values such as MASS and MAX_FORCE start at 0 in BattleParams. This call gives them their first
  // real settings, before any lobby has been entered.
  m_battleMode->resetMode();

  // Listening starts only now, because the handlers reach for the spotlight, players and twists
  // made above.
  MkEventManager::addEventListener(this, MkEventType::Scene);
  MkEventManager::addEventListener(this, MkEventType::Effect);

  o.original = std::make_unique<GameMode::Original::InGame>();
  o.fatLady = std::make_unique<GameMode::FatLady::InGame>();
  o.deathMatch = std::make_unique<GameMode::DeathMatch::InGame>();
  o.lastMan = std::make_unique<GameMode::LastMan::InGame>();
  o.powerups = std::make_unique<GameMode::Powerups::InGame>();
  o.tutorial = std::make_unique<GameMode::Tutorial::InGame>();
  multiModeGameState = o.original.get();
  fatLadyGameState = o.fatLady.get();
  deathMatchGameState = o.deathMatch.get();
  lastManStandingGameState = o.lastMan.get();
  powerupsModeState = o.powerups.get();
  tutorialGameState = o.tutorial.get();

  ObstacleManager::initialize();

  o.menu = std::make_unique<MenuScene>(this, uiCamera());
  m_menuScene = o.menu.get();

  // The start message comes as the last step, since handling it needs the menu, the play style
  // states and the players.
  if (TutorialData::isTutorialCompleted()) {
    MkEventManager::dispatchEvent(MkEventType::Scene, "to menu");
  } else {
    // The first run goes straight to the tutorial's lobby.
    plat::SceneObject plane = plat::SceneObject::find(kLoadingPlaneName);
    if (plane) plat::SceneObject::destroy(plane);
    // The tutorial is entered without a costume, and the costume is cleared before the level is
    // selected.
    MutatorManager::switchMutator(GameModeMutator::None);
    m_menuScene->levelSelected(Modes::Tutorial);
  }
}

// Copies old save flags to the keys in use now. The old keys are not removed, so the copy is
// repeated at every start and writes the same values again.
void BattleScene::convertOldSaveDataToNewFormat() {
  // Either old flag is enough on its own.
  if (RvSaveInterface::loadValueInt("BattleLaunchedBefore") == 1 || RvSaveInterface::loadValueInt("PhantomLaunchedBefore") == 1)
    RvSaveInterface::saveValue("InfoShownBefore", true);
  if (RvSaveInterface::loadValueInt("EverLaunchedVersion15") == 1) RvSaveInterface::saveValue("launchedBefore", 1);
}

// ----------------------------------------------------------------------------------------------------
// the two steps

void BattleScene::updateLogic() {
  // Entities, camera and menu move first and physics follows, so the floor test below works on the
  // positions of this step.
  m_gameEE->update();
  if (m_cameraLogic) m_cameraLogic->update();
  menuSceneHandler(MenuSceneCommand::UpdateLogic);
  // With a step of 1/30 second and factors 0.7 and 1, the time scale passed here is 0.7. While the
  // battle is slowed down it is 0.7 x 0.6 = 0.42.
  FEntityPhysics::tickPhysics(*m_gameEE, SortAxis::x, BattleParams::TIMESCALE);

  // The stage floor: whatever is inside the stage's sphere stands at height 0; outside it falls.
  const float r2 = BattleParams::STAGE_RADIUS * BattleParams::STAGE_RADIUS;
  for (int i = 0; i < m_gameEE->m_aliveCount; ++i) {
    // m_aliveList holds indices into m_entities, and only its first m_aliveCount entries are in
    // use.
    FEntity& e = m_gameEE->m_entities[static_cast<size_t>(m_gameEE->m_aliveList[static_cast<size_t>(i)])];
    // Entities without simple physics keep whatever height they were given.
    if (!e.hasSimplePhysicsData) continue;
    const plat::Vector3 p = e.position;
    // Squares are compared, which saves the root. With radius 5.5 the limit is 30.25: an entity at
    // (5, -0.1, 2) gives 29.01 and is put back to height 0, while one at (5, -0.1, 2.5) gives
    // 31.26 and goes on falling.
    if (p.x * p.x + p.y * p.y + p.z * p.z < r2) {
      // Only the vertical speed is cleared, so a sliding tenor keeps its horizontal motion.
      // Without this the pull of gravity would add up from step to step while he stands.
      e.simplePhysicsData.velocity.y = 0;
      e.position.y = 0;
    }
  }

  updateChantFades();
}

void BattleScene::updateVisuals() {
  // The states run in the visual step, before the UI entities and fonts are updated, so text they
  // change is picked up in the same pass.
  m_stateMachine->update();
  menuSceneHandler(MenuSceneCommand::UpdateVisuals);
  m_uiEE->update();
  m_fontEngine_Score->update();
  m_fontEngine_Basic->update();
  m_fontEngine_Stylish->update();

  // While the lady (4) has the spotlight no note is added and m_nextNote stands still.
  if (m_notesDisabled || m_highlightedPlayer == 4) return;
  // The next time counts from now, not from the time that was due. With an interval of 0.8, a note
  // due at 10.0 but made at 10.1 is followed by one after 10.9, so a long pause gives one note and
  // not a burst.
  if (m_gameTime > m_nextNote) {
    if (!BattleParams::LOW_END && !isPhantomMode()) addNote(m_highlightedPlayer, false);
    // Moves on even when the note itself was skipped, as on a low-end device or in phantom mode.
    m_nextNote = m_gameTime + m_noteInterval;
  }
  // A one-time request: it is cleared once its note is made, so one award gives one note. -1 means
  // nothing is waiting.
  if (m_scoreNotePlayer != -1 && m_scoreNotePlayer != 4 && !isPhantomMode()) {
    addNote(m_scoreNotePlayer, true);
    m_scoreNotePlayer = -1;
  }
}

void BattleScene::destroy() {
  // A scene taken down hears no more flow messages (a late "to setup" would otherwise rebuild the lobby
  // of a scene that is gone).
  MkEventManager::removeEventListeners(this);
  // Leaves the running state while the scene's objects still exist. Apart from the shockwave they
  // stay until the destructor.
  if (m_stateMachine && m_stateMachine->getCurrentState()) m_stateMachine->changeState(nullptr);
  if (m_owned) {
    // The static goes first, so nobody can find a shockwave that is being freed. The destructor's
    // second reset of the empty pointer does nothing.
    shockwave = nullptr;
    m_owned->shockwave.reset();
  }
  // The object is kept and the destructor calls destroy on it again, so the observer's destroy has
  // to bear a second call.
  if (eventObserver) eventObserver->destroy();
}

// ----------------------------------------------------------------------------------------------------
// the menu

void BattleScene::menuSceneHandler(MenuSceneCommand command) {
  switch (command) {
    case MenuSceneCommand::UpdateLogic:
      // The commands arrive in every step, and m_menuMode decides whether the menu takes part.
      if (m_menuMode && m_menuScene) m_menuScene->updateLogic();
      break;
    case MenuSceneCommand::UpdateVisuals:
      if (!m_menuMode) break;
      if (m_menuScene) m_menuScene->updateVisuals();
      // Repeated in each visual step, so a character or controller that something else shows
      // during the menu is hidden again.
      hideCharacters();
      for (ICharacter* p : m_players) {
        if (!p) continue;
        // Only touch controllers have something to hide. For another type, or for no controller,
        // the cast gives null and the seat is passed over.
        if (auto* c = dynamic_cast<TouchControllerLogic*>(p->getController())) c->showController(ControllerType::NONE, false);
      }
      break;
    case MenuSceneCommand::Initialization:
      // The hand-over to the menu. The menu is loaded before the battle's state is left, so a game being
      // left for the menu exits after the menu has been built.
      deactivateAI();
      disableControllers();
      doForAllPlayers(&BattleScene::resetControllerWithoutTweens);
      resetScene(true);
      resetStage();
      AudioManager::stop("music1");
      AudioManager::stop("music2");
      // Set before the menu is loaded. From here on the UpdateLogic and UpdateVisuals commands
      // reach it.
      m_menuMode = true;
      if (m_menuScene) {
        // The menu is stepped, loaded and shown once right here, so it does not wait for the next
        // pass.
        m_menuScene->updateLogic();
        m_menuScene->load();
        m_menuScene->updateVisuals();
      }
      MkEventManager::dispatchEvent(MkEventType::Scene, "instantHideFaceCredits");
      // The menu runs with no battle state at all, which is why isInMenu takes a null state as the
      // menu.
      if (m_stateMachine) m_stateMachine->changeState(nullptr);
      if (LocalAchievements* a = LocalAchievements::Instance()) a->authenticate();
      break;
  }
}

// ----------------------------------------------------------------------------------------------------
// flow messages

void BattleScene::handleEvent(int slot) {
  const CEvent& e = MkEventManager::getEvent(slot);
  // A view of the event's own text, not a copy, so it may be used only while the event is there.
  const std::string_view msg = e.m_message.view();
  const int id = e.m_int;

  if (msg == "remove game entity") {
    ParticleBurst::removeScheduled(m_gameEE, e);  // generation-checked when the event carries one
  } else if (msg == "spotlight taken" || msg == "highlight player") {
    if (isSeat(id, msg)) highLightPlayer(id);
  } else if (msg == "resume highlighted singing") {
    // Only the tenor who still has the spotlight may resume. If seat 2 sings now, a late message
    // for seat 1 is dropped.
    if (m_currentMode == Modes::FatLady || m_highlightedPlayer < 0 || m_highlightedPlayer == 4 || id != m_highlightedPlayer)
      return;
    // The number already equals the highlighted player here and is neither negative nor 4, so this
    // can only stop and log numbers above 4.
    if (!isSeat(id, msg)) return;
    ChantVoices::openVoice(id);
  } else if (msg == "hide spotlight") {
    if (m_mainSpotlight) m_mainSpotlight->hide();
  } else if (msg == "highlight lady") {
    // Comes while m_highlightedPlayer still names the former singer, since 4 replaces it a few
    // lines below.
    releaseHighlightedSinger();
    m_lastHighlightChange = m_gameTime;
    restartNoteRhythm();
    if (m_mainSpotlight) m_mainSpotlight->resetHighlighted();
    m_highlightedPlayer = 4;
    // Drops a score note that was still waiting, so it does not appear once a tenor has the
    // spotlight again.
    m_scoreNotePlayer = -1;
    if (m_mainSpotlight) {
      m_mainSpotlight->setTarget(4);
      m_mainSpotlight->m_doNotTurnCone = false;
    }
    resumeCurrentChant();
  } else if (msg == "remove game sprite") {
    // In this message the int is a sprite id, not a seat, so there is no seat check.
    if (p_uiSE2) p_uiSE2->removeSprite(id);
  } else if (msg == "showStageProps") {
    showStageProps();
  } else if (msg == "spawn spotlight") {
    // Nobody is highlighted while a new spotlight arrives. The target is cleared before the spawn
    // for the same reason.
    m_highlightedPlayer = -1;
    m_scoreNotePlayer = -1;
    if (m_mainSpotlight) {
      m_mainSpotlight->setTarget(-1);
      m_mainSpotlight->spawn();
    }
  } else if (msg == "spotlight touched") {
    if (!isSeat(id, msg)) return;
    restartNoteRhythm();
    // Records that this seat has had the spotlight. The marks last until enterSetup clears them.
    // The seat check above keeps the index inside the table.
    m_highlightedArray[static_cast<size_t>(id)] = true;
    m_lastHighlightChange = m_gameTime;
  } else if (msg == "to setup") {
    enterSetup();
  } else if (msg == "to game") {
    // Checked first, so the flag is written once and not at every start of a game.
    if (RvSaveInterface::loadValueInt("launchedBefore") != 1) RvSaveInterface::saveValue("launchedBefore", 1);
    if (m_stateMachine) m_stateMachine->changeState(getGameStateForMode());
  } else if (msg == "to menu") {
    menuSceneHandler(MenuSceneCommand::Initialization);
  }
}

// Prepares the lobby for the chosen play style. The order matters: the props of the style, then
// the lobby state, then the style's tuning, and the twists on top of it.
void BattleScene::enterSetup() {
  dimAndBrightenStageProps();
  if (m_currentMode == Modes::Phantom) {
    if (m_phantom) m_phantom->initialize(m_phantomTemplate);
  } else if (m_currentMode == Modes::FatLady) {
    // The balcony stands on its own once made; nothing here keeps it.
    if (m_fatladyBalconyTemplate) plat::SceneObject::instantiate(m_fatladyBalconyTemplate);
  }
  m_highlightedArray.fill(false);
  deactivateAI();
  changeStage();
  if (m_stateMachine) m_stateMachine->changeState(m_setupState);
  // Has to run before the twists' setupStage, or the style's values would overwrite what a twist
  // sets up.
  if (m_battleMode) m_battleMode->resetMode();
  AudioManager::stop("music1");
  // Switched-off twists are called too, with false, so each one learns its state for this stage.
  for (int slot = 0; slot < kTwists; ++slot)
    if (IBattleTwist* t = m_twists[static_cast<size_t>(slot)]) t->setupStage(m_activeTwists[static_cast<size_t>(slot)]);
  resetStage();
}

// ----------------------------------------------------------------------------------------------------
// queries

IState* BattleScene::getGameStateForMode() {
  // Original, Phantom, Rapido and EMPTY share one state, returned after the switch. There is no
  // default label, so a compiler can warn when a new mode is not handled. Before initialize the
  // pointers are null.
  switch (m_currentMode) {
    case Modes::FatLady:
      return fatLadyGameState;
    case Modes::RoyalRumble:
      return deathMatchGameState;
    case Modes::LastManStanding:
      return lastManStandingGameState;
    case Modes::Powerups:
      return powerupsModeState;
    case Modes::Tutorial:
      return tutorialGameState;
    case Modes::EMPTY:
    case Modes::Original:
    case Modes::Phantom:
    case Modes::Rapido:
      break;
  }
  return multiModeGameState;
}

bool BattleScene::isPhantomMode() { return m_currentMode == Modes::Phantom; }

bool BattleScene::isRoundOn() {
  // Each play style keeps its own round flag. The grouping has to match getGameStateForMode, or
  // the flag of a game that is not running would be read.
  switch (m_currentMode) {
    case Modes::FatLady:
      return GameMode::FatLady::Params::ROUND_ON;
    case Modes::RoyalRumble:
      return GameMode::DeathMatch::Params::ROUND_ON;
    case Modes::LastManStanding:
      return GameMode::LastMan::Params::ROUND_ON;
    case Modes::Powerups:
      return GameMode::Powerups::Params::ROUND_ON;
    case Modes::Tutorial:
      return GameMode::Tutorial::Params::ROUND_ON;
    case Modes::EMPTY:
    case Modes::Original:
    case Modes::Phantom:
    case Modes::Rapido:
      break;
  }
  return GameMode::Original::Params::ROUND_ON;
}

namespace {
// The null test comes first because the statics are null before initialize, and a null state would
// then compare equal to them.
bool isRootState(const IState* s) {
  return s && (s == BattleScene::multiModeGameState || s == BattleScene::fatLadyGameState ||
               s == BattleScene::deathMatchGameState || s == BattleScene::lastManStandingGameState ||
               s == BattleScene::powerupsModeState || s == BattleScene::tutorialGameState);
}

// Two machines are involved: the scene's machine has to be in this play style, and the style's own
// inner machine must have had its Pause state before the present one. With no previous state the
// cast gives null and the answer is no.
template <class Root, class Pause>
bool cameFromPause(const IState* current, const Root* root) {
  return root && current == root && dynamic_cast<const Pause*>(root->m_stateMachine.getPreviousState()) != nullptr;
}
}  // namespace

bool BattleScene::isInGame() { return m_stateMachine && isRootState(m_stateMachine->getCurrentState()); }

// Everything except the lobby and the play styles counts as the menu, so this is also true during
// loading and with no state or no machine.
bool BattleScene::isInMenu() {
  if (!m_stateMachine) return true;
  const IState* s = m_stateMachine->getCurrentState();
  return !isRootState(s) && s != m_setupState;
}

// The tutorial is not among the styles asked, so the answer there is always false.
bool BattleScene::wasLastStatePause() {
  if (!m_stateMachine) return false;
  const IState* s = m_stateMachine->getCurrentState();
  if (!s) return false;
  return cameFromPause<GameMode::Original::InGame, GameMode::Original::Pause>(s, multiModeGameState) ||
         cameFromPause<GameMode::FatLady::InGame, GameMode::FatLady::Pause>(s, fatLadyGameState) ||
         cameFromPause<GameMode::DeathMatch::InGame, GameMode::DeathMatch::Pause>(s, deathMatchGameState) ||
         cameFromPause<GameMode::LastMan::InGame, GameMode::LastMan::Pause>(s, lastManStandingGameState) ||
         cameFromPause<GameMode::Powerups::InGame, GameMode::Powerups::Pause>(s, powerupsModeState);
}

// Asks for the key first, which keeps a stored false apart from a value that was never stored.
bool BattleScene::loadSavedOrDefaultBool(std::string_view key, bool defaultIfNotSaved) {
  return RvSaveInterface::keyExistsBool(key) ? RvSaveInterface::loadValueBool(key) : defaultIfNotSaved;
}

bool BattleScene::doesModeUseSpotlight() {
  return m_currentMode != Modes::RoyalRumble && m_currentMode != Modes::LastManStanding;
}

// Reads the computer player option again without touching the other twists. The default has to
// stay the same as in initialize.
void BattleScene::loadSavedOrDefaultAIOptionState() { m_activeTwists[2] = loadSavedOrDefaultBool("aiTwistState", true); }

// Runs on game time. From 0 to 10, starting at 5 and lasting 2, time 6 gives t = 0.5 and the
// result 5. Outside the span the result is the end value, also before the start time. A duration
// of 0 gives the end value too, as neither infinity nor NaN passes the range test.
float BattleScene::getLinearInterpolation(float start, float end, float startTime, float duration) {
  const float t = (m_gameTime - startTime) / duration;
  return t >= 0 && t <= 1 ? start + (end - start) * t : end;
}

// ----------------------------------------------------------------------------------------------------
// tests

void BattleScene::resetStatics() {
  // The least forms' statics that the battle's start-up sets go back with the battle's.
  TutorialData::resetForTests();
  ObstacleManager::resetForTests();
  MenuUIFrames::clear();
  BattleLoadState::setAssetSource(nullptr);

  // The pointers are only forgotten, not deleted. A scene has to be destroyed before this runs,
  // because its destructor still goes through m_stateMachine.
  Instance = nullptr;
  p_uiSE = p_uiSE2 = p_splashSE = p_gameSE = nullptr;
  m_gameEE = m_uiEE = nullptr;
  m_fontEngine_Basic = m_fontEngine_Stylish = m_fontEngine_Score = nullptr;
  m_stateMachine = nullptr;
  m_loadState = nullptr;
  m_setupState = nullptr;
  eventObserver = nullptr;
  m_battleMode = nullptr;
  multiModeGameState = nullptr;
  fatLadyGameState = nullptr;
  deathMatchGameState = nullptr;
  lastManStandingGameState = nullptr;
  powerupsModeState = nullptr;
  tutorialGameState = nullptr;
  m_menuScene = nullptr;
  m_players.fill(nullptr);
  m_mainSpotlight = nullptr;
  shockwave = nullptr;
  m_stage = m_moon = m_rays = nullptr;
  m_stars.fill(nullptr);
  m_phantom = nullptr;
  m_cameraLogic = nullptr;
  m_twists.fill(nullptr);
  m_activeTwists.fill(false);

  // Not the Original mode that initialize chooses, so the state before a scene exists can be told
  // apart.
  m_currentMode = Modes::EMPTY;
  m_menuMode = false;
  // Stays true until the constructor of the next scene clears it.
  m_paused = true;
  m_gameTime = 0;
  m_gameTimeDelta = 0;
  m_roundLength = 0;
  m_currentRoundTime = 0;
  m_roundNumber = 0;
  m_activePlayers.clear();
  m_aiPlayers.clear();
  m_difficulty = Difficulty::NORMAL;

  m_highlightedPlayer = 0;
  m_highlightedArray.fill(false);
  m_lastHighlightChange = 0;
  m_leadingPlayerID = 0;
  m_lastPointsAwarded = 0;
  m_scoreNotePlayer = 0;
  m_lastCollidedPlayer = -1;
  m_noteInterval = 0.8f;
  m_nextNote = 0;
  m_notesDisabled = false;
  m_noteSize = 0;
  m_noteAlpha = 0;
  m_noteState = 0;
  m_collisionSoundCounter = 0;

  customMusic = false;
  m_musicPauseTime = 0;
  m_chantPauseTime = 0;
  currentFadeVolume = 0;
  chantFadeState = AudioFadeStatus::NoFade;
  fadeStep = 1;
  fadeEndTime = 0;
  fadingChannelName.clear();
  timeScaleBeforeSlowDown = 0;

  // The lists hold addresses, so reset acts on the statics themselves. A new template, texture or
  // clip has to be added to its list, or it stays loaded into the next test.
  for (Tmpl* t : {&m_playerCharacterTemplate, &m_raysTemplate, &m_hurtEffectTemplate, &m_glimmerEffectTemplate,
                  &m_superEffectTemplate, &glassCrackTemplate, &m_fatladyCharacterTemplate, &m_fatladyBalconyTemplate,
                  &m_helmet_equip, &m_spotlightTemplate, &m_spotlightConeTemplate, &m_stageTemplate, &m_moonTemplate,
                  &m_starTemplate, &m_phantomTemplate, &m_puffEffectTemplate, &m_smallPuffEffectTemplate,
                  &m_bigHurtEffectTemplate})
    t->reset();
  for (Tex* t : {&m_red, &m_blue, &m_orange, &m_green, &m_red_robot_brass, &m_blue_robot_brass, &m_orange_robot_brass,
                 &m_green_robot_brass, &m_red_robot_steel, &m_blue_robot_steel, &m_orange_robot_steel,
                 &m_green_robot_steel, &m_auditorium_full, &m_auditorium_empty, &m_auditorium_full_phantom,
                 &m_auditorium_empty_phantom, &m_stage_original_dark, &m_stage_original_light, &m_stage_phantom_dark,
                 &m_stage_phantom_light, &m_stage_fatlady_dark, &m_stage_fatlady_light, &stage_royalrumble_dark,
                 &stage_royalrumble_light, &stage_powerups_dark, &stage_powerups_light, &stage_lastmanstanding_dark,
                 &stage_lastmanstanding_light, &stage_icy_dark, &stage_icy_light})
    t->reset();
  // The last two clips belong to the effect classes and are released here with the battle's own.
  for (Clip* c :
       {&m_sound_title_music, &m_sound_music1, &m_sound_music4, &m_sound_music3, &music_WilhelmTell, &music_LastManStanding,
        &m_sound_audienceMurmur, &m_sound_orchestraTuning, &lady_pushed1, &lady_falling1, &lady_entry_smash, &glass_crack,
        &lady_sing_stage1, &lady_entry_falling, &m_sound_music1_outro_long, &m_sound_music1_outro_short,
        &m_sound_outroCount1, &m_sound_outroCount2, &m_sound_outroCount3, &m_sound_playerJoin1, &m_sound_playerJoin2,
        &m_sound_playerLeave, &m_sound_wilhelmScream, &m_sound_tenor_disappear1, &m_sound_tenor_disappear2,
        &m_sound_phantom_laugh_short1, &m_sound_phantom_laugh_short2, &m_sound_phantom_laugh_short3, &m_sound_laugh1,
        &m_sound_laugh2, &m_sound_laugh3, &m_sound_laugh4, &m_sound_actStart1, &m_sound_actStart2, &m_sound_actStart3,
        &m_sound_gui1, &m_sound_gui2, &m_sound_spotlight_on, &m_sound_spotlight_flicker, &m_sound_tenor_puff,
        &m_sound_timer_end_default, &m_sound_timer_end_santa, &m_sound_timer_end_sumo, &m_sound_timer_end,
        &m_sound_timer_alarm, &m_sound_timer_alarm2, &m_sound_timer_count, &BigGuyEffect::soundGrow,
        &SmallGuyEffect::soundShrink})
    c->reset();
  for (SeatClips* a : {&m_sound_music1_chants, &m_sound_music1_chants_high, &m_sound_music1_chants_low,
                       &m_sound_music1_chants_robot_brass, &m_sound_music1_chants_robot_brass_high,
                       &m_sound_music1_chants_robot_brass_low, &m_sound_music3_chants, &m_sound_music3_chants_robot_brass,
                       &m_sound_spot_signature, &m_sound_spot_signature_robot_brass, &m_sound_crown_signature,
                       &m_sound_crown_signature_robot_brass, &m_sound_ending_signature,
                       &m_sound_ending_signature_robot_brass})
    a->fill(nullptr);
  m_sound_ahem.fill(nullptr);
  m_sound_m_audiences.clear();
  // With the entries null, collisionClips answers with empty spans until the sounds are loaded
  // again.
  for (CollisionTable* t : {&m_sound_m_collisions, &m_sound_m_collisions_santa, &m_sound_m_collisions_penguin,
                            &m_sound_m_collisions_sumo, &m_sound_m_collisions_football})
    t->fill(nullptr);
}
